/*
 * Checks the fixed address map of the radio image: where each channel record lies, that the areas
 * the editors own stay apart inside ImageSize, that WriteTableDirectory writes its whole block
 * into the selected image only, and that the constant band, radio-type and model tables hold the
 * expected values.
 */
#include "image/ImageLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/EEbuffer.h"

namespace {

// The cases put records 0 to 1071 at 0x7000 + 32 * index (1071 lands at 0xF5E0) and records from
// 1072 on at 0xAB80 + 32 * index (1072 lands at 0x13180); indexes outside 0 to 1999 give -1.
TEST(ImageLayout, ChannelRecordsLieInTwoRuns) {
  struct Case {
    int32_t index;
    int32_t address;
  };
  const Case cases[] = {
      {0, 0x7000}, {1, 0x7020}, {1071, 0xF5E0}, {1072, 0x13180}, {1073, 0x131A0}, {1999, 0x1A560}, {-1, -1}, {2000, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(image::ChannelRecordAddress(c.index), c.address) << "record " << c.index;
  }
  // The last record, 1999, starts at 0x1A560, so with 32-byte records its final byte is 0x1A57F.
  EXPECT_EQ(image::ChannelRecordAddress(1999) + image::kChannelRecordSize - 1, 0x1A57F);
  // Every record of the second run is checked, not just its ends, so a wrong run start or stride
  // shows here.
  for (int32_t i = image::kChannelRecordsInFirstRun; i < image::kChannelRecordCount; ++i) {
    ASSERT_EQ(image::ChannelRecordAddress(i), 0xAB80 + 32 * i) << "record " << i;
  }
}

// The areas the models own must never overlap, or one editor's store would
// damage another's data.
TEST(ImageLayout, AreasDoNotOverlapAndFitTheImage) {
  struct Area {
    const char* name;
    int32_t start;
    int32_t size;
  };
  std::vector<Area> areas = {
      {"calibration low", image::kCalibrationAreaLowStart,
       image::kCalibrationAreaLowEnd - image::kCalibrationAreaLowStart + 1},
      {"deviation limits", image::kDeviationLimitAddr0, 4},
      {"P25 option word", image::kP25OptionWordAddr, 4},
      {"fleet start-up string", image::kFleetStartupStringAddr, image::kFleetStartupStringSize},
      {"menu enable", image::kMenuEnableVersionAddr, 2 + image::kMenuEnableBitmapSize},
      {"selcall idents", image::kSelcallIdentTableAddr, image::kSelcallIdentEntrySize * image::kSelcallIdentEntryCount},
      {"calibration high", image::kCalibrationAreaHighStart,
       image::kCalibrationAreaHighEnd - image::kCalibrationAreaHighStart + 1},
      {"table directory", image::kTableDirectoryAddr, image::kTableDirectorySize},
      {"user storage", image::kUserStorageAddr, image::kUserStorageSize},
      {"logo", image::kCustomLogoCheckAddr, 4 + image::kCustomLogoSize},
      {"lists", image::ListsArea, image::kListsAreaSize},
      {"zones", image::ZoneTableAddr, image::kZoneCount * image::kZoneRecordSize},
      {"channels low", image::ChannelTableAddr, image::kChannelRecordsInFirstRun * image::kChannelRecordSize},
      {"zone channel maps", image::ZoneChannelMapAddr, image::kZoneCount * image::kZoneChannelMapSize},
      {"channels high", image::kChannelTableHighAddr,
       (image::kChannelRecordCount - image::kChannelRecordsInFirstRun) * image::kChannelRecordSize},
  };
  // The zone channel maps end at 0x13137, below 0x13180, the address of record 1072.
  EXPECT_EQ(image::ZoneChannelMapAddr + image::kZoneCount * image::kZoneChannelMapSize - 1, 0x13137);
  // The lists area's last byte is 25999, so the next address, 26000, is the zone start word the
  // table directory holds.
  EXPECT_EQ(image::ListsArea + image::kListsAreaSize - 1, 25999);
  EXPECT_EQ(image::kUserStorageAddr + image::kUserStorageSize - 1, 1355);
  for (size_t i = 0; i < areas.size(); ++i) {
    EXPECT_GE(areas[i].start, 0) << areas[i].name;
    // start + size may equal ImageSize, because the area's last byte is then ImageSize - 1.
    EXPECT_LE(areas[i].start + areas[i].size, image::ImageSize) << areas[i].name;
    for (size_t j = i + 1; j < areas.size(); ++j) {
      // Intervals are half-open, so two areas that only touch, one ending where the next starts,
      // count as apart.
      const bool apart =
          areas[i].start + areas[i].size <= areas[j].start || areas[j].start + areas[j].size <= areas[i].start;
      EXPECT_TRUE(apart) << areas[i].name << " overlaps " << areas[j].name;
    }
  }
}

TEST(ImageLayout, TableDirectoryIsWrittenWhole) {
  image::EEbuffer image(image::ImageSize);
  // Writes with the default selector, the one the reads below pass as false; a fresh image reads
  // 0xFF at the directory start in the image read with true.
  image::WriteTableDirectory(image, 1501, 7);
  std::vector<uint8_t> bytes(image::kTableDirectorySize);
  image.ReadBlock(image::kTableDirectoryAddr, bytes.data(), false, image::kTableDirectorySize);
  // All ten bytes must match exactly, and the word at the channel-count address must give back the
  // 1501 passed in.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0xFF, 0x00, 0x70, 0xDD, 0x05, 0x90, 0x65, 7, 0}));
  EXPECT_EQ(image.ReadWord(image::kTableDirectoryChannelCountAddr, false), 1501);
  EXPECT_EQ(image.ReadByte(image::kTableDirectoryAddr, true), 0xFF);  // transfer image untouched

  // The trailing true selects the other image; even with zero counts the zone start word written
  // there is 26000, one past the lists area.
  image::WriteTableDirectory(image, 0, 0, true);
  EXPECT_EQ(image.ReadWord(image::kTableDirectoryZoneStartAddr, true), 26000);
  EXPECT_EQ(image.ReadWord(image::kTableDirectoryChannelCountAddr, true), 0);
}

TEST(ImageLayout, ConstantTables) {
  const uint32_t expectedBands[3][4] = {
      {0, 150000000, 430000000, 470000000},
      {0, 136000000, 403000000, 450000000},
      {0, 174000000, 480000000, 520000000},
  };
  // Column 0 of every row is 0, so the bands in use are 1 to 3.
  for (int row = 0; row < 3; ++row) {
    for (int band = 0; band < 4; ++band) {
      EXPECT_EQ(image::BandLimitTable[row][band], expectedBands[row][band]) << row << "," << band;
    }
  }
  // For each band the value in the default row must lie between the values in the lowest and
  // highest rows.
  for (int band = 1; band <= 3; ++band) {
    EXPECT_GE(image::BandLimitTable[image::BandDefaultFrequency][band],
              image::BandLimitTable[image::BandLowestFrequency][band]);
    EXPECT_LE(image::BandLimitTable[image::BandDefaultFrequency][band],
              image::BandLimitTable[image::BandHighestFrequency][band]);
  }
  const char* types[] = {"25W, UHF 450-520MHz", "25W, UHF 403-480MHz", "25W, VHF 136-174MHz", "5W, UHF 450-520MHz",
                         "5W, UHF 403-480MHz"};
  // types holds five strings, the count the table must have for this loop to compare every entry.
  for (size_t i = 0; i < image::RadioTypeTextTable.size(); ++i) {
    EXPECT_EQ(image::RadioTypeTextTable[i], types[i]);
    EXPECT_LT(image::RadioTypeTextTable[i].size(), 30u);  // fits its 30-byte slot with the terminator
  }
  EXPECT_EQ(image::ModelNameTable[0], "KT20");
  EXPECT_EQ(image::ModelNameTable[1], "KT30");
  EXPECT_EQ(image::ModelNameTable[2], "KT70");
}

}  // namespace
