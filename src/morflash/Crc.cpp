#include "morflash/Crc.h"

#include <array>

namespace morflash {
namespace {

// CRC-8/MAXIM: polynomial 0x31 processed LSB first (reflected form 0x8C).
constexpr std::array<uint8_t, 256> MakeCrc8Table() {
  std::array<uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) {
    uint8_t crc = static_cast<uint8_t>(i);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<uint8_t>((crc >> 1) ^ 0x8C) : static_cast<uint8_t>(crc >> 1);
    table[i] = crc;
  }
  return table;
}

constexpr std::array<uint8_t, 256> kCrc8Table = MakeCrc8Table();

}  // namespace

uint8_t Crc8(const uint8_t* bytes, size_t count) {
  uint8_t crc = 0;
  for (size_t i = 0; i < count; ++i) crc = kCrc8Table[crc ^ bytes[i]];
  return crc;
}

uint32_t Crc32MsbUpdate(const uint8_t* bytes, size_t count, uint32_t value) {
  for (size_t i = 0; i < count; ++i) {
    value ^= static_cast<uint32_t>(bytes[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
  }
  return value;
}

}  // namespace morflash
