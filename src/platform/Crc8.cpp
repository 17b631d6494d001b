/*
 * Computes the one-byte CRC from a lookup table that is built at compile time.
 */
#include "platform/Crc8.h"

#include <array>

namespace platform {
namespace {

// Each entry is the register after eight shift-and-xor steps, starting from its own index.
constexpr std::array<uint8_t, 256> MakeCrc8Table() {
  std::array<uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) {
    uint8_t crc = static_cast<uint8_t>(i);
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 1) ? static_cast<uint8_t>((crc >> 1) ^ 0x8C) : static_cast<uint8_t>(crc >> 1);
    table[static_cast<size_t>(i)] = crc;
  }
  return table;
}

constexpr std::array<uint8_t, 256> kCrc8Table = MakeCrc8Table();

}  // namespace

uint8_t Crc8(const uint8_t* bytes, size_t count) {
  uint8_t crc = 0;
  // Each byte is folded in by looking up the register xored with that byte; a count of zero gives
  // 0.
  for (size_t i = 0; i < count; ++i) crc = kCrc8Table[crc ^ bytes[i]];
  return crc;
}

}  // namespace platform
