// The ZYL-II frame receiver, fed the bytes of a serial line.

#include <cstdint>
#include <string>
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

// The frames of a line read as the link defines them, without a state
// machine: every start byte outside a frame's length and check bytes opens
// a frame (a start byte the sender never escapes), which ends at its end
// byte after as many unescaped payload bytes as its length says and a
// check byte that is NOT of their XOR. An end byte among the payload drops
// the frame; a start byte there, or in place of the version, the check or
// the end byte, opens the next one.
std::vector<std::vector<uint8_t>> PlainReading(const uint8_t* line, size_t size) {
  std::vector<std::vector<uint8_t>> frames;
  size_t i = 0;
  while (i < size) {
    if (line[i++] != kStart) continue;
    if (i >= size) break;
    if (line[i] != kVersion) continue;  // a start byte is looked at again
    if (++i >= size) break;
    const size_t length = line[i++];
    if (length == 0) continue;
    std::vector<uint8_t> payload;
    bool escaped = false;
    bool broken = false;
    while (payload.size() < length && i < size) {
      uint8_t c = line[i];
      if (c == kEnd) {
        ++i;
        broken = true;
        break;
      }
      if (c == kStart) {
        broken = true;
        break;
      }
      ++i;
      if (c == kEscape) {
        escaped = true;
        continue;
      }
      if (escaped) c ^= kEscapeXor;
      escaped = false;
      payload.push_back(c);
    }
    if (broken || i >= size) continue;
    uint8_t check = 0;
    for (uint8_t b : payload) check ^= b;
    if (line[i] != static_cast<uint8_t>(~check)) continue;  // not taken; a start byte is looked at again
    if (++i >= size) break;
    if (line[i] != kEnd) continue;
    ++i;
    frames.push_back(payload);
  }
  return frames;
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
  std::vector<std::vector<uint8_t>> taken;
  for (size_t i = 0; i < size; ++i) {
    if (!parser.Feed(data[i])) continue;
    const auto payload = parser.Payload();
    taken.emplace_back(payload.begin(), payload.end());
    fuzz::Require(!payload.empty() && payload.size() <= kMaxPayload, kTarget, "a frame of impossible length");
    // A received frame is one the sender could have built: built again, it
    // is received again as the same payload.
    FrameParser fresh;
    const auto again = Receive(fresh, Frame(payload));
    fuzz::Require(again.size() == 1 && std::equal(payload.begin(), payload.end(), again[0].begin(), again[0].end()),
                  kTarget, "a received payload does not survive being sent again");
    lastPayload.assign(payload.begin(), payload.end());
  }

  // Exactly the frames on the line, no more and no fewer.
  const auto plain = PlainReading(data, size);
  fuzz::Require(taken == plain, kTarget,
                "the receiver took " + std::to_string(taken.size()) + " frames, a plain reading of the line finds " +
                    std::to_string(plain.size()));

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
