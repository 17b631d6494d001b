#pragma once
// Waits until the line between an emulated device and the program's port is
// quiet: the device has read and answered everything the program wrote (a
// late reply included) and the port has received every byte the device sent
// since the mark was taken. A test that provoked a late reply waits for it
// this way, so that the next request cannot take it for its own, however
// slow the machine; a fixed sleep would only guess how long that takes.
//
// The two counts are raised on their own threads, so each is read where it
// cannot mislead: the port's first (what it has by then the device had
// counted as sent), and only while the device has nothing under way, when
// its count is exact.

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "WaitUntil.h"
#include "emulators/PtyDevice.h"
#include "link/SerialPort.h"

namespace testing_support {

class LineMark {
 public:
  // Take the mark before the request whose reply is awaited, while no other
  // bytes cross. It waits for the device to be idle, so that a reply still
  // under way is not mistaken for bytes the port will never get.
  // `betweenCounts`, if given, runs once between the reading of the two
  // counts: a test makes bytes cross the reading with it.
  LineMark(const emulators::PtyDevice& device, const SerialPort& port, std::function<void()> betweenCounts = {})
      : device_(device), port_(port), betweenCounts_(std::move(betweenCounts)) {
    made_ = WaitUntil([&] { return Quiet() && Measure(owed_); }, std::chrono::seconds(10));
    if (!made_) ADD_FAILURE() << "the line never went quiet for a mark";
  }

  // False, too, for a mark that was never made: what it owes is unknown.
  bool WaitSettled(std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
    return made_ && WaitUntil(
                        [&] {
                          int64_t inFlight = 0;
                          return Quiet() && Measure(inFlight) && inFlight <= owed_;
                        },
                        limit);
  }

 private:
  // Nothing crosses the line: the port has handed the driver all it was
  // given, the device has read and answered it, sends nothing and holds
  // nothing back, and the port's end has nothing waiting to be read nor
  // holds bytes it read uncounted (looked at after the port's end, which
  // the reader empties only once it holds them).
  bool Quiet() const {
    return !port_.OutputPending() && device_.Idle() && device_.ProgramTookAll() && !port_.TakingIn();
  }

  // The device's bytes the port has not received, when no send crossed the
  // reading.
  bool Measure(int64_t& inFlight) const {
    const uint64_t sends = device_.SendsBegun();
    const auto received = static_cast<int64_t>(port_.BytesReceived());
    if (betweenCounts_) std::exchange(betweenCounts_, {})();
    const auto sent = static_cast<int64_t>(device_.BytesSent());
    inFlight = sent - received;
    return device_.SendsBegun() == sends && device_.Idle();
  }

  const emulators::PtyDevice& device_;
  const SerialPort& port_;
  mutable std::function<void()> betweenCounts_;
  bool made_ = false;
  int64_t owed_ = 0;  // bytes the port never got before the mark (sent before it opened)
};

}  // namespace testing_support
