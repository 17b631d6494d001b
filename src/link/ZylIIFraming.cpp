#include "link/ZylIIFraming.h"

namespace radiolink::zyl2 {

uint8_t Checksum(const uint8_t* payload, size_t count) {
  uint8_t x = 0;
  for (size_t i = 0; i < count; ++i) x ^= payload[i];
  return static_cast<uint8_t>(~x);
}

size_t BuildFrame(std::span<uint8_t> out, const uint8_t* payload, size_t count) {
  if (count == 0 || count > kMaxPayload) return 0;
  size_t needed = 5 + count;
  for (size_t i = 0; i < count; ++i) needed += NeedsEscape(payload[i]) ? 1 : 0;
  if (needed > out.size()) return 0;

  size_t n = 0;
  out[n++] = kStart;
  out[n++] = kVersion;
  out[n++] = static_cast<uint8_t>(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t b = payload[i];
    if (NeedsEscape(b)) {
      out[n++] = kEscape;
      out[n++] = b ^ kEscapeXor;
    } else {
      out[n++] = b;
    }
  }
  out[n++] = Checksum(payload, count);
  out[n++] = kEnd;
  return n;
}

void FrameParser::Reset() {
  state_ = State::Hunting;
  escape_ = false;
  count_ = 0;
}

bool FrameParser::Feed(uint8_t c) {
  switch (state_) {
    case State::Hunting:
      count_ = 0;
      expected_ = 0;
      if (c == kStart) state_ = State::Version;
      return false;

    case State::Version:
      // A stray start byte just before a frame is followed by the frame's
      // own start: that one begins the frame.
      if (c == kStart) return false;
      state_ = (c == kVersion) ? State::Length : State::Hunting;
      return false;

    case State::Length:
      // A frame needs at least its command byte; an empty one could never
      // complete, so it is not taken as a frame start.
      if (c == 0) {
        Reset();
        return false;
      }
      expected_ = c;
      escape_ = false;
      count_ = 0;
      check_ = 0;
      state_ = State::Payload;
      return false;

    case State::Payload:
      if (c == kEnd) {
        Reset();
        return false;
      }
      if (c == kStart) {
        Reset();
        state_ = State::Version;
        return false;
      }
      if (c == kEscape) {
        escape_ = true;
        return false;
      }
      if (escape_) {
        escape_ = false;
        c ^= kEscapeXor;
      }
      buffer_[count_++] = c;
      check_ ^= c;
      if (count_ >= expected_) state_ = State::Check;
      return false;

    case State::Check:
      if (c == static_cast<uint8_t>(~check_)) {
        state_ = State::End;
      } else {
        // A frame cut short: its successor's start byte must not be lost.
        Reset();
        if (c == kStart) state_ = State::Version;
      }
      return false;

    case State::End: {
      const size_t length = count_;
      Reset();
      if (c != kEnd) {
        if (c == kStart) state_ = State::Version;
        return false;
      }
      count_ = length;  // keeps Payload() valid until the next byte
      return true;
    }
  }
  return false;
}

}  // namespace radiolink::zyl2
