/*
 * Tests the hex text helpers. Numbers are padded with zeros to a minimum digit count but never
 * shortened. Bytes are written in upper case, with or without a space after each. HexDigitValue
 * reads a digit back in either case and returns -1 for anything else.
 */
#include "platform/Hex.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Hex, NumbersArePaddedButNeverCut) {
  const struct {
    uint32_t value;
    int minDigits;
    const char* text;
  } cases[] = {
      {0x0, 2, "00"},
      {0xA, 2, "0A"},
      {0xFF, 2, "FF"},
      {0x1234, 2, "1234"},
      {0xBEEF, 4, "BEEF"},
      {0x2A, 4, "002A"},
      {0x0, 8, "00000000"},
      {0xDEADBEEF, 8, "DEADBEEF"},
      {0xFFFFFFFF, 1, "FFFFFFFF"},
      {0x7, 0, "7"},
      {0x0, 0, "0"},
  };
  // 0x1234 with two minimum digits keeps all four, and zero with no minimum still gives one digit.
  for (const auto& c : cases) EXPECT_EQ(HexNumber(c.value, c.minDigits), c.text) << c.value << "/" << c.minDigits;
}

TEST(Hex, BytesWithAndWithoutSpaces) {
  const uint8_t bytes[] = {0x02, 0x7F, 0x00, 0xAB};
  EXPECT_EQ(HexBytes(bytes, 4), "027F00AB");
  EXPECT_EQ(HexBytes(bytes, 0), "");
  EXPECT_EQ(SpacedHexBytes(bytes, 2), "02 7F ");
  EXPECT_EQ(HexByte(0xC3), "C3");
  EXPECT_EQ(HexDigit(0x1E), 'E');  // only the low four bits count
}

TEST(Hex, EveryDigitReadsBackInEitherCase) {
  for (unsigned n = 0; n < 16; ++n) {
    const char upper = HexDigit(n);
    EXPECT_EQ(HexDigitValue(upper), static_cast<int>(n)) << upper;
    const char lower = static_cast<char>(upper >= 'A' ? upper - 'A' + 'a' : upper);
    EXPECT_EQ(HexDigitValue(lower), static_cast<int>(n)) << lower;
  }
  // The characters right next to the digit and letter ranges all read as -1.
  for (char c : {'G', 'g', ' ', '/', ':', '@', '`', '\0', '\xFF'}) EXPECT_EQ(HexDigitValue(c), -1) << int(c);
}

}  // namespace
}  // namespace platform
