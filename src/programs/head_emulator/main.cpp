// An emulated VOK control head (its R8C bootloader, in head mode) on a
// pseudo-terminal, reachable as a COM number, so that KT20_KT30's Tools /
// Upgrade VOK Firmware can be tried without a head. Runs until SIGINT,
// SIGTERM or SIGHUP.
//
//   HeadEmulator [--com <n>]
//   HeadEmulator --srec <file.mot>
//
// Without --com it takes the first free number. As on a real cable, every
// byte in either direction takes its line time at the rate in use. Once the
// port is ready it prints "Emulated VOK control head on COM<n>
// (<pseudo-terminal>)". --srec writes a small firmware file for the head
// (three pages of demo data at the start of its flash) and ends.

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "emulators/ComPortService.h"
#include "emulators/HeadBootloaderEmulator.h"
#include "morflash/SRecord.h"
#include "platform/ComPorts.h"

namespace {

int WriteDemoFirmware(const std::string& path) {
  const emulators::HeadBootloaderConfig head = emulators::HeadBootloaderEmulator::R8CHead();
  std::vector<uint8_t> image(3 * 256);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 13 + i / 256 + 3);
  std::ofstream out(path, std::ios::trunc);
  if (!out ||
      morflash::WriteSRecordFile(out, image.data(), head.flashBase,
                                 head.flashBase + static_cast<uint32_t>(image.size()) - 1) != 1 ||
      !out.flush()) {
    std::fprintf(stderr, "Unable to write %s.\n", path.c_str());
    return 1;
  }
  std::printf("Wrote %s\n", path.c_str());
  return 0;
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--com <COM number 1..%u>]\n       %s --srec <file.mot>\n", program,
               platform::kMaxComPort, program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--srec") return WriteDemoFirmware(argv[2]);
  unsigned port = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--com" && i + 1 < argc) {
      const std::string value = argv[++i];
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
      if (ec != std::errc() || end != value.data() + value.size() || port == 0 || port > platform::kMaxComPort) {
        return Usage(argv[0]);
      }
    } else {
      return Usage(argv[0]);
    }
  }

  const emulators::StopSignals stopSignals;

  port = emulators::ChooseComPort(port);
  if (port == 0) return 1;
  emulators::HeadBootloaderEmulator head(emulators::HeadBootloaderEmulator::R8CHead());
  return emulators::ServeOnComPort(head, port, "VOK control head", stopSignals);
}
