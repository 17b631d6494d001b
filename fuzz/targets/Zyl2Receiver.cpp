// The ZYL-II frame receiver, fed the bytes of a serial line.

#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "link/ZylIIFraming.h"

namespace {
constexpr const char* kTarget = "zyl2_receiver";
using namespace radiolink::zyl2;

std::vector<uint8_t> Frame(std::span<const uint8_t> payload) {
  std::vector<uint8_t> frame(kMaxFrameBytes);
  frame.resize(BuildFrame(frame, payload.data(), payload.size()));
  return frame;
}

// The payloads a fresh receiver takes from the bytes.
std::vector<std::vector<uint8_t>> Receive(FrameParser& parser, const std::vector<uint8_t>& bytes) {
  std::vector<std::vector<uint8_t>> payloads;
  for (uint8_t b : bytes) {
    if (parser.Feed(b)) payloads.emplace_back(parser.Payload().begin(), parser.Payload().end());
  }
  return payloads;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FrameParser parser;
  std::vector<uint8_t> lastPayload;
  for (size_t i = 0; i < size; ++i) {
    if (!parser.Feed(data[i])) continue;
    const auto payload = parser.Payload();
    fuzz::Require(!payload.empty() && payload.size() <= kMaxPayload, kTarget, "a frame of impossible length");
    // A received frame is one the sender could have built: built again, it
    // is received again as the same payload.
    FrameParser fresh;
    const auto again = Receive(fresh, Frame(payload));
    fuzz::Require(again.size() == 1 && std::equal(payload.begin(), payload.end(), again[0].begin(), again[0].end()),
                  kTarget, "a received payload does not survive being sent again");
    lastPayload.assign(payload.begin(), payload.end());
  }

  // Whatever the line delivered, end bytes bring the receiver back to
  // hunting, so the next whole frame is received (after the frame the first
  // end byte may complete).
  const uint8_t probe[] = {0x12, kStart, kEnd, kEscape, 0x33};
  std::vector<uint8_t> tail = {kEnd, kEnd, kEnd};
  const auto frame = Frame(probe);
  tail.insert(tail.end(), frame.begin(), frame.end());
  const auto received = Receive(parser, tail);
  fuzz::Require(!received.empty() && received.size() <= 2 &&
                    received.back() == std::vector<uint8_t>(std::begin(probe), std::end(probe)),
                kTarget, "the receiver does not find the next frame after end bytes");
  return 0;
}
