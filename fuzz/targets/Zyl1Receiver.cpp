// The ZYL-I frame recogniser, fed the bytes of a serial line.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "link/ZylIFraming.h"

namespace {
constexpr const char* kTarget = "zyl1_receiver";
using namespace radiolink::zyl1;
// The length of the frame a plain reading finds ending at data[end]: the
// last byte its type, the one before its command, their payload length
// (for a counted text, from the payload's last byte) and a check byte NOT
// of the payload's sum, all among the `received` bytes that arrived since
// the last frame (at most the history's length). 0 when there is none.
size_t PlainFrameEndingAt(const uint8_t* data, size_t end, size_t received) {
  const size_t available = std::min(received, kHistoryBytes);
  if (available < 4) return 0;
  const auto payloadLength = PayloadLength(data[end], data[end - 1], data[end - 3]);
  if (!payloadLength || *payloadLength == 0 || *payloadLength + 3 > available) return 0;
  uint8_t sum = 0;
  for (size_t k = end - 2 - *payloadLength; k < end - 2; ++k) sum = static_cast<uint8_t>(sum + data[k]);
  return data[end - 2] == static_cast<uint8_t>(~sum) ? *payloadLength + 3 : 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Recognizer recognizer;
  Frame frame;
  size_t sinceLastFrame = 0;  // bytes received since the history was last cleared
  for (size_t i = 0; i < size; ++i) {
    ++sinceLastFrame;
    const bool taken = recognizer.ShiftIn(data[i], frame);
    // Every frame on the line, and only those.
    const size_t plain = PlainFrameEndingAt(data, i, sinceLastFrame);
    fuzz::Require(taken == (plain != 0), kTarget,
                  taken ? "a frame a plain reading does not find was taken"
                        : "a frame of " + std::to_string(plain) + " bytes was missed");
    if (!taken) continue;
    fuzz::Require(frame.length == plain, kTarget, "the frame taken is not the one a plain reading finds");
    fuzz::Require(frame.length >= 4 && frame.length <= kMaxFrameBytes, kTarget, "a frame of impossible length");
    // Only bytes that arrived make a frame: never the history's cleared
    // bytes, never a byte of the frame before.
    fuzz::Require(frame.length <= sinceLastFrame, kTarget,
                  "a frame of " + std::to_string(frame.length) + " bytes after only " + std::to_string(sinceLastFrame) +
                      " received");
    fuzz::Require(std::equal(frame.bytes.begin(), frame.bytes.begin() + static_cast<ptrdiff_t>(frame.length),
                             data + i + 1 - frame.length),
                  kTarget, "the frame is not the bytes just received");
    // It is a frame the radio could have sent: built again it is the same.
    const size_t payloadLength = frame.length - 3;
    const auto kindLength = PayloadLength(frame.type(), frame.command(), frame.bytes[payloadLength - 1]);
    fuzz::Require(kindLength && *kindLength == payloadLength, kTarget, "the frame's length is not its kind's");
    std::array<uint8_t, kMaxFrameBytes> built{};
    const size_t builtLength = BuildFrame(built, frame.bytes.data(), payloadLength, frame.command(), frame.type());
    fuzz::Require(
        builtLength == frame.length &&
            std::equal(built.begin(), built.begin() + static_cast<ptrdiff_t>(builtLength), frame.bytes.begin()),
        kTarget, "the frame built from its payload differs");
    fuzz::Require(recognizer.IsClear(), kTarget, "a frame's bytes stay in the history");
    sinceLastFrame = 0;
  }
  return 0;
}
