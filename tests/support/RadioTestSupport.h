#pragma once
// A TRadio on a serial port whose COM number leads to an emulated radio, with
// time-outs that leave room for a loaded machine.

#include <gtest/gtest.h>

#include <memory>

#include "LinkTestSupport.h"
#include "ReplyWaits.h"
#include "WaitUntil.h"
#include "emulators/EmulatedRadio.h"
#include "image/EEbuffer.h"
#include "link/AppLayer.h"
#include "link/Radio.h"

namespace radio_test {

using emulators::Bytes;

constexpr int32_t kImageBytes = 0x20000;

// The radio's own time-outs, with the short probe time-outs raised to the
// command time-out: a probe reply over a pseudo-terminal on a loaded machine
// under the sanitizers can take longer than 100 ms.
inline TRadioTimeouts ProbesAsCommands() {
  TRadioTimeouts t;
  t.probeVersion = t.command;
  t.pollVersion = t.command;
  return t;
}

// Those waits stretched by kReplyWaitScale: the waits of a test whose radio
// answers, so that a loaded machine cannot turn a reply into a failure.
inline TRadioTimeouts ReplyTimeouts() { return ProbesAsCommands().Scaled(testing_support::kReplyWaitScale); }

// Short waits for the tests of a radio that leaves a request unanswered or
// answers it wrongly: they check only what happens once a wait has run out.
// The MSM open/close wait is cut so a silent MSM does not hold a test.
inline TRadioTimeouts FaultTimeouts() {
  TRadioTimeouts t = ProbesAsCommands();
  t.msmOpenClose = 2000;
  return t;
}

}  // namespace radio_test

namespace testing_support {

template <>
struct ReplyWaitSets<TRadio> {
  using Waits = TRadioTimeouts;
  static Waits Stretched() { return radio_test::ReplyTimeouts(); }
  static Waits Short() { return radio_test::FaultTimeouts(); }
  static void Apply(TRadio& radio, const Waits& waits) { radio.SetTimeouts(waits); }
};

// The application layer's wait for an MSM's link confirmation: its own is
// long enough for a loaded machine; a silent MSM gets a short one.
template <>
struct ReplyWaitSets<TES_AppLayer> {
  using Waits = AppLayerTimings;
  static Waits Stretched() { return AppLayerTimings{}; }
  static Waits Short() { return AppLayerTimings{1000}; }
  static void Apply(TES_AppLayer& layer, const Waits& waits) { layer.SetTimings(waits); }
};

}  // namespace testing_support

namespace radio_test {

class RadioOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty_.Open());
    radio_ = std::make_unique<TRadio>(image_.get(), pty_.port());
    radio_->SetTimeouts(ReplyTimeouts());
  }

  TRadio& radio() { return *radio_; }
  emulators::EmulatedRadio& device() { return pty_.device(); }
  SerialPort& port() { return pty_.port(); }
  image::EEbuffer& image() { return *image_; }

  // The last request the radio received: command byte (bit 7 cleared) first.
  Bytes LastRequest() {
    const auto requests = device().Requests();
    if (requests.empty()) return {};
    Bytes payload = requests.back().payload;
    payload[0] &= 0x7F;
    return payload;
  }
  size_t RequestCount() { return device().Requests().size(); }

 private:
  link_test::PortOnPty<emulators::EmulatedRadio> pty_;
  std::unique_ptr<image::EEbuffer> image_ = std::make_unique<image::EEbuffer>(kImageBytes);
  std::unique_ptr<TRadio> radio_;  // goes before the port
};

}  // namespace radio_test
