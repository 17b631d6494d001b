#pragma once
// Byte helpers shared by the radio's command files: addresses and values go
// on the wire high byte first, and some commands carry 24-bit values.

#include <cstdint>

namespace radiolink {

inline constexpr uint32_t kMax24Bit = 0xFFFFFF;

constexpr uint8_t Hi(uint32_t v) { return static_cast<uint8_t>(v >> 8); }
constexpr uint8_t Lo(uint32_t v) { return static_cast<uint8_t>(v); }

}  // namespace radiolink
