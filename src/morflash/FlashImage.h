#pragma once
// The image to program, offset by the device's flash base, and the image that
// a read of the device fills. Pages are 256 bytes.

#include <array>
#include <cstdint>

namespace morflash {

constexpr uint32_t kImageBytes = 0x40000;
constexpr uint32_t kPageBytes = 0x100;
// Page offsets are cut to 18 bits and to page starts before an address is formed.
constexpr uint32_t kPageOffsetMask = 0x3FF00;
constexpr int32_t kNoLowestOffset = 0xFFFFF;

struct FlashImage {
  // Both start as zero bytes: read mode without a file reads every page of
  // the device, because no page of an unread image is blank.
  std::array<uint8_t, kImageBytes> flash{};
  std::array<uint8_t, kImageBytes> readBack{};
  int32_t lowestOffset = kNoLowestOffset;
  int32_t highestOffset = 0;

  // Before a file is read: both images erased, no offset seen.
  void Clear();
  // Stores one data byte; offsets outside the image are dropped.
  void Store(uint32_t offset, uint8_t value);
  bool HasData() const { return lowestOffset <= highestOffset; }
  bool IsPageNonBlank(uint32_t pageOffset) const;
  static uint32_t PageOf(uint32_t offset) { return offset & kPageOffsetMask; }
};

}  // namespace morflash
