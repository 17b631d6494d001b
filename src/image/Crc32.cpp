/*
 * Feeds each byte through the table, starting from the caller's value, and returns the inverted
 * register.
 */
#include "image/Crc32.h"

namespace image {

uint32_t Crc32Update(const uint8_t* data, size_t length, uint32_t start) {
  uint32_t r = start;
  for (size_t i = 0; i < length; ++i) {
    r = (r >> 8) ^ Crc32Table[(r ^ data[i]) & 0xFFu];
  }
  return r ^ 0xFFFFFFFFu;
}

}  // namespace image
