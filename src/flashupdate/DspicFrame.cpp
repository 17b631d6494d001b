/*
 * Builds and parses dsPIC bootloader frames. Encode wraps a payload in the two starts, the
 * escapes, the check byte and the end byte, and DspicFrameParser undoes this one received byte at
 * a time. The parser keeps a running sum that includes the check byte, so a good frame always sums
 * to 0xFF. Its state, count and sum persist between calls, and Reset clears the stored payload and
 * returns it to hunting.
 */
#include "flashupdate/DspicFrame.h"

namespace flashupdate {

namespace dspic_frame {
namespace {
bool NeedsEscape(uint8_t b) { return b == kEnd || b == kEscape || b == kStart; }
void Put(std::vector<uint8_t>& frame, uint8_t b) {
  if (NeedsEscape(b)) frame.push_back(kEscape);
  frame.push_back(b);
}
}  // namespace

std::vector<uint8_t> Encode(const uint8_t* payload, size_t length) {
  std::vector<uint8_t> frame;
  // At worst every payload byte and the check byte are escaped: 2 starts, 2·length, 2 and 1 end
  // byte, which fits in 2·length + 6.
  frame.reserve(2 * length + 6);
  frame.push_back(kStart);
  frame.push_back(kStart);
  uint8_t sum = 0;
  for (size_t i = 0; i < length; ++i) {
    sum = static_cast<uint8_t>(sum + payload[i]);
    Put(frame, payload[i]);
  }
  // Example: payload 01 02 sums to 03, so the check byte is FC and the frame is 55 55 01 02 FC 04.
  Put(frame, static_cast<uint8_t>(0xFF - sum));
  frame.push_back(kEnd);
  return frame;
}

}  // namespace dspic_frame

void DspicFrameParser::Reset() {
  frame_.fill(0);
  length_ = 0;
  state_ = State::Hunting;
}

bool DspicFrameParser::ParseRxByte(uint8_t byte) {
  using namespace dspic_frame;
  // Once count_ passes kMaxStored, the next byte abandons the frame and is itself tested as a
  // possible start.
  if (count_ > kMaxStored) state_ = State::Hunting;

  switch (state_) {
    case State::Hunting:
      count_ = 0;
      escaped_ = false;
      sum_ = 0;
      if (byte == kStart) state_ = State::FirstStart;
      return false;
    case State::FirstStart:
      state_ = byte == kStart ? State::InFrame : State::Hunting;
      return false;
    case State::InFrame:
      break;
  }

  if (!escaped_) {
    if (byte == kEscape) {
      escaped_ = true;
      return false;
    }
    if (byte == kStart) {
      // A start inside a frame: what came before is abandoned.
      state_ = State::FirstStart;
      count_ = 0;
      sum_ = 0;
      return false;
    }
    if (byte == kEnd) {
      state_ = State::Hunting;
      if (count_ == 0) return false;  // no check byte at all
      length_ = count_ - 1;
      // The check byte is part of sum_, so payload plus (0xFF - payload sum) gives 0xFF modulo 256
      // exactly when nothing was corrupted.
      return sum_ == 0xFF;
    }
  }
  escaped_ = false;
  sum_ = static_cast<uint8_t>(sum_ + byte);
  frame_[count_] = byte;
  ++count_;
  length_ = count_;
  return false;
}

}  // namespace flashupdate
