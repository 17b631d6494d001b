/*
 * Stores the parameter tables of TES_MSMDatabase as vectors of TDbRecordItem, with setters and
 * readers that find items by id in vector order. The data-item writers all work on Table0Items.
 * The readers take a table number, which TableItems turns into a vector or nullptr. A list item
 * keeps sub-item 0 as a header whose field 0 counts its entries, and AddSubItem keeps that count
 * and the item's 16-bit field total in step with what the image code writes. A single-value item
 * keeps its value in field 0 of sub-item 0, where SetItemValue writes and GetItemValue reads.
 */
#include "msm/MsmDatabase.h"

#include <algorithm>
#include <random>
#include <string_view>

namespace msm {

namespace {

// The same text that WritePreamble puts into every image. Here it becomes the variable data of
// schema item 0.
constexpr std::string_view kSchemaDefinitionTag = "SchemaDefinitionTag";

// One sub-item holding exactly one field. Single values, list headers and one-field list entries
// are all built this way.
TDbRecordSubItem SingleFieldSubItem(std::uint16_t subItemId, TDbRecordContentRecord field) {
  TDbRecordSubItem subItem;
  subItem.Id = subItemId;
  subItem.Fields.push_back(std::move(field));
  return subItem;
}

// The header of a list item: sub-item 0 whose field 0 counts the entries.
TDbRecordSubItem ListHeader(std::uint32_t count) {
  // For example, ListHeader(0) is sub-item 0 with a single 16-bit field 0 of value 0. AddSubItem
  // later raises that value by one per entry.
  return SingleFieldSubItem(0, TDbRecordContentRecord::Numeric(0, kDbFieldType16Bit, count));
}

// Two schema-information items with the same layout that WritePreamble emits: item 0 holds the tag
// as variable data, and item 1 holds the version as a 16-bit numeric field.
std::vector<TDbRecordItem> SchemaItems(std::uint16_t version) {
  TDbRecordContentRecord tag;
  tag.Id = 0;
  tag.Type = kDbFieldTypeVarData;
  tag.Data.Assign(
      std::span(reinterpret_cast<const std::uint8_t*>(kSchemaDefinitionTag.data()), kSchemaDefinitionTag.size()));

  std::vector<TDbRecordItem> items;
  items.emplace_back(kDbRecordKindSchemaInfo, 0);
  items.back().AppendSubItem(SingleFieldSubItem(0, std::move(tag)));
  items.emplace_back(kDbRecordKindSchemaInfo, 1);
  items.back().AppendSubItem(SingleFieldSubItem(0, TDbRecordContentRecord::Numeric(0, kDbFieldType16Bit, version)));
  return items;
}

// Bytes for scrubbing variable data before it is dropped: values 0..254.
std::uint8_t ScrubByte() {
  // Seeded once per thread from std::random_device, so threads do not share generator state.
  thread_local std::minstd_rand generator = [] {
    std::minstd_rand seeded;
    try {
      seeded.seed(std::random_device{}());
    } catch (...) {
      // keep the default seed: the bytes only have to differ from the data
    }
    return seeded;
  }();
  return static_cast<std::uint8_t>(generator() % 255);
}

// Gives an index rather than a pointer so callers can pass it to SetFieldValueAt. With duplicate
// field ids, the first match wins.
std::optional<std::size_t> FieldPosition(const TDbRecordSubItem& subItem, std::uint16_t fieldId) {
  for (std::size_t i = 0; i < subItem.Fields.size(); ++i) {
    if (subItem.Fields[i].Id == fieldId) return i;
  }
  return std::nullopt;
}

}  // namespace

void TES_MSMDatabase::Wipe() {
  // The scrub must come before the clear, because clearing destroys the items whose bytes are to
  // be overwritten.
  for (auto& item : Table0Items) item.OverwriteVariableData(ScrubByte);
  Table0SchemaItems.clear();
  Table0Items.clear();
}

// Each reader that takes a table number checks this result for nullptr before use.
std::vector<TDbRecordItem>* TES_MSMDatabase::TableItems(int table) {
  if (table == kMsmOwnTable) return &Table0Items;
  if (table == kMsmRadioTable) return &Table1Items;
  return nullptr;
}

const std::vector<TDbRecordItem>* TES_MSMDatabase::TableItems(int table) const {
  // The const overload reuses the mapping above, so the table numbers are decided in one place.
  return const_cast<TES_MSMDatabase*>(this)->TableItems(table);
}

void TES_MSMDatabase::SetSchemaVersion(int table, std::uint16_t version) {
  if (table == kMsmOwnTable) {
    Table0SchemaItems = SchemaItems(Table0SchemaVersion);
  } else if (table == kMsmRadioTable) {
    Table1SchemaVersion = version;
    Table1SchemaItems = SchemaItems(Table1SchemaVersion);
  }
}

// The pointer points into the vector, so a later push_back into the same table can invalidate it.
// Callers below finish with it before they append.
const TDbRecordItem* TES_MSMDatabase::FirstItem(std::uint16_t itemId, int table) const {
  const auto* items = TableItems(table);
  if (items == nullptr) return nullptr;
  auto it = std::find_if(items->begin(), items->end(), [&](const TDbRecordItem& item) { return item.Id == itemId; });
  return it == items->end() ? nullptr : &*it;
}

TDbRecordItem* TES_MSMDatabase::FirstItemMutable(std::uint16_t itemId) {
  // The mutable lookup is always in table 0, the only table that these writers change.
  return const_cast<TDbRecordItem*>(FirstItem(itemId, kMsmOwnTable));
}

// An item appended under an id that already exists is shadowed: every first-item operation keeps
// finding the earlier one.
int TES_MSMDatabase::AddItem(std::uint16_t itemId) {
  TDbRecordItem item(kDbRecordKindItem, itemId);
  item.AppendSubItem(ListHeader(0));
  Table0Items.push_back(std::move(item));
  return 1;
}

int TES_MSMDatabase::SetItemValue(std::uint16_t itemId, std::uint32_t value, std::uint32_t type) {
  // An existing value is overwritten in place, and the type argument is neither checked nor stored
  // on this path.
  TDbRecordItem* item = FirstItemMutable(itemId);
  if (item != nullptr && item->SubItemCount() > 0) {
    item->SetFieldValueAt(0, 0, value);  // every sub-item holds a field
    return 1;
  }
  // The type is checked only when a new field has to be made.
  if (!IsValidDbFieldType(type)) return 0;
  auto subItem = SingleFieldSubItem(0, TDbRecordContentRecord::Numeric(0, type, value));
  if (item != nullptr) {
    // An item emptied by ClearSubItems becomes a single parameter again.
    return item->AppendSubItem(std::move(subItem)) ? 1 : 0;
  }
  // A new single-parameter item has just sub-item 0 holding field 0, with no list header.
  TDbRecordItem created(kDbRecordKindItem, itemId);
  created.AppendSubItem(std::move(subItem));
  Table0Items.push_back(std::move(created));
  return 1;
}

int TES_MSMDatabase::SetSubItemValue(std::uint16_t itemId, std::uint16_t fieldId, std::uint32_t value,
                                     std::uint32_t type) {
  // Example: SetSubItemValue(5, 3, 10, t) on a missing item 5 creates sub-item 0 holding field 3.
  // A later call for field 4 appends to that sub-item, so it then holds fields 3 and 4.
  TDbRecordItem* item = FirstItemMutable(itemId);
  if (item == nullptr) {
    if (!IsValidDbFieldType(type)) return 0;
    TDbRecordItem created(kDbRecordKindItem, itemId);
    created.AppendSubItem(SingleFieldSubItem(0, TDbRecordContentRecord::Numeric(fieldId, type, value)));
    Table0Items.push_back(std::move(created));
    return 1;
  }
  if (item->SubItemCount() == 0) {
    if (!IsValidDbFieldType(type)) return 0;
    return item->AppendSubItem(SingleFieldSubItem(0, TDbRecordContentRecord::Numeric(fieldId, type, value))) ? 1 : 0;
  }
  // More than one sub-item means a list with entries, which this method does not touch.
  if (item->SubItemCount() > 1) return 0;
  const TDbRecordSubItem& subItem = item->SubItems()[0];
  // The single sub-item must be sub-item 0, where single values live.
  if (subItem.Id != 0) return 0;
  if (auto field = FieldPosition(subItem, fieldId)) {
    item->SetFieldValueAt(0, *field, value);
    return 1;
  }
  // The result follows AppendField.
  return item->AppendField(0, TDbRecordContentRecord::Numeric(fieldId, type, value)) ? 1 : 0;
}

bool TES_MSMDatabase::SetFieldInItems(std::uint16_t itemId, std::uint16_t subItemId, std::uint16_t fieldId,
                                      std::uint32_t value, std::uint32_t type) {
  // Unlike FirstItem, every item with the id is tried, and items that lack the sub-item are
  // skipped.
  for (auto& item : Table0Items) {
    if (item.Id != itemId) continue;
    auto position = item.FindSubItemPosition(subItemId);
    if (!position) continue;
    if (auto field = FieldPosition(item.SubItems()[*position], fieldId)) {
      item.SetFieldValueAt(*position, *field, value);
      return true;
    }
    return item.AppendField(*position, TDbRecordContentRecord::Numeric(fieldId, type, value));
  }
  // No such sub-item yet: make it under the id asked for, so that the value
  // is found where the caller will look for it. Sub-item 0 is the place of
  // a single value or a list header, not a list entry.
  if (subItemId == 0) return SetSubItemValue(itemId, fieldId, value, type) != 0;
  if (!IsValidDbFieldType(type)) return false;
  // fieldIncrement 1 matches the one field built here. assignNewId false keeps the sub-item id the
  // caller asked for.
  return AddSubItem(itemId, SingleFieldSubItem(subItemId, TDbRecordContentRecord::Numeric(fieldId, type, value)), 1,
                    false) != 0;
}

std::size_t TES_MSMDatabase::AddSubItem(std::uint16_t itemId, TDbRecordSubItem subItem, std::uint16_t fieldIncrement,
                                        bool assignNewId) {
  // The field total must stay the sum of the field counts, or the image of
  // the item could not be read back.
  if (fieldIncrement != subItem.Fields.size()) return 0;

  // A new item gets a header that already counts 1, followed by the entry, so the result is 2.
  // With assignNewId the entry takes id 1, since the header holds 0.
  TDbRecordItem* item = FirstItemMutable(itemId);
  if (item == nullptr) {
    TDbRecordItem created(kDbRecordKindItem, itemId);
    if (assignNewId) subItem.Id = 1;
    if (!created.AppendSubItem(ListHeader(1)) || !created.AppendSubItem(std::move(subItem))) return 0;
    Table0Items.push_back(std::move(created));
    return Table0Items.back().SubItemCount();
  }

  if (assignNewId) {
    auto freeId = item->LowestFreeSubItemId();
    if (!freeId) return 0;
    subItem.Id = *freeId;
  }
  // The item record's count is a 16-bit field total. Example: a total of 65530 leaves room for 5
  // more fields, so an entry with 6 fields is refused.
  const bool needsHeader = item->SubItemCount() == 0;
  const std::uint32_t headerTotal = needsHeader ? 1 : 0;
  if (headerTotal + subItem.Fields.size() > 0xFFFFu - item->FieldTotal() || subItem.Fields.empty()) return 0;
  // All checks run before any change, so a refused entry leaves the item exactly as it was,
  // without even a new header.
  if (!item->CanAppend(subItem)) return 0;
  if (needsHeader) item->AppendSubItem(ListHeader(0));
  // The header count is a 16-bit field in the image.
  const std::uint32_t count = item->SubItems()[0].Fields[0].Value;
  if (count >= 0xFFFF) {
    return 0;
  }
  // The header is raised before the append; CanAppend has already accepted the entry. Example: a
  // header plus two entries gives a result of 3.
  item->SetFieldValueAt(0, 0, count + 1);
  item->AppendSubItem(std::move(subItem));
  return item->SubItemCount();
}

// The result is 0 whether or not a header was added.
int TES_MSMDatabase::EnsureSubItem(std::uint16_t itemId) {
  for (auto& item : Table0Items) {
    if (item.Id != itemId) continue;
    if (item.SubItemCount() > 0) break;
    item.AppendSubItem(ListHeader(0));
  }
  return 0;
}

bool TES_MSMDatabase::ClearSubItems(std::uint16_t itemId) {
  TDbRecordItem* item = FirstItemMutable(itemId);
  if (item == nullptr) return false;
  item->ClearSubItems();
  return true;
}

// Any item with the id counts here, not only the first one.
bool TES_MSMDatabase::HasSubItem(std::uint16_t itemId, std::uint16_t subItemId) const {
  return std::any_of(Table0Items.begin(), Table0Items.end(),
                     [&](const TDbRecordItem& item) { return item.Id == itemId && item.HasSubItem(subItemId); });
}

bool TES_MSMDatabase::FindItem(std::uint16_t itemId, TDbRecordItem& item) const {
  const TDbRecordItem* found = FirstItem(itemId);
  if (found == nullptr) return false;
  item = *found;
  return true;
}

bool TES_MSMDatabase::FindSubItemByField(std::uint16_t itemId, TDbRecordSubItem& subItem, std::size_t fieldIndex,
                                         std::uint16_t value) const {
  const TDbRecordItem* item = FirstItem(itemId);
  if (item == nullptr) return false;
  // The true argument here, and false in FindSubItemIdByField, is the only difference between the
  // two lookups.
  auto position = item->FirstWithFieldValue(fieldIndex, value, true);
  if (!position) return false;
  subItem = item->SubItems()[*position];
  return true;
}

std::size_t TES_MSMDatabase::CountSubItemsWithField(std::uint16_t itemId, std::size_t fieldIndex,
                                                    std::uint16_t value) const {
  const TDbRecordItem* item = FirstItem(itemId);
  return item == nullptr ? 0 : item->CountWithFieldValue(fieldIndex, value, true);
}

bool TES_MSMDatabase::FindSubItemIdByField(std::uint16_t itemId, std::size_t fieldIndex, std::uint16_t value,
                                           std::uint16_t& subItemId) const {
  const TDbRecordItem* item = FirstItem(itemId);
  if (item == nullptr) return false;
  auto position = item->FirstWithFieldValue(fieldIndex, value, false);
  if (!position) return false;
  subItemId = item->SubItems()[*position].Id;
  return true;
}

std::size_t TES_MSMDatabase::SubItemCount(std::uint16_t itemId, int table) const {
  const TDbRecordItem* item = FirstItem(itemId, table);
  return item == nullptr ? 0 : item->SubItemCount();
}

bool TES_MSMDatabase::GetFieldData(std::uint16_t itemId, std::uint16_t subItemId, std::uint16_t fieldId,
                                   std::uint32_t& value, std::span<std::uint8_t> data, std::uint16_t& length,
                                   int table) const {
  // length is zeroed first, so every failure path reports 0 bytes.
  length = 0;
  const auto* items = TableItems(table);
  if (items == nullptr) return false;
  for (const auto& item : *items) {
    if (item.Id != itemId) continue;
    const TDbRecordSubItem* subItem = item.FindSubItem(subItemId);
    if (subItem == nullptr) continue;
    const TDbRecordContentRecord* field = subItem->FindField(fieldId);
    if (field == nullptr) continue;
    value = field->Value;
    if (field->IsVariable()) {
      const auto& bytes = field->Data.Bytes();
      // The copy is cut to the caller's span. Example: 19 data bytes into an 8-byte span copies 8
      // and gives length 8.
      const std::size_t count = std::min(bytes.size(), data.size());
      std::copy_n(bytes.begin(), count, data.begin());
      length = static_cast<std::uint16_t>(count);
    }
    return true;
  }
  return false;
}

bool TES_MSMDatabase::GetFieldValue(std::uint16_t itemId, std::uint16_t subItemId, std::uint16_t fieldId,
                                    std::uint32_t& value, int table) const {
  std::uint16_t length = 0;
  // The empty span means no bytes are copied; only value is filled.
  return GetFieldData(itemId, subItemId, fieldId, value, {}, length, table);
}

bool TES_MSMDatabase::GetItemValue(std::uint16_t itemId, std::uint32_t& value, int table) const {
  // For a list item this gives the header's entry count, since the header keeps it in field 0 of
  // sub-item 0.
  return GetFieldValue(itemId, 0, 0, value, table);
}

std::uint16_t TES_MSMDatabase::ItemFieldTotal(std::uint16_t itemId, int table) const {
  const TDbRecordItem* item = FirstItem(itemId, table);
  return item == nullptr ? 0 : item->FieldTotal();
}

// Works by position, not by id. For a list item, index 0 is the header.
bool TES_MSMDatabase::SubItemIdAt(std::uint16_t itemId, std::size_t index, std::uint16_t& subItemId, int table) const {
  const TDbRecordItem* item = FirstItem(itemId, table);
  if (item == nullptr || index >= item->SubItemCount()) return false;
  subItemId = item->SubItems()[index].Id;
  return true;
}

std::size_t TES_MSMDatabase::SubItemFieldCount(std::uint16_t itemId, std::uint16_t subItemId, int table) const {
  const TDbRecordItem* item = FirstItem(itemId, table);
  const TDbRecordSubItem* subItem = item == nullptr ? nullptr : item->FindSubItem(subItemId);
  return subItem == nullptr ? 0 : subItem->FieldCount();
}

bool TES_MSMDatabase::FieldIdAt(std::uint16_t itemId, std::uint16_t subItemId, std::size_t index,
                                std::uint16_t& fieldId, int table) const {
  const TDbRecordItem* item = FirstItem(itemId, table);
  const TDbRecordSubItem* subItem = item == nullptr ? nullptr : item->FindSubItem(subItemId);
  if (subItem == nullptr || index >= subItem->FieldCount()) return false;
  fieldId = subItem->Fields[index].Id;
  return true;
}

namespace {

// Items with the id that lack the sub-item or the field are passed over, and the search goes on to
// later items. Result{} is the answer when none has the field.
template <class Result, class Read>
Result ReadFieldOfAnyItem(const std::vector<TDbRecordItem>* items, std::uint16_t itemId, std::uint16_t subItemId,
                          std::uint16_t fieldId, Read read) {
  if (items == nullptr) return Result{};
  for (const auto& item : *items) {
    if (item.Id != itemId) continue;
    const TDbRecordSubItem* subItem = item.FindSubItem(subItemId);
    const TDbRecordContentRecord* field = subItem == nullptr ? nullptr : subItem->FindField(fieldId);
    if (field != nullptr) return read(*field);
  }
  return Result{};
}

}  // namespace

std::uint32_t TES_MSMDatabase::FieldType(std::uint16_t itemId, std::uint16_t subItemId, std::uint16_t fieldId,
                                         int table) const {
  return ReadFieldOfAnyItem<std::uint32_t>(TableItems(table), itemId, subItemId, fieldId,
                                           [](const TDbRecordContentRecord& field) { return field.Type; });
}

std::uint16_t TES_MSMDatabase::FieldDataLength(std::uint16_t itemId, std::uint16_t subItemId, std::uint16_t fieldId,
                                               int table) const {
  return ReadFieldOfAnyItem<std::uint16_t>(TableItems(table), itemId, subItemId, fieldId,
                                           [](const TDbRecordContentRecord& field) {
                                             // Numeric fields report a data length of 0.
                                             return field.IsVariable() ? field.Data.DataLength() : std::uint16_t{0};
                                           });
}

}  // namespace msm
