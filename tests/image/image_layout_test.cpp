#include "image/ImageLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/EEbuffer.h"

namespace {

TEST(ImageLayout, ChannelRecordsLieInTwoRuns) {
  struct Case {
    int32_t index;
    int32_t address;
  };
  const Case cases[] = {
      {0, 0x7000}, {1, 0x7020}, {1071, 0xF5E0}, {1072, 0x13180}, {1073, 0x131A0}, {1999, 0x1A560}, {-1, -1}, {2000, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChannelRecordAddress(c.index), c.address) << "record " << c.index;
  }
  EXPECT_EQ(ChannelRecordAddress(1999) + ChannelRecordSize - 1, 0x1A57F);
  for (int32_t i = ChannelRecordsInFirstRun; i < ChannelRecordCount; ++i) {
    ASSERT_EQ(ChannelRecordAddress(i), 0xAB80 + 32 * i) << "record " << i;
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
      {"calibration low", CalibrationAreaLowStart, CalibrationAreaLowEnd - CalibrationAreaLowStart + 1},
      {"deviation limits", DeviationLimitAddr0, 4},
      {"P25 option word", P25OptionWordAddr, 4},
      {"fleet start-up string", FleetStartupStringAddr, FleetStartupStringSize},
      {"menu enable", MenuEnableVersionAddr, 2 + MenuEnableBitmapSize},
      {"selcall idents", SelcallIdentTableAddr, SelcallIdentEntrySize * SelcallIdentEntryCount},
      {"calibration high", CalibrationAreaHighStart, CalibrationAreaHighEnd - CalibrationAreaHighStart + 1},
      {"table directory", TableDirectoryAddr, TableDirectorySize},
      {"user storage", UserStorageAddr, UserStorageSize},
      {"logo", CustomLogoCheckAddr, 4 + CustomLogoSize},
      {"lists", ListsArea, ListsAreaSize},
      {"zones", ZoneTableAddr, ZoneCount * ZoneRecordSize},
      {"channels low", ChannelTableAddr, ChannelRecordsInFirstRun * ChannelRecordSize},
      {"zone channel maps", ZoneChannelMapAddr, ZoneCount * ZoneChannelMapSize},
      {"channels high", ChannelTableHighAddr, (ChannelRecordCount - ChannelRecordsInFirstRun) * ChannelRecordSize},
  };
  EXPECT_EQ(ZoneChannelMapAddr + ZoneCount * ZoneChannelMapSize - 1, 0x13137);
  EXPECT_EQ(ListsArea + ListsAreaSize - 1, 25999);
  EXPECT_EQ(UserStorageAddr + UserStorageSize - 1, 1355);
  for (size_t i = 0; i < areas.size(); ++i) {
    EXPECT_GE(areas[i].start, 0) << areas[i].name;
    EXPECT_LE(areas[i].start + areas[i].size, ImageSize) << areas[i].name;
    for (size_t j = i + 1; j < areas.size(); ++j) {
      const bool apart =
          areas[i].start + areas[i].size <= areas[j].start || areas[j].start + areas[j].size <= areas[i].start;
      EXPECT_TRUE(apart) << areas[i].name << " overlaps " << areas[j].name;
    }
  }
}

TEST(ImageLayout, TableDirectoryIsWrittenWhole) {
  EEbuffer image(ImageSize);
  WriteTableDirectory(image, 1501, 7);
  std::vector<uint8_t> bytes(TableDirectorySize);
  image.ReadBlock(TableDirectoryAddr, bytes.data(), false, TableDirectorySize);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0xFF, 0x00, 0x70, 0xDD, 0x05, 0x90, 0x65, 7, 0}));
  EXPECT_EQ(image.ReadWord(TableDirectoryChannelCountAddr, false), 1501);
  EXPECT_EQ(image.ReadByte(TableDirectoryAddr, true), 0xFF);  // transfer image untouched

  WriteTableDirectory(image, 0, 0, true);
  EXPECT_EQ(image.ReadWord(TableDirectoryZoneStartAddr, true), 26000);
  EXPECT_EQ(image.ReadWord(TableDirectoryChannelCountAddr, true), 0);
}

TEST(ImageLayout, ConstantTables) {
  const uint32_t expectedBands[3][4] = {
      {0, 150000000, 430000000, 470000000},
      {0, 136000000, 403000000, 450000000},
      {0, 174000000, 480000000, 520000000},
  };
  for (int row = 0; row < 3; ++row) {
    for (int band = 0; band < 4; ++band) {
      EXPECT_EQ(BandLimitTable[row][band], expectedBands[row][band]) << row << "," << band;
    }
  }
  for (int band = 1; band <= 3; ++band) {
    EXPECT_GE(BandLimitTable[BandDefaultFrequency][band], BandLimitTable[BandLowestFrequency][band]);
    EXPECT_LE(BandLimitTable[BandDefaultFrequency][band], BandLimitTable[BandHighestFrequency][band]);
  }
  const char* types[] = {"25W, UHF 450-520MHz", "25W, UHF 403-480MHz", "25W, VHF 136-174MHz", "5W, UHF 450-520MHz",
                         "5W, UHF 403-480MHz"};
  for (size_t i = 0; i < RadioTypeTextTable.size(); ++i) {
    EXPECT_EQ(RadioTypeTextTable[i], types[i]);
    EXPECT_LT(RadioTypeTextTable[i].size(), 30u);  // fits its 30-byte slot with the terminator
  }
  EXPECT_EQ(ModelNameTable[0], "KT20");
  EXPECT_EQ(ModelNameTable[1], "KT30");
  EXPECT_EQ(ModelNameTable[2], "KT70");
}

}  // namespace
