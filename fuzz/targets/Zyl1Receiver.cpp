// The ZYL-I frame recogniser, fed the bytes of a serial line.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "link/ZylIFraming.h"

namespace {
constexpr const char* kTarget = "zyl1_receiver";
using namespace radiolink::zyl1;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Recognizer recognizer;
  Frame frame;
  size_t sinceLastFrame = 0;  // bytes received since the history was last cleared
  for (size_t i = 0; i < size; ++i) {
    ++sinceLastFrame;
    if (!recognizer.ShiftIn(data[i], frame)) continue;
    fuzz::Require(frame.length >= 4 && frame.length <= kMaxFrameBytes, kTarget, "a frame of impossible length");
    // Only bytes that arrived make a frame: never the history's cleared
    // bytes, never a byte of the frame before.
    fuzz::Require(frame.length <= sinceLastFrame, kTarget,
                  "a frame of " + std::to_string(frame.length) + " bytes after only " +
                      std::to_string(sinceLastFrame) + " received");
    fuzz::Require(std::equal(frame.bytes.begin(), frame.bytes.begin() + static_cast<ptrdiff_t>(frame.length),
                             data + i + 1 - frame.length),
                  kTarget, "the frame is not the bytes just received");
    // It is a frame the radio could have sent: built again it is the same.
    const size_t payloadLength = frame.length - 3;
    const auto kindLength = PayloadLength(frame.type(), frame.command(), frame.bytes[payloadLength - 1]);
    fuzz::Require(kindLength && *kindLength == payloadLength, kTarget, "the frame's length is not its kind's");
    std::array<uint8_t, kMaxFrameBytes> built{};
    const size_t builtLength = BuildFrame(built, frame.bytes.data(), payloadLength, frame.command(), frame.type());
    fuzz::Require(builtLength == frame.length && std::equal(built.begin(), built.begin() + static_cast<ptrdiff_t>(builtLength),
                                                            frame.bytes.begin()),
                  kTarget, "the frame built from its payload differs");
    fuzz::Require(recognizer.IsClear(), kTarget, "a frame's bytes stay in the history");
    sinceLastFrame = 0;
  }
  return 0;
}
