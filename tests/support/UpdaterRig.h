#pragma once
// The update's test bench: a recording view, and an emulated KT70 (its
// application with the dsPIC bootloader behind it) on a pseudo-terminal
// linked as COM3, with the program's real port, bootloader client, radio
// commands and updater on it: the updater's pauses short, every reply wait
// stretched.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FlashTestSupport.h"
#include "RadioTestSupport.h"
#include "TempDir.h"
#include "emulators/DspicBootloaderEmulator.h"
#include "flashupdate/FlashUpdater.h"
#include "image/ZycFile.h"
#include "link/AppLayer.h"
#include "link/MsmImageUpload.h"
#include "link/Radio.h"

namespace flash_test {

// The lines of `expected` appear in `log` in this order (others may come
// between); with `byPrefix` a log line need only begin with its expected line.
inline ::testing::AssertionResult LinesInOrder(const std::vector<std::string>& log,
                                               const std::vector<std::string>& expected, bool byPrefix = false) {
  auto at = log.begin();
  for (const std::string& line : expected) {
    const auto matches = [&](const std::string& l) { return byPrefix ? l.rfind(line, 0) == 0 : l == line; };
    at = std::find_if(at, log.end(), matches);
    if (at == log.end()) {
      std::string all;
      for (const auto& l : log) all += "  " + l + "\n";
      return ::testing::AssertionFailure() << "missing in order: \"" << line << "\"\nlog:\n" << all;
    }
    ++at;
  }
  return ::testing::AssertionSuccess();
}

// Every call in order, from whichever thread made it.
class RecordingView : public flashupdate::UpdateView {
 public:
  void AppendLog(const std::string& line) override { Add(log_, (red_ ? "[red] " : "") + line); }
  void ClearLog() override {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.clear();
  }
  void SetLogRed(bool red) override {
    std::lock_guard<std::mutex> lock(mutex_);
    red_ = red;
  }
  void SetCaption(const std::string& text) override { Add(captions_, text); }
  void SetProgressRange(int minimum, int maximum) override {
    std::lock_guard<std::mutex> lock(mutex_);
    progressMax_ = maximum;
    (void)minimum;
  }
  void SetProgress(int position) override {
    std::lock_guard<std::mutex> lock(mutex_);
    progress_.push_back(position);
  }
  void StepProgress() override {
    std::lock_guard<std::mutex> lock(mutex_);
    ++steps_;
  }
  void ApplyControls(const flashupdate::ControlEnables& enables) override {
    std::lock_guard<std::mutex> lock(mutex_);
    controls_ = enables;
  }
  void SetStatusPanel(int panel, const std::string& text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    panels_[static_cast<size_t>(panel)] = text;
  }
  void SetElapsedTimer(bool running) override {
    std::lock_guard<std::mutex> lock(mutex_);
    elapsedRunning_ = running;
  }
  void ShowFailures(const std::string& text) override { Add(failures_, text); }
  void ShowWarning(const std::string& text, const std::string& caption) override {
    Add(failures_, caption + ": " + text);
  }

  std::vector<std::string> Log() const { return Copy(log_); }
  std::vector<std::string> Captions() const { return Copy(captions_); }
  std::vector<std::string> Failures() const { return Copy(failures_); }
  std::vector<int> Progress() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return progress_;
  }
  flashupdate::ControlEnables Controls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return controls_;
  }
  std::string Panel(int panel) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return panels_[static_cast<size_t>(panel)];
  }
  bool HasLine(const std::string& line) const {
    const auto log = Log();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  // The lines of `expected` appear in this order (others may come between).
  ::testing::AssertionResult LogHasInOrder(const std::vector<std::string>& expected) const {
    return LinesInOrder(Log(), expected);
  }

 private:
  void Add(std::vector<std::string>& list, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    list.push_back(text);
  }
  std::vector<std::string> Copy(const std::vector<std::string>& list) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return list;
  }

  mutable std::mutex mutex_;
  bool red_ = false;
  std::vector<std::string> log_, captions_, failures_;
  std::vector<int> progress_;
  int progressMax_ = 0;
  int steps_ = 0;
  flashupdate::ControlEnables controls_;
  std::array<std::string, 6> panels_;
  bool elapsedRunning_ = false;
};

// What an update asks when the radio does not answer: it may be waiting in
// its bootloader after an update broke off.
inline constexpr const char* kRecoveryQuestion =
    "Failed to put radio into Prog Mode - check that the radio is turned on. If the radio is on and stuck in "
    "bootloader and you wish to continue to recover it, select 'Yes'";

// How long the emulated KT70's bootloader keeps the line after a restart:
// every byte in that window reaches the bootloader, not the radio.
inline constexpr std::chrono::milliseconds kKt70BootWindow{400};

inline flashupdate::UpdateTimings ShortTimings() {
  flashupdate::UpdateTimings t;
  t.connectTimeoutMs = 1500;
  t.afterProgModeMs = 5;
  t.afterConnectMs = 5;
  // The run goes out before the port changes its rate; the real wait, as a
  // slow (sanitizer) build needs it too.
  t.afterRunMs = 50;
  t.afterResetCaptionMs = 5;
  // The radio moves to a new rate only once its reply is out; the real wait
  // covers that on a busy machine too.
  t.afterRateChangeMs = 100;
  t.firstEventDelayMs = 5;
  t.workerEndMs = 20000;
  // The program speaks to the restarted radio only once its bootloader has
  // let go of the line, as it does after a real radio's restart.
  t.radioRestartMs = static_cast<int>(kKt70BootWindow.count()) + 100;
  t.msmRateSwitchMs = 100;
  return t;
}

// The MSM upload's waits in a run: the real reply waits (the emulated MSM
// answers at once, so only a fault waits), a short pause after the commit.
inline radiolink::MsmUploadTimings MsmRunTimings() {
  radiolink::MsmUploadTimings t;
  t.afterCommitMs = 20;
  return t;
}

}  // namespace flash_test

namespace testing_support {

// The MSM upload's waits of an update: the program's own, which leave room
// for a loaded machine; a silent MSM gets a fifth of each.
template <>
struct ReplyWaitSets<flashupdate::FlashUpdater> {
  using Waits = radiolink::MsmUploadTimings;
  static Waits Stretched() { return flash_test::MsmRunTimings(); }
  static Waits Short() {
    Waits t = flash_test::MsmRunTimings().Scaled(0.2);
    t.afterCommitMs = flash_test::MsmRunTimings().afterCommitMs;
    return t;
  }
  static void Apply(flashupdate::FlashUpdater& updater, const Waits& waits) { updater.SetMsmUploadTimings(waits); }
};

}  // namespace testing_support

namespace flash_test {

// A release's dsPIC section: the image's CRC, low byte first, then the image.
inline Bytes DsPicSection(const Bytes& image) {
  const uint16_t crc = emulators::DspicBootloaderEmulator::ImageCrc(image);
  Bytes section = {static_cast<uint8_t>(crc), static_cast<uint8_t>(crc >> 8)};
  section.insert(section.end(), image.begin(), image.end());
  return section;
}

// A release file: the dsPIC image with its CRC and version text.
inline std::string WriteRelease(testing_support::TempDir& dir, const Bytes& image, const std::string& version,
                                const std::string& name = "kt70.zeb") {
  image::TZYCFile release;
  const Bytes dsPic = DsPicSection(image);
  release.SetSection(7, version.size(), reinterpret_cast<const uint8_t*>(version.data()));
  release.SetSection(3, dsPic.size(), dsPic.data());
  uint64_t written = 0;
  EXPECT_EQ(release.WriteFile(dir.File(name), written), image::kZycSuccess);
  return dir.File(name);
}

// A release with an MSM image (section 4: key byte 0, a word, the 64-bit
// parameter, the image) and its version text; the dsPIC image only when
// `dsPicImage` is not empty.
inline std::string WriteMsmRelease(testing_support::TempDir& dir, const Bytes& dsPicImage, const Bytes& msmImage,
                                   const std::string& msmVersion, const std::string& name = "kt70msm.zeb") {
  image::TZYCFile release;
  if (!dsPicImage.empty()) {
    const Bytes dsPic = DsPicSection(dsPicImage);
    release.SetSection(7, 5, reinterpret_cast<const uint8_t*>("v2.05"));
    release.SetSection(3, dsPic.size(), dsPic.data());
  }
  Bytes msm = {0, 0x11, 0x22, 0x33, 0x44, 0x78, 0x56, 0x34, 0x12, 0, 0, 0, 0};
  msm.insert(msm.end(), msmImage.begin(), msmImage.end());
  release.SetSection(8, msmVersion.size(), reinterpret_cast<const uint8_t*>(msmVersion.data()));
  release.SetSection(4, msm.size(), msm.data());
  uint64_t written = 0;
  EXPECT_EQ(release.WriteFile(dir.File(name), written), image::kZycSuccess);
  return dir.File(name);
}

// A KT70 with its MSM, whose commit progress comes quickly.
inline emulators::Kt70MsmConfig QuickMsm() {
  emulators::Kt70MsmConfig msm;
  msm.progressPace = std::chrono::milliseconds(2);
  return msm;
}

inline emulators::DspicBootloaderConfig Kt70Config(int imageBlocks = 3) {
  emulators::DspicBootloaderConfig config;
  config.radioApplication = true;
  config.startInBootloader = false;
  config.imageBlocks = imageBlocks;
  config.bootWindow = kKt70BootWindow;
  // The program's ping after a restart may come late on a loaded machine.
  config.bootWindowAwaitsProgram = true;
  return config;
}

inline emulators::DspicBootloaderConfig Kt70MsmConfig(int imageBlocks = 3) {
  emulators::DspicBootloaderConfig config = Kt70Config(imageBlocks);
  config.identity.msmPresent = true;
  return config;
}

class Kt70Rig {
 public:
  static constexpr unsigned kPortNumber = 3;

  explicit Kt70Rig(emulators::DspicBootloaderConfig config = Kt70Config(),
                   const emulators::Kt70MsmConfig& msm = QuickMsm())
      : env_("KT_COMPORT_DIR", dir_.Path()), configEnv_("XDG_CONFIG_HOME", dir_.Path()) {
    device_ = std::make_unique<emulators::DspicBootloaderEmulator>(config);
    device_->SetMsm(msm);
    EXPECT_TRUE(platform::LinkComPort(kPortNumber, device_->SlavePath()));
    port_ = std::make_unique<SerialPort>();
    flashupdate::ConfigureFlashToolPort(*port_);
    memory_ = std::make_unique<FlashMem>();
    // The bootloader's and the radio's own reply waits, stretched: the
    // emulated radio answers at once, so only a test's fault waits them out,
    // and a loaded machine cannot turn a late reply into a failure.
    prog_ = std::make_unique<FlashProg>(*port_, *memory_);
    prog_->SetTimeouts(ReplyTimeouts());
    radio_ = std::make_unique<TRadio>(nullptr, *port_);
    radio_->SetTimeouts(radio_test::ReplyTimeouts());
    appLayer_ = std::make_unique<TES_AppLayer>(radio_.get());
    updater_ = std::make_unique<flashupdate::FlashUpdater>(*prog_, *radio_, *appLayer_, view_);
    updater_->SetMsmUploadTimings(MsmRunTimings());
    updater_->SetTimings(ShortTimings());
    flashupdate::FlashPortSettings settings;
    settings.portNumber = static_cast<int>(kPortNumber);
    updater_->SetPortSettings(settings);
    updater_->Show();
  }
  ~Kt70Rig() {
    updater_.reset();
    appLayer_.reset();
    radio_.reset();
    prog_.reset();
    port_.reset();
  }

  // The application layer, whose wait for an MSM's link confirmation a test
  // of a silent MSM shortens.
  TES_AppLayer& appLayer() { return *appLayer_; }

  // Start, then wait for the worker (if one started) to end.
  void RunUpdate() {
    updater_->Start();
    EXPECT_TRUE(updater_->WaitWorkerEnded(20000));
    EXPECT_EQ(updater_->ControlStateValue(), flashupdate::kStateIdle);
  }
  std::string Release(const Bytes& image, const std::string& version = "v2.05") {
    return WriteRelease(dir_, image, version);
  }
  // Offers the dialog's defaults as the user's choice, and keeps them.
  void AcceptChoice() {
    updater_->SetImageChoicePrompt([this](const flashupdate::ImageChoiceDefaults& d) {
      defaults_ = d;
      return std::optional<flashupdate::FlashUpdater::ImageChoice>({d.dsPicTicked, d.msmTicked});
    });
  }

  emulators::DspicBootloaderEmulator& device() { return *device_; }
  flashupdate::FlashUpdater& updater() { return *updater_; }
  TRadio& radio() { return *radio_; }
  RecordingView& view() { return view_; }
  SerialPort& port() { return *port_; }
  FlashProg& prog() { return *prog_; }
  testing_support::TempDir& dir() { return dir_; }
  const flashupdate::ImageChoiceDefaults& defaults() const { return defaults_; }

 private:
  testing_support::TempDir dir_;
  testing_support::ScopedEnv env_;
  testing_support::ScopedEnv configEnv_;
  RecordingView view_;
  std::unique_ptr<emulators::DspicBootloaderEmulator> device_;
  std::unique_ptr<SerialPort> port_;
  std::unique_ptr<FlashMem> memory_;
  std::unique_ptr<FlashProg> prog_;
  std::unique_ptr<TRadio> radio_;
  std::unique_ptr<TES_AppLayer> appLayer_;
  std::unique_ptr<flashupdate::FlashUpdater> updater_;
  flashupdate::ImageChoiceDefaults defaults_;
};

}  // namespace flash_test
