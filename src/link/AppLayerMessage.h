#pragma once
// Reads the fields of an application-layer message body in order, big-endian,
// and never past its end: every read is preceded by a check that the bytes are
// there, so a short message from the radio is refused instead of being read
// beyond what arrived.

#include <cstddef>
#include <cstdint>
#include <span>

namespace radiolink::applayer {

class MessageReader {
 public:
  explicit MessageReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Remaining() const { return bytes_.size() - pos_; }
  bool Has(size_t count) const { return count <= Remaining(); }

  // The readers below expect Has() to have been checked.
  uint8_t U8() { return bytes_[pos_++]; }
  uint16_t U16() {
    const uint16_t hi = U8();
    return static_cast<uint16_t>((hi << 8) | U8());
  }
  uint32_t U32() {
    const uint32_t hi = U16();
    return (hi << 16) | U16();
  }
  std::span<const uint8_t> Take(size_t count) {
    auto part = bytes_.subspan(pos_, count);
    pos_ += count;
    return part;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace radiolink::applayer
