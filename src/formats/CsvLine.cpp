/*
 * Splits CSV text into lines at LF and lines into fields, with the blank-trimming and quote rules
 * the table reader needs, and quotes texts for writing so that reading them back gives the same
 * text. SplitCsvFields walks each line once with a cursor `at`; a field ends at the next comma
 * after its quoted part or its plain text.
 */
#include "formats/CsvLine.h"

#include <algorithm>

namespace formats {

namespace {

// The comparison is made as unsigned, so 8-bit bytes above 0x7F, which are negative as a signed
// char, are not treated as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Where the field starting at `at` ends: the next comma or the line's end.
size_t FieldEnd(std::string_view line, size_t at) { return std::min(line.find(',', at), line.size()); }

}  // namespace

std::vector<std::string_view> SplitCsvLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    // With no further LF, the rest of the text becomes the last line, so "a\nb\n" gives "a", "b"
    // and "".
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::vector<CsvField> SplitCsvFields(std::string_view line) {
  std::vector<CsvField> fields;
  if (line.empty()) return fields;
  size_t at = 0;
  for (;;) {
    CsvField field;
    size_t start = at;
    while (start < line.size() && line[start] != ',' && IsBlank(line[start])) ++start;
    // Leading blanks are skipped only to spot a quote. A plain field starts back at `at`, keeps
    // its blanks, and is trimmed later by CsvFieldText.
    if (start < line.size() && line[start] == '"') {
      field.quoted = true;
      at = start + 1;
      while (at < line.size()) {
        const char c = line[at++];
        if (c != '"') {
          field.text += c;
        } else if (at < line.size() && line[at] == '"') {
          field.text += '"';
          ++at;
        } else {
          break;
        }
      }
      const size_t end = FieldEnd(line, at);
      // Text after the closing quote is trimmed and appended, so ` "ab" x ,` gives "abx".
      field.text += TrimCsvField(line.substr(at, end - at));
      at = end;
    } else {
      const size_t end = FieldEnd(line, at);
      field.text = std::string(line.substr(at, end - at));
      at = end;
    }
    fields.push_back(std::move(field));
    // After a trailing comma the cursor reaches the end on the next pass, so "a," gives two
    // fields, the second one empty.
    if (at >= line.size()) return fields;
    ++at;  // past the comma
  }
}

std::string_view TrimCsvField(std::string_view field) {
  while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
  return field;
}

std::string_view CsvFieldText(const CsvField& field) {
  return field.quoted ? std::string_view(field.text) : TrimCsvField(field.text);
}

std::string QuoteCsvField(std::string_view text) {
  // Blanks at either end of an unquoted field are trimmed on reading, so a
  // text that has them keeps them only in quotes.
  const bool blankEnd = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
  // A text like "a b" is written unchanged, while " a" is written as "\" a\"".
  if (!blankEnd && text.find_first_of(",\"") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace formats
