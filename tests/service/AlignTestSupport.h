#pragma once
// The alignment form on a radio emulated over a pseudo-terminal, with the
// requests of each action collected for exact comparison.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "RadioTestSupport.h"
#include "ScriptedDialogs.h"
#include "link/AppLayer.h"
#include "link/RadioInfo.h"
#include "link/RadioSession.h"
#include "msm/MsmDatabase.h"
#include "service/AlignForm.h"

namespace align_test {

using emulators::Bytes;
using Requests = std::vector<Bytes>;

// Type bytes: bit 7 = 25 W, bits 5-6 = band.
constexpr uint8_t kVhf25W = 0xA0;
constexpr uint8_t kUhfHigh25W = 0xE0;
constexpr uint8_t kUhfLow5W = 0x40;

inline service::AlignTimings FastAlignTimings() {
  service::AlignTimings t;
  t.smeterOfflineWaitMs = 1;
  t.launchReselectWaitMs = 1;
  t.wizardToneSettleMs = 1;
  return t;
}

// The session's panels are not looked at here.
class SilentHost : public radiolink::SessionHost {
 public:
  int ComPort() const override { return 0; }
  int MaxLinkRate() const override { return radiolink::RadioSession::kDefaultRate; }
  void SetPanelText(radiolink::SessionPanel, const std::string&) override {}
};

class AlignOnPty : public radio_test::RadioOnPty {
 protected:
  void SetUp() override {
    RadioOnPty::SetUp();
    session_ = std::make_unique<radiolink::RadioSession>(port(), radio(), sessionRadio_, appLayer_, host_);
    service::TformAlign::Hooks hooks;
    hooks.releaseComPort = [this] {
      ++released_;
      port().Close();
    };
    hooks.wait = [](int) {};
    hooks.runModulationWizard = [this](int band, int frequency) {
      return wizard_ ? wizard_(band, frequency) : std::nullopt;
    };
    form_ = std::make_unique<service::TformAlign>(*session_, image(), database_, hooks);
    form_->SetTimings(FastAlignTimings());
  }

  // Stores the alignment frequencies (12.5 kHz steps) in the radio.
  void StoreAlignFrequencies(const std::array<uint16_t, 4>& steps) {
    for (size_t i = 0; i < steps.size(); ++i)
      device().Poke(static_cast<uint32_t>(900 + 2 * i),
                    {static_cast<uint8_t>(steps[i]), static_cast<uint8_t>(steps[i] >> 8)});
  }

  // A radio of this type with this calibration layout word, image and
  // radio memory alike.
  void UseRadio(uint8_t type, uint16_t layout, bool offline = false) {
    info_.Set(0x3900, type, 0x00);
    image().WriteWord(service::kCalibrationLayoutAddress, layout, false);
    device().Poke(service::kCalibrationLayoutAddress,
                  {static_cast<uint8_t>(layout), static_cast<uint8_t>(layout >> 8)});
    // As the launch does: the radio's calibration bytes into the image.
    const auto low = device().Peek(0, 32);
    const auto high = device().Peek(900, 96);
    image().WriteBlock(0, low.data(), false, static_cast<int32_t>(low.size()));
    image().WriteBlock(900, high.data(), false, static_cast<int32_t>(high.size()));
    form_->SetOfflineMode(offline);
    form_->SetRadioInfo(&info_);
  }

  // Prepares and shows the form; the show's own requests are dropped.
  void Show() {
    ASSERT_EQ(form_->PrepareCalibration(), "");
    form_->FormShow();
  }

  // The requests `action` sent, command bytes with bit 7 cleared.
  Requests Sent(const std::function<void()>& action) {
    const size_t before = device().Requests().size();
    action();
    const auto all = device().Requests();
    Requests out;
    for (size_t i = before; i < all.size(); ++i) {
      Bytes payload = all[i].payload;
      payload[0] &= 0x7F;
      out.push_back(payload);
    }
    return out;
  }

  uint8_t RadioByte(int32_t address) { return device().Peek(static_cast<uint32_t>(address), 1)[0]; }
  uint8_t ImageByte(int32_t address) { return static_cast<uint8_t>(image().ReadByte(address, false)); }

  service::TformAlign& form() { return *form_; }
  radiolink::RadioSession& session() { return *session_; }
  const service::AlignView& view() { return form_->View(); }

  testing_support::ScriptedDialogs dialogs_;
  TradioInfo info_;
  msm::TES_MSMDatabase database_;
  int released_ = 0;
  std::function<std::optional<bool>(int, int)> wizard_;
  // The session only lends the form its radio: no application layer behind it.
  TES_AppLayer appLayer_{nullptr};
  TradioInfo sessionRadio_;
  SilentHost host_;
  std::unique_ptr<radiolink::RadioSession> session_;
  std::unique_ptr<service::TformAlign> form_;
};

}  // namespace align_test
