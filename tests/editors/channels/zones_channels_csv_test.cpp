// CSV import and export of zones, analog channels and group channels: the
// round trip through files back to the same image, the values that must not
// reach a record unchecked, the file's own problems, and cross-checks of the
// files with Python's csv module.

#include <gtest/gtest.h>

#include <cstdio>

#include "CommaLocale.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "ZonesChannelsConfig.h"
#include "ZonesChannelsEditorFixture.h"
#include "editors/channels/ChannelLookups.h"
#include "editors/channels/ZonesChannelsCsv.h"
#include "editors/channels/ZonesChannelsEditor.h"
#include "editors/channels/ZonesChannelsRows.h"

namespace editors {
namespace {

using platform::DialogIcon;
using platform::DialogResult;
using testing_support::ReadBytes;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;
using testing_support::WriteBytes;

// These two codes are used both as filter kinds and as the values of the rows' Type column.
constexpr int kAnalog = 1;
constexpr int kGroup = 4;
// The scripted dialogs must receive these exact texts, including the double space and the trailing
// space and newline.
const char* kZone3Empty = "Zone 3 'Empty' has no channels. \n";
const char* kOverwrite = "Warning:  Importing channel data will overwrite existing channels\n\nProceed anyway?";
const char* kWritten = "Successfully created and wrote CSV file";
// The fixture's hidden channel 3 lies outside the 450..520 MHz band.
const char* kChannel3OutOfBand =
    "Channel 3: transmit frequency 146.012500 MHz is outside the radio's band (450.000000..520.000000 MHz); kept.\r\n"
    "Channel 3: receive frequency 146.012500 MHz is outside the radio's band (450.000000..520.000000 MHz); kept.\r\n";

// The 19 analog columns in file order, the same count that AnalogChannelsCsvColumns reports.
std::string AnalogHeader() {
  return "Index,Name,Zone,Hidden,TxFreq,RxFreq,TxSubtone,RxSubtone,AddtoZoneScan,NB,SqlSw,QuietMem,Talkaround,"
         "TalkaroundState,BusyLockout,RxOnly,SecallDisabled,EnDigSelcall,TxPower";
}

// Builds 8 fixed columns plus 128 member columns, 136 in all. "%03d" pads the numbers, so the
// names run CHAN001..CHAN128. Each one, ",CHAN128" at most, fits the 16-byte buffer.
std::string GroupHeader() {
  std::string header = "Index,Name,Zone,Hidden,ScanType,AddtoZoneScan,RSSIUsesCTCSS,DispNameWhileHolding";
  for (int k = 1; k <= 128; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, ",CHAN%03d", k);
    header += name;
  }
  return header;
}

// A group row of the file: the first fields as given, the rest of the 128
// member slots empty (0).
std::string GroupLine(const std::string& start, int members) {
  // `members` tells how many member values `start` already holds. For example, start with 3
  // members gets 125 ",0" fields appended, so the row has 136 fields.
  std::string line = start;
  for (int k = members; k < 128; ++k) line += ",0";
  return line + "\r\n";
}

// Each helper scripts its dialogs before it calls the import or export, in the order the code
// shows them.
class ZonesChannelsCsvTest : public ZonesChannelsEditorFixture {
 protected:
  TempDir dir;

  void SetUp() override {
    ZonesChannelsEditorFixture::SetUp();
    // With extended names already on, names longer than 11 characters raise no question during
    // imports or at OK.
    editor.Options().enableExtendedNames = true;  // no long-name questions
  }
  // The channel imports and exports work on the filter of their kind, so every channel helper
  // applies that filter first.
  void Filter(int kind) { editor.Filters().ApplyChannelFilter(editor.Filters().FilterItemOfKind(kind)); }

  // Returns the raw bytes, so tests can compare the exact output, including the CRLF line ends.
  std::string ExportZones() {
    dialogs.ExpectSaveFile(dir.File("zones.csv")).ExpectMessage(kWritten, DialogResult::Ok, "CSV Write");
    ExportZonesCsv(editor);
    return ReadBytes(dir.File("zones.csv"));
  }
  std::string ExportChannels(int kind, const std::string& name) {
    Filter(kind);
    dialogs.ExpectSaveFile(dir.File(name)).ExpectMessage(kWritten, DialogResult::Ok, "CSV Write");
    ExportChannelsCsv(editor, kind);
    return ReadBytes(dir.File(name));
  }
  void ImportZones(const std::string& name, const std::string& warning = "") {
    dialogs.ExpectOpenFile(dir.File(name));
    // A zone import shows at most one warning box, which collects every problem it listed.
    if (!warning.empty()) dialogs.ExpectMessage(warning, DialogResult::Ok, "Warning: Importing Zones");
    ImportZonesCsv(editor);
  }
  // Imports the named file under the filter of `kind`; a non-empty warning
  // expects that box.
  bool ImportChannels(int kind, const std::string& name, const std::string& warning = "") {
    Filter(kind);
    dialogs.ExpectMessage(kOverwrite, DialogResult::Ok, "Channel import").ExpectOpenFile(dir.File(name));
    if (!warning.empty())
      dialogs.ExpectMessage(
          warning, DialogResult::Ok,
          kind == kAnalog ? "Warning: Importing Analog channels" : "Warning: Importing Group channels");
    // The result is what ImportChannelsCsv reports: false when the import is cancelled or the file
    // cannot be read.
    return ImportChannelsCsv(editor, kind);
  }
  bool ImportChannelText(int kind, const std::string& text, const std::string& warning = "") {
    WriteBytes(dir.File("in.csv"), text);
    return ImportChannels(kind, "in.csv", warning);
  }
  // Takes a 1-based channel number, as the files and rows use, and reads the model at number-1.
  image::ch_analog_struct Analog(int number) {
    image::ch_analog_struct a;
    editor.Channels().GetAnalog(number - 1, a);
    return a;
  }
  image::ch_group_struct Group(int number) {
    image::ch_group_struct g;
    editor.Channels().GetGroup(number - 1, g);
    return g;
  }
  // Returns only the type code. The id that GetType fills in is discarded.
  int Type(int number) {
    uint16_t id = 0;
    return editor.Channels().GetType(number - 1, id);
  }
  // Snapshots all 2000 raw records. Comparing two snapshots with == proves an import changed
  // nothing.
  std::vector<image::ch_record_struct> Records() {
    std::vector<image::ch_record_struct> records(2000);
    for (int i = 0; i < 2000; ++i) editor.Channels().GetRaw(i, records[static_cast<size_t>(i)]);
    return records;
  }
};

TEST_F(ZonesChannelsCsvTest, ExportClearImportAndOkGiveTheSameImageWithIdsAndHiddenBitsKept) {
  // What the grid has no column for: ids, the channel group id, option bits.
  image::ch_analog_struct base = Analog(1);
  base.id = 77;
  base.channelGroupId = 0x1234;
  base.optionsA |= 0x03;
  base.flags |= 0x09;
  editor.Channels().SetAnalog(0, base);
  image::ch_group_struct group = Group(10);
  group.id = 88;
  group.options |= 0x0F;
  group.flags |= 0x01;
  editor.Channels().SetGroup(9, group);
  editor.LoadChannelRows();
  // OK writes the changes to the image and warns about the fixture's empty zone 3.
  dialogs.ExpectMessage(kZone3Empty, DialogResult::Ok, "Warning");
  ASSERT_TRUE(editor.Ok());
  const std::vector<uint8_t> before = config.Bytes();
  // OK closed the editor; it is opened again on that image.
  SetUp();

  ExportZones();
  ExportChannels(kAnalog, "analog.csv");
  ExportChannels(kGroup, "group.csv");

  // Clear every value the files hold.
  DataTable& zones = editor.ZoneRows();
  for (int r = 0; r < zones.RowCount(); ++r) {
    zones.GoTo(r);
    zones.SetString("ZoneName", "");
    zones.SetBool("IsZoneEnabled", false);
    zones.SetInt("ZonePriChannel", 0);
    zones.Post();
  }
  // Every analog and group row gets values different from the exported ones (zone 50, 470 MHz, all
  // flags off, no members). Only then can the imports be seen restoring them.
  Filter(5);
  DataTable& rows = editor.ChannelRows();
  for (int r = 0; r < rows.RowCount(); ++r) {
    rows.GoTo(r);
    const int64_t type = rows.GetInt("Type");
    if (type != kAnalog && type != kGroup) continue;
    rows.SetString("Name", "x");
    rows.SetInt("Zone", 50);
    for (const char* field : {"Hidden", "Scan", "NB", "SqlSw", "Qmem", "Talkaround", "TalkaroundState", "BusyLockout",
                              "RxOnly", "SelcallDisabled", "DigiSelcall", "GrpChRSSIUsesCTCSS", "GrpChDispNameHold"})
      rows.SetBool(field, false);
    for (const char* field : {"TxSubtone", "RxSubtone", "TxPower", "ScanType"}) rows.SetInt(field, 0);
    rows.SetFloat("TxFreq", 470.0);
    rows.SetFloat("RxFreq", 470.0);
    for (int k = 0; k < 128; ++k) rows.SetInt(MemberFieldName(k), 0);
    rows.Post();
  }
  // Storing and then reloading puts the cleared rows through the model. The assertion proves the
  // clearing reached it.
  editor.StoreChannelRows();
  editor.LoadChannelRows();
  ASSERT_EQ(Analog(1).name, "x");

  ImportZones("zones.csv");
  // The analog file contains hidden channel 3, so its out-of-band lines are expected.
  ASSERT_TRUE(ImportChannels(kAnalog, "analog.csv", kChannel3OutOfBand));
  ASSERT_TRUE(ImportChannels(kGroup, "group.csv"));
  EXPECT_EQ(Analog(1).id, 77);
  EXPECT_EQ(Analog(1).channelGroupId, 0x1234);
  EXPECT_EQ(Group(10).id, 88);
  dialogs.ExpectMessage(kZone3Empty, DialogResult::Ok, "Warning");
  ASSERT_TRUE(editor.Ok());
  const std::vector<uint8_t> after = config.Bytes();
  // Byte for byte, the image after clear, import and OK must equal the image from before the
  // export.
  for (size_t i = 0; i < after.size(); ++i)
    ASSERT_EQ(after[i], before[i]) << "the image differs after the round trip at " << i;
}

TEST_F(ZonesChannelsCsvTest, ExportsWriteTheLayoutsInNumberOrderWithTheirDialogTexts) {
  // The zone grid ordered otherwise; the file is still in zone order.
  editor.ZoneRows().SetOrder("ZoneName");
  const std::string zones = ExportZones();
  // An rfind at position 0 is a prefix test: the header, then the first four zones. Zone 4 is
  // empty and disabled.
  EXPECT_EQ(zones.rfind("Zone,Name,Enabled,PriChannel\r\n1,Town,1,1\r\n2,Rural,1,0\r\n3,Empty,1,0\r\n4,,0,0\r\n", 0),
            0u)
      << zones;
  // 51 line ends are the header plus 50 zone rows.
  EXPECT_EQ(std::count(zones.begin(), zones.end(), '\n'), 51);
  EXPECT_NE(zones.find("\r\n50,,0,0\r\n"), std::string::npos);

  // Index 3 of the power levels writes 25 W; the rows stay as they were.
  Filter(kAnalog);
  // The cursor is put on channel 12. After the export, both the row count and the cursor must be
  // unchanged.
  editor.channelToReselect = 12;
  editor.LocateCurrentChannel();
  const int rowsBefore = editor.ChannelRows().RowCount();
  const std::string analog = ExportChannels(kAnalog, "analog.csv");
  // Only analog channels 1, 2, 3 and 12 are written. Frequencies have six decimals, and channel
  // 1's power index 3 is written as 25 W.
  EXPECT_EQ(analog, AnalogHeader() +
                        "\r\n1,Base,1,0,476.425000,476.425000,12,51,1,1,0,1,0,1,0,0,1,0,25\r\n"
                        "2,Repeater12ch,1,0,477.275000,477.275000,0,0,0,1,0,0,0,0,0,0,0,0,1\r\n"
                        "3,Hidden,1,1,146.012500,146.012500,0,0,0,1,0,0,0,0,0,0,0,0,1\r\n"
                        "12,Farm,2,0,450.000000,450.000000,0,0,0,1,0,0,0,0,0,0,0,0,1\r\n");
  EXPECT_EQ(editor.ChannelRows().RowCount(), rowsBefore);
  EXPECT_EQ(editor.ChannelRows().GetInt("Index"), 12);

  // Group 10 lists members 1, 2 and 3, then 12 seventeen times (k = 3..19), which makes 20
  // members. GroupLine pads the remaining 108 slots with zeros.
  std::string members = "10,Sweep,2,0,rssi,1,1,0,1,2,3";
  for (int k = 3; k < 20; ++k) members += ",12";
  EXPECT_EQ(ExportChannels(kGroup, "group.csv"), GroupHeader() + "\r\n" + GroupLine(members, 20));

  struct Request {
    const char* title;
    const char* name;
    const char* filter;
  };
  // The save requests are expected in export order. The zone export has an empty title and its own
  // filter text.
  const Request expected[] = {
      {"", "exportZones.csv", "CSV (comma separated variables)|*.csv"},
      {"Export Analog channels to CSV file", "exportAnlg.csv", "CSV Files|*.csv"},
      {"Export Group channels to CSV file", "exportGrpCh.csv", "CSV Files|*.csv"},
  };
  std::vector<platform::FileRequest> requests;
  // Only the save-file prompts are kept. The success messages recorded between them are skipped.
  for (const auto& prompt : dialogs.Prompts())
    if (prompt.kind == testing_support::RecordedPrompt::Kind::SaveFile) requests.push_back(prompt.file);
  ASSERT_EQ(requests.size(), std::size(expected));
  for (size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].title, expected[i].title);
    EXPECT_EQ(requests[i].defaultName, expected[i].name);
    EXPECT_EQ(requests[i].filter, expected[i].filter);
    EXPECT_EQ(requests[i].defaultExt, "csv");
  }
}

TEST_F(ZonesChannelsCsvTest, ImportsApplyRowsByNumberAndListWhatTheLookupsChanged) {
  // The first line of the data is a header row whose last name differs from "PriChannel". Zones 51
  // and 0 are out of range, zone 4 is enabled by 7, and zone 2 gets priority channel 12.
  WriteBytes(dir.File("zones.csv"),
             "Zone,Name,Enabled,Priority\r\n51,Nowhere,1,0\r\n0,Null,1,0\r\n4,Hill,7,0\r\n2,Farms,0,12\r\n");
  // Header names are numbered from 0, so "Priority" is field #3. A mismatched header is only
  // listed, and the rows are still read.
  ImportZones("zones.csv",
              "Field #3 header 'Priority' does not match expected 'PriChannel'.\r\n"
              "Zone 51 is not a zone number (1..50). Ignoring row.\r\n"
              "Zone 0 is not a zone number (1..50). Ignoring row.\r\n");
  DataTable& zones = editor.ZoneRows();
  // The import leaves the zone cursor on the first row.
  EXPECT_EQ(zones.CurrentRow(), 0);
  zones.GoTo(3);
  EXPECT_EQ(zones.GetString("ZoneName"), "Hill");
  // Any nonzero Enabled value, 7 here, counts as enabled.
  EXPECT_TRUE(zones.GetBool("IsZoneEnabled"));
  zones.GoTo(1);
  EXPECT_EQ(zones.GetString("ZoneName"), "Farms");
  EXPECT_FALSE(zones.GetBool("IsZoneEnabled"));
  EXPECT_EQ(zones.GetInt("ZonePriChannel"), 12);
  EXPECT_EQ(editor.Zones().GetName(3), "") << "zone rows reach the zone model only at OK";

  // Power 7 falls back to 1 W; row 10 names the group channel, which the
  // analog channel replaces.
  ASSERT_TRUE(
      ImportChannelText(kAnalog,
                        AnalogHeader() + "\r\n1,Base,1,0,476.425,476.425,12,51,1,1,0,1,0,1,0,0,1,0,7\r\n"
                                         "10,NowAnalog,2,0,460.5,465.5,0,0,1,0,1,0,0,0,1,0,0,1,10\r\n",
                        "Channel 1: transmit power 7 W is not a power level (1, 5, 10 or 25 W); 1 W taken.\r\n"));
  EXPECT_EQ(Analog(1).optionsA & 0x0C, 0);
  ASSERT_EQ(Type(10), image::ChTypeAnalog);
  EXPECT_EQ(Analog(10).name, "NowAnalog");
  EXPECT_EQ(Analog(10).txFrequency, 460500000u);
  EXPECT_EQ(Analog(10).rxFrequency, 465500000u);
  EXPECT_EQ(Analog(10).optionsA & 0x0C, PowerIndexOfValue(10) << 2);
  EXPECT_EQ(Analog(10).optionsA & 0x10, 0x10);  // busy lockout
  EXPECT_EQ(Analog(10).zone, 1);

  // PRIO is no scan type (open); prio is; 0 leaves a member slot empty.
  ASSERT_TRUE(
      ImportChannelText(kGroup,
                        GroupHeader() + "\r\n" + GroupLine("20,Loud,2,0,PRIO,1,0,1,1,0,12", 3) +
                            GroupLine("21,Quiet,1,1,prio,0,0,0,2", 1),
                        "Channel 20: scan type 'PRIO' is not one of open, prio, rssi or busy; open taken.\r\n"));
  ASSERT_EQ(Type(20), image::ChTypeGroup);
  EXPECT_EQ(GroupScanTypeOf(Group(20).options), 0);
  EXPECT_EQ(Group(20).options & 0x10, 0x10);  // display name while holding
  // Members are 1-based in the file. Member 1 is stored as 0, a 0 in the file leaves the slot at
  // kNoChannel, and 12 is stored as 11.
  EXPECT_EQ(Group(20).members[0], 0);
  EXPECT_EQ(Group(20).members[1], image::kNoChannel);
  EXPECT_EQ(Group(20).members[2], 11);
  EXPECT_EQ(GroupScanTypeOf(Group(21).options), 1);
  // Channel 21's Hidden value of 1 sets flag 0x80.
  EXPECT_EQ(Group(21).flags & 0x80, 0x80);
  // Model channel 20 is file channel 21, and its zone 1 is stored as 0.
  EXPECT_EQ(editor.Channels().GetZone(20), 0);
}

TEST_F(ZonesChannelsCsvTest, ValuesARecordCannotHoldSkipTheirRowAndAreListed) {
  const auto before = Records();
  // Each row breaks one check. The last two also fail to parse: row 9 has "x" as the Tx subtone,
  // and row 10 has 5 fields.
  const std::string analog = AnalogHeader() +
                             "\r\n0,Zero,1,0,460,460,0,0,0,0,0,0,0,0,0,0,0,0,1\r\n"
                             "2001,Past,1,0,460,460,0,0,0,0,0,0,0,0,0,0,0,0,1\r\n"
                             "1,NoZone,0,0,460,460,0,0,0,0,0,0,0,0,0,0,0,0,1\r\n"
                             "1,FarZone,51,0,460,460,0,0,0,0,0,0,0,0,0,0,0,0,1\r\n"
                             "1,Tone,1,0,460,460,155,0,0,0,0,0,0,0,0,0,0,0,1\r\n"
                             "1,Tone,1,0,460,460,0,-1,0,0,0,0,0,0,0,0,0,0,1\r\n"
                             "1,High,1,0,838.8608,460,0,0,0,0,0,0,0,0,0,0,0,0,1\r\n"
                             "1,Below,1,0,460,-0.5,0,0,0,0,0,0,0,0,0,0,0,0,1\r\n"
                             "1,Word,1,0,460,460,x,0,0,0,0,0,0,0,0,0,0,0,1\r\n"
                             "1,Short,1,0,460\r\n";
  // Parse errors are listed first and value errors after them, each group in row order. Fields are
  // numbered from 0, so TxSubtone, the seventh column, is field #6. A rejected row leaves its
  // record untouched.
  ASSERT_TRUE(
      ImportChannelText(kAnalog, analog,
                        "Data row #9 field #6 'x' is not a valid integer. Ignoring row.\r\n"
                        "Data row #10 does not have expected number of fields, 5 instead of 19. Ignoring row.\r\n"
                        "Channel 0 is not a channel number (1..2000). Ignoring row.\r\n"
                        "Channel 2001 is not a channel number (1..2000). Ignoring row.\r\n"
                        "Channel 1: zone 0 is not a zone number (1..50). Ignoring row.\r\n"
                        "Channel 1: zone 51 is not a zone number (1..50). Ignoring row.\r\n"
                        "Channel 1: Tx subtone 155 is not a subtone code (0..154). Ignoring row.\r\n"
                        "Channel 1: Rx subtone -1 is not a subtone code (0..154). Ignoring row.\r\n"
                        "Channel 1: transmit frequency 838.860800 MHz cannot be stored. Ignoring row.\r\n"
                        "Channel 1: receive frequency -0.500000 MHz cannot be stored. Ignoring row.\r\n"));
  EXPECT_TRUE(Records() == before);

  // Member numbers are checked too, and members are counted from 1 in the messages. One bad member
  // skips the whole row.
  ASSERT_TRUE(ImportChannelText(kGroup,
                                GroupHeader() + "\r\n" + GroupLine("10,Sweep,2,0,open,1,0,0,1,2001", 2) +
                                    GroupLine("10,Sweep,2,0,open,1,0,0,-3", 1),
                                "Channel 10: member 2 is 2001, not a channel number (0..2000). Ignoring row.\r\n"
                                "Channel 10: member 1 is -3, not a channel number (0..2000). Ignoring row.\r\n"));
  EXPECT_TRUE(Records() == before);

  WriteBytes(dir.File("zones.csv"), "Zone,Name,Enabled,PriChannel\r\n1,Town,1,2001\r\n2,Rural,1,-1\r\n");
  ImportZones("zones.csv",
              "Zone 1: priority channel 2001 is not a channel number (0..2000). Ignoring row.\r\n"
              "Zone 2: priority channel -1 is not a channel number (0..2000). Ignoring row.\r\n");
  // Both rows were rejected, so zone 1 keeps the priority channel 1 it had.
  editor.ZoneRows().GoTo(0);
  EXPECT_EQ(editor.ZoneRows().GetInt("ZonePriChannel"), 1);
}

// A missing file and an empty file each give their error for analog, group and zone imports alike,
// and they leave every record as it was.
TEST_F(ZonesChannelsCsvTest, FilesThatCannotBeReadChangeNothing) {
  const auto before = Records();
  struct Case {
    const char* content;  // nullptr: no file
    const char* text;
  } cases[] = {
      {nullptr, "Can't open, file may be open in another program"},
      {"", "File is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // This clears the previous case's file. When the file is already absent, remove fails and the
    // failure is ignored.
    std::remove(dir.File("in.csv").c_str());
    if (c.content) WriteBytes(dir.File("in.csv"), c.content);
    for (int kind : {kAnalog, kGroup}) {
      Filter(kind);
      dialogs.ExpectMessage(kOverwrite, DialogResult::Ok, "Channel import")
          .ExpectOpenFile(dir.File("in.csv"))
          .ExpectMessage(c.text, DialogResult::Ok,
                         kind == kAnalog ? "Error: Importing Analog channels" : "Error: Importing Group channels");
      EXPECT_FALSE(ImportChannelsCsv(editor, kind));
    }
    dialogs.ExpectOpenFile(dir.File("in.csv")).ExpectMessage(c.text, DialogResult::Ok, "Error: Importing Zones");
    ImportZonesCsv(editor);
  }
  EXPECT_TRUE(Records() == before);
  // The last prompt is the zone import's error, and it must carry the warning icon.
  EXPECT_EQ(dialogs.Prompts().back().icon, DialogIcon::Warning);

  // Cancelled at the question or at the file dialog: nothing either.
  dialogs.ExpectMessage(kOverwrite, DialogResult::Cancel, "Channel import");
  EXPECT_FALSE(ImportChannelsCsv(editor, kAnalog));
  dialogs.ExpectMessage(kOverwrite, DialogResult::Ok, "Channel import").ExpectOpenFile(std::nullopt);
  EXPECT_FALSE(ImportChannelsCsv(editor, kAnalog));
  EXPECT_TRUE(Records() == before);

  // A zone export that cannot be written says so.
  dialogs.ExpectSaveFile(dir.File("no/such/folder/zones.csv"))
      .ExpectMessage("Can't open, file may be open in another program", DialogResult::Ok, "CSV Write");
  ExportZonesCsv(editor);
}

// The count of 2 covers the imported "Twelve_chars" and the fixture's existing "Repeater12ch".
// Both are 12 characters long.
TEST_F(ZonesChannelsCsvTest, AnImportWithLongNamesOffersExtendedNamesAndChecksTheP25Limit) {
  editor.Options().enableExtendedNames = false;
  WriteBytes(dir.File("in.csv"), AnalogHeader() + "\r\n5,Twelve_chars,1,0,460,460,0,0,0,0,0,0,0,0,0,0,0,0,1\r\n");
  Filter(kAnalog);
  dialogs.ExpectMessage(kOverwrite, DialogResult::Ok, "Channel import").ExpectOpenFile(dir.File("in.csv"));
  dialogs.ExpectMessage(
      "Note: There are 2 channels with extended names currently configured.  These will be truncated to 11 characters "
      "when displayed on the radio if extended channel name support is left disabled.\n\n Do you wish to enable "
      "extended channel name support?\n\n(Extended channel names are only supported by the VOK head device. On "
      "Remote Head they will be truncated to 11 characters.)",
      DialogResult::Yes, "Enable Extended Names?");
  dialogs.ExpectMessage(
      "Note: Extended channel names are only supported by the VOK head device. On Remote Head they will be truncated "
      "to 11 characters.",
      DialogResult::Ok, "Extended Names Enabled");
  ASSERT_TRUE(ImportChannelsCsv(editor, kAnalog));
  EXPECT_TRUE(editor.Options().enableExtendedNames);
  EXPECT_EQ(Analog(5).name, "Twelve_chars");
}

// Python's csv module reads what we write and writes what we read. The
// exports run under a locale with a decimal comma, German where the machine
// has or can build it.
TEST_F(ZonesChannelsCsvTest, PythonsCsvModuleReadsEveryExportAndWritesImports) {
  // Without python3 or a decimal-comma locale, the cross-check is skipped instead of failed.
  CROSS_CHECK_NEEDS(testing_support::HasProgram("python3"), "python3 is not installed");
  testing_support::CommaLocales locales;
  CROSS_CHECK_NEEDS(!locales.Names().empty(),
                    "no locale with a decimal comma on this machine and none can be built (Debian package locales)");
  // German where there is one, else another language with a decimal comma.
  std::string german = locales.Names().front();
  for (const std::string& name : locales.Names())
    if (name.rfind("de_DE", 0) == 0) german = name;
  {
    // ScopedLocale restores the previous locale at the end of the block, so later tests run
    // unaffected.
    testing_support::ScopedLocale restore;
    ASSERT_NE(std::setlocale(LC_ALL, german.c_str()), nullptr);
    // The C locale (used by snprintf) and the global C++ locale (used by streams) are both
    // switched. The exports must write "476.425000" under either.
    std::locale::global(std::locale(german.c_str()));
    char probe[32];
    // This checks that the comma locale is really in effect, so a test that passes proves the
    // exports ignore it.
    std::snprintf(probe, sizeof probe, "%f", 476.425);
    ASSERT_STREQ(probe, "476,425000") << "the German locale is not in force";
    ExportZones();
    ExportChannels(kAnalog, "analog.csv");
    ExportChannels(kGroup, "group.csv");
  }

  // One run (a process start is slow beside a sanitized test): it reads
  // each export (header, field counts, line ends, the first rows) and
  // writes files of its own, with LF line ends and "476.425".
  const std::string script = R"(import csv, os, sys
folder = sys.argv[1]
out = []
for name in ('zones.csv', 'analog.csv', 'group.csv'):
    path = os.path.join(folder, name)
    raw = open(path, 'rb').read()
    with open(path, encoding='latin-1', newline='') as f:
        rows = list(csv.reader(f))
    out += [','.join(rows[0]), ' '.join(sorted({str(len(r)) for r in rows})),
            'crlf' if raw.count(b'\r\n') == raw.count(b'\n') == len(rows) else 'other']
    out += ['^'.join(r[:6]) for r in rows[1:3]]
    out.append('--')
open(os.path.join(folder, 'rows.txt'), 'w').write('\n'.join(out))
def write(name, rows):
    with open(os.path.join(folder, name), 'w', newline='') as f:
        csv.writer(f, lineterminator='\n').writerows(rows)
write('pyzones.csv', [['Zone', 'Name', 'Enabled', 'PriChannel'], [7, 'Coast, N', 1, 0]])
write('pyanalog.csv', [')" + AnalogHeader() +
                             R"('.split(','),
                       [30, 'Beach', 7, 0, '476.425', '477.175', 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5]])
write('pygroup.csv', [')" + GroupHeader() +
                             R"('.split(','), [31, 'Shore', 7, 0, 'busy', 1, 0, 0, 30, 1] + [0] * 126])
)";
  WriteBytes(dir.File("csvcheck.py"), script);
  {
    // Python runs under the same comma locale, which the csv module must not let change the way
    // fields are read or written.
    testing_support::ScopedEnv lcAll("LC_ALL", german);
    ASSERT_EQ(testing_support::RunCommand("python3 " + testing_support::ShellQuote(dir.File("csvcheck.py")) + " " +
                                          testing_support::ShellQuote(dir.Path())),
              0);
  }
  // For each export this gives the header, the set of field counts (4, 19 and 136 in that order),
  // "crlf" when every line ends in CRLF, and the first two rows with six fields each.
  EXPECT_EQ(ReadBytes(dir.File("rows.txt")),
            "Zone,Name,Enabled,PriChannel\n4\ncrlf\n1^Town^1^1\n2^Rural^1^0\n--\n" + AnalogHeader() +
                "\n19\ncrlf\n1^Base^1^0^476.425000^476.425000\n2^Repeater12ch^1^0^477.275000^477.275000\n--\n" +
                GroupHeader() + "\n136\ncrlf\n10^Sweep^2^0^rssi^1\n--");

  // Python's files end their lines with LF only, so these imports prove that bare LF line ends are
  // accepted.
  ASSERT_EQ(ReadBytes(dir.File("pyanalog.csv")).find('\r'), std::string::npos);
  ImportZones("pyzones.csv");
  ASSERT_TRUE(ImportChannels(kAnalog, "pyanalog.csv"));
  ASSERT_TRUE(ImportChannels(kGroup, "pygroup.csv"));
  editor.ZoneRows().GoTo(6);
  // The quoted "Coast, N" must come back as one field, comma included.
  EXPECT_EQ(editor.ZoneRows().GetString("ZoneName"), "Coast, N");
  EXPECT_EQ(Analog(30).txFrequency, 476425000u);
  EXPECT_EQ(Analog(30).rxFrequency, 477175000u);
  EXPECT_EQ(GroupScanTypeOf(Group(31).options), 3);
  // Member 30 is stored as 29 and member 1 as 0, the 1-based file numbers minus one.
  EXPECT_EQ(Group(31).members[0], 29);
  EXPECT_EQ(Group(31).members[1], 0);
}

TEST(ChannelLookups, PowerLevelsAndScanTypesFallBackAsTheFilesNeed) {
  // Any wattage that is not 1, 5, 10 or 25, including 0 and negatives, maps to index 0.
  const std::pair<int, int> watts[] = {{1, 0}, {5, 1}, {10, 2}, {25, 3}, {7, 0}, {0, 0}, {-5, 0}};
  for (auto [w, index] : watts) EXPECT_EQ(PowerIndexOfValue(w), index) << w;
  // Any index outside 0..3 maps to 1 W.
  const std::pair<int, int> indexes[] = {{0, 1}, {1, 5}, {2, 10}, {3, 25}, {4, 1}, {-1, 1}};
  for (auto [index, w] : indexes) EXPECT_EQ(PowerValueOfIndex(index), w) << index;
  EXPECT_EQ(ShortScanTypeOf(2), "rssi");
  // Code 9, outside the known scan types, is named "open".
  EXPECT_EQ(ShortScanTypeOf(9), "open");
  EXPECT_EQ(ScanTypeOfShortName("busy"), 3);
  // Names are matched case-sensitively, and an unknown name gives -1.
  EXPECT_EQ(ScanTypeOfShortName("Busy"), -1);
  EXPECT_EQ(AnalogChannelsCsvColumns().size(), 19u);
  EXPECT_EQ(GroupChannelsCsvColumns().size(), 136u);
  EXPECT_STREQ(GroupChannelsCsvColumns().back().name, "CHAN128");
}

}  // namespace
}  // namespace editors
