/*
 * Reads and writes the menu-enable bitmap in one bank of an EEbuffer image, and turns a
 * programmable-key (action, slot) pair into its entry address by scanning the block table.
 */
#include "image/UserInterfaceLayout.h"

#include "image/BitArray.h"

namespace image {

MenuEnableBitmap MenuEnableBitmap::Read(const EEbuffer& image, bool bank) {
  MenuEnableBitmap bitmap;
  bitmap.version = static_cast<uint16_t>(image.ReadWord(kMenuEnableVersionAddr, bank));
  image.ReadBlock(kMenuEnableBitmapAddr, bitmap.flags.data(), bank, kMenuEnableBitmapSize);
  return bitmap;
}

void MenuEnableBitmap::Write(EEbuffer& image, bool bank) const {
  image.WriteWord(kMenuEnableVersionAddr, version, bank);
  WriteFlags(image, bank);
}

void MenuEnableBitmap::WriteFlags(EEbuffer& image, bool bank) const {
  image.WriteBlock(kMenuEnableBitmapAddr, flags.data(), bank, kMenuEnableBitmapSize);
}

bool MenuEnableBitmap::Flag(int n) const {
  // Negative numbers read as clear before they reach the bit helper, which takes an unsigned
  // index.
  return n >= 0 && TestBitInArray(flags.data(), kMenuEnableBitmapSize, static_cast<uint32_t>(n));
}

void MenuEnableBitmap::SetFlag(int n, bool on) {
  if (n < 0) return;
  WriteBitInArray(flags.data(), kMenuEnableBitmapSize, static_cast<uint32_t>(n), on);
}

std::optional<int32_t> KeyFunctionEntryAddress(int action, int slot) {
  for (const KeyFunctionBlock& block : KeyFunctionTable) {
    if (block.action == action && slot >= block.firstSlot && slot < block.firstSlot + block.slotCount) {
      // Example: for the hold action, slot 13 falls in the block that starts at slot 11 at address
      // 1748, so its entry is at 1748 + 12 * 2 = 1772.
      return block.address + kKeyFunctionEntrySize * (slot - block.firstSlot);
    }
  }
  return std::nullopt;
}

int KeyFunctionEntryCount() {
  int n = 0;
  for (const KeyFunctionBlock& block : KeyFunctionTable) n += block.slotCount;
  return n;
}

}  // namespace image
