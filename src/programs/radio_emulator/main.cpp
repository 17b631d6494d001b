// An emulated radio on a pseudo-terminal, reachable as a COM number, so the
// programs can be tried without a radio. Runs until interrupted.
//
//   RadioEmulator [n]    attach to COM<n> (default: the first free number)

#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "emulators/PtyDevice.h"
#include "platform/ComPorts.h"

namespace {

// "5" or "COM5"; 0 when it is neither.
unsigned ParsePortNumber(std::string text) {
  if (text.size() > 3 && strncasecmp(text.c_str(), "COM", 3) == 0) text = text.substr(3);
  unsigned n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > platform::kMaxComPort) return 0;
  return n;
}

// Removes the link only while it is still ours; someone may have pointed the
// number elsewhere meanwhile.
void RemoveLink(unsigned n, const std::string& slavePath) {
  if (platform::ComPortDevice(n) == slavePath) {
    unlink((platform::ComPortFolder() + "/COM" + std::to_string(n)).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  unsigned port = 0;
  if (argc > 2 || (argc == 2 && (port = ParsePortNumber(argv[1])) == 0)) {
    std::fprintf(stderr, "usage: %s [COM number 1..%u]\n", argv[0], platform::kMaxComPort);
    return 2;
  }

  // Block the stop signals before any thread starts, so that every thread
  // inherits the mask and only sigwait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    emu::PtyDevice radio;
    if (port == 0) {
      port = platform::FirstFreeComPort();
      if (port == 0) {
        std::fprintf(stderr, "Every COM number from 1 to %u is taken in %s.\n", platform::kMaxComPort,
                     platform::ComPortFolder().c_str());
        return 1;
      }
    } else if (platform::ComPortExists(port)) {
      std::fprintf(stderr, "COM%u is already in use by %s.\n", port, platform::ComPortDevice(port)->c_str());
      return 1;
    }
    if (!platform::LinkComPort(port, radio.SlavePath())) {
      std::fprintf(stderr, "Unable to create COM%u in %s.\n", port, platform::ComPortFolder().c_str());
      return 1;
    }
    radio.Start();
    std::printf("Emulated radio on COM%u (%s)\n", port, radio.SlavePath().c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    radio.Stop();
    RemoveLink(port, radio.SlavePath());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Unable to start the emulated radio: %s\n", e.what());
    return 1;
  }
  return 0;
}
