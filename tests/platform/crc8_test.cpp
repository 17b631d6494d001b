/*
 * Checks Crc8 against fixed results: the nine ASCII digits give 0xA1, the single byte 0x91 gives
 * 0x4F, and an empty null input gives 0.
 */
#include "platform/Crc8.h"

#include <gtest/gtest.h>

namespace {

TEST(Crc8, MaximCheckValues) {
  const uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(platform::Crc8(digits, sizeof digits), 0xA1);
  const uint8_t one = 0x91;
  EXPECT_EQ(platform::Crc8(&one, 1), 0x4F);
  EXPECT_EQ(platform::Crc8(nullptr, 0), 0x00);
}

}  // namespace
