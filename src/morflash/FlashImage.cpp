/*
 * Store widens the lowest and highest stored offsets, and Clear resets them, so HasData is false
 * until a byte is stored.
 */
#include "morflash/FlashImage.h"

namespace morflash {

void FlashImage::Clear() {
  flash.fill(0xFF);
  readBack.fill(0xFF);
  lowestOffset = kNoLowestOffset;
  highestOffset = 0;
}

void FlashImage::Store(uint32_t offset, uint8_t value) {
  if (offset >= kImageBytes) return;
  flash[offset] = value;
  const auto o = static_cast<int32_t>(offset);
  if (o < lowestOffset) lowestOffset = o;
  if (o > highestOffset) highestOffset = o;
}

bool FlashImage::IsPageNonBlank(uint32_t pageOffset) const {
  // Any offset inside a page is rounded down to the page start, so the whole page is checked.
  const uint32_t start = PageOf(pageOffset);
  for (uint32_t i = 0; i < kPageBytes; ++i) {
    if (flash[start + i] != 0xFF) return true;
  }
  return false;
}

}  // namespace morflash
