// The updater's state, control states, failure list and the worker's life.
#include "flashupdate/FlashUpdater.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "link/Radio.h"
#include "platform/Dialogs.h"

namespace flashupdate {

ControlEnables EnablesFor(int state) {
  ControlEnables e;
  const bool idle = state == kStateIdle;
  const bool connected = state == kStateConnected || state == kStateBootMode;
  e.start = idle;
  e.cancel = !idle && !connected;
  e.reset = connected;
  e.connect = idle;
  e.checkFirmware = idle || connected;
  e.serialPortSetup = idle || connected;
  e.fileOpen = idle;
  return e;
}

std::string FailureSummaryText(const std::string& list) {
  return "The following failure(s) occurred during the operation:\n" + list;
}

bool CheckMacVendorPrefix(const std::array<uint8_t, 6>& mac) {
  return mac[5] == kMacVendorPrefix[0] && mac[4] == kMacVendorPrefix[1] && mac[3] == kMacVendorPrefix[2];
}

std::string MacAddressText(const std::array<uint8_t, 6>& mac) {
  char text[24];
  std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", mac[5], mac[4], mac[3], mac[2], mac[1], mac[0]);
  return text;
}

FlashUpdater::FlashUpdater(FlashProg& prog, TRadio& radio, TES_AppLayer& appLayer, UpdateView& view)
    : prog_(prog), radio_(radio), appLayer_(appLayer), view_(view) {}

FlashUpdater::~FlashUpdater() {
  Close();
  StopBootloaderConnect();
}

void FlashUpdater::SetCommandLine(const FlashCommandLine& commandLine) {
  commandLine_ = commandLine;
  line_.SetDebugMode(commandLine.debugMode);
}

void FlashUpdater::Show() {
  view_.SetCaption("Ready");
  versions_.ClearShown();
  images_.fileDsPicVersion.clear();
  images_.fileMsmVersion.clear();
  view_.SetProgressRange(0, 0x55800);
  view_.SetProgress(0);
  view_.ClearLog();
  prog_.SetRowSize(128);
  prog_.Memory().SetMemoryMap(kKt70DspicMemoryMap);
  line_.SetRate(kDefaultRate);
  UpdatePortStatus();
  view_.SetStatusPanel(kPanelConnect, "");
  view_.SetStatusPanel(kPanelBootloader, "");
  view_.SetStatusPanel(kPanelElapsed, "");
  SetControlState(kStateIdle);
}

void FlashUpdater::Log(const std::string& line) { view_.AppendLog(line); }

void FlashUpdater::ReportError(const std::string& text) {
  view_.SetLogRed(true);
  view_.AppendLog(text);
  std::lock_guard<std::mutex> lock(errorLock_);
  if (!errorSummary_) errorSummary_.emplace();
  *errorSummary_ += "  * " + text + "\n";
}

void FlashUpdater::SetControlState(int state) {
  controlState_ = state;
  if (state < kStateIdle || state > kStateBusyOther) return;
  if (state == kStateIdle) {
    view_.SetProgress(0);
    // Whatever happened, the radio is told to leave programming mode.
    radio_.ExitProgMode(false);
    prog_.ClosePort();
    UpdatePortStatus();
  }
  view_.ApplyControls(EnablesFor(state));
  if (state != kStateIdle) return;
  std::optional<std::string> failures;
  {
    std::lock_guard<std::mutex> lock(errorLock_);
    failures.swap(errorSummary_);
  }
  if (failures) view_.ShowFailures(FailureSummaryText(*failures));
}

bool FlashUpdater::LineFree() const {
  const int state = controlState_;
  return !workerRunning_ && !prog_.WorkerRunning() &&
         (state == kStateIdle || state == kStateConnected || state == kStateBootMode);
}

void FlashUpdater::RunVersionSelfTest() {
  for (const std::string& line : VersionComparisonSelfTest()) Log(line);
}

// ---- the worker's life ------------------------------------------------------

bool FlashUpdater::StartWorker() {
  if (worker_.joinable()) {
    // An earlier worker has ended (Start is offered only when idle).
    if (!workerEnded_.Wait(timings_.workerEndMs)) return false;
    worker_.join();
  }
  workerStarted_.Reset();
  workerEnded_.Reset();
  queue_ = std::make_unique<platform::ThreadMessageQueue>();
  workerRunning_ = true;
  worker_ = std::thread(&FlashUpdater::WorkerLoop, this, queue_.get());
  if (workerStarted_.Wait(timings_.workerStartMs)) return true;
  // A worker that never got going is told to end when it does.
  queue_->Post(UM_UPDATE_QUIT, 0, 0);
  return false;
}

void FlashUpdater::PostEvent(uintptr_t code, intptr_t value) {
  if (queue_) queue_->Post(UM_UPDATE_EVENT, code, value);
}

void FlashUpdater::CancelClicked() {
  const platform::DialogResult answer = platform::ShowMessage(
      "Interrupting flashing of radio is not recommended and may result in a radio that cannot be recovered.\nDo you "
      "really want to interrupt flashing of radio?",
      "Cancel", platform::DialogIcon::Warning, platform::kButtonYes | platform::kButtonNo);
  if (answer == platform::DialogResult::Yes) Cancel();
}

void FlashUpdater::Cancel() {
  if (menus_.ManualWriteRunning()) {
    // The menu's write has no worker of its own: the programming worker
    // reads the event before each block.
    cancelEvent_.Set();
    return;
  }
  if (!workerRunning_ || !queue_) return;
  view_.SetCaption("User cancelled");
  Log("User requested cancel");
  queue_->Post(UM_UPDATE_CANCEL, 0, 0);
  // The cancel goes into the queue first: a wait it ends (the restart wait,
  // the MSM upload's) finds it there when the worker looks next.
  cancelEvent_.Set();
}

void FlashUpdater::OnMsmUpdateStatus(uintptr_t status, intptr_t value) {
  if (workerRunning_ && queue_) queue_->Post(UM_UPDATE_STATUS, status, value);
}

bool FlashUpdater::WaitWorkerEnded(int timeoutMs) { return workerEnded_.Wait(timeoutMs); }

void FlashUpdater::Close() {
  if (worker_.joinable()) {
    if (queue_) {
      // A cancel first, so that a running step stops at its next check.
      cancelEvent_.Set();
      queue_->Post(UM_UPDATE_QUIT, 0, 0);
    }
    if (workerEnded_.Wait(timings_.workerEndMs)) {
      worker_.join();
    } else {
      worker_.detach();  // a step that never ends must not hang the close
    }
  }
  // The upload must be over before the objects it reaches go.
  msm_.StopUpload();
}

void FlashUpdater::WorkerLoop(platform::ThreadMessageQueue* queue) {
  phase_ = kPhaseStarted;
  cancelled_ = false;
  bootloaderConnected_ = false;
  rateRaised_ = false;
  resetDone_ = false;
  msm_.ForgetRaisedRate();
  cancelEvent_.Reset();
  view_.SetElapsedTimer(true);
  SetControlState(kStateUpdating);
  workerStarted_.Set();
  platform::Message message;
  while (queue->Get(message, UM_UPDATE_EVENT, UM_UPDATE_QUIT)) {
    if (message.id == UM_UPDATE_QUIT) {
      Log("===================================");
      break;
    }
    HandleMessage(message);
  }
  StopBootloaderConnect();
  // An upload stopped by a cancel may still be on its way out; nothing it
  // would post counts any more.
  msm_.StopUpload();
  // The programming worker posts to this worker's queue up to its last
  // notice; the queue must outlive that post. A quit during a write comes
  // with the cancel set, so the write stops at its next block.
  while (prog_.WorkerRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  view_.SetElapsedTimer(false);
  SetControlState(kStateIdle);
  workerRunning_ = false;
  workerEnded_.Set();
}

void FlashUpdater::PostQuit() { queue_->Post(UM_UPDATE_QUIT, 0, 0); }

void FlashUpdater::PostStatus(uintptr_t code, intptr_t value) { queue_->Post(UM_UPDATE_STATUS, code, value); }

bool FlashUpdater::WaitRadioRestart() {
  // A cancel ends the wait at once and goes on to the worker.
  if (cancelled_ || cancelEvent_.Wait(timings_.radioRestartMs)) {
    queue_->Post(UM_UPDATE_CANCEL, 0, 0);
    return false;
  }
  return true;
}

// ---- the bootloader connect -------------------------------------------------

void FlashUpdater::StartBootloaderConnect() {
  Log("Initialising connection to radio bootloader...");
  prog_.ResetAckEvent();
  view_.SetProgressRange(0, 100);
  view_.SetProgress(0);
  prog_.SetAckWait(true);
  StopBootloaderConnect();
  tickerStop_.Reset();
  ticker_ = std::thread(&FlashUpdater::ConnectTicker, this, queue_.get());
  prog_.SendConnectFrame();
}

void FlashUpdater::StopBootloaderConnect() {
  tickerStop_.Set();
  if (ticker_.joinable()) ticker_.join();
}

void FlashUpdater::ConnectTicker(platform::ThreadMessageQueue* queue) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timings_.connectTimeoutMs);
  while (!tickerStop_.Wait(timings_.connectTickMs)) {
    if (std::chrono::steady_clock::now() >= until) {
      ReportError("Timeout occurred when connecting to the radio.");
      view_.SetProgress(0);
      // The bootloader's later replies must reach their requests again.
      prog_.SetAckWait(false);
      queue->Post(UM_UPDATE_EVENT, kEventConnectTimeout, 0);
      return;
    }
    view_.StepProgress();
    if (prog_.Ping()) {
      view_.SetProgress(0);
      queue->Post(UM_UPDATE_EVENT, kEventConnected, 0);
      return;
    }
  }
}

}  // namespace flashupdate
