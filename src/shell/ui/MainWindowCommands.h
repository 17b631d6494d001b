#pragma once
// Connects the main window's commands whose code lives in units of its own:
// File / "&Import RB52x0/54x0 config...", the Tools menu's firmware tools and
// the Help menu's manuals. Each command is connected by its object name and
// enabled by that.

#include "shell/ExternalTools.h"

namespace shell {

class TfrmMain;

// The object names of the commands ConnectMainWindowCommands connects.
inline constexpr const char* kWiredCommandNames[] = {
    "mnuImportMemCfg", "mnuFlash", "mnuVOKFlashUpdate", "mnuProgrammingManual", "mnuUserManual", "mnuServiceManual",
};

// `tools` are the desktop services the firmware tools and manuals use (tests
// replace them). False when the window lacks one of the commands.
bool ConnectMainWindowCommands(TfrmMain& window, ExternalToolServices tools);

}  // namespace shell
