// Conventional and group channels of an older radio's memory file, and the
// files the import refuses.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MemImportFixture.h"
#include "image/ChData.h"
#include "image/ImageFields.h"
#include "image/ZoneData.h"

using namespace memimport_test;

namespace {

using image::ImageField;

// Shorthands for the band argument handed to RunImport and TcfgImport.
constexpr uint8_t kUhfHigh = formats::kMemImportBandUhfHigh;
constexpr uint8_t kVhf = formats::kMemImportBandVhf;

// One block-A record with its expected outcome. It holds the radio the base is built for (product
// ID and type), the band given to the import and the eight raw record bytes. It also holds the
// stored name and, for an imported record, the full channel record the base should then hold.
struct AnalogCase {
  const char* what;
  uint16_t productId;
  uint8_t type;
  uint8_t band;
  std::array<uint8_t, 8> record;
  const char* oldName;  // 5 characters at 745
  bool imported;
  std::vector<uint8_t> expected;  // the 32 bytes of record 0 when imported
  const char* reportLine;
};

// Lays out the 8-byte record. The transmit word t and receive word r are little-endian, followed
// by the two subtone bytes and the flag bytes f and g, so t = 37600 (0x92E0) gives bytes 0xE0 and
// 0x92.
std::array<uint8_t, 8> Record(uint16_t t, uint16_t r, uint8_t txSubtone, uint8_t rxSubtone, uint8_t f, uint8_t g) {
  return {static_cast<uint8_t>(t),
          static_cast<uint8_t>(t >> 8),
          static_cast<uint8_t>(r),
          static_cast<uint8_t>(r >> 8),
          txSubtone,
          rxSubtone,
          f,
          g};
}

// Report lines end in CR LF; a rejection adds a count and its reason to the same line.
constexpr const char* kOneImported = "Imported 1 commercial channel\r\n";
constexpr const char* kOneRejected = "Imported 0 commercial channels, rejected 1 (frequency out of range)\r\n";
constexpr const char* kNoneImported = "Imported 0 commercial channels\r\n";

TEST(MemImportChannels, AnalogRecordsOfBlockA) {
  const AnalogCase cases[] = {
      {"every option on a 25 W UHF radio", 0x3900, 0xE0, kUhfHigh, Record(37600, 37601, 0, 26, 0x0F, 0xDD), "hel-o",
       true, AnalogRecord(1, 0x30, 1, 40, 0x34, 0x1C, "HEL-O", 470000000, 470018750), kOneImported},
      {"high power on a 25 W radio", 0x3900, 0xE0, kUhfHigh, Record(37600, 37600, 60, 50, 0x01, 0x00), "AB   ", true,
       AnalogRecord(1, 0x00, 60, 0, 0x0C, 0x00, "AB   ", 470000000, 470000000), kOneImported},
      {"high power on a 5 W radio, blank name", 0x3700, 0x60, kUhfHigh, Record(37600, 37600, 155, 154, 0x01, 0x00),
       "     ", true, AnalogRecord(1, 0x00, 0, 154, 0x04, 0x00, "CH001", 470000000, 470000000), kOneImported},
      {"low power on a 5 W radio", 0x3700, 0x60, kUhfHigh, Record(37600, 37600, 50, 50, 0x09, 0x00), "LOW  ", true,
       AnalogRecord(1, 0x00, 0, 0, 0x00, 0x00, "LOW  ", 470000000, 470000000), kOneImported},
      {"hidden: F bit 0 clear", 0x3900, 0xE0, kUhfHigh, Record(37600, 37600, 50, 50, 0x00, 0x01), "HID  ", true,
       AnalogRecord(1, 0xA0, 0, 0, 0x0C, 0x00, "HID  ", 470000000, 470000000), kOneImported},
      // T = 0 with F bit 7 would decode to 6250 Hz, a frequency no radio of
      // the band can store: a receive-only channel gets its receive
      // frequency for both rather than the literal decoded value.
      {"receive only", 0x3900, 0xE0, kUhfHigh, Record(0, 37600, 50, 50, 0x81, 0x00), "RXO  ", true,
       AnalogRecord(1, 0x40, 0, 0, 0x0C, 0x00, "RXO  ", 470000000, 470000000), kOneImported},
      {"VHF words with offsets", 0x3900, 0xA0, kVhf, Record(0x2EE0, 0x6EE0, 50, 50, 0x81, 0x00), "VHF  ", true,
       AnalogRecord(1, 0x00, 0, 0, 0x0C, 0x00, "VHF  ", 150006250, 150005000), kOneImported},
      {"UHF channel on a VHF radio",
       0x3900,
       0xA0,
       kVhf,
       Record(37600, 37600, 50, 50, 0x01, 0x00),
       "UHF  ",
       false,
       {},
       kOneRejected},
      {"receive frequency out of band",
       0x3900,
       0xE0,
       kUhfHigh,
       Record(37600, 30000, 50, 50, 0x01, 0x00),
       "OUT  ",
       false,
       {},
       kOneRejected},
      {"transmit frequency out of band",
       0x3900,
       0xE0,
       kUhfHigh,
       Record(30000, 37600, 50, 50, 0x01, 0x00),
       "OUT  ",
       false,
       {},
       kOneRejected},
      {"record of zeros", 0x3900, 0xE0, kUhfHigh, Record(0, 0, 0, 0, 0, 0), "     ", false, {}, kNoneImported},
      {"erased record",
       0x3900,
       0xE0,
       kUhfHigh,
       Record(0xFFFF, 0xFFFF, 0xFF, 0xFF, 0xFF, 0xFF),
       "     ",
       false,
       {},
       kNoneImported},
      {"erased with a zero receive word",
       0x3900,
       0xE0,
       kUhfHigh,
       Record(0xFFFF, 0, 0xFF, 0xFF, 0xFF, 0xFF),
       "     ",
       false,
       {},
       kNoneImported},
      {"no receive word and F bit 0 clear",
       0x3900,
       0xE0,
       kUhfHigh,
       Record(37600, 0, 50, 50, 0x00, 0x00),
       "     ",
       false,
       {},
       kNoneImported},
  };
  // Each case starts from a fresh base, and a rejected or empty record must leave record 0
  // byte-for-byte as it was.
  for (const AnalogCase& c : cases) {
    SCOPED_TRACE(c.what);
    BaseConfig base(c.productId, c.type);
    const std::vector<uint8_t> before = ChannelRecord(base, 0);
    MemFile file;
    // Only slot 0 of block A and the name at offset 745 are set; the rest of the file stays as
    // MemFile leaves it.
    file.Set(BlockA(0),
             {c.record[0], c.record[1], c.record[2], c.record[3], c.record[4], c.record[5], c.record[6], c.record[7]})
        .Text(745, c.oldName);
    std::string report;
    // RunImport returns true even when every record is rejected; the report line alone carries
    // that outcome.
    ASSERT_TRUE(RunImport(base, file, c.band, report));
    EXPECT_EQ(report, c.reportLine);
    EXPECT_EQ(ChannelRecord(base, 0), c.imported ? c.expected : before);
  }
}

TEST(MemImportChannels, ReportCountsChannelsAndGroups) {
  BaseConfig base;
  MemFile file;
  file.Channel(BlockA(0), 37600, 37600, 50, 50, 0x01, 0)
      .Channel(BlockA(1), 37700, 37700, 50, 50, 0x01, 0)
      .Channel(BlockA(2), 37600, 20000, 50, 50, 0x01, 0)  // 250 MHz
      .Set(BlockA(3), {27, 28, 0, 0, 0, 0, 0x11, 0});
  std::string report;
  ASSERT_TRUE(RunImport(base, file, kUhfHigh, report));
  // The group record in BlockA(3) counts with the channels. The two good channels and the group
  // make 3, and the 250 MHz receive word is the one rejection.
  EXPECT_EQ(report, "Imported 3 commercial channels, rejected 1 (frequency out of range)\r\n");
}

// The 12 group bytes d[18..29] unpacked.
std::vector<uint16_t> GroupSlots(const BaseConfig& base, int index) {
  // The record's first two bytes precede d, so d[18] is r[20]. The twelve bytes hold eight 12-bit
  // slots.
  const std::vector<uint8_t> r = ChannelRecord(base, index);
  std::vector<uint16_t> slots(8);
  image::ChData::UnpackChannelNumbers(r.data() + 2 + 18, slots.data());
  return slots;
}

TEST(MemImportChannels, GroupRecords) {
  // Six plain member values in a small file.
  {
    BaseConfig base;
    MemFile file;
    // In the G byte 0x05, bit 0 becomes zone scan and bit 2 quiet, which gives the 0x60 checked
    // below.
    file.Set(BlockA(2), {27, 28, 0, 24, 125, 126, 0x11, 0x05});
    ASSERT_TRUE(RunImport(base, file));
    const std::vector<uint8_t> r = ChannelRecord(base, 2);
    EXPECT_EQ(r[0] | r[1] << 8, 4 | 3 << 4);
    EXPECT_EQ(r[2], 0);     // zone
    EXPECT_EQ(r[3], 0x60);  // zone scan (G bit 0), quiet (G bit 2)
    EXPECT_EQ(r[6] | r[7] << 8, 0x0090);
    // A group without a name in the file is named GRP plus its index + 1 in three digits: index 2
    // gives GRP003, and index 101 gives GRP102 further down.
    EXPECT_EQ(image::ChData::DecodeName(r.data() + 8), "GRP003");
    // Slots without a member read 4095, all twelve bits set.
    EXPECT_EQ(GroupSlots(base, 2), (std::vector<uint16_t>{0, 1, 99, 123, 98, 4095, 4095, 4095}));
  }
  // Eight packed 6-bit values in a large file, hidden, with F bit 5.
  {
    BaseConfig base;
    MemFile file(8192);
    // In an 8192-byte file names come from 6-byte entries starting at 2048, so record 4's name
    // sits at 2072. It is padded with spaces to 11 characters when read back.
    file.Set(BlockA(4), {0x40 | 27, 0x80 | 28, 0xC0 | 29, 30, 31, 32, 0xB0, 0x00}).Text(2048 + 6 * 4, "SCAN  ");
    ASSERT_TRUE(RunImport(base, file));
    const std::vector<uint8_t> r = ChannelRecord(base, 4);
    EXPECT_EQ(r[0] | r[1] << 8, 4 | 5 << 4);
    EXPECT_EQ(r[3], 0x80);
    EXPECT_EQ(r[6] | r[7] << 8, 0x00D0);
    EXPECT_EQ(image::ChData::DecodeName(r.data() + 8), "SCAN       ");
    // Value 6 is made of the top bits of bytes 0..2 (27); value 7 is 0.
    EXPECT_EQ(GroupSlots(base, 4), (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 0, 4095}));
  }
}

TEST(MemImportChannels, LargeLayoutPlacesBlocksAndNames) {
  BaseConfig base;
  MemFile file(8192);
  // In the large layout record 5's name joins its 6-character entry at 2048 + 30 with its
  // 5-character entry at 745 + 25, giving LONGNAME-05. BlockC(0) lands at index 99, BlockC(131) at
  // 230, BlockB(0) at 231 and BlockB(24) at 255.
  file.Channel(BlockA(5), 37600, 37600, 50, 50, 0x01, 0)
      .Text(2048 + 6 * 5, "LONGNA")
      .Text(745 + 5 * 5, "ME-05")
      .Channel(BlockC(0), 37700, 37700, 50, 50, 0x01, 0)
      .Text(5152, "ABCDEFGHIJK")
      .Channel(BlockC(131), 37700, 37700, 50, 50, 0x01, 0)
      .Channel(BlockB(0), 37800, 37800, 50, 50, 0x01, 0)
      .Text(2882, "12345ABCDEF")
      .Channel(BlockB(24), 37800, 37800, 50, 50, 0x01, 0);
  std::string report;
  ASSERT_TRUE(RunImport(base, file, kUhfHigh, report));
  EXPECT_EQ(report, "Imported 5 commercial channels\r\n");

  image::ChData channels;
  channels.ReadFromImage(base.image, base.working);
  struct Expect {
    int index;
    uint16_t id;
    const char* name;
  };
  // An 11-byte name entry keeps its last five characters first.
  for (const Expect& e : {Expect{5, 6, "LONGNAME-05"}, Expect{99, 100, "FGHIJKABCDE"}, Expect{230, 231, "CH231"},
                          Expect{231, 232, "ABCDEF12345"}, Expect{255, 256, "CH256"}}) {
    SCOPED_TRACE(e.index);
    image::ch_analog_struct channel;
    uint16_t id = 0;
    ASSERT_EQ(channels.GetType(e.index, id), image::ChTypeAnalog);
    channels.GetAnalog(e.index, channel);
    EXPECT_EQ(channel.id, e.id);
    EXPECT_EQ(channel.name, e.name);
    EXPECT_EQ(channel.flags & 0x80, 0);  // only a small file hides block B
  }
}

TEST(MemImportChannels, SmallBlockBIsHidden) {
  BaseConfig base;
  // A channel of the base configuration where block B's record holds none
  // stays as it was, not hidden: only the records the import wrote are the
  // old radio's unlisted channels, although a literal reading would hide any
  // record in use at those indexes.
  {
    image::ChData channels;
    channels.ReadFromImage(base.image, base.working);
    image::ch_analog_struct keep;
    image::ResetAnalogChannel(keep);
    keep.id = 101;
    keep.name = "KEEP";
    keep.txFrequency = keep.rxFrequency = 460000000;
    channels.SetAnalog(100, keep);
    ASSERT_EQ(channels.WriteToImage(base.image, base.working), 1);
  }
  // Captured after the base's own write, so the comparison below covers the record at index 100
  // exactly as the base left it.
  const std::vector<uint8_t> kept = ChannelRecord(base, 100);

  MemFile file;
  file.Channel(BlockB(0), 37600, 37600, 50, 50, 0x01, 0x01)
      .Set(BlockB(2), {27, 0, 0, 0, 0, 0, 0x11, 0})  // a group
      .Channel(BlockB(24), 37600, 37600, 50, 50, 0x01, 0);
  ASSERT_TRUE(RunImport(base, file));

  // In a small file block B starts at index 99, with the hidden flag 0x80. The first record's G
  // bit 0 adds 0x20, giving 0xA0, and BlockB(24) lands at 123 with 0x80 alone.
  EXPECT_EQ(ChannelRecord(base, 99), AnalogRecord(100, 0xA0, 0, 0, 0x0C, 0, "CH100", 470000000, 470000000));
  EXPECT_EQ(ChannelRecord(base, 123), AnalogRecord(124, 0x80, 0, 0, 0x0C, 0, "CH124", 470000000, 470000000));
  EXPECT_EQ(ChannelRecord(base, 100), kept);
  // The group stays a group, hidden.
  const std::vector<uint8_t> group = ChannelRecord(base, 101);
  EXPECT_EQ(group[0] & 0x0F, image::ChTypeGroup);
  EXPECT_EQ(group[3], 0x80);
  EXPECT_EQ(image::ChData::DecodeName(group.data() + 8), "GRP102");
}

TEST(MemImportChannels, ZoneMapsAndTableDirectoryCoverEveryChannel) {
  struct Case {
    const char* what;
    bool uhfCb;
    int recordsInUse;
    int zoneCount;
  };
  const Case cases[] = {
      {"channels with gaps", false, 124, 3},
      {"UHF CB channels above them", true, 880, 83},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BaseConfig base;
    // ZoneOptions starts with all bits set, so any bit the import clears shows in the byte checks
    // below.
    image::WriteField(base.image, ImageField::ZoneOptions, 0xFF, false);
    MemFile file;
    file.Channel(BlockA(0), 37600, 37600, 50, 50, 0x01, 0)
        .Channel(BlockA(10), 37600, 37600, 50, 50, 0x01, 0)
        .Channel(BlockB(24), 37600, 37600, 50, 50, 0x01, 0)
        .Bit(71, 3, c.uhfCb);
    ASSERT_TRUE(RunImport(base, file));

    EXPECT_EQ(base.Byte(35), 0xF7);
    EXPECT_EQ(base.Byte(1024), 1);
    EXPECT_EQ(base.Word(1026), 0x7000);
    // The records in use run up to the highest index written: 124 when index 123 is the last, 880
    // when the UHF CB channels from 800 upward are present.
    EXPECT_EQ(base.Word(1028), c.recordsInUse);
    EXPECT_EQ(base.Word(1030), 26000);
    EXPECT_EQ(base.Word(1032), 1);

    image::ZoneData zones;
    zones.ReadFromImage(base.image);
    EXPECT_TRUE(zones.IsEnabled(0));
    EXPECT_EQ(zones.GetName(0), "ZONE 1");

    // Zone 0's channel map lists the imported channels.
    EXPECT_EQ(base.Word(image::ZoneChannelMapAddr), c.zoneCount);
    const std::vector<uint8_t> map = base.Block(image::ZoneChannelMapAddr + 2, 250);
    // One bit per channel, lowest bit first. Channel 0 is bit 0 of byte 0, channel 10 is bit 2 of
    // byte 1 (0x04), and channel 123 is bit 3 of byte 15 (0x08).
    EXPECT_EQ(map[0], 0x01);
    EXPECT_EQ(map[1], 0x04);                     // channel 10
    EXPECT_EQ(map[15], 0x08);                    // channel 123
    EXPECT_EQ(map[100], c.uhfCb ? 0xFF : 0x00);  // channels 800..807
  }
}

// ---- Files the import refuses ----------------------------------------------

TEST(MemImportChannels, FilesOfAnotherSizeAreRefusedAndChangeNothing) {
  // Sizes one byte either side of 2048 and of 8192 are refused, as are 0, 4096 and a large one,
  // and none of them changes the base.
  for (size_t size :
       {size_t{0}, size_t{1}, size_t{2047}, size_t{2049}, size_t{4096}, size_t{8191}, size_t{8193}, size_t{100000}}) {
    SCOPED_TRACE(size);
    BaseConfig base;
    const std::vector<uint8_t> before = base.Bytes();
    testing_support::TempDir dir;
    testing_support::ScriptedDialogs dialogs;  // no prompt expected
    TcfgImport import(base.image, base.working, kUhfHigh);
    std::string report;
    EXPECT_FALSE(import.Import(MemFile(size, 0x01).WriteTo(dir), report));
    // The report gives the actual size in bytes, including 0 for an empty file.
    EXPECT_EQ(report, "MEM-file is not of correct size: " + std::to_string(size) + " bytes??");
    EXPECT_EQ(base.Bytes(), before);
  }
}

TEST(MemImportChannels, UnreadableFilesAreRefused) {
  BaseConfig base;
  const std::vector<uint8_t> before = base.Bytes();
  testing_support::TempDir dir;
  testing_support::ScriptedDialogs dialogs;
  std::filesystem::create_directory(dir.File("folder.mem"));
  // A pipe would block the reader until someone writes to it.
  ASSERT_EQ(mkfifo(dir.File("pipe.mem").c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {
      {dir.File("missing.mem"), ""},
      {dir.File("folder.mem"), " is a folder, not a file."},
      {dir.File("pipe.mem"), " is a named pipe, not a file."},
  };
  // A missing file gives the bare message. A folder or a pipe adds, on a second line, the quoted
  // path and what kind of entry it is.
  for (const auto& [path, detail] : cases) {
    SCOPED_TRACE(path);
    TcfgImport import(base.image, base.working, kUhfHigh);
    std::string report;
    EXPECT_FALSE(import.Import(path, report));
    EXPECT_EQ(report, detail.empty() ? "Can't open file" : "Can't open file\n'" + path + "'" + detail);
    EXPECT_EQ(base.Bytes(), before);
  }
}

TEST(MemImportChannels, FailedChannelWriteLeavesTheConfigurationAsItWas) {
  // A base whose group of 40 members needs three extension records from the
  // eight free ones; the import fills all eight, so the table no longer fits.
  BaseConfig base;
  {
    image::ChData channels;
    channels.ReadFromImage(base.image, base.working);
    image::ch_analog_struct channel;
    image::ResetAnalogChannel(channel);
    channel.txFrequency = channel.rxFrequency = 460000000;
    // Records from 8 to the end get analog channels, except 1995 which holds the group; records
    // 0..7 are the only free ones and the file fills exactly those eight.
    for (int i = 8; i < image::kChannelRecordCount; ++i) {
      if (i == 1995) continue;
      channel.id = static_cast<uint16_t>(i + 1);
      channels.SetAnalog(i, channel);
    }
    image::ch_group_struct group;
    image::ResetGroupChannel(group);
    group.id = 1996;
    group.members.fill(image::kNoChannel);
    for (int k = 0; k < 40; ++k) group.members[static_cast<size_t>(k)] = static_cast<uint16_t>(100 + k);
    channels.SetGroup(1995, group);
    ASSERT_EQ(channels.WriteToImage(base.image, base.working), 1);
  }
  const std::vector<uint8_t> before = base.Bytes();
  const msm::TES_MSMDatabase databaseBefore = base.working;

  MemFile file;
  for (int j = 0; j < 8; ++j) file.Channel(BlockA(j), 37600, 37600, 50, 50, 0x01, 0);
  // The file also sets byte 86 and text at 116, so anything the import wrote before the failing
  // channel save would show in the comparison below.
  file.Set(86, {0x12}).Text(116, "CHANGED");
  std::string report;
  EXPECT_FALSE(RunImport(base, file, kUhfHigh, report));
  // The count of imported channels is reported before the failure line, which has no CR LF of its
  // own, while the import as a whole returns false.
  EXPECT_EQ(report, "Imported 8 commercial channels\r\nUnable to save channel data - insufficient space");
  EXPECT_EQ(base.Bytes(), before);
  // The in-memory channel table is compared as well as the image bytes, so a failed save must
  // leave both as they were.
  EXPECT_TRUE(base.working.Table0Items == databaseBefore.Table0Items);
}

}  // namespace
