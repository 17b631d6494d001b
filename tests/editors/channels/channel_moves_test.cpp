#include <gtest/gtest.h>

#include "ScriptedDialogs.h"
#include "ZonesChannelsConfig.h"
#include "ZonesChannelsEditorFixture.h"
#include "editors/channels/ChannelGrouping.h"
#include "editors/channels/ZonesChannelsEditor.h"

using editors::DataTable;
using editors::FieldValue;
using editors::ZonesChannelsEditor;
using editors::ZonesChannelsMoves;
using platform::DialogResult;
using testing_support::ScriptedDialogs;

namespace {

// The fixture's configuration (zone 1: channels 1..3, zone 2: group 10 and
// channel 12) with zone 1 holding analog channels 5 and 9 and group
// channels 6..8 between them; group 6 scans 5 and then 9, and channel 9 is
// zone 1's priority channel.
class ChannelMovesTest : public ZonesChannelsEditorFixture {
 protected:
  void SetUp() override {
    ZonesChannelsEditorFixture::SetUp();
    image::ChData& channels = editor.Channels();
    channels.SetAnalog(4, ZonesChannelsConfig::Analog(0, "Five", 450100000));
    channels.SetAnalog(8, ZonesChannelsConfig::Analog(0, "Nine", 450900000));
    for (int i = 5; i <= 7; ++i) {
      image::ch_group_struct group;
      image::ResetGroupChannel(group);
      group.name = "G" + std::to_string(i + 1);
      group.members.fill(image::kNoChannel);
      group.members[0] = 4;
      group.members[1] = 8;
      channels.SetGroup(i, group);
    }
    editor.Zones().SetPriorityChannel(0, 8);
    editor.LoadZoneRows(false);
    editor.LoadChannelRows();
    editor.Options().enableZones = true;
    ShowFilter(1);  // analog: 6..8 are not shown
  }
  void ShowFilter(int kind) { editor.Filters().ApplyChannelFilter(editor.Filters().FilterItemOfKind(kind)); }
  std::string Name(int number) { return editor.Channels().GetName(number - 1); }
  int ZonePriorityRow(int zoneNumber) {
    DataTable& zones = editor.ZoneRows();
    zones.GoTo(zoneNumber - 1);
    return static_cast<int>(zones.GetInt("ZonePriChannel"));
  }
};

}  // namespace

TEST_F(ChannelMovesTest, MovingUpPastFilteredRowsExchangesTheTwoChannelsAndEveryReference) {
  EXPECT_EQ(editors::NeighbourChannel(editor.ChannelRows(), true, 9, true), 5);
  EXPECT_EQ(editor.Moves().MoveChannel(true, {9}), 5);

  EXPECT_EQ(Name(5), "Nine");
  EXPECT_EQ(Name(9), "Five");
  image::ch_group_struct group;
  editor.Channels().GetGroup(5, group);
  EXPECT_EQ(group.members[0], 8);  // the old channel 5, first in the scan order, is channel 9 now
  EXPECT_EQ(group.members[1], 4);
  EXPECT_EQ(editor.Zones().GetPriorityChannel(0), 4);
  EXPECT_EQ(ZonePriorityRow(1), 5);
  // The moved channel stays the current row.
  EXPECT_EQ(editor.ChannelRows().GetInt("Index"), 5);
  EXPECT_EQ(editor.ChannelRows().GetString("Name"), "Nine");
}

TEST_F(ChannelMovesTest, MovesStopAtTheEndsOfTheViewAndOfAZoneGroup) {
  ShowFilter(0);
  // Channel 12 is zone 2's last channel; with zones on it goes nowhere.
  const auto before = editor.Channels().GetName(11);
  EXPECT_EQ(editor.Moves().MoveChannel(false, {12}), 0);
  EXPECT_EQ(editor.Channels().GetName(11), before);
  // Channel 10 is zone 2's first: the row above is the zone's group row.
  EXPECT_EQ(editor.Moves().MoveChannel(true, {10}), 0);
  // Channel 1 is the first row of the view.
  EXPECT_EQ(editor.Moves().MoveChannel(true, {1}), 0);
  EXPECT_EQ(Name(1), "Base");

  // Without zones the rows form one list: channel 9 moves down past zone 1's
  // end to group channel 10, which keeps its members.
  editor.Options().enableZones = false;
  EXPECT_EQ(editor.Moves().MoveChannel(false, {9}), 10);
  EXPECT_EQ(Name(10), "Nine");
  uint16_t id = 0;
  EXPECT_EQ(editor.Channels().GetType(8, id), image::ChTypeGroup);
  image::ch_group_struct group;
  editor.Channels().GetGroup(8, group);
  EXPECT_EQ(group.name, "Sweep");
  EXPECT_EQ(group.members[0], 0);

  dialogs.ExpectMessage("Please select one channel to move");
  EXPECT_EQ(editor.Moves().MoveChannel(true, {1, 2}), 0);
  dialogs.ExpectMessage("Please select one channel to move");
  EXPECT_EQ(editor.Moves().MoveChannel(true, {}), 0);
}

TEST_F(ChannelMovesTest, AMoveKeepsUnsavedZoneRowEditsAndOkStoresThem) {
  DataTable& zones = editor.ZoneRows();
  zones.GoTo(1);
  zones.SetString("ZoneName", "Outback");
  zones.Post();
  zones.GoTo(2);
  zones.SetBool("IsZoneEnabled", false);  // zone 3 has no channels: no warning at OK
  zones.Post();
  ASSERT_EQ(editor.Moves().MoveChannel(true, {9}), 5);
  zones.GoTo(1);
  EXPECT_EQ(zones.GetString("ZoneName"), "Outback");
  editor.Options().enableExtendedNames = true;  // no truncation question
  ASSERT_TRUE(editor.Ok());
  image::ZoneData stored(50);
  stored.ReadFromImage(*config.image);
  EXPECT_EQ(stored.GetName(1), "Outback");
  EXPECT_FALSE(stored.IsEnabled(2));
  EXPECT_EQ(stored.GetPriorityChannel(0), 4);
}

TEST_F(ChannelMovesTest, MoveToZoneAsksAndMovesOnlyChannels) {
  // The items are the enabled zone rows, edits included.
  DataTable& zones = editor.ZoneRows();
  zones.GoTo(2);
  zones.SetBool("IsZoneEnabled", false);
  zones.Post();
  const std::vector<std::pair<int, std::string>> items = {{1, "Zone 1: Town"}, {2, "Zone 2: Rural"}};
  EXPECT_EQ(editor.Moves().MoveToZoneItems(), items);

  dialogs.ExpectMessage(
      "Select 1 or more channels to move.\nUse control-click to select multiple, or shift-click to select a range.");
  EXPECT_FALSE(editor.Moves().MoveToZone(2, {}, 0));
  dialogs.ExpectMessage("Do you really want to move 1 channel to zone 2?\n[ 5 ]", DialogResult::Cancel, "Channel move");
  EXPECT_FALSE(editor.Moves().MoveToZone(2, {5}, 5));
  EXPECT_EQ(editor.Channels().GetZone(4), 0);

  // Record 30 is empty: it keeps its zone byte.
  dialogs.ExpectMessage("Do you really want to move 3 channels to zone 2?\n[ 9 5 30 ]", DialogResult::Ok,
                        "Channel move");
  EXPECT_TRUE(editor.Moves().MoveToZone(2, {9, 5, 30}, 9));
  EXPECT_EQ(editor.Channels().GetZone(4), 1);
  EXPECT_EQ(editor.Channels().GetZone(8), 1);
  EXPECT_EQ(editor.Channels().GetZone(29), -1);
  EXPECT_EQ(editor.ChannelRows().GetInt("Index"), 9);
  EXPECT_EQ(editor.ChannelRows().GetInt("Zone"), 2);
}

TEST(ChannelGrouping, RowsGroupByTheirZoneValueAndAZoneOutsideTheTableIsRepaired) {
  ZonesChannelsConfig config;
  {
    // Channel 20 carries zone byte 60, a zone the table does not have.
    image::ChData channels(2000);
    channels.ReadFromImage(*config.image, config.database);
    channels.SetAnalog(19, ZonesChannelsConfig::Analog(60, "Stray", 450200000));
    channels.WriteToImage(*config.image, config.database);
  }
  ScriptedDialogs dialogs;
  ZonesChannelsEditor editor(*config.image, config.database);
  editor.Show();
  editor.Options().enableZones = true;
  const auto groups = editors::GroupChannelRows(editor.ChannelRows(), true);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].zone, 1);
  EXPECT_EQ(groups[0].rows.size(), 3u);
  EXPECT_EQ(groups[1].zone, 2);
  EXPECT_EQ(groups[2].zone, 61);
  EXPECT_EQ(editor.Moves().ZoneGroupCaption(2), "Zone 2 : Rural");
  EXPECT_EQ(editor.Moves().ZoneGroupCaption(61), "Zone 61 : ");
  EXPECT_EQ(editors::GroupChannelRows(editor.ChannelRows(), false).size(), 1u);

  dialogs.ExpectMessage("Do you really want to move 1 channel to zone 3?\n[ 20 ]", DialogResult::Ok, "Channel move");
  ASSERT_TRUE(editor.Moves().MoveToZone(3, {20}, 20));
  EXPECT_EQ(editor.Channels().GetZone(19), 2);
  EXPECT_EQ(editors::GroupChannelRows(editor.ChannelRows(), true).back().zone, 3);
}

TEST(ChannelMoves, AConfigurationWithoutChannelsOrEnabledZonesOpensAndMovesNothing) {
  testing_support::ConfigBuilder builder;
  image::ZoneData zones(50);
  builder.Zones(zones);  // every zone disabled
  auto image = builder.Take();
  msm::TES_MSMDatabase database;
  ScriptedDialogs dialogs;
  ZonesChannelsEditor editor(*image, database);
  editor.Show();
  editor.Options().enableZones = true;
  EXPECT_EQ(editor.ChannelRows().RowCount(), 0);
  EXPECT_TRUE(editor.Moves().MoveToZoneItems().empty());
  EXPECT_TRUE(editors::GroupChannelRows(editor.ChannelRows(), true).empty());
  dialogs.ExpectMessage("Please select one channel to move");
  EXPECT_EQ(editor.Moves().MoveChannel(true, {}), 0);
  EXPECT_EQ(editor.Moves().MoveChannel(true, {1}), 0);  // no such row in the view
  EXPECT_FALSE(editor.Moves().MoveToZone(0, {1}, 1));
  editor.Moves().ZonesPageShown();
  editor.Moves().RemoveCurrentZonePriority();
  editor.Moves().SelectZoneOfChannelRow(0);
  EXPECT_EQ(editor.ZoneRows().RowCount(), 50);
}

TEST_F(ChannelMovesTest, PriorityChoicesSetAndRemoveTheCurrentZonesPriorityChannel) {
  editor.Moves().SelectZoneOfChannelRow(2);
  EXPECT_EQ(editor.ZoneRows().GetInt("ZoneNumber"), 2);
  editor.Moves().SetCurrentZonePriority(12);
  EXPECT_EQ(ZonePriorityRow(2), 12);
  editor.Moves().SelectZoneOfChannelRow(1);
  editor.Moves().RemoveCurrentZonePriority();
  EXPECT_EQ(ZonePriorityRow(1), 0);
  EXPECT_TRUE(ZonesChannelsMoves::PriorityMenuOffered(1));
  EXPECT_TRUE(ZonesChannelsMoves::PriorityMenuOffered(2));
  EXPECT_FALSE(ZonesChannelsMoves::PriorityMenuOffered(4));
  EXPECT_FALSE(ZonesChannelsMoves::PriorityMenuOffered(15));

  // The Zones page moves off a disabled zone row.
  DataTable& zones = editor.ZoneRows();
  zones.GoTo(10);
  editor.Moves().ZonesPageShown();
  EXPECT_EQ(zones.GetInt("ZoneNumber"), 1);
}
