#pragma once
// Polls a condition that another thread (an emulated device, a worker) makes
// true. The limit is generous: only a fault makes a test wait that long.

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testing_support
