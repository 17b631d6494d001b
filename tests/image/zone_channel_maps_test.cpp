#include <gtest/gtest.h>

#include <vector>

#include "image/ChData.h"
#include "image/EEbuffer.h"
#include "image/ImageLayout.h"

namespace {

std::vector<uint8_t> Map(const EEbuffer& image, int zone) {
  std::vector<uint8_t> map(ZoneChannelMapSize);
  image.ReadBlock(ZoneChannelMapAddr + ZoneChannelMapSize * zone, map.data(), false, ZoneChannelMapSize);
  return map;
}

TEST(ZoneChannelMaps, EachZoneCountsAndMarksItsChannels) {
  ChData table;
  ch_analog_struct analog;
  ResetAnalogChannel(analog);
  analog.zone = 3;
  for (int i : {0, 1, 9}) table.SetAnalog(i, analog);
  analog.zone = 49;
  table.SetAnalog(1999, analog);
  analog.zone = 50;  // no zone of the maps
  table.SetAnalog(500, analog);
  ch_group_struct group;
  ResetGroupChannel(group);
  group.zone = 0;
  table.SetGroup(17, group);
  ch_group_ext_struct extension;
  table.SetGroupExtension(18, extension);  // extensions belong to no zone

  EEbuffer image(ImageSize);
  ASSERT_EQ(table.WriteZoneChannelMaps(image), 12600);

  std::vector<uint8_t> zone3(ZoneChannelMapSize, 0);
  zone3[0] = 3;
  zone3[2] = 0x03;
  zone3[3] = 0x02;
  EXPECT_EQ(Map(image, 3), zone3);

  std::vector<uint8_t> zone0(ZoneChannelMapSize, 0);
  zone0[0] = 1;
  zone0[2 + 2] = 0x02;  // channel 17: byte 2, bit 1
  EXPECT_EQ(Map(image, 0), zone0);

  std::vector<uint8_t> zone49(ZoneChannelMapSize, 0);
  zone49[0] = 1;
  zone49[2 + 249] = 0x80;  // channel 1999: byte 249, bit 7
  EXPECT_EQ(Map(image, 49), zone49);

  for (int zone : {1, 2, 4, 25, 48}) EXPECT_EQ(Map(image, zone), std::vector<uint8_t>(ZoneChannelMapSize, 0)) << zone;
  // Nothing beyond the block.
  EXPECT_EQ(image.ReadByte(ZoneChannelMapAddr + 12600, false), 0xFF);
  EXPECT_EQ(image.ReadByte(ZoneChannelMapAddr - 1, false), 0xFF);
}

TEST(ZoneChannelMaps, CountsBeyondOneByteUseBothBytes) {
  ChData table;
  ch_analog_struct analog;
  ResetAnalogChannel(analog);
  analog.zone = 7;
  for (int i = 0; i < 1500; ++i) table.SetAnalog(i, analog);
  EEbuffer image(ImageSize);
  table.WriteZoneChannelMaps(image);
  EXPECT_EQ(image.ReadWord(ZoneChannelMapAddr + ZoneChannelMapSize * 7, false), 1500);
}

}  // namespace
