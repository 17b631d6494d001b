/*
 * Implements TCSVobj. columns_ holds the names and types; rows_ holds cells, each an 8-byte number
 * plus a text; every row is kept as long as columns_. Setters check the cell and the column's
 * type, getters only the cell. ReadFile builds the new rows aside, compares the header by
 * position, skips bad rows with one message line each, and replaces rows_ only at the end.
 * WriteFile renders the header and the rows through QuoteCsvField, turns LF into CR LF, and writes
 * through WriteFileSafely.
 */
#include "formats/CsvTable.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "formats/CsvLine.h"
#include "formats/LocaleFreeNumbers.h"
#include "image/SafeFileWrite.h"
#include "platform/InputFile.h"

namespace formats {

// The texts are indexed by CsvResult value, so their order must follow the enum.
const char* const CsvResultTexts[kCsvResultCount] = {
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

namespace {

// A cell's text ends at its first zero byte and holds at most 200 characters.
std::string CellText(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  return std::string(text.substr(0, kCsvMaxText));
}

// Only the first four bytes are written for an integer; the other four keep whatever they held.
void StoreInt(unsigned char (&number)[8], int32_t value) { std::memcpy(number, &value, sizeof value); }
void StoreDouble(unsigned char (&number)[8], double value) { std::memcpy(number, &value, sizeof value); }

// The whole file as text, or the reason it was refused; an empty reason for
// a file that does not exist, which the result's own text says.
bool ReadWholeFile(const std::string& path, std::string& content, std::string& whyNot) {
  std::vector<uint8_t> bytes;
  platform::InputFileError error;
  if (!platform::ReadInputFile(path, kCsvMaxFileBytes, bytes, error, &whyNot)) {
    // A missing file gets no reason, so the caller shows only the result's text.
    if (error == platform::InputFileError::NotFound) whyNot.clear();
    return false;
  }
  content.assign(bytes.begin(), bytes.end());
  return true;
}

std::string DataRowPrefix(size_t row) { return "Data row #" + std::to_string(row); }

}  // namespace

int TCSVobj::SetColumnCount(uint16_t count) {
  if (count > kCsvMaxColumns) return kCsvTooManyFields;
  // Every column is reset to an empty name and type integer.
  columns_.assign(count, Column{});
  // Rows made before keep one cell per column, so no cell access can miss.
  for (Row& row : rows_) row.resize(count);
  return kCsvOk;
}

// Each new row gets one cell per current column, so call this after SetColumnCount.
void TCSVobj::SetRowCount(uint16_t count) { rows_.assign(count, Row(columns_.size())); }

int TCSVobj::SetColumn(uint16_t column, const std::string& name, int32_t type) {
  if (column >= columns_.size()) return kCsvFieldOutOfRange;
  // The range check relies on the three types being 0, 1 and 2.
  if (type < kCsvInteger || type > kCsvString) return kCsvBadDataType;
  std::string_view kept(name);
  // The name is cut at its first zero byte, then to 30 characters.
  kept = kept.substr(0, kept.find('\0'));
  columns_[column].name = std::string(kept.substr(0, kCsvMaxColumnName));
  columns_[column].type = type;
  return kCsvOk;
}

int TCSVobj::CheckCell(uint16_t row, uint16_t column) const {
  if (row >= rows_.size()) return kCsvRowOutOfRange;
  if (column >= columns_.size()) return kCsvFieldOutOfRange;
  return kCsvOk;
}

int TCSVobj::CheckSetter(uint16_t row, uint16_t column, int32_t type) const {
  if (int result = CheckCell(row, column); result != kCsvOk) return result;
  return columns_[column].type == type ? kCsvOk : kCsvTypeMismatch;
}

int TCSVobj::SetInt(uint16_t row, uint16_t column, int32_t value) {
  if (int result = CheckSetter(row, column, kCsvInteger); result != kCsvOk) return result;
  StoreInt(rows_[row][column].number, value);
  return kCsvOk;
}

int TCSVobj::SetDouble(uint16_t row, uint16_t column, double value) {
  if (int result = CheckSetter(row, column, kCsvDouble); result != kCsvOk) return result;
  StoreDouble(rows_[row][column].number, value);
  return kCsvOk;
}

int TCSVobj::SetString(uint16_t row, uint16_t column, const std::string& text) {
  if (int result = CheckSetter(row, column, kCsvString); result != kCsvOk) return result;
  rows_[row][column].text = CellText(text);
  return kCsvOk;
}

int TCSVobj::GetInt(uint16_t row, uint16_t column, int32_t& value) const {
  // The output is zeroed first, so a failed call leaves 0.
  value = 0;
  if (int result = CheckCell(row, column); result != kCsvOk) return result;
  // Reads the first four bytes, whatever the column's type.
  std::memcpy(&value, rows_[row][column].number, sizeof value);
  return kCsvOk;
}

int TCSVobj::GetDouble(uint16_t row, uint16_t column, double& value) const {
  value = 0;
  if (int result = CheckCell(row, column); result != kCsvOk) return result;
  std::memcpy(&value, rows_[row][column].number, sizeof value);
  return kCsvOk;
}

int TCSVobj::GetString(uint16_t row, uint16_t column, std::string& text) const {
  text.clear();
  if (int result = CheckCell(row, column); result != kCsvOk) return result;
  text = rows_[row][column].text;
  return kCsvOk;
}

int TCSVobj::ReadFile(const std::string& path) {
  errorText_.clear();
  if (columns_.empty()) {
    errorText_ = CsvResultTexts[kCsvNoFields];
    return kCsvNoFields;
  }
  std::string content;
  std::string whyNot;
  if (!ReadWholeFile(path, content, whyNot)) {
    errorText_ = CsvResultTexts[kCsvCantOpen];
    // The reason goes on its own line after the result text.
    if (!whyNot.empty()) errorText_ += "\r\n" + whyNot;
    return kCsvCantOpen;
  }
  if (content.empty()) {
    errorText_ = CsvResultTexts[kCsvFileEmpty];
    return kCsvFileEmpty;
  }

  // The content is not empty here, so there is always at least one line and lines[0] exists.
  std::vector<std::string_view> lines = SplitCsvLines(content);
  bool warned = false;

  // A header that differs is only a warning: the columns are taken by position.
  std::vector<CsvField> header = SplitCsvFields(lines[0]);
  // Only the positions both sides have are compared; header fields that are extra or missing are
  // not reported.
  for (size_t k = 0; k < header.size() && k < columns_.size(); ++k) {
    std::string_view found = CsvFieldText(header[k]);
    if (found != columns_[k].name) {
      errorText_ += "Field #" + std::to_string(k) + " header '" + std::string(found) + "' does not match expected '" +
                    columns_[k].name + "'.\r\n";
      warned = true;
    }
  }

  std::vector<Row> rows;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<CsvField> fields = SplitCsvFields(lines[i]);
    // Empty lines, such as the last one after a final LF, are skipped silently.
    if (fields.empty()) continue;
    if (fields.size() != columns_.size()) {
      errorText_ += DataRowPrefix(i) + " does not have expected number of fields, " + std::to_string(fields.size()) +
                    " instead of " + std::to_string(columns_.size()) + ". Ignoring row.\r\n";
      warned = true;
      continue;
    }
    Row row(columns_.size());
    bool taken = true;
    // The loop stops at the first bad field, and the whole row is dropped.
    for (size_t k = 0; k < fields.size() && taken; ++k) {
      // In a CR LF file the last field of each line ends in CR; the trim in CsvFieldText removes
      // it.
      std::string_view text = CsvFieldText(fields[k]);
      Cell& cell = row[k];
      switch (columns_[k].type) {
        case kCsvInteger:
          // An empty numeric field leaves the cell at 0.
          if (text.empty()) break;
          if (auto value = ParseInt32(text)) {
            StoreInt(cell.number, *value);
          } else {
            // A typing slip in one row must not cost the user the whole import.
            errorText_ += DataRowPrefix(i) + " field #" + std::to_string(k) + " '" + std::string(text) +
                          "' is not a valid integer. Ignoring row.\r\n";
            taken = false;
          }
          break;
        case kCsvDouble:
          if (text.empty()) break;
          if (auto value = ParseDouble(text)) {
            StoreDouble(cell.number, *value);
          } else {
            errorText_ += DataRowPrefix(i) + " field #" + std::to_string(k) + " '" + std::string(text) +
                          "' is not a valid number. Ignoring row.\r\n";
            taken = false;
          }
          break;
        default:
          cell.text = CellText(text);
          break;
      }
    }
    if (!taken) {
      warned = true;
      continue;
    }
    // Checked before the push, so 65535 rows are taken and a 65536th valid row refuses the file.
    // The error text is replaced, so earlier warnings are dropped.
    if (rows.size() == kCsvMaxRows) {
      // The row count is 16 bits wide; rather refuse the file than drop rows.
      errorText_ = "File has more than " + std::to_string(kCsvMaxRows) + " data rows and cannot be read.";
      return kCsvRowOutOfRange;
    }
    rows.push_back(std::move(row));
  }

  // rows_ changes only here, so every earlier return leaves the old rows in place.
  rows_ = std::move(rows);
  return warned ? kCsvOkWithWarnings : kCsvOk;
}

std::string TCSVobj::FormatCell(const Cell& cell, int32_t type) const {
  switch (type) {
    case kCsvInteger: {
      int32_t value;
      std::memcpy(&value, cell.number, sizeof value);
      return FormatInt32(value);
    }
    case kCsvDouble: {
      double value;
      std::memcpy(&value, cell.number, sizeof value);
      // Locale-free with six decimals, so 476.425 is written as "476.425000".
      return FormatFixed6(value);
    }
    default:
      return cell.text;
  }
}

int TCSVobj::WriteFile(const std::string& path) const {
  if (columns_.empty()) return kCsvNoFields;

  std::string text;
  auto endLine = [&text] { text += '\n'; };
  for (size_t k = 0; k < columns_.size(); ++k) {
    if (k) text += ',';
    text += QuoteCsvField(columns_[k].name);
  }
  endLine();
  for (const Row& row : rows_) {
    for (size_t k = 0; k < columns_.size(); ++k) {
      if (k) text += ',';
      text += QuoteCsvField(FormatCell(row[k], columns_[k].type));
    }
    endLine();
  }

  // Lines end in CR LF on every platform; like a text-mode file, an LF inside
  // a text becomes CR LF as well.
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    // Puts CR before every LF, so "a,b\n" becomes "a,b\r\n".
    if (c == '\n') out += '\r';
    out += c;
  }

  // A failed write (a full disk shows only at the flush) leaves the user's
  // previous file as it was, and is never reported as success.
  switch (image::WriteFileSafely(path, reinterpret_cast<const uint8_t*>(out.data()), out.size())) {
    case image::SafeWriteResult::Ok:
      return kCsvOk;
    // A file that cannot be created maps to kCsvCantOpen; any other failure maps to kCsvCantWrite.
    case image::SafeWriteResult::CreateFailed:
      return kCsvCantOpen;
    default:
      return kCsvCantWrite;
  }
}

}  // namespace formats
