#include "link/TPacket.h"

#include <algorithm>
#include <atomic>

namespace {
// Packets are built on several threads (receive thread, application layer),
// so the counter is atomic even though construction is rare.
std::atomic<uint32_t> g_nextSequenceId{0};
}  // namespace

TPacket::TPacket() : sequenceId_(g_nextSequenceId.fetch_add(1)) {}

uint32_t TPacket::SetData(const uint8_t* bytes, uint32_t count) {
  if (count == 0 || bytes == nullptr) {
    data_.clear();
    length_ = 0;
  } else {
    data_.assign(bytes, bytes + count);
    length_ = count;
  }
  return sequenceId_;
}

uint32_t TPacket::GetData(uint8_t* buffer, uint32_t max) const {
  if (data_.empty()) return 0;
  if (buffer == nullptr) return length_;
  const uint32_t n = std::min(length_, max);
  std::copy_n(data_.begin(), n, buffer);
  return n;
}
