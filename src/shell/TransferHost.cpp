/*
 * Answers the radio session's port-number and highest-link-rate questions from the main window's
 * settings.
 */
#include "shell/TransferHost.h"

#include "shell/RegistrySettings.h"

namespace shell {

int TransferHost::ComPort() const { return Settings().comPort; }
int TransferHost::MaxLinkRate() const { return Settings().maxBdRate; }

}  // namespace shell
