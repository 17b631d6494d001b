#include "shell/ui/WindowSessionHost.h"

#include "shell/ui/MainWindow.h"

namespace shell {

int WindowSessionHost::ComPort() const { return window_.Settings.comPort; }
int WindowSessionHost::MaxLinkRate() const { return window_.Settings.maxBdRate; }
void WindowSessionHost::SetPanelText(radiolink::SessionPanel panel, const std::string& text) {
  window_.SetPanelText(ToStatusPanel(panel), text);
}
void WindowSessionHost::RadioIdentified() { window_.UpdateControlsByFeatures(); }

void WindowSessionHost::LinkStateChanged() {
  const radiolink::RadioSession& session = window_.Session();
  window_.LinkSpeed = session.LinkSpeed;
  window_.EeSizeKb = session.EeSizeKb;
  window_.EeFormatVersion = session.EeFormatVersion;
  window_.EeSupportedFormatVersion = session.EeSupportedFormatVersion;
}

}  // namespace shell
