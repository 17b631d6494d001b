/*
 * Checks the text the memory view shows: rows of eight 32-bit cells read little-endian from
 * FlashMem, line labels and offsets, and the parsing of the hex offset and fill fields into a view
 * line.
 */
#include "flashupdate/MemoryBufferView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace flashupdate;

// Builds the row expected for one value repeated, with each cell preceded by a space, as
// MemoryViewRow writes it.
std::string Repeat(const char* field, int times) {
  std::string row;
  for (int i = 0; i < times; ++i) row += std::string(" ") + field;
  return row;
}

TEST(MemoryBufferView, RowsShowCellsAndQuestionMarksBeyondTheMap) {
  FlashMem memory;
  memory.SetMemoryMap(kKt70DspicMemoryMap);
  EXPECT_EQ(MemoryViewRow(memory, 0), Repeat("00FFFFFF", 8));
  const uint8_t image[] = {0x12, 0x34, 0x56, 0x00, 0xAB, 0xCD, 0xEF, 0x00};
  ASSERT_TRUE(memory.LoadImage(image, sizeof image));
  // The bytes 12 34 56 00 read little-endian as the cell 00563412.
  EXPECT_EQ(MemoryViewRow(memory, 0).substr(0, 18), " 00563412 00EFCDAB");

  // The last line holds the last eight program words; past it nothing is mapped.
  const uint32_t last = LastViewLine(memory.ProgramEnd());
  EXPECT_EQ(last, 0x557Fu);
  memory.Fill(0x12345678);
  EXPECT_EQ(MemoryViewRow(memory, last), Repeat("12345678", 8));
  EXPECT_EQ(MemoryViewRow(memory, last + 1), Repeat("????????", 8));
  // A label is the line times 0x10 in five hex digits; the offset text is the same value in six.
  EXPECT_EQ(MemoryViewLabel(0x12), "00120");
  EXPECT_EQ(MemoryViewLabel(last), "557F0");
  EXPECT_EQ(MemoryViewOffsetText(0x12), "000120");
}

TEST(MemoryBufferView, OffsetAndFillTextsAreHexOfTheirLengthOrNothing) {
  struct Case {
    const char* text;
    std::optional<uint32_t> offset;
    std::optional<uint32_t> fill;
  };
  // Offsets take at most six hex digits and fills at most eight, with spaces trimmed. Empty,
  // signed or non-hex text gives nothing.
  const std::vector<Case> cases = {
      {"000123", 0x123, 0x123},
      {"55800", 0x55800, 0x55800},
      {" ff ", 0xFF, 0xFF},
      {"1234567", std::nullopt, 0x1234567},
      {"12345678", std::nullopt, 0x12345678},
      {"", std::nullopt, std::nullopt},
      {"12G4", std::nullopt, std::nullopt},
      {"-1", std::nullopt, std::nullopt},
      {"123456789", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseViewOffset(c.text), c.offset) << c.text;
    EXPECT_EQ(ParseFillValue(c.text), c.fill) << c.text;
  }
  EXPECT_EQ(ViewLineForOffset(0x123, 0x55800), 0x12u);
  EXPECT_EQ(ViewLineForOffset(0xFFFFFF, 0x55800), 0x5580u) << "capped at the program end";
}

}  // namespace
