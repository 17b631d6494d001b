#pragma once
// Splitting a CSV file into lines and a line into fields, the way the table
// reads them. A field may be quoted as spreadsheets and RFC 4180 quote it,
// so that it can hold commas ("Smith, J") and doubled quotes; a quoted
// field does not span lines.

#include <string>
#include <string_view>
#include <vector>

namespace formats {

// The text cut at every LF. A CR before the LF stays in its line; a final LF
// leaves an empty last line.
std::vector<std::string_view> SplitCsvLines(std::string_view text);

// One field of a line. A quoted field's text is its unquoted content.
struct CsvField {
  std::string text;
  bool quoted = false;
};

// The line cut at every comma outside quotes. An empty line has no fields
// at all, while a line holding only a CR has one. A field whose first
// non-blank character is a quote runs to its closing quote (to the line's
// end when there is none), a doubled quote inside it standing for one;
// what follows the closing quote up to the next comma is kept after it.
std::vector<CsvField> SplitCsvFields(std::string_view line);

// The field without the control characters and spaces (bytes up to 0x20)
// at either end; 8-bit characters above 0x7F are kept.
std::string_view TrimCsvField(std::string_view field);

// The text the table takes from a field: a quoted text as it was quoted,
// any other trimmed.
std::string_view CsvFieldText(const CsvField& field);

// The text as written to a file: quoted, with its quotes doubled, when it
// holds a comma or a quote, so that a reader does not split it, or begins or
// ends with a blank (a byte up to 0x20), so that a reader does not trim it;
// as it stands otherwise, so that files without such texts stay as they were.
std::string QuoteCsvField(std::string_view text);

}  // namespace formats
