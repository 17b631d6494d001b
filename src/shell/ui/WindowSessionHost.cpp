/*
 * Answers the radio session's host queries from the main window: the port and top link rate come
 * from its settings, panel texts go to the status panel that ToStatusPanel maps, and
 * identification refreshes the feature-dependent controls.
 */
#include "shell/ui/WindowSessionHost.h"

#include "shell/ui/MainWindow.h"

namespace shell {

int WindowSessionHost::ComPort() const { return window_.Settings.comPort; }
int WindowSessionHost::MaxLinkRate() const { return window_.Settings.maxBdRate; }
void WindowSessionHost::SetPanelText(radiolink::SessionPanel panel, const std::string& text) {
  window_.SetPanelText(ToStatusPanel(panel), text);
}
void WindowSessionHost::RadioIdentified() { window_.UpdateControlsByFeatures(); }

}  // namespace shell
