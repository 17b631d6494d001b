#pragma once
// The small typed table through which every CSV import and export passes.
// A caller declares the columns (name and type), then either fills rows and
// writes a file, or reads a file and takes the rows out.
//
// File format: one header line of column names, then one line per row,
// fields separated by commas, every line ending in CR LF. A field holding a
// comma or a quote is quoted (RFC 4180), and quoted fields are read back.
// Files are 8-bit text. Numbers are written and read the same way whatever the
// user's locale ("476.425000", never "476,425000").

#include <cstdint>
#include <string>
#include <vector>

namespace formats {

enum CsvColumnType : int32_t {
  kCsvInteger = 0,  // i32
  kCsvDouble = 1,   // 64-bit floating point, written with six decimals
  kCsvString = 2,   // at most kCsvMaxText characters
};

// One column, also the layout of the callers' static column tables.
struct CsvColumnDef {
  char name[32];  // zero-padded
  int32_t type;   // CsvColumnType
};

enum CsvResult : int {
  kCsvOk = 0,
  kCsvOkWithWarnings = 1,
  kCsvNoFields = 2,
  kCsvCantOpen = 3,
  kCsvFileEmpty = 4,
  kCsvCantCreate = 5,
  kCsvCantWrite = 6,
  kCsvBadDataType = 7,
  kCsvRowOutOfRange = 8,
  kCsvFieldOutOfRange = 9,
  kCsvTypeMismatch = 10,
  kCsvTooManyFields = 11,
};

inline constexpr int kCsvResultCount = 12;
// The text of each result code, indexed by the code.
extern const char* const CsvResultTexts[kCsvResultCount];

inline constexpr uint16_t kCsvMaxColumns = 149;
inline constexpr uint16_t kCsvMaxRows = 0xFFFF;  // the row count is 16 bits wide
inline constexpr size_t kCsvMaxText = 200;
inline constexpr size_t kCsvMaxColumnName = 30;
// Files above this are refused unread: the radio's largest table, its
// channels, fills well under a megabyte.
inline constexpr uint64_t kCsvMaxFileBytes = 16u * 1024 * 1024;

class TCSVobj {
 public:
  TCSVobj() = default;

  // 0: drops the columns; 1..149: that many columns with empty names and
  // type integer; 150 or more: kCsvTooManyFields, nothing changed.
  int SetColumnCount(uint16_t count);
  // Replaces the rows by `count` rows whose cells hold 0 and the empty text.
  void SetRowCount(uint16_t count);
  uint16_t GetRowCount() const { return static_cast<uint16_t>(rows_.size()); }
  uint16_t GetColumnCount() const { return static_cast<uint16_t>(columns_.size()); }

  // Keeps at most 30 characters of the name.
  int SetColumn(uint16_t column, const std::string& name, int32_t type);

  int SetInt(uint16_t row, uint16_t column, int32_t value);
  int SetDouble(uint16_t row, uint16_t column, double value);
  // Keeps at most the first 200 characters.
  int SetString(uint16_t row, uint16_t column, const std::string& text);

  // The getters do not check the column's type: they read the cell as asked.
  int GetInt(uint16_t row, uint16_t column, int32_t& value) const;
  int GetDouble(uint16_t row, uint16_t column, double& value) const;
  int GetString(uint16_t row, uint16_t column, std::string& text) const;

  // Replaces the rows by the file's data rows. Header names that differ from
  // the columns and rows that cannot be taken are reported in the error text
  // (one line each, ending in CR LF) and give kCsvOkWithWarnings; such rows
  // are skipped and the rest are read. A file with more data rows than the
  // 16-bit row count holds is refused with kCsvRowOutOfRange and the rows
  // stay as they were.
  int ReadFile(const std::string& path);
  const std::string& GetErrorText() const { return errorText_; }

  // Writes the header and every row. kCsvCantOpen when the file cannot be
  // created, kCsvCantWrite when writing it fails.
  int WriteFile(const std::string& path) const;

 private:
  struct Column {
    std::string name;
    int32_t type = kCsvInteger;
  };
  // A cell holds a number (an i32 in its first four bytes, or a double) and a
  // text; the getters read whichever one they are asked for.
  struct Cell {
    unsigned char number[8] = {};
    std::string text;
  };
  using Row = std::vector<Cell>;

  // kCsvOk when (row, column) names a cell.
  int CheckCell(uint16_t row, uint16_t column) const;
  int CheckSetter(uint16_t row, uint16_t column, int32_t type) const;
  std::string FormatCell(const Cell& cell, int32_t type) const;

  std::vector<Column> columns_;
  std::vector<Row> rows_;
  std::string errorText_;
};

}  // namespace formats
