// The Debug menu's commands to the radio (debug mode): the two resets,
// programming mode, the link rate up and down, and the MAC address.

#include <string>

#include "flashupdate/FlashMenus.h"

#include "flashupdate/FlashLine.h"
#include "flashupdate/FlashProg.h"
#include "flashupdate/FlashUpdater.h"
#include "flashupdate/UpdateView.h"
#include "link/Radio.h"
#include "platform/Dialogs.h"
#include "platform/LongCursor.h"

namespace flashupdate {

// Each call builds a new LinkRateStep over the programmer's port and the radio, and RateUp and
// RateDown each use it for one change.
radiolink::LinkRateStep FlashMenus::RateStep() { return radiolink::LinkRateStep(parts_.prog.Port(), parts_.radio, 0); }

void FlashMenus::SendBootloaderReset() {
  // Like every command here, this one does nothing while host_.LineFree() reports the line as
  // busy.
  if (!host_.LineFree()) return;
  Log("Reset radio from boot-mode");
  Log(std::string(35, '='));
  parts_.prog.Run();
  // After the run, both the recorded rate and the port's baud go back to kDefaultRate, so the
  // status panels show the start rate.
  parts_.line.SetRate(kDefaultRate);
  parts_.prog.SetPortBaud(kDefaultRate);
  parts_.line.ShowStatus();
}

void FlashMenus::SendZylIIReset() {
  if (!host_.LineFree()) return;
  Log("Sending RESET");
  Log(parts_.radio.ExitProgMode(true) ? "response ok" : "no response?");
}

void FlashMenus::MenuSetProgMode() {
  if (!host_.LineFree()) return;
  if (parts_.radio.EnterProgMode()) {
    Log("Entered Prog Mode ");
  } else {
    platform::ShowMessage("Couldn't enter Prog Mode");
  }
}

void FlashMenus::RateUp() {
  if (!host_.LineFree()) return;
  // The target is the highest rate configured in the port settings, taken as a copy made under
  // their lock.
  const auto rate = static_cast<uint32_t>(parts_.line.Settings().maxBaudRate);
  Log("Setting baud-rate to " + std::to_string(rate));
  // A refused rate is not recorded: the line still runs at the old one.
  const radiolink::RateChange change = RateStep().Raise(rate, [this, rate](bool confirmed) {
    if (confirmed) parts_.line.SetRate(rate);
    Log(confirmed ? "Set target baud ok" : "Set target baud failed");
  });
  // The PC side is reported only when the radio confirmed; otherwise the callback has already
  // logged the failure.
  if (change.radioConfirmed) Log(change.portFollowed ? "Set PC baud ok" : "Set PC baud failed");
  parts_.line.ShowStatus();
}

void FlashMenus::RateDown() {
  if (!host_.LineFree()) return;
  // Unlike RateUp, the default rate is recorded before the radio answers, whatever it answers.
  parts_.line.SetRate(kDefaultRate);
  Log("Setting baud-rate to " + std::to_string(kDefaultRate));
  const radiolink::RateChange change = RateStep().ReturnToStartRate(
      [this](bool confirmed) { Log(confirmed ? "Set target baud ok" : "Set target baud failed"); });
  Log(change.portFollowed ? "Set PC baud ok" : "Set PC baud failed");
  parts_.line.ShowStatus();
}

void FlashMenus::ReadRadioMacAddress() {
  if (!host_.LineFree()) return;
  platform::LongCursor hourglass;
  // If the port fails to open, the command ends with a message and a cleared caption.
  if (!parts_.line.OpenAtDefaultRate()) {
    platform::ShowMessage("Unable to open serial port");
    parts_.view.SetCaption("");
    return;
  }
  // Zero-filled, and its text is shown only when ReadMacAddress succeeds.
  std::array<uint8_t, TRadio::kMacAddressBytes> mac{};
  platform::ShowMessage(parts_.radio.ReadMacAddress(mac) ? "MAC = " + MacAddressText(mac)
                                                         : "Unable to read MAC address");
  // The port is closed whether or not the read succeeded, and then the panels are refreshed.
  parts_.prog.ClosePort();
  parts_.line.ShowStatus();
}

}  // namespace flashupdate
