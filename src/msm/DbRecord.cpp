/*
 * Implements the record operations and the value index behind them. Each append or value change on
 * an item updates, in the same call, its field total, its map of first position per sub-item id,
 * its free-id cursor and its value index, so all of these keep matching subItems_. The value index
 * builds a field index's map only when a query first asks for it. After that, appends and value
 * changes edit the built maps in place, keeping each position list in ascending order.
 * ClearSubItems resets everything together.
 */
#include "msm/DbRecord.h"

#include <algorithm>

namespace msm {

bool TDbRecordVarData::Assign(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxDataLength) return false;
  bytes_.assign(bytes.begin(), bytes.end());
  return true;
}

TDbRecordContentRecord TDbRecordContentRecord::Numeric(std::uint16_t id, std::uint32_t type, std::uint32_t value) {
  TDbRecordContentRecord field;
  field.Id = id;
  field.Type = type;
  field.Value = value;
  return field;
}

const TDbRecordContentRecord* TDbRecordSubItem::FindField(std::uint16_t fieldId) const {
  for (const auto& field : Fields) {
    if (field.Id == fieldId) return &field;
  }
  return nullptr;
}

namespace record_detail {

// The caller holds mutex_, as ForEach does. Scanning positions upward makes each list sorted, and
// sub-items with too few fields are left out: values 5, 7, 5 at index 1 of positions 0, 1, 2 give
// {5: [0, 2], 7: [1]}.
const FieldValueIndex::ValueMap& FieldValueIndex::Ensure(const std::vector<TDbRecordSubItem>& subItems,
                                                         std::size_t fieldIndex) const {
  auto it = byFieldIndex_.find(fieldIndex);
  if (it != byFieldIndex_.end()) return it->second;
  ValueMap& values = byFieldIndex_[fieldIndex];
  for (std::size_t position = 0; position < subItems.size(); ++position) {
    const auto& fields = subItems[position].Fields;
    if (fieldIndex < fields.size()) values[fields[fieldIndex].Value].push_back(position);
  }
  return values;
}

// Only field indexes already built are touched; an unbuilt one sees this sub-item when Ensure
// scans later. The new position equals the previous sub-item count, so it is larger than every
// stored one.
void FieldValueIndex::SubItemAppended(const TDbRecordSubItem& subItem, std::size_t position) {
  std::lock_guard lock(mutex_);
  for (auto& [fieldIndex, values] : byFieldIndex_) {
    if (fieldIndex < subItem.Fields.size())
      values[subItem.Fields[fieldIndex].Value].push_back(position);  // stays sorted
  }
}

static void InsertSorted(std::vector<std::size_t>& positions, std::size_t position) {
  positions.insert(std::lower_bound(positions.begin(), positions.end(), position), position);
}

// The field may go on any existing sub-item, not only the last, so the position is inserted at its
// sorted place rather than appended.
void FieldValueIndex::FieldAppended(std::size_t position, std::size_t fieldIndex, std::uint32_t value) {
  std::lock_guard lock(mutex_);
  auto it = byFieldIndex_.find(fieldIndex);
  if (it != byFieldIndex_.end()) InsertSorted(it->second[value], position);
}

// Returning before the lock on equal values also avoids removing and reinserting the same
// position.
void FieldValueIndex::ValueChanged(std::size_t position, std::size_t fieldIndex, std::uint32_t oldValue,
                                   std::uint32_t newValue) {
  if (oldValue == newValue) return;
  std::lock_guard lock(mutex_);
  auto it = byFieldIndex_.find(fieldIndex);
  if (it == byFieldIndex_.end()) return;
  ValueMap& values = it->second;
  auto old = values.find(oldValue);
  if (old != values.end()) {
    auto& positions = old->second;
    auto at = std::lower_bound(positions.begin(), positions.end(), position);
    if (at != positions.end() && *at == position) positions.erase(at);
    // Dropping an emptied list keeps find() from returning a key with no positions.
    if (positions.empty()) values.erase(old);
  }
  InsertSorted(values[newValue], position);
}

void FieldValueIndex::Reset() {
  std::lock_guard lock(mutex_);
  byFieldIndex_.clear();
}

}  // namespace record_detail

const TDbRecordSubItem* TDbRecordItem::FindSubItem(std::uint16_t subItemId) const {
  auto position = FindSubItemPosition(subItemId);
  return position ? &subItems_[*position] : nullptr;
}

std::optional<std::size_t> TDbRecordItem::FindSubItemPosition(std::uint16_t subItemId) const {
  auto it = firstById_.find(subItemId);
  if (it == firstById_.end()) return std::nullopt;
  return it->second;
}

// A cursor past 0xFFFF means every id from 1 to 65535 is in use.
std::optional<std::uint16_t> TDbRecordItem::LowestFreeSubItemId() const {
  if (freeIdCursor_ > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(freeIdCursor_);
}

std::optional<std::size_t> TDbRecordItem::FirstWithFieldValue(std::size_t fieldIndex, std::uint32_t value,
                                                              bool skipIdZero) const {
  std::optional<std::size_t> found;
  // Returning false stops the walk at the first accepted position; a skipped id-0 header returns
  // true so the walk goes on.
  valueIndex_.ForEach(subItems_, fieldIndex, value, [&](std::size_t position) {
    if (skipIdZero && subItems_[position].Id == 0) return true;
    found = position;
    return false;
  });
  return found;
}

std::size_t TDbRecordItem::CountWithFieldValue(std::size_t fieldIndex, std::uint32_t value, bool skipIdZero) const {
  std::size_t count = 0;
  valueIndex_.ForEach(subItems_, fieldIndex, value, [&](std::size_t position) {
    if (!(skipIdZero && subItems_[position].Id == 0)) ++count;
    return true;
  });
  return count;
}

bool TDbRecordItem::CanAppend(const TDbRecordSubItem& subItem) const {
  // A sub-item without fields cannot be told apart from the end of its item
  // in the image, so it could never be read back.
  if (subItem.Fields.empty()) return false;
  // Comparing against 0xFFFF minus the total cannot overflow: with a total of 65530, at most 5
  // more fields fit.
  if (subItem.Fields.size() > 0xFFFFu - fieldTotal_) return false;
  return std::all_of(subItem.Fields.begin(), subItem.Fields.end(),
                     [](const TDbRecordContentRecord& field) { return IsValidDbFieldType(field.Type); });
}

bool TDbRecordItem::AppendSubItem(TDbRecordSubItem subItem) {
  if (!CanAppend(subItem)) return false;
  const std::size_t position = subItems_.size();
  // CanAppend has already ensured that this sum fits in 16 bits.
  fieldTotal_ = static_cast<std::uint16_t>(fieldTotal_ + subItem.Fields.size());
  subItems_.push_back(std::move(subItem));
  // These use back() because subItem was moved into the vector.
  NoteIdUsed(subItems_.back().Id, position);
  valueIndex_.SubItemAppended(subItems_.back(), position);
  return true;
}

void TDbRecordItem::NoteIdUsed(std::uint16_t subItemId, std::size_t position) {
  // try_emplace keeps the earliest position of a repeated id. The cursor stops at the first unused
  // id: with ids 1 and 2 in use it moves from 1 to 3, and appending id 5 leaves it at 3.
  firstById_.try_emplace(subItemId, position);
  while (freeIdCursor_ <= 0xFFFF && firstById_.count(static_cast<std::uint16_t>(freeIdCursor_)) != 0) ++freeIdCursor_;
}

void TDbRecordItem::SetFieldValueAt(std::size_t position, std::size_t fieldIndex, std::uint32_t value) {
  // at() throws on a bad position or field index before anything changes.
  auto& field = subItems_.at(position).Fields.at(fieldIndex);
  const std::uint32_t old = field.Value;
  field.Value = value;
  valueIndex_.ValueChanged(position, fieldIndex, old, value);
}

bool TDbRecordItem::AppendField(std::size_t position, TDbRecordContentRecord field) {
  auto& fields = subItems_.at(position).Fields;
  // Here too, a bad position throws from at() before the type or total is checked.
  if (!IsValidDbFieldType(field.Type) || fieldTotal_ == 0xFFFF) return false;
  const std::size_t fieldIndex = fields.size();
  const std::uint32_t value = field.Value;
  fields.push_back(std::move(field));
  ++fieldTotal_;
  valueIndex_.FieldAppended(position, fieldIndex, value);
  return true;
}

void TDbRecordItem::ClearSubItems() {
  subItems_.clear();
  firstById_.clear();
  fieldTotal_ = 0;
  // With no sub-items left, every id is free again, so the cursor goes back to 1.
  freeIdCursor_ = 1;
  valueIndex_.Reset();
}

}  // namespace msm
