#pragma once
// An FTDI-like USB-serial adapter between an emulated device's line and the
// program. Bytes from the line gather in the adapter, which hands them on
// when 62 have gathered (one full USB packet) or when its latency timer runs
// out. The timer starts again whenever a packet has gone, so a steady
// stream leaves in packets one latency apart; a byte that arrives once the
// timer has run out starts it afresh. The tail of every reply thus waits
// for the next beat of the timer after its last byte.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace emulators {

class UsbSerialAdapter {
 public:
  using Clock = std::chrono::steady_clock;
  // Hands bytes on to the program; false when the line is gone.
  using Deliver = std::function<bool(const uint8_t* data, size_t count)>;

  static constexpr size_t kPacketBytes = 62;

  UsbSerialAdapter(std::chrono::microseconds latency, Deliver deliver);
  ~UsbSerialAdapter();
  UsbSerialAdapter(const UsbSerialAdapter&) = delete;
  UsbSerialAdapter& operator=(const UsbSerialAdapter&) = delete;

  // `count` bytes reach the adapter from the line, the first at
  // `firstArrival` (which may lie ahead) and each next `perByte` later.
  void Put(const uint8_t* data, size_t count, Clock::time_point firstArrival, std::chrono::nanoseconds perByte);
  // Returns once every byte put has been handed on.
  void WaitEmpty();
  // True when every byte put has been handed on.
  bool Empty();

 private:
  struct Held {
    uint8_t value;
    Clock::time_point arrival;
  };
  void Run();

  const std::chrono::microseconds latency_;
  const Deliver deliver_;
  std::mutex mutex_;
  std::condition_variable wake_;   // bytes put, or stopping
  std::condition_variable empty_;  // all handed on
  std::deque<Held> held_;
  bool delivering_ = false;
  bool stopping_ = false;
  Clock::time_point lastPacket_{};
  std::thread thread_;
};

}  // namespace emulators
