// KT20_KT30: the dealer and technician programmer of the KT20 and KT30 radios.
#include <QApplication>

#include "platform/ui/FirstPaintExit.h"
#include "platform/ui/GuiProgram.h"
#include "shell/VersionInfo.h"
#include "shell/Workspace.h"
#include "shell/ui/EditorWindows.h"
#include "shell/ui/ExternalToolsQt.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/MainWindowCommands.h"
#include "shell/ui/TransferWindows.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(shell::kAppTitle);
  const platform::GuiProgram program;

  int result = 1;
  // The objects the program works on; the main window opens and closes it.
  shell::Workspace workspace;
  shell::TfrmMain window(workspace, platform::GuiProgram::Arguments(argc, argv));
  if (!window.StartFailed()) {
    shell::TransferWindows transfer(window);
    shell::ConnectMainWindowCommands(window, shell::DesktopToolServices());
    shell::ConnectEditorWindows(window);
    platform::ExitAtFirstPaintIfAsked(window);
    window.show();
    result = QApplication::exec();
  }
  return result;
}
