#pragma once
// "Add Australian CB Zone": one free zone filled with the 80 channels of the
// Australian UHF citizen band radio service, in one run of free channel
// records. The zone row and the channel rows are made in the editor's
// tables and written into its zone and channel models at once; they reach
// the image with the editor's OK.

#include <cstdint>
#include <string>
#include <vector>

#include "image/ImageFwd.h"

namespace editors {

class ZonesChannelsEditor;

struct CbChannel {
  std::string name;
  uint32_t rxHz;
  uint32_t txHz;
  bool talkaround;  // repeater channels: talkaround allowed and on
  bool rxOnly;
  bool selcallDisabled;
};

inline constexpr int kCbChannelCount = 80;
inline constexpr int kCbTxPowerWatts = 5;

// The 80 channels, CB channel 1 first.
const std::vector<CbChannel>& AustralianCbChannels();

// The number (1-based) of the first record of the first run of at least
// `length` consecutive free records, or 0 when there is none.
int FindFreeChannelRun(const image::ChData& channels, int length);
// The number of a zone row that is free (disabled, nameless, no channel):
// the current one when it is, else the first in row order; 0 when none is.
int FindFreeCbZone(ZonesChannelsEditor& editor);
// Names and enables the zone row; false when there is no such row.
bool SetCbZoneRow(ZonesChannelsEditor& editor, int zoneNumber);
// Makes the 80 channel rows from `firstNumber` on in the zone and stores
// them in the channel model, whatever the channel filter shows.
void AddCbChannels(ZonesChannelsEditor& editor, int firstNumber, int zoneNumber);

// The button: finds a zone and a run of channels, or says why not. True
// when the zone was added.
bool AddAustralianCbZone(ZonesChannelsEditor& editor);

}  // namespace editors
