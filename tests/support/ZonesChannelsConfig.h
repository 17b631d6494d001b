#pragma once
// A small configuration for the zones and channels editor's tests, written
// into a working image through the image models themselves:
//   zone 1 "Town"  enabled, priority channel 1; channels 1 "Base", 2
//                  "Repeater12ch" (a 12-character name), 3 (hidden)
//   zone 2 "Rural" enabled; group channel 10 with 20 members (needs an
//                  extension record), analog channel 12
//   zone 3 "Empty" enabled, no channels
// Option bytes hold values inside their controls' ranges, so that a load and
// an OK without edits give the same image back.

#include <memory>
#include <string>
#include <utility>

#include "ConfigBuilder.h"
#include "image/ChData.h"
#include "image/EELists.h"
#include "image/EEPROM.h"
#include "image/ImageFields.h"
#include "image/ImageLayout.h"
#include "image/ZoneData.h"
#include "msm/MsmDatabase.h"

struct ZonesChannelsConfig {
  msm::TES_MSMDatabase database;
  std::unique_ptr<image::EEPROM> image;

  static image::ch_analog_struct Analog(int zone, std::string name, uint32_t hz) {
    image::ch_analog_struct a;
    image::ResetAnalogChannel(a);
    a.zone = static_cast<uint16_t>(zone);
    a.name = std::move(name);
    a.txFrequency = hz;
    a.rxFrequency = hz;
    a.optionsB = 16;
    return a;
  }

  ZonesChannelsConfig() {
    image::ZoneData zones(50);
    const char* names[] = {"Town", "Rural", "Empty"};
    for (int i = 0; i < 3; ++i) {
      zones.SetName(i, names[i]);
      zones.Enable(i);
    }
    zones.SetPriorityChannel(0, 0);

    image::ChData channels(2000);
    image::ch_analog_struct base = Analog(0, "Base", 476425000);
    base.txSubtone = 12;
    base.rxSubtone = 51;
    base.flags = 0x20 | 0x02;     // scan, selcall disabled
    base.optionsA = 0x80 | 0x0C;  // talkaround state, 25 W
    base.optionsB = 0x10 | 0x04;  // narrow, Qmem
    channels.SetAnalog(0, base);
    channels.SetAnalog(1, Analog(0, "Repeater12ch", 477275000));
    image::ch_analog_struct hidden = Analog(0, "Hidden", 146012500);
    hidden.flags = 0x80;
    channels.SetAnalog(2, hidden);
    channels.SetAnalog(11, Analog(1, "Farm", 450000000));
    image::ch_group_struct group;
    image::ResetGroupChannel(group);
    group.zone = 1;
    group.name = "Sweep";
    group.flags = 0x20;
    group.options = 0xC0 | 0x20;  // RSSI voting, RSSI uses CTCSS
    group.members.fill(image::kNoChannel);
    for (int k = 0; k < 20; ++k) group.members[static_cast<size_t>(k)] = static_cast<uint16_t>(k < 3 ? k : 11);
    channels.SetGroup(9, group);

    image::T_EELists lists;
    testing_support::ConfigBuilder builder;
    builder.Zones(zones).Channels(channels, database).Lists(lists, 2);
    // Radio-wide options that the editor shows next to the tables.
    using image::ImageField;
    const std::pair<ImageField, uint8_t> settings[] = {{ImageField::ZoneOptions, 0x41},
                                                       {ImageField::AudioOptions, 0x5A},
                                                       {ImageField::SystemOptions, 0x80},
                                                       {ImageField::SubtoneOptions, 0x00},
                                                       {ImageField::PriorityCheckRate, 10},
                                                       {ImageField::PriorityCheckIntervalSeconds, 5},
                                                       {ImageField::AnlBusyCheckTime, 150},
                                                       {ImageField::FastVoteThreshold, 12},
                                                       {ImageField::RssiLet, 25},
                                                       {ImageField::RssiChannelHoldTime, 5},
                                                       {ImageField::RssiChannelIgnoreTime, 3},
                                                       {ImageField::ForcedRevoteTime, 0},
                                                       {ImageField::VoteExpiryTime, 4},
                                                       {ImageField::MacIgnoreTime, 10},
                                                       {ImageField::MacHoldTime, 255}};
    for (auto [field, value] : settings) builder.Field(field, value);
    builder.Field(ImageField::VotingOptions, 0x0006).TableDirectory(12, 3);
    image = builder.Take();
  }

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out(static_cast<size_t>(image::ImageSize));
    image->ReadBlock(0, out.data(), false, image::ImageSize);
    return out;
  }
};
