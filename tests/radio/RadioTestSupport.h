#pragma once
// A TRadio on a serial port whose COM number leads to an emulated radio, with
// the command time-outs scaled down so that failing commands end quickly.

#include <gtest/gtest.h>

#include <memory>

#include "../link/LinkTestSupport.h"
#include "emulators/EmulatedRadio.h"
#include "image/EEbuffer.h"
#include "link/Radio.h"

namespace radio_test {

using emu::Bytes;

// A quarter of the real values: 100 ms for most commands, enough for a reply
// over a pseudo-terminal under the sanitizers.
constexpr double kTimeoutScale = 0.25;
constexpr int32_t kImageBytes = 0x20000;

class RadioOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty_.Open());
    radio_ = std::make_unique<TRadio>(image_.get(), pty_.port());
    radio_->SetTimeouts(TRadioTimeouts{}.Scaled(kTimeoutScale));
  }

  TRadio& radio() { return *radio_; }
  emu::EmulatedRadio& device() { return pty_.device(); }
  SerialPort& port() { return pty_.port(); }
  EEbuffer& image() { return *image_; }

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
  link_test::PortOnPty<emu::EmulatedRadio> pty_;
  std::unique_ptr<EEbuffer> image_ = std::make_unique<EEbuffer>(kImageBytes);
  std::unique_ptr<TRadio> radio_;  // goes before the port
};

}  // namespace radio_test
