/*
 * Checks the free helpers that convert channel data. These cover band limits chosen from a type
 * byte, MHz to and from 12.5 kHz steps, and power codes to watts. They also cover the pass that
 * writes each P25 conventional channel's number into its channel group in the MSM database. That
 * last group uses a fixture holding a blank image and the default database: it writes channels
 * into the image through ChData, then reads the group fields back. Dialogs are scripted so that
 * any prompt or message becomes visible to the test.
 */
#include "image/ChannelUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ScriptedDialogs.h"
#include "image/ChData.h"
#include "image/EEbuffer.h"
#include "image/ImageLayout.h"
#include "msm/MsmDatabase.h"

namespace {

TEST(ChannelUtils, BandLimitsFollowTheTopThreeTypeBits) {
  struct Case {
    uint8_t type;
    uint32_t low;
    uint32_t high;
  };
  // Only bits 7 to 5 of the type choose the band; the low bits vary to show they are ignored. 0xA5
  // and 0xA0 share 101 for 136 to 174 MHz. 0x40 (010) and 0xDF (110) both give 403 to 480 MHz.
  // 0x60 (011) and 0xE0 (111) give 450 to 520 MHz. 000, 001 and 100 fall back to 0 to 800 MHz. The
  // limits are in Hz.
  const Case cases[] = {
      {0xA5, 136000000, 174000000}, {0xA0, 136000000, 174000000}, {0x40, 403000000, 480000000},
      {0xDF, 403000000, 480000000}, {0x60, 450000000, 520000000}, {0xE0, 450000000, 520000000},
      {0x00, 0, 800000000},         {0x20, 0, 800000000},         {0x9F, 0, 800000000},
  };
  for (const auto& c : cases) {
    // Both start at 1, so a case passes only if the call overwrites each limit.
    uint32_t low = 1;
    uint32_t high = 1;
    image::ChannelBandLimits(c.type, low, high);
    EXPECT_EQ(low, c.low) << std::hex << int(c.type);
    EXPECT_EQ(high, c.high) << std::hex << int(c.type);
  }
}

TEST(ChannelUtils, StepConversions) {
  struct Case {
    double mhz;
    uint16_t steps;
  };
  // One step is 12.5 kHz, so 150 MHz times 80 gives 12000. The conversion truncates, which is why
  // 146.0125 gives 11680 rather than 11681. Negatives and NaN clamp to 0, and anything past 65535
  // steps (900 MHz, infinity) saturates.
  const Case cases[] = {
      {150.0, 12000},
      {146.0125, 11680},  // the double nearest 146.0125 lies just below it
      {146.025, 11682},
      {0.0, 0},
      {-5.0, 0},
      {900.0, 65535},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 65535},
  };
  for (const auto& c : cases) EXPECT_EQ(image::MHzToSteps(c.mhz), c.steps) << c.mhz;
  EXPECT_DOUBLE_EQ(image::StepsToMHz(12000), 150.0);
  EXPECT_DOUBLE_EQ(image::StepsToMHz(11681), 146.0125);
  // A step is 250 units of 50 Hz: 11681 times 250 is 2920250, and the top step 65535 times 250 is
  // 16383750, which still fits in 32 bits.
  EXPECT_EQ(image::StepsTo50HzUnits(11681), 2920250u);
  EXPECT_EQ(image::StepsTo50HzUnits(65535), 16383750u);
}

TEST(ChannelUtils, PowerLevelWatts) {
  // Codes 0 to 3 give 1, 5, 10 and 25 W; codes 4, 5 and -1 give 0.
  const int watts[] = {1, 5, 10, 25, 0, 0};
  for (int code = 0; code < 6; ++code) EXPECT_EQ(image::PowerLevelValue(code), watts[code]) << code;
  EXPECT_EQ(image::PowerLevelValue(-1), 0);
}

class UpdateGroupChannelIdsTest : public ::testing::Test {
 protected:
  void SetUp() override { msm::LoadDefaultDatabase(database); }

  // Builds a conventional record with every group and conventional word at its table default. It
  // puts the channel group id in group word 0, the field CssPosition searches on.
  image::ch_record_struct Conventional(uint32_t groupId) {
    image::ch_record_struct record;
    record.type = image::ChTypeP25Conventional;
    record.id = 1;
    record.data.fill(0);
    for (size_t k = 0; k < image::kP25GroupWordCount; ++k)
      record.p25Group[k] = image::kP25ChannelGroupFields[k].defaultValue;
    for (size_t k = 0; k < image::kP25ConvWordCount; ++k)
      record.p25Conventional[k] = image::kP25ConventionalChannelFields[k].defaultValue;
    record.p25Group[0] = groupId;
    return record;
  }

  // Looks the group up by field 0 and returns the word the update pass writes the channel number
  // into.
  uint32_t CssPosition(uint16_t groupId) {
    msm::TDbRecordSubItem group;
    EXPECT_TRUE(database.FindSubItemByField(image::kP25ChannelGroupItem, group, 0, groupId));
    return group.Fields[image::kP25CssPositionWord].Value;
  }

  image::EEbuffer image{image::ImageSize};
  msm::TES_MSMDatabase database;
};

TEST_F(UpdateGroupChannelIdsTest, SetsAndClearsTheChannelNumberOfEachGroup) {
  image::ChData table;
  // The stored number is the raw slot plus one: slot 4 gives 5 and slot 1500 gives 1501.
  table.SetRaw(4, Conventional(30));
  table.SetRaw(1500, Conventional(31));
  image::ch_record_struct trunked = Conventional(32);
  trunked.type = image::ChTypeP25Trunked;
  table.SetRaw(7, trunked);
  ASSERT_EQ(table.WriteToImage(image, database), 1);
  const uint16_t fieldTotal = database.ItemFieldTotal(image::kP25ChannelGroupItem);

  testing_support::ScriptedDialogs dialogs;
  EXPECT_EQ(image::UpdateGroupChannelIds(image, database, true), 1);
  EXPECT_EQ(CssPosition(30), 5u);
  EXPECT_EQ(CssPosition(31), 1501u);
  EXPECT_EQ(CssPosition(32), 0u);  // trunked channels keep theirs
  // The update rewrites values in place and adds no fields to the group item.
  EXPECT_EQ(database.ItemFieldTotal(image::kP25ChannelGroupItem), fieldTotal);

  // Passing false clears the numbers of conventional channels back to 0.
  EXPECT_EQ(image::UpdateGroupChannelIds(image, database, false), 1);
  EXPECT_EQ(CssPosition(30), 0u);
  EXPECT_EQ(CssPosition(31), 0u);
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(UpdateGroupChannelIdsTest, WithoutConventionalChannelsTheDatabaseStaysAsItIs) {
  msm::TES_MSMDatabase before;
  msm::LoadDefaultDatabase(before);
  testing_support::ScriptedDialogs dialogs;
  // A blank image has no conventional channels, so every table-0 item must equal a freshly loaded
  // default database.
  EXPECT_EQ(image::UpdateGroupChannelIds(image, database, true), 1);
  EXPECT_TRUE(database.Table0Items == before.Table0Items);
}

TEST_F(UpdateGroupChannelIdsTest, AGroupMissingFromTheDatabaseIsReported) {
  image::ChData table;
  table.SetRaw(2, Conventional(40));
  ASSERT_EQ(table.WriteToImage(image, database), 1);
  // Another record points at a group the database does not hold.
  image.WriteWord(image::ChannelRecordAddress(9), image::ChTypeP25Conventional | 10 << 4, false);
  image.WriteWord(image::ChannelRecordAddress(9) + 2 + image::kChP25GroupIdBytes, 41, false);

  testing_support::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Failed to find matching ChGrpId 41 for channel 10");
  EXPECT_EQ(image::UpdateGroupChannelIds(image, database, true), 0);
  // Slot 2 is updated to 3 before slot 9 fails, and the call returns 0 without undoing that
  // update.
  EXPECT_EQ(CssPosition(40), 3u);  // channels before the failure are done
}

}  // namespace
