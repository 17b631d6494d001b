/*
 * Implements the shared context's helpers: reading one byte of the working image bank, waiting
 * through the window's hook or a sleep, and setting the busy mark from the status flags.
 */
#include "service/AlignContext.h"

#include <chrono>
#include <thread>

#include "image/EEbuffer.h"

namespace service {

namespace {
constexpr uint8_t kStatusSignalBits = 0x21;  // bit 0 or bit 5: a signal is present
}

uint8_t AlignContext::ImageByte(int32_t address) const {
  return static_cast<uint8_t>(image.ReadByte(address, kAlignWorkingBank) & 0xFF);
}

void AlignContext::Wait(int ms) const {
  // A zero or negative wait returns at once, without calling the hook.
  if (ms <= 0) return;
  if (wait)
    wait(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void AlignContext::UpdateBusy() { view.busyVisible = (statusFlags & kStatusSignalBits) != 0; }

}  // namespace service
