/*
 * Checks WriteZoneChannelMaps, which writes one map per zone into the first bank: a little-endian
 * channel count followed by one bit for each channel in that zone. Map reads one zone's map back
 * for comparison.
 */
#include <gtest/gtest.h>

#include <vector>

#include "image/ChData.h"
#include "image/EEbuffer.h"
#include "image/ImageLayout.h"

namespace {

std::vector<uint8_t> Map(const image::EEbuffer& image, int zone) {
  std::vector<uint8_t> map(image::kZoneChannelMapSize);
  image.ReadBlock(image::ZoneChannelMapAddr + image::kZoneChannelMapSize * zone, map.data(), false,
                  image::kZoneChannelMapSize);
  return map;
}

TEST(ZoneChannelMaps, EachZoneCountsAndMarksItsChannels) {
  image::ChData table;
  image::ch_analog_struct analog;
  image::ResetAnalogChannel(analog);
  analog.zone = 3;
  for (int i : {0, 1, 9}) table.SetAnalog(i, analog);
  analog.zone = 49;
  table.SetAnalog(1999, analog);
  analog.zone = 50;  // no zone of the maps
  table.SetAnalog(500, analog);
  image::ch_group_struct group;
  image::ResetGroupChannel(group);
  group.zone = 0;
  table.SetGroup(17, group);
  image::ch_group_ext_struct extension;
  table.SetGroupExtension(18, extension);  // extensions belong to no zone

  image::EEbuffer image(image::ImageSize);
  // 12600 bytes is 50 maps of 252: two count bytes and 250 bytes whose bits cover 2000 channels.
  ASSERT_EQ(table.WriteZoneChannelMaps(image), 12600);

  std::vector<uint8_t> zone3(image::kZoneChannelMapSize, 0);
  // Channels 0, 1 and 9 give count 3, byte 2 = 0x03 for bits 0 and 1, and byte 3 = 0x02 for
  // channel 9 at bit 1.
  zone3[0] = 3;
  zone3[2] = 0x03;
  zone3[3] = 0x02;
  EXPECT_EQ(Map(image, 3), zone3);

  std::vector<uint8_t> zone0(image::kZoneChannelMapSize, 0);
  zone0[0] = 1;
  zone0[2 + 2] = 0x02;  // channel 17: byte 2, bit 1
  EXPECT_EQ(Map(image, 0), zone0);

  std::vector<uint8_t> zone49(image::kZoneChannelMapSize, 0);
  zone49[0] = 1;
  zone49[2 + 249] = 0x80;  // channel 1999: byte 249, bit 7
  EXPECT_EQ(Map(image, 49), zone49);

  for (int zone : {1, 2, 4, 25, 48})
    EXPECT_EQ(Map(image, zone), std::vector<uint8_t>(image::kZoneChannelMapSize, 0)) << zone;
  // Nothing beyond the block.
  EXPECT_EQ(image.ReadByte(image::ZoneChannelMapAddr + 12600, false), 0xFF);
  EXPECT_EQ(image.ReadByte(image::ZoneChannelMapAddr - 1, false), 0xFF);
}

TEST(ZoneChannelMaps, CountsBeyondOneByteUseBothBytes) {
  image::ChData table;
  image::ch_analog_struct analog;
  image::ResetAnalogChannel(analog);
  analog.zone = 7;
  for (int i = 0; i < 1500; ++i) table.SetAnalog(i, analog);
  image::EEbuffer image(image::ImageSize);
  table.WriteZoneChannelMaps(image);
  // 1500 is 0x05DC, so the count needs its high byte as well as its low one.
  EXPECT_EQ(image.ReadWord(image::ZoneChannelMapAddr + image::kZoneChannelMapSize * 7, false), 1500);
}

}  // namespace
