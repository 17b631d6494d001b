#pragma once
// Splitting a CSV file into lines and a line into fields, the way the table
// reads them: no quoting, so a comma always separates two fields.

#include <string_view>
#include <vector>

namespace formats {

// The text cut at every LF. A CR before the LF stays in its line; a final LF
// leaves an empty last line.
std::vector<std::string_view> SplitCsvLines(std::string_view text);

// The line cut at every comma. An empty line has no fields at all, while a
// line holding only a CR has one.
std::vector<std::string_view> SplitCsvFields(std::string_view line);

// The field without the control characters and spaces (bytes up to 0x20)
// at either end; 8-bit characters above 0x7F are kept.
std::string_view TrimCsvField(std::string_view field);

}  // namespace formats
