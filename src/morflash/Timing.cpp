#include "morflash/Timing.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace morflash {

void Timing::Pause(int ms) const {
  const auto us = static_cast<long long>(ms * 1000.0 * scale);
  if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
}

}  // namespace morflash

namespace morflash {

// Waits for replies are never shortened below the program's own: a reply
// only costs its wait when it does not come, and a loaded machine may take
// longer than a shortened wait to answer.
Timing::Clock::time_point Timing::Deadline(int ms) const {
  const double factor = scale < 1.0 ? 1.0 : scale;
  const double waitMs = std::max(ms * factor, static_cast<double>(minReplyWaitMs));
  return Clock::now() + std::chrono::microseconds(static_cast<long long>(waitMs * 1000.0));
}

void Timing::Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

}  // namespace morflash
