#include "image/UserInterfaceLayout.h"

#include "image/BitArray.h"

namespace image {

MenuEnableBitmap MenuEnableBitmap::Read(const EEbuffer& image, bool bank) {
  MenuEnableBitmap bitmap;
  bitmap.version = static_cast<uint16_t>(image.ReadWord(MenuEnableVersionAddr, bank));
  image.ReadBlock(MenuEnableBitmapAddr, bitmap.flags.data(), bank, MenuEnableBitmapSize);
  return bitmap;
}

void MenuEnableBitmap::Write(EEbuffer& image, bool bank) const {
  image.WriteWord(MenuEnableVersionAddr, version, bank);
  WriteFlags(image, bank);
}

void MenuEnableBitmap::WriteFlags(EEbuffer& image, bool bank) const {
  image.WriteBlock(MenuEnableBitmapAddr, flags.data(), bank, MenuEnableBitmapSize);
}

bool MenuEnableBitmap::Flag(int n) const {
  return n >= 0 && TestBitInArray(flags.data(), MenuEnableBitmapSize, static_cast<uint32_t>(n));
}

void MenuEnableBitmap::SetFlag(int n, bool on) {
  if (n < 0) return;
  WriteBitInArray(flags.data(), MenuEnableBitmapSize, static_cast<uint32_t>(n), on);
}

std::optional<int32_t> KeyFunctionEntryAddress(int action, int slot) {
  for (const KeyFunctionBlock& block : KeyFunctionTable) {
    if (block.action == action && slot >= block.firstSlot && slot < block.firstSlot + block.slotCount) {
      return block.address + KeyFunctionEntrySize * (slot - block.firstSlot);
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
