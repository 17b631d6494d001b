#pragma once
// The configuration image with the text fields of the radio's records. Text
// fields always work on the working image.

#include <cstdint>
#include <string>

#include "image/EEbuffer.h"

namespace image {

class EEPROM : public EEbuffer {
 public:
  explicit EEPROM(int32_t size) : EEbuffer(size) {}

  // The characters a text field of the image may show: 32..122.
  static bool IsTextChar(int byte);

  // Up to maxLength bytes from address, ending before the first 0 byte. Any
  // byte that is not a text character, and any byte past the end of the
  // image, reads as a space.
  std::string ReadText(int32_t address, uint16_t maxLength) const;

  // Writes exactly `length` bytes: the text (cut at length), then 0 bytes.
  int WriteText(int32_t address, const std::string& text, uint16_t length);

  // Writes `count` bytes from address, byte i made of text characters 2i
  // (high nibble) and 2i+1 (low nibble). '0'..'9' and 'A'..'F' are their
  // values; every other character, lower case included, counts as 15 (the
  // radio's "no digit"). A text shorter than 2 x count writes nothing and
  // answers -1; otherwise the answer is 0.
  int WriteHexText(const std::string& text, int32_t address, int32_t count);
};

}  // namespace image
