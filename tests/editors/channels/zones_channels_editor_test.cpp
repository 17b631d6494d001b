/*
 * Runs ZonesChannelsEditor against the image built by ZonesChannelsConfig, with ScriptedDialogs
 * answering the message boxes queued through ExpectMessage. Most tests follow one pattern. Show
 * loads the zone rows, channel rows and option controls. The test then edits through ZoneRows,
 * ChannelRows, Channels() or Options() and calls Ok. Ok's checks and writes are probed by
 * answering Cancel or No at one prompt and reading image bytes back. TEST_F cases get a fresh
 * config and script from the fixture, while the plain TESTs build an erased EEPROM of their own.
 */
#include "editors/channels/ZonesChannelsEditor.h"

#include <gtest/gtest.h>

#include "ScriptedDialogs.h"

using testing_support::ScriptedDialogs;
#include "ZonesChannelsConfig.h"
#include "image/ChData.h"
#include "image/ImageFields.h"

using editors::DataTable;
using editors::ZonesChannelsEditor;
using platform::DialogResult;

namespace {

using image::ImageField;

// The text must match the editor's message exactly. It is worded for one long-name channel: the
// config's channel 2, "Repeater12ch", which has 12 characters.
const char* kTruncateQuestion =
    "Warning: There is 1 channel with extended names currently configured.  This will be truncated to 11 "
    "characters when displayed on the radio if extended channel name support is left disabled.\n\nDo you wish to "
    "permanently truncate this channel to 11 characters?";
// The trailing space and newline are part of the expected text. Zone 3 is loaded as enabled but
// has no channels, so every Ok with zones on raises this warning unless its text is changed.
const char* kZone3Empty = "Zone 3 'Empty' has no channels. \n";

// Goes to the channel row with this number whatever the filter; false when
// the filter hides it.
bool GoToChannel(DataTable& rows, int number) {
  // Row positions shift with the filter, so the lookup matches the Index field instead of using
  // GoTo. The channel number then stays stable across filters.
  return rows.Locate(rows.FieldIndex("Index"), editors::FieldValue(int64_t{number}));
}

// Reads the records from the image into a separate 2000-record ChData. The check then sees what Ok
// actually wrote, not the editor's in-memory copy.
image::ChData ReadChannels(const ZonesChannelsConfig& config) {
  image::ChData channels(2000);
  msm::TES_MSMDatabase database;
  channels.ReadFromImage(*config.image, database);
  return channels;
}

// Gives each test its own image and dialog script, so writes made by one Ok cannot leak into
// another test.
class ZonesChannelsEditorTest : public ::testing::Test {
 protected:
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(ZonesChannelsEditorTest, ShowLoadsZoneAndChannelRows) {
  ZonesChannelsEditor editor(*config.image, config.database);
  editor.Show();

  DataTable& zones = editor.ZoneRows();
  // There are always 50 zone rows, and row n-1 holds zone n. Zone 4 onward are undefined:
  // disabled, unnamed, with priority 0.
  ASSERT_EQ(zones.RowCount(), 50);
  struct ZoneRow {
    int number;
    const char* name;
    bool enabled;
    int priority;
  };
  const ZoneRow expectedZones[] = {
      {1, "Town", true, 1}, {2, "Rural", true, 0}, {3, "Empty", true, 0}, {4, "", false, 0}};
  for (const ZoneRow& z : expectedZones) {
    SCOPED_TRACE(z.number);
    zones.GoTo(z.number - 1);
    EXPECT_EQ(zones.GetInt("ZoneNumber"), z.number);
    EXPECT_EQ(zones.GetString("ZoneName"), z.name);
    EXPECT_EQ(zones.GetBool("IsZoneEnabled"), z.enabled);
    EXPECT_EQ(zones.GetInt("ZonePriChannel"), z.priority);
  }

  // The default filter ("All types") shows the analog and group channels.
  DataTable& channels = editor.ChannelRows();
  EXPECT_EQ(channels.RecordCount(), 2000);
  // RecordCount counts all 2000 records, while RowCount counts only those the current filter lets
  // through. Unused records are hidden here.
  EXPECT_EQ(channels.RowCount(), 5);
  EXPECT_EQ(editor.Filters().FilterItemCount(), 4);
  // FilterItemOfKind maps a filter kind to its item, and FilterKind maps it back. Kind 5 is the
  // "Every channel" filter applied further down.
  EXPECT_EQ(editor.Filters().FilterKind(editor.Filters().FilterItemOfKind(5)), 5);
  EXPECT_EQ(channels.GetInt("Index"), 1);  // channel 1 re-selected

  ASSERT_TRUE(GoToChannel(channels, 1));
  EXPECT_EQ(channels.GetInt("Type"), 1);
  EXPECT_EQ(channels.GetInt("Zone"), 1);
  EXPECT_EQ(channels.GetString("Name"), "Base");
  // The row gives frequencies as MHz floats, matching the grid's five-decimal display.
  EXPECT_DOUBLE_EQ(channels.GetFloat("TxFreq"), 476.425);
  EXPECT_DOUBLE_EQ(channels.GetFloat("RxFreq"), 476.425);
  EXPECT_EQ(channels.GetInt("TxSubtone"), 12);
  EXPECT_EQ(channels.GetInt("RxSubtone"), 51);
  EXPECT_TRUE(channels.GetBool("Scan"));
  EXPECT_TRUE(channels.GetBool("SelcallDisabled"));
  EXPECT_TRUE(channels.GetBool("TalkaroundState"));
  EXPECT_FALSE(channels.GetBool("Talkaround"));
  EXPECT_TRUE(channels.GetBool("Qmem"));
  EXPECT_TRUE(channels.GetBool("NB"));
  EXPECT_FALSE(channels.GetBool("Hidden"));
  EXPECT_EQ(channels.GetInt("TxPower"), 3);
  EXPECT_FALSE(channels.GetBool("IsLongName"));

  ASSERT_TRUE(GoToChannel(channels, 2));
  EXPECT_TRUE(channels.GetBool("IsLongName"));
  ASSERT_TRUE(GoToChannel(channels, 3));
  EXPECT_TRUE(channels.GetBool("Hidden"));
  EXPECT_DOUBLE_EQ(channels.GetFloat("TxFreq"), 146.0125);

  ASSERT_TRUE(GoToChannel(channels, 10));
  EXPECT_EQ(channels.GetInt("Type"), 4);
  EXPECT_EQ(channels.GetInt("Zone"), 2);
  EXPECT_EQ(channels.GetString("Name"), "Sweep");
  // ChCount 20 matches the member columns: MAC001 through MAC020 are set, and MAC021 up to MAC128
  // read 0.
  EXPECT_EQ(channels.GetInt("ScanType"), 2);
  EXPECT_TRUE(channels.GetBool("GrpChRSSIUsesCTCSS"));
  EXPECT_FALSE(channels.GetBool("GrpChDispNameHold"));
  EXPECT_EQ(channels.GetInt("ChCount"), 20);
  EXPECT_EQ(channels.GetInt("MAC001"), 1);
  EXPECT_EQ(channels.GetInt("MAC020"), 12);
  EXPECT_EQ(channels.GetInt("MAC021"), 0);
  EXPECT_EQ(channels.GetInt("MAC128"), 0);

  // "Every channel" shows all 2000 rows; unused ones carry only their number and type.
  editor.Filters().ApplyChannelFilter(editor.Filters().FilterItemOfKind(5));
  // Record 2000 is unused. Its Type 15 has no name in the TypeName column, so the grid shows it
  // blank.
  EXPECT_EQ(channels.RowCount(), 2000);
  ASSERT_TRUE(GoToChannel(channels, 2000));
  EXPECT_EQ(channels.GetInt("Type"), 15);
  EXPECT_EQ(channels.GetString("Name"), "");

  // The option controls as loaded.
  const auto& o = editor.Options();
  EXPECT_TRUE(o.enableZones);
  EXPECT_FALSE(o.enableExtendedNames);
  EXPECT_EQ(o.priorityCheckRate, 10);
  EXPECT_EQ(o.anlBusyCheckTimeMs, 150);
  EXPECT_TRUE(o.revoteWhileBusy);
  EXPECT_TRUE(o.forceRevoteAfterPtt);
  EXPECT_EQ(o.voteExpiryTime, 4);
  EXPECT_EQ(o.macHoldTime, 255);
  // Loading this image raises no message box, so none may be recorded before Ok.
  EXPECT_EQ(dialogs.Prompts().size(), 0u);
}

TEST_F(ZonesChannelsEditorTest, InvalidPriorityChannelsAreDroppedOnLoadWithAMessage) {
  // A hidden channel, a group and a channel of another zone may not be a
  // zone's priority channel; a channel number past the table neither.
  const std::pair<int, uint16_t> priorities[] = {{1, 9}, {2, 0}, {3, 2}, {4, 3000}};
  image::ZoneData zones(50);
  zones.ReadFromImage(*config.image);
  for (auto [zone, channel] : priorities) zones.SetPriorityChannel(zone, channel);
  zones.WriteToImage(*config.image);

  for (auto [zone, channel] : priorities)
    dialogs.ExpectMessage("Priority channel for zone " + std::to_string(zone + 1) + " is invalid - removing");
  ZonesChannelsEditor editor(*config.image, config.database);
  editor.Show();
  for (auto [zone, channel] : priorities) {
    editor.ZoneRows().GoTo(zone);
    EXPECT_EQ(editor.ZoneRows().GetInt("ZonePriChannel"), 0);
  }
  // Zero, the value the dropped entries are reset to, is accepted, while 0xFFFF is rejected.
  EXPECT_TRUE(editor.IsValidPriorityChannel(0, 0));
  EXPECT_FALSE(editor.IsValidPriorityChannel(0xFFFF, 0));
}

// Answering No to truncation and Ok to the warning makes Ok rewrite every area it owns. The
// byte-by-byte comparison then proves each write reproduces what it loaded. It also reports the
// first differing offset.
TEST_F(ZonesChannelsEditorTest, LoadAndOkWithoutEditsLeaveTheImageIdentical) {
  const std::vector<uint8_t> before = config.Bytes();
  ZonesChannelsEditor editor(*config.image, config.database);
  editor.Show();
  dialogs.ExpectMessage(kTruncateQuestion, DialogResult::No, "Truncate Extended Names?");
  dialogs.ExpectMessage(kZone3Empty, DialogResult::Ok, "Warning");
  ASSERT_TRUE(editor.Ok());
  // Changed reports that Ok wrote, not that any byte differs.
  EXPECT_TRUE(editor.Changed());
  const std::vector<uint8_t> after = config.Bytes();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], before[i]) << "image byte " << i;
}

// Ok writes in stages. The zone table, channel records and zone maps go before the empty-zone
// warning, and the option bytes and directory go after it.
TEST_F(ZonesChannelsEditorTest, CancelAtTheEmptyZoneWarningLeavesTablesWrittenAndOptionsNot) {
  ZonesChannelsEditor editor(*config.image, config.database);
  editor.Show();
  editor.ZoneRows().GoTo(0);
  editor.ZoneRows().SetString("ZoneName", "City");
  editor.ZoneRows().Post();
  // Record 1499 is channel 1500. Once the second Ok completes, the word at 1028 moves from 12 to
  // 1500.
  editor.Channels().SetAnalog(1499, ZonesChannelsConfig::Analog(0, "Far", 477000000));
  editor.Options().enablePriorityScan = true;
  // With extended names on, the truncation question is skipped, so the empty-zone warning is the
  // first prompt.
  editor.Options().enableExtendedNames = true;  // no truncation question

  dialogs.ExpectMessage(kZone3Empty, DialogResult::Cancel, "Warning");
  EXPECT_FALSE(editor.Ok());
  EXPECT_FALSE(editor.Changed());

  // What a user who goes back finds: the zone table, the channel records and
  // the zone maps are written; the option bytes and the directory are not.
  image::ZoneData zones(50);
  zones.ReadFromImage(*config.image);
  EXPECT_EQ(zones.GetName(0), "City");
  EXPECT_EQ(ReadChannels(config).GetName(1499), "Far");
  // These bytes still hold their loaded values because Cancel stopped Ok before the option write.
  EXPECT_EQ(config.image->ReadByte(35, false), 0x41);
  EXPECT_EQ(config.image->ReadByte(40, false), 0x80);
  EXPECT_EQ(config.image->ReadWord(1028, false), 12);

  // A second OK writes everything.
  dialogs.ExpectMessage(kZone3Empty, DialogResult::Ok, "Warning");
  EXPECT_TRUE(editor.Ok());
  EXPECT_TRUE(editor.Changed());
  // Only after a full Ok does byte 35 gain 0x20 on top of its loaded 0x41, and byte 40 drop to
  // 0x00.
  EXPECT_EQ(config.image->ReadByte(35, false), 0x41 | 0x20);
  EXPECT_EQ(config.image->ReadByte(40, false), 0x00);
  EXPECT_EQ(config.image->ReadWord(1028, false), 1500);
  EXPECT_EQ(config.image->ReadWord(1032, false), 3);
}

TEST_F(ZonesChannelsEditorTest, ZoneAndChannelWarningsFollowTheZonesSetting) {
  struct Case {
    const char* what;
    bool enableZones;
    bool disableAllZones;
    bool clearChannels;
    bool keepOneHidden;
    std::vector<std::string> warnings;
  };
  // With zones on and none enabled, a single "no zones" line replaces the per-zone lines such as
  // kZone3Empty. With zones off, a hidden channel still satisfies the at-least-one-channel check.
  const Case cases[] = {
      {"zones on, none enabled: no per-zone lines", true, true, false, false, {"There are no zones."}},
      {"zones off, no channel",
       false,
       false,
       true,
       false,
       {"There are no visible channels.\nRadio requires at least one channel."}},
      {"zones off, one hidden channel is enough", false, false, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs its own image because an earlier case's Ok may already have written to the
    // fixture's one.
    ZonesChannelsConfig fresh;
    const std::vector<uint8_t> before = fresh.Bytes();
    ScriptedDialogs script;
    ZonesChannelsEditor editor(*fresh.image, fresh.database);
    editor.Show();
    editor.Options().enableZones = c.enableZones;
    // Turned on so the truncation question never joins the script.
    editor.Options().enableExtendedNames = true;
    if (c.disableAllZones)
      for (int row = 0; row < 50; ++row) {
        editor.ZoneRows().GoTo(row);
        editor.ZoneRows().SetBool("IsZoneEnabled", false);
        editor.ZoneRows().SetInt("ZonePriChannel", 0);
      }
    if (c.clearChannels) {
      editor.Channels().ClearAll();
      editor.ZoneRows().GoTo(0);
      editor.ZoneRows().SetInt("ZonePriChannel", 0);  // its channel is gone
      if (c.keepOneHidden) {
        image::ch_analog_struct hidden = ZonesChannelsConfig::Analog(0, "H", 450000000);
        // Only the hidden bit is set, so this channel counts for the channel check but is not
        // visible.
        hidden.flags = 1 << image::kChFlagHidden;
        editor.Channels().SetAnalog(7, hidden);
      }
    }
    // Every listed warning is answered Cancel, so Ok must fail exactly when the list is non-empty.
    // An empty list means Ok must pass without showing any message.
    for (const std::string& w : c.warnings) script.ExpectMessage(w, DialogResult::Cancel, "Warning");
    EXPECT_EQ(editor.Ok(), c.warnings.empty());
    // Stopped: the option bytes, the directory and the lists are as they were.
    if (!c.warnings.empty()) {
      const std::vector<uint8_t> after = fresh.Bytes();
      // Only the option byte, the directory words at 1024 to 1033 and the lists area are compared.
      // Areas written before the warning may differ.
      EXPECT_EQ(after[35], before[35]);
      for (int a = 1024; a < 1034; ++a) EXPECT_EQ(after[static_cast<size_t>(a)], before[static_cast<size_t>(a)]);
      for (int a = image::ListsArea; a < image::ListsArea + image::kListsAreaSize; ++a)
        ASSERT_EQ(after[static_cast<size_t>(a)], before[static_cast<size_t>(a)]);
    }
  }
}

TEST_F(ZonesChannelsEditorTest, ChannelTableThatDoesNotFitStopsAfterTheZoneTable) {
  ZonesChannelsEditor editor(*config.image, config.database);
  editor.Show();
  editor.Options().enableExtendedNames = true;
  editor.ZoneRows().GoTo(1);
  editor.ZoneRows().SetString("ZoneName", "Wide");
  // Every record used, and a group of 128 members that needs 15 extension records.
  image::ChData& channels = editor.Channels();
  // Filling all 2000 records leaves no room for the extension records a full group needs.
  for (int i = 0; i < 2000; ++i) channels.SetAnalog(i, ZonesChannelsConfig::Analog(0, "X", 450000000));
  image::ch_group_struct group;
  image::ResetGroupChannel(group);
  // Members 0 through 127 fill all 128 member slots.
  for (int k = 0; k < 128; ++k) group.members[static_cast<size_t>(k)] = static_cast<uint16_t>(k);
  channels.SetGroup(1999, group);

  dialogs.ExpectMessage("Unable to save channel data - insufficient space", DialogResult::Ok, "Save Channel Data");
  EXPECT_FALSE(editor.Ok());
  image::ZoneData zones(50);
  zones.ReadFromImage(*config.image);
  // The zone table was written before the size check failed. The channel records were not, so
  // record 0 still reads "Base" rather than "X".
  EXPECT_EQ(zones.GetName(1), "Wide");
  EXPECT_EQ(ReadChannels(config).GetName(0), "Base");  // channel records untouched
}

TEST_F(ZonesChannelsEditorTest, TooManyP25ChannelsStopBeforeAnythingIsWritten) {
  ZonesChannelsEditor editor(*config.image, config.database);
  editor.Show();
  image::ch_record_struct p25;
  p25.type = image::ChTypeP25Conventional;
  // Records 100 to 1171 make exactly 1072 P25 channels. That is the limit itself, so Ok passes
  // this check and goes on to the later prompts.
  for (int i = 100; i < 100 + 1072; ++i) editor.Channels().SetRaw(i, p25);
  dialogs.ExpectMessage(kTruncateQuestion, DialogResult::No);
  dialogs.ExpectMessage(kZone3Empty, DialogResult::Cancel);
  // Cancel at the empty-zone warning ends this Ok after the table writes, which is why the
  // snapshot is taken afterwards.
  EXPECT_FALSE(editor.Ok());  // 1072 pass the limit

  // One more P25 record makes 1073. Ok now fails with the error before any write, so the image
  // stays byte-identical to the snapshot.
  editor.Channels().SetRaw(1500, p25);
  const std::vector<uint8_t> afterFirst = config.Bytes();
  dialogs.ExpectMessage(
      "Too many P25 channels (1073).\nMaximum of 1072 P25 Conventional/Trunking channels is supported.",
      DialogResult::Ok, "Error");
  EXPECT_FALSE(editor.Ok());
  EXPECT_EQ(config.Bytes(), afterFirst);
}

TEST_F(ZonesChannelsEditorTest, LongNameQuestionIsAskedOnceAndYesTruncates) {
  {
    ZonesChannelsEditor editor(*config.image, config.database);
    editor.Show();
    // Answering No disarms the question for this editor's later Ok calls. The name then keeps all
    // 12 characters, and byte 40 keeps its 0x80 bit.
    dialogs.ExpectMessage(kTruncateQuestion, DialogResult::No);
    dialogs.ExpectMessage(kZone3Empty, DialogResult::Cancel);
    EXPECT_FALSE(editor.Ok());
    // Disarmed by the No: the second OK does not ask again.
    dialogs.ExpectMessage(kZone3Empty, DialogResult::Ok);
    EXPECT_TRUE(editor.Ok());
    EXPECT_EQ(ReadChannels(config).GetName(1), "Repeater12ch");
    EXPECT_EQ(config.image->ReadByte(40, false) & 0x80, 0x80);
  }
  ZonesChannelsEditor editor(*config.image, config.database);
  // A new editor's Show arms the question again. Yes cuts the name to 11 characters, giving
  // "Repeater12c".
  editor.Show();  // showing arms the question again
  dialogs.ExpectMessage(kTruncateQuestion, DialogResult::Yes);
  dialogs.ExpectMessage(kZone3Empty, DialogResult::Ok);
  EXPECT_TRUE(editor.Ok());
  EXPECT_EQ(ReadChannels(config).GetName(1), "Repeater12c");
}

TEST_F(ZonesChannelsEditorTest, OkWritesOptionFieldsAndKeepsTheUnownedBits) {
  // Every bit of both fields starts set. Ok must then rewrite only the bits it owns and keep the
  // others, which the expected values check.
  image::WriteField(*config.image, ImageField::VotingOptions, 0xFFFF, false);
  image::WriteField(*config.image, ImageField::ZoneOptions, 0xFF, false);  // zones off, every other bit set
  ZonesChannelsEditor editor(*config.image, config.database);
  editor.Show();
  auto& o = editor.Options();
  EXPECT_FALSE(o.enableZones);
  o.enablePriorityScan = false;
  o.exitOnPriorityChannel = false;
  o.priScanTransmitOnHoldChannel = false;
  o.priorityCheckIntervalAnalogue = false;
  o.pttOnHomeChannel = false;
  o.enableGlobalBusyLockout = true;
  o.forcedRevoteTime = 7;
  // Zones are off here, so the empty-zone warning is not raised and only the truncation question
  // is queued.
  dialogs.ExpectMessage(kTruncateQuestion, DialogResult::No);
  ASSERT_TRUE(editor.Ok());
  EXPECT_EQ(config.image->ReadWord(1014, false), 0x0016);  // bits 1, 2, 4 only
  EXPECT_EQ(config.image->ReadByte(35, false), 0x59);      // bits 0, 3, 4, 6 kept
  EXPECT_EQ(config.image->ReadByte(38, false), 0x5A);
  EXPECT_EQ(config.image->ReadByte(42, false), 0x20);
  EXPECT_EQ(config.image->ReadByte(1012, false), 7);
  EXPECT_EQ(config.image->ReadByte(1024, false), 1);
  EXPECT_EQ(config.image->ReadWord(1026, false), 0x7000);
  EXPECT_EQ(config.image->ReadWord(1030, false), 26000);
}

TEST(ZonesChannelsEditor, ErasedImageLoadsOptionsInsideTheirRanges) {
  // With every byte 0xFF, each option still loads a value inside its range. For example,
  // voteExpiryTime reads 0 and anlBusyCheckTimeMs reads 100, and no channel row appears.
  image::EEPROM image(image::ImageSize);  // every byte 0xFF
  msm::TES_MSMDatabase database;
  ScriptedDialogs dialogs;
  ZonesChannelsEditor editor(image, database);
  editor.Show();
  const auto& o = editor.Options();
  EXPECT_EQ(o.voteExpiryTime, 0);
  EXPECT_EQ(o.anlBusyCheckTimeMs, 100);
  EXPECT_EQ(o.priorityCheckIntervalAnalogueSeconds, 2);
  EXPECT_EQ(o.rssiLet, 255);
  EXPECT_EQ(o.priorityCheckRate, 63);
  EXPECT_EQ(o.fastVoteThreshold, 65);
  EXPECT_EQ(editor.ChannelRows().RowCount(), 0);
  EXPECT_EQ(editor.HighestUsedChannel(), 0);
}

TEST(ZonesChannelsEditor, BandIndexAndCbZoneFollowTheRadioType) {
  struct Case {
    uint8_t type, bandBits;
    int bandIndex;
    bool cb;
  };
  // Each case pairs a radio type byte and band bits with the expected result. For example, 0xA0
  // with 0x20 gives band index 1 and no CB zone, while 0x40 with 0x60 gives index 3 with a CB
  // zone.
  const Case cases[] = {{0xA0, 0x20, 1, false}, {0xC0, 0x40, 2, true}, {0xE0, 0x00, 3, true}, {0x40, 0x60, 3, true}};
  for (const Case& c : cases) {
    image::EEPROM image(image::ImageSize);
    msm::TES_MSMDatabase database;
    ScriptedDialogs dialogs;
    // The third argument carries a type byte, band bits and two flags. The analog test below
    // passes both flags false.
    ZonesChannelsEditor editor(image, database, {c.type, c.bandBits, true, true});
    editor.Show();
    EXPECT_EQ(editor.BandIndex(), c.bandIndex) << int(c.type);
    EXPECT_EQ(editor.AddCbZoneEnabled(), c.cb) << int(c.type);
  }
}

TEST_F(ZonesChannelsEditorTest, WithoutTheAnalogFeatureAnalogRowsAreNotShownOrStored) {
  ZonesChannelsEditor editor(*config.image, config.database, {0xE0, 0x40, false, false});
  editor.Show();
  // The analog filter item is absent, so FilterKind 1 has no item and only three filters remain.
  EXPECT_EQ(editor.Filters().FilterItemCount(), 3);
  EXPECT_EQ(editor.Filters().FilterItemOfKind(1), -1);
  // Analog rows are not loaded, so the group channel 10 is the only visible row.
  EXPECT_EQ(editor.ChannelRows().RowCount(), 1);  // the group only
  editor.ChannelRows().SetString("Name", "Renamed");
  editor.ChannelRows().Post();
  // StoreChannelRows writes the edited row back to record 9. Analog record 0, which had no row,
  // keeps "Base".
  editor.StoreChannelRows();
  EXPECT_EQ(editor.Channels().GetName(9), "Renamed");
  EXPECT_EQ(editor.Channels().GetName(0), "Base");
}
