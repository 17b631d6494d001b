// Cross-checks against Python's csv module: a file it writes reads as the
// table's rules say, and a file the table writes opens in its reader with the
// same cells. Texts are 8-bit, so Python reads and writes them as Latin-1.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "TestFiles.h"
#include "formats/CsvTable.h"

namespace formats {
namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
using Rows = std::vector<std::vector<std::string>>;

// Cells cross to Python as plain lines: fields separated by 0x1F.
const char kUnitSeparator = '\x1f';

// Joins each row's cells with 0x1F and ends the row with '\n', so {{"a","b"}} gives "a\x1fb\n".
// Cells must hold neither byte, or the script splits them differently.
std::string Plain(const Rows& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (size_t k = 0; k < row.size(); ++k) text += (k ? std::string(1, kUnitSeparator) : "") + row[k];
    text += '\n';
  }
  return text;
}

// The inverse of Plain. It takes each line, including the last, to end in '\n', as the script
// writes it.
Rows FromPlain(const std::string& text) {
  Rows rows;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    std::vector<std::string> row;
    size_t from = 0;
    for (;;) {
      size_t sep = line.find(kUnitSeparator, from);
      // When no separator is left, npos - from keeps the rest of the line, so a line without 0x1F
      // becomes one field, and an empty line becomes one empty field.
      row.push_back(line.substr(from, sep - from));
      if (sep == std::string::npos) break;
      from = sep + 1;
    }
    rows.push_back(row);
    start = end + 1;
  }
  return rows;
}

// In write mode the script turns plain lines into CSV with csv.writer; in read mode it parses CSV
// with csv.reader back into plain lines. Latin-1 maps every byte to one character, so 8-bit texts
// pass through unchanged, and newline='' stops Python from translating line ends.
const char kScript[] = R"(import csv, sys
mode, src, dst = sys.argv[1:4]
if mode == 'write':
    with open(src, encoding='latin-1', newline='') as f:
        rows = [line.rstrip('\n').split('\x1f') for line in f]
    with open(dst, 'w', encoding='latin-1', newline='') as f:
        csv.writer(f).writerows(rows)
else:
    with open(src, encoding='latin-1', newline='') as f:
        rows = list(csv.reader(f))
    with open(dst, 'w', encoding='latin-1', newline='') as f:
        f.write(''.join('\x1f'.join(row) + '\n' for row in rows))
)";

class CsvPython : public testing::Test {
 protected:
  void SetUp() override {
    // The test is skipped when python3 is missing. The script is written into each test's own
    // temporary folder.
    CROSS_CHECK_NEEDS(testing_support::HasProgram("python3"), "python3 is not installed");
    WriteBytes(dir_.File("csvtool.py"), kScript);
  }
  int Python(const std::string& mode, const std::string& src, const std::string& dst) {
    // Each path is quoted, so blanks or quotes in the temporary folder's path reach Python as one
    // argument. The result is the script's exit status, or -1.
    return testing_support::RunCommand("python3 " + testing_support::ShellQuote(dir_.File("csvtool.py")) + " " + mode +
                                       " " + testing_support::ShellQuote(src) + " " + testing_support::ShellQuote(dst));
  }
  TempDir dir_;
};

TEST_F(CsvPython, FileWrittenByPythonReadsByTheTablesRules) {
  // Python quotes only fields with a comma, a quote or a line break; the
  // table reads such fields back as Python wrote them.
  Rows written = {{"MessageId", "Alpha"}, {"5", "Fire"}, {"7", " Smoke alarm "}, {"8", "Caf\xE9"}, {"9", "Fire, Smoke"},
                  {"10", "say \"hi\""},   {"-11", ""},   {"12", "Status 12"}};
  WriteBytes(dir_.File("rows.txt"), Plain(written));
  ASSERT_EQ(Python("write", dir_.File("rows.txt"), dir_.File("py.csv")), 0);
  const std::string start = "MessageId,Alpha\r\n5,Fire\r\n";
  // Only the start is compared. It shows that csv.writer ends rows in CRLF and leaves plain fields
  // unquoted.
  ASSERT_EQ(ReadBytes(dir_.File("py.csv")).substr(0, start.size()), start);

  TCSVobj table;
  ASSERT_EQ(table.SetColumnCount(2), kCsvOk);
  ASSERT_EQ(table.SetColumn(0, "MessageId", kCsvInteger), kCsvOk);
  ASSERT_EQ(table.SetColumn(1, "Alpha", kCsvString), kCsvOk);
  EXPECT_EQ(table.ReadFile(dir_.File("py.csv")), kCsvOk);
  EXPECT_EQ(table.GetErrorText(), "");

  Rows read;
  for (uint16_t r = 0; r < table.GetRowCount(); ++r) {
    int32_t id = 0;
    std::string alpha;
    EXPECT_EQ(table.GetInt(r, 0, id), kCsvOk);
    EXPECT_EQ(table.GetString(r, 1, alpha), kCsvOk);
    // The id goes back through std::to_string, so "-11" compares as text with what Python wrote.
    read.push_back({std::to_string(id), alpha});
  }
  // " Smoke alarm " comes back trimmed because Python leaves it unquoted. Fields holding a comma
  // or quotes were quoted by Python and come back as written.
  EXPECT_EQ(read, (Rows{{"5", "Fire"},
                        {"7", "Smoke alarm"},
                        {"8", "Caf\xE9"},
                        {"9", "Fire, Smoke"},
                        {"10", "say \"hi\""},
                        {"-11", ""},
                        {"12", "Status 12"}}));
}

TEST_F(CsvPython, FileWrittenByTheTableOpensInPythonWithTheSameCells) {
  TCSVobj table;
  ASSERT_EQ(table.SetColumnCount(4), kCsvOk);
  ASSERT_EQ(table.SetColumn(0, "Index", kCsvInteger), kCsvOk);
  ASSERT_EQ(table.SetColumn(1, "Name", kCsvString), kCsvOk);
  ASSERT_EQ(table.SetColumn(2, "TxFreq", kCsvDouble), kCsvOk);
  ASSERT_EQ(table.SetColumn(3, "Zone", kCsvInteger), kCsvOk);
  table.SetRowCount(3);
  ASSERT_EQ(table.SetInt(0, 0, 1), kCsvOk);
  ASSERT_EQ(table.SetString(0, 1, "Channel 1"), kCsvOk);
  ASSERT_EQ(table.SetDouble(0, 2, 476.425), kCsvOk);
  ASSERT_EQ(table.SetInt(0, 3, 1), kCsvOk);
  ASSERT_EQ(table.SetInt(1, 0, 2000), kCsvOk);
  ASSERT_EQ(table.SetString(1, 1, "R\xE9p\xE9teur, \"*_-+.\""), kCsvOk);
  ASSERT_EQ(table.SetDouble(1, 2, -146.0125), kCsvOk);
  // The minimum int32 is spelled -2147483647 - 1 because 2147483648 does not fit in an int.
  ASSERT_EQ(table.SetInt(1, 3, -2147483647 - 1), kCsvOk);
  // Row 2 keeps its zero cells.
  ASSERT_EQ(table.WriteFile(dir_.File("table.csv")), kCsvOk);

  ASSERT_EQ(Python("read", dir_.File("table.csv"), dir_.File("cells.txt")), 0);
  // The table writes doubles with six decimals. The untouched row 2 shows the defaults as "0", ""
  // and "0.000000".
  EXPECT_EQ(FromPlain(ReadBytes(dir_.File("cells.txt"))),
            (Rows{{"Index", "Name", "TxFreq", "Zone"},
                  {"1", "Channel 1", "476.425000", "1"},
                  {"2000", "R\xE9p\xE9teur, \"*_-+.\"", "-146.012500", "-2147483648"},
                  {"0", "", "0.000000", "0"}}));
}

}  // namespace
}  // namespace formats
