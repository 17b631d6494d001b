// Info / Check radio firmware: the versions of the controller and of the MSM
// as the radio reports them, in one message.

#include "flashupdate/FlashLine.h"
#include "flashupdate/FlashMenus.h"
#include "flashupdate/FlashProg.h"
#include "flashupdate/MsmHalf.h"
#include "flashupdate/UpdateView.h"
#include "link/AppLayer.h"
#include "link/Radio.h"
#include "platform/Dialogs.h"
#include "platform/LongWait.h"

namespace flashupdate {

namespace {

constexpr int kCheckVersionTimeoutMs = 400;

}  // namespace

std::optional<std::string> FlashMenus::CheckRadioFirmware() {
  // A second conversation on the line would garble the update's replies.
  if (!host_.LineFree()) return std::nullopt;
  std::string report;
  bool opened = false;
  // The radio's silence costs a time-out per question: the window keeps
  // painting meanwhile.
  platform::WaitFor("Asking the radio for its firmware versions...", [&] {
    opened = parts_.line.OpenAtDefaultRate();
    if (!opened) return;
    report = "Radio firmware version: ";
    if (!parts_.radio.ReadVersion(kCheckVersionTimeoutMs)) {
      report += "<can't read>";
    } else {
      std::string version;
      report += parts_.radio.GetVersionText(version) && !version.empty() ? version : std::string("??");
    }
    report += "\nMSM firmware version: ";

    uint8_t status = 0;
    if (!parts_.radio.SendMsmChannelCommand(TRadio::kMsmQueryPresent, status) && status != 1) {
      report += "<no MSM detected>";
    } else {
      uint8_t openStatus = 0;
      if (!parts_.radio.SendMsmChannelCommand(TRadio::kMsmOpenChannel, openStatus)) {
        report += "<can't talk to MSM>";
      } else if (parts_.appLayer.EstablishRciLink() != kAppOk) {
        if (openStatus == 0) {
          report += "<no response from radio>";
        } else if (openStatus == 2) {
          report += "<no MSM detected?>";
        } else {
          report += "[err=" + std::to_string(openStatus) + "]";
        }
      } else {
        const TES_AppLayer& msm = parts_.appLayer;
        report += MsmLinkVersionText(msm) + "\n";
        if (parts_.verbose) report += MsmSerialNumberLine(msm) + "\n" + MsmBuiltLine(msm) + "\n";
      }
      parts_.radio.SendMsmChannelCommand(TRadio::kMsmCloseChannel, status);
    }
    parts_.prog.ClosePort();
    parts_.line.ShowStatus();
  });
  if (!opened) {
    parts_.view.SetCaption("");
    platform::ShowMessage("Unable to open serial port");
    return std::nullopt;
  }
  platform::ShowMessage(report);
  return report;
}

}  // namespace flashupdate
