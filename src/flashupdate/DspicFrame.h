#pragma once
// The dsPIC bootloader's frame, the same in both directions:
//   0x55 0x55, payload (command byte first), check byte, 0x04
// The check byte is 0xFF minus the 8-bit sum of the payload bytes. Every
// payload or check byte equal to 0x04, 0x05 or 0x55 travels behind an escape
// byte 0x05; escapes are not summed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace flashupdate {

namespace dspic_frame {

inline constexpr uint8_t kStart = 0x55;
inline constexpr uint8_t kEnd = 0x04;
inline constexpr uint8_t kEscape = 0x05;

// The whole frame for a payload.
std::vector<uint8_t> Encode(const uint8_t* payload, size_t length);
inline std::vector<uint8_t> Encode(const std::vector<uint8_t>& payload) {
  return Encode(payload.data(), payload.size());
}

}  // namespace dspic_frame

// Assembles received bytes into frames, one byte at a time. A frame whose sum
// is wrong is dropped silently; a lone 0x55 inside a frame starts over; a
// frame that grows past kMaxStored bytes is given up and the parser hunts for
// the next start.
class DspicFrameParser {
 public:
  static constexpr size_t kMaxStored = 1000;

  // True when this byte completes a valid frame; Payload() then holds it
  // (check byte excluded) until Reset.
  bool ParseRxByte(uint8_t byte);
  void Reset();

  const uint8_t* Payload() const { return frame_.data(); }
  size_t PayloadLength() const { return length_; }

 private:
  enum class State { Hunting, FirstStart, InFrame };
  State state_ = State::Hunting;
  // Room for every byte the count limit lets in before the parser gives up.
  std::array<uint8_t, kMaxStored + 1> frame_{};
  size_t length_ = 0;
  size_t count_ = 0;
  bool escaped_ = false;
  uint8_t sum_ = 0;
};

}  // namespace flashupdate
