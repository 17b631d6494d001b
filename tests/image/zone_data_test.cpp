/*
 * Checks ZoneData, which holds 50 zone records of an enable flag, an 11-byte name and a priority
 * channel, read from and written back to the zone table in the first bank. Reads filter the name
 * bytes, calls with an index outside 0..49 answer failure values, and writes keep the record bytes
 * the model does not edit, so an image read and written back is unchanged.
 */
#include "image/ZoneData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "image/EEbuffer.h"
#include "image/ImageLayout.h"

namespace {

// Records are kZoneRecordSize bytes apart from ZoneTableAddr; the name bytes start 2 bytes in,
// after the flag word.
int32_t ZoneAddr(int index) { return image::ZoneTableAddr + image::kZoneRecordSize * index; }

void PutBytes(image::EEbuffer& image, int32_t address, const std::vector<uint8_t>& bytes) {
  image.WriteBlock(address, bytes.data(), false, static_cast<int32_t>(bytes.size()));
}

std::vector<uint8_t> Bytes(const image::EEbuffer& image, int32_t address, int32_t length) {
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  image.ReadBlock(address, bytes.data(), false, length);
  return bytes;
}

// A fresh buffer reads as all 0xFF: every zone is disabled, with an empty name and priority
// channel 0xFFFF.
TEST(ZoneData, ClearedImageReadsAsDisabledUnnamedZones) {
  image::EEbuffer image(image::ImageSize);
  image::ZoneData zones;
  zones.ReadFromImage(image);
  ASSERT_EQ(zones.Count(), 50);
  for (int i = 0; i < 50; ++i) {
    EXPECT_FALSE(zones.IsEnabled(i));
    EXPECT_EQ(zones.GetName(i), "");
    EXPECT_EQ(zones.GetPriorityChannel(i), 0xFFFF);
  }
  EXPECT_EQ(image::CountEnabledZones(zones), 0);
  EXPECT_EQ(image::CountEnabledZones(image::ZoneData()), 0);
}

// Names stop at the first 0x00 or 0xFF; bytes after the stop are ignored even when printable, as
// in the first case.
TEST(ZoneData, NamesEndAtZeroOrFFAndFilterHighAndControlBytes) {
  struct Case {
    std::vector<uint8_t> field;  // the 11 name bytes
    std::string name;
  };
  const Case cases[] = {
      {{'A', 'B', 'C', 0, 'D', 'E', 'F', 'G', 'H', 'I', 'J'}, "ABC"},
      {{'X', 'Y', 0xFF, 'Z', 0, 0, 0, 0, 0, 0, 0}, "XY"},
      {{0xC1, 0x09, '{', 'b', 0, 0, 0, 0, 0, 0, 0}, "A  b"},  // 0xC1 loses its top bit
  };
  for (const auto& c : cases) {
    image::EEbuffer image(image::ImageSize);
    PutBytes(image, ZoneAddr(7) + 2, c.field);
    image::ZoneData zones;
    zones.ReadFromImage(image);
    EXPECT_EQ(zones.GetName(7), c.name);
  }
}

// A name that fills its 11 bytes has no terminator: the byte after it (and
// the priority channel beyond) must not leak into the name.
TEST(ZoneData, FullLengthNameIsBoundedByItsField) {
  image::EEbuffer image(image::ImageSize);
  PutBytes(image, ZoneAddr(0), {0x00, 0x00});
  PutBytes(image, ZoneAddr(0) + 2, std::vector<uint8_t>(11, 'N'));
  PutBytes(image, ZoneAddr(0) + 13, {'X', 'Y', 'Z', 'W', 'V'});
  image::ZoneData zones;
  zones.ReadFromImage(image);
  EXPECT_EQ(zones.GetName(0), "NNNNNNNNNNN");
}

TEST(ZoneData, SetNameKeepsElevenFilteredCharacters) {
  image::ZoneData zones;
  // SetName returns 1 on success; the tab becomes a space and the 14 characters are cut to 11.
  EXPECT_EQ(zones.SetName(3, "Fourteen\tchars"), 1);
  EXPECT_EQ(zones.GetName(3), "Fourteen ch");
  // The embedded NUL ends the name, so "ab\0cd" keeps only "ab".
  EXPECT_EQ(zones.SetName(4, std::string("ab\0cd", 5)), 1);
  EXPECT_EQ(zones.GetName(4), "ab");
  // Index 50 is one past the last zone and is rejected with 0.
  EXPECT_EQ(zones.SetName(50, "x"), 0);
  EXPECT_EQ(zones.SetName(-1, "x"), 0);
  EXPECT_EQ(zones.GetName(50), "");
}

TEST(ZoneData, BadIndexesAnswerTheirFailureValues) {
  image::ZoneData zones;
  zones.Enable(50);
  zones.Enable(-1);
  EXPECT_FALSE(zones.IsEnabled(50));
  // A bad index answers -1, unlike the 0xFFFF of a valid zone whose priority channel is unset.
  EXPECT_EQ(zones.GetPriorityChannel(50), -1);
  EXPECT_FALSE(zones.SetPriorityChannel(-3, 1));
  EXPECT_TRUE(zones.SetPriorityChannel(49, 1999));
  EXPECT_EQ(zones.GetPriorityChannel(49), 1999);
}

TEST(ZoneData, SwapExchangesWholeZonesOnlyForValidIndexes) {
  image::ZoneData zones;
  zones.SetName(0, "First");
  zones.Enable(0);
  zones.SetPriorityChannel(0, 12);
  zones.SetName(49, "Last");
  zones.SetPriorityChannel(49, 34);

  EXPECT_EQ(zones.Swap(0, 50), 0);
  EXPECT_EQ(zones.GetName(0), "First");

  // Swap returns 1 and moves name, enable state and priority channel together.
  EXPECT_EQ(zones.Swap(0, 49), 1);
  EXPECT_EQ(zones.GetName(0), "Last");
  EXPECT_FALSE(zones.IsEnabled(0));
  EXPECT_EQ(zones.GetPriorityChannel(0), 34);
  EXPECT_EQ(zones.GetName(49), "First");
  EXPECT_TRUE(zones.IsEnabled(49));
  EXPECT_EQ(zones.GetPriorityChannel(49), 12);
}

// The record starts with low flag byte 0x01 (disabled) and high byte 0x12; Enable clears only the
// low byte, giving word 0x1200, the name's unused bytes become zeros, and bytes 13..17 stay as
// read.
TEST(ZoneData, WriteKeepsTheHighFlagByteAndUnusedBytes) {
  image::EEbuffer image(image::ImageSize);
  PutBytes(image, ZoneAddr(2), {0x01, 0x12, 'O', 'l', 'd', 0, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0x05, 0x00, 0xBB, 0xCC});
  image::ZoneData zones;
  zones.ReadFromImage(image);
  zones.Enable(2);
  zones.SetName(2, "New");
  zones.WriteToImage(image);
  EXPECT_EQ(image.ReadWord(ZoneAddr(2), false), 0x1200);
  EXPECT_EQ(Bytes(image, ZoneAddr(2) + 2, 16),
            (std::vector<uint8_t>{'N', 'e', 'w', 0, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0x05, 0x00, 0xBB, 0xCC}));
  EXPECT_EQ(image::CountEnabledZones(zones), 1);
}

TEST(ZoneData, ImageToModelToImageKeepsTheBytes) {
  image::EEbuffer image(image::ImageSize);
  for (int i = 0; i < 50; ++i) {
    std::vector<uint8_t> record(image::kZoneRecordSize, 0);
    // A low flag byte of 0 marks an enabled zone: i % 3 == 0 enables zones 0, 3, ..., 48, the 17
    // counted below.
    record[0] = static_cast<uint8_t>(i % 3 == 0 ? 0x00 : 0x01);
    record[1] = static_cast<uint8_t>(i);
    // Every fifth name runs past 11 characters, so it fills its field with no terminator.
    const std::string name = "Zone " + std::to_string(i + 1) + (i % 5 == 0 ? "xxxxxxxxx" : "");
    for (size_t k = 0; k < 11 && k < name.size(); ++k) record[2 + k] = static_cast<uint8_t>(name[k]);
    record[13] = 0x5A;
    record[14] = static_cast<uint8_t>(i * 7);
    record[15] = static_cast<uint8_t>(i % 4);
    record[16] = 0x11;
    record[17] = 0x22;
    PutBytes(image, ZoneAddr(i), record);
  }
  const std::vector<uint8_t> before = Bytes(image, 0, image::ImageSize);
  image::ZoneData zones;
  zones.ReadFromImage(image);
  // The image is cleared and given back the same bytes, so the final compare checks that
  // WriteToImage leaves every byte as it was read.
  image.Fill(0x00, false);
  image.SetImage(before.data(), image::ImageSize, false);
  zones.WriteToImage(image);
  EXPECT_EQ(Bytes(image, 0, image::ImageSize), before);
  EXPECT_EQ(image::CountEnabledZones(zones), 17);
}

}  // namespace
