/*
 * Pins the CRC-32 used for stored files: its MSB-first table for polynomial 0x04C11DB7 and the
 * check values of Crc32Update, which inverts its result on the way out. The tests also show that
 * this CRC differs from the common reflected one. They show that a partial result must be
 * re-inverted before it is fed back in.
 */
#include "image/Crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Entry 1 is the polynomial itself, and entry 2 is that polynomial shifted left by one.
TEST(Crc32Table, HoldsTheMsbFirstEntriesOfThePolynomial) {
  EXPECT_EQ(image::Crc32Table[0], 0x00000000u);
  EXPECT_EQ(image::Crc32Table[1], 0x04C11DB7u);
  EXPECT_EQ(image::Crc32Table[2], 0x09823B6Eu);
  EXPECT_EQ(image::Crc32Table[128], 0x690CE0EEu);  // the top input bit alone
  EXPECT_EQ(image::Crc32Table[255], 0xB1F740B4u);
}

struct CrcCase {
  std::string data;
  uint32_t start;
  uint32_t expected;
};

TEST(Crc32Update, GivesTheStoredCheckValues) {
  const CrcCase cases[] = {
      {"", 0xFFFFFFFFu, 0x00000000u},          {"", 0x00000000u, 0xFFFFFFFFu},
      {"123456789", 0xFFFFFFFFu, 0x7EAD5C77u}, {"123456789", 0x00000000u, 0x0FEBAA94u},
      {"abc", 0xFFFFFFFFu, 0xD9D5C2DBu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("data '" + c.data + "' start " + std::to_string(c.start));
    EXPECT_EQ(image::Crc32Update(reinterpret_cast<const uint8_t*>(c.data.data()), c.data.size(), c.start), c.expected);
  }
}

TEST(Crc32Update, DiffersFromTheCommonCrc32) {
  // The common (reflected) CRC-32 of "123456789" is 0xCBF43926; a routine
  // that "fixes" the table would produce it and break every stored file.
  const std::string data = "123456789";
  EXPECT_NE(image::Crc32Update(reinterpret_cast<const uint8_t*>(data.data()), data.size(), 0xFFFFFFFFu), 0xCBF43926u);
}

TEST(Crc32Update, CannotBeChainedThroughItsInvertedResult) {
  const std::string data = "123456789";
  const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
  uint32_t whole = image::Crc32Update(bytes, 9, 0xFFFFFFFFu);
  // Feeding the inverted output straight back starts the second call from the wrong register
  // value.
  uint32_t chained = image::Crc32Update(bytes + 4, 5, image::Crc32Update(bytes, 4, 0xFFFFFFFFu));
  uint32_t resumed = image::Crc32Update(bytes + 4, 5, image::Crc32Update(bytes, 4, 0xFFFFFFFFu) ^ 0xFFFFFFFFu);
  EXPECT_NE(chained, whole);
  EXPECT_EQ(resumed, whole);  // only re-inverting the partial result resumes it
}

}  // namespace
