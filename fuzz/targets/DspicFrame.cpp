// The dsPIC bootloader's frame receiver, fed the bytes of a serial line.

#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "flashupdate/DspicFrame.h"

namespace {
constexpr const char* kTarget = "dspic_frame";
using flashupdate::DspicFrameParser;
namespace frame = flashupdate::dspic_frame;

std::vector<std::vector<uint8_t>> Receive(DspicFrameParser& parser, const std::vector<uint8_t>& bytes) {
  std::vector<std::vector<uint8_t>> payloads;
  for (uint8_t b : bytes) {
    if (parser.ParseRxByte(b)) payloads.emplace_back(parser.Payload(), parser.Payload() + parser.PayloadLength());
  }
  return payloads;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DspicFrameParser parser;
  for (size_t i = 0; i < size; ++i) {
    if (!parser.ParseRxByte(data[i])) continue;
    fuzz::Require(parser.PayloadLength() <= DspicFrameParser::kMaxStored, kTarget, "a frame longer than is stored");
    const std::vector<uint8_t> payload(parser.Payload(), parser.Payload() + parser.PayloadLength());
    // A frame the bootloader could have sent: encoded again, it is received
    // again as the same payload.
    DspicFrameParser fresh;
    const auto again = Receive(fresh, frame::Encode(payload));
    fuzz::Require(again.size() == 1 && again[0] == payload, kTarget,
                  "a received payload does not survive being sent again");
  }

  // Whatever the line delivered, two end bytes end any frame under way (the
  // first may be taken as an escaped data byte, or complete a frame), so the
  // next whole frame is received.
  const std::vector<uint8_t> probe = {0x10, frame::kStart, frame::kEnd, frame::kEscape, 0x00};
  std::vector<uint8_t> tail = {frame::kEnd, frame::kEnd};
  const auto encoded = frame::Encode(probe);
  tail.insert(tail.end(), encoded.begin(), encoded.end());
  const auto received = Receive(parser, tail);
  fuzz::Require(!received.empty() && received.size() <= 2 && received.back() == probe, kTarget,
                "the receiver does not find the next frame after end bytes");
  return 0;
}
