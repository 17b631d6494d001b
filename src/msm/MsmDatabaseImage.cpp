// The byte image of the MSM parameter database: how a table is written as a
// sequence of records and read back.
//
// Record layout (multi-byte numbers big-endian unless noted):
//   item, schema item, image type: kind u8, id u16, count u16
//   sub-item:                      kind u8 (1), id u16, field count u16
//   numeric field (8 bytes):       id u16, type u8, 0x00, value u32
//   variable field (10 + n bytes): id u16, 0x08, 0x01, length u16 (= n + 4),
//                                  n u16 little-endian, 0x0000 (reserved), n data bytes

#include <array>
#include <string_view>

#include "msm/MsmDatabase.h"

namespace msm {

namespace {

// Kind, a 2-byte id and a 2-byte count.
constexpr std::size_t kRecordHeaderSize = 5;
constexpr std::size_t kNumericFieldSize = 8;
// Example: a 19-byte value takes 10 + 19 = 29 bytes.
constexpr std::size_t kVariableFieldHeaderSize = 10;
// Written as the id of the image-type record that opens every image.
constexpr std::uint16_t kDatabaseImageType = 1;

constexpr std::string_view kSchemaDefinitionTag = "SchemaDefinitionTag";

// Image type, schema item 0 with the tag, and schema item 1 whose version
// (the last four bytes) is filled in per table.
constexpr std::size_t kImageTypeRecordSize = kRecordHeaderSize;
// 2 × 5 + 10 + 19 = 39 bytes. The version block is 2 × 5 + 8 = 18, so the preamble is 5 + 39 + 18
// = 62.
constexpr std::size_t kSchemaTagBlockSize =
    2 * kRecordHeaderSize + kVariableFieldHeaderSize + kSchemaDefinitionTag.size();
constexpr std::size_t kSchemaVersionBlockSize = 2 * kRecordHeaderSize + kNumericFieldSize;
constexpr std::size_t kImagePreambleSize = kImageTypeRecordSize + kSchemaTagBlockSize + kSchemaVersionBlockSize;
static_assert(kImagePreambleSize == 62);

// Writes big-endian numbers with no bounds check of its own. Every caller checks the needed size
// against the space left before writing.
class ImageWriter {
 public:
  ImageWriter(std::span<std::uint8_t> buffer, std::size_t& length) : buffer_(buffer), length_(length) {}

  // length_ refers to the caller's counter, so each byte written advances it directly.
  void U8(std::uint8_t value) { buffer_[length_++] = value; }
  void U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value >> 8));
    U8(static_cast<std::uint8_t>(value));
  }
  void U16LittleEndian(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value));
    U8(static_cast<std::uint8_t>(value >> 8));
  }
  void U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value >> 16));
    U16(static_cast<std::uint16_t>(value));
  }
  void Bytes(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t byte : bytes) U8(byte);
  }
  // Only the low byte of kind is written.
  void Record(std::int32_t kind, std::uint16_t id, std::uint16_t count) {
    U8(static_cast<std::uint8_t>(kind));
    U16(id);
    U16(count);
  }

 private:
  std::span<std::uint8_t> buffer_;
  std::size_t& length_;
};

// Example: an 8-bit field holding 0x1234 is written as 0x34, and a 16-bit one holding 0x12345 as
// 0x2345.
std::uint32_t ValueOfWidth(std::uint32_t type, std::uint32_t value) {
  if (type == kDbFieldType8Bit) return value & 0xFFu;
  if (type == kDbFieldType16Bit) return value & 0xFFFFu;
  return value;
}

// The fourth byte is 1 for variable data and 0 for numbers. ReadField treats any non-zero flag as
// variable and requires the type to agree.
void WriteField(ImageWriter& out, const TDbRecordContentRecord& field) {
  out.U16(field.Id);
  if (field.IsVariable()) {
    out.U8(static_cast<std::uint8_t>(kDbFieldTypeVarData));
    out.U8(1);
    out.U16(field.Length());
    out.U16LittleEndian(field.Data.DataLength());
    out.U16(field.Data.SecondWord);  // 0 unless an image read in said otherwise
    out.Bytes(field.Data.Bytes());
  } else {
    out.U8(static_cast<std::uint8_t>(field.Type));
    out.U8(0);
    out.U32(ValueOfWidth(field.Type, field.Value));
  }
}

// Must give exactly the number of bytes that WriteField emits, since capacity checks rely on it.
std::size_t FieldImageSize(const TDbRecordContentRecord& field) {
  return field.IsVariable() ? kVariableFieldHeaderSize + field.Data.DataLength() : kNumericFieldSize;
}

// Example: a header with one numeric field plus an entry with two gives 5 + (5 + 8) + (5 + 16) =
// 39 bytes. An item with field total 0 costs nothing, matching WriteItem, which skips it.
std::size_t ItemSize(const TDbRecordItem& item) {
  if (item.FieldTotal() == 0) return 0;
  std::size_t size = kRecordHeaderSize;
  for (const auto& subItem : item.SubItems()) {
    size += kRecordHeaderSize;
    for (const auto& field : subItem.Fields) size += FieldImageSize(field);
  }
  return size;
}

void WriteItem(ImageWriter& out, const TDbRecordItem& item) {
  if (item.FieldTotal() == 0) return;
  // The count is the item's field total. ParseImage counts it down field by field, so it must
  // equal the sum of the sub-item counts.
  out.Record(kDbRecordKindItem, item.Id, item.FieldTotal());
  for (const auto& subItem : item.SubItems()) {
    out.Record(kDbRecordKindSubItem, subItem.Id, static_cast<std::uint16_t>(subItem.FieldCount()));
    for (const auto& field : subItem.Fields) WriteField(out, field);
  }
}

void WritePreamble(ImageWriter& out, std::uint16_t schemaVersion) {
  // The count of the image-type record is 0.
  out.Record(kDbRecordKindImageType, kDatabaseImageType, 0);

  out.Record(kDbRecordKindSchemaInfo, 0, 1);
  out.Record(kDbRecordKindSubItem, 0, 1);
  TDbRecordContentRecord tag;
  tag.Type = kDbFieldTypeVarData;
  tag.Data.Assign(
      std::span(reinterpret_cast<const std::uint8_t*>(kSchemaDefinitionTag.data()), kSchemaDefinitionTag.size()));
  WriteField(out, tag);

  out.Record(kDbRecordKindSchemaInfo, 1, 1);
  out.Record(kDbRecordKindSubItem, 0, 1);
  // Masked to 16 bits. For example, 261 is written as the value 0x00000105.
  WriteField(out, TDbRecordContentRecord::Numeric(0, kDbFieldType16Bit, schemaVersion));
}

}  // namespace

std::size_t TES_MSMDatabase::ItemImageSize(std::size_t index, int table) const {
  const auto* items = TableItems(table);
  if (items == nullptr || index >= items->size()) return 0;
  return ItemSize((*items)[index]);
}

// The 62-byte preamble plus every item that BuildImage would write. Hidden items and items with
// field total 0 add nothing, so the two stay in step.
std::size_t TES_MSMDatabase::ImageSizeOf(bool includeHidden, int table) const {
  const auto* items = TableItems(table);
  if (items == nullptr) return 0;
  std::size_t size = kImagePreambleSize;
  for (const auto& item : *items) {
    if (includeHidden || !IsHiddenItem(item.Id)) size += ItemSize(item);
  }
  return size;
}

bool TES_MSMDatabase::EncodeItem(std::span<std::uint8_t> buffer, std::size_t& length, std::size_t index,
                                 int table) const {
  const auto* items = TableItems(table);
  // Rejecting length beyond the buffer keeps the subtraction below from wrapping around.
  if (items == nullptr || index >= items->size() || length > buffer.size()) return false;
  // The item at this position, not the first one with its id: the size
  // checked against the capacity is this item's.
  const TDbRecordItem& item = (*items)[index];
  if (ItemSize(item) > buffer.size() - length) return false;
  ImageWriter out(buffer, length);
  WriteItem(out, item);
  return true;
}

bool TES_MSMDatabase::BuildImage(std::span<std::uint8_t> buffer, std::size_t& length, bool includeHidden,
                                 std::string& error, int table) const {
  error.clear();
  length = 0;
  const auto* items = TableItems(table);
  if (items == nullptr) return false;

  auto exceeds = [&] {
    error = "database exceeds allocated size of " + std::to_string(buffer.size()) + " bytes";
    return false;
  };
  // Fails before writing anything, so length stays 0.
  if (buffer.size() < kImagePreambleSize) return exceeds();
  ImageWriter out(buffer, length);
  WritePreamble(out, table == kMsmRadioTable ? Table1SchemaVersion : Table0SchemaVersion);

  for (std::size_t index = 0; index < items->size(); ++index) {
    if (!includeHidden && IsHiddenItem((*items)[index].Id)) continue;
    // The size is checked before each item, so no item is ever half written, and length ends at
    // the last whole item.
    if (ItemImageSize(index, table) > buffer.size() - length) return exceeds();
    // The result needs no check, since the same size test has just passed.
    EncodeItem(buffer, length, index, table);
  }
  // This is tested only after the preamble is written, so an empty table fails with length 62. A
  // table whose items are all hidden still succeeds with just the preamble.
  if (items->empty()) {
    error = "No items in database?";
    return false;
  }
  return true;
}

namespace {

// Reads big-endian numbers and refuses to read past the end.
class ImageReader {
 public:
  explicit ImageReader(std::span<const std::uint8_t> data) : data_(data) {}

  bool AtEnd() const { return position_ >= data_.size(); }
  std::size_t Remaining() const { return data_.size() - position_; }

  bool U8(std::uint8_t& value) {
    if (Remaining() < 1) return false;
    value = data_[position_++];
    return true;
  }
  bool U16(std::uint16_t& value) {
    if (Remaining() < 2) return false;
    value = static_cast<std::uint16_t>(data_[position_] << 8 | data_[position_ + 1]);
    position_ += 2;
    return true;
  }
  bool U16LittleEndian(std::uint16_t& value) {
    if (Remaining() < 2) return false;
    value = static_cast<std::uint16_t>(data_[position_] | data_[position_ + 1] << 8);
    position_ += 2;
    return true;
  }
  bool U32(std::uint32_t& value) {
    std::uint16_t high = 0;
    std::uint16_t low = 0;
    // Checking all four bytes first means both U16 reads below succeed.
    if (Remaining() < 4) return false;
    U16(high);
    U16(low);
    value = std::uint32_t{high} << 16 | low;
    return true;
  }
  // Gives a view into the input without copying. ReadField copies it out through Assign.
  bool Bytes(std::size_t count, std::span<const std::uint8_t>& bytes) {
    if (Remaining() < count) return false;
    bytes = data_.subspan(position_, count);
    position_ += count;
    return true;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t position_ = 0;
};

// Result of reading one field record: kMsmParseOk or an error code.
int ReadField(ImageReader& in, TDbRecordContentRecord& field) {
  std::uint8_t type = 0;
  std::uint8_t flag = 0;
  std::uint16_t length = 0;
  // The length word is present only for variable fields, so it is read only after the flag says
  // so, and before the type is checked.
  if (!in.U16(field.Id) || !in.U8(type) || !in.U8(flag)) return kMsmParseTruncated;
  const bool variable = flag != 0;
  if (variable && !in.U16(length)) return kMsmParseTruncated;
  if (!IsValidDbFieldType(type)) return kMsmParseBadFieldType;
  field.Type = type;
  // The flag and the type must agree, or the record's length is unknown.
  if (variable != (type == kDbFieldTypeVarData)) return kMsmParseBadLength;

  if (!variable) {
    if (!in.U32(field.Value)) return kMsmParseTruncated;
    // Masked the same way the writer masks, so an 8-bit field never holds more than 0xFF.
    field.Value = ValueOfWidth(type, field.Value);
    return kMsmParseOk;
  }

  field.Value = 0;
  // Below 4, no data length could match the length word.
  if (length < 4) return kMsmParseBadLength;
  std::uint16_t dataLength = 0;
  if (!in.U16LittleEndian(dataLength) || !in.U16(field.Data.SecondWord)) return kMsmParseTruncated;
  // Example: a length word of 23 requires a data length of 19.
  if (dataLength != length - 4) return kMsmParseBadLength;
  std::span<const std::uint8_t> bytes;
  if (!in.Bytes(dataLength, bytes)) return kMsmParseTruncated;
  field.Data.Assign(bytes);  // dataLength <= 0xFFFF - 4 by the check above
  return kMsmParseOk;
}

// Each record header takes three steps (kind, id, count). A sub-item with fields then stays in
// ReadFields until its last field.
enum ParserState : std::uint32_t { ReadKind = 0, ReadId = 1, ReadCount = 2, ReadFields = 3 };

}  // namespace

int TES_MSMDatabase::ParseImage(std::span<const std::uint8_t> data, std::uint32_t& itemCount) {
  // Empty input leaves ParseState and both tables untouched.
  if (data.empty()) {
    itemCount = static_cast<std::uint32_t>(Table0Items.size());
    return kMsmParseNoData;
  }

  ImageReader in(data);
  // ParseState is a member, so the parser restarts from ReadKind on each call.
  ParseState = ReadKind;
  itemCount = 0;

  // Kinds that may come next, as bits 0..4.
  auto bit = [](std::int32_t kind) { return 1u << kind; };
  // The first record must be the image type.
  std::uint32_t allowed = bit(kDbRecordKindImageType);
  // Once a data item has been read, schema information may no longer follow.
  bool dataItemSeen = false;

  std::uint8_t kind = 0;
  std::uint16_t id = 0;
  TDbRecordItem pendingItem;
  bool itemPending = false;
  std::uint32_t itemFieldsLeft = 0;
  TDbRecordSubItem pendingSubItem;
  std::uint32_t subItemFieldsLeft = 0;

  int result = kMsmParseOk;
  for (;;) {
    const auto state = static_cast<ParserState>(ParseState);
    std::uint32_t next = state;
    if (state == ReadKind) {
      if (!in.U8(kind)) {
        result = kMsmParseTruncated;
        break;
      }
      // Tested before the mask, since bit() of a kind of 32 or more would shift past the width of
      // the mask.
      if (kind >= 5) {
        result = kMsmParseBadKind;
        break;
      }
      if ((allowed & bit(kind)) == 0) {
        result = kMsmParseKindNotAllowed;
        break;
      }
      // Each record must set the kinds that may follow it. After a sub-item with no fields nothing
      // sets them, so only the end of the data may follow.
      allowed = 0;
      next = ReadId;
    } else if (state == ReadId) {
      if (!in.U16(id)) {
        result = kMsmParseTruncated;
        break;
      }
      next = ReadCount;
    } else if (state == ReadCount) {
      std::uint16_t count = 0;
      if (!in.U16(count)) {
        result = kMsmParseTruncated;
        break;
      }
      next = ReadKind;
      if (kind == kDbRecordKindItem || kind == kDbRecordKindSchemaInfo) {
        // Only the field branch stores items. An item record with count 0 is therefore never kept,
        // and the next record must be another item.
        pendingItem = TDbRecordItem(kind, id);
        itemPending = true;
        itemFieldsLeft = count;
        if (kind == kDbRecordKindItem) {
          allowed = count != 0 ? bit(kDbRecordKindSubItem) : bit(kDbRecordKindItem);
          dataItemSeen = true;
        } else {
          allowed = bit(kDbRecordKindSubItem);
          dataItemSeen = false;
        }
      } else if (kind == kDbRecordKindSubItem) {
        // More fields than the item has left would make the item's
        // field total disagree with its contents.
        if (count > itemFieldsLeft) {
          result = kMsmParseBadLength;
          break;
        }
        pendingSubItem = TDbRecordSubItem{};
        pendingSubItem.Id = id;
        subItemFieldsLeft = count;
        if (count != 0) next = ReadFields;
      } else if (kind == kDbRecordKindImageType) {
        // Only the first record of the image can reach here, because the kind mask admits this
        // kind only at the start.
        ImageType = id;
        ImageTypeCount = count;
        allowed = bit(kDbRecordKindSchemaInfo);
      }
    } else {
      TDbRecordContentRecord field;
      result = ReadField(in, field);
      if (result != kMsmParseOk) break;
      pendingSubItem.Fields.push_back(std::move(field));
      // Each field counts against both the item's and the sub-item's remaining totals.
      --itemFieldsLeft;
      if (--subItemFieldsLeft == 0) {
        pendingItem.AppendSubItem(std::move(pendingSubItem));
        pendingSubItem = TDbRecordSubItem{};
        if (itemFieldsLeft != 0) {
          allowed = bit(kDbRecordKindSubItem);
        } else {
          auto& target = pendingItem.Kind == kDbRecordKindSchemaInfo ? Table0SchemaItems : Table0Items;
          target.push_back(std::move(pendingItem));
          pendingItem = TDbRecordItem{};
          itemPending = false;
          // Example order: image type, schema item 0, its sub-item and field, schema item 1, its
          // sub-item and field, then data items. Schema items are allowed again only until the
          // first data item.
          allowed = bit(kDbRecordKindItem) | (dataItemSeen ? 0 : bit(kDbRecordKindSchemaInfo));
        }
        next = ReadKind;
      }
    }
    ParseState = next;
    if (in.AtEnd()) {
      // Ending inside a record, or before an item has all its fields,
      // means the image was cut short.
      const bool complete = ParseState == ReadKind && !(itemPending && itemFieldsLeft != 0);
      result = complete ? kMsmParseOk : kMsmParseTruncated;
      break;
    }
  }
  // This counts every item in Table0Items, including those present before this call.
  itemCount = static_cast<std::uint32_t>(Table0Items.size());
  return result;
}

}  // namespace msm
