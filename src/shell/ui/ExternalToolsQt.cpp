#include "shell/ui/ExternalToolsQt.h"

#include <QProcess>
#include <QString>

#include "platform/ui/DesktopOpener.h"
#include "platform/ui/DialogMapping.h"
#include "shell/ui/ProgramRunWindow.h"

namespace shell {

ExternalToolServices DesktopToolServices() {
  ExternalToolServices services;
  services.openWithDesktop = platform::OpenWithDesktop;
  // A program is started directly: the desktop's opener would show an
  // executable file rather than run it.
  services.startProgram = [](const std::string& program, const std::string& workingDir) {
    return QProcess::startDetached(platform::PathFromBytes(program), {}, platform::PathFromBytes(workingDir));
  };
  // Morflash runs for minutes; its window keeps painting and shows what
  // Morflash prints as it comes.
  services.runProgram = [](const ProgramRunRequest& request) {
    return RunProgramInWindow(kVokFlasherOutputCaption, kVokUpdateWaitingText, request);
  };
  return services;
}

}  // namespace shell
