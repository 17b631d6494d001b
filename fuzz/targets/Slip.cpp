// The SLIP framing of the control head's bootloader packets, checked
// against a plain reading of the same bytes: the decoder with the input as
// a line, the encoder with the input as a payload.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "morflash/Crc.h"
#include "morflash/Slip.h"

namespace {
constexpr const char* kTarget = "slip";
using namespace morflash;

// The first packet of the line as SLIP defines it: delimiters before it are
// skipped, the next delimiter ends it, an escape byte stands only before DC
// (for C0) or DD (for DB). A packet holds at least one byte and its CRC-8,
// at most kMaxPacketBytes bytes.
SlipResult PlainReading(const uint8_t* raw, size_t count, std::vector<uint8_t>& payload) {
  size_t i = 0;
  while (i < count && raw[i] == kSlipEnd) ++i;
  std::vector<uint8_t> bytes;
  bool damaged = false;
  while (true) {
    if (i >= count) return SlipResult::Incomplete;
    const uint8_t b = raw[i++];
    if (b == kSlipEnd) break;
    if (b != kSlipEsc) {
      bytes.push_back(b);
      continue;
    }
    if (i >= count) return SlipResult::Incomplete;
    const uint8_t escaped = raw[i++];
    if (escaped == kSlipEscEnd) {
      bytes.push_back(kSlipEnd);
    } else if (escaped == kSlipEscEsc) {
      bytes.push_back(kSlipEsc);
    } else {
      damaged = true;
      if (escaped == kSlipEnd) break;
    }
  }
  if (damaged || bytes.size() < 2 || bytes.size() > kMaxPacketBytes) return SlipResult::Invalid;
  if (Crc8(bytes.data(), bytes.size() - 1) != bytes.back()) return SlipResult::Invalid;
  payload.assign(bytes.begin(), bytes.end() - 1);
  return SlipResult::Packet;
}

const char* Name(SlipResult r) {
  switch (r) {
    case SlipResult::Incomplete:
      return "incomplete";
    case SlipResult::Packet:
      return "a packet";
    case SlipResult::Invalid:
      return "invalid";
  }
  return "?";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input as a line.
  std::vector<uint8_t> payload = {0xEE};  // what an earlier packet left
  const SlipResult result = SlipDecodeWithCrc(data, size, payload);
  std::vector<uint8_t> expected = {0xEE};
  const SlipResult plain = PlainReading(data, size, expected);
  fuzz::Require(result == plain, kTarget,
                std::string("the decoder finds ") + Name(result) + ", a plain reading " + Name(plain));
  fuzz::Require(payload == expected, kTarget,
                result == SlipResult::Packet ? "the packet's payload is not the line's"
                                             : "a packet that was not taken changed the payload");

  // The input as a payload: framed whole, or not at all when the frame
  // would pass the limit; never cut into a frame that decodes as another.
  const std::vector<uint8_t> framed = SlipEncodeWithCrc(data, size);
  size_t frameBytes = 2;
  const uint8_t crc = Crc8(data, size);
  for (size_t i = 0; i <= size; ++i) {
    const uint8_t b = i < size ? data[i] : crc;
    frameBytes += (b == kSlipEnd || b == kSlipEsc) ? 2 : 1;
  }
  if (frameBytes > kMaxPacketBytes) {
    fuzz::Require(framed.empty(), kTarget, "a frame too long for the head was sent cut short");
    return 0;
  }
  fuzz::Require(framed.size() == frameBytes, kTarget, "the frame is not the payload, its CRC-8 and two delimiters");
  if (size == 0) return 0;  // no command is empty; its frame is no packet
  std::vector<uint8_t> back;
  fuzz::Require(PlainReading(framed.data(), framed.size(), back) == SlipResult::Packet &&
                    back == std::vector<uint8_t>(data, data + size),
                kTarget, "a framed payload does not read back as itself");
  return 0;
}
