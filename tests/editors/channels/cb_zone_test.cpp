// "Add Australian CB Zone": where the zone and its 80 channels go, what the
// channels hold, and what the button says when there is no room.

#include <gtest/gtest.h>

#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "ZonesChannelsConfig.h"
#include "ZonesChannelsEditorFixture.h"
#include "editors/channels/CbZone.h"
#include "editors/channels/ZonesChannelsCsv.h"
#include "editors/channels/ZonesChannelsEditor.h"

namespace editors {
namespace {

using platform::DialogResult;
using testing_support::ScriptedDialogs;

// The caption of both "no room" messages.
constexpr const char* kCaption = "Add Australian CB Zone";

// Every record used except the given runs (0-based, inclusive).
void UseAllBut(image::ChData& channels, std::initializer_list<std::pair<int, int>> freeRuns) {
  // Clears every record inside a free run and fills every unused record outside the runs with a
  // filler analog channel; records already in use outside the runs are kept.
  for (int i = 0; i < 2000; ++i) {
    bool free = false;
    for (auto [first, last] : freeRuns) free = free || (i >= first && i <= last);
    if (free)
      channels.Clear(i);
    else if (!channels.IsUsed(i))
      channels.SetAnalog(i, ZonesChannelsConfig::Analog(1, "Filler", 460000000));
  }
}

class CbZoneTest : public ZonesChannelsEditorFixture {
 protected:
  // The base SetUp shows the editor before extended names are switched on.
  void SetUp() override {
    ZonesChannelsEditorFixture::SetUp();
    editor.Options().enableExtendedNames = true;
  }
  // Takes a 1-based channel number and reads record number - 1.
  image::ch_analog_struct Analog(int number) {
    image::ch_analog_struct a;
    editor.Channels().GetAnalog(number - 1, a);
    return a;
  }
};

TEST(CbZoneChannels, TheTableHoldsTheServicesChannels) {
  const auto& c = AustralianCbChannels();
  // Rows are checked by their 1-based channel number n against entry n - 1.
  ASSERT_EQ(c.size(), 80u);
  struct Row {
    int n;
    const char* name;
    uint32_t rx, tx;
    bool talkaround, rxOnly, selcallDisabled;
  } rows[] = {
      {1, "CBR01", 476425000, 477175000, true, false, false},  {5, "CBR05", 476525000, 477275000, true, false, true},
      {9, "CB-09", 476625000, 476625000, false, false, false}, {22, "CBT22", 476950000, 476950000, false, true, false},
      {35, "CB-35", 477275000, 477275000, false, false, true}, {41, "CBR41", 476437500, 477187500, true, false, false},
      {62, "RXO62", 476962500, 476962500, false, true, true},  {80, "CB-80", 477412500, 477412500, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.n);
    const CbChannel& ch = c[static_cast<size_t>(r.n - 1)];
    EXPECT_EQ(ch.name, r.name);
    EXPECT_EQ(ch.rxHz, r.rx);
    EXPECT_EQ(ch.txHz, r.tx);
    EXPECT_EQ(ch.talkaround, r.talkaround);
    EXPECT_EQ(ch.rxOnly, r.rxOnly);
    EXPECT_EQ(ch.selcallDisabled, r.selcallDisabled);
  }
}

TEST(CbZoneChannels, AFreeRunIsTheFirstLongEnoughOneAndTheSearchEnds) {
  struct Case {
    std::vector<std::pair<int, int>> free;
    int length;
    int expected;
  } cases[] = {
      {{{100, 178}, {300, 420}}, 80, 301},
      {{{100, 179}, {300, 420}}, 80, 101},
      {{{100, 178}, {1921, 1999}}, 80, 0},
      {{{1920, 1999}}, 80, 1921},
      {{}, 80, 0},
      {{{7, 7}}, 1, 8},
  };
  for (const Case& c : cases) {
    image::ChData channels(2000);
    // An empty list fills all records first; the case's runs are then cleared.
    std::initializer_list<std::pair<int, int>> none{};
    UseAllBut(channels, none);
    for (auto [first, last] : c.free)
      for (int i = first; i <= last; ++i) channels.Clear(i);
    EXPECT_EQ(FindFreeChannelRun(channels, c.length), c.expected) << c.expected;
  }
}

// Free records 100..178 are one short of 80, so the zone must go to records 300..379, which are
// channels 301..380.
TEST_F(CbZoneTest, TheZoneFillsTheFirstFreeZoneAndRunWhateverTheFilterShows) {
  UseAllBut(editor.Channels(), {{100, 178}, {300, 420}});
  image::ch_analog_struct base = Analog(1);
  base.id = 55;
  base.optionsA |= 0x03;
  editor.Channels().SetAnalog(0, base);
  editor.LoadChannelRows();
  // With the Group filter on, the grid shows none of the new channels.
  editor.Filters().ApplyChannelFilter(editor.Filters().FilterItemOfKind(4));

  // The new zone is placed at zone 3, named "CB", enabled, and has no priority channel (0xFFFF).
  ASSERT_TRUE(AddAustralianCbZone(editor));
  EXPECT_EQ(editor.Zones().GetName(3), "CB");
  EXPECT_TRUE(editor.Zones().IsEnabled(3));
  EXPECT_EQ(editor.Zones().GetPriorityChannel(3), 0xFFFF);
  uint16_t id = 0;
  // Record 100 starts the 79-long run, which stays empty; record 380 is the first one past the new
  // block.
  EXPECT_EQ(editor.Channels().GetType(100, id), image::ChTypeEmpty);  // the shorter run stays free
  for (int number = 301; number <= 380; ++number) {
    ASSERT_EQ(editor.Channels().GetType(number - 1, id), image::ChTypeAnalog) << number;
    ASSERT_EQ(editor.Channels().GetZone(number - 1), 3) << number;
  }
  EXPECT_EQ(editor.Channels().GetType(380, id), image::ChTypeEmpty);

  // Channel 305 is the fifth of the block, so it holds CB channel 5 (CBR05), with the table's
  // transmit and receive frequencies.
  const image::ch_analog_struct r5 = Analog(305);
  EXPECT_EQ(r5.name, "CBR05");
  EXPECT_EQ(r5.txFrequency, 477275000u);
  EXPECT_EQ(r5.rxFrequency, 476525000u);
  EXPECT_EQ(r5.flags, 0x20 | 0x02);                // scan, selcall disabled
  EXPECT_EQ(r5.optionsA, 0x80 | 0x20 | (1 << 2));  // talkaround state, talkaround, 5 W
  EXPECT_EQ(r5.optionsB, 0x10 | 0x08);             // narrow, squelch switch
  EXPECT_EQ(r5.txSubtone, 0);
  // Channel 322 holds CBT22, the receive-only entry of the table.
  EXPECT_EQ(Analog(322).flags, 0x20 | 0x40);  // CBT22 receive only
  EXPECT_EQ(Analog(335).txFrequency, 477275000u);
  EXPECT_EQ(Analog(380).rxFrequency, 477412500u);

  // Channels the button never touched keep what the grid does not show.
  EXPECT_EQ(Analog(1).id, 55);
  EXPECT_EQ(Analog(1).optionsA & 0x03, 0x03);
  EXPECT_EQ(editor.Filters().CurrentView(), ChannelView::Group);

  // The editor's OK puts them into the image.
  dialogs.ExpectMessage("Zone 3 'Empty' has no channels. \n", DialogResult::Ok, "Warning");
  ASSERT_TRUE(editor.Ok());
  image::ChData stored(2000);
  stored.ReadFromImage(*config.image, config.database);
  image::ch_analog_struct a;
  stored.GetAnalog(304, a);
  EXPECT_EQ(a.name, "CBR05");
}

// The search starts at the current zone row: row 3 (zone 4) now has a channel, so zone 5 is
// returned, while row 9 returns zone 10 at once.
TEST_F(CbZoneTest, ANamelessDisabledZoneWithAChannelIsNotFree) {
  // Zone 4's channel makes the current zone row (zone 4) unusable: zone 5.
  editor.Channels().SetAnalog(40, ZonesChannelsConfig::Analog(3, "Lone", 460000000));
  editor.LoadChannelRows();
  editor.ZoneRows().GoTo(3);
  EXPECT_EQ(FindFreeCbZone(editor), 5);
  editor.ZoneRows().GoTo(9);
  EXPECT_EQ(FindFreeCbZone(editor), 10);
}

TEST_F(CbZoneTest, WithoutAFreeZoneOrRunTheButtonSaysWhy) {
  DataTable& zones = editor.ZoneRows();
  // Names every zone row from row 3 on, so that no free zone can be found.
  for (int r = 3; r < zones.RowCount(); ++r) {
    zones.GoTo(r);
    zones.SetString("ZoneName", "Z" + std::to_string(r + 1));
    zones.Post();
  }
  dialogs.ExpectMessage(
      "No free zones found.\nTo make a free zone clear a zone's name, disable the zone and remove all channels from "
      "the zone.",
      DialogResult::Ok, kCaption);
  EXPECT_FALSE(AddAustralianCbZone(editor));

  // Freeing row 20 gives a zone, but each remaining run is 79 long, so the add fails again and
  // must leave the channel count, the zone's empty name and a warning icon.
  zones.GoTo(20);
  zones.SetString("ZoneName", "");
  zones.Post();
  UseAllBut(editor.Channels(), {{100, 178}, {1921, 1999}});
  const auto before = editor.Channels().CountChannels(false);
  dialogs.ExpectMessage(
      "Not enough free channels.\nTo add an Australian CB Zone there must be a block of at least 80 free channels in "
      "a row.",
      DialogResult::Ok, kCaption);
  EXPECT_FALSE(AddAustralianCbZone(editor));
  EXPECT_EQ(editor.Channels().CountChannels(false), before);
  zones.GoTo(20);
  EXPECT_EQ(zones.GetString("ZoneName"), "");
  EXPECT_EQ(dialogs.Prompts().back().icon, platform::DialogIcon::Warning);
}

TEST_F(CbZoneTest, CbChannelOneKeepsItsFrequencyThroughAFile) {
  // In the sample configuration the block starts at channel 13, so CB channel 1 lands there.
  ASSERT_TRUE(AddAustralianCbZone(editor));
  testing_support::TempDir dir;
  editor.Filters().ApplyChannelFilter(editor.Filters().FilterItemOfKind(1));
  dialogs.ExpectSaveFile(dir.File("cb.csv"))
      .ExpectMessage("Successfully created and wrote CSV file", DialogResult::Ok, "CSV Write");
  ExportChannelsCsv(editor, 1);
  // The CSV row lists channel 13 with transmit 477.175000 before receive 476.425000.
  EXPECT_NE(testing_support::ReadBytes(dir.File("cb.csv")).find("\r\n13,CBR01,4,0,477.175000,476.425000,"),
            std::string::npos);
  image::ch_analog_struct cb1 = Analog(13);
  // Changes the receive frequency so the import has to restore it.
  cb1.rxFrequency = 476000000;
  editor.Channels().SetAnalog(12, cb1);
  editor.LoadChannelRows();

  // The import's prompts are scripted in the order they come: the overwrite confirmation, the file
  // choice, then a band warning for the sample's channel 3.
  dialogs
      .ExpectMessage("Warning:  Importing channel data will overwrite existing channels\n\nProceed anyway?",
                     DialogResult::Ok, "Channel import")
      .ExpectOpenFile(dir.File("cb.csv"))
      .ExpectMessage(
          "Channel 3: transmit frequency 146.012500 MHz is outside the radio's band (450.000000..520.000000 MHz); "
          "kept.\r\nChannel 3: receive frequency 146.012500 MHz is outside the radio's band (450.000000..520.000000 "
          "MHz); kept.\r\n",
          DialogResult::Ok, "Warning: Importing Analog channels");
  ASSERT_TRUE(ImportChannelsCsv(editor, 1));
  EXPECT_EQ(Analog(13).rxFrequency, 476425000u);
  EXPECT_EQ(Analog(13).txFrequency, 477175000u);
}

}  // namespace
}  // namespace editors
