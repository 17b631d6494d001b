// Times a head-mode update of a whole R8C image (512 pages) against the
// emulated control head on a line paced both ways at the rate in use, and
// sets it beside what the update cannot go below: the time the head's replies
// take on the line plus the fixed pauses of the conversation (the flasher's
// packets cross the line while it pauses after them). It runs over the plain
// pseudo-terminal and with the head behind an FTDI-like USB-serial adapter
// whose latency timer is at its default of 16 ms and at 1 ms.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "emulators/ComPortService.h"
#include "emulators/HeadBootloaderEmulator.h"
#include "morflash/Run.h"
#include "morflash/SRecord.h"
#include "morflash/Timing.h"
#include "platform/ComPorts.h"

namespace {

using morflash::Pauses;

constexpr uint32_t kBase = 0x004000;
constexpr uint32_t kImageBytes = 0x20000;
constexpr int kPages = kImageBytes / 256;
constexpr double kLowRate = 9600, kHighRate = 115200;

double LineSeconds(size_t bytes, double rate) { return static_cast<double>(bytes) * 10.0 / rate; }

}  // namespace

int main() {
  char folder[] = "/tmp/morflash-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  setenv("KT_COMPORT_DIR", (std::string(folder) + "/ports").c_str(), 1);

  std::vector<uint8_t> image(kImageBytes);
  std::mt19937 random(2024);
  for (auto& b : image) b = static_cast<uint8_t>(random());
  const std::string file = std::string(folder) + "/full.mot";
  {
    std::ofstream out(file);
    morflash::WriteSRecordFile(out, image.data(), kBase, kBase + kImageBytes - 1);
  }

  const struct {
    const char* name;
    std::chrono::milliseconds latency;
  } lines[] = {{"pty", std::chrono::milliseconds(0)},
               {"adapter 16 ms", std::chrono::milliseconds(16)},
               {"adapter 1 ms", std::chrono::milliseconds(1)}};
  std::printf("Head-mode update of a full R8C image (%d pages, 115200 baud)\n", kPages);
  int status = 0;
  for (const auto& line : lines) {
    auto config = emulators::HeadBootloaderEmulator::R8CHead();
    config.restartDelay = std::chrono::milliseconds(150);  // inside the flasher's own restart wait
    emulators::HeadBootloaderEmulator head(config);
    emulators::PaceLikeACable(head);
    head.SetAdapterLatency(line.latency);
    if (!platform::LinkComPort(7, head.SlavePath())) {
      std::fprintf(stderr, "cannot link COM7\n");
      return 1;
    }

    const char* argv[] = {"Morflash", "/b4", "/dR8C", "/c7", "/x", "/z", file.c_str()};
    std::ostringstream console;
    morflash::RunOptions options;
    options.keys = {[] {}, [] {}};
    const auto start = std::chrono::steady_clock::now();
    const int code = morflash::RunMorflash(7, argv, console, options);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (code != 0) status = 1;

    // At 9600 baud: the head command (8), the sync zeros (18), the first two
    // baud packets (4 each) and their echoes (4 each), the restart notice (2).
    const size_t fromPc = head.ReceivedBytes().size();
    const size_t fromHead = head.SentBytes().size();
    const size_t pcLow = 8 + 18 + 4 + 4, headLow = 4 + 4 + 2;
    const double headLine = LineSeconds(headLow, kLowRate) + LineSeconds(fromHead - headLow, kHighRate);
    const double pcLine = LineSeconds(pcLow, kLowRate) + LineSeconds(fromPc - pcLow, kHighRate);

    const double pausesMs = Pauses::kSyncByte * (1 + morflash::kSyncByteCount)  // start-up zeros
                            + 5 * Pauses::kAfterCommand                         // rate negotiation
                            + 2 * Pauses::kAfterCommand                         // unlock
                            + kPages * Pauses::kAfterCommand                    // page programs
                            + 2 * Pauses::kAfterUpdateRequest + Pauses::kBeforeRestartPoll + Pauses::kAfterRestart;
    const double floor = headLine + pausesMs / 1000.0;

    std::printf("%s\n", line.name);
    std::printf("  exit code                      %d%s\n", code, head.UpdateAccepted() ? " (update accepted)" : "");
    std::printf("  elapsed                        %8.2f s\n", elapsed);
    std::printf("  head replies on the line       %8.2f s  (%zu bytes, paced)\n", headLine, fromHead);
    std::printf("  fixed pauses                   %8.2f s\n", pausesMs / 1000.0);
    std::printf("  replies + pauses               %8.2f s  -> elapsed is %.2fx (goal 1.2x)\n", floor, elapsed / floor);
    std::printf("  flasher's packets on the line  %8.2f s  (%zu bytes, paced; mostly during the pauses after them)\n",
                pcLine, fromPc);
  }

  std::filesystem::remove_all(folder);
  return status;
}
