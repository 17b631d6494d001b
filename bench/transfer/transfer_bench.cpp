// Times the block transfer of a whole 128 KB image in both directions against
// the emulated radio on a line paced at 250000 baud both ways (the radio
// hears a request only once the line has carried it, and the program a
// reply's bytes only once the line has carried them), and sets it beside the wire time of every request and
// reply frame (10 bits a byte): over the plain pseudo-terminal, and with the
// radio behind an FTDI-like USB-serial adapter whose latency timer is at its
// default of 16 ms and at 1 ms. Then measures the CPU the process uses while
// the port sits open and idle.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "emulators/EmulatedRadio.h"
#include "image/EEbuffer.h"
#include "link/Radio.h"
#include "link/SerialPort.h"
#include "platform/ComPorts.h"
#include "platform/Event.h"
#include "platform/Messages.h"
#include "shell/EepromTransferWorker.h"
#include "shell/TransferCodes.h"

namespace {

constexpr uint32_t kRate = 250000;
constexpr unsigned kPort = 9;
constexpr int32_t kImageBytes = 0x20000;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Bytes the port moved in each direction, from its monitor notices.
struct Traffic {
  uint64_t received = 0;
  uint64_t sent = 0;
};

Traffic Drain(platform::QueueMessageTarget& monitor) {
  Traffic t;
  monitor.Pump([&t](const platform::Message& m) {
    if (m.wParam == kSerialMonitorReceived) t.received += static_cast<uint64_t>(m.lParam);
    if (m.wParam == kSerialMonitorSent) t.sent += static_cast<uint64_t>(m.lParam);
  });
  return t;
}

bool TimeRun(const char* line, const char* name, shell::EepromTransferWorker& worker, const shell::TransferJob& job,
             platform::QueueMessageTarget& monitor, platform::QueueMessageTarget& window) {
  Drain(monitor);
  const auto start = std::chrono::steady_clock::now();
  const int result = worker.Run(job);
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Let the last monitor notices arrive.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const Traffic t = Drain(monitor);
  window.Pump([](const platform::Message&) {});
  const double wire = static_cast<double>(t.received + t.sent) * 10.0 / kRate;
  std::printf("%-13s %-6s result %d  %7.3f s  wire %7.3f s (%llu bytes sent, %llu received)  ratio %.3f\n", line, name,
              result, elapsed, wire, static_cast<unsigned long long>(t.sent),
              static_cast<unsigned long long>(t.received), wire > 0 ? elapsed / wire : 0.0);
  return result ==
         (job.direction == shell::kTransferRead ? shell::TRANSFER_READ_COMPLETE : shell::TRANSFER_WRITE_COMPLETE);
}

}  // namespace

int main() {
  char folder[] = "/tmp/transfer-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  setenv("KT_COMPORT_DIR", (std::string(folder) + "/ports").c_str(), 1);

  emulators::EmulatedRadio radioDevice(emulators::EmulatedRadio::k128K);
  std::vector<uint8_t> memory(kImageBytes);
  std::mt19937 random(2025);
  for (auto& b : memory) b = static_cast<uint8_t>(random());
  radioDevice.Poke(0, memory);
  radioDevice.SetDeviceBaudRate(kRate);
  radioDevice.SetPacing(true);
  radioDevice.SetInputPacing(true);
  if (!platform::LinkComPort(kPort, radioDevice.SlavePath())) {
    std::fprintf(stderr, "cannot link COM%u\n", kPort);
    return 1;
  }

  int status = 0;
  {
    SerialPort port;
    if (!port.Open(kPort, kRate)) {
      std::fprintf(stderr, "cannot open COM%u\n", kPort);
      return 1;
    }
    platform::QueueMessageTarget monitor;
    port.SetMonitorWindow(&monitor, WM_SERIAL_MONITOR);
    image::EEbuffer image(kImageBytes);
    TRadio radio(&image, port);
    platform::Event abort(true);
    platform::QueueMessageTarget window;
    shell::EepromTransferWorker worker(radio, image, abort, &window);

    std::printf(
        "128 KB image at %u baud, both directions paced at the line rate, no byte handed over before the\n"
        "line has carried it (goals: ratio <= 1.15 on the pseudo-terminal, <= 1.20 behind an adapter at\n"
        "1 ms, whose timer alone holds a read at 1.06 and a write at 1.09)\n",
        kRate);
    const struct {
      const char* name;
      std::chrono::milliseconds latency;
    } lines[] = {{"pty", std::chrono::milliseconds(0)},
                 {"adapter 16 ms", std::chrono::milliseconds(16)},
                 {"adapter 1 ms", std::chrono::milliseconds(1)}};
    for (const auto& line : lines) {
      radioDevice.SetAdapterLatency(line.latency);
      shell::TransferJob job;
      job.end = shell::kTransferEnd128K;
      job.wide = true;
      job.direction = shell::kTransferRead;
      if (!TimeRun(line.name, "read", worker, job, monitor, window)) status = 1;
      std::vector<uint8_t> read(kImageBytes);
      int32_t length = 0;
      image.GetImage(read.data(), length, true);
      if (read != memory) {
        std::printf("read image differs from the radio's\n");
        status = 1;
      }
      job.direction = shell::kTransferWrite;
      job.protectUserStorage = true;
      if (!TimeRun(line.name, "write", worker, job, monitor, window)) status = 1;
    }
    radioDevice.SetAdapterLatency(std::chrono::milliseconds(0));
    port.ClearMonitorWindow();

    const double cpuBefore = CpuSeconds();
    const auto idleStart = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double idleWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - idleStart).count();
    const double idleCpu = CpuSeconds() - cpuBefore;
    std::printf("idle open port: %.3f s CPU in %.1f s (%.3f%% of a core, emulator included; goal < 1%%)\n", idleCpu,
                idleWall, 100.0 * idleCpu / idleWall);
    port.Close();
  }
  return status;
}
