/*
 * Formats and parses hexadecimal digits. Every writer goes through HexDigit, so the output is
 * upper-case.
 */
#include "platform/Hex.h"

namespace platform {

// Masking with 0x0F keeps the index inside the sixteen digits, so HexDigit(0x1A) gives 'A'.
char HexDigit(unsigned nibble) { return "0123456789ABCDEF"[nibble & 0x0F]; }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void AppendHexByte(std::string& out, uint8_t byte) {
  out += HexDigit(byte >> 4);
  out += HexDigit(byte);
}

std::string HexByte(uint8_t byte) {
  std::string out;
  AppendHexByte(out, byte);
  return out;
}

std::string HexNumber(uint32_t value, int minDigits) {
  std::string out;
  // Digits are prepended low nibble first. The do-while emits one digit even for zero, so
  // HexNumber(0, 0) is "0".
  do {
    out.insert(out.begin(), HexDigit(value));
    value >>= 4;
  } while (value != 0);
  // Padding goes in front: 0xA with 3 digits gives "00A".
  if (static_cast<int>(out.size()) < minDigits) out.insert(0, static_cast<size_t>(minDigits) - out.size(), '0');
  return out;
}

std::string HexBytes(const uint8_t* bytes, size_t count) {
  std::string out;
  out.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) AppendHexByte(out, bytes[i]);
  return out;
}

std::string SpacedHexBytes(const uint8_t* bytes, size_t count) {
  std::string out;
  out.reserve(count * 3);
  for (size_t i = 0; i < count; ++i) {
    AppendHexByte(out, bytes[i]);
    out += ' ';
  }
  return out;
}

}  // namespace platform
