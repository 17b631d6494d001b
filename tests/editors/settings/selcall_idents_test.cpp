/*
 * Tests the helpers for the five selcall ident entries. ReadSelcallIdentText gives an entry as
 * upper-case hex and trims it to the ident length, taken from the high nibble of the format byte.
 * The tests check that it reads only the working bank and gives nothing for an entry number
 * outside the table. DigitalSelcallIdentOffset is checked against option-byte values.
 * PackSelcallIdentDigits must turn digit text back into the four stored bytes.
 */
#include "editors/settings/SelcallIdents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/ImageFields.h"

namespace {

using image::ImageField;

// Writes the four ident bytes of entry k into the working bank.
void WriteIdent(image::EEbuffer& image, int k, const uint8_t (&bytes)[4]) {
  image.WriteBlock(editors::SelcallIdentAddress(k), bytes, false, 4);
}

// A high nibble from 2 to 8 keeps that many of the last hex digits, so 0x55 gives "45678". Any
// other high nibble, including 0, 1 and 9 to F, uses all eight digits.
TEST(ReadSelcallIdentText, LastDigitsByIdentLength) {
  struct Case {
    int lengthsByte;
    int n;
    const char* text;
  };
  const Case cases[] = {
      {0x20, 2, "78"},
      {0x30, 3, "678"},
      {0x3F, 3, "678"},  // the ANI length nibble does not count
      {0x40, 4, "5678"},
      {0x55, 5, "45678"},
      {0x60, 6, "345678"},
      {0x7A, 7, "2345678"},
      {0x80, 8, "12345678"},
      // Outside 2..8 the whole ident is in use.
      {0x00, 8, "12345678"},
      {0x10, 8, "12345678"},
      {0x95, 8, "12345678"},
      {0xF0, 8, "12345678"},
      {0xFF, 8, "12345678"},
  };
  image::EEbuffer image(image::ImageSize);
  WriteIdent(image, editors::SelcallIdentAlarmSend, {0x12, 0x34, 0x56, 0x78});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lengthsByte);
    image::WriteField(image, ImageField::SelcallIdentFormat, static_cast<uint32_t>(c.lengthsByte), false);
    // Starting from "stale" shows that the text is replaced, not appended to.
    std::string text = "stale";
    EXPECT_EQ(ReadSelcallIdentText(image, editors::SelcallIdentAlarmSend, text), c.n);
    EXPECT_EQ(text, c.text);
  }
}

TEST(ReadSelcallIdentText, EachEntryInUpperCaseHex) {
  image::EEbuffer image(image::ImageSize);
  image::WriteField(image, ImageField::SelcallIdentFormat, 0x80, false);
  WriteIdent(image, 0, {0xAB, 0xCD, 0xEF, 0x01});
  // Entries 1 and 3 are never written, and a fresh buffer reads "FFFFFFFF" for them.
  WriteIdent(image, 2, {0x00, 0x00, 0x09, 0x9F});
  WriteIdent(image, 4, {0xC0, 0xFF, 0xEE, 0x00});
  // The nine-byte name after the radio ident's digits must not leak into its digit text.
  image.WriteBlock(editors::SelcallIdentAddress(editors::SelcallIdentRadio) + editors::kSelcallIdentAlphaOffset,
                   reinterpret_cast<const uint8_t*>("Own ident"), false, 9);
  const char* expected[] = {"ABCDEF01", "FFFFFFFF", "0000099F", "FFFFFFFF", "C0FFEE00"};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    std::string text;
    EXPECT_EQ(ReadSelcallIdentText(image, k, text), 8);
    EXPECT_EQ(text, expected[k]);
  }
  // The transfer bank plays no part.
  image.Fill(0x00, true);
  std::string text;
  ReadSelcallIdentText(image, 0, text);
  EXPECT_EQ(text, "ABCDEF01");
}

// Only five entries exist: a number outside them would read the settings
// that follow the table as if they were an ident.
TEST(ReadSelcallIdentText, EntryOutsideTheTableGivesNothing) {
  image::EEbuffer image(image::ImageSize);
  image::WriteField(image, ImageField::SelcallIdentFormat, 0x40, false);
  // Entry numbers below 0 or from 5 up give a count of 0 and empty text, overwriting "stale".
  for (int k : {-1, 5, 100}) {
    SCOPED_TRACE(k);
    std::string text = "stale";
    EXPECT_EQ(ReadSelcallIdentText(image, k, text), 0);
    EXPECT_EQ(text, "");
  }
  // Entry 4 is the last address; entry 5 gives -1.
  EXPECT_EQ(editors::SelcallIdentAddress(4), 604);
  EXPECT_EQ(editors::SelcallIdentAddress(5), -1);
}

TEST(DigitalSelcallIdentOffset, FromTheOptionsByte) {
  struct Case {
    int byte;
    int offset;
  };
  // An even byte gives -1. With bit 0 set, the cases fit 4 minus bits 1 to 2: 0x01 gives 4, 0x07
  // gives 1, 0xFF gives 1 and 0xF9 gives 4.
  const Case cases[] = {{0x00, -1}, {0xFE, -1}, {0x01, 4}, {0x03, 3}, {0x05, 2}, {0x07, 1}, {0xFF, 1}, {0xF9, 4}};
  image::EEbuffer image(image::ImageSize);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byte);
    image::WriteField(image, ImageField::DigitalSelcallOptions, static_cast<uint32_t>(c.byte), false);
    EXPECT_EQ(editors::DigitalSelcallIdentOffset(image), c.offset);
  }
}

TEST(PackSelcallIdentDigits, GivesBackTheBytesTheDigitsWereReadFrom) {
  const uint8_t stored[editors::kSelcallIdentDigitBytes] = {0x12, 0xAB, 0xCF, 0x09};
  // Preset to 0xFF so that each byte must be written by the pack.
  uint8_t packed[editors::kSelcallIdentDigitBytes] = {0xFF, 0xFF, 0xFF, 0xFF};
  editors::PackSelcallIdentDigits(editors::SelcallIdentDigits(stored), packed);
  EXPECT_EQ(std::vector<uint8_t>(packed, packed + 4), std::vector<uint8_t>(stored, stored + 4));
  // Lower case reads as its digit; anything else, or a missing digit, as 0.
  editors::PackSelcallIdentDigits("ab1x2", packed);
  // The digits "ab1x2" are read as nibbles A B 1 0 2, and the missing three are 0, giving AB 10 20
  // 00.
  EXPECT_EQ(std::vector<uint8_t>(packed, packed + 4), (std::vector<uint8_t>{0xAB, 0x10, 0x20, 0x00}));
}

}  // namespace
