/*
 * Tests deleting, cutting, copying and pasting channels through editor.Operations(), plus the
 * exchange helpers of editor.Moves(), on the shared fixture configuration in which group channel
 * 10 holds channel 3. SetUp adds channel 7, a zone-2 analog channel that no group holds, so each
 * operation can be seen to act on a free channel and refuse a held one. Operations take one-based
 * channel numbers while Channels() takes record indexes. Paste takes a chooser callback that
 * receives the offered free records and returns one, or nullopt to cancel.
 */
#include <gtest/gtest.h>

#include "ScriptedDialogs.h"
#include "ZonesChannelsConfig.h"
#include "ZonesChannelsEditorFixture.h"
#include "editors/channels/ZonesChannelsEditor.h"

using editors::ZonesChannelsEditor;
using platform::DialogResult;
using testing_support::ScriptedDialogs;

namespace {

// The tail shared by the delete and cut refusals for channel 3, naming group channel 10 as its
// holder.
const char* kHeldBy10 = ".\nChannel is used in the following Group Channels:\n10 ";

class ChannelOperationsTest : public ZonesChannelsEditorFixture {
 protected:
  void SetUp() override {
    ZonesChannelsEditorFixture::SetUp();
    // Channel 7: an analog channel of zone 2 that no group holds.
    image::ch_analog_struct free = ZonesChannelsConfig::Analog(1, "Loose", 450500000);
    // The id is set so the paste test can check that a cut and pasted copy keeps id 7.
    free.id = 7;
    editor.Channels().SetAnalog(6, free);
    // The rows are rebuilt from the model, so the view includes channel 7 before any operation
    // runs.
    editor.LoadChannelRows();
  }
  // Converts the one-based number to a record index and returns only the type.
  int TypeOf(int number) {
    uint16_t id = 0;
    return editor.Channels().GetType(number - 1, id);
  }
};

}  // namespace

// Four steps: an empty selection gives a hint, Cancel at the confirmation keeps channel 7, and OK
// with 7 and 3 deletes 7 but reports 3 as held and keeps it.
TEST_F(ChannelOperationsTest, DeleteClearsFreeChannelsAndReportsHeldOnes) {
  dialogs.ExpectMessage(
      "Select 1 or more channels to delete.\nUse control-click to select multiple, or shift-click "
      "to select a range.");
  editor.Operations().DeleteChannels({});

  dialogs.ExpectMessage("Do you really want to delete 1 channel?\n[ 7 ]", DialogResult::Cancel, "Channel delete");
  editor.Operations().DeleteChannels({7});
  EXPECT_EQ(TypeOf(7), image::ChTypeAnalog);

  dialogs.ExpectMessage("Do you really want to delete 2 channels?\n[ 7 3 ]", DialogResult::Ok, "Channel delete");
  dialogs.ExpectMessage(std::string("Unable to delete Channel # 3") + kHeldBy10, DialogResult::Ok, "Delete channel(s)");
  editor.Operations().DeleteChannels({7, 3});
  EXPECT_EQ(TypeOf(7), image::ChTypeEmpty);
  EXPECT_EQ(TypeOf(3), image::ChTypeAnalog);
  // The rows follow the model.
  EXPECT_EQ(editor.ChannelRows().RowCount(), 5);
}

// Cut handles one channel only; a held channel is refused and leaves the clipboard empty, while
// cutting channel 7 empties its record and enables paste.
TEST_F(ChannelOperationsTest, CutRefusesHeldChannelsAndPasteRestoresACutOne) {
  dialogs.ExpectMessage("Please select one channel to cut - multiple channel cut is not supported.");
  editor.Operations().CutChannel({1, 2});
  dialogs.ExpectMessage(std::string("Unable to cut Channel # 3") + kHeldBy10, DialogResult::Ok, "Cut channel");
  editor.Operations().CutChannel({3});
  EXPECT_FALSE(editor.Operations().PasteEnabled());
  EXPECT_EQ(TypeOf(3), image::ChTypeAnalog);

  editor.Operations().CutChannel({7});
  EXPECT_TRUE(editor.Operations().PasteEnabled());
  EXPECT_EQ(TypeOf(7), image::ChTypeEmpty);

  editor.Options().enableZones = false;  // the copy keeps its own zone
  std::vector<int> offered;
  // The chooser puts the copy back into record 6, so name, zone byte 1, id 7 and the reselected
  // number 7 all match the cut channel.
  editor.Operations().PasteChannel([&](const std::vector<int>& free) {
    offered = free;
    return std::optional<int>(6);
  });
  ASSERT_GE(offered.size(), 2u);
  EXPECT_EQ(offered[0], 3);  // the first empty record
  EXPECT_EQ(editor.Channels().GetName(6), "Loose");
  EXPECT_EQ(editor.Channels().GetZone(6), 1);
  uint16_t id = 0;
  editor.Channels().GetType(6, id);
  EXPECT_EQ(id, 7);
  EXPECT_EQ(editor.channelToReselect, 7);
}

// Copy leaves the original in place and keeps the clipboard, so it can be pasted twice.
TEST_F(ChannelOperationsTest, CopyOfAHeldChannelPastesIntoTheCurrentZoneAndKeepsTheClipboard) {
  editor.Operations().CopyChannel({3});
  ASSERT_TRUE(editor.Operations().PasteEnabled());
  editor.Options().enableZones = true;
  // Making channel 7 the current row makes its zone, zone 2 (zone byte 1), the target of the
  // paste.
  ASSERT_TRUE(editor.ChannelRows().Locate(editor.ChannelRows().FieldIndex("Index"),
                                          editors::FieldValue(int64_t{7})));  // a row of zone 2
  editor.Operations().PasteChannel([](const std::vector<int>&) { return std::optional<int>(100); });
  EXPECT_EQ(editor.Channels().GetName(100), "Hidden");
  EXPECT_EQ(editor.Channels().GetZone(100), 1);
  EXPECT_EQ(editor.Channels().GetZone(2), 0);  // the original stays where it was
  editor.Operations().PasteChannel([](const std::vector<int>&) { return std::optional<int>(101); });
  EXPECT_EQ(editor.Channels().GetName(101), "Hidden");
  // With nullopt from the chooser nothing is pasted.
  editor.Operations().PasteChannel([](const std::vector<int>&) { return std::nullopt; });  // chooser cancelled

  dialogs.ExpectMessage("Please select one channel to copy - multiple channel copy is not supported.");
  editor.Operations().CopyChannel({});
}

TEST_F(ChannelOperationsTest, PasteRefusesWhenMemoryIsFullOrTheClipboardHoldsP25) {
  image::ch_record_struct p25;
  p25.type = image::ChTypeP25Conventional;
  // Record 50 is channel 51, the number passed to CopyChannel.
  editor.Channels().SetRaw(50, p25);
  dialogs.ExpectMessage("P25 channels are not supported by this software.", DialogResult::Ok, "Copy Channel");
  editor.Operations().CopyChannel({51});
  EXPECT_FALSE(editor.Operations().PasteEnabled());
  // The clipboard stays unusable, so the paste is refused before the chooser would be called.
  dialogs.ExpectMessage("P25 channels are not supported by this software.", DialogResult::Ok, "Paste Channel");
  editor.Operations().PasteChannel([](const std::vector<int>&) -> std::optional<int> {
    ADD_FAILURE() << "no chooser for a P25 clipboard";
    return std::nullopt;
  });

  // With every record filled, paste stops at the full-memory message without offering records.
  for (int i = 0; i < 2000; ++i)
    if (editor.Channels().IsFree(i)) editor.Channels().SetAnalog(i, ZonesChannelsConfig::Analog(0, "F", 450000000));
  dialogs.ExpectMessage("Channel memory is full.", DialogResult::Ok, "Add Channel");
  editor.Operations().PasteChannel([](const std::vector<int>&) -> std::optional<int> {
    ADD_FAILURE() << "no chooser when memory is full";
    return std::nullopt;
  });
}

TEST_F(ChannelOperationsTest, ExchangesFollowBothChannels) {
  // Each exchange rewrites references to records 0 and 6: group 10's first member and zone 1's
  // priority channel follow, and swapping twice restores them.
  editor.Moves().SwapGroupMembers(0, 6);
  image::ch_group_struct group;
  editor.Channels().GetGroup(9, group);
  EXPECT_EQ(group.members[0], 6);
  editor.Moves().SwapPriorityChannels(0, 6);
  EXPECT_EQ(editor.Zones().GetPriorityChannel(0), 6);
  editor.Moves().SwapChannelRecords(0, 6);
  EXPECT_EQ(editor.Channels().GetName(6), "Base");
  EXPECT_EQ(editor.Channels().GetName(0), "Loose");
  editor.Moves().SwapChannelRecords(0, 6);
  editor.Moves().SwapPriorityChannels(0, 6);
  EXPECT_EQ(editor.Zones().GetPriorityChannel(0), 0);

  // Channel 7's id 7 is in use in zone byte 1 (zone 2) but not in zone byte 0.
  EXPECT_TRUE(editor.Operations().IsChannelIdUsedInZone(7, 1));
  EXPECT_FALSE(editor.Operations().IsChannelIdUsedInZone(7, 0));
}
