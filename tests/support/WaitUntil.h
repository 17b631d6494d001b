#pragma once
// Polls a condition that another thread (an emulated device, a worker) makes
// true. The limit is generous: only a fault makes a test wait that long, and
// a loaded machine running a sanitizer build can be many times slower than
// an idle one.

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// How long a test waits for something that should happen, at most.
inline constexpr std::chrono::milliseconds kConditionLimit = std::chrono::seconds(20);

// A test whose emulated device answers waits this many times the protocol's
// own reply time-outs: on a loaded machine a sanitizer build can take
// several times longer than a real radio to get a reply across. Only a
// fault waits them out; the tests of a fault shorten them instead.
inline constexpr double kReplyWaitScale = 4.0;

inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kConditionLimit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testing_support
