#include "morflash/Slip.h"

#include "morflash/Crc.h"

namespace morflash {

std::vector<uint8_t> SlipEncodeWithCrc(const uint8_t* payload, size_t count) {
  std::vector<uint8_t> framed;
  framed.reserve(2 * (count + 1) + 2);
  framed.push_back(kSlipEnd);
  const uint8_t crc = Crc8(payload, count);
  auto put = [&framed](uint8_t b) {
    if (b == kSlipEnd) {
      framed.push_back(kSlipEsc);
      framed.push_back(kSlipEscEnd);
    } else if (b == kSlipEsc) {
      framed.push_back(kSlipEsc);
      framed.push_back(kSlipEscEsc);
    } else {
      framed.push_back(b);
    }
  };
  for (size_t i = 0; i <= count; ++i) {
    put(i < count ? payload[i] : crc);
    // A frame cut short and closed could decode as another, valid packet;
    // one that does not fit with its closing delimiter is not sent at all.
    if (framed.size() >= kMaxPacketBytes) return {};
  }
  framed.push_back(kSlipEnd);
  return framed;
}

SlipResult SlipDecodeWithCrc(const uint8_t* raw, size_t count, std::vector<uint8_t>& payload) {
  std::vector<uint8_t> collected;
  bool escape = false;
  bool badEscape = false;
  bool closed = false;
  size_t seen = 0;  // bytes of the packet, kept or dropped
  for (size_t i = 0; i < count && !closed; ++i) {
    uint8_t b = raw[i];
    if (escape) {
      escape = false;
      if (b == kSlipEscEnd) {
        b = kSlipEnd;
      } else if (b == kSlipEscEsc) {
        b = kSlipEsc;
      } else {
        // No sender writes an escape byte before anything else: the packet
        // was damaged on the line. A delimiter still ends it.
        badEscape = true;
        ++seen;
        if (b == kSlipEnd) closed = true;
        continue;
      }
    } else if (b == kSlipEnd) {
      if (seen > 0) closed = true;
      continue;
    } else if (b == kSlipEsc) {
      escape = true;
      continue;
    }
    ++seen;
    if (collected.size() < kMaxPacketBytes) collected.push_back(b);
  }
  if (!closed) return SlipResult::Incomplete;
  // A packet that overran was cut: its last kept byte is no CRC, and a cut
  // packet whose bytes happened to check would be taken for a whole one.
  if (badEscape || collected.size() < 2 || seen > kMaxPacketBytes) return SlipResult::Invalid;
  if (Crc8(collected.data(), collected.size() - 1) != collected.back()) return SlipResult::Invalid;
  payload.assign(collected.begin(), collected.end() - 1);
  return SlipResult::Packet;
}

}  // namespace morflash
