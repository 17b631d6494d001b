#pragma once
// Small helpers for tests that talk to an emulated device over a pty.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include <poll.h>
#include <unistd.h>
#include <vector>

#include "WaitUntil.h"
#include "platform/SerialDevice.h"

namespace pty_test {

using testing_support::WaitUntil;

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

// The next line a program writes to `fd` (without its line end); empty when
// the program ends or stays silent for 30 s.
inline std::string ReadLineFrom(int fd) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char c;
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return line;
    line += c;
  }
  return line;
}

}  // namespace pty_test
