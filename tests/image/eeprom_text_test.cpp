/*
 * Checks the text helpers of EEPROM against its raw block access. Poke and Peek move bytes in the
 * working bank, and the tests compare those bytes with what ReadText, WriteText and WriteHexText
 * read or store. The cases fix the accepted character range, how non-text bytes and the image end
 * appear in read text, zero padding and cutting on write, and how hex digit pairs become bytes.
 */
#include "image/EEPROM.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr bool kWorking = false;

// Poke and Peek ignore the block calls' results, so a short copy shows only as unexpected bytes in
// the comparisons.
void Poke(image::EEPROM& image, int32_t address, const std::vector<uint8_t>& bytes) {
  image.WriteBlock(address, bytes.data(), kWorking, static_cast<int32_t>(bytes.size()));
}

std::vector<uint8_t> Peek(const image::EEPROM& image, int32_t address, int32_t count) {
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  image.ReadBlock(address, bytes.data(), kWorking, count);
  return bytes;
}

// Probes one value past each byte boundary, -1 and 256; exactly 32..122 must be accepted.
TEST(EEPROMText, TextCharactersAre32To122) {
  for (int byte = -1; byte <= 256; ++byte) {
    EXPECT_EQ(image::EEPROM::IsTextChar(byte), byte >= 32 && byte <= 122) << byte;
  }
}

// A zero byte ends the text, any byte outside 32..122 reads as a space, and without a zero the
// read stops at maxLength. For example, 'H' through '!' followed by 'X' with maximum 12 gives the
// first 12 characters.
TEST(EEPROMText, ReadTextStopsAtZeroAndShowsOtherBytesAsSpaces) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // placed at address 100 over a field of 0xFF
    uint16_t maxLength;
    std::string expected;
  };
  const Case cases[] = {
      {"control byte inside", {0x41, 0x42, 0x01, 0x43, 0x00}, 12, "AB C"},
      {"no terminator fills maximum",
       {'H', 'E', 'L', 'L', 'O', ' ', 'W', 'O', 'R', 'L', 'D', '!', 'X'},
       12,
       "HELLO WORLD!"},
      {"high bytes and '{' are spaces", {'a', 0x7B, 0x80, 0xFF, 'z', 0}, 12, "a   z"},
      {"zero at once", {0x00, 'A'}, 12, ""},
      {"maximum 0", {'A', 'B'}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    image::EEPROM image(1024);
    Poke(image, 100, c.bytes);
    EXPECT_EQ(image.ReadText(100, c.maxLength), c.expected);
  }
}

// Addresses outside the image read as spaces rather than ending the text. At 14 in a 16-byte
// image, 'O' and 'K' are followed by three spaces; from -2, two spaces come before 'Z'.
TEST(EEPROMText, ReadTextPastTheEndReadsSpaces) {
  image::EEPROM image(16);
  Poke(image, 14, {'O', 'K'});
  EXPECT_EQ(image.ReadText(14, 5), "OK   ");
  Poke(image, 0, {'Z'});
  EXPECT_EQ(image.ReadText(-2, 3), "  Z");
}

// The transfer bank holds other text at the same address, so reading "WORK" shows ReadText takes
// the working bank.
TEST(EEPROMText, ReadTextAlwaysUsesTheWorkingImage) {
  image::EEPROM image(64);
  image.WriteBlock(0, reinterpret_cast<const uint8_t*>("TRANSFER"), true, 8);
  Poke(image, 0, {'W', 'O', 'R', 'K', 0});
  EXPECT_EQ(image.ReadText(0, 12), "WORK");
}

// Shorter text is padded with zeros up to length, and longer text is cut with no terminator. The
// byte at address + length stays 0xFF, so nothing is written past length.
TEST(EEPROMText, WriteTextPadsWithZerosAndCutsAtLength) {
  struct Case {
    std::string text;
    uint16_t length;
    std::vector<uint8_t> expected;  // bytes 0..length, the last one must stay 0xFF
  };
  const Case cases[] = {
      {"AB", 5, {0x41, 0x42, 0, 0, 0, 0xFF}},
      {"ABCDEFG", 3, {0x41, 0x42, 0x43, 0xFF}},
      {"", 2, {0, 0, 0xFF}},
      {"XYZ", 0, {0xFF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.text + "' in " + std::to_string(c.length));
    image::EEPROM image(64);
    EXPECT_EQ(image.WriteText(10, c.text, c.length), 0);
    EXPECT_EQ(Peek(image, 10, static_cast<int32_t>(c.expected.size())), c.expected);
  }
}

TEST(EEPROMText, WriteTextStopsAtTheEndOfTheImage) {
  image::EEPROM image(8);
  // Writing 4 bytes at 6 in an 8-byte image stores 'A' and 'B' at 6 and 7, drops the rest and
  // still returns 0.
  EXPECT_EQ(image.WriteText(6, "ABCD", 4), 0);
  EXPECT_EQ(Peek(image, 4, 4), (std::vector<uint8_t>{0xFF, 0xFF, 'A', 'B'}));
}

// Each pair of characters gives one byte, high digit first, stored from 540 on. Text shorter than
// 2 * count writes nothing and returns -1, extra characters are ignored, and a count of 0 returns
// 0.
TEST(EEPROMText, WriteHexTextTurnsCharacterPairsIntoBytes) {
  struct Case {
    std::string text;
    int32_t count;
    int result;
    std::vector<uint8_t> expected;  // at 540..543
  };
  const Case cases[] = {
      {"12AB", 2, 0, {0x12, 0xAB, 0xFF, 0xFF}},
      {"12ab", 2, 0, {0x12, 0xFF, 0xFF, 0xFF}},  // lower case is "no digit"
      {"9F0G", 2, 0, {0x9F, 0x0F, 0xFF, 0xFF}},
      {"123456789", 4, 0, {0x12, 0x34, 0x56, 0x78}},
      {"12345678", 3, 0, {0x12, 0x34, 0x56, 0xFF}},  // extra characters ignored
      {"1234567", 4, -1, {0xFF, 0xFF, 0xFF, 0xFF}},  // too short: nothing written
      {"", 1, -1, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"", 0, 0, {0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.text + "' count " + std::to_string(c.count));
    image::EEPROM image(1024);
    EXPECT_EQ(image.WriteHexText(c.text, 540, c.count), c.result);
    EXPECT_EQ(Peek(image, 540, 4), c.expected);
  }
}

}  // namespace
