// The configuration report's text, byte for byte, for a table of
// configurations: each section on and off, the three sources, and the
// channel, zone and selcall edge cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigBuilder.h"
#include "image/ChData.h"
#include "image/EELists.h"
#include "image/EEPROM.h"
#include "image/ImageFields.h"
#include "image/ZoneData.h"
#include "link/RadioInfo.h"
#include "msm/MsmDatabase.h"
#include "service/ConfigurationReport.h"

namespace {

using image::ImageField;
using service::ReportInputs;
using service::ReportOptions;
using service::ReportSource;

// Builds a std::tm that holds only a calendar date, with the library's offsets applied. For
// example, Date(2026, 3, 7) gives tm_year 126, tm_mon 2 and tm_mday 7, which the header prints as
// "Date: 07-Mar-2026". Every other field stays zero.
std::tm Date(int year, int month, int day) {
  std::tm date{};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  return date;
}

// Returns a run of n dashes for the report's separator lines. D(50) closes every section, D(20)
// underlines channel headings and D(12) underlines the zone summary heading.
std::string D(size_t n) { return std::string(n, '-'); }

// Starts from a reset analog record, so every field the report prints but the caller does not set
// keeps its reset value (subtones 0, options 0x00, ChGrpId 0 in the "FarZone" block). It then
// overrides the zone, name and the two frequencies, which are given in Hz.
image::ch_analog_struct Analog(int zone, const char* name, uint32_t tx, uint32_t rx) {
  image::ch_analog_struct a;
  image::ResetAnalogChannel(a);
  a.zone = static_cast<uint16_t>(zone);
  a.name = name;
  a.txFrequency = tx;
  a.rxFrequency = rx;
  return a;
}

// Builds a group record flagged for zone scan whose first `members` slots hold channel index 0 and
// whose other slots hold kNoChannel. The report prints one member line per filled slot and shows
// index 0 as channel 1, which is why MemberLines writes ": 1".
image::ch_group_struct Group(int zone, const char* name, int members) {
  image::ch_group_struct g;
  image::ResetGroupChannel(g);
  g.zone = static_cast<uint16_t>(zone);
  g.name = name;
  g.flags = 1 << image::kChFlagZoneScan;
  g.members.fill(image::kNoChannel);
  for (int k = 0; k < members; ++k) g.members[static_cast<size_t>(k)] = 0;
  return g;
}

// A KT30 (25 W, UHF 450-520 MHz) configuration with its calibration area,
// squelch bytes and serial number set.
struct ReportConfig {
  msm::TES_MSMDatabase database;
  TradioInfo radio;
  testing_support::ConfigBuilder builder;

  // Puts the same product id and option bytes on both the radio description and the image, so the
  // header names a KT30. The squelch fields, calibration bytes and calibration words set here are
  // exactly the values that kSquelch and kCalibration are built from.
  ReportConfig() {
    radio.Set(0x3900, 0xE0, 0x00);
    builder.Radio(0x3900, 0xE0, 0x00).SerialNumber("KT-1234");
    builder.Field(ImageField::SquelchLevel, 5)
        .Field(ImageField::MuteOpenDebounce, 10)
        .Field(ImageField::MinMuteOpenTime, 200);
    // Address and value pairs written one byte each. The expected calibration lines read these
    // back, so changing a pair changes kCalibration.
    const std::vector<std::pair<int32_t, uint8_t>> calibration = {
        {31, 4},   {980, 1},  {981, 2},  {982, 3},    {983, 4},  {16, 7},   {20, 130}, {22, 30},  {23, 200}, {17, 9},
        {26, 128}, {27, 4},   {936, 60}, {941, 0x85}, {5, 51},   {2, 52},   {3, 53},   {4, 54},   {9, 61},   {6, 62},
        {7, 63},   {8, 64},   {13, 71},  {10, 72},    {11, 73},  {12, 74},  {911, 81}, {908, 82}, {909, 83}, {910, 84},
        {988, 11}, {989, 12}, {990, 13}, {991, 14},   {992, 21}, {993, 22}, {994, 23}};
    for (auto [address, value] : calibration) builder.Byte(address, value);
    // These words become the MSM receive and transmit lines, read as signed 16-bit values. For
    // example, 0x8000 prints as Tx DC Offset = -32768 and 0xFFFE as Rx DC Offset = -2. 0xFFFF
    // prints as "default", and 100 and 1234 print unchanged.
    builder.Word(930, 0xFFFE).Word(928, 0xFFFF).Word(926, 100).Word(934, 0x8000).Word(932, 1234);
  }

  // The returned inputs point into this object's image, database and radio, so the ReportConfig
  // must outlive them. The fixed file name, version text and date feed the "File:", "Radio
  // Firmware:" and "Date:" lines.
  ReportInputs Inputs(ReportOptions options, ReportSource source = ReportSource::None) {
    ReportInputs in;
    in.image = &builder.Image();
    in.database = &database;
    in.configRadio = &radio;
    in.source = source;
    in.fileName = "/home/tech/fleet.zyc";
    in.versionText = "v2.05.03";
    in.date = Date(2026, 3, 7);
    in.options = options;
    return in;
  }
};

// Every line ends with a bare carriage return, and D(22) underlines the title.
const std::string kHeader = "ZYL KT70 Series Radio\r" + D(22) + "\r" +
                            "KT30 (Commercial radio (25W))\r"
                            "Radio model: 25W, UHF 450-520MHz\r"
                            "Serial number: KT-1234\r"
                            "Date: 07-Mar-2026\r";
// The minimum open time is stored as 200 and printed as 2000 because it counts steps of 10 ms. The
// debounce byte prints unchanged.
const std::string kSquelch = D(50) + "\r" +
                             "Squelch:\r"
                             "\tSquelch level = 5\r"
                             "\tMute Open Debounce Time = 10\r"
                             "\tMinimum Mute Open Time = 2000\r";
// The section opens with an empty line. Each MSM block's "\r" starts the next line instead of
// ending its own. The four receiver rows and power rows are labelled with frequencies across the
// radio's 450-520 MHz band.
const std::string kCalibration =
    "\rAlignment calibration settings:\r"
    "\tCalibration format version = 4\r"
    "\tModulation [1]=1, [2]=2, [3]=3, [4]=4\r"
    "\tBalance = 7\r"
    "\tCentre Frequency = 2\r"
    "\tS-Meter S1 = 30\r"
    "\tS-Meter S9+ = 200\r"
    "\tAFC tuning range = 9\r"
    "\tFrequency Alignment = 130\r"
    "\tDC Offset Adjust = 128\r"
    "\tRX Offset = 5\r"
    "\tFine-tune Balance = -3\r"
    "\tMSM DC Offset Adjust = -5"
    "\r\tMSM Receive Calibration:\r"
    "\t\tRx DC Offset = -2\r"
    "\t\tRx Demod Scale = default\r"
    "\t\tRX Threshold = 100"
    "\r\tMSM Transmit Calibration:\r"
    "\t\tTx DC Offset = -32768\r"
    "\t\tTx Mod Scale = 1234"
    "\r\tReceiver:\r"
    "\t\t450 MHz  \t[T1]=51\t[T2]=52\t[T3]=53\t[T4]=54\r"
    "\t\t477 MHz  \t[T1]=61\t[T2]=62\t[T3]=63\t[T4]=64\r"
    "\t\t504 MHz  \t[T1]=71\t[T2]=72\t[T3]=73\t[T4]=74\r"
    "\t\t520 MHz  \t[T1]=81\t[T2]=82\t[T3]=83\t[T4]=84\r"
    "\tRF Power Adjust:\r"
    "\t\t450 MHz = 11\r"
    "\t\t477 MHz = 12\r"
    "\t\t504 MHz = 13\r"
    "\t\t520 MHz = 14\r"
    "\t\t1W Adjust  = 21\r"
    "\t\t5W Adjust  = 22\r"
    "\t\t10W Adjust = 23\r";
// An erased channel and zone table.
const std::string kNoChannels = "\rChannels:\r" + D(20) + "\rChannel Summary\r" + D(20) +
                                "\r"
                                "\t0 analog\r\t0 group\r\t0 group extension\r\t0 unused\r\t2000 blank\r\t0 unknown?\r"
                                "\t2000 TOTAL\r"
                                "\rZone Summary\r" +
                                D(12) + "\r0 zones enabled\r";
// The selcall heading with no entries under it, as the builder's image gives when no lists are
// added.
const std::string kNoSelcalls = "\rSelcall Memories:\r";

// Sections always come in the order header, source, squelch, calibration, channels, selcall, and
// each is followed by D(50). With no source a lone "\r" follows the date. A file source adds its
// line plus an empty line, and a radio source adds only its line.
TEST(ConfigurationReport, SectionsAndSourcesGiveTheExactText) {
  struct Case {
    const char* what;
    // Written as {calibration, channels, selcall}, as the cases' names show.
    ReportOptions options;
    ReportSource source;
    std::string expected;
  };
  const std::string sourceFile = "File: /home/tech/fleet.zyc\r\r";
  const std::string sourceRadio = "Radio Firmware: v2.05.03\r";  // no empty line after it
  const std::vector<Case> cases = {
      {"no box, new", {}, ReportSource::None, kHeader + "\r" + kSquelch + D(50)},
      {"no box, file", {}, ReportSource::File, kHeader + sourceFile + kSquelch + D(50)},
      {"no box, radio", {}, ReportSource::Radio, kHeader + sourceRadio + kSquelch + D(50)},
      {"calibration",
       {true, false, false},
       ReportSource::None,
       kHeader + "\r" + kSquelch + D(50) + kCalibration + D(50)},
      {"channels",
       {false, true, false},
       ReportSource::File,
       kHeader + sourceFile + kSquelch + D(50) + kNoChannels + D(50)},
      {"selcall",
       {false, false, true},
       ReportSource::Radio,
       kHeader + sourceRadio + kSquelch + D(50) + kNoSelcalls + D(50)},
      {"all",
       {true, true, true},
       ReportSource::None,
       kHeader + "\r" + kSquelch + D(50) + kCalibration + D(50) + kNoChannels + D(50) + kNoSelcalls + D(50)},
  };
  ReportConfig config;
  for (const Case& c : cases) {
    // Names the failing case in any assertion message from the loop.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(service::BuildConfigurationReport(config.Inputs(c.options, c.source)), c.expected);
  }
}

// The squelch times read as Radio Settings shows them, in milliseconds: the
// debounce byte holds milliseconds, the minimum open time steps of 10 ms.
TEST(ConfigurationReport, SquelchTimesAreTheMillisecondsRadioSettingsShows) {
  struct Case {
    uint32_t debounce, minimumOpen;
    const char* lines;
  };
  // The debounce prints as stored, and the minimum open time is multiplied by 10: 50 gives 500 and
  // 255 gives 2550. 0 stays 0 for both.
  const Case cases[] = {
      {80, 50, "\tMute Open Debounce Time = 80\r\tMinimum Mute Open Time = 500\r"},  // a new configuration's
      {0, 0, "\tMute Open Debounce Time = 0\r\tMinimum Mute Open Time = 0\r"},
      {255, 255, "\tMute Open Debounce Time = 255\r\tMinimum Mute Open Time = 2550\r"},
  };
  for (const Case& c : cases) {
    // Uses a fresh configuration for each case, so one case's field writes cannot leak into the
    // next.
    ReportConfig config;
    config.builder.Field(ImageField::MuteOpenDebounce, c.debounce).Field(ImageField::MinMuteOpenTime, c.minimumOpen);
    const std::string text = service::BuildConfigurationReport(config.Inputs({}));
    // Searching from the squelch level line through the closing dashes pins both time lines, their
    // order, and the fact that nothing follows them.
    EXPECT_NE(text.find(std::string("\tSquelch level = 5\r") + c.lines + D(50)), std::string::npos) << text;
  }
}

// Overwriting the first serial byte with 0xFF removes the "Serial number" line entirely. The
// default configuration's serial is followed by 0xFF padding, and its value must end right before
// the next line.
TEST(ConfigurationReport, AnErasedSerialNumberHasNoLineAndOneHeldInErasedBytesEndsThere) {
  ReportConfig config;
  config.builder.Byte(image::kRadioSerialNumberAddr, 0xFF);
  std::string text = service::BuildConfigurationReport(config.Inputs({}));
  EXPECT_EQ(text.find("Serial number"), std::string::npos);

  ReportConfig padded;  // "KT-1234" followed by 0xFF bytes, as radios keep it
  text = service::BuildConfigurationReport(padded.Inputs({}));
  EXPECT_NE(text.find("Serial number: KT-1234\rDate"), std::string::npos);
}

// Byte 941 is sign and magnitude with bit 7 as the sign. So 0x85 shows -5, 0xFE shows -126, 0x80
// shows 0 (never "-0") and 0x05 shows 5 unsigned. Only 0xFF reads as default.
TEST(ConfigurationReport, MsmDcOffsetAdjustShowsItsSignAndDefault) {
  for (const auto& [value, shown] : std::vector<std::pair<uint8_t, std::string>>{
           {0x85, "-5"}, {0x05, "5"}, {0xFF, "default"}, {0x80, "0"}, {0xFE, "-126"}}) {
    ReportConfig config;
    config.builder.Byte(941, value);
    const std::string text = service::BuildConfigurationReport(config.Inputs({true, false, false}));
    EXPECT_NE(text.find("\tMSM DC Offset Adjust = " + shown + "\r\tMSM Receive"), std::string::npos) << shown;
  }
}

TEST(ConfigurationReport, ABandlessRadioPrintsZeroFrequencies) {
  ReportConfig config;
  // With 0x80 in place of 0xE0, the radio has no band. Every receiver and RF power row is labelled
  // 0 MHz, but the calibration values themselves still print.
  config.radio.Set(0x3900, 0x80, 0x00);
  const std::string text = service::BuildConfigurationReport(config.Inputs({true, false, false}));
  EXPECT_NE(text.find("\t\t0 MHz  \t[T1]=51"), std::string::npos);
  EXPECT_NE(text.find("\t\t0 MHz = 11\r"), std::string::npos);
}

// Member slot p prints as "p: 1" because Group stores channel index 0 and the report numbers
// channels from 1.
std::string MemberLines(int count) {
  std::string lines;
  for (int p = 0; p < count; ++p) lines += "\t\t" + std::to_string(p) + ": 1\r";
  return lines;
}

// Expected block for a group channel in zone 'Town'. options=0x20 is the flags byte carrying only
// the zone scan flag that Group sets.
std::string GroupBlock(int number, const char* name, int members) {
  return D(20) + "\rChannel # " + std::to_string(number) + "\r\tGroup\r\t\tZone 'Town'\r\t\toptions=0x20\r\t\tName '" +
         name + "'\r\t\tMAC channels:\r" + MemberLines(members);
}

// Every channel type, groups on each side of the member counts that need
// extension records, a zone byte past the zone table, and zone counts.
TEST(ConfigurationReport, TheChannelSectionListsAnalogAndGroupChannelsAndCountsEveryType) {
  ReportConfig config;
  // The zone table has 50 slots. Zone 7 is named but not enabled, so it never appears in the zone
  // list.
  image::ZoneData zones(50);
  zones.SetName(0, "Town");
  zones.Enable(0);
  zones.SetName(7, "Hills");
  image::ChData channels(2000);
  image::ch_analog_struct a = Analog(0, "Base", 476425000, 477425000);
  a.txSubtone = 12;
  a.rxSubtone = 51;
  a.flags = 1 << image::kChFlagZoneScan | 1 << image::kChFlagSelcallOff;
  a.optionsA = 1 << image::kChOptATalkaroundOn | 3 << image::kChOptATxPowerShift;
  a.optionsB = 1 << image::kChOptBNarrowBand | 1 << image::kChOptBQuietMemory;
  a.channelGroupId = 513;
  channels.SetAnalog(0, a);
  // Zone 60 lies past the 50-zone table, so this channel's zone name prints as ''.
  channels.SetAnalog(1, Analog(60, "FarZone", 450000000, 450000000));
  // 8, 9, 16 and 17 members straddle the counts at which extra extension records are needed.
  // Together these four groups take four extension records.
  channels.SetGroup(2, Group(0, "Eight", 8));
  channels.SetGroup(3, Group(0, "Nine", 9));
  channels.SetGroup(4, Group(0, "Sixteen", 16));
  channels.SetGroup(5, Group(0, "Seventeen", 17));
  config.builder.Zones(zones).Channels(channels, config.database);

  // A block's number is its table index plus one. Extension records get no block of their own. The
  // 1990 blanks are 2000 minus 2 analog, 4 group and 4 extension records. Only enabled zones are
  // listed, so only ZONE # 1 appears.
  const std::string expected =
      kHeader + "\r" + kSquelch + D(50) + "\rChannels:\r" + D(20) +
      "\rChannel # 1\r\tAnalog\r\t\tZone 'Town'\r\t\tName 'Base'\r\t\tf(tx)=476425000 Hz\r\t\tf(rx)=477425000 Hz\r"
      "\t\tsubtone(tx)=12\r\t\tsubtone(rx)=51\r\t\toptions=0x22\r\t\toptions(tx)=0x8C\r\t\toptions(rx)=0x14\r"
      "\t\tChGrpId=513\r" +
      D(20) +
      "\rChannel # 2\r\tAnalog\r\t\tZone ''\r\t\tName 'FarZone'\r\t\tf(tx)=450000000 Hz\r\t\tf(rx)=450000000 Hz\r"
      "\t\tsubtone(tx)=0\r\t\tsubtone(rx)=0\r\t\toptions=0x00\r\t\toptions(tx)=0x00\r\t\toptions(rx)=0x00\r"
      "\t\tChGrpId=0\r" +
      GroupBlock(3, "Eight", 8) + GroupBlock(4, "Nine", 9) + GroupBlock(5, "Sixteen", 16) +
      GroupBlock(6, "Seventeen", 17) + D(20) + "\rChannel Summary\r" + D(20) +
      "\r\t2 analog\r\t4 group\r\t4 group extension\r\t0 unused\r\t1990 blank\r\t0 unknown?\r\t2000 TOTAL\r" + D(20) +
      "\rZONE # 1\r\t 'Town'\r\rZone Summary\r" + D(12) + "\r1 zone enabled\r" + D(50);
  EXPECT_EQ(service::BuildConfigurationReport(config.Inputs({false, true, false})), expected);
}

TEST(ConfigurationReport, TwoEnabledZonesArePluralAndP25OrDamagedRecordsAreOnlyCounted) {
  ReportConfig config;
  image::ZoneData zones(50);
  zones.SetName(0, "Town");
  zones.Enable(0);
  zones.SetName(49, "Last");
  zones.Enable(49);
  config.builder.Zones(zones);
  // A P25 conventional record (not listed: counted as unknown) and a record
  // of a type no radio writes (read as blank).
  config.builder.Byte(image::ChannelTableAddr, 0x02).Byte(image::ChannelTableAddr + image::kChannelRecordSize, 0x07);
  const std::string text = service::BuildConfigurationReport(config.Inputs({false, true, false}));
  EXPECT_EQ(text.find("Channel # "), std::string::npos);
  EXPECT_NE(text.find("\t0 analog\r\t0 group\r\t0 group extension\r\t0 unused\r\t1999 blank\r\t1 unknown?\r"
                      "\t2000 TOTAL\r"),
            std::string::npos);
  // Zone index 49 prints as ZONE # 50. Two enabled zones make the summary plural, where a single
  // zone reads "1 zone enabled".
  EXPECT_NE(text.find(D(20) + "\rZONE # 1\r\t 'Town'\r" + D(20) + "\rZONE # 50\r\t 'Last'\r\rZone Summary\r" + D(12) +
                      "\r2 zones enabled\r"),
            std::string::npos);
}

// Only records appended as in use are printed, so "Unused" never appears. The id is the four bytes
// in order as uppercase two-digit hex: {0x12, 0x34, 0xAB, 0xCD} gives 1234ABCD and {0, 0, 0, 0x0F}
// gives 0000000F. The 11-character alpha prints whole.
TEST(ConfigurationReport, SelcallMemoriesListTheRecordsInUse) {
  ReportConfig config;
  image::T_EELists lists;
  image::rcm_eerom_selcall first{{0x12, 0x34, 0xAB, 0xCD}, {}};
  first.SetAlpha("Depot");
  image::rcm_eerom_selcall unused{{0x11, 0x11, 0x11, 0x11}, {}};
  unused.SetAlpha("Unused");
  image::rcm_eerom_selcall last{{0x00, 0x00, 0x00, 0x0F}, {}};
  last.SetAlpha("ElevenChars");
  lists.AppendSelcall(first, true);
  lists.AppendSelcall(unused, false);
  lists.AppendSelcall(last, true);
  config.builder.Lists(lists, 2);
  EXPECT_EQ(service::BuildConfigurationReport(config.Inputs({false, false, true})),
            kHeader + "\r" + kSquelch + D(50) +
                "\rSelcall Memories:\r\tId = 1234ABCD\tAlpha = Depot\r\tId = 0000000F\tAlpha = ElevenChars\r" + D(50));
}

}  // namespace
