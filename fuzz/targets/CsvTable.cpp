// The CSV table every import reads through, with a column of each type as
// the contact and message lists have them.

#include <cstdint>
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
  formats::TCSVobj reread;
  DeclareColumns(reread);
  const int again = reread.ReadFile(firstWrite.Path());
  fuzz::Require(again == formats::kCsvOk, kTarget, "the written file reads back with result " + std::to_string(again) +
                                                       ": " + reread.GetErrorText());
  fuzz::Require(reread.GetRowCount() == table.GetRowCount(), kTarget, "rows were lost on the way back");
  fuzz::Require(reread.WriteFile(secondWrite.Path()) == formats::kCsvOk, kTarget, "the table could not be rewritten");
  fuzz::Require(fuzz::ReadBytes(firstWrite.Path()) == fuzz::ReadBytes(secondWrite.Path()), kTarget,
                "the file written from a read-back table differs");
  return 0;
}
