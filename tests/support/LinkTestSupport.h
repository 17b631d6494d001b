#pragma once
// A serial port opened on COM<n> that points at an emulated device's
// pseudo-terminal, with the COM port folder in a temporary folder.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "TempDir.h"
#include "WaitUntil.h"
#include "link/SerialPort.h"
#include "platform/ComPorts.h"

namespace link_test {

using testing_support::WaitUntil;

// Short waits for tests; the real values stay in the code.
inline SerialPortTimings FastTimings() {
  SerialPortTimings t;
  t.settleAfterOpen = std::chrono::milliseconds(1);
  t.writeTimeout = std::chrono::milliseconds(500);
  return t;
}

template <typename Device>
class PortOnPty {
 public:
  static constexpr unsigned kPortNumber = 3;

  PortOnPty() : env_("KT_COMPORT_DIR", dir_.Path()) {
    device_ = std::make_unique<Device>();
    EXPECT_TRUE(platform::LinkComPort(kPortNumber, device_->SlavePath()));
    port_ = std::make_unique<SerialPort>();
    port_->SetTimings(FastTimings());
  }

  bool Open(uint32_t baud = 9600) { return port_->Open(kPortNumber, baud); }
  SerialPort& port() { return *port_; }
  Device& device() { return *device_; }
  testing_support::TempDir& dir() { return dir_; }

 private:
  testing_support::TempDir dir_;
  testing_support::ScopedEnv env_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<SerialPort> port_;  // goes first, before the device
};

}  // namespace link_test
