#pragma once
// The one place the context of each editor and service window is filled
// from the main window's state. The windows keep their context types to
// themselves (they may not know the shell); the shell fills them here, so no
// opener builds one by hand.

#include "editors/channels/ZonesChannelsEditor.h"
#include "editors/settings/RadioSettingsModel.h"
#include "shell/MainWindowState.h"

namespace shell {

// The configuration's radio type and band, and the analog-channel feature
// for the configuration and for the programmer alone. Without a
// configuration record the context keeps its defaults.
void FillEditorContext(const MainWindowState& state, editors::ZonesChannelsContext& context);

// The configuration's radio power (25 W without a configuration record) and
// the release table's answer for the editor's optional controls. The image
// and the MSM database are the opener's to hand in.
void FillEditorContext(const MainWindowState& state, editors::RadioSettingsContext& context);

}  // namespace shell
