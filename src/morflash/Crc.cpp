/*
 * Feeds bytes into an MSB-first CRC-32 (polynomial 0x04C11DB7); chain calls by passing the last
 * value back.
 */
#include "morflash/Crc.h"

namespace morflash {

uint32_t Crc32MsbUpdate(const uint8_t* bytes, size_t count, uint32_t value) {
  for (size_t i = 0; i < count; ++i) {
    value ^= static_cast<uint32_t>(bytes[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
  }
  return value;
}

}  // namespace morflash
