// An emulated KT30 on a pseudo-terminal, reachable as a COM number, so the
// programs can be tried without a radio. Runs until SIGINT, SIGTERM or SIGHUP.
//
//   RadioEmulator [--com <n>] [--image <file.zyc or raw dump>] [--size 64|128] [--no-pacing]
//
// Without --com it takes the first free number; without --image its memory
// holds the default configuration of a new KT30. Its replies take the time a
// real cable would at the rate in use, unless --no-pacing is given. Once the port is ready it
// prints "Emulated radio on COM<n> (<pseudo-terminal>)".

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "emulators/StandaloneRadio.h"
#include "emulators/StopSignals.h"
#include "platform/ComPorts.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = emulators::ParseStandaloneRadioArgs(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr,
                 "%s\nusage: %s [--com <COM number 1..%u>] [--image <file.zyc or raw image>] [--size 64|128] "
                 "[--no-pacing]\n",
                 error.c_str(), argv[0], platform::kMaxComPort);
    return 2;
  }

  // Before any thread starts (see StopSignals).
  const emulators::StopSignals stopSignals;

  try {
    const auto radio = emulators::StandaloneRadio::Start(*options, error);
    if (!radio) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    std::printf("Emulated radio on COM%u (%s)\n", radio->ComPort(), radio->SlavePath().c_str());
    std::fflush(stdout);

    stopSignals.Wait();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Unable to start the emulated radio: %s\n", e.what());
    return 1;
  }
  return 0;
}
