/*
 * Picks a COM number and serves a pseudo-terminal device on it. ChooseComPort is called first to
 * get a usable number. ServeOnComPort then paces the line, links that number to the device's slave
 * path, blocks on the stop signal and unlinks the number again.
 */
#include "emulators/ComPortService.h"

#include <cstdio>

#include "platform/ComPorts.h"

namespace emulators {

void PaceLikeACable(PtyDevice& device, bool paced) {
  device.SetPacing(paced);
  device.SetInputPacing(paced);
}

unsigned ChooseComPort(unsigned requested) {
  platform::EnsureComPortFolder();
  const unsigned port = requested == 0 ? platform::FirstFreeComPort() : requested;
  // A requested number whose device already exists is refused just like having no free number; the
  // 0 return tells the caller to stop.
  if (port == 0 || platform::ComPortDevice(port)) {
    std::fprintf(stderr, "No free COM number (or COM%u is taken) in %s.\n", port, platform::ComPortFolder().c_str());
    return 0;
  }
  return port;
}

int ServeOnComPort(PtyDevice& device, unsigned port, const char* what, const StopSignals& stop) {
  PaceLikeACable(device);
  if (!platform::LinkComPort(port, device.SlavePath())) {
    std::fprintf(stderr, "Unable to create COM%u in %s.\n", port, platform::ComPortFolder().c_str());
    return 1;
  }
  std::printf("Emulated %s on COM%u (%s)\n", what, port, device.SlavePath().c_str());
  std::fflush(stdout);
  stop.Wait();
  platform::UnlinkComPort(port, device.SlavePath());
  return 0;
}

}  // namespace emulators
