#pragma once
// Small helpers for tests that talk to an emulated device over a pty.

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "platform/SerialDevice.h"

namespace pty_test {

// Polls `done` until it holds or a generous limit passes; only a fault makes
// a test wait that long.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline std::vector<uint8_t> Pattern(size_t count, uint8_t seed) {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7 + i / 256);
  return bytes;
}

// Reads until `count` bytes came or a read fails or times out.
inline std::vector<uint8_t> ReadBytes(platform::SerialDevice& port, size_t count, int timeoutMs = 5000) {
  std::vector<uint8_t> got;
  uint8_t buffer[1024];
  while (got.size() < count) {
    const long n = port.Read(buffer, sizeof buffer, timeoutMs);
    if (n <= 0) break;
    got.insert(got.end(), buffer, buffer + n);
  }
  return got;
}

}  // namespace pty_test
