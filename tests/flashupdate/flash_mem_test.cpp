/*
 * Checks FlashMem under the KT70 dsPIC map: the sizes it derives from the map, where byte
 * addresses and word indices land, erase, fill and load, and how a load narrows byte access to the
 * loaded image. Each test gets a fixture whose memory already has the map set, because a FlashMem
 * without a map answers no address. Three scales run through every test: one map address unit is
 * half a word index, and a word index holds four bytes. So map address 0x055800 is word 0x2AC00
 * and byte 0xAB000. An erased cell reads 0x00FFFFFF, which is three 0xFF bytes under a 0x00 filler
 * byte.
 */
#include "flashupdate/FlashMem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FlashMemTest : public ::testing::Test {
 protected:
  FlashMemTest() { mem.SetMemoryMap(flashupdate::kKt70DspicMemoryMap); }
  FlashMem mem;
};

// Worked through the program region: end 0x055800 gives 0x2AC00 words and 0xAB000 bytes. With a
// page of 0x800 map units (1024 words), 0x055800 / 0x800 gives 171 pages. The configuration range
// of 18 units gives 9 words and 36 bytes.
TEST_F(FlashMemTest, MemoryMapItemsFollowFromTheNineValues) {
  struct Item {
    const char* name;
    uint32_t got;
    uint32_t want;
  } items[] = {
      {"program start", mem.ProgramStart(), 0x000000},
      {"program end", mem.ProgramEnd(), 0x055800},
      {"operation start", mem.OperationStart(), 0},
      {"operation end", mem.OperationEnd(), 0x055800},
      {"program length", mem.ProgramLength(), 0x055800},
      {"operation length", mem.OperationLength(), 0x055800},
      {"program start word", mem.ProgramStartWord(), 0},
      {"program end word", mem.ProgramEndWord(), 0x2AC00},
      {"program start byte", mem.ProgramStartByte(), 0},
      {"program end byte", mem.ProgramEndByte(), 0xAB000},
      {"operation start byte", mem.OperationStartByte(), 0},
      {"program length bytes", mem.ProgramLengthBytes(), 0xAB000},
      {"program length words", mem.ProgramLengthWords(), 0x2AC00},
      {"page size", mem.PageSize(), 0x800},
      {"page size words", mem.PageSizeWords(), 1024},
      {"page count", mem.PageCount(), 171},
      {"eeprom start", mem.EepromStart(), 0x7FC000},
      {"eeprom end", mem.EepromEnd(), 0x800000},
      {"eeprom length", mem.EepromLength(), 0x4000},
      {"eeprom start word", mem.EepromStartWord(), 0x3FE000},
      {"eeprom end word", mem.EepromEndWord(), 0x400000},
      {"eeprom start byte", mem.EepromStartByte(), 0xFF8000},
      {"eeprom end byte", mem.EepromEndByte(), 0x1000000},
      {"eeprom length bytes", mem.EepromLengthBytes(), 0x8000},
      {"eeprom length words", mem.EepromLengthWords(), 0x2000},
      {"config start", mem.ConfigStart(), 0xF80000},
      {"config end", mem.ConfigEnd(), 0xF80012},
      {"config length", mem.ConfigLength(), 18},
      {"config start word", mem.ConfigStartWord(), 0x7C0000},
      {"config end word", mem.ConfigEndWord(), 0x7C0009},
      {"config start byte", mem.ConfigStartByte(), 0x1F00000},
      {"config end byte", mem.ConfigEndByte(), 0x1F00024},
      {"config length bytes", mem.ConfigLengthBytes(), 36},
      {"config length words", mem.ConfigLengthWords(), 9},
  };
  // The item name is streamed into each failure so that a wrong derived value says which one it
  // was.
  for (const Item& item : items) EXPECT_EQ(item.got, item.want) << item.name;
}

// Where a byte address lands: the word index that holds it (byte address / 4)
// and the byte within the cell; or unmapped.
TEST_F(FlashMemTest, ByteAddressesMapToTheirCellAndByte) {
  struct Case {
    uint32_t byteAddress;
    bool mapped;
  } cases[] = {
      {0x000000, true},    // program cell 0, byte 0
      {0x000007, true},    // program cell 1, the filler byte
      {0x0AAFFF, true},    // last program cell, byte 3
      {0x0AB000, false},   // past the program region
      {0xFF7FFF, false},   // just below the EEPROM
      {0xFF8000, true},    // EEPROM cell 0, byte 0
      {0xFFFFFF, true},    // last EEPROM cell, byte 3
      {0x1000000, false},  // past the EEPROM
      {0x1F00000, true},   // configuration cell 0, byte 0
      {0x1F00023, true},   // configuration cell 8, byte 3
      {0x1F00024, false},  // past the configuration words
      {0xFFFFFFFF, false},
  };
  // value is reset to 0x33 before each read, which is what lets an unmapped read be seen to leave
  // it unchanged.
  uint8_t value = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byteAddress);
    // Each case starts from an erased memory, so the rest-of-cell check can compare against
    // kErasedCell.
    mem.Erase();
    // The marker depends on the address, so a byte landing in the wrong place of the cell would
    // fail the comparison.
    const uint8_t marker = static_cast<uint8_t>(0x5A ^ c.byteAddress);
    EXPECT_EQ(mem.WriteByte(c.byteAddress, marker), c.mapped);
    value = 0x33;
    EXPECT_EQ(mem.ReadByte(c.byteAddress, value), c.mapped);
    if (!c.mapped) {
      EXPECT_EQ(value, 0x33) << "an unmapped read leaves the caller's byte alone";
      continue;
    }
    EXPECT_EQ(value, marker);
    uint32_t cell = 0;
    ASSERT_TRUE(mem.ReadWord(c.byteAddress / 4, cell));
    // For example, byte address 0x000007 is word 1 with shift 24, the top byte of the cell, which
    // is the filler byte of an erased cell.
    const unsigned shift = 8 * (c.byteAddress % 4);
    EXPECT_EQ((cell >> shift) & 0xFF, marker) << "the byte sits in its own place of the cell";
    // Masking out the written byte leaves the other three, which must still match an erased cell.
    EXPECT_EQ(cell & ~(0xFFu << shift), FlashMem::kErasedCell & ~(0xFFu << shift))
        << "the rest of the cell is untouched";
  }
}

// The edges of the three regions in word indices: program words 0 to 0x2ABFF, EEPROM words
// 0x3FE000 to 0x3FFFFF, and configuration words 0x7C0000 to 0x7C0008. Each mapped case reads an
// erased cell, because the fixture's memory starts erased.
TEST_F(FlashMemTest, WordIndicesMapToTheThreeRegions) {
  struct Case {
    uint32_t wordIndex;
    bool mapped;
  } cases[] = {
      {0x00000, true},  {0x2ABFF, true},   {0x2AC00, false}, {0x3FDFFF, false}, {0x3FE000, true},
      {0x3FFFFF, true}, {0x400000, false}, {0x7C0000, true}, {0x7C0008, true},  {0x7C0009, false},
  };
  for (const Case& c : cases) {
    // The preset value shows whether an unmapped read wrote to the cell.
    uint32_t cell = 0x12345678;
    EXPECT_EQ(mem.ReadWord(c.wordIndex, cell), c.mapped) << std::hex << c.wordIndex;
    EXPECT_EQ(cell, c.mapped ? FlashMem::kErasedCell : 0x12345678u) << std::hex << c.wordIndex;
  }
}

TEST_F(FlashMemTest, EveryCellIsErasedOrFilled) {
  auto everyCellIs = [this](uint32_t value) {
    // Half-open word ranges that match the mapped cases of the test above.
    const uint32_t regions[][2] = {{0, 0x2AC00}, {0x3FE000, 0x400000}, {0x7C0000, 0x7C0009}};
    for (const auto& r : regions) {
      for (uint32_t w = r[0]; w < r[1]; ++w) {
        uint32_t cell = 0;
        // Stops at the first unreadable or differing cell, so a false result gives no position.
        if (!mem.ReadWord(w, cell) || cell != value) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(everyCellIs(0x00FFFFFF)) << "after construction";
  mem.Fill(0xA5A5A5A5);
  EXPECT_TRUE(everyCellIs(0xA5A5A5A5));
  mem.Erase();
  EXPECT_TRUE(everyCellIs(0x00FFFFFF));
  uint8_t b = 0;
  // Bytes 0x10 to 0x12 are the low three bytes of word 4, and 0x13 is its filler byte.
  for (uint32_t address : {0x10u, 0x11u, 0x12u}) {
    ASSERT_TRUE(mem.ReadByte(address, b));
    EXPECT_EQ(b, 0xFF);
  }
  ASSERT_TRUE(mem.ReadByte(0x13, b));
  EXPECT_EQ(b, 0x00) << "the filler byte of an erased word";

  mem.Fill(0x11111111);
  const std::vector<uint8_t> image = {1, 2, 3};
  // The fill beforehand shows that a load does not merely overwrite: the cell's filler byte is
  // back to 0x00.
  ASSERT_TRUE(mem.LoadImage(image.data(), image.size()));
  uint32_t cell = 0;
  ASSERT_TRUE(mem.ReadWord(0, cell));
  // The bytes land low byte first, so 1, 2, 3 give 0x00030201 with the erased filler on top.
  EXPECT_EQ(cell, 0x00030201u) << "a load erases first, then stores the bytes";
  ASSERT_TRUE(mem.ReadWord(0x3FE000, cell));
  EXPECT_EQ(cell, FlashMem::kErasedCell) << "the EEPROM is erased by a load too";
}

TEST_F(FlashMemTest, ANewImageIsUnmappedUntilTheMapIsSet) {
  // Without SetMemoryMap even address 0 is unmapped, and a load of one byte fails.
  FlashMem fresh;
  uint8_t b = 0;
  uint32_t cell = 0;
  EXPECT_FALSE(fresh.ReadByte(0, b));
  EXPECT_FALSE(fresh.ReadWord(0, cell));
  const uint8_t one = 1;
  EXPECT_FALSE(fresh.LoadImage(&one, 1));
}

TEST_F(FlashMemTest, ALoadNarrowsProgramBytesToTheImage) {
  std::vector<uint8_t> image(1000);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7);
  // 1000 bytes set the image range to 0 through 999. Byte access outside that range then fails
  // even inside the program region.
  ASSERT_TRUE(mem.LoadImage(image.data(), image.size()));
  EXPECT_EQ(mem.ImageStart(), 0u);
  EXPECT_EQ(mem.ImageEnd(), 1000u);

  uint8_t b = 0;
  for (uint32_t i : {0u, 3u, 500u, 999u}) {
    ASSERT_TRUE(mem.ReadByte(i, b));
    EXPECT_EQ(b, image[i]);
  }
  b = 0x77;
  // 1000 is the first byte past the image, and 0x0AAFFF is the last program byte, both now outside
  // the range.
  EXPECT_FALSE(mem.ReadByte(1000, b));
  EXPECT_FALSE(mem.ReadByte(0x0AAFFF, b));
  EXPECT_EQ(b, 0x77);
  EXPECT_FALSE(mem.WriteByte(1000, 1));
  EXPECT_TRUE(mem.ReadByte(0xFF8000, b)) << "the EEPROM stays reachable";
  uint32_t cell = 0;
  // Word 0x2ABFF is the last program word. Word reads ignore the image range.
  EXPECT_TRUE(mem.ReadWord(0x2ABFF, cell)) << "word access still sees the whole program region";
}

TEST_F(FlashMemTest, LoadsUpToTheWholeProgramRegion) {
  // 0xAB000 bytes is the whole program region, the largest image that loads.
  const std::vector<uint8_t> full(0xAB000, 0x42);
  ASSERT_TRUE(mem.LoadImage(full.data(), full.size()));
  EXPECT_EQ(mem.ImageEnd(), 0xAB000u);

  const std::vector<uint8_t> tooLong(0xAB001, 0x24);
  // One byte more fails. The failed load still wrote 0x24 over the earlier 0x42, and because the
  // range stays at 0xAB000, byte 0xAAFFF can still be read to show it.
  EXPECT_FALSE(mem.LoadImage(tooLong.data(), tooLong.size()));
  EXPECT_EQ(mem.ImageEnd(), 0xAB000u) << "a failed load keeps the last image range";
  uint8_t b = 0;
  ASSERT_TRUE(mem.ReadByte(0xAAFFF, b));
  EXPECT_EQ(b, 0x24) << "what was stored before the failure stays";

  // A null pointer with length 0 is accepted and narrows the range to nothing.
  ASSERT_TRUE(mem.LoadImage(nullptr, 0));
  EXPECT_EQ(mem.ImageEnd(), 0u);
  EXPECT_FALSE(mem.ReadByte(0, b)) << "an empty image leaves no program byte";
}

// A shorter image loaded first must not make a longer one fail to fit.
TEST_F(FlashMemTest, ALongerImageLoadsAfterAShorterOne) {
  // The second image is three times the first, so the test fails if the range left by the first
  // load limited the second.
  const std::vector<uint8_t> shorter(400, 1), longer(1200, 2);
  ASSERT_TRUE(mem.LoadImage(shorter.data(), shorter.size()));
  ASSERT_TRUE(mem.LoadImage(longer.data(), longer.size()));
  EXPECT_EQ(mem.ImageEnd(), 1200u);
  uint8_t b = 0;
  ASSERT_TRUE(mem.ReadByte(1199, b));
  EXPECT_EQ(b, 2);
  EXPECT_FALSE(mem.ReadByte(1200, b));
}

TEST_F(FlashMemTest, AMapWiderThanTheBuffersStopsAtTheirEnd) {
  // Nine values: program, operation, EEPROM and configuration as start and end pairs, then the
  // page size. Every end here lies beyond the KT70 one, and the page size is 0.
  mem.SetMemoryMap(0, 0x100000, 0, 0x100000, 0x7FC000, 0x900000, 0xF80000, 0xF90000, 0);
  EXPECT_EQ(mem.PageCount(), 0u) << "a zero page size gives no pages, not a crash";
  uint8_t b = 0;
  // 0xAAFFF is the last byte of the KT70 program region. Access stops there even though the map's
  // program region runs further.
  EXPECT_TRUE(mem.WriteByte(0xAAFFF, 1));
  EXPECT_FALSE(mem.WriteByte(0xAB000, 1)) << "past the program buffer";
  EXPECT_FALSE(mem.ReadByte(0x1000000, b)) << "past the EEPROM buffer";
  EXPECT_FALSE(mem.WriteByte(0x1F00024, 1)) << "past the configuration buffer";
  uint32_t cell = 0;
  // The word limits match too: 0x2AC00 for program and 0x7C0009 for configuration, as in the KT70
  // map.
  EXPECT_FALSE(mem.ReadWord(0x2AC00, cell));
  EXPECT_FALSE(mem.ReadWord(0x7C0009, cell));
}

}  // namespace
