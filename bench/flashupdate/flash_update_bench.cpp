// Times a whole controller update (Start to the worker's end) against the
// emulated KT70 on a line paced both ways at the rates in force, with the
// program's own waits, and sets the write beside the line time of its block
// frames and replies at the rate the update chose (10 bits a byte). Then an
// MSM upload the same way, its frames at the rate the upload ran at. Each
// runs over the plain pseudo-terminal and with the radio behind an FTDI-like
// USB-serial adapter whose latency timer is at its default of 16 ms and at
// 1 ms.
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "emulators/ComPortService.h"
#include "emulators/DspicBootloaderEmulator.h"
#include "emulators/Kt70Msm.h"
#include "emulators/RadioLinkEmulator.h"
#include "flashupdate/DspicFrame.h"
#include "flashupdate/FlashUpdater.h"
#include "image/ZycFile.h"
#include "link/AppLayer.h"
#include "link/Radio.h"
#include "link/SerialPort.h"
#include "platform/ComPorts.h"
#include "platform/Dialogs.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned kPort = 9;
constexpr int kBlocks = 100;

// Keeps the time of each log line and the rate the program's side of the
// line was at then.
class TimedView : public flashupdate::UpdateView {
 public:
  explicit TimedView(const emulators::PtyDevice& line) : line_(line) {}
  void AppendLog(const std::string& line) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!times_.count(line)) times_[line] = {Clock::now(), line_.ProgramBaudRate()};
  }
  void ClearLog() override {}
  void SetLogRed(bool) override {}
  void SetCaption(const std::string&) override {}
  void SetProgressRange(int, int) override {}
  void SetProgress(int) override {}
  void StepProgress() override {}
  void ApplyControls(const flashupdate::ControlEnables&) override {}
  void SetStatusPanel(int, const std::string&) override {}
  void SetElapsedTimer(bool) override {}
  void ShowFailures(const std::string& text) override { std::printf("failures: %s\n", text.c_str()); }
  Clock::time_point At(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    return times_[line].when;
  }
  uint32_t RateAt(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    return times_[line].rate;
  }

 private:
  struct Logged {
    Clock::time_point when;
    uint32_t rate = 0;
  };
  const emulators::PtyDevice& line_;
  std::mutex mutex_;
  std::map<std::string, Logged> times_;
};

// Opens the file it was given and answers every other prompt with its default.
class Answers : public platform::Dialogs {
 public:
  explicit Answers(std::string file) : file_(std::move(file)) {}
  platform::DialogResult Message(const platform::MessageRequest& r) override {
    std::printf("prompt: %s\n", r.text.c_str());
    return platform::DialogResult::Ok;
  }
  std::optional<std::string> Input(const platform::InputRequest&) override { return std::nullopt; }
  std::optional<std::string> OpenFile(const platform::FileRequest&) override { return file_; }
  std::optional<std::string> SaveFile(const platform::FileRequest&) override { return std::nullopt; }

 private:
  std::string file_;
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The line each run takes: the plain pseudo-terminal, then the adapters.
struct Line {
  const char* name;
  std::chrono::milliseconds latency;
};
constexpr Line kLines[] = {{"pty", std::chrono::milliseconds(0)},
                           {"adapter 16 ms", std::chrono::milliseconds(16)},
                           {"adapter 1 ms", std::chrono::milliseconds(1)}};

// Writes a release holding `image` behind `head` in section `imageSection`
// and `version` in section `versionSection`; returns its path.
std::string WriteRelease(const char* folder, const char* name, uint32_t versionSection, const std::string& version,
                         uint32_t imageSection, std::vector<uint8_t> head, const std::vector<uint8_t>& image) {
  head.insert(head.end(), image.begin(), image.end());
  image::TZYCFile release;
  release.SetSection(versionSection, version.size(), reinterpret_cast<const uint8_t*>(version.data()));
  release.SetSection(imageSection, head.size(), head.data());
  const std::string file = std::string(folder) + "/" + name;
  uint64_t written = 0;
  release.WriteFile(file, written);
  return file;
}

// The line bytes of one application message in a ZYL-II frame.
size_t AppFrameBytes(uint8_t command, size_t messageLength, const std::vector<uint8_t>& message) {
  std::vector<uint8_t> payload = message;
  payload.insert(payload.begin(),
                 {command, static_cast<uint8_t>(messageLength >> 8), static_cast<uint8_t>(messageLength)});
  return emulators::radio_wire::EncodeZylII(payload).size();
}

// The line bytes of the upload's requests and of every answer the MSM framed
// for them (a commit's progress reports each in a frame of its own), found
// by playing the requests again to an MSM configured as the radio's.
size_t UploadWireBytes(const std::vector<emulators::Bytes>& requests, const emulators::Kt70MsmConfig& config) {
  emulators::Kt70Msm msm;
  msm.SetConfig(config);
  size_t bytes = 0;
  for (const auto& request : requests) {
    const emulators::Kt70MsmOutput answer = msm.Take(request);
    // The upload's own requests, not the link set-up before it.
    if (request.empty() || request[0] != 0xFF) continue;
    bytes += AppFrameBytes(0x92, request.size(), request);
    for (const emulators::Kt70MsmReply& reply : answer.replies) {
      bytes += AppFrameBytes(0x12, reply.message.size(), reply.message);
    }
  }
  return bytes;
}

// The flash tool's objects as its window holds them, on one port.
struct BenchUpdater {
  BenchUpdater(flashupdate::UpdateView& view, unsigned portNumber) : updater(prog, commands, appLayer, view) {
    flashupdate::ConfigureFlashToolPort(port);
    flashupdate::FlashPortSettings settings;
    settings.portNumber = portNumber;
    updater.SetPortSettings(settings);
  }
  SerialPort port;
  FlashMem memory;
  FlashProg prog{port, memory};
  TRadio commands{nullptr, port};
  TES_AppLayer appLayer{&commands};
  flashupdate::FlashUpdater updater;
};

constexpr size_t kMsmBytes = 200 * 100;

void MsmUploadBench(const std::string& file, const Line& line) {
  constexpr unsigned kMsmPort = 10;

  emulators::DspicBootloaderConfig config;
  config.radioApplication = true;
  config.startInBootloader = false;
  config.identity.msmPresent = true;
  emulators::DspicBootloaderEmulator radio(config);
  emulators::Kt70MsmConfig msm;
  msm.progressPace = std::chrono::milliseconds(0);
  radio.SetMsm(msm);
  emulators::PaceLikeACable(radio);
  radio.SetAdapterLatency(line.latency);
  platform::LinkComPort(kMsmPort, radio.SlavePath());

  TimedView view(radio);
  BenchUpdater bench(view, kMsmPort);
  flashupdate::FlashUpdater& updater = bench.updater;
  flashupdate::FlashCommandLine commandLine;
  commandLine.file = file;
  updater.SetCommandLine(commandLine);
  updater.Show();
  updater.Start();
  updater.WaitWorkerEnded(600000);

  const size_t wireBytes = UploadWireBytes(radio.MsmMessages(), msm);
  const uint32_t rate = view.RateAt("Writing MSM flash");
  const double lineSeconds = rate > 0 ? wireBytes * 10.0 / rate : 0.0;
  const double uploadSeconds = Seconds(view.At("\tWriting MSM flash complete: ") - view.At("Writing MSM flash"));
  std::printf("  %-13s upload %7.2f s  line %7.2f s (%zu bytes at %u Bd)  ratio %.3f  committed: %s\n", line.name,
              uploadSeconds, lineSeconds, wireBytes, rate, lineSeconds > 0 ? uploadSeconds / lineSeconds : 0.0,
              updater.MsmUpdateOk() ? "yes" : "NO");
}

void ControllerUpdateBench(const Line& line) {
  emulators::DspicBootloaderConfig config;
  config.radioApplication = true;
  config.startInBootloader = false;
  config.imageBlocks = kBlocks;
  emulators::DspicBootloaderEmulator radio(config);
  emulators::PaceLikeACable(radio);
  radio.SetAdapterLatency(line.latency);
  platform::LinkComPort(kPort, radio.SlavePath());

  TimedView view(radio);
  BenchUpdater bench(view, kPort);
  flashupdate::FlashUpdater& updater = bench.updater;
  updater.SetImageChoicePrompt([](const flashupdate::ImageChoiceDefaults& d) {
    return std::optional<flashupdate::FlashUpdater::ImageChoice>({d.dsPicTicked, false});
  });
  updater.Show();

  const Clock::time_point start = Clock::now();
  updater.Start();
  updater.WaitWorkerEnded(600000);
  const Clock::time_point end = Clock::now();

  // The line time of the write: every block frame and its one-byte reply, at
  // the rate the update raised the line to.
  const uint32_t rate = view.RateAt("Writing commenced...");
  size_t wireBytes = 0;
  for (const auto& command : radio.Commands()) {
    if (command.empty() || command[0] != FlashProg::kCmdEncryptedBlock) continue;
    wireBytes += flashupdate::dspic_frame::Encode(command.data(), command.size()).size();
    const uint8_t reply = FlashProg::kCmdEncryptedBlock;
    wireBytes += flashupdate::dspic_frame::Encode(&reply, 1).size();
  }
  const double lineSeconds = rate > 0 ? wireBytes * 10.0 / rate : 0.0;
  const double writeSeconds = Seconds(view.At("Write complete OK") - view.At("Writing commenced..."));
  std::printf(
      "  %-13s write %7.2f s  line %7.2f s (%zu bytes at %u Bd)  ratio %.3f  whole update %6.2f s  "
      "verified: %s\n",
      line.name, writeSeconds, lineSeconds, wireBytes, rate, lineSeconds > 0 ? writeSeconds / lineSeconds : 0.0,
      Seconds(end - start), updater.DsPicVerifyOk() ? "yes" : "NO");
}

}  // namespace

int main() {
  char folder[] = "/tmp/kt70-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  setenv("KT_COMPORT_DIR", folder, 1);

  std::vector<uint8_t> image(400 * kBlocks);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 13 + i / 300 + 1);
  const uint16_t crc = emulators::DspicBootloaderEmulator::ImageCrc(image);
  const std::string file = WriteRelease(folder, "bench.zeb", 7, "v2.05", 3,
                                        {static_cast<uint8_t>(crc), static_cast<uint8_t>(crc >> 8)}, image);

  Answers answers(file);
  platform::SetDialogs(&answers);
  std::printf("controller update of %d blocks (%zu bytes), the write set beside the line time of its frames\n", kBlocks,
              image.size());
  for (const Line& line : kLines) ControllerUpdateBench(line);

  std::vector<uint8_t> msmImage(kMsmBytes);
  for (size_t i = 0; i < msmImage.size(); ++i) msmImage[i] = static_cast<uint8_t>(i * 7 + i / 200 + 3);
  const std::string msmFile = WriteRelease(folder, "msm.zeb", 8, "v4.3.0", 4, std::vector<uint8_t>(13, 0), msmImage);
  std::printf(
      "MSM upload of %zu blocks (%zu bytes), request to commit confirm set beside the line time of its "
      "frames\n",
      kMsmBytes / 200, kMsmBytes);
  for (const Line& line : kLines) MsmUploadBench(msmFile, line);
  platform::SetDialogs(nullptr);
  return 0;
}
