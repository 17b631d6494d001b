/*
 * Checks the key filters on every char value and the inclusive bounds of the integer range tests.
 */
#include "image/KeyFilters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FilterNameKey, KeepsNameCharactersAndEditingKeysOnly) {
  const std::string kept = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-*._ \x03\x08\x16\x18";
  for (int code = -128; code <= 127; ++code) {
    const char key = static_cast<char>(code);
    // A kept key must come back unchanged and any other key as '\0'; besides letters, digits, + -
    // * . _ and space, four control codes are kept.
    const bool keep = code != 0 && kept.find(key) != std::string::npos;
    EXPECT_EQ(image::FilterNameKey(key), keep ? key : '\0') << "code " << code;
  }
  EXPECT_EQ(image::FilterNameKey(','), '\0');
  EXPECT_EQ(image::FilterNameKey('_'), '_');
}

TEST(IsDtmfDigit, AcceptsTheDtmfAlphabetInEitherCase) {
  // Digits, # and *, A to D, H and P are accepted, letters in either case.
  const std::string digits = "0123456789#*ABCDabcdHhPp";
  for (int code = -128; code <= 127; ++code) {
    const char c = static_cast<char>(code);
    EXPECT_EQ(image::IsDtmfDigit(c), code != 0 && digits.find(c) != std::string::npos) << "code " << code;
  }
}

TEST(RangeTests, Boundaries) {
  struct Case {
    int64_t value;
    bool u8, u16, unitId;
  };
  // The cases fix the bounds: 0 to 255 for U8, 0 to 65535 for U16, and 1 to 16777211 for a unit
  // id, so 0 is not a valid unit id.
  const Case cases[] = {
      {-1, false, false, false},       {0, true, true, false},
      {1, true, true, true},           {255, true, true, true},
      {256, false, true, true},        {65535, false, true, true},
      {65536, false, false, true},     {16777211, false, false, true},
      {16777212, false, false, false}, {0xFFFFFFFFll, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(image::IsValidU8(c.value), c.u8) << c.value;
    EXPECT_EQ(image::IsValidU16(c.value), c.u16) << c.value;
    EXPECT_EQ(image::IsValidUnitId(c.value), c.unitId) << c.value;
  }
}

}  // namespace
