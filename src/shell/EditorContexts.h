#pragma once
// The one place the context of each editor and service window is filled
// from the main window's state. The windows keep their context types to
// themselves (they may not know the shell); the shell fills them here, so no
// opener builds one by hand.

#include <functional>

#include "editors/channels/ZonesChannelsEditor.h"
#include "editors/userinterface/UserInterfaceEditor.h"
#include "shell/MainWindowState.h"

namespace shell {

// The configuration's radio type and band, and the analog-channel feature
// for the configuration and for the programmer alone. Without a
// configuration record the context keeps its defaults.
void FillEditorContext(const MainWindowState& state, editors::ZonesChannelsContext& context);

// The user-interface editor lives for the whole run, so it asks for the
// analog-channel feature of the configuration open at each load. The image
// and database stay the caller's to set.
void FillEditorContext(std::function<MainWindowState()> currentState, editors::UserInterfaceContext& context);

}  // namespace shell
