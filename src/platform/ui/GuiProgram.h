#pragma once
// What both GUI programs set up once their QApplication exists and undo when
// they end: the Qt dialog layer, the busy cursor and the long-wait event
// loop, serial adapters put back as found when a signal ends the process,
// and the COM port folder a first run fills.

#include <string>
#include <vector>

#include "platform/ui/QtDialogs.h"

namespace platform {

class GuiProgram {
 public:
  GuiProgram();
  ~GuiProgram();
  GuiProgram(const GuiProgram&) = delete;
  GuiProgram& operator=(const GuiProgram&) = delete;

  // The command line without the program's name.
  static std::vector<std::string> Arguments(int argc, char** argv);

 private:
  QtDialogs dialogs_;
};

}  // namespace platform
