#pragma once
// A TRadio on a serial port whose COM number leads to an emulated radio, with
// time-outs that leave room for a loaded machine.

#include <gtest/gtest.h>

#include <memory>

#include "LinkTestSupport.h"
#include "emulators/EmulatedRadio.h"
#include "image/EEbuffer.h"
#include "link/Radio.h"

namespace radio_test {

using emulators::Bytes;

constexpr int32_t kImageBytes = 0x20000;

// The radio's own time-outs, with the short probe time-outs raised to the
// command time-out: replies over a pseudo-terminal on a loaded machine under
// the sanitizers can take longer than 100 ms. Only failing commands wait them
// out; the MSM open/close wait is cut so a silent MSM does not hold a test.
inline TRadioTimeouts FastTimeouts() {
  TRadioTimeouts t;
  t.probeVersion = t.command;
  t.pollVersion = t.command;
  t.msmOpenClose = 2000;
  return t;
}

class RadioOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty_.Open());
    radio_ = std::make_unique<TRadio>(image_.get(), pty_.port());
    radio_->SetTimeouts(FastTimeouts());
  }

  // For a test (or the part of one) whose radio answers every request: the
  // waits stretched, so a loaded machine cannot turn a reply into a failure.
  void KeepReplyWaits() { radio_->SetTimeouts(FastTimeouts().Scaled(testing_support::kReplyWaitScale)); }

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
