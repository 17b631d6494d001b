// Morflash: programs a VOK control head's M16C/R8C flash from an S-record
// file. The exit code is the run's result; -99 reaches the shell as 157.
#include <iostream>

#include "morflash/Run.h"
#include "platform/SerialLatency.h"

int main(int argc, char** argv) {
  // Ctrl+C in the middle of a flash still leaves the adapter as it was found.
  platform::RestoreSerialPortsOnSignals();
  return morflash::RunMorflash(argc, argv, std::cout);
}
