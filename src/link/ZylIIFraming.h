#pragma once
// ZYL-II frames: 7E 02 LEN payload CHK 7F. Payload bytes 7D, 7E and 7F travel
// as 7D followed by the byte XOR 0x20; LEN counts unescaped bytes and, like
// CHK (NOT of the XOR of the payload), is never escaped.

#include <cstddef>
#include <cstdint>
#include <span>

namespace radiolink::zyl2 {

constexpr uint8_t kStart = 0x7E;
constexpr uint8_t kVersion = 0x02;
constexpr uint8_t kEnd = 0x7F;
constexpr uint8_t kEscape = 0x7D;
constexpr uint8_t kEscapeXor = 0x20;

constexpr size_t kMaxPayload = 255;
// Start, version, length, every payload byte escaped, check, end.
constexpr size_t kMaxFrameBytes = 3 + 2 * kMaxPayload + 2;

// Request commands travel with bit 7 set, except this one.
constexpr uint8_t kUnflaggedCommand = 0x35;
constexpr uint8_t kRequestFlag = 0x80;
constexpr uint8_t kNackFlag = 0x40;
constexpr uint8_t kCommandMask = 0x3F;
constexpr uint8_t kAppPacketCommand = 0x12;

inline bool NeedsEscape(uint8_t b) { return b == kEscape || b == kStart || b == kEnd; }

// NOT of the XOR of the bytes.
uint8_t Checksum(const uint8_t* payload, size_t count);

// Writes the frame of `count` payload bytes into `out`. Returns the frame's
// length, or 0 when the payload is empty, longer than kMaxPayload, or the
// frame does not fit `out`.
size_t BuildFrame(std::span<uint8_t> out, const uint8_t* payload, size_t count);

// The receive side: a byte-at-a-time state machine.
class FrameParser {
 public:
  enum class State : uint8_t { Hunting, Version, Length, Payload, Check, End };

  // True when this byte completed a valid frame; Payload() then holds it
  // until the next byte is fed.
  bool Feed(uint8_t c);
  void Reset();

  State state() const { return state_; }
  std::span<const uint8_t> Payload() const { return {buffer_, count_}; }

 private:
  State state_ = State::Hunting;
  size_t expected_ = 0;
  size_t count_ = 0;
  bool escape_ = false;
  uint8_t check_ = 0;
  uint8_t buffer_[kMaxPayload] = {};
};

}  // namespace radiolink::zyl2
