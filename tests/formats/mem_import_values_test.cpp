// The value conversions of the older-radio import, each a pure function.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "formats/MemImport.h"

namespace {

// Codes 0 to 49 go through the table, 50 means none and gives 0, codes 51 to 154 pass through
// unchanged, and 155 and 255 give 0.
TEST(MemImportValues, SubtoneCodes) {
  const std::array<int, 50> table = {1,  39, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                     17, 18, 19, 20, 21, 22, 23, 24, 25, 40, 26, 41, 27, 42, 28, 43, 29,
                                     44, 30, 45, 31, 46, 47, 32, 48, 33, 34, 35, 49, 36, 37, 38, 50};
  for (int c = 0; c < 50; ++c) EXPECT_EQ(TcfgImport::MapSubtone(c), table[static_cast<size_t>(c)]) << c;
  EXPECT_EQ(TcfgImport::MapSubtone(50), 0);  // "none"
  EXPECT_EQ(TcfgImport::MapSubtone(51), 51);
  EXPECT_EQ(TcfgImport::MapSubtone(154), 154);
  EXPECT_EQ(TcfgImport::MapSubtone(155), 0);
  EXPECT_EQ(TcfgImport::MapSubtone(255), 0);

  // The old settings skip code 25.
  EXPECT_EQ(TcfgImport::MapSubtoneSetting(0), 1);
  // Settings 0 to 24 index the table directly and settings 26 to 50 use entry s - 1. Setting 25
  // and settings above 50 give 0.
  EXPECT_EQ(TcfgImport::MapSubtoneSetting(24), 24);
  EXPECT_EQ(TcfgImport::MapSubtoneSetting(25), 0);
  EXPECT_EQ(TcfgImport::MapSubtoneSetting(26), 25);  // entry 25 of the table
  EXPECT_EQ(TcfgImport::MapSubtoneSetting(27), 40);
  EXPECT_EQ(TcfgImport::MapSubtoneSetting(50), 50);  // entry 49
  EXPECT_EQ(TcfgImport::MapSubtoneSetting(51), 0);
}

TEST(MemImportValues, VhfFrequencyWords) {
  struct Case {
    uint32_t word;
    uint32_t hz;
  };
  // The low 14 bits count 12.5 kHz steps. Bits 15 and 14 give s, plus 4 when bit 16 is set. So
  // 0x10000 | 0xC000 gives s = 7, and 0x2EE0, which is 12000 steps, gives 150000000 Hz.
  const Case cases[] = {
      {0x2EE0, 150000000},                     // 12000 steps of 12.5 kHz
      {0x2EE0 | 0x4000, 150005000},            // s = 1: 5 kHz above
      {0x2EE0 | 0x8000, 150010000},            // s = 2
      {0x2EE0 | 0xC000, 150015000},            // s = 3
      {0x10000 | 0x2EE0, 150006250},           // bit 16 with s = 4: 6.25 kHz
      {0x10000 | 0xC000 | 0x2EE0, 150020000},  // s = 7: 20 kHz
      {0x10000 | 0x4000 | 0x2EE0, 150000000},  // s = 5: no offset
      {0, 0},
      {0x3FFF, 0x3FFF * 12500u},
  };
  for (const Case& c : cases) EXPECT_EQ(TcfgImport::VhfWordToHz(c.word), c.hz) << std::hex << c.word;
}

TEST(MemImportValues, BandLimitsIncluded) {
  struct Case {
    uint32_t hz;
    uint8_t band;
    bool inside;
  };
  // Both limits are inside: band 1 is 136 to 174 MHz, band 2 is 403 to 480 MHz and band 3 is 450
  // to 520 MHz. Bands 0 and 4 accept nothing. 450 MHz falls in band 3, even though it lies between
  // band 2's limits too.
  const Case cases[] = {
      {136000000, 1, true}, {174000000, 1, true},  {135999950, 1, false}, {174000050, 1, false},
      {403000000, 2, true}, {480000000, 2, true},  {480006250, 2, false}, {450000000, 3, true},
      {520000000, 3, true}, {449993750, 3, false}, {150000000, 0, false}, {470000000, 4, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TcfgImport::IsInBand(c.hz, c.band), c.inside) << c.hz << " band " << int(c.band);

  EXPECT_EQ(TcfgImport::BandIndexFromBandBits(0x20), 1);
  EXPECT_EQ(TcfgImport::BandIndexFromBandBits(0x40), 2);
  EXPECT_EQ(TcfgImport::BandIndexFromBandBits(0x60), 3);
  // Band bits 0x00 map to band 3, the same as 0x60.
  EXPECT_EQ(TcfgImport::BandIndexFromBandBits(0x00), 3);
}

TEST(MemImportValues, GroupMemberValues) {
  struct Case {
    int value, position, count;
    bool large;
    int channel;
  };
  // The channel base is 100 when large is false and 232 when it is true. So value 24 at position 3
  // in a large group gives 232 + 24 = 256. The upper limit of the v - 27 range depends on count
  // and large: with six members and large false, 125 gives 99 and 126 gives 0, while with eight
  // members and large true, 63 gives 37 and 64 gives 0.
  const Case cases[] = {
      // Positions 0..4: 0..24 name block B channel v.
      {0, 0, 6, false, 100},
      {24, 4, 6, false, 124},
      {0, 0, 6, true, 232},
      {24, 3, 6, true, 256},
      {25, 0, 6, false, 0},
      {26, 0, 6, false, 0},
      // Positions 5..7: 1..25 name block B channel v - 1.
      {0, 5, 6, false, 0},
      {1, 5, 6, false, 100},
      {25, 7, 8, true, 256},
      {26, 6, 8, false, 0},
      // 27 up to the limit name channel v - 27.
      {27, 0, 6, false, 1},
      {125, 2, 6, false, 99},
      {126, 2, 6, false, 0},
      {255, 1, 6, true, 229},
      {63, 6, 8, true, 37},
      {64, 0, 8, true, 0},
      {127, 5, 6, true, 101},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TcfgImport::MapGroupMember(c.value, c.position, c.count, c.large), c.channel)
        << "value " << c.value << " position " << c.position << " count " << c.count << " large " << c.large;
  }
}

TEST(MemImportValues, IdentAlignment) {
  struct Case {
    std::array<uint8_t, 4> in;
    int length;
    std::array<uint8_t, 4> out;
  };
  // Keeps the first `length` nibbles and right-aligns them, filling the front with zeros. So 12 34
  // 56 78 with length 5 becomes 00 01 23 45, and length 0 gives all zeros.
  const Case cases[] = {
      {{0x12, 0x34, 0x56, 0x78}, 5, {0x00, 0x01, 0x23, 0x45}}, {{0x12, 0x34, 0x56, 0x78}, 8, {0x12, 0x34, 0x56, 0x78}},
      {{0x12, 0x34, 0x56, 0x78}, 1, {0x00, 0x00, 0x00, 0x01}}, {{0x12, 0x34, 0x56, 0x78}, 0, {0x00, 0x00, 0x00, 0x00}},
      {{0xAB, 0xCD, 0xEF, 0xFF}, 6, {0x00, 0xAB, 0xCD, 0xEF}},
  };
  for (const Case& c : cases) EXPECT_EQ(TcfgImport::AlignIdent(c.in.data(), c.length), c.out) << c.length;
}

TEST(MemImportValues, CharactersAndSmallValues) {
  // Letters are made upper case. Digits, space and * + - . are kept, and every other byte, here
  // the last five, becomes a space.
  const std::string in = "aZ09 *+-._#\x01\xFF\xE4";
  std::string out;
  for (char c : in) out += TcfgImport::FilterNameChar(static_cast<uint8_t>(c));
  EXPECT_EQ(out, "AZ09 *+-.     ");

  std::string dtmf;
  // Nibbles 0 to 9 give digits, 10 gives '*', 11 gives '#', 12 gives 'P', and 13 to 15 give '?'.
  for (uint8_t n = 0; n < 16; ++n) dtmf += TcfgImport::DtmfNibbleChar(n);
  EXPECT_EQ(dtmf, "0123456789*#P???");

  // MapSetting changes only 0xFF, to 254. ClampByte caps values at 255.
  EXPECT_EQ(TcfgImport::MapSetting(0xFF), 254);
  EXPECT_EQ(TcfgImport::MapSetting(0xFE), 0xFE);
  EXPECT_EQ(TcfgImport::MapSetting(0), 0);
  EXPECT_EQ(TcfgImport::ClampByte(255), 255);
  EXPECT_EQ(TcfgImport::ClampByte(300), 255);
  EXPECT_EQ(TcfgImport::ClampByte(17), 17);
}

}  // namespace
