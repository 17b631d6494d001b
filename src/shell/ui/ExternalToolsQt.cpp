#include "shell/ui/ExternalToolsQt.h"

#include <QProcess>
#include <QString>

#include "platform/LongCursor.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/DialogMapping.h"

namespace shell {

ExternalToolServices DesktopToolServices() {
  ExternalToolServices services;
  services.openWithDesktop = platform::OpenWithDesktop;
  // A program is started directly: the desktop's opener would show an
  // executable file rather than run it.
  services.startProgram = [](const std::string& program, const std::string& workingDir) {
    return QProcess::startDetached(platform::PathFromBytes(program), {}, platform::PathFromBytes(workingDir));
  };
  services.runProgram = [](const std::string& program, const std::vector<std::string>& arguments) {
    platform::LongCursor busy;
    return platform::RunProgram(program, arguments);
  };
  return services;
}

}  // namespace shell
