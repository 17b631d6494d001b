#pragma once
// Ids of P25 channel groups, conventional channels and trunked channels in
// the MSM parameter database. A write of the channel table hands out new ids
// to records that have none; an id counts as taken when the database held it
// before the write, a record of the table keeps it, or the write has already
// used it.

#include <cstdint>
#include <optional>
#include <vector>

namespace msm {
class TES_MSMDatabase;
}

namespace image {

// Valid ids are 1..0xFFFE; 0 and 0xFFFF mean "none yet".
inline constexpr uint32_t kP25FirstId = 1;
inline constexpr uint32_t kP25LastId = 0xFFFE;
constexpr bool IsValidP25Id(uint32_t id) { return id >= kP25FirstId && id <= kP25LastId; }

// The ids of one kind that are taken. Ids are only ever added, so the lowest
// free one is found from a cursor rather than by a rescan: a write over 2000
// P25 records stays linear.
class P25IdPool {
 public:
  P25IdPool();
  void MarkUsed(uint32_t id);  // ignores ids outside 1..0xFFFE
  bool IsUsed(uint32_t id) const;
  // The lowest free id, now taken; none when all are.
  std::optional<uint16_t> Allocate();

 private:
  std::vector<bool> used_;
  uint32_t cursor_ = kP25FirstId;  // every id below it is taken
};

// Field 0 of every list entry (all sub-items but the first) of the item.
void CollectP25Ids(const msm::TES_MSMDatabase& database, uint16_t itemId, P25IdPool& pool);

// Whether a list entry of the database holds the id in its field 0.
bool IsChannelGroupIdUsed(const msm::TES_MSMDatabase& database, uint16_t id);  // item 140

// The same for conventional channel ids and trunked channel ids.
bool IsChannelIdUsed(const msm::TES_MSMDatabase& database, uint16_t id);  // items 124, 102
bool IsTrunkedIdUsed(const msm::TES_MSMDatabase& database, uint16_t id);  // item 103

}  // namespace image
