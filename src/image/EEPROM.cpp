/*
 * Gives the image's text fields and hex-digit fields. Every byte goes through EEbuffer's checked
 * ReadByte and WriteByte on the working bank (false), so a byte outside the image is skipped,
 * never written.
 */
#include "image/EEPROM.h"

#include <algorithm>

#include "platform/Hex.h"

namespace image {

namespace {

// Anything that is not an upper-case hexadecimal digit is the radio's
// "no digit" value 15.
uint8_t HexNibble(char c) {
  const int value = platform::HexDigitValue(c);
  // A character is taken only when HexDigit turns its value back into that same character; any
  // other spelling that HexDigitValue would accept still reads as 15.
  return value >= 0 && platform::HexDigit(static_cast<unsigned>(value)) == c ? static_cast<uint8_t>(value) : 15;
}

}  // namespace

bool EEPROM::IsTextChar(int byte) { return byte >= 32 && byte <= 122; }

std::string EEPROM::ReadText(int32_t address, uint16_t maxLength) const {
  std::string text;
  for (int64_t i = 0; i < maxLength; ++i) {
    int64_t at = address + i;
    // An address past the image reads as -1. That is not a text character, so it shows as a space
    // and the loop runs on to maxLength.
    int byte = at <= INT32_MAX ? ReadByte(static_cast<int32_t>(at), false) : -1;
    if (byte == 0) break;
    text += IsTextChar(byte) ? static_cast<char>(byte) : ' ';
  }
  return text;
}

int EEPROM::WriteText(int32_t address, const std::string& text, uint16_t length) {
  for (int64_t i = 0; i < length; ++i) {
    int64_t at = address + i;
    if (at > INT32_MAX) break;
    // After the text runs out, the rest of the field is padded with 0 bytes.
    uint8_t byte = i < static_cast<int64_t>(text.size()) ? static_cast<uint8_t>(text[i]) : 0;
    WriteByte(static_cast<int32_t>(at), byte, false);
  }
  return 0;
}

int EEPROM::WriteHexText(const std::string& text, int32_t address, int32_t count) {
  if (count <= 0) return 0;
  // The length is checked before any write, so a text that is too short leaves the image
  // untouched.
  if (text.size() < 2 * static_cast<size_t>(count)) return -1;
  for (int64_t i = 0; i < count; ++i) {
    int64_t at = address + i;
    if (at > INT32_MAX) break;
    uint8_t byte = static_cast<uint8_t>(HexNibble(text[2 * i]) << 4 | HexNibble(text[2 * i + 1]));
    WriteByte(static_cast<int32_t>(at), byte, false);
  }
  return 0;
}

}  // namespace image
