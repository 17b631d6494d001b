// The SLIP decoder of the control head's bootloader replies.

#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "morflash/Crc.h"
#include "morflash/Slip.h"

namespace {
constexpr const char* kTarget = "slip";
using namespace morflash;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> payload = {0xEE};  // what an earlier packet left
  const SlipResult result = SlipDecodeWithCrc(data, size, payload);
  if (result != SlipResult::Packet) {
    fuzz::Require(payload == std::vector<uint8_t>{0xEE}, kTarget, "a packet that was not taken changed the payload");
    return 0;
  }
  fuzz::Require(payload.size() < kMaxPacketBytes, kTarget, "a payload longer than a packet holds");

  // A taken packet is one the sender could have framed: framed again, it
  // decodes to the same payload.
  const std::vector<uint8_t> framed = SlipEncodeWithCrc(payload.data(), payload.size());
  if (framed.size() < kMaxPacketBytes) {
    std::vector<uint8_t> again;
    fuzz::Require(SlipDecodeWithCrc(framed.data(), framed.size(), again) == SlipResult::Packet && again == payload,
                  kTarget, "a decoded payload does not survive being framed again");
  }
  return 0;
}
