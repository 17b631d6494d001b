#pragma once
// The checksum every stored or transferred block of the system carries:
// container files, application-layer data blocks, the MSM firmware image and
// the custom logo. It is not the common CRC-32: the table is the
// most-significant-bit-first table of 0x04C11DB7, yet it is applied with the
// right-shifting (least-significant-bit-first) update. Files on disk and the
// radios' stored check words depend on exactly this combination.

#include <array>
#include <cstddef>
#include <cstdint>

namespace image {

namespace crc32_detail {
constexpr std::array<uint32_t, 256> BuildTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t r = n << 24;
    for (int bit = 0; bit < 8; ++bit) {
      r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
    }
    table[n] = r;
  }
  return table;
}
}  // namespace crc32_detail

// Entry n: n shifted into the top byte, then eight shifts with the polynomial
// XORed in after every shift that pushes a 1 out of bit 31.
inline constexpr std::array<uint32_t, 256> Crc32Table = crc32_detail::BuildTable();

// r := start; for each byte r := (r >> 8) ^ table[(r ^ b) & 0xFF]; result ~r.
// The start value is used as given (no inversion). Because the result is
// already inverted, a block checked over several calls cannot be chained
// through it.
uint32_t Crc32Update(const uint8_t* data, size_t length, uint32_t start);

}  // namespace image
