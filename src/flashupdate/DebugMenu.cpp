// The Debug menu's commands to the radio (debug mode): the two resets,
// programming mode, the link rate up and down, and the MAC address.

#include <string>

#include "flashupdate/FlashUpdater.h"
#include "link/Radio.h"
#include "platform/Dialogs.h"
#include "platform/LongCursor.h"

namespace flashupdate {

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
  if (!radio_.SetBaudRate(rate)) {
    Log("Set target baud failed");
    UpdatePortStatus();
    return;
  }
  currentBaud_ = rate;
  Log("Set target baud ok");
  Log(prog_.SetPortBaud(rate) ? "Set PC baud ok" : "Set PC baud failed");
  UpdatePortStatus();
}

void FlashUpdater::RateDown() {
  if (!LineFree()) return;
  currentBaud_ = kDefaultRate;
  Log("Setting baud-rate to " + std::to_string(kDefaultRate));
  Log(radio_.SetBaudRate(kDefaultRate) ? "Set target baud ok" : "Set target baud failed");
  Log(prog_.SetPortBaud(kDefaultRate) ? "Set PC baud ok" : "Set PC baud failed");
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
