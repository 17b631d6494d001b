/*
 * Converts between the radio's 12.5 kHz channel steps, MHz and 50 Hz units, and looks up band
 * limits and power levels. It also writes each P25 conventional channel's number into the CSS
 * position field of that channel's group in the database.
 */
#include "image/ChannelUtils.h"

#include <cmath>
#include <string>

#include "image/ChData.h"
#include "image/EEbuffer.h"
#include "image/ImageLayout.h"
#include "msm/MsmDatabase.h"
#include "platform/Dialogs.h"

namespace image {

namespace {

constexpr long double kStepHz = 12500.0L;
constexpr long double kHzPerMHz = 1000000.0L;

struct TypeBandLimits {
  uint8_t typeBits;  // radio type AND 0xE0
  uint32_t low;
  uint32_t high;
};

constexpr TypeBandLimits kBandLimitsByType[] = {
    {0x00, 0, 800000000}, {0x20, 0, 800000000},         {0x40, 403000000, 480000000}, {0x60, 450000000, 520000000},
    {0x80, 0, 800000000}, {0xA0, 136000000, 174000000}, {0xC0, 403000000, 480000000}, {0xE0, 450000000, 520000000},
};

}  // namespace

void ChannelBandLimits(uint8_t radioType, uint32_t& low, uint32_t& high) {
  // The top three bits pick one of the eight rows: type 0xA3 gives (0xA0 >> 5) = 5, which is the
  // 136..174 MHz row.
  const TypeBandLimits& row = kBandLimitsByType[(radioType & 0xE0) >> 5];
  low = row.low;
  high = row.high;
}

// The product is computed in long double before narrowing to double: 11681 steps give 11681 *
// 12500 / 1e6 = 146.0125.
double StepsToMHz(uint16_t steps) { return static_cast<double>(steps * kStepHz / kHzPerMHz); }

uint16_t MHzToSteps(double mhz) {
  if (std::isnan(mhz)) return 0;
  const long double steps = std::trunc(static_cast<long double>(mhz) * kHzPerMHz / kStepHz);
  if (steps <= 0) return 0;
  if (steps >= 0xFFFF) return 0xFFFF;
  return static_cast<uint16_t>(steps);
}

// Each 12.5 kHz step is 250 units of 50 Hz, so the largest input, 65535 steps, gives 16383750,
// well within 32 bits.
uint32_t StepsTo50HzUnits(uint16_t steps) { return static_cast<uint32_t>(steps) * 250u; }

int PowerLevelValue(int code) {
  static constexpr int kWatts[] = {1, 5, 10, 25};
  return code >= 0 && code < 4 ? kWatts[code] : 0;
}

int UpdateGroupChannelIds(const EEbuffer& image, msm::TES_MSMDatabase& database, bool flag) {
  ChData channels(kChannelRecordCount);
  channels.ReadFromImage(image, database);
  for (int i = 0; i < kChannelRecordCount; ++i) {
    uint16_t id = 0;
    if (channels.GetType(i, id) != ChTypeP25Conventional) continue;
    ch_p25c_struct channel;
    channels.GetP25Conventional(i, channel);
    const uint16_t groupId = channel.channelGroupId;
    msm::TDbRecordSubItem group;
    // The group is the sub-item whose field 0 equals the channel's group id. Returning here leaves
    // the positions already set for earlier channels changed.
    if (!database.FindSubItemByField(kP25ChannelGroupItem, group, 0, groupId)) {
      platform::ShowMessage("Failed to find matching ChGrpId " + std::to_string(groupId) + " for channel " +
                            std::to_string(i + 1));
      return 0;
    }
    // Channel numbers are 1-based, so record i gets i + 1; with flag false every position is
    // cleared to 0.
    const uint32_t position = flag ? static_cast<uint32_t>(i + 1) : 0;
    if (!database.SetFieldInItems(kP25ChannelGroupItem, group.Id, kP25ChannelGroupFields[kP25CssPositionWord].fieldId,
                                  position, kP25ChannelGroupFields[kP25CssPositionWord].type)) {
      platform::ShowMessage("Failed to update field for " + std::to_string(i + 1));
      return 0;
    }
  }
  return 1;
}

}  // namespace image
