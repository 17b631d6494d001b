/*
 * Builds ZYL-I frames and recognises them as bytes arrive. The frame-kind table gives each (type,
 * command) pair its payload length. MatchFrame looks that up to test whether the newest history
 * bytes end a frame with a correct check. ShiftIn then copies the match out and clears the
 * history.
 */
#include "link/ZylIFraming.h"

#include <algorithm>

namespace radiolink::zyl1 {

namespace {

struct FrameKind {
  uint8_t type;
  uint8_t command;
  uint8_t payloadLength;  // 0: the payload's last byte + 1 (a counted text)
};

constexpr FrameKind kFrameKinds[] = {
    {kTypeAA, 0x02, 10}, {kTypeAA, 0x03, 4}, {kTypeAA, 0x05, 4}, {kTypeAA, 0x09, 4},  {kTypeAA, 0x49, 4},
    {kTypeAA, 0x24, 6},  {kTypeCC, 0x01, 4}, {kTypeCC, 0x05, 4}, {kTypeCC, 0x06, 4},  {kTypeCC, 0x0A, 4},
    {kTypeCC, 0x46, 4},  {kTypeCC, 0x47, 4}, {kTypeCC, 0x02, 0}, {kTypeCC, 0x04, 18},
};

}  // namespace

uint8_t Checksum(const uint8_t* payload, size_t count) {
  uint8_t sum = 0;
  for (size_t i = 0; i < count; ++i) sum = static_cast<uint8_t>(sum + payload[i]);
  return static_cast<uint8_t>(~sum);
}

std::optional<size_t> PayloadLength(uint8_t type, uint8_t command, uint8_t lastPayloadByte) {
  for (const FrameKind& kind : kFrameKinds) {
    if (kind.type == type && kind.command == command) {
      // For a counted kind, history position 3 holds the payload's last byte; a value of 5 gives 6
      // payload bytes.
      return kind.payloadLength != 0 ? size_t{kind.payloadLength} : size_t{lastPayloadByte} + 1;
    }
  }
  return std::nullopt;
}

size_t BuildFrame(std::span<uint8_t> out, const uint8_t* payload, size_t count, uint8_t command, uint8_t type) {
  // The three extra bytes are check, command and type, so 4 payload bytes need 7.
  if (count + 3 > out.size()) return 0;
  std::copy_n(payload, count, out.begin());
  out[count] = Checksum(payload, count);
  out[count + 1] = command;
  out[count + 2] = type;
  return count + 3;
}

void Recognizer::Clear() {
  history_.fill(0);
  received_ = 0;
}

size_t Recognizer::MatchFrame() const {
  const auto& h = history_;
  const std::optional<size_t> n = PayloadLength(h[0], h[1], h[3]);
  // A claimed length that reaches beyond the bytes received cannot be checked.
  if (!n || *n == 0 || *n + 3 > received_) return 0;
  uint8_t sum = 0;
  // The payload sits at history positions 3 to n+2, newest first; the 8-bit sum does not depend on
  // order.
  for (size_t i = 3; i < 3 + *n; ++i) sum = static_cast<uint8_t>(sum + h[i]);
  if (static_cast<uint8_t>(~sum) != h[2]) return 0;
  return *n + 3;
}

bool Recognizer::ShiftIn(uint8_t c, Frame& frame) {
  std::copy_backward(history_.begin(), history_.end() - 1, history_.end());
  history_[0] = c;
  if (received_ < kHistoryBytes) ++received_;
  const size_t length = MatchFrame();
  if (length == 0) return false;
  // The history is newest-first, so copying reverses it: position length-1 becomes the first
  // payload byte and position 0 the type.
  for (size_t i = 0; i < length; ++i) frame.bytes[i] = history_[length - 1 - i];
  frame.length = length;
  Clear();
  return true;
}

}  // namespace radiolink::zyl1
