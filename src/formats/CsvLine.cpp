#include "formats/CsvLine.h"

namespace formats {

namespace {

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

}  // namespace

std::vector<std::string_view> SplitCsvLines(std::string_view text) { return SplitAt(text, '\n'); }

std::vector<std::string_view> SplitCsvFields(std::string_view line) {
  if (line.empty()) return {};
  return SplitAt(line, ',');
}

std::string_view TrimCsvField(std::string_view field) {
  while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
  return field;
}

}  // namespace formats
