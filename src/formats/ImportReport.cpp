/*
 * Turns CSV result codes into messages for the user. ReportImportRead shows the table's error text
 * as a warning or an error and tells the caller whether to go on; ReportCsvWrite confirms success
 * or shows the code's text.
 */
#include "formats/ImportReport.h"

#include "formats/CsvTable.h"
#include "platform/Dialogs.h"

namespace formats {

bool ReportImportRead(int result, const std::string& errorText, const std::string& listName) {
  if (result == kCsvOk) return true;
  // Only warnings let the import continue; every other code stops it.
  bool goesOn = result == kCsvOkWithWarnings;
  platform::ShowMessage(errorText, (goesOn ? "Warning: Importing " : "Error: Importing ") + listName,
                        platform::DialogIcon::Warning);
  return goesOn;
}

void ReportCsvWrite(int result) {
  if (result == kCsvOk) {
    platform::ShowMessage("Successfully created and wrote CSV file", "CSV Write", platform::DialogIcon::None);
    return;
  }
  // The bounds check keeps the table index valid, so codes such as -1 or 12 show "Unknown error".
  std::string text = result >= 0 && result < kCsvResultCount ? CsvResultTexts[result] : "Unknown error";
  platform::ShowMessage(text, "CSV Write", platform::DialogIcon::Warning);
}

}  // namespace formats
