/*
 * Checks the two channel pick lists of the radio settings model, page channel and start-up
 * channel, against the zones and channels of a ZonesChannelsConfig image. Each test writes fields
 * into that image first and only then calls Loaded, since Load builds the lists and selections
 * from the image as it stands. Ok then writes the selections back, and the stored words are read
 * from the image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "ZonesChannelsConfig.h"
#include "editors/settings/RadioSettingsModel.h"
#include "image/ImageFields.h"

namespace {

using editors::ChannelChoice;
using editors::FieldValue;
using image::ImageField;

constexpr bool kWorking = false;

// Collects the channel numbers of a list in order, so whole lists compare as vectors.
std::vector<uint16_t> Numbers(const std::vector<ChannelChoice>& list) {
  std::vector<uint16_t> numbers;
  for (const ChannelChoice& choice : list) numbers.push_back(choice.number);
  return numbers;
}

bool Has(const std::vector<ChannelChoice>& list, uint16_t number) {
  const std::vector<uint16_t> numbers = Numbers(list);
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

class RadioSettingsChannelListsTest : public ::testing::Test {
 protected:
  // Builds a fresh model on the fixture's image and database and loads it, so every call sees the
  // writes made before it.
  editors::RadioSettingsModel Loaded() {
    editors::RadioSettingsContext context;
    context.image = config.image.get();
    context.msmDatabase = &config.database;
    editors::RadioSettingsModel model(context);
    model.Load();
    return model;
  }

  ZonesChannelsConfig config;
  testing_support::ScriptedDialogs dialogs;
};

TEST_F(RadioSettingsChannelListsTest, PageListOffersAnalogAndAllAnalogGroupsStartUpListSkipsHidden) {
  editors::RadioSettingsModel model = Loaded();
  const auto& page = model.PageChannels();
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page[0].text, "Current Channel");
  // The page list opens with entry 0, "Current Channel", followed by the channels in ascending
  // number.
  ASSERT_EQ(Numbers(page), (std::vector<uint16_t>{0, 1, 2, 3, 10, 12}));
  EXPECT_EQ(page[1].text, "Base");
  EXPECT_EQ(page[4].text, "Sweep");
  const auto& startup = model.StartupChannels();
  EXPECT_EQ(startup[0].text, "Last Used Channel");
  EXPECT_TRUE(Has(startup, 1));
  EXPECT_TRUE(Has(startup, 12));
  EXPECT_FALSE(Has(startup, 3)) << "a hidden channel is no start-up channel";
}

TEST_F(RadioSettingsChannelListsTest, StoredNumbersSelectTheirItemOrTheFirst) {
  struct Case {
    uint16_t pageWord, startupWord;
    int64_t pageIndex, startupIndex;
    uint16_t pageStored, startupStored;
  };
  // Each row writes a page and start-up word and expects the selected index and the words Ok
  // stores at offsets 512 and 1002; a number not in a list (5, or 3 for start-up) and 0xFFFF both
  // select the first item and store 0. A start-up index of -2 skips that check.
  for (const Case& c :
       std::vector<Case>{{3, 12, 3, -2, 3, 12}, {5, 3, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0xFFFF, 0xFFFF, 0, 0, 0, 0}}) {
    image::WriteField(*config.image, ImageField::PageChannel, c.pageWord, kWorking);
    image::WriteField(*config.image, ImageField::StartupChannel, c.startupWord, kWorking);
    editors::RadioSettingsModel model = Loaded();
    EXPECT_EQ(model.Get("cbPageChannel"), FieldValue(c.pageIndex)) << c.pageWord;
    if (c.startupIndex >= 0) {
      EXPECT_EQ(model.Get("cbBootChannel"), FieldValue(c.startupIndex)) << c.startupWord;
    }
    ASSERT_TRUE(model.Ok());
    EXPECT_EQ(config.image->ReadWord(512, kWorking), c.pageStored);
    EXPECT_EQ(config.image->ReadWord(1002, kWorking), c.startupStored);
  }
}

TEST_F(RadioSettingsChannelListsTest, DisabledZonesAreOfferedOnlyWithTheOptionBit) {
  image::ZoneData zones(50);
  zones.ReadFromImage(*config.image);
  zones.Disable(1);
  zones.WriteToImage(*config.image);
  // The two option values differ only in bit 0x08: without it channels 10 and 12 drop out of both
  // lists once zone 1 is disabled, while channel 1 stays.
  image::WriteField(*config.image, ImageField::ZoneOptions, 0x41, kWorking);
  editors::RadioSettingsModel without = Loaded();
  EXPECT_FALSE(Has(without.PageChannels(), 12));
  EXPECT_FALSE(Has(without.PageChannels(), 10));
  EXPECT_FALSE(Has(without.StartupChannels(), 12));
  EXPECT_TRUE(Has(without.PageChannels(), 1));
  image::WriteField(*config.image, ImageField::ZoneOptions, 0x49, kWorking);
  editors::RadioSettingsModel with = Loaded();
  EXPECT_TRUE(Has(with.PageChannels(), 12));
  EXPECT_TRUE(Has(with.PageChannels(), 10));
  EXPECT_TRUE(Has(with.StartupChannels(), 12));
}

}  // namespace
