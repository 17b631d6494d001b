// The Debug menu's commands to the radio (debug mode): the two resets,
// programming mode, the link rate up and down, and the MAC address.

#include <string>

#include "flashupdate/FlashUpdater.h"
#include "link/Radio.h"
#include "platform/Dialogs.h"
#include "platform/LongCursor.h"

namespace flashupdate {

// By hand the PC follows the radio at once: whoever drives the menu paces it.
radiolink::LinkRateStep FlashUpdater::DebugRateStep() { return radiolink::LinkRateStep(prog_.Port(), radio_, 0); }

void FlashUpdater::SendBootloaderReset() {
  if (!LineFree()) return;
  Log("Reset radio from boot-mode");
  Log(std::string(35, '='));
  prog_.Run();
  currentBaud_ = kDefaultRate;
  prog_.SetPortBaud(kDefaultRate);
  UpdatePortStatus();
}

void FlashUpdater::SendZylIIReset() {
  if (!LineFree()) return;
  Log("Sending RESET");
  Log(radio_.ExitProgMode(true) ? "response ok" : "no response?");
}

void FlashUpdater::MenuSetProgMode() {
  if (!LineFree()) return;
  if (radio_.EnterProgMode()) {
    Log("Entered Prog Mode ");
  } else {
    platform::ShowMessage("Couldn't enter Prog Mode");
  }
}

void FlashUpdater::RateUp() {
  if (!LineFree()) return;
  const auto rate = static_cast<uint32_t>(PortSettings().maxBaudRate);
  Log("Setting baud-rate to " + std::to_string(rate));
  // A refused rate is not recorded: the line still runs at the old one.
  const radiolink::RateChange change = DebugRateStep().Raise(rate, [this, rate](bool confirmed) {
    if (confirmed) currentBaud_ = rate;
    Log(confirmed ? "Set target baud ok" : "Set target baud failed");
  });
  if (change.radioConfirmed) Log(change.portFollowed ? "Set PC baud ok" : "Set PC baud failed");
  UpdatePortStatus();
}

void FlashUpdater::RateDown() {
  if (!LineFree()) return;
  currentBaud_ = kDefaultRate;
  Log("Setting baud-rate to " + std::to_string(kDefaultRate));
  const radiolink::RateChange change = DebugRateStep().ReturnToStartRate(
      [this](bool confirmed) { Log(confirmed ? "Set target baud ok" : "Set target baud failed"); });
  Log(change.portFollowed ? "Set PC baud ok" : "Set PC baud failed");
  UpdatePortStatus();
}

void FlashUpdater::ReadRadioMacAddress() {
  if (!LineFree()) return;
  platform::LongCursor hourglass;
  if (!OpenPortAtDefaultRate()) {
    platform::ShowMessage("Unable to open serial port");
    view_.SetCaption("");
    return;
  }
  std::array<uint8_t, TRadio::kMacAddressBytes> mac{};
  platform::ShowMessage(radio_.ReadMacAddress(mac) ? "MAC = " + MacAddressText(mac) : "Unable to read MAC address");
  prog_.ClosePort();
  UpdatePortStatus();
}

}  // namespace flashupdate
