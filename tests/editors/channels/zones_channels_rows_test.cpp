/*
 * Tests the channel-row side of ZonesChannelsEditor: subtone texts, the DCS code table, the
 * subtone lookup rows, and the group scan type held in option bits. It also tests that analog and
 * group records survive a round trip through a channel row via RowCodec. StoreChannelRows must
 * report rows it cannot store through ScriptedDialogs and still store the valid ones.
 * InitChannelTemplates must reset both templates. The ChannelRowRoundTrip fixture shows the
 * editor, applies the filter item of kind 5 and moves to row 0, so every codec call works on the
 * first row of the unfiltered list.
 */
#include <gtest/gtest.h>

#include "ScriptedDialogs.h"

using testing_support::ScriptedDialogs;
#include "editors/channels/SubtoneText.h"
#include "editors/channels/ZonesChannelsEditor.h"
#include "editors/channels/ZonesChannelsRows.h"
#include "image/EEPROM.h"
#include "image/ImageLayout.h"
#include "msm/MsmDatabase.h"

using editors::DataTable;
using editors::ZonesChannelsEditor;

TEST(SubtoneText, GivesTheListTexts) {
  const std::pair<int, const char*> cases[] = {
      {0, "OFF"},      {1, "CTC01 - 67.0Hz"}, {12, "CTC12 - 100.0Hz"}, {39, "CTC39 - 69.4Hz"}, {50, "CTC50 - 254.1Hz"},
      {51, "DCS 023"}, {52, "DCS 025"},       {154, "DCS 754"},        {155, "???"},           {255, "???"},
      {-1, "???"},
  };
  for (auto [code, text] : cases) EXPECT_EQ(SubtoneText(code), text) << code;
}

TEST(SubtoneText, DcsTableIsAscendingAndComplete) {
  // Strictly ascending, which also rules out duplicate codes.
  for (size_t i = 1; i < DcsCodeTable.size(); ++i) EXPECT_LT(DcsCodeTable[i - 1], DcsCodeTable[i]);
  EXPECT_EQ(DcsCodeTable.front(), 19);
  EXPECT_EQ(DcsCodeTable.back(), 492);
}

TEST(SubtoneText, TheLookupTableHoldsEveryCode) {
  image::EEPROM image(image::ImageSize);
  msm::TES_MSMDatabase database;
  ZonesChannelsEditor editor(image, database);
  DataTable& rows = editor.SubtoneRows();
  // One row per subtone code.
  ASSERT_EQ(rows.RowCount(), editors::kSubtoneCodeCount);
  rows.GoTo(154);
  // The row at position 154 holds code 154, so a row's position equals its code and its Name
  // matches SubtoneText for that code.
  EXPECT_EQ(rows.GetInt("Index"), 154);
  EXPECT_EQ(rows.GetString("Name"), "DCS 754");
}

TEST(GroupScanType, ReadsAndWritesTheOptionBits) {
  struct Case {
    uint16_t options;
    int type;
  };
  // Only the patterns 0x100, 0x0C0 and 0x080 read as types 1, 2 and 3. Zero and the other patterns
  // under the mask (0x1C0, 0x040) all read as 0.
  const Case cases[] = {{0x100, 1}, {0x0C0, 2}, {0x080, 3}, {0x000, 0}, {0x1C0, 0}, {0x040, 0}};
  for (const Case& c : cases) EXPECT_EQ(editors::GroupScanTypeOf(c.options), c.type) << c.options;
  for (int type = 0; type < 4; ++type) {
    uint16_t options = 0x0231;  // other bits survive
    editors::SetGroupScanType(options, type);
    EXPECT_EQ(editors::GroupScanTypeOf(options), type);
    // SetGroupScanType may change only bits under 0x1C0; the bits of 0x0231 outside that mask must
    // stay as they were.
    EXPECT_EQ(options & ~0x1C0, 0x0231 & ~0x1C0);
  }
}

class ChannelRowRoundTrip : public ::testing::Test {
 protected:
  image::EEPROM image{image::ImageSize};
  msm::TES_MSMDatabase database;
  ScriptedDialogs dialogs;
  ZonesChannelsEditor editor{image, database};
  void SetUp() override {
    editor.Show();
    // The store tests mark this filter item as every channel, so row 0 is the first channel.
    editor.Filters().ApplyChannelFilter(editor.Filters().FilterItemOfKind(5));
    editor.ChannelRows().GoTo(0);
  }
};

TEST_F(ChannelRowRoundTrip, AnalogRowsGiveTheSameRecordBack) {
  // Includes zero; the receive frequency is always 5,000,000 Hz above the transmit one.
  const uint32_t frequencies[] = {476425000, 146012500, 477412500, 136000000, 519987500, 0};
  for (uint32_t hz : frequencies) {
    image::ch_analog_struct in;
    image::ResetAnalogChannel(in);
    in.zone = 4;
    in.name = "Twelve chars";
    in.txFrequency = hz;
    in.rxFrequency = hz + 5000000;
    in.txSubtone = 50;
    in.rxSubtone = 154;
    in.flags = 0xF2;     // every mapped flag bit
    in.optionsA = 0xBC;  // talkaround state, talkaround, busy lockout, power 3
    in.optionsB = 0x1C;
    // FillAnalogRow writes the record into the current row; ReadAnalogRow rebuilds a record from
    // that same row.
    editor.RowCodec().FillAnalogRow(in);
    image::ch_analog_struct out;
    editor.RowCodec().ReadAnalogRow(out);
    EXPECT_EQ(out.txFrequency, in.txFrequency);
    EXPECT_EQ(out.rxFrequency, in.rxFrequency);
    EXPECT_EQ(out.zone, in.zone);
    EXPECT_EQ(out.name, in.name);
    EXPECT_EQ(out.flags, in.flags);
    EXPECT_EQ(out.optionsA, in.optionsA);
    EXPECT_EQ(out.optionsB, in.optionsB);
    EXPECT_EQ(out.txSubtone, 50);
    EXPECT_EQ(out.rxSubtone, 154);
    // The row carries no id or channel group id: the read-back record has id kNoChannel and
    // channelGroupId 0 whatever the input held.
    EXPECT_EQ(out.id, image::kNoChannel);
    EXPECT_EQ(out.channelGroupId, 0);
  }
  // Bits without a field are not carried.
  image::ch_analog_struct in;
  image::ResetAnalogChannel(in);
  in.flags = 0x0D;
  in.optionsA = 0x43;
  in.optionsB = 0xE3;
  // Only bits that map to a row field come back, so these patterns read back as zero in all three
  // option bytes.
  editor.RowCodec().FillAnalogRow(in);
  image::ch_analog_struct out;
  editor.RowCodec().ReadAnalogRow(out);
  EXPECT_EQ(out.flags, 0);
  EXPECT_EQ(out.optionsA, 0);
  EXPECT_EQ(out.optionsB, 0);
}

TEST_F(ChannelRowRoundTrip, GroupRowsCountMembersAndGiveThemBack) {
  image::ch_group_struct in;
  image::ResetGroupChannel(in);
  in.zone = 2;
  in.name = "Group";
  in.flags = 0xA0;
  in.options = 0x100 | 0x30;
  in.members.fill(image::kNoChannel);
  // Members 0, 100, ..., 700 fill the first eight slots; the rest stay kNoChannel.
  for (int k = 0; k < 8; ++k) in.members[static_cast<size_t>(k)] = static_cast<uint16_t>(k * 100);
  editor.RowCodec().FillGroupRow(in);
  DataTable& rows = editor.ChannelRows();
  // ChCount counts the eight members that are not kNoChannel.
  EXPECT_EQ(rows.GetInt("ChCount"), 8);
  // The MAC fields show member plus one: member 0 shows 1, member 700 shows 701, and an empty slot
  // shows 0.
  EXPECT_EQ(rows.GetInt("MAC001"), 1);
  EXPECT_EQ(rows.GetInt("MAC008"), 701);
  EXPECT_EQ(rows.GetInt("MAC009"), 0);
  // Options 0x100 gives scan type 1, as in the GroupScanType cases.
  EXPECT_EQ(rows.GetInt("ScanType"), 1);
  image::ch_group_struct out;
  editor.RowCodec().ReadGroupRow(out);
  // ReadGroupRow undoes the plus-one shift and restores kNoChannel for the empty slots.
  EXPECT_EQ(out.members, in.members);
  EXPECT_EQ(out.flags, in.flags);
  EXPECT_EQ(out.options, in.options);
  EXPECT_EQ(out.zone, 2);
  EXPECT_EQ(out.name, "Group");
}

TEST_F(ChannelRowRoundTrip, StoreChannelRowsReportsRowsItCannotStore) {
  DataTable& rows = editor.ChannelRows();
  struct Row {
    int index;
    int type;
  };
  // Types 2 and 3 are reported as unsupported, type 9 as a bad type, and an index above 2000 as
  // out of range.
  const Row bad[] = {{5, 2}, {6, 3}, {7, 9}, {2001, 1}};
  for (const Row& r : bad) {
    // Rows with indexes up to 2000 already exist and are edited in place; a larger index needs a
    // new appended row.
    if (r.index <= 2000) {
      rows.GoTo(r.index - 1);
    } else {
      rows.Append();
      rows.SetInt("Index", r.index);
    }
    rows.SetInt("Type", r.type);
    rows.Post();
  }
  // Back to row 0 so the analog record goes into the first channel.
  rows.GoTo(0);
  image::ch_analog_struct a;
  image::ResetAnalogChannel(a);
  a.name = "Stored";
  a.txFrequency = a.rxFrequency = 450000000;
  editor.RowCodec().FillAnalogRow(a);
  // Messages are expected in this order and give the channel as the row's Index minus one (Index 5
  // is reported as ch=4).
  dialogs.ExpectMessage("ch=4 is not supported by this software (P25).")
      .ExpectMessage("ch=5 is not supported by this software (P25).")
      .ExpectMessage("ch=6 !! bad type !! 9")
      .ExpectMessage("ch=2000 !! out of range !!");
  editor.StoreChannelRows();
  EXPECT_EQ(editor.Channels().GetName(0), "Stored");
  uint16_t id = 0;
  EXPECT_EQ(editor.Channels().GetType(0, id), image::ChTypeAnalog);
  EXPECT_EQ(id, image::kNoChannel);
  // The channel of the type 2 row was not stored and stays empty.
  EXPECT_EQ(editor.Channels().GetType(4, id), image::ChTypeEmpty);
}

TEST(ChannelTemplates, StartNarrowAndEmpty) {
  image::EEPROM image(image::ImageSize);
  msm::TES_MSMDatabase database;
  ZonesChannelsEditor editor(image, database);
  editor.AnalogChannelTemplate.name = "changed";
  // Resets the templates, so the name change made above is discarded.
  editor.InitChannelTemplates();
  EXPECT_EQ(editor.AnalogChannelTemplate.optionsB, 16);
  EXPECT_EQ(editor.AnalogChannelTemplate.channelGroupId, 0xFFFF);
  EXPECT_EQ(editor.AnalogChannelTemplate.name, "");
  for (uint16_t m : editor.GroupChannelTemplate.members) EXPECT_EQ(m, image::kNoChannel);
}
