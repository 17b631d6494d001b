/*
 * Specifies the CSV table through its public calls. It covers how ReadFile matches headers, trims
 * fields, and skips and reports bad rows; which result code and text each failure gives; how cells
 * are set and read; and how WriteFile formats, quotes and replaces files. Tests declare columns
 * with Declare, write or read a file in a TempDir, and compare the table's cells rendered as text
 * by Cells. The read cases run as one parameterised test, each naming its columns, file bytes,
 * result, exact warning text and rows.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestFiles.h"
#include "formats/CsvTable.h"
#include "image/SafeFileWrite.h"

namespace formats {
namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
using Rows = std::vector<std::vector<std::string>>;

// Column sets shared by the cases: integer and text, double and text, and a single text column.
const std::vector<CsvColumnDef> kMessageColumns = {{"MessageId", kCsvInteger}, {"Alpha", kCsvString}};
const std::vector<CsvColumnDef> kFrequencyColumns = {{"Freq", kCsvDouble}, {"Name", kCsvString}};
const std::vector<CsvColumnDef> kDetailsColumns = {{"Details", kCsvString}};

// The count is set first, then each column by index. An ASSERT here only leaves Declare, so the
// calling test goes on after a failed declaration.
void Declare(TCSVobj& table, std::span<const CsvColumnDef> columns) {
  ASSERT_EQ(table.SetColumnCount(static_cast<uint16_t>(columns.size())), kCsvOk);
  for (size_t k = 0; k < columns.size(); ++k) {
    ASSERT_EQ(table.SetColumn(static_cast<uint16_t>(k), columns[k].name, columns[k].type), kCsvOk);
  }
}

// The cells as text, by the columns' types; doubles as the C library prints
// them in the C locale.
Rows Cells(const TCSVobj& table, std::span<const CsvColumnDef> columns) {
  Rows rows;
  for (uint16_t r = 0; r < table.GetRowCount(); ++r) {
    std::vector<std::string> row;
    for (uint16_t k = 0; k < columns.size(); ++k) {
      if (columns[k].type == kCsvInteger) {
        // Starting values differ from the zero and empty text a getter gives for a blank cell.
        int32_t value = -1;
        EXPECT_EQ(table.GetInt(r, k, value), kCsvOk);
        row.push_back(std::to_string(value));
      } else if (columns[k].type == kCsvDouble) {
        double value = -1;
        EXPECT_EQ(table.GetDouble(r, k, value), kCsvOk);
        char text[64];
        // This is the same six-decimal form the writer uses, so 476.425 shows as "476.425000"
        // whichever way the value arrived.
        std::snprintf(text, sizeof text, "%.6f", value);
        row.push_back(text);
      } else {
        std::string value = "unset";
        EXPECT_EQ(table.GetString(r, k, value), kCsvOk);
        row.push_back(value);
      }
    }
    rows.push_back(row);
  }
  return rows;
}

// ---------------------------------------------------------------- reading

struct ReadCase {
  const char* name;
  std::vector<CsvColumnDef> columns;
  std::string content;
  int result;
  std::string errorText;
  Rows rows;
};

// gtest prints a parameter through PrintTo in failure messages. Only the name is shown, not the
// file bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

const std::string kMessageHeader = "MessageId,Alpha\r\n";

// Warnings number data rows from 1 by their line after the header, counting lines that are
// skipped. In EmptyLineSkippedLoneCrIsOneField the empty line is #1, 5,Fire is #2 and the lone CR
// is #3. A wrong field count or an unreadable number drops the row and turns the result into
// kCsvOkWithWarnings. A differing header name only warns, and the row is kept.
const ReadCase kReadCases[] = {
    {"Plain", kMessageColumns, kMessageHeader + "5,Fire\r\n", kCsvOk, "", {{"5", "Fire"}}},
    {"HeaderNameDiffers",
     kMessageColumns,
     "Id,Alpha\r\n5,Fire\r\n",
     kCsvOkWithWarnings,
     "Field #0 header 'Id' does not match expected 'MessageId'.\r\n",
     {{"5", "Fire"}}},
    {"LongerHeaderIgnored", kMessageColumns, "MessageId,Alpha,Comment\r\n5,Fire\r\n", kCsvOk, "", {{"5", "Fire"}}},
    {"ShorterHeaderNotReported", kMessageColumns, "MessageId\r\n5,Fire\r\n", kCsvOk, "", {{"5", "Fire"}}},
    {"HeaderNamesTrimmed", kMessageColumns, " MessageId ,\tAlpha \r\n5,Fire\r\n", kCsvOk, "", {{"5", "Fire"}}},
    {"TooFewFields",
     kMessageColumns,
     kMessageHeader + "5\r\n6,Six\r\n",
     kCsvOkWithWarnings,
     "Data row #1 does not have expected number of fields, 1 instead of 2. Ignoring row.\r\n",
     {{"6", "Six"}}},
    {"TooManyFieldsAndCommaInText",
     kMessageColumns,
     kMessageHeader + "7,Fire,Extra\r\n8,Smoke\r\n9,Fire, Smoke\r\n",
     kCsvOkWithWarnings,
     "Data row #1 does not have expected number of fields, 3 instead of 2. Ignoring row.\r\n"
     "Data row #3 does not have expected number of fields, 3 instead of 2. Ignoring row.\r\n",
     {{"8", "Smoke"}}},
    // An empty line has no fields and is skipped silently; a lone CR is one
    // (empty) field and counts as a row.
    {"EmptyLineSkippedLoneCrIsOneField",
     kMessageColumns,
     kMessageHeader + "\n5,Fire\r\n\r\n",
     kCsvOkWithWarnings,
     "Data row #3 does not have expected number of fields, 1 instead of 2. Ignoring row.\r\n",
     {{"5", "Fire"}}},
    {"LoneCrIsAnEmptyRowOfOneColumn", kDetailsColumns, "Details\r\n\r\nCall 1\r\n", kCsvOk, "", {{""}, {"Call 1"}}},
    {"NoFinalLineEnd", kMessageColumns, kMessageHeader + "5,Fire", kCsvOk, "", {{"5", "Fire"}}},
    {"LfLineEnds", kMessageColumns, "MessageId,Alpha\n5,Fire\n6,Six", kCsvOk, "", {{"5", "Fire"}, {"6", "Six"}}},
    {"HeaderOnly", kMessageColumns, kMessageHeader, kCsvOk, "", {}},
    {"FieldsTrimmed",
     kMessageColumns,
     kMessageHeader + " 7 ,\t Fire alarm  \r\n7,Fire alarm\r\n",
     kCsvOk,
     "",
     {{"7", "Fire alarm"}, {"7", "Fire alarm"}}},
    {"EmptyFieldsAreZeroAndEmpty",
     kMessageColumns,
     kMessageHeader + ",\r\n  , \r\n",
     kCsvOk,
     "",
     {{"0", ""}, {"0", ""}}},
    {"LongTextCutTo200",
     kMessageColumns,
     kMessageHeader + "1," + std::string(250, 'x') + "\r\n",
     kCsvOk,
     "",
     {{"1", std::string(200, 'x')}}},
    // Bytes above 0x7F are characters, not blanks, even at the end of a field.
    {"EightBitTextKept", kMessageColumns, kMessageHeader + "1,Caf\xE9 \xA0\r\n", kCsvOk, "", {{"1", "Caf\xE9 \xA0"}}},
    {"IntegerLimitsAndSign",
     kMessageColumns,
     kMessageHeader + "-2147483648,a\r\n+2147483647,b\r\n",
     kCsvOk,
     "",
     {{"-2147483648", "a"}, {"2147483647", "b"}}},
    {"NotAnIntegerSkipsTheRow",
     kMessageColumns,
     kMessageHeader + "abc,Fire\r\n5,ok\r\n2147483648,big\r\n1.5,frac\r\n0x10,hex\r\n7abc,x\r\n- 1,y\r\n",
     kCsvOkWithWarnings,
     "Data row #1 field #0 'abc' is not a valid integer. Ignoring row.\r\n"
     "Data row #3 field #0 '2147483648' is not a valid integer. Ignoring row.\r\n"
     "Data row #4 field #0 '1.5' is not a valid integer. Ignoring row.\r\n"
     "Data row #5 field #0 '0x10' is not a valid integer. Ignoring row.\r\n"
     "Data row #6 field #0 '7abc' is not a valid integer. Ignoring row.\r\n"
     "Data row #7 field #0 '- 1' is not a valid integer. Ignoring row.\r\n",
     {{"5", "ok"}}},
    {"Doubles",
     kFrequencyColumns,
     "Freq,Name\r\n476.425,a\r\n-0.5,b\r\n1e3,c\r\n.5,d\r\n+2.25,e\r\n  ,f\r\n7,g\r\n",
     kCsvOk,
     "",
     {{"476.425000", "a"},
      {"-0.500000", "b"},
      {"1000.000000", "c"},
      {"0.500000", "d"},
      {"2.250000", "e"},
      {"0.000000", "f"},
      {"7.000000", "g"}}},
    {"NotANumberSkipsTheRow",
     kFrequencyColumns,
     "Freq,Name\r\nabc,a\r\ninf,b\r\nnan,c\r\n1e999,d\r\n476.425.1,e\r\n0x1p3,f\r\n476.425,ok\r\n",
     kCsvOkWithWarnings,
     "Data row #1 field #0 'abc' is not a valid number. Ignoring row.\r\n"
     "Data row #2 field #0 'inf' is not a valid number. Ignoring row.\r\n"
     "Data row #3 field #0 'nan' is not a valid number. Ignoring row.\r\n"
     "Data row #4 field #0 '1e999' is not a valid number. Ignoring row.\r\n"
     "Data row #5 field #0 '476.425.1' is not a valid number. Ignoring row.\r\n"
     "Data row #6 field #0 '0x1p3' is not a valid number. Ignoring row.\r\n",
     {{"476.425000", "ok"}}},
    {"WarningsInFileOrder",
     kMessageColumns,
     "Id,Text\r\n5\r\nx,y\r\n6,Six\r\n",
     kCsvOkWithWarnings,
     "Field #0 header 'Id' does not match expected 'MessageId'.\r\n"
     "Field #1 header 'Text' does not match expected 'Alpha'.\r\n"
     "Data row #1 does not have expected number of fields, 1 instead of 2. Ignoring row.\r\n"
     "Data row #2 field #0 'x' is not a valid integer. Ignoring row.\r\n",
     {{"6", "Six"}}},
};

class CsvRead : public testing::TestWithParam<ReadCase> {};

// Each case gets a fresh file and table. The result, the exact error text and the rendered rows
// are all checked.
TEST_P(CsvRead, ResultErrorTextAndRows) {
  const ReadCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir.File("in.csv"), c.content);
  TCSVobj table;
  Declare(table, c.columns);
  EXPECT_EQ(table.ReadFile(dir.File("in.csv")), c.result);
  EXPECT_EQ(table.GetErrorText(), c.errorText);
  EXPECT_EQ(Cells(table, c.columns), c.rows);
}

// Test names come from each case's name, so names must be unique and made only of letters, digits
// and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Files, CsvRead, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// An empty file, a good file and a folder carrying a .csv name are prepared once. Each case then
// reads with a fresh table.
TEST(CsvReadErrors, EachFailureHasItsCodeAndText) {
  TempDir dir;
  WriteBytes(dir.File("empty.csv"), "");
  WriteBytes(dir.File("good.csv"), kMessageHeader + "5,Fire\r\n");
  std::filesystem::create_directory(dir.File("folder.csv"));

  struct Case {
    const char* what;
    bool withColumns;
    std::string path;
    int result;
    std::string detail;  // after the result's text, on a line of its own
  } cases[] = {
      {"no columns", false, dir.File("good.csv"), kCsvNoFields, ""},
      {"missing file", true, dir.File("missing.csv"), kCsvCantOpen, ""},
      {"a folder", true, dir.File("folder.csv"), kCsvCantOpen,
       '\'' + dir.File("folder.csv") + "' is a folder, not a file."},
      {"empty file", true, dir.File("empty.csv"), kCsvFileEmpty, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCSVobj table;
    if (c.withColumns) Declare(table, kMessageColumns);
    EXPECT_EQ(table.ReadFile(c.path), c.result);
    // The expected text is the result's own text, followed by CRLF and the detail when there is
    // one. For the folder that gives "Can't open, file may be open in another program\r\n'<path>'
    // is a folder, not a file."
    EXPECT_EQ(table.GetErrorText(), CsvResultTexts[c.result] + (c.detail.empty() ? "" : "\r\n" + c.detail));
  }
}

// Warnings from an earlier read do not carry over: a clean second read leaves the error text
// empty.
TEST(CsvReadErrors, ErrorTextBelongsToTheLastRead) {
  TempDir dir;
  WriteBytes(dir.File("warn.csv"), "Id,Alpha\r\n5,Fire\r\n");
  WriteBytes(dir.File("good.csv"), kMessageHeader + "5,Fire\r\n");
  TCSVobj table;
  Declare(table, kMessageColumns);
  ASSERT_EQ(table.ReadFile(dir.File("warn.csv")), kCsvOkWithWarnings);
  EXPECT_EQ(table.ReadFile(dir.File("good.csv")), kCsvOk);
  EXPECT_EQ(table.GetErrorText(), "");
}

// The three preset rows survive the failed open; the successful read replaces them with the file's
// single row.
TEST(CsvReadErrors, ReadReplacesTheRowsAFailedReadLeavesThem) {
  TempDir dir;
  WriteBytes(dir.File("good.csv"), kMessageHeader + "5,Fire\r\n");
  TCSVobj table;
  Declare(table, kMessageColumns);
  table.SetRowCount(3);
  EXPECT_EQ(table.ReadFile(dir.File("missing.csv")), kCsvCantOpen);
  EXPECT_EQ(table.GetRowCount(), 3);
  EXPECT_EQ(table.ReadFile(dir.File("good.csv")), kCsvOk);
  EXPECT_EQ(table.GetRowCount(), 1);
}

// The row count is 16 bits wide: a file with more rows must be refused rather
// than wrap the count round and lose or overrun rows.
TEST(CsvReadErrors, MoreRowsThanTheTableCanCountAreRefused) {
  // Builds a header plus goodRows rows holding 0 up to goodRows - 1, then the extra text. Row i
  // therefore holds i.
  auto file = [](int goodRows, const std::string& extra) {
    std::string text = "MessageId\r\n";
    for (int i = 0; i < goodRows; ++i) text += std::to_string(i) + "\r\n";
    return text + extra;
  };
  const std::vector<CsvColumnDef> columns = {{"MessageId", kCsvInteger}};
  TempDir dir;
  // 65535 is the largest uint16_t. In the second case the two empty lines, the non-integer x and
  // the two-field 1,2 are all dropped, so they do not count toward the limit. 65536 rows are
  // refused, and the two preset rows are kept.
  struct Case {
    const char* what;
    std::string content;
    int result;
    uint16_t rows;
  } cases[] = {
      {"65535 rows", file(65535, ""), kCsvOk, 65535},
      {"65535 rows and skipped lines", file(65535, "\n\nx\r\n1,2\r\n"), kCsvOkWithWarnings, 65535},
      {"65536 rows", file(65536, ""), kCsvRowOutOfRange, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(dir.File("big.csv"), c.content);
    TCSVobj table;
    Declare(table, columns);
    table.SetRowCount(2);
    EXPECT_EQ(table.ReadFile(dir.File("big.csv")), c.result);
    EXPECT_EQ(table.GetRowCount(), c.rows);
    if (c.result == kCsvRowOutOfRange) {
      EXPECT_EQ(table.GetErrorText(), "File has more than 65535 data rows and cannot be read.");
    } else {
      int32_t last = 0;
      // Index 65534 is the last row, and it holds its own index because of how file wrote it.
      EXPECT_EQ(table.GetInt(65534, 0, last), kCsvOk);
      EXPECT_EQ(last, 65534);
    }
  }
}

// ---------------------------------------------------------------- cells

TEST(CsvCells, EveryOperationReturnsItsCode) {
  // Each call runs on a fresh table with kMessageColumns and two rows. Only the returned code is
  // checked, except for the column-count failure.
  struct Case {
    const char* what;
    std::function<int(TCSVobj&)> call;
    int result;
  } cases[] = {
      {"column count 150", [](TCSVobj& t) { return t.SetColumnCount(150); }, kCsvTooManyFields},
      {"column count 149", [](TCSVobj& t) { return t.SetColumnCount(149); }, kCsvOk},
      {"column count 0", [](TCSVobj& t) { return t.SetColumnCount(0); }, kCsvOk},
      {"column beyond count", [](TCSVobj& t) { return t.SetColumn(2, "X", kCsvInteger); }, kCsvFieldOutOfRange},
      {"type 3", [](TCSVobj& t) { return t.SetColumn(0, "X", 3); }, kCsvBadDataType},
      {"type -1", [](TCSVobj& t) { return t.SetColumn(0, "X", -1); }, kCsvBadDataType},
      {"int ok", [](TCSVobj& t) { return t.SetInt(1, 0, 5); }, kCsvOk},
      {"string ok", [](TCSVobj& t) { return t.SetString(1, 1, "Fire"); }, kCsvOk},
      {"row beyond count", [](TCSVobj& t) { return t.SetInt(2, 0, 5); }, kCsvRowOutOfRange},
      {"row checked first", [](TCSVobj& t) { return t.SetInt(2, 5, 5); }, kCsvRowOutOfRange},
      {"column beyond count", [](TCSVobj& t) { return t.SetInt(0, 2, 5); }, kCsvFieldOutOfRange},
      {"int into string", [](TCSVobj& t) { return t.SetInt(0, 1, 5); }, kCsvTypeMismatch},
      {"double into int", [](TCSVobj& t) { return t.SetDouble(0, 0, 1.5); }, kCsvTypeMismatch},
      {"string into int", [](TCSVobj& t) { return t.SetString(0, 0, "5"); }, kCsvTypeMismatch},
      {"get int beyond rows",
       [](TCSVobj& t) {
         int32_t v;
         return t.GetInt(2, 0, v);
       },
       kCsvRowOutOfRange},
      {"get double beyond columns",
       [](TCSVobj& t) {
         double v;
         return t.GetDouble(0, 2, v);
       },
       kCsvFieldOutOfRange},
      {"get string beyond rows",
       [](TCSVobj& t) {
         std::string v;
         return t.GetString(9, 0, v);
       },
       kCsvRowOutOfRange},
      {"getters do not check the type",
       [](TCSVobj& t) {
         std::string v;
         return t.GetString(0, 0, v);
       },
       kCsvOk},
  };
  // The cases show that 149 columns is the most accepted, that only the declared types pass (3 and
  // -1 do not), and that the row is checked before the column, so row 2 with column 5 reports the
  // row. Setters check the column type, while getters do not: GetString on the integer column
  // succeeds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCSVobj table;
    Declare(table, kMessageColumns);
    table.SetRowCount(2);
    EXPECT_EQ(c.call(table), c.result);
    // A refused column count leaves the two declared columns in place.
    if (c.result == kCsvTooManyFields) {
      EXPECT_EQ(table.GetColumnCount(), 2);
    }
  }
}

// Callers show these by code (a failed export shows the text of its result).
TEST(CsvCells, EveryResultCodeHasItsText) {
  // The texts are indexed by result code, so their order must follow the codes' values.
  const char* const expected[kCsvResultCount] = {
      "OK",
      "OK - with warnings",
      "No fields",
      "Can't open, file may be open in another program",
      "File is empty",
      "Can't create file",
      "Can't write to file",
      "Internal error: bad data type",
      "Internal error: row out of range",
      "Internal error: field out of range",
      "Internal error: data type mismatch",
      "Internal error: too many fields",
  };
  for (int code = 0; code < kCsvResultCount; ++code) EXPECT_STREQ(CsvResultTexts[code], expected[code]) << code;
}

// Each getter clears its output before failing: 7 becomes 0, and "old" becomes empty.
TEST(CsvCells, GettersClearTheirOutputBeforeFailing) {
  TCSVobj table;
  Declare(table, kMessageColumns);
  int32_t i = 7;
  double d = 7;
  std::string s = "old";
  EXPECT_EQ(table.GetInt(0, 0, i), kCsvRowOutOfRange);
  EXPECT_EQ(table.GetDouble(0, 0, d), kCsvRowOutOfRange);
  EXPECT_EQ(table.GetString(0, 0, s), kCsvRowOutOfRange);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(s, "");
}

TEST(CsvCells, NewRowsHoldZeroAndEmptyText) {
  TCSVobj table;
  Declare(table, kMessageColumns);
  table.SetRowCount(2);
  EXPECT_EQ(Cells(table, kMessageColumns), (Rows{{"0", ""}, {"0", ""}}));
}

// Columns declared after SetRowCount still get cells in the existing rows.
TEST(CsvCells, ColumnsAddedAfterTheRowsHaveCells) {
  TCSVobj table;
  table.SetRowCount(2);
  ASSERT_EQ(table.SetColumnCount(2), kCsvOk);
  ASSERT_EQ(table.SetColumn(1, "Alpha", kCsvString), kCsvOk);
  EXPECT_EQ(table.SetString(1, 1, "Fire"), kCsvOk);
  std::string text;
  EXPECT_EQ(table.GetString(1, 1, text), kCsvOk);
  EXPECT_EQ(text, "Fire");
}

// Texts are cut to 200 characters when set, not only when written. Column names are cut to 30
// characters in the written header.
TEST(CsvCells, TextsAreCutTo200AndNamesTo30) {
  TempDir dir;
  TCSVobj table;
  ASSERT_EQ(table.SetColumnCount(1), kCsvOk);
  ASSERT_EQ(table.SetColumn(0, std::string(40, 'N'), kCsvString), kCsvOk);
  table.SetRowCount(1);
  ASSERT_EQ(table.SetString(0, 0, std::string(250, 'x')), kCsvOk);
  std::string text;
  ASSERT_EQ(table.GetString(0, 0, text), kCsvOk);
  EXPECT_EQ(text, std::string(200, 'x'));
  ASSERT_EQ(table.WriteFile(dir.File("out.csv")), kCsvOk);
  EXPECT_EQ(ReadBytes(dir.File("out.csv")), std::string(30, 'N') + "\r\n" + std::string(200, 'x') + "\r\n");
}

// ---------------------------------------------------------------- writing

TEST(CsvWrite, HeaderAndRowsEndInCrLf) {
  TempDir dir;
  TCSVobj table;
  Declare(table, kMessageColumns);
  table.SetRowCount(2);
  ASSERT_EQ(table.SetInt(0, 0, 5), kCsvOk);
  ASSERT_EQ(table.SetString(0, 1, "Fire"), kCsvOk);
  ASSERT_EQ(table.SetInt(1, 0, -2147483647 - 1), kCsvOk);
  // The 5000-byte older file must be replaced whole, with no leftover bytes. The second row's
  // unset text is written as nothing after the comma.
  WriteBytes(dir.File("out.csv"), std::string(5000, 'o'));  // an older, longer file is replaced
  EXPECT_EQ(table.WriteFile(dir.File("out.csv")), kCsvOk);
  EXPECT_EQ(ReadBytes(dir.File("out.csv")), "MessageId,Alpha\r\n5,Fire\r\n-2147483648,\r\n");

  // With zero rows only the header line is written.
  table.SetRowCount(0);
  EXPECT_EQ(table.WriteFile(dir.File("out.csv")), kCsvOk);
  EXPECT_EQ(ReadBytes(dir.File("out.csv")), "MessageId,Alpha\r\n");
}

// Values are printed in fixed notation with six decimals: 1234567.1234567 rounds to .123457, and
// 1e20 is written in full with no exponent.
TEST(CsvWrite, DoublesHaveSixDecimals) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {476.425, "476.425000"},
      {146.0125, "146.012500"},
      {-0.5, "-0.500000"},
      {0.0, "0.000000"},
      {1234567.1234567, "1234567.123457"},
      {1e20, "100000000000000000000.000000"},
  };
  TempDir dir;
  TCSVobj table;
  ASSERT_EQ(table.SetColumnCount(1), kCsvOk);
  ASSERT_EQ(table.SetColumn(0, "TxFreq", kCsvDouble), kCsvOk);
  table.SetRowCount(std::size(cases));
  std::string expected = "TxFreq\r\n";
  for (uint16_t r = 0; r < std::size(cases); ++r) {
    ASSERT_EQ(table.SetDouble(r, 0, cases[r].value), kCsvOk);
    expected += std::string(cases[r].text) + "\r\n";
  }
  ASSERT_EQ(table.WriteFile(dir.File("out.csv")), kCsvOk);
  EXPECT_EQ(ReadBytes(dir.File("out.csv")), expected);
}

TEST(CsvWrite, FailuresHaveTheirCodes) {
  TempDir dir;
  TCSVobj empty;
  // With no columns nothing is written and no file is created.
  EXPECT_EQ(empty.WriteFile(dir.File("out.csv")), kCsvNoFields);
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.csv")));

  TCSVobj table;
  Declare(table, kMessageColumns);
  table.SetRowCount(1);
  EXPECT_EQ(table.WriteFile(dir.File("no/such/folder/out.csv")), kCsvCantOpen);

  // A full disk must not be reported as success, nor cost the user the file
  // the export would have replaced.
  WriteBytes(dir.File("old.csv"), "MessageId,Alpha\r\n1,Kept\r\n");
  // The write call is replaced by one that fails with ENOSPC. Only EXPECTs stand before the reset,
  // so the real call is always restored for later tests.
  image::SetWriteSyscallForTesting([](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  });
  EXPECT_EQ(table.WriteFile(dir.File("old.csv")), kCsvCantWrite);
  image::SetWriteSyscallForTesting(nullptr);
  EXPECT_EQ(ReadBytes(dir.File("old.csv")), "MessageId,Alpha\r\n1,Kept\r\n");
}

TEST(CsvWrite, FieldsWithCommasQuotesOrBlankEndsAreQuotedAndReadBack) {
  TempDir dir;
  TCSVobj table;
  Declare(table, kMessageColumns);
  // Blanks at a text's ends would be trimmed away by the reader unquoted.
  const std::vector<std::pair<int32_t, std::string>> rows = {{1, "Smith, J"}, {2, "say \"hi\""}, {3, "plain"},
                                                             {4, ","},        {5, "\""},         {6, " spaced, "},
                                                             {7, " lead"},    {8, "trail\r"},    {9, "in side"}};
  table.SetRowCount(static_cast<uint16_t>(rows.size()));
  for (uint16_t r = 0; r < rows.size(); ++r) {
    ASSERT_EQ(table.SetInt(r, 0, rows[r].first), kCsvOk);
    ASSERT_EQ(table.SetString(r, 1, rows[r].second), kCsvOk);
  }
  ASSERT_EQ(table.WriteFile(dir.File("out.csv")), kCsvOk);
  EXPECT_EQ(ReadBytes(dir.File("out.csv")),
            "MessageId,Alpha\r\n1,\"Smith, J\"\r\n2,\"say \"\"hi\"\"\"\r\n3,plain\r\n4,\",\"\r\n5,\"\"\"\"\r\n"
            "6,\" spaced, \"\r\n7,\" lead\"\r\n8,\"trail\r\"\r\n9,in side\r\n");

  TCSVobj in;
  Declare(in, kMessageColumns);
  ASSERT_EQ(in.ReadFile(dir.File("out.csv")), kCsvOk) << in.GetErrorText();
  // Every text reads back exactly as set, including the trailing CR in "trail\r".
  ASSERT_EQ(in.GetRowCount(), rows.size());
  for (uint16_t r = 0; r < rows.size(); ++r) {
    std::string text;
    EXPECT_EQ(in.GetString(r, 1, text), kCsvOk);
    EXPECT_EQ(text, rows[r].second);
  }

  // Quoting as other programs write it: blanks around the quotes, text after
  // the closing quote, an unterminated quote running to the line's end.
  WriteBytes(dir.File("odd.csv"), "MessageId,Alpha\r\n  \"7\" , \"a,b\"c \r\n8,\"open, end\r\n");
  ASSERT_EQ(in.ReadFile(dir.File("odd.csv")), kCsvOk) << in.GetErrorText();
  ASSERT_EQ(in.GetRowCount(), 2);
  int32_t id = 0;
  std::string text;
  EXPECT_EQ(in.GetInt(0, 0, id), kCsvOk);
  EXPECT_EQ(id, 7);
  EXPECT_EQ(in.GetString(0, 1, text), kCsvOk);
  EXPECT_EQ(text, "a,bc");
  EXPECT_EQ(in.GetString(1, 1, text), kCsvOk);
  EXPECT_EQ(text, "open, end\r");
}

// The rows cover both int32 extremes, a 200-character name (the most that is kept), 8-bit bytes
// and doubled inner blanks. The doubles print in six decimals that parse back to the same value,
// so exact equality holds.
TEST(CsvRoundTrip, EveryColumnTypeReadsBackAsWritten) {
  const std::vector<CsvColumnDef> columns = {
      {"Index", kCsvInteger}, {"TxFreq", kCsvDouble}, {"Name", kCsvString}, {"Zone", kCsvInteger}};
  struct Row {
    int32_t index;
    double freq;
    std::string name;
    int32_t zone;
  } rows[] = {
      {1, 476.425, "Fire", 1},
      {std::numeric_limits<int32_t>::max(), 146.0125, "", 0},
      {std::numeric_limits<int32_t>::min(), -0.5, std::string(200, 'z'), -1},
      {0, 0.0, "Caf\xE9 \xFF+-*._ name", 50},
      {2000, 1000000000.25, "a b  c", 7},
  };
  TempDir dir;
  TCSVobj out;
  Declare(out, columns);
  // The row count comes from the array size: five rows.
  out.SetRowCount(std::size(rows));
  for (uint16_t r = 0; r < std::size(rows); ++r) {
    ASSERT_EQ(out.SetInt(r, 0, rows[r].index), kCsvOk);
    ASSERT_EQ(out.SetDouble(r, 1, rows[r].freq), kCsvOk);
    ASSERT_EQ(out.SetString(r, 2, rows[r].name), kCsvOk);
    ASSERT_EQ(out.SetInt(r, 3, rows[r].zone), kCsvOk);
  }
  ASSERT_EQ(out.WriteFile(dir.File("round.csv")), kCsvOk);

  TCSVobj in;
  Declare(in, columns);
  ASSERT_EQ(in.ReadFile(dir.File("round.csv")), kCsvOk);
  EXPECT_EQ(in.GetErrorText(), "");
  ASSERT_EQ(in.GetRowCount(), std::size(rows));
  for (uint16_t r = 0; r < std::size(rows); ++r) {
    SCOPED_TRACE(r);
    int32_t index = 0, zone = 0;
    double freq = -1;
    std::string name;
    EXPECT_EQ(in.GetInt(r, 0, index), kCsvOk);
    EXPECT_EQ(in.GetDouble(r, 1, freq), kCsvOk);
    EXPECT_EQ(in.GetString(r, 2, name), kCsvOk);
    EXPECT_EQ(in.GetInt(r, 3, zone), kCsvOk);
    EXPECT_EQ(index, rows[r].index);
    EXPECT_EQ(freq, rows[r].freq);
    EXPECT_EQ(name, rows[r].name);
    EXPECT_EQ(zone, rows[r].zone);
  }
}

}  // namespace
}  // namespace formats
