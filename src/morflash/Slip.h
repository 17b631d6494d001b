#pragma once
// SLIP framing with a CRC-8 trailer, the packet form of the head's bootloader:
// C0, the payload and its CRC-8 with C0 sent as DB DC and DB as DB DD, C0.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morflash {

constexpr uint8_t kSlipEnd = 0xC0;
constexpr uint8_t kSlipEsc = 0xDB;
constexpr uint8_t kSlipEscEnd = 0xDC;
constexpr uint8_t kSlipEscEsc = 0xDD;
// Longest decoded packet and longest encoded output.
constexpr size_t kMaxPacketBytes = 1006;

// The framed form of one packet (payload + CRC-8); empty when the frame
// would pass kMaxPacketBytes (no command of the flasher comes near that).
std::vector<uint8_t> SlipEncodeWithCrc(const uint8_t* payload, size_t count);

enum class SlipResult {
  Incomplete,  // no closing delimiter yet
  Packet,      // a packet with a good CRC-8; payload holds it without the CRC
  Invalid,     // closed, but shorter than two bytes, with a wrong CRC-8 or
               // with an escape byte before anything but DC and DD
};

// Decodes the first packet in `raw`, from a clean state: delimiters before
// the first byte are skipped; the first delimiter after collected bytes ends
// the packet. A packet of more than kMaxPacketBytes bytes is invalid; its
// bytes beyond that are never stored.
SlipResult SlipDecodeWithCrc(const uint8_t* raw, size_t count, std::vector<uint8_t>& payload);

}  // namespace morflash
