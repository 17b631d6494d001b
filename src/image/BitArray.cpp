/*
 * Reads and writes single bits of byte buffers, and counts their set bits. Bit n of a buffer is
 * bit n mod 8 of byte n / 8. Each array function checks the bit against the byte length first, so
 * a bit past the end reads as clear and is never written.
 */
#include "image/BitArray.h"

#include <bit>

namespace image {

namespace {
// The length is widened before it is multiplied by 8, so the largest length, 65535, gives 524280
// bits without overflow.
bool Inside(uint16_t length, uint32_t bit) { return bit < static_cast<uint32_t>(length) * 8u; }
}  // namespace

// A bit number of 8 or more reads as clear rather than shifting past the byte.
bool TestBit(uint8_t byte, uint32_t bit) { return bit < 8 && (byte >> bit & 1u) != 0; }

bool TestBitInArray(const uint8_t* bytes, uint16_t length, uint32_t bit) {
  return Inside(length, bit) && TestBit(bytes[bit / 8], bit & 7u);
}

void SetBitInArray(uint8_t* bytes, uint16_t length, uint32_t bit) {
  if (Inside(length, bit)) bytes[bit / 8] = static_cast<uint8_t>(bytes[bit / 8] | 1u << (bit & 7u));
}

void ClearBitInArray(uint8_t* bytes, uint16_t length, uint32_t bit) {
  if (Inside(length, bit)) bytes[bit / 8] = static_cast<uint8_t>(bytes[bit / 8] & ~(1u << (bit & 7u)));
}

void WriteBitInArray(uint8_t* bytes, uint16_t length, uint32_t bit, bool value) {
  if (value) {
    SetBitInArray(bytes, length, bit);
  } else {
    ClearBitInArray(bytes, length, bit);
  }
}

uint32_t CountSetBits(const uint8_t* bytes, uint16_t length) {
  uint32_t count = 0;
  for (uint16_t i = 0; i < length; ++i) count += static_cast<uint32_t>(std::popcount(bytes[i]));
  return count;
}

}  // namespace image
