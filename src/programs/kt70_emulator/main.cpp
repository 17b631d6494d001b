// An emulated KT70 (its application and the dsPIC bootloader behind it) on a
// pseudo-terminal, reachable as a COM number, so KT70Flash can be tried
// without a radio. Runs until SIGINT, SIGTERM or SIGHUP.
//
//   Kt70Emulator [--com <n>] [--stuck] [--boot-window <seconds>]
//   Kt70Emulator --release <file.zeb>
//
// Without --com it takes the first free number. --stuck starts it as a radio
// whose update broke off: it sits in its bootloader until an update
// completes. --boot-window keeps the bootloader's window after a restart
// open that long (0.3 s otherwise). Once the port is ready it prints
// "Emulated KT70 on COM<n> (<pseudo-terminal>)". --release writes a release
// file to try KT70Flash with (a demo controller image, version v2.05, which
// the emulator stores as it comes, and an MSM image, version v4.3.0, which
// its MSM takes and reports after the radio's restart) and ends. The radio
// has an MSM running v4.2.17. As on a real cable, every byte in either
// direction takes its line time at the rate in use.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "emulators/ComPortService.h"
#include "emulators/DspicBootloaderEmulator.h"
#include "image/ZycFile.h"
#include "platform/ComPorts.h"

namespace {

int WriteDemoRelease(const std::string& path) {
  std::vector<uint8_t> image(400 * 40);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 + i / 256 + 1);
  const std::string version = "v2.05";
  // The image names its version, which the emulated radio reports once the
  // image runs, so that the next Start sees the radio up to date.
  const std::string versionMark = std::string(emulators::DspicBootloaderEmulator::kVersionMarker) + version;
  std::copy(versionMark.begin(), versionMark.end(), image.begin());
  const uint16_t crc = emulators::DspicBootloaderEmulator::ImageCrc(image);
  std::vector<uint8_t> section = {static_cast<uint8_t>(crc), static_cast<uint8_t>(crc >> 8)};
  section.insert(section.end(), image.begin(), image.end());
  image::TZYCFile release;
  release.SetSection(7, version.size(), reinterpret_cast<const uint8_t*>(version.data()));
  release.SetSection(3, section.size(), section.data());
  // The MSM image section: key byte 0, a word, the 64-bit parameter, the image.
  std::vector<uint8_t> msm(13, 0);
  for (size_t i = 0; i < 200 * 25; ++i) msm.push_back(static_cast<uint8_t>(i * 11 + i / 200 + 5));
  const std::string msmVersion = "v4.3.0";
  release.SetSection(8, msmVersion.size(), reinterpret_cast<const uint8_t*>(msmVersion.data()));
  release.SetSection(4, msm.size(), msm.data());
  uint64_t written = 0;
  if (release.WriteFile(path, written) != image::kZycSuccess) {
    std::fprintf(stderr, "Unable to write %s.\n", path.c_str());
    return 1;
  }
  std::printf("Wrote %s\n", path.c_str());
  return 0;
}

// Both forms, so that a mistyped --release is told how it goes as well.
int PrintUsage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--com <COM number 1..%u>] [--stuck] [--boot-window <seconds>]\n"
               "       %s --release <file.zeb>\n",
               program, platform::kMaxComPort, program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--release") return WriteDemoRelease(argv[2]);
  unsigned port = 0;
  emulators::DspicBootloaderConfig config;
  config.radioApplication = true;
  config.startInBootloader = false;
  config.identity.msmPresent = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--com" && i + 1 < argc) {
      // A number that does not read as one is refused rather than taken as
      // "the first free one".
      const std::string value = argv[++i];
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
      if (ec != std::errc() || end != value.data() + value.size() || port == 0) port = platform::kMaxComPort + 1;
    } else if (arg == "--stuck") {
      config.stuckInBootloader = true;
    } else if (arg == "--boot-window" && i + 1 < argc) {
      // Seconds; wide enough for a person to send the Flash menu's
      // Bootloader version after its Boot-mode request.
      const std::string value = argv[++i];
      unsigned seconds = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
      if (ec != std::errc() || end != value.data() + value.size() || seconds == 0 || seconds > 3600) {
        std::fprintf(stderr, "%s: --boot-window takes 1 to 3600 seconds\n", argv[0]);
        return 2;
      }
      config.bootWindow = std::chrono::seconds(seconds);
    } else {
      return PrintUsage(argv[0]);
    }
  }
  if (port > platform::kMaxComPort) return PrintUsage(argv[0]);

  const emulators::StopSignals stopSignals;

  port = emulators::ChooseComPort(port);
  if (port == 0) return 1;
  emulators::DspicBootloaderEmulator radio(config);
  return emulators::ServeOnComPort(radio, port, "KT70", stopSignals);
}
