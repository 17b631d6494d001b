// KT70Flash: updates a KT70 radio's controller firmware from a release file.
#include <QApplication>
#include <QFileInfo>
#include <string>

#include "flashupdate/FlashToolSettings.h"
#include "flashupdate/ui/FlashMainWindow.h"
#include "platform/ui/FirstPaintExit.h"
#include "platform/ui/GuiProgram.h"

// The GuiProgram object is made after the QApplication and stays alive until main returns.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZYL KT70 Flash Updater"));
  const platform::GuiProgram program;

  // The command line is read against the executable's own folder, given with a trailing slash.
  const std::string programFolder =
      QFileInfo(QCoreApplication::applicationFilePath()).absolutePath().toStdString() + "/";
  flashupdate::TfrmKT7719FU window(
      flashupdate::ParseFlashCommandLine(platform::GuiProgram::Arguments(argc, argv), programFolder));
  // Set up before show(), so the first paint cannot come before it is in place.
  platform::ExitAtFirstPaintIfAsked(window);
  window.show();
  return QApplication::exec();
}
