#pragma once
// The desktop side of the external tools: documents and web pages go to the
// desktop's opener, the radio firmware tool starts on its own, and Morflash
// runs in a window that shows its output as it comes and can cancel it.
//
// The main window's menu items only build an ExternalTools and call it:
//   shell::ExternalTools tools(BaseDir, ComPort, platform::CurrentDialogs(), shell::DesktopToolServices());
//   tools.OpenProgrammingManual();   // and OpenUserManual, OpenServiceManual,
//                                    // StartRadioFlashTool, UpdateVokFirmware

#include "shell/ExternalTools.h"

namespace shell {

ExternalToolServices DesktopToolServices();

}  // namespace shell
