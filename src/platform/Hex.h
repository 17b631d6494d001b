#pragma once
// Hexadecimal digits as the programs show and read them: upper-case when
// written, either case when read.

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The digit of the low four bits.
char HexDigit(unsigned nibble);

// 0..15 for a hexadecimal digit of either case, -1 for any other character.
int HexDigitValue(char c);

void AppendHexByte(std::string& out, uint8_t byte);

// Two digits.
std::string HexByte(uint8_t byte);

// At least `minDigits` digits, zero-padded; a value that needs more keeps them
// all (0x1234 in 2 digits is "1234").
std::string HexNumber(uint32_t value, int minDigits);

// Two digits a byte, nothing between: {0x12, 0xAB} -> "12AB".
std::string HexBytes(const uint8_t* bytes, size_t count);

// Two digits and one space a byte, the last one included: {0x12, 0xAB} -> "12 AB ".
std::string SpacedHexBytes(const uint8_t* bytes, size_t count);

}  // namespace platform
