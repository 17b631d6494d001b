// KT20_KT30: the dealer and technician programmer of the KT20 and KT30 radios.
#include <QApplication>
#include <string>
#include <vector>

#include "platform/ComPorts.h"
#include "platform/SerialLatency.h"
#include "platform/ui/FirstPaintExit.h"
#include "platform/ui/QtBusyCursor.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/QtLongWait.h"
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

  platform::QtDialogs dialogs;
  platform::SetDialogs(&dialogs);
  platform::InstallQtBusyCursor();
  platform::InstallQtLongWait();
  // A program ended by a signal leaves the serial adapter as it was found.
  platform::RestoreSerialPortsOnSignals();
  // A first run finds the serial devices present and numbers them.
  platform::EnsureComPortFolder();

  std::vector<std::string> parameters;
  for (int i = 1; i < argc; ++i) parameters.emplace_back(argv[i]);

  int result = 1;
  // The objects the program works on; the main window opens and closes it.
  shell::Workspace workspace;
  {
    shell::TfrmMain window(workspace, parameters);
    if (!window.StartFailed()) {
      shell::TransferWindows transfer(window);
      shell::ConnectMainWindowCommands(window, shell::DesktopToolServices());
      shell::ConnectEditorWindows(window);
      platform::ExitAtFirstPaintIfAsked(window);
      window.show();
      result = QApplication::exec();
    }
  }
  platform::SetDialogs(nullptr);
  return result;
}
