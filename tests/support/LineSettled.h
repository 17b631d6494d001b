#pragma once
// Waits until the line between an emulated device and the program's port is
// quiet: the device has answered everything it took in (a late reply
// included) and the port has received every byte the device sent since the
// mark was taken. A test that provoked a late reply waits for it this way,
// so that the next request cannot take it for its own, however slow the
// machine; a fixed sleep would only guess how long that takes.

#include <chrono>
#include <cstdint>

#include "WaitUntil.h"
#include "emulators/PtyDevice.h"
#include "link/SerialPort.h"

namespace testing_support {

class LineMark {
 public:
  LineMark(const emulators::PtyDevice& device, const SerialPort& port)
      : device_(device), port_(port), owed_(InFlight()) {}

  bool WaitSettled(std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
    return WaitUntil([&] { return !device_.Answering() && InFlight() <= owed_; }, limit);
  }

 private:
  int64_t InFlight() const {
    return static_cast<int64_t>(device_.BytesSent()) - static_cast<int64_t>(port_.BytesReceived());
  }

  const emulators::PtyDevice& device_;
  const SerialPort& port_;
  int64_t owed_;  // bytes the port never got before the mark (sent before it opened)
};

}  // namespace testing_support
