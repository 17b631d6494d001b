/*
 * Keeps the line's port settings under a lock, since the UI thread sets them while the worker
 * reads copies. It also writes the port, open and rate panels through the view.
 */
#include "flashupdate/FlashLine.h"

#include "flashupdate/FlashProg.h"
#include "flashupdate/UpdateView.h"

namespace flashupdate {

FlashLine::FlashLine(FlashProg& prog, UpdateView& view) : prog_(prog), view_(view) {}

void FlashLine::SetSettings(const FlashPortSettings& settings) {
  std::lock_guard<std::mutex> lock(settingsLock_);
  settings_ = settings;
}

FlashPortSettings FlashLine::Settings() const {
  std::lock_guard<std::mutex> lock(settingsLock_);
  return settings_;
}

// Example: port number 3 gives "COM3".
std::string FlashLine::PortName() const { return "COM" + std::to_string(Settings().portNumber); }

void FlashLine::ShowStatus() {
  view_.SetStatusPanel(kPanelPort, PortName());
  view_.SetStatusPanel(kPanelPortOpen, prog_.Port().IsOpen() ? "Open" : "");
  view_.SetStatusPanel(kPanelRate, debugMode_ ? std::to_string(rate_) + " Bd" : "");
}

bool FlashLine::OpenAtDefaultRate() {
  const bool opened = prog_.OpenPort(PortName(), kDefaultRate);
  // The rate is set to the default even when the port failed to open.
  rate_ = kDefaultRate;
  ShowStatus();
  return opened;
}

}  // namespace flashupdate
