#include "morflash/Timing.h"

#include <chrono>
#include <thread>

namespace morflash {

void Timing::Pause(int ms) const {
  const auto us = static_cast<long long>(ms * 1000.0 * scale);
  if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
}

}  // namespace morflash

namespace morflash {

Timing::Clock::time_point Timing::Deadline(int ms) const {
  return Clock::now() + std::chrono::microseconds(static_cast<long long>(ms * 1000.0 * scale));
}

void Timing::Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

}  // namespace morflash
