#pragma once
// One run of the flasher, from the command line to the exit code. The
// program's main calls it with the process's own console; tests call it
// in-process with their own stream, keys and a shorter time scale.

#include <ostream>

#include "morflash/Console.h"

namespace morflash {

// Exit codes of a run.
enum ExitCode : int {
  kExitSuccess = 0,
  kExitCommandLine = 1,
  kExitPortOpen = 2,
  kExitNoVersion = 3,
  kExitIdMismatch = 4,
  kExitEraseFailed = 5,
  kExitProgramTimeout = 7,
  kExitProgramError = 8,
  kExitVerifyMismatch = 9,
  // Baud negotiation or the head's update failed. The shell sees 157.
  kExitLinkOrHeadFailure = -99,
};

struct RunOptions {
  double timeScale = 1.0;  // multiplies every pause and poll interval
  int minReplyWaitMs = 0;  // the shortest reply wait, where longer than the program's own
  Console::Keys keys;      // default: the process's terminal
};

int RunMorflash(int argc, const char* const* argv, std::ostream& out, const RunOptions& options = {});

}  // namespace morflash
