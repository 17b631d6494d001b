/*
 * Tracks which P25 ids are taken. A pool keeps one flag per id up to 0xFFFE and hands out the
 * lowest free one. CollectP25Ids fills a pool from field 0 of an item's entries, and the Is...Used
 * checks ask the database to count sub-items whose field 0 is the id.
 */
#include "image/P25ChannelIds.h"

#include "image/P25ChannelFields.h"
#include "msm/MsmDatabase.h"

namespace image {

P25IdPool::P25IdPool() : used_(kP25LastId + 1, false) {}

void P25IdPool::MarkUsed(uint32_t id) {
  if (IsValidP25Id(id)) used_[id] = true;
}

bool P25IdPool::IsUsed(uint32_t id) const { return IsValidP25Id(id) && used_[id]; }

std::optional<uint16_t> P25IdPool::Allocate() {
  while (cursor_ <= kP25LastId && used_[cursor_]) ++cursor_;
  // Ids are only ever added, so the cursor never moves back; once it passes 0xFFFE, every later
  // call returns none.
  if (cursor_ > kP25LastId) return std::nullopt;
  used_[cursor_] = true;
  return static_cast<uint16_t>(cursor_);
}

void CollectP25Ids(const msm::TES_MSMDatabase& database, uint16_t itemId, P25IdPool& pool) {
  const msm::TDbRecordItem* item = database.FirstItem(itemId);
  if (item == nullptr) return;
  const auto& subItems = item->SubItems();
  // Entries with no fields add nothing.
  for (size_t i = 1; i < subItems.size(); ++i) {
    if (!subItems[i].Fields.empty()) pool.MarkUsed(subItems[i].Fields[0].Value);
  }
}

bool IsChannelGroupIdUsed(const msm::TES_MSMDatabase& database, uint16_t id) {
  return database.CountSubItemsWithField(kP25ChannelGroupItem, 0, id) > 0;
}

bool IsChannelIdUsed(const msm::TES_MSMDatabase& database, uint16_t id) {
  return database.CountSubItemsWithField(kP25ConventionalIdListItem, 0, id) > 0 ||
         database.CountSubItemsWithField(kP25ConventionalChannelItem, 0, id) > 0;
}

bool IsTrunkedIdUsed(const msm::TES_MSMDatabase& database, uint16_t id) {
  return database.CountSubItemsWithField(kP25TrunkedChannelItem, 0, id) > 0;
}

}  // namespace image
