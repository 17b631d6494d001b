#pragma once
// Helpers for building channel records straight into an image, so tests can
// state the bytes a radio or a file would hold.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "image/ChData.h"
#include "image/EEbuffer.h"
#include "image/ImageLayout.h"

namespace channel_test {

// Record `index`: the word (type | id << 4) and the 30 data bytes, the given
// ones first and 0xFF after them.
inline void PutRecord(image::EEbuffer& image, int index, uint8_t type, uint16_t id,
                      std::initializer_list<uint8_t> data = {}) {
  const int32_t address = image::ChannelRecordAddress(index);
  image.WriteWord(address, static_cast<uint16_t>(type | id << 4), false);
  std::array<uint8_t, image::kChannelDataSize> bytes;
  bytes.fill(0xFF);
  size_t k = 0;
  for (uint8_t b : data) bytes[k++] = b;
  image.WriteBlock(address + 2, bytes.data(), false, image::kChannelDataSize);
}

// An analog record of the zone, with a name and frequencies in 50 Hz units.
inline void PutAnalog(image::EEbuffer& image, int index, uint8_t zone, uint16_t id) {
  image::ch_analog_struct channel;
  channel.id = id;
  channel.zone = zone;
  channel.flags = 1 << image::kChFlagZoneScan;
  channel.txSubtone = 5;
  channel.rxSubtone = 60;
  channel.optionsA = 0x0D;
  channel.optionsB = 0x10;
  channel.name = "CH" + std::to_string(index);
  channel.txFrequency = 150000000 + 12500u * static_cast<uint32_t>(index);
  channel.rxFrequency = 151000000 + 12500u * static_cast<uint32_t>(index);
  channel.channelGroupId = static_cast<uint16_t>(index);
  image::ChData one(1);
  one.SetAnalog(0, channel);
  image::ch_record_struct record;
  one.GetRaw(0, record);
  const int32_t address = image::ChannelRecordAddress(index);
  image.WriteWord(address, static_cast<uint16_t>(record.type | record.id << 4), false);
  image.WriteBlock(address + 2, record.data.data(), false, image::kChannelDataSize);
}

// Twelve bytes holding eight packed channel numbers.
inline std::array<uint8_t, 12> Packed(const std::array<uint16_t, 8>& numbers) {
  std::array<uint8_t, 12> bytes;
  image::ChData::PackChannelNumbers(bytes.data(), numbers.data());
  return bytes;
}

inline std::vector<uint8_t> ImageBytes(const image::EEbuffer& image) {
  std::vector<uint8_t> bytes(static_cast<size_t>(image.Size()));
  image.ReadBlock(0, bytes.data(), false, image.Size());
  return bytes;
}

// The members of a group that name a channel, in order.
inline std::vector<uint16_t> Members(const image::ChData& table, int index) {
  image::ch_group_struct group;
  table.GetGroup(index, group);
  std::vector<uint16_t> members;
  for (uint16_t m : group.members)
    if (m != image::kNoChannel) members.push_back(m);
  return members;
}

}  // namespace channel_test
