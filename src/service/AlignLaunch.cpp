/*
 * Carries the Align command from opening the port to a prepared alignment form. Each outside
 * action comes through AlignLaunchSteps. The radio must answer the poll, then identify and supply
 * its EEPROM information; otherwise the user may choose offline mode. Online, the calibration is
 * copied into the working bank of the image inside WaitForRadio, and radios with a P25 module are
 * refused. Any false return has already released the port.
 */
#include "service/AlignLaunch.h"

#include <cstdint>

#include "image/EEbuffer.h"
#include "link/CalibrationArea.h"
#include "link/Radio.h"
#include "link/RadioInfo.h"
#include "link/RadioSession.h"
#include "platform/Dialogs.h"
#include "service/AlignForm.h"

namespace service {

namespace {

constexpr bool kWorkingBank = false;
// A byte outside the calibration area that is copied along with it.
constexpr uint16_t kExtraCalibrationByte = 110;

// Fails only when the calibration area cannot be read. A failed read of the extra byte is ignored
// and leaves that image byte unchanged.
bool ReadCalibration(TRadio& radio, image::EEbuffer& image) {
  radiolink::CalibrationArea area;
  if (!area.Read(radio)) return false;
  area.CopyTo(image, kWorkingBank);
  uint8_t value = 0;
  if (radio.ReadByte(kExtraCalibrationByte, value)) image.WriteByte(kExtraCalibrationByte, value, kWorkingBank);
  return true;
}

}  // namespace

bool AskFieldServiceInstead() {
  return platform::ShowMessage(kAlignWarningText, "Alignment", platform::DialogIcon::Warning,
                               platform::kButtonYes | platform::kButtonNo) == platform::DialogResult::Yes;
}

bool LaunchAlignment(const AlignLaunchSteps& steps, radiolink::RadioSession& session, image::EEbuffer& image,
                     const TradioInfo& connectedRadio, const TradioInfo& configRadio, TformAlign& form) {
  TRadio& radio = session.Radio();
  if (!steps.openPort()) return false;
  bool offline = false;
  if (!steps.pollRadio()) {
    // A silent radio lets the request wait out its time-out.
    radiolink::WaitForRadio([&radio] { radio.ExitProgMode(false); });
    steps.releasePort();
    return false;
  }

  std::string error;
  // identify fills `error` on failure. When identification succeeds but readEeInfo fails, the
  // fixed incompatibility text replaces it.
  const bool identified = steps.identify(error);
  bool eeInfo = false;
  if (identified) {
    eeInfo = steps.readEeInfo();
    if (!eeInfo) error = "Configuration format not compatible.";
  }
  if (!identified || !eeInfo) {
    steps.releasePort();
    const auto answer = platform::ShowMessage(
        "\nError retrieving radio calibration.\n" + error + "\nContinue in offline mode?", "Comms Error",
        platform::DialogIcon::Warning, platform::kButtonOk | platform::kButtonCancel);
    if (answer != platform::DialogResult::Ok) return false;
    // Offline mode skips the calibration read and the P25 check below; the form is told through
    // SetOfflineMode.
    offline = true;
  }

  if (!offline) {
    std::string message, caption;
    const int reselectWaitMs = form.Timings().launchReselectWaitMs;
    radiolink::WaitForRadio([&] {
      if (!ReadCalibration(radio, image)) {
        message = "Error reading radio calibration.";
        caption = "Comms Error";
      }
      // The current channel is read before the probe and the wait, and it is selected again after
      // them even when an error message was recorded.
      const int channel = radio.ReadCurrentChannel();
      // The probe runs only after a good calibration read, and only when the connected radio's
      // record does not already report a module.
      if (message.empty() && (connectedRadio.HasMsm() || steps.detectMsm())) {
        message = "Radio has an MSM P25 Module installed, please use the ZYL KT70 Series P25 Programmer.";
        caption = "P25 Not Supported";
      }
      if (steps.wait) steps.wait(reselectWaitMs);
      radio.SelectChannel(channel);
    });
    if (!message.empty()) {
      steps.releasePort();
      platform::ShowMessage(message, caption, platform::DialogIcon::Warning);
      return false;
    }
  }

  form.SetOfflineMode(offline);
  // A radio that never identified has no record of its own: its band and
  // power come from the configuration, whose defaults the image then gets.
  form.SetRadioInfo(offline && !identified ? &configRadio : &connectedRadio);
  // A non-empty string is the form's reason for refusing to open; its text is shown to the user.
  const std::string refusal = form.PrepareCalibration();
  if (!refusal.empty()) {
    // Nothing will use the port: the window that would close it stays shut.
    steps.releasePort();
    platform::ShowMessage(refusal, "Alignment", platform::DialogIcon::Warning);
    return false;
  }
  return true;
}

}  // namespace service
