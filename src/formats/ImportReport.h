#pragma once
// The message boxes every import and export shows about its file, so that
// all lists report the same way: import problems in a box with the warning
// icon captioned "Error: Importing <list>" (the import stops) or
// "Warning: Importing <list>" (it goes on), and exports in a box captioned
// "CSV Write".

#include <string>

namespace formats {

// For the result of a file read (a CSV table or the logo bitmap) and its
// error text: 0 shows nothing, 1 shows the warnings, anything else the error.
// True when the import goes on (0 and 1).
bool ReportImportRead(int result, const std::string& errorText, const std::string& listName);

// For the result of TCSVobj::WriteFile: "Successfully created and wrote CSV
// file" without an icon, or the result's text with the warning icon.
void ReportCsvWrite(int result);

}  // namespace formats
