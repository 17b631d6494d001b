#include "shell/ui/MainWindowCommands.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "image/EEPROM.h"
#include "link/AppLayer.h"
#include "link/RadioInfo.h"
#include "platform/Dialogs.h"
#include "shell/MemImportCommand.h"
#include "shell/Workspace.h"
#include "shell/ui/MainWindow.h"

namespace shell {

namespace {

using ToolCommand = void (ExternalTools::*)();

}  // namespace

bool ConnectMainWindowCommands(TfrmMain& window, ExternalToolServices tools) {
  bool allFound = window.SetCommandHandler("mnuImportMemCfg", [&window] {
    if (!window.SaveChangesFirst()) return;
    // The workspace's objects belong to the window's current run; they are
    // looked up when the command runs.
    const Workspace& work = window.Work();
    ImportMemConfig(window.Document(), *work.Image(), work.AppLayer()->WorkingDatabase, *work.ConfigRadio(),
                    [&window](const std::string& caption, const std::string& prompt, const std::string& warning) {
                      return window.ShowNewConfigDialog(caption, prompt, warning);
                    });
  });

  // The tools take the port setting as it is when the command runs.
  auto services = std::make_shared<ExternalToolServices>(std::move(tools));
  auto connectTool = [&](const char* name, ToolCommand command, bool freePort) {
    return window.SetCommandHandler(name, [&window, services, command, freePort] {
      // Morflash opens the port itself; while this program holds it the
      // flasher could not open it and would fail.
      if (freePort) window.ReleaseComPort();
      ExternalTools toolbox(window.BaseDir, static_cast<unsigned>(window.Settings.comPort), platform::CurrentDialogs(),
                            *services);
      (toolbox.*command)();
    });
  };
  allFound &= connectTool("mnuFlash", &ExternalTools::StartRadioFlashTool, false);
  allFound &= connectTool("mnuVOKFlashUpdate", &ExternalTools::UpdateVokFirmware, true);
  allFound &= connectTool("mnuProgrammingManual", &ExternalTools::OpenProgrammingManual, false);
  allFound &= connectTool("mnuUserManual", &ExternalTools::OpenUserManual, false);
  allFound &= connectTool("mnuServiceManual", &ExternalTools::OpenServiceManual, false);
  return allFound;
}

}  // namespace shell
