#pragma once
// CRC-8/MAXIM (polynomial 0x31 processed LSB first, initial value 0, no final
// XOR): the check both the console flasher's packets and the flash tool's
// control-head rate command carry. One table for both programs.

#include <cstddef>
#include <cstdint>

namespace platform {

uint8_t Crc8(const uint8_t* bytes, size_t count);

}  // namespace platform
