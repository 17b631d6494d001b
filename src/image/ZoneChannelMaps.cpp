// The zone channel maps: for every zone a bitmap of its channels, so that the
// radio can list a zone without scanning all records. Derived data, always
// rebuilt whole from the channel table.

#include <array>

#include "image/BitArray.h"
#include "image/ChData.h"
#include "image/EEbuffer.h"
#include "image/ImageLayout.h"

namespace image {

namespace {
constexpr uint16_t kBitmapBytes = kZoneChannelMapSize - 2;
}  // namespace

int ChData::WriteZoneChannelMaps(EEbuffer& image) const {
  std::array<uint8_t, kZoneChannelMapSize * kZoneCount> maps{};
  for (int i = 0; i < count_ && i < kChannelRecordCount; ++i) {
    if (!IsUsed(i)) continue;
    const int zone = GetZone(i);
    if (zone < 0 || zone >= kZoneCount) continue;
    SetBitInArray(maps.data() + kZoneChannelMapSize * zone + 2, kBitmapBytes, static_cast<uint32_t>(i));
  }
  for (int zone = 0; zone < kZoneCount; ++zone) {
    uint8_t* map = maps.data() + kZoneChannelMapSize * zone;
    const uint32_t count = CountSetBits(map + 2, kBitmapBytes);
    map[0] = static_cast<uint8_t>(count);
    map[1] = static_cast<uint8_t>(count >> 8);
  }
  return image.WriteBlock(ZoneChannelMapAddr, maps.data(), false, static_cast<int32_t>(maps.size()));
}

}  // namespace image
