// Info / Check radio firmware: the versions of the controller and of the MSM
// as the radio reports them, in one message.

#include "flashupdate/FlashUpdater.h"
#include "link/AppLayer.h"
#include "link/Radio.h"
#include "platform/Dialogs.h"
#include "platform/LongWait.h"

namespace flashupdate {

namespace {

constexpr int kCheckVersionTimeoutMs = 400;

}  // namespace

bool FlashUpdater::LineFree() const {
  const int state = controlState_;
  return !workerRunning_ && !prog_.WorkerRunning() &&
         (state == kStateIdle || state == kStateConnected || state == kStateBootMode);
}

std::optional<std::string> FlashUpdater::CheckRadioFirmware() {
  // A second conversation on the line would garble the update's replies.
  if (!LineFree()) return std::nullopt;
  std::string report;
  bool opened = false;
  // The radio's silence costs a time-out per question: the window keeps
  // painting meanwhile.
  platform::WaitFor("Asking the radio for its firmware versions...", [&] {
    opened = OpenPortAtDefaultRate();
    if (!opened) return;
    report = "Radio firmware version: ";
    if (!radio_.ReadVersion(kCheckVersionTimeoutMs)) {
      report += "<can't read>";
    } else {
      std::string version;
      report += radio_.GetVersionText(version) && !version.empty() ? version : std::string("??");
    }
    report += "\nMSM firmware version: ";

    uint8_t status = 0;
    if (!radio_.SendMsmChannelCommand(TRadio::kMsmQueryPresent, status) && status != 1) {
      report += "<no MSM detected>";
    } else {
      uint8_t openStatus = 0;
      if (!radio_.SendMsmChannelCommand(TRadio::kMsmOpenChannel, openStatus)) {
        report += "<can't talk to MSM>";
      } else if (appLayer_.EstablishRciLink() != kAppOk) {
        if (openStatus == 0) {
          report += "<no response from radio>";
        } else if (openStatus == 2) {
          report += "<no MSM detected?>";
        } else {
          report += "[err=" + std::to_string(openStatus) + "]";
        }
      } else {
        report += LinkMsmVersionText() + "\n";
        if (verbose_) report += MsmSerialNumberLine() + "\n" + MsmBuiltLine() + "\n";
      }
      radio_.SendMsmChannelCommand(TRadio::kMsmCloseChannel, status);
    }
    prog_.ClosePort();
    UpdatePortStatus();
  });
  if (!opened) {
    view_.SetCaption("");
    platform::ShowMessage("Unable to open serial port");
    return std::nullopt;
  }
  platform::ShowMessage(report);
  return report;
}

}  // namespace flashupdate
