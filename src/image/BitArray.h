#pragma once
// Bit arrays over byte buffers, as the image's bitmaps store them: bit n is
// bit (n AND 7) of byte n / 8, least significant bit first. Lengths are byte
// counts; a bit beyond the array reads as clear and is never written.

#include <cstdint>

namespace image {

bool TestBit(uint8_t byte, uint32_t bit);
bool TestBitInArray(const uint8_t* bytes, uint16_t length, uint32_t bit);
void SetBitInArray(uint8_t* bytes, uint16_t length, uint32_t bit);
void ClearBitInArray(uint8_t* bytes, uint16_t length, uint32_t bit);
void WriteBitInArray(uint8_t* bytes, uint16_t length, uint32_t bit, bool value);
// Number of set bits in the first `length` bytes.
uint32_t CountSetBits(const uint8_t* bytes, uint16_t length);

}  // namespace image
