/*
 * Checks the bit helpers over a byte array and over one byte. Bit n lives in byte n / 8 at bit n %
 * 8, counted from the least significant end. Any index at or past eight times the byte count is
 * ignored by the setters and reads as false.
 */
#include "image/BitArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BitArray, BitsAreLeastSignificantFirstAndStopAtTheEnd) {
  std::vector<uint8_t> bytes(250, 0);
  bytes[249] = 0x80;
  // Bit 1999 is byte 249, bit 7, which is the 0x80 just set; 2000 is the first index past 250
  // bytes.
  EXPECT_TRUE(image::TestBitInArray(bytes.data(), 250, 1999));
  EXPECT_FALSE(image::TestBitInArray(bytes.data(), 250, 1998));
  EXPECT_FALSE(image::TestBitInArray(bytes.data(), 250, 2000));

  image::SetBitInArray(bytes.data(), 250, 2000);  // beyond: ignored
  image::SetBitInArray(bytes.data(), 250, 0xFFFFFFFFu);
  image::ClearBitInArray(bytes.data(), 250, 2007);
  EXPECT_EQ(image::CountSetBits(bytes.data(), 250), 1u);

  image::SetBitInArray(bytes.data(), 250, 9);
  EXPECT_EQ(bytes[1], 0x02);
  image::WriteBitInArray(bytes.data(), 250, 8, true);
  EXPECT_EQ(bytes[1], 0x03);
  image::WriteBitInArray(bytes.data(), 250, 9, false);
  EXPECT_EQ(bytes[1], 0x01);
  image::ClearBitInArray(bytes.data(), 250, 8);
  EXPECT_EQ(bytes[1], 0x00);
  EXPECT_EQ(image::CountSetBits(bytes.data(), 250), 1u);
  EXPECT_EQ(image::CountSetBits(bytes.data(), 249), 0u);  // only the first 249 bytes

  std::vector<uint8_t> full(3, 0xFF);
  EXPECT_EQ(image::CountSetBits(full.data(), 3), 24u);
  EXPECT_FALSE(image::TestBitInArray(full.data(), 0, 0));
}

TEST(BitArray, TestBitOfOneByte) {
  EXPECT_TRUE(image::TestBit(0x80, 7));
  EXPECT_FALSE(image::TestBit(0x80, 6));
  EXPECT_TRUE(image::TestBit(0x01, 0));
  EXPECT_FALSE(image::TestBit(0xFF, 8));
}

}  // namespace
