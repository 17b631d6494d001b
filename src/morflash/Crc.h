#pragma once
// The two checksums of the flasher: CRC-8/MAXIM for packet trailers and the
// head command frame, and the MSB-first CRC-32 (initial value 0, no final XOR)
// that the head checks over the whole update.

#include <cstddef>
#include <cstdint>

#include "platform/Crc8.h"

namespace morflash {

using platform::Crc8;
uint32_t Crc32MsbUpdate(const uint8_t* bytes, size_t count, uint32_t value);

}  // namespace morflash
