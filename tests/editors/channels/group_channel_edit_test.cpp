/*
 * Tests GroupChannelEdit on its own: the fixture builds zone and channel models directly and opens
 * the dialog on a group record through FillChannelIdList, SetEditData and Show. Members are stored
 * as zero-based record indexes in record.members, padded with kNoChannel, while MemberNumbers and
 * the Members helper use one-based channel numbers. Tests drive the controls and the member list,
 * then call Ok, which writes back into record.
 */
#include <gtest/gtest.h>

#include "ScriptedDialogs.h"
#include "editors/channels/GroupChannelEdit.h"
#include "image/ChData.h"
#include "image/ZoneData.h"

using editors::GroupChannelEdit;
using platform::DialogResult;
using testing_support::ScriptedDialogs;

namespace {

// Zones 1 and 2 enabled, zone 3 disabled; analog channels 1..80 in zone 1
// (channel 4 hidden), channel 90 in zone 3, a group at channel 100.
class GroupChannelEditTest : public ::testing::Test {
 protected:
  ScriptedDialogs dialogs;
  image::ZoneData zones{50};
  image::ChData channels{2000};
  // The dialog edits this struct through the pointer passed to SetEditData; Ok writes its result
  // here.
  image::ch_group_struct record;
  GroupChannelEdit edit;

  void SetUp() override {
    zones.SetName(0, "Town");
    zones.Enable(0);
    zones.SetName(1, "Rural");
    zones.Enable(1);
    for (int i = 0; i < 80; ++i) {
      image::ch_analog_struct a;
      image::ResetAnalogChannel(a);
      a.name = "CH" + std::to_string(i + 1);
      // Frequencies fall as numbers rise: channel 1 is 451000000 Hz and channel 80 is 450012500
      // Hz, so a frequency sort reverses the channel order.
      a.txFrequency = a.rxFrequency = 450000000 + 12500u * static_cast<uint32_t>(80 - i);
      // Record 3 is hidden, so channel 4 appears in the member list as "( CH4 )".
      if (i == 3) a.flags = 1 << image::kChFlagHidden;
      channels.SetAnalog(i, a);
    }
    image::ch_analog_struct far;
    image::ResetAnalogChannel(far);
    // Zone byte 2 is the disabled third zone, so channel 90 cannot be shown as a member.
    far.zone = 2;
    far.name = "Far";
    channels.SetAnalog(89, far);
    image::ResetGroupChannel(record);
    // Zone byte 1 is the second zone, selected as zone item 1 on open.
    record.zone = 1;
    record.name = "Sweep";
    record.members.fill(image::kNoChannel);
    channels.SetGroup(99, record);
  }
  // Turns one-based numbers into record indexes and clears the rest of the list to kNoChannel.
  void Members(std::initializer_list<int> numbers) {
    record.members.fill(image::kNoChannel);
    size_t k = 0;
    for (int n : numbers) record.members[k++] = static_cast<uint16_t>(n - 1);
  }
  void Open() {
    // Ids 5 and 6 are offered; an OK stores 5, as the sort test checks.
    edit.FillChannelIdList({5, 6}, 0);
    edit.zonesEnabled = true;
    edit.SetCaption("Edit Group Channel #100");
    edit.SetEditData(99, &channels, &zones, &record);
    edit.SetLongNames(false);
    edit.Show();
  }
};

}  // namespace

// SortIndex is the member's one-based position, and the zone items list only the enabled zones.
TEST_F(GroupChannelEditTest, ListsChannelsAndMembersWithCounts) {
  Members({3, 4, 1});
  Open();
  EXPECT_EQ(edit.AvailableCountText(), "[81]");
  EXPECT_EQ(edit.MemberCountText(), "[3]");
  EXPECT_EQ(edit.MemberNumbers(), (std::vector<int>{3, 4, 1}));
  edit.Members().GoTo(1);
  EXPECT_EQ(edit.Members().GetString("Name"), "( CH4 )");
  EXPECT_EQ(edit.Members().GetInt("SortIndex"), 2);
  EXPECT_EQ(edit.ZoneItems(), (std::vector<std::string>{" 1   -   Town", " 2   -   Rural"}));
  EXPECT_EQ(edit.Controls().zoneItem, 1);
}

TEST_F(GroupChannelEditTest, MembersItCannotShowAreNamedInOneWarning) {
  // Channel 100 is the group itself and gets an internal error; channels 90 and 500 are gathered
  // into one warning, and only channel 1 remains.
  Members({1, 90, 500, 100});
  dialogs.ExpectMessage("Group channel found in MAC list", DialogResult::Ok, "Internal error");
  dialogs.ExpectMessage(
      "These member channels cannot be shown and will be removed from the group by OK:\nChannel 90 is in a disabled "
      "zone\nChannel 500 is not in use\n",
      DialogResult::Ok, "Group Channel Edit");
  Open();
  EXPECT_EQ(edit.MemberNumbers(), (std::vector<int>{1}));
}

// Ok writes only the bits under 0x01C0 from the shown scan type; combinations matching no row read
// as 0 and are written back as 0, and the CTCSS options are enabled only for type 2.
TEST_F(GroupChannelEditTest, ScanTypeBitsReadExactlyAndWriteTheirRow) {
  struct Case {
    uint16_t options;
    int shown;
  };
  const Case cases[] = {{0x0000, 0}, {0x0100, 1}, {0x00C0, 2},
                        {0x0080, 3}, {0x0180, 0},  // bits 8 and 7 together: open scan
                        {0x0040, 0}};
  for (const Case& k : cases) {
    record.options = static_cast<uint16_t>(k.options | 0x0001);  // an unnamed bit rides along
    Open();
    EXPECT_EQ(edit.Controls().scanType, k.shown) << k.options;
    EXPECT_EQ(edit.CtcssOptionsEnabled(), k.shown == 2);
    ASSERT_TRUE(edit.Ok());
    const uint16_t written[] = {0, 0x100, 0xC0, 0x80};
    EXPECT_EQ(record.options & 0x01C0, written[k.shown]);
    EXPECT_EQ(record.options & 1, 1);
  }
}

// Dragging and removing renumber SortIndex in place; after the sort, channel 6 (index 5) scans
// first and the three channel 1 entries store index 0.
TEST_F(GroupChannelEditTest, AddRemoveDragAndSortKeepTheScanOrderNumbered) {
  Members({1, 2, 3, 4, 5, 6});
  Open();
  edit.DragMember(4, 0);  // the fifth member to the top
  EXPECT_EQ(edit.MemberNumbers(), (std::vector<int>{5, 1, 2, 3, 4, 6}));
  edit.RemoveMember(2);  // the third
  EXPECT_EQ(edit.MemberNumbers(), (std::vector<int>{5, 1, 3, 4, 6}));
  auto& members = edit.Members();
  for (int row = 0; row < members.RowCount(); ++row)
    EXPECT_EQ(editors::DataTable::AsInt(members.ValueAt(row, members.FieldIndex("SortIndex"))), row + 1);
  edit.DragMember(0, 3);  // down
  EXPECT_EQ(edit.MemberNumbers(), (std::vector<int>{1, 3, 4, 5, 6}));
  // The same channel may be added twice, at the end.
  edit.Available().GoTo(0);
  // Available row 0 is channel 1.
  edit.AddMember(0);
  edit.AddMember(0);
  EXPECT_EQ(edit.MemberNumbers(), (std::vector<int>{1, 3, 4, 5, 6, 1, 1}));
  // A header click: the lowest transmit frequency scans first.
  edit.SortMembersBy("TxFreq");
  EXPECT_EQ(edit.MemberNumbers(), (std::vector<int>{6, 5, 4, 3, 1, 1, 1}));
  ASSERT_TRUE(edit.Ok());
  EXPECT_EQ(record.members[0], 5);
  EXPECT_EQ(record.members[6], 0);
  EXPECT_EQ(record.members[7], image::kNoChannel);
  EXPECT_EQ(record.id, 5);
}

TEST_F(GroupChannelEditTest, AddStopsAt128Members) {
  Open();
  // Of 130 adds, only 128 are kept; Add is then disabled while Remove stays enabled.
  for (int k = 0; k < 130; ++k) edit.AddMember(k % 80);
  EXPECT_EQ(edit.Members().RecordCount(), 128);
  EXPECT_FALSE(edit.AddEnabled());
  EXPECT_TRUE(edit.RemoveEnabled());
}

TEST_F(GroupChannelEditTest, AVotingGroupOfMoreThan64AsksCancelOrIgnore) {
  record.options = 0x0080;  // busy voting
  record.members.fill(image::kNoChannel);
  for (int k = 0; k < 70; ++k) record.members[static_cast<size_t>(k)] = static_cast<uint16_t>(k);
  Open();
  const image::ch_group_struct before = record;
  // Cancel makes Ok return false with the members untouched; Ignore stores all 70.
  dialogs.ExpectMessage("Only 64 channels are allowed in a voting group", DialogResult::Cancel);
  EXPECT_FALSE(edit.Ok());
  EXPECT_EQ(record.members, before.members);
  ASSERT_EQ(dialogs.Prompts().back().buttons, platform::kButtonCancel | platform::kButtonIgnore);
  dialogs.ExpectMessage("Only 64 channels are allowed in a voting group", DialogResult::Ignore);
  EXPECT_TRUE(edit.Ok());
  EXPECT_EQ(record.members[69], 69);
  // Open scan takes all 70 without asking.
  edit.Controls().scanType = 0;
  EXPECT_TRUE(edit.Ok());
}

TEST_F(GroupChannelEditTest, HiddenAndZoneScanExcludeEachOther) {
  // Both flags are set, but on open hidden wins and zone scan is cleared; clicking zone scan
  // clears hidden, so Ok stores just one of them.
  record.flags = 1 << image::kChFlagHidden | 1 << image::kChFlagZoneScan;
  Open();
  EXPECT_TRUE(edit.Controls().hidden);
  EXPECT_FALSE(edit.Controls().zoneScan);
  edit.ZoneScanClicked(true);
  EXPECT_FALSE(edit.Controls().hidden);
  ASSERT_TRUE(edit.Ok());
  EXPECT_EQ(record.flags & 0xA0, 0x20);
}
