// Radio options, settings bytes, programmable keys and UHF CB channels.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "MemImportFixture.h"
#include "ParamName.h"

using namespace memimport_test;

namespace {

// ---- Option bits -------------------------------------------------------------

struct BitMapping {
  // Image byte that receives the bit.
  int32_t address;
  // Bit within that image byte, 0 being the lowest.
  int bit;
  // Byte offset in the MEM file that supplies the bit.
  uint32_t fileOffset;
  // Bit within that file byte.
  int fileBit;
};

// Each mapping is a test of its own: an import under a thread sanitizer on
// a loaded machine takes a good part of a second, too long for a whole table
// in one test.
const BitMapping kOptionBits[] = {
    {500, 0, 76, 2}, {500, 1, 76, 3}, {500, 2, 76, 0}, {500, 3, 76, 1}, {500, 4, 75, 6}, {500, 5, 76, 4},
    {501, 0, 75, 4}, {501, 1, 75, 7}, {501, 2, 77, 1}, {501, 3, 77, 2}, {501, 4, 78, 1}, {501, 5, 78, 4},
    {501, 6, 78, 0}, {501, 7, 79, 7}, {502, 0, 75, 3}, {502, 1, 75, 2}, {502, 2, 75, 5}, {502, 3, 76, 5},
    {502, 4, 76, 6}, {502, 5, 77, 0}, {502, 6, 78, 2}, {502, 7, 78, 3}, {503, 0, 78, 7}, {503, 1, 79, 1},
    {503, 2, 75, 1}, {503, 3, 75, 0}, {503, 4, 76, 7}, {503, 5, 78, 5}, {504, 0, 77, 6}, {504, 1, 77, 7},
    {505, 0, 77, 4}, {630, 0, 42, 3}, {38, 3, 73, 4},  {42, 0, 73, 1},  {42, 1, 73, 2},  {42, 2, 73, 6},
    {42, 3, 71, 6},  {42, 4, 73, 5},  {42, 5, 73, 3},  {42, 7, 73, 0},
};
// Every byte a mapping writes to; each test checks all of them, so a file bit that also changed
// another option byte would be caught.
const int32_t kOptionBytes[] = {38, 42, 500, 501, 502, 503, 504, 505, 630};

// The option bytes after importing a file of zeros.
std::vector<int> OptionBytesOfAZeroFile() {
  // A fresh base each time, so the baseline does not depend on what an earlier import wrote.
  BaseConfig zeroBase;
  EXPECT_TRUE(RunImport(zeroBase, MemFile()));
  std::vector<int> zero;
  for (int32_t at : kOptionBytes) zero.push_back(zeroBase.Byte(at));
  return zero;
}

// A file of zeros clears every mapped bit; the bits no file bit maps keep the
// defaults (500: F0, 503: 8F, 504: FC, 505: FF, 42: D8, 630: FF).
TEST(MemImportSettings, AFileOfZerosClearsEveryMappedOptionBit) {
  // For example 500: default 0xF0 with mapped bits 0..5 cleared leaves 0xC0; 42: 0xD8 with bits
  // 0..5 and 7 cleared leaves only bit 6, 0x40.
  EXPECT_EQ(OptionBytesOfAZeroFile(), (std::vector<int>{0x37, 0x40, 0xC0, 0x00, 0x00, 0x80, 0xFC, 0xFE, 0xFE}));
}

class MemImportOptionBit : public testing::TestWithParam<BitMapping> {};

TEST_P(MemImportOptionBit, ComesFromItsFileBit) {
  const BitMapping& m = GetParam();
  // Recomputed in each test so that every parameter compares against the same baseline.
  const std::vector<int> zero = OptionBytesOfAZeroFile();
  BaseConfig base;
  ASSERT_TRUE(RunImport(base, MemFile().Bit(m.fileOffset, m.fileBit)));
  for (size_t k = 0; k < std::size(kOptionBytes); ++k) {
    // Only the target byte gains exactly that one bit; every other option byte must equal its
    // zero-file value.
    const int expected = kOptionBytes[k] == m.address ? (zero[k] | 1 << m.bit) : zero[k];
    EXPECT_EQ(base.Byte(kOptionBytes[k]), expected) << "byte " << kOptionBytes[k];
  }
}

// Names such as "Image500Bit0" are unique because no address and bit pair repeats in kOptionBits,
// which gtest needs.
INSTANTIATE_TEST_SUITE_P(EachOption, MemImportOptionBit, testing::ValuesIn(kOptionBits),
                         [](const testing::TestParamInfo<BitMapping>& info) {
                           return "Image" + std::to_string(info.param.address) + "Bit" + std::to_string(info.param.bit);
                         });

// ---- Settings bytes and words --------------------------------------------------

struct SettingCase {
  const char* what;
  // Writes the file bytes the case depends on; the rest of the file stays zero.
  void (*setup)(MemFile& file);
  int32_t address;
  // 2 reads a word at address, anything else a byte.
  int width;
  int expected;
};

// Worked values: offset 132 gives 127 → 30, 100 → 23, 255 → 60, consistent with level × 30 / 127
// rounded down, and half that for 112 and 113; offset 81 gives 40 → 100 with 120 clamped at 255,
// while 1011 gets a quarter of it; offset 83 switches from 1 to 2 between 89 and 90.
const SettingCase kSettingCases[] = {
    {"0xFF becomes 254", [](MemFile& f) { f.Set(86, {0xFF}); }, 510, 1, 254},
    {"0xFE stays", [](MemFile& f) { f.Set(86, {0xFE}); }, 510, 1, 0xFE},
    {"word 512 one more", [](MemFile& f) { f.Set(88, {0xFF}); }, 512, 2, 256},
    {"515", [](MemFile& f) { f.Set(137, {0xFF}); }, 515, 1, 254},
    {"516", [](MemFile& f) { f.Set(133, {3}); }, 516, 1, 3},
    {"517 as it is", [](MemFile& f) { f.Set(136, {0x53}); }, 517, 1, 0x53},
    {"517 with the length the idents were aligned to", [](MemFile& f) { f.Set(136, {0xC3}); }, 517, 1, 0x53},
    {"518", [](MemFile& f) { f.Set(87, {0xFF}); }, 518, 1, 254},
    {"519 wraps", [](MemFile& f) { f.Set(139, {0xFF}); }, 519, 1, 0},
    {"519", [](MemFile& f) { f.Set(139, {4}); }, 519, 1, 5},
    {"520 high nibble", [](MemFile& f) { f.Set(172, {0xA7}); }, 520, 1, 0x0A},
    {"521", [](MemFile& f) { f.Set(135, {9}); }, 521, 1, 9},
    {"522 wraps", [](MemFile& f) { f.Set(140, {0xFF}); }, 522, 1, 0},
    {"524", [](MemFile& f) { f.Set(134, {0xFF}); }, 524, 1, 254},
    {"word 530",
     [](MemFile& f) {
       // Words are stored low byte first: 0x34, 0x12 reads as 0x1234.
       f.Set(64, {0x34, 0x12});
     },
     530, 2, 0x1234},
    {"word 532",
     [](MemFile& f) {
       f.Set(66, {0x01, 0x02});
     },
     532, 2, 0x0201},
    {"534 halved", [](MemFile& f) { f.Set(68, {0xFF}); }, 534, 1, 127},
    {"word 536", [](MemFile& f) { f.Set(171, {200}); }, 536, 2, 200},
    {"64", [](MemFile& f) { f.Set(49, {77}); }, 64, 1, 77},
    {"full level", [](MemFile& f) { f.Set(132, {127}); }, 108, 1, 30},
    {"full level twice", [](MemFile& f) { f.Set(132, {127}); }, 109, 1, 30},
    {"half of the full level", [](MemFile& f) { f.Set(132, {127}); }, 112, 1, 15},
    {"half of the full level twice", [](MemFile& f) { f.Set(132, {127}); }, 113, 1, 15},
    {"level 100", [](MemFile& f) { f.Set(132, {100}); }, 108, 1, 23},
    {"half of level 100", [](MemFile& f) { f.Set(132, {100}); }, 113, 1, 11},
    {"largest level", [](MemFile& f) { f.Set(132, {255}); }, 109, 1, 60},
    {"subtone setting 26", [](MemFile& f) { f.Set(62, {26}); }, 114, 1, 25},
    {"subtone setting 25", [](MemFile& f) { f.Set(62, {25}); }, 114, 1, 0},
    {"recall channel on", [](MemFile& f) { f.Set(72, {0x20}).Set(89, {9}); }, 1002, 2, 10},
    {"recall channel off", [](MemFile& f) { f.Set(89, {9}); }, 1002, 2, 0},
    {"36", [](MemFile& f) { f.Set(72, {0x21}); }, 36, 1, 0x21},
    {"1020 clamped", [](MemFile& f) { f.Set(81, {120}); }, 1020, 1, 255},
    {"1011 a quarter", [](MemFile& f) { f.Set(81, {120}); }, 1011, 1, 30},
    {"1020", [](MemFile& f) { f.Set(81, {40}); }, 1020, 1, 100},
    {"1021 clamped", [](MemFile& f) { f.Set(82, {30}); }, 1021, 1, 255},
    {"1021", [](MemFile& f) { f.Set(82, {25}); }, 1021, 1, 250},
    {"1010", [](MemFile& f) { f.Set(82, {30}); }, 1010, 1, 30},
    {"1012 rounds down", [](MemFile& f) { f.Set(83, {89}); }, 1012, 1, 1},
    {"1012 rounds up", [](MemFile& f) { f.Set(83, {90}); }, 1012, 1, 2},
    {"1008", [](MemFile& f) { f.Set(48, {5}); }, 1008, 1, 5},
    {"48 clamped", [](MemFile& f) { f.Set(51, {26}); }, 48, 1, 255},
    {"48", [](MemFile& f) { f.Set(51, {25}); }, 48, 1, 250},
    {"49", [](MemFile& f) { f.Set(53, {6}); }, 49, 1, 6},
    {"33 on", [](MemFile& f) { f.Set(70, {0x01}).Set(54, {44}); }, 33, 1, 44},
    {"33 off", [](MemFile& f) { f.Set(54, {44}); }, 33, 1, 0},
    {"50", [](MemFile& f) { f.Set(85, {3}); }, 50, 1, 3},
    {"32 from bit 4", [](MemFile& f) { f.Set(70, {0x30}); }, 32, 1, 2},
    {"32 from bit 5", [](MemFile& f) { f.Set(70, {0x20}); }, 32, 1, 4},
    {"32 otherwise", [](MemFile& f) { f.Set(70, {0x00}); }, 32, 1, 8},
    // Byte 38 keeps bits 0..4 (default F7; bit 3 is the file's).
    {"38 plain", [](MemFile& f) { f.Set(70, {0}); }, 38, 1, 0x37},
    {"38 with M71 bit 2", [](MemFile& f) { f.Set(71, {0x04}); }, 38, 1, 0xF7},
    {"38 with M70 bit 6", [](MemFile& f) { f.Set(70, {0x40}); }, 38, 1, 0x17},
    {"38 with M70 bit 3", [](MemFile& f) { f.Set(70, {0x08}); }, 38, 1, 0x17},
    // Word 90 keeps its other bits (default 14).
    {"word 90 plain", [](MemFile& f) { f.Set(74, {0}); }, 90, 2, 0x000F},
    {"word 90 from M74", [](MemFile& f) { f.Set(74, {0xB0}); }, 90, 2, 0x001C},
    {"word 90 fields", [](MemFile& f) { f.Set(79, {0x40}); }, 90, 2, 0x0A0F},
};

class MemImportSetting : public testing::TestWithParam<SettingCase> {};

TEST_P(MemImportSetting, BytesAndWords) {
  const SettingCase& c = GetParam();
  BaseConfig base;
  MemFile file;
  c.setup(file);
  ASSERT_TRUE(RunImport(base, file));
  // The width selects a word or a byte read at the same address.
  EXPECT_EQ(c.width == 2 ? base.Word(c.address) : base.Byte(c.address), c.expected);
}

INSTANTIATE_TEST_SUITE_P(EachSetting, MemImportSetting, testing::ValuesIn(kSettingCases),
                         [](const testing::TestParamInfo<SettingCase>& info) {
                           // Test names come from the case's text, so each text must stay unique.
                           return testing_support::ParamName(info.param.what);
                         });

// ---- Programmable keys ---------------------------------------------------------

// Where entry e of table t lies.
int32_t KeyEntryAt(int table, int entry) {
  // A run of count consecutive entries, starting at entry first, placed at image address at.
  struct Block {
    int first, count;
    int32_t at;
  };
  // Entries are 12 bytes each; for example table 0 entry 5 falls in {4, 7, 320} and lies at 320 +
  // 12 = 332. Table 1 covers no entry 17 or 24, and its zero block matches nothing.
  static const Block kBlocks[2][5] = {
      {{0, 4, 120}, {4, 7, 320}, {11, 7, 168}, {18, 6, 632}, {24, 1, 704}},
      {{0, 4, 1700}, {4, 7, 1820}, {11, 6, 1748}, {18, 6, 2296}, {0, 0, 0}},
  };
  for (const Block& b : kBlocks[table]) {
    if (entry >= b.first && entry < b.first + b.count) return b.at + 12 * (entry - b.first);
  }
  // Entries no block covers have no place in the image; callers skip them.
  return -1;
}

// Laid out in the image as the function in byte 0, p1 in bytes 2–3 and p2 in bytes 4–5, low byte
// first.
struct KeyEntry {
  int table, entry;
  uint8_t function;
  uint16_t p1 = 0, p2 = 0;
};

struct KeyCase {
  const char* what;
  void (*setup)(MemFile& file);
  std::vector<KeyEntry> entries;  // every other entry is zero
  uint16_t hookOptions0 = 0, hookOptions1 = 0;
  // The whole import report the case must produce, warnings included.
  std::string report;
};

// No case writes a channel, so each report begins with the zero count; warnings follow in the
// order they arose.
std::string Report(const std::string& warnings = "") { return "Imported 0 commercial channels\r\n" + warnings; }
const std::string kOsGs = formats::kMemImportOsGsWarning;
const std::string kSMeter = formats::kMemImportSMeterWarning;

TEST(MemImportSettings, ProgrammableKeys) {
  const KeyCase cases[] = {
      {"nothing assigned", [](MemFile&) {}, {}, 0, 0, Report()},
      {"selcall recall with a parameter into table 1",
       [](MemFile& f) { f.Set(143, {23}).Set(89, {9}); },
       {{1, 0, 13, 10, 1}, {1, 5, 13, 10, 1}},
       0,
       0,
       Report()},
      {"the same into table 0 with M79 bit 5",
       [](MemFile& f) { f.Set(143, {23}).Set(89, {9}).Set(79, {0x20}); },
       {{0, 0, 13, 10, 1}, {0, 5, 13, 10, 1}},
       0,
       0,
       Report()},
      {"the third entry with M79 bit 6",
       [](MemFile& f) { f.Set(144, {35}).Set(92, {3}).Set(79, {0x40}); },
       {{1, 1, 13, 4, 1}, {1, 6, 13, 4, 1}, {1, 15, 13, 4, 1}},
       0,
       0,
       Report()},
      {"function pairs of the press and hold tables",
       [](MemFile& f) {
         // Six key codes from offset 141 with 13 at offset 80; some codes fill one entry of each
         // table, others a pair of table 0 entries five apart.
         f.Set(141, {5, 8, 3, 7, 38, 39}).Set(80, {13});
       },
       {{0, 11, 5},
        {1, 11, 31},
        {0, 16, 8},
        {1, 16, 33},
        {0, 0, 3},
        {0, 5, 3},
        {0, 1, 7},
        {0, 6, 7},
        {0, 2, 14},
        {0, 7, 14},
        {0, 3, 6},
        {0, 8, 6},
        {0, 13, 25}},
       0,
       0,
       Report()},
      {"channel recalls write table 0 only",
       [](MemFile& f) {
         // Offset 89 supplies the recalled channels; the p1 values 2 and 4 are those bytes plus
         // one, and the expected entries are all in table 0.
         f.Set(141, {10, 12, 40}).Set(89, {0, 1, 2, 3});
       },
       {{0, 11, 9, 2}, {0, 16, 9, 4}, {0, 0, 2}, {0, 5, 2}},
       0,
       0,
       Report()},
      {"selcall with a parameter and DTMF",
       [](MemFile& f) { f.Set(80, {14}).Set(179, {7}).Set(89, {4}).Set(145, {19}); },
       {{1, 13, 12, 5, 7}, {1, 2, 11, 0, 1}, {1, 7, 11, 0, 1}},
       0,
       0,
       Report()},
      {"unknown codes give no function",
       [](MemFile& f) {
         // Codes with no mapping leave every entry zero and add no warning.
         f.Set(141, {42, 255});
       },
       {},
       0,
       0,
       Report()},
      {"OS/GS twice warns once",
       [](MemFile& f) {
         // Code 6 twice still adds the OS/GS warning once.
         f.Set(141, {6, 6});
       },
       {},
       0,
       0,
       Report(kOsGs)},
      {"both warnings",
       [](MemFile& f) {
         // The S-meter warning precedes the OS/GS one, and 41 appearing twice still warns once.
         f.Set(141, {41, 6, 41});
       },
       {},
       0,
       0,
       Report(kSMeter + kOsGs)},
      // A VHF radio gets no UHF CB channels, so the old UHF CB bit must not
      // move a reference to a channel id that does not exist.
      {"UHF CB bit on a VHF radio",
       [](MemFile& f) {
         // Channels 109 and 99 become references 110 and 100, one more, with no UHF CB shift on
         // VHF.
         f.Set(141, {9, 10}).Set(89, {109, 99}).Set(71, {0x08});
       },
       {{0, 11, 9, 110}, {0, 16, 9, 100}},
       0,
       0,
       Report()},
      {"hook options", [](MemFile& f) { f.Set(52, {0xFF}); }, {}, 0x37, 0xF7, Report()},
      {"hook options bit by bit", [](MemFile& f) { f.Set(52, {0x0C}); }, {}, 0x04, 0x04, Report()},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    BaseConfig base;
    // Whatever the base holds in the key table is replaced.
    for (int t = 0; t < 2; ++t) {
      for (int e = 0; e < 25; ++e) {
        const int32_t at = KeyEntryAt(t, e);
        if (at < 0) continue;
        // 0xAA everywhere, so every expected zero proves the import wrote that entry.
        for (int k = 0; k < 12; ++k) base.image.WriteByte(at + k, 0xAA, false);
      }
    }
    MemFile file;
    c.setup(file);
    std::string report;
    ASSERT_TRUE(RunImport(base, file, formats::kMemImportBandVhf, report));
    EXPECT_EQ(report, c.report);

    // Every entry starts as 12 zero bytes, and only the case's entries are filled in.
    std::array<std::array<std::vector<uint8_t>, 25>, 2> expected;
    for (auto& table : expected)
      for (auto& entry : table) entry.assign(12, 0);
    for (const KeyEntry& k : c.entries) {
      auto& bytes = expected[static_cast<size_t>(k.table)][static_cast<size_t>(k.entry)];
      bytes[0] = k.function;
      bytes[2] = static_cast<uint8_t>(k.p1);
      bytes[3] = static_cast<uint8_t>(k.p1 >> 8);
      bytes[4] = static_cast<uint8_t>(k.p2);
      bytes[5] = static_cast<uint8_t>(k.p2 >> 8);
    }
    // Entry 10 of each table holds a hook-options byte in byte 0; table 1's entry 10 also has 10
    // in byte 6 in every case.
    expected[0][10][0] = static_cast<uint8_t>(c.hookOptions0);
    expected[1][10][0] = static_cast<uint8_t>(c.hookOptions1);
    expected[1][10][6] = 10;
    for (int t = 0; t < 2; ++t) {
      for (int e = 0; e < 25; ++e) {
        const int32_t at = KeyEntryAt(t, e);
        if (at < 0) continue;
        EXPECT_EQ(base.Block(at, 12), expected[static_cast<size_t>(t)][static_cast<size_t>(e)])
            << "table " << t << " entry " << e;
      }
    }
  }
}

TEST(MemImportSettings, KeyReferencesNameTheUhfCbChannelsWhereTheyAreMade) {
  struct Case {
    const char* what;
    uint8_t band;
    bool cbBit;
    uint16_t first, second;  // p1 of entries 11 and 16 of table 0
  };
  const Case cases[] = {
      {"UHF with UHF CB", formats::kMemImportBandUhfHigh, true, 810, 100},
      {"lower UHF band with UHF CB", formats::kMemImportBandUhfLow, true, 810, 100},
      {"UHF without UHF CB", formats::kMemImportBandUhfHigh, false, 110, 100},
      {"VHF with the UHF CB bit", formats::kMemImportBandVhf, true, 110, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The base's type byte matches the band: 0xA0 for VHF, 0xE0 otherwise.
    BaseConfig base(0x3900, c.band == formats::kMemImportBandVhf ? 0xA0 : 0xE0);
    MemFile file;
    file.Set(141, {9, 10}).Set(89, {109, 99}).Bit(71, 3, c.cbBit);
    ASSERT_TRUE(RunImport(base, file, c.band));
    // Channel 109 in the file becomes 810 when UHF CB channels are made and 110 otherwise; 99
    // becomes 100 in every case.
    EXPECT_EQ(base.Word(KeyEntryAt(0, 11) + 2), c.first);
    EXPECT_EQ(base.Word(KeyEntryAt(0, 16) + 2), c.second);
    // Only the UHF CB cases give a reference above 800.
    if (c.first > 800) {
      // The reference names the UHF CB channel the import made.
      const std::vector<uint8_t> record = ChannelRecord(base, c.first - 1);
      EXPECT_EQ(record[0] | record[1] << 8, 1 | c.first << 4);
    }
  }
}

// ---- UHF CB channels -----------------------------------------------------------

MemFile CbFile() {
  MemFile file;
  // Bit 3 of offset 71 is the bit that makes the UHF CB channels, as the reference tests show.
  file.Bit(71, 3)
      .Bit(79, 3)                                // flags bit 4 on every CB channel
      .Set(95, {0x01})                           // channel 1 is a repeater
      .Set(1245, {0x01})                         // and channel 41
      .Set(96, {0x01})                           // channel 1 in zone scan
      .Set(2039, {0x01})                         // channel 41 in zone scan
      .Set(106, {0x01})                          // channel 1 quiet
      .Set(111, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF})  // tones on channels 1..40
      .Set(94, {0})                              // transmit tone: code 1
      .Set(93, {2})                              // receive tone: code 2
      .Bit(43, 4);                               // busy lockout
  return file;
}

TEST(MemImportSettings, UhfCbChannels) {
  struct Expect {
    int n;
    std::vector<uint8_t> record;
  };
  // Channel n is record 799 + n numbered 800 + n. Channels 1..40 are 25 kHz apart from 476425000
  // and 41..80 are 12500 Hz above them; the repeaters 1 and 41 pair frequencies 750000 apart.
  const Expect expected[] = {
      // Repeater: transmits 750 kHz up, talkaround, no tones without M79 bit 2.
      {1, AnalogRecord(801, 0x30, 0, 0, 0x34, 0x1C, "CBR01", 477175000, 476425000)},
      {2, AnalogRecord(802, 0x10, 1, 2, 0x34, 0x18, "CB-02", 476450000, 476450000)},
      {5, AnalogRecord(805, 0x10, 0, 0, 0x34, 0x18, "CB-05", 476525000, 476525000)},
      {22, AnalogRecord(822, 0x50, 1, 2, 0x14, 0x18, "CB-22", 476950000, 476950000)},
      {31, AnalogRecord(831, 0x10, 0, 0, 0x34, 0x18, "CB-31", 477175000, 477175000)},
      {35, AnalogRecord(835, 0x10, 0, 0, 0x34, 0x18, "CB-35", 477275000, 477275000)},
      {41, AnalogRecord(841, 0x30, 0, 0, 0x14, 0x18, "CBR41", 477187500, 476437500)},
      {61, AnalogRecord(861, 0x50, 0, 0, 0x14, 0x18, "CB-61", 476937500, 476937500)},
      {80, AnalogRecord(880, 0x10, 0, 0, 0x14, 0x18, "CB-80", 477412500, 477412500)},
  };
  // Both UHF bands must give the very same records.
  for (uint8_t band : {formats::kMemImportBandUhfLow, formats::kMemImportBandUhfHigh}) {
    SCOPED_TRACE(int(band));
    BaseConfig base;
    ASSERT_TRUE(RunImport(base, CbFile(), band));
    for (const Expect& e : expected) EXPECT_EQ(ChannelRecord(base, 799 + e.n), e.record) << "channel " << e.n;
  }
}

TEST(MemImportSettings, UhfCbTonesWhenAllowedAndNoneOnVhf) {
  {
    BaseConfig base;
    // With bit 2 of offset 79 the repeater and channel 5 carry tone codes 1 and 2 as well.
    ASSERT_TRUE(RunImport(base, CbFile().Bit(79, 2)));
    EXPECT_EQ(ChannelRecord(base, 800), AnalogRecord(801, 0x30, 1, 2, 0x34, 0x1C, "CBR01", 477175000, 476425000));
    EXPECT_EQ(ChannelRecord(base, 804), AnalogRecord(805, 0x10, 1, 2, 0x34, 0x18, "CB-05", 476525000, 476525000));
  }
  {
    BaseConfig base(0x3900, 0xA0);
    // The 2560 bytes from record 800's address, which a VHF import must leave as they were.
    const std::vector<uint8_t> before = base.Block(image::ChannelRecordAddress(800), 80 * 32);
    ASSERT_TRUE(RunImport(base, CbFile(), formats::kMemImportBandVhf));
    EXPECT_EQ(base.Block(image::ChannelRecordAddress(800), 80 * 32), before);
    // Word 1028 stays zero when no UHF CB channels are made.
    EXPECT_EQ(base.Word(1028), 0);
  }
  {
    BaseConfig base;
    const std::vector<uint8_t> before = base.Block(image::ChannelRecordAddress(800), 80 * 32);
    // With the UHF CB bit cleared a UHF import leaves that region untouched as well.
    ASSERT_TRUE(RunImport(base, CbFile().Bit(71, 3, false)));
    EXPECT_EQ(base.Block(image::ChannelRecordAddress(800), 80 * 32), before);
  }
}

}  // namespace
