#pragma once
// Records of the MSM parameter database: items, each holding sub-items, each
// holding fields. They are plain values that copy deeply.
//
// An item keeps its field total equal to the sum of its sub-items' field
// counts, because the database image carries that total and a reader uses it
// to know where the item ends. The item therefore owns its sub-items and only
// changes them through its own operations. It also keeps indexes so that the
// large P25 lists (thousands of sub-items) can be searched by sub-item id and
// by a field's value without scanning the whole list each time.

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace msm {

// Record kinds, as written in the kind byte of a database image.
inline constexpr std::int32_t kDbRecordKindItem = 0;
inline constexpr std::int32_t kDbRecordKindSubItem = 1;
inline constexpr std::int32_t kDbRecordKindImageType = 3;
inline constexpr std::int32_t kDbRecordKindSchemaInfo = 4;

// Field types.
inline constexpr std::uint32_t kDbFieldType8Bit = 1;
inline constexpr std::uint32_t kDbFieldType16Bit = 2;
inline constexpr std::uint32_t kDbFieldType32Bit = 3;
inline constexpr std::uint32_t kDbFieldTypeVarData = 8;

constexpr bool IsValidDbFieldType(std::uint32_t type) {
  return type == kDbFieldType8Bit || type == kDbFieldType16Bit || type == kDbFieldType32Bit ||
         type == kDbFieldTypeVarData;
}

// The variable data of a type-8 field. The image stores its length as
// data length + 4 in 16 bits, so longer data is refused rather than cut.
class TDbRecordVarData {
 public:
  static constexpr std::size_t kMaxDataLength = 0xFFFF - 4;

  TDbRecordVarData() = default;

  // Replaces the bytes; false (and nothing changes) when they are too long.
  bool Assign(std::span<const std::uint8_t> bytes);

  std::uint16_t DataLength() const { return static_cast<std::uint16_t>(bytes_.size()); }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  // The bytes for overwriting in place; their number cannot change this way.
  std::span<std::uint8_t> MutableBytes() { return bytes_; }

  std::uint16_t SecondWord = 0;  // reserved: 0 in every field this program makes

  bool operator==(const TDbRecordVarData&) const = default;

 private:
  std::vector<std::uint8_t> bytes_;
};

struct TDbRecordContentRecord {
  std::uint16_t Id = 0;
  std::uint32_t Type = 0;
  std::uint32_t Value = 0;  // 0 for variable data
  TDbRecordVarData Data;

  bool IsVariable() const { return Type == kDbFieldTypeVarData; }
  // Bytes after the length word in the image: data length + 4.
  std::uint16_t Length() const { return IsVariable() ? static_cast<std::uint16_t>(Data.DataLength() + 4) : 0; }

  static TDbRecordContentRecord Numeric(std::uint16_t id, std::uint32_t type, std::uint32_t value);

  bool operator==(const TDbRecordContentRecord&) const = default;
};

struct TDbRecordSubItem {
  std::uint16_t Id = 0;
  std::vector<TDbRecordContentRecord> Fields;

  std::size_t FieldCount() const { return Fields.size(); }
  // The first field with the id, or nullptr.
  const TDbRecordContentRecord* FindField(std::uint16_t fieldId) const;

  bool operator==(const TDbRecordSubItem&) const = default;
};

namespace record_detail {

// Which sub-items hold a given value at a given field index, built on first
// use per field index and kept up to date by the owning item. Copies start
// empty and rebuild on demand. Guarded by a mutex because queries that are
// logically const fill it.
class FieldValueIndex {
 public:
  FieldValueIndex() = default;
  FieldValueIndex(const FieldValueIndex&) {}
  FieldValueIndex& operator=(const FieldValueIndex&) {
    Reset();
    return *this;
  }

  // Calls visit(position) in ascending position order for every sub-item
  // whose field at fieldIndex holds value, until visit returns false.
  template <class Visit>
  void ForEach(const std::vector<TDbRecordSubItem>& subItems, std::size_t fieldIndex, std::uint32_t value,
               Visit visit) const {
    std::lock_guard lock(mutex_);
    const ValueMap& values = Ensure(subItems, fieldIndex);
    auto it = values.find(value);
    if (it == values.end()) return;
    for (std::size_t position : it->second) {
      if (!visit(position)) return;
    }
  }

  void SubItemAppended(const TDbRecordSubItem& subItem, std::size_t position);
  void FieldAppended(std::size_t position, std::size_t fieldIndex, std::uint32_t value);
  void ValueChanged(std::size_t position, std::size_t fieldIndex, std::uint32_t oldValue, std::uint32_t newValue);
  void Reset();

 private:
  using ValueMap = std::unordered_map<std::uint32_t, std::vector<std::size_t>>;
  const ValueMap& Ensure(const std::vector<TDbRecordSubItem>& subItems, std::size_t fieldIndex) const;

  mutable std::mutex mutex_;
  mutable std::map<std::size_t, ValueMap> byFieldIndex_;
};

}  // namespace record_detail

class TDbRecordItem {
 public:
  TDbRecordItem() = default;
  TDbRecordItem(std::int32_t kind, std::uint16_t id) : Kind(kind), Id(id) {}

  std::int32_t Kind = kDbRecordKindItem;
  std::uint16_t Id = 0;

  // The number of fields over all sub-items.
  std::uint16_t FieldTotal() const { return fieldTotal_; }
  const std::vector<TDbRecordSubItem>& SubItems() const { return subItems_; }
  std::size_t SubItemCount() const { return subItems_.size(); }

  // The first sub-item with the id, or nullptr.
  const TDbRecordSubItem* FindSubItem(std::uint16_t subItemId) const;
  std::optional<std::size_t> FindSubItemPosition(std::uint16_t subItemId) const;
  bool HasSubItem(std::uint16_t subItemId) const { return firstById_.count(subItemId) != 0; }
  // The lowest id from 1 to 65535 that no sub-item uses; none when all are.
  std::optional<std::uint16_t> LowestFreeSubItemId() const;

  // Sub-items whose field at fieldIndex holds value, in order: the first
  // one (optionally skipping id 0, the header of a list) and their number.
  std::optional<std::size_t> FirstWithFieldValue(std::size_t fieldIndex, std::uint32_t value, bool skipIdZero) const;
  std::size_t CountWithFieldValue(std::size_t fieldIndex, std::uint32_t value, bool skipIdZero) const;

  // Whether the sub-item can be appended: it has at least one field, all of
  // a known type, and the field total stays within 16 bits.
  bool CanAppend(const TDbRecordSubItem& subItem) const;
  // Appends the sub-item; false (and nothing changes) when it cannot be.
  bool AppendSubItem(TDbRecordSubItem subItem);
  // Sets the value of the field at fieldIndex of the sub-item at position.
  void SetFieldValueAt(std::size_t position, std::size_t fieldIndex, std::uint32_t value);
  // Appends a field to the sub-item at position; false when the type is
  // unknown or the field total would overflow.
  bool AppendField(std::size_t position, TDbRecordContentRecord field);
  void ClearSubItems();

  // Overwrites the variable data of every field in place (the database
  // scrubs data before dropping it).
  template <class NextByte>
  void OverwriteVariableData(NextByte nextByte) {
    for (auto& subItem : subItems_) {
      for (auto& field : subItem.Fields) {
        for (auto& byte : field.Data.MutableBytes()) byte = nextByte();
      }
    }
  }

  bool operator==(const TDbRecordItem& other) const {
    return Kind == other.Kind && Id == other.Id && fieldTotal_ == other.fieldTotal_ && subItems_ == other.subItems_;
  }

 private:
  void NoteIdUsed(std::uint16_t subItemId, std::size_t position);

  std::uint16_t fieldTotal_ = 0;
  std::vector<TDbRecordSubItem> subItems_;
  std::unordered_map<std::uint16_t, std::size_t> firstById_;
  // Every id in [1, freeIdCursor_) is in use. Ids are only ever added (or
  // all cleared), so the cursor never has to move back.
  std::uint32_t freeIdCursor_ = 1;
  record_detail::FieldValueIndex valueIndex_;
};

}  // namespace msm
