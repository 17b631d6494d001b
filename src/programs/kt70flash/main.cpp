// KT70Flash: updates a KT70 radio's controller firmware from a release file.
#include <QApplication>
#include <QFileInfo>
#include <string>
#include <vector>

#include "flashupdate/FlashToolSettings.h"
#include "flashupdate/ui/FlashMainWindow.h"
#include "platform/ComPorts.h"
#include "platform/SerialLatency.h"
#include "platform/ui/FirstPaintExit.h"
#include "platform/ui/QtBusyCursor.h"
#include "platform/ui/QtLongWait.h"
#include "platform/ui/QtDialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZYL KT70 Flash Updater"));

  platform::QtDialogs dialogs;
  platform::SetDialogs(&dialogs);
  platform::InstallQtBusyCursor();
  platform::InstallQtLongWait();
  // A program ended by a signal leaves the serial adapter as it was found.
  platform::RestoreSerialPortsOnSignals();
  platform::EnsureComPortFolder();

  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  const std::string programFolder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath().toStdString() + "/";

  int result = 0;
  {
    flashupdate::TfrmKT7719FU window(flashupdate::ParseFlashCommandLine(arguments, programFolder));
    platform::ExitAtFirstPaintIfAsked(window);
    window.show();
    result = QApplication::exec();
  }
  platform::SetDialogs(nullptr);
  return result;
}
