#pragma once
// The main window as the host of its radio session: the port and highest
// rate come from the window's settings and the texts go to its status bar.
// The session keeps the link rate and EEPROM information itself.

#include <string>

#include "link/RadioSession.h"

namespace shell {

class TfrmMain;

class WindowSessionHost : public radiolink::SessionHost {
 public:
  explicit WindowSessionHost(TfrmMain& window) : window_(window) {}

  int ComPort() const override;
  int MaxLinkRate() const override;
  void SetPanelText(radiolink::SessionPanel panel, const std::string& text) override;
  void RadioIdentified() override;

 private:
  TfrmMain& window_;
};

}  // namespace shell
