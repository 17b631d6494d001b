// The CSV table every import reads through, with a column of each type as
// the contact and message lists have them.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "formats/CsvTable.h"

namespace {
constexpr const char* kTarget = "csv_table";

void DeclareColumns(formats::TCSVobj& table) {
  table.SetColumnCount(4);
  table.SetColumn(0, "Name", formats::kCsvString);
  table.SetColumn(1, "Ident", formats::kCsvInteger);
  table.SetColumn(2, "Frequency", formats::kCsvDouble);
  table.SetColumn(3, "Text", formats::kCsvString);
}

// The cells as the getters give them, the numbers by their bits.
std::vector<std::string> Cells(const formats::TCSVobj& table) {
  std::vector<std::string> cells;
  for (uint16_t row = 0; row < table.GetRowCount(); ++row) {
    int32_t ident = 0;
    double frequency = 0;
    std::string name, text;
    table.GetString(row, 0, name);
    table.GetInt(row, 1, ident);
    table.GetDouble(row, 2, frequency);
    table.GetString(row, 3, text);
    cells.push_back(name);
    cells.push_back(std::to_string(ident));
    cells.push_back(std::string(reinterpret_cast<const char*>(&frequency), sizeof frequency));
    cells.push_back(text);
  }
  return cells;
}
bool Blank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// The fields of one written line read plainly: an unquoted field runs to
// the next comma and loses the blanks (bytes up to 0x20) at its ends; a
// quoted one runs to its closing quote, a doubled quote standing for one,
// and a comma or the line's end follows it. nullopt for a line no such
// reading takes.
std::optional<std::vector<std::string>> PlainFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t at = 0;
  for (;;) {
    std::string field;
    if (at < line.size() && line[at] == '"') {
      ++at;
      for (;;) {
        if (at >= line.size()) return std::nullopt;  // no closing quote
        const char c = line[at++];
        if (c != '"') {
          field += c;
        } else if (at < line.size() && line[at] == '"') {
          field += '"';
          ++at;
        } else {
          break;
        }
      }
      if (at < line.size() && line[at] != ',') return std::nullopt;
    } else {
      const size_t end = std::min(line.find(',', at), line.size());
      field = line.substr(at, end - at);
      while (!field.empty() && Blank(field.front())) field.erase(field.begin());
      while (!field.empty() && Blank(field.back())) field.pop_back();
      at = end;
    }
    fields.push_back(field);
    if (at >= line.size()) return fields;
    ++at;  // past the comma
  }
}

// The written file's text cells, read plainly: its lines end in CR LF.
std::optional<std::vector<std::vector<std::string>>> PlainRows(const std::vector<uint8_t>& file) {
  const std::string text(file.begin(), file.end());
  std::vector<std::vector<std::string>> rows;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) return std::nullopt;  // every line is ended
    auto fields = PlainFields(text.substr(start, end - start));
    if (!fields) return std::nullopt;
    rows.push_back(std::move(*fields));
    start = end + 2;
  }
  return rows;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ScratchFile input;
  static fuzz::ScratchFile firstWrite;
  static fuzz::ScratchFile secondWrite;

  // A table that holds rows already, as an editor's list does.
  formats::TCSVobj table;
  DeclareColumns(table);
  table.SetRowCount(2);
  table.SetString(0, 0, "EARLIER");
  table.SetInt(1, 1, 42);
  table.SetDouble(1, 2, 476.425);
  const std::vector<std::string> before = Cells(table);

  const int result = table.ReadFile(input.Write(data, size));
  if (result != formats::kCsvOk && result != formats::kCsvOkWithWarnings) {
    fuzz::Require(Cells(table) == before, kTarget, "a refused file changed the rows");
    fuzz::Require(!table.GetErrorText().empty(), kTarget, "a refusal without a message");
    return 0;
  }

  // What was taken is written, and reading the written file back must take
  // every row without a warning and write the same file again.
  fuzz::Require(table.WriteFile(firstWrite.Path()) == formats::kCsvOk, kTarget, "the table could not be written");
  // Every text reads back plainly as it stands in the table: quoted where
  // a comma, a quote or a blank at either end needs it.
  const auto written = fuzz::ReadBytes(firstWrite.Path());
  fuzz::Require(written.has_value(), kTarget, "the written file cannot be read");
  const auto plain = PlainRows(*written);
  fuzz::Require(plain.has_value(), kTarget, "the written file is not plain CSV");
  fuzz::Require(plain->size() == size_t{table.GetRowCount()} + 1, kTarget, "the written file holds other rows");
  for (uint16_t row = 0; row < table.GetRowCount(); ++row) {
    const auto& fields = (*plain)[size_t{row} + 1];
    fuzz::Require(fields.size() == 4, kTarget, "a written row holds " + std::to_string(fields.size()) + " fields");
    for (int column : {0, 3}) {
      std::string text;
      table.GetString(row, column, text);
      fuzz::Require(fields[static_cast<size_t>(column)] == text, kTarget,
                    "the text '" + text + "' reads back plainly as '" + fields[static_cast<size_t>(column)] + "'");
    }
  }

  formats::TCSVobj reread;
  DeclareColumns(reread);
  const int again = reread.ReadFile(firstWrite.Path());
  fuzz::Require(again == formats::kCsvOk, kTarget,
                "the written file reads back with result " + std::to_string(again) + ": " + reread.GetErrorText());
  fuzz::Require(reread.GetRowCount() == table.GetRowCount(), kTarget, "rows were lost on the way back");
  fuzz::Require(reread.WriteFile(secondWrite.Path()) == formats::kCsvOk, kTarget, "the table could not be rewritten");
  fuzz::Require(fuzz::ReadBytes(firstWrite.Path()) == fuzz::ReadBytes(secondWrite.Path()), kTarget,
                "the file written from a read-back table differs");
  return 0;
}
