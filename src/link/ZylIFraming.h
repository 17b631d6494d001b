#pragma once
// ZYL-I frames: payload, check (NOT of the 8-bit sum of the payload),
// command, type (0xAA or 0xCC). There is no start byte and no length byte:
// a frame is recognised backwards from its last three bytes over a short
// history of received bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace radiolink::zyl1 {

constexpr uint8_t kTypeAA = 0xAA;
constexpr uint8_t kTypeCC = 0xCC;
constexpr size_t kHistoryBytes = 64;
constexpr size_t kMaxFrameBytes = kHistoryBytes;

uint8_t Checksum(const uint8_t* payload, size_t count);

// Payload length of a frame kind, or nullopt when (type, command) is no
// frame. For CC 02 the length depends on the payload's last byte, which is
// passed as `lastPayloadByte`.
std::optional<size_t> PayloadLength(uint8_t type, uint8_t command, uint8_t lastPayloadByte);

// Writes payload, check, command, type into out; returns count + 3, or 0
// when it does not fit.
size_t BuildFrame(std::span<uint8_t> out, const uint8_t* payload, size_t count, uint8_t command, uint8_t type);

struct Frame {
  std::array<uint8_t, kMaxFrameBytes> bytes{};  // wire order, oldest first
  size_t length = 0;
  uint8_t type() const { return bytes[length - 1]; }
  uint8_t command() const { return bytes[length - 2]; }
};

// The receive side: the last kHistoryBytes bytes, newest at position 0.
class Recognizer {
 public:
  // Shifts the byte in; true when it completed a frame (then `frame` holds
  // it and the history is cleared, so one frame's bytes never start the next).
  bool ShiftIn(uint8_t c, Frame& frame);
  void Clear();
  // No byte has been received since the last clear.
  bool IsClear() const { return received_ == 0; }

 private:
  // Length of the frame that ends at history position 0, or 0.
  size_t MatchFrame() const;

  std::array<uint8_t, kHistoryBytes> history_{};
  // Bytes received since the last clear (at most kHistoryBytes). A frame is
  // matched only over these: the zeros a clear leaves are no received bytes,
  // and would otherwise complete an all-zero payload.
  size_t received_ = 0;
};

}  // namespace radiolink::zyl1
