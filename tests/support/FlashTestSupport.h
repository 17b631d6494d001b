#pragma once
// Shared helpers of the flash tool's tests: a log that records every line, a
// bootloader client on a pseudo-terminal with an emulated dsPIC behind it.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ReplyWaits.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "emulators/DspicBootloaderEmulator.h"
#include "flashupdate/FlashMem.h"
#include "flashupdate/FlashProg.h"
#include "flashupdate/UpdateLog.h"
#include "link/SerialPort.h"
#include "platform/ComPorts.h"

namespace flash_test {

using Bytes = std::vector<uint8_t>;

// Log lines in order; reported errors appear as "[report] " + text.
class RecordingLog : public flashupdate::UpdateLog {
 public:
  void Log(const std::string& line) override { lines.push_back(line); }
  void ReportError(const std::string& text) override {
    lines.push_back("[report] " + text);
    reports.push_back(text);
  }
  std::vector<std::string> lines;
  std::vector<std::string> reports;
};

using testing_support::WaitUntil;

inline Bytes Pattern(size_t count, uint8_t seed = 1) {
  Bytes b(count);
  for (size_t i = 0; i < count; ++i) b[i] = static_cast<uint8_t>(seed + i * 29 + i / 251);
  return b;
}

// The bootloader's own waits, stretched for a loaded machine.
inline flashupdate::DspicBootloaderTimeouts ReplyTimeouts() {
  flashupdate::DspicBootloaderTimeouts t;
  for (int* wait : {&t.pingMs, &t.setBaudRateMs, &t.readVersionMs, &t.readWordsBaseMs, &t.readWordsPerWordMs,
                    &t.eraseMs, &t.encryptedBlockMs, &t.readCrcMs, &t.configWriteMs}) {
    *wait = static_cast<int>(*wait * testing_support::kReplyWaitScale);
  }
  return t;
}

// Short waits for the tests of a bootloader that does not answer: they
// check only what happens once a wait has run out. A test whose bootloader
// answers keeps ReplyTimeouts, so that a loaded machine cannot turn its
// reply into a time-out.
inline flashupdate::DspicBootloaderTimeouts FaultTimeouts() {
  flashupdate::DspicBootloaderTimeouts t;
  t.pingMs = 100;
  t.setBaudRateMs = 200;
  t.readVersionMs = 200;
  t.readWordsBaseMs = 200;
  t.readWordsPerWordMs = 1;
  t.eraseMs = 200;
  t.encryptedBlockMs = 300;
  t.readCrcMs = 200;
  t.configWriteMs = 200;
  return t;
}

}  // namespace flash_test

namespace testing_support {

template <>
struct ReplyWaitSets<FlashProg> {
  using Waits = flashupdate::DspicBootloaderTimeouts;
  static Waits Stretched() { return flash_test::ReplyTimeouts(); }
  static Waits Short() { return flash_test::FaultTimeouts(); }
  static void Apply(FlashProg& prog, const Waits& waits) { prog.SetTimeouts(waits); }
};

}  // namespace testing_support

namespace flash_test {

// COM3 linked to an emulated dsPIC; a flash-tool port; the KT70 memory map;
// the bootloader client with the bootloader's own waits, stretched.
class BootloaderRig {
 public:
  static constexpr unsigned kPortNumber = 3;
  static inline const std::string kPortName = "COM3";

  explicit BootloaderRig(emulators::DspicBootloaderConfig config = {}) : env_("KT_COMPORT_DIR", dir_.Path()) {
    device_ = std::make_unique<emulators::DspicBootloaderEmulator>(config);
    EXPECT_TRUE(platform::LinkComPort(kPortNumber, device_->SlavePath()));
    port_ = std::make_unique<SerialPort>();
    flashupdate::ConfigureFlashToolPort(*port_);
    memory_ = std::make_unique<FlashMem>();
    memory_->SetMemoryMap(flashupdate::kKt70DspicMemoryMap);
    prog_ = std::make_unique<FlashProg>(*port_, *memory_);
    prog_->SetTimeouts(ReplyTimeouts());
  }
  ~BootloaderRig() {
    prog_.reset();
    port_.reset();
  }

  bool Open(uint32_t baud = 9600) { return prog_->OpenPort(kPortName, baud); }
  // Bytes the device received since the last call.
  Bytes TakeReceived() {
    Bytes b = device_->ReceivedBytes();
    device_->ClearReceived();
    return b;
  }

  FlashProg& prog() { return *prog_; }
  SerialPort& port() { return *port_; }
  FlashMem& memory() { return *memory_; }
  emulators::DspicBootloaderEmulator& device() { return *device_; }
  testing_support::TempDir& dir() { return dir_; }

 private:
  testing_support::TempDir dir_;
  testing_support::ScopedEnv env_;
  std::unique_ptr<emulators::DspicBootloaderEmulator> device_;
  std::unique_ptr<SerialPort> port_;
  std::unique_ptr<FlashMem> memory_;
  std::unique_ptr<FlashProg> prog_;
};

}  // namespace flash_test
