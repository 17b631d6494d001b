/*
 * Checks the byte layout of the menu-enable bitmap and the key function table inside the image
 * buffer. The bitmap is a version word followed by flag bits that Write and WriteFlags place in
 * one bank and Read brings back. The key function tests check the address of each action and slot
 * entry, and that no two entries, the bitmap or the selcall idents share a byte.
 */
#include "image/UserInterfaceLayout.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(MenuEnableBitmap, FlagsMapToBitsOfTheImageBytes) {
  image::EEbuffer image(image::ImageSize);
  image::MenuEnableBitmap bitmap;
  bitmap.flags.fill(0);
  // Flag n lands in byte 302 + n / 8 at bit n % 8: flag 0 is byte 302 bit 0 and flag 143 is byte
  // 319 bit 7, the last of 144 flags.
  bitmap.SetFlag(0, true);
  bitmap.SetFlag(image::kLoneWorkerMenuFlag, true);  // byte 309 bit 3
  bitmap.SetFlag(image::kBluetoothMenuFlag, true);   // byte 307 bit 6
  bitmap.SetFlag(143, true);                         // byte 319 bit 7
  bitmap.SetFlag(144, true);                         // beyond the bitmap: ignored
  // A negative flag, like one past 143, must change no byte.
  bitmap.SetFlag(-1, true);
  bitmap.version = 3;
  // The second argument picks the bank; the other bank and every byte past 319 keep the fresh
  // buffer's 0xFF, as the checks below show.
  bitmap.Write(image, true);
  EXPECT_EQ(image.ReadWord(300, true), 3);
  EXPECT_EQ(image.ReadByte(302, true), 0x01);
  EXPECT_EQ(image.ReadByte(307, true), 0x40);
  EXPECT_EQ(image.ReadByte(309, true), 0x08);
  EXPECT_EQ(image.ReadByte(319, true), 0x80);
  EXPECT_EQ(image.ReadByte(320, true), 0xFF) << "nothing past the bitmap";
  EXPECT_EQ(image.ReadByte(302, false), 0xFF) << "the other bank is untouched";

  image::MenuEnableBitmap back = image::MenuEnableBitmap::Read(image, true);
  EXPECT_EQ(back.version, 3);
  EXPECT_EQ(back.flags, bitmap.flags);
  EXPECT_TRUE(back.Flag(image::kLoneWorkerMenuFlag));
  EXPECT_FALSE(back.Flag(58));
  EXPECT_FALSE(back.Flag(144));
  back.SetFlag(image::kLoneWorkerMenuFlag, false);
  // WriteFlags rewrites only the flag bytes, so the version word at 300 still holds the 3 written
  // earlier.
  back.WriteFlags(image, true);
  EXPECT_EQ(image.ReadByte(309, true), 0x00);
  EXPECT_EQ(image.ReadWord(300, true), 3);
}

TEST(MenuEnableBitmap, DefaultsAreVersionFiveWithTheRadiosDefaultItems) {
  image::MenuEnableBitmap bitmap;
  EXPECT_EQ(bitmap.version, 5);
  EXPECT_EQ(bitmap.flags[0], 0xFF);
  EXPECT_EQ(bitmap.flags[14], 0x02);
  EXPECT_TRUE(bitmap.Flag(7)) << "Selcall";
  EXPECT_FALSE(bitmap.Flag(image::kLoneWorkerMenuFlag)) << "byte 7 is 0x80: flag 63 is on, the lone worker item off";
  EXPECT_TRUE(bitmap.Flag(63));
}

// Entries lie 12 bytes apart within each run of slots: action 0 puts slots 0..3 at 120..156, slots
// 11..17 at 168..240, slots 4..10 at 320..392 and slots 18..24 at 632..704; action 1 has no entry
// for slots 17 and 24.
TEST(KeyFunctionTable, EntryAddressesOfEverySlot) {
  struct Case {
    int action;
    int slot;
    int32_t address;  // -1: no entry
  };
  const Case cases[] = {
      {0, 0, 120},   {0, 3, 156},   {0, 4, 320},   {0, 5, 332},  {0, 9, 380},   {0, 10, 392},
      {0, 11, 168},  {0, 12, 180},  {0, 13, 192},  {0, 16, 228}, {0, 17, 240},  {0, 18, 632},
      {0, 19, 644},  {0, 23, 692},  {0, 24, 704},  {1, 0, 1700}, {1, 3, 1736},  {1, 4, 1820},
      {1, 10, 1892}, {1, 11, 1748}, {1, 16, 1808}, {1, 17, -1},  {1, 18, 2296}, {1, 23, 2356},
      {1, 24, -1},   {0, 25, -1},   {0, -1, -1},   {2, 0, -1},   {-1, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.action << "/" << c.slot);
    auto address = image::KeyFunctionEntryAddress(c.action, c.slot);
    // An absent entry comes back as an empty optional, including out-of-range actions and slots,
    // so value_or(-1) stands for no entry.
    EXPECT_EQ(address.value_or(-1), c.address);
  }
}

TEST(KeyFunctionTable, FortyEightEntriesThatNeverOverlap) {
  // 25 slots for action 0 plus 23 for action 1 give the 48 entries.
  EXPECT_EQ(image::KeyFunctionEntryCount(), 48);
  std::set<int32_t> bytes;
  int entries = 0;
  for (int action = 0; action < 2; ++action) {
    for (int slot = 0; slot < image::kKeySlotCount; ++slot) {
      auto address = image::KeyFunctionEntryAddress(action, slot);
      if (!address) continue;
      ++entries;
      for (int32_t i = 0; i < image::kKeyFunctionEntrySize; ++i) {
        // Every byte of every entry is inserted once; a failed insert means two entries overlap.
        EXPECT_TRUE(bytes.insert(*address + i).second) << "byte " << *address + i << " used twice";
      }
      // Clear of the menu-enable bitmap and the selcall idents.
      EXPECT_TRUE(*address + image::kKeyFunctionEntrySize <= image::kMenuEnableVersionAddr ||
                  *address >= image::kMenuEnableBitmapAddr + 18);
      EXPECT_TRUE(*address + image::kKeyFunctionEntrySize <= 540 || *address >= 620);
    }
  }
  EXPECT_EQ(entries, 48);
  EXPECT_EQ(image::kKeySlotNames[10], "Hook");
  EXPECT_EQ(image::kKeySlotNames[24], "Lone Worker");
}

}  // namespace
