#include "platform/ui/GuiProgram.h"

#include "platform/ComPorts.h"
#include "platform/SerialLatency.h"
#include "platform/ui/QtBusyCursor.h"
#include "platform/ui/QtLongWait.h"

namespace platform {

GuiProgram::GuiProgram() {
  SetDialogs(&dialogs_);
  InstallQtBusyCursor();
  InstallQtLongWait();
  // A program ended by a signal leaves the serial adapter as it was found.
  RestoreSerialPortsOnSignals();
  // A first run finds the serial devices present and numbers them.
  EnsureComPortFolder();
}

GuiProgram::~GuiProgram() { SetDialogs(nullptr); }

std::vector<std::string> GuiProgram::Arguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

}  // namespace platform
