#pragma once
// KT70Flash's update, without its window: the Start workflow (programming
// mode or recovery, identity, versions, container, image choice, downgrade
// warning, calibration byte), the update worker with its state machine
// (connect to the dsPIC bootloader, raise the rate, erase, write, restore the
// rate, verify, reset out of the bootloader), the bootloader connect with
// its ping ticks and time-out, the control state and the failure list. The
// MSM half of an update (MsmHalf), the Flash and Debug menus (FlashMenus),
// the port and its rate (FlashLine) and the radio's versions (RadioVersions)
// are collaborators it owns.
//
// Threads: Start, Cancel and Close run on the UI thread. The worker runs
// the state machine one message at a time; the connect ticker and
// FlashProg's programming worker and the MSM upload only post to it.
// Everything shown goes through UpdateView, which the window marshals to the
// UI thread.
//
// Cancel: once the user cancels, the cancel holds until the update ends.
// No step starts after it; a radio in its bootloader is still reset out of
// it (and its rate restored), so it ends up working or recoverable.

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "flashupdate/FirmwareContainer.h"
#include "flashupdate/FlashLine.h"
#include "flashupdate/FlashMenus.h"
#include "flashupdate/FlashProg.h"
#include "flashupdate/FlashToolSettings.h"
#include "flashupdate/MsmHalf.h"
#include "flashupdate/RadioVersions.h"
#include "flashupdate/UpdateEvents.h"
#include "flashupdate/UpdateLog.h"
#include "flashupdate/UpdateTimings.h"
#include "flashupdate/UpdateView.h"
#include "flashupdate/VersionChecks.h"
#include "image/ZycFile.h"
#include "platform/Event.h"
#include "platform/Messages.h"

class TES_AppLayer;
class TRadio;

namespace flashupdate {

// Control states.
enum ControlState : int {
  kStateIdle = 0,
  kStateConnected = 1,
  kStateBootMode = 2,
  kStateBusy = 3,
  kStateUpdating = 4,
  kStateBusyOther = 5
};
ControlEnables EnablesFor(int state);
// "The following failure(s) occurred during the operation:\n" and the list.
std::string FailureSummaryText(const std::string& list);

inline constexpr uint32_t kBootloaderRateLimit = 57600;
// The maker's MAC vendor prefix, as the address is written (b5 b4 b3).
inline constexpr uint8_t kMacVendorPrefix[3] = {0x00, 0x1B, 0x7A};
bool CheckMacVendorPrefix(const std::array<uint8_t, 6>& mac);
std::string MacAddressText(const std::array<uint8_t, 6>& mac);

class FlashUpdater : public UpdateLog, private MsmHalf::Worker, private FlashMenus::Host {
 public:
  // What the user ticked in the image-choice dialog; nullopt: not OK.
  struct ImageChoice {
    bool dsPic = false;
    bool msm = false;
  };
  using ImageChoicePrompt = std::function<std::optional<ImageChoice>(const ImageChoiceDefaults&)>;

  // The application layer carries the MSM half; all four outlive the updater.
  FlashUpdater(FlashProg& prog, TRadio& radio, TES_AppLayer& appLayer, UpdateView& view);
  ~FlashUpdater() override;
  FlashUpdater(const FlashUpdater&) = delete;
  FlashUpdater& operator=(const FlashUpdater&) = delete;

  void SetTimings(const UpdateTimings& timings) { timings_ = timings; }
  void SetMsmUploadTimings(const radiolink::MsmUploadTimings& timings) { msm_.SetUploadTimings(timings); }
  // Where the MSM upload posts its notices; they must come back through
  // OnMsmUpdateStatus. Without one they go there directly.
  void SetMsmNotifyTarget(platform::MessageTarget* target) {
    msm_.SetNotifyTarget(target ? *target : static_cast<platform::MessageTarget&>(directNotify_));
  }
  void SetPortSettings(const FlashPortSettings& settings) { line_.SetSettings(settings); }
  FlashPortSettings PortSettings() const { return line_.Settings(); }
  void SetCommandLine(const FlashCommandLine& commandLine);
  void SetVerbose(bool verbose) { verbose_ = verbose; }
  void SetImageChoicePrompt(ImageChoicePrompt prompt) { choosePrompt_ = std::move(prompt); }

  // Start-up: caption "Ready", the memory map, the port panels, idle.
  void Show();
  // The Start button. Returns once the worker runs or the preparation ended.
  void Start();
  // The cancel button: asks the user, and cancels on Yes.
  void CancelClicked();
  void Cancel();
  // The MSM upload's notices (window message 2231), handed to the worker as
  // statuses; they count only while the MSM half runs.
  void OnMsmUpdateStatus(uintptr_t status, intptr_t value);
  // The window closes: the worker is told to quit and waited for.
  void Close();

  // UpdateLog: the info log and the failure list.
  void Log(const std::string& line) override;
  void ReportError(const std::string& text) override;

  void SetControlState(int state) override;
  int ControlStateValue() const override { return controlState_; }
  void UpdatePortStatus() { line_.ShowStatus(); }
  bool WorkerRunning() const { return workerRunning_; }
  // Waits until the worker has ended (true) or `timeoutMs` passed.
  bool WaitWorkerEnded(int timeoutMs);

  // Results of the last update.
  bool DsPicWriteOk() const { return dsPicWriteOk_; }
  bool DsPicVerifyOk() const { return dsPicVerifyOk_; }
  bool MsmUpdateOk() const { return msm_.UpdateOk(); }
  std::string RadioMsmVersion() const { return versions_.Msm(); }
  uint32_t CurrentBaud() const { return line_.Rate(); }
  const FirmwareImages& Images() const { return images_; }
  std::string RadioDsPicVersion() const { return versions_.DsPic(); }

  // File/Open: reads a release into the images; only while idle.
  void OpenFirmwareFile();
  // Info/Check file firmware: the loaded release's versions in a message.
  void CheckFileFirmware();
  // No update or write holds the line: a menu item may talk to the radio.
  bool LineFree() const override;
  // Info/Check radio firmware and the Flash and Debug menus.
  FlashMenus& Menus() { return menus_; }

  // Closing the window: asks first unless the window is idle.
  bool MayClose();

  // Hidden test button: the version comparison pairs into the log.
  void RunVersionSelfTest();

 private:
  // Steps of the Start workflow; each false (or nothing) ends the
  // preparation, with what it had to say said.
  void ResetForStart();
  // The port, programming mode (or recovery of a radio stuck in its
  // bootloader), the radio's identity and its MSM.
  bool ConnectForStart(bool& recovery);
  bool LoadReleaseForStart();
  // The first event of an update that recovers the bootloader.
  std::optional<uintptr_t> PrepareRecovery();
  bool ChooseImages();
  // The summary in the log and the downgrade warning.
  bool ConfirmUpdate();
  void UpgradeCalibrationFormat();
  bool EnterProgModeWithRetries() override;
  bool IdentifyRadio();
  bool CheckMsm();
  void EndPreparation();
  bool StartWorker();
  void PostEvent(uintptr_t code, intptr_t value = 0);

  // Worker.
  void WorkerLoop(platform::ThreadMessageQueue* queue);
  void HandleMessage(const platform::Message& message);
  void HandleCancel();
  void HandleEvent(uintptr_t code);
  void HandleWriteStatus(uintptr_t code, intptr_t value);
  void OnResetFromBootloader();
  void OnRaiseRate();
  // The raised rate did not take on the whole line: the bootloader is told
  // to go back to the default rate and the update goes on at it.
  void FallBackToDefaultRate();
  void OnRestoreRate();
  void OnErase();
  void OnWrite();
  void OnVerify();
  void PostQuit() override;
  void Post(uintptr_t code) override;
  // After a cancel no step starts: what would have come next becomes the
  // way out of the bootloader (the rate back first when it was raised).
  uintptr_t StepAfterCancel(uintptr_t code) const;

  // MsmHalf::Worker and FlashMenus::Host.
  void PostStatus(uintptr_t code, intptr_t value) override;
  void SetMsmRunning(bool running) override { phase_ = running ? kPhaseMsm : kPhaseBetweenSteps; }
  bool WaitRadioRestart() override;
  bool UpdatesMsm() const override { return updateMsm_; }
  platform::Event& CancelEvent() override { return cancelEvent_; }

  // Bootloader connect.
  void StartBootloaderConnect();
  void StopBootloaderConnect();
  void ConnectTicker(platform::ThreadMessageQueue* queue);

  FlashProg& prog_;
  TRadio& radio_;
  TES_AppLayer& appLayer_;
  UpdateView& view_;
  UpdateTimings timings_;
  FlashCommandLine commandLine_;
  ImageChoicePrompt choosePrompt_;
  std::atomic<bool> verbose_{false};

  FlashLine line_{prog_, view_};
  image::TZYCFile zebFile_;
  FirmwareImages images_;
  RadioVersions versions_;

  std::mutex errorLock_;
  std::optional<std::string> errorSummary_;

  std::atomic<int> controlState_{kStateIdle};
  std::atomic<bool> updateDsPic_{false};
  std::atomic<bool> updateMsm_{false};
  std::atomic<bool> dsPicWriteOk_{false};
  std::atomic<bool> dsPicVerifyOk_{false};
  std::atomic<bool> vokBackPort_{false};

  // The worker. Its queue lives until the next worker starts, so late posts
  // from the UI thread land somewhere harmless.
  int phase_ = kPhaseStarted;         // worker only
  bool cancelled_ = false;            // worker only: the cancel holds to the end
  bool bootloaderConnected_ = false;  // worker only
  bool rateRaised_ = false;           // worker only: the bootloader may run above 9600
  bool resetDone_ = false;            // worker only: event 4 has run
  platform::Event cancelEvent_{true};
  platform::Event workerStarted_{true};
  platform::Event workerEnded_{true, true};
  std::atomic<bool> workerRunning_{false};
  std::unique_ptr<platform::ThreadMessageQueue> queue_;
  std::thread worker_;

  // The MSM upload reports to the worker through this target.
  class DirectNotify : public platform::MessageTarget {
   public:
    explicit DirectNotify(FlashUpdater& updater) : updater_(updater) {}
    void Post(const platform::Message& m) override { updater_.OnMsmUpdateStatus(m.wParam, m.lParam); }

   private:
    FlashUpdater& updater_;
  };
  DirectNotify directNotify_{*this};
  const UpdateParts parts_{prog_,     radio_,  appLayer_, view_,        *this,   line_,
                           versions_, images_, timings_,  commandLine_, verbose_};
  FlashMenus menus_{parts_, *this};
  // Declared after everything its upload reaches, so it stops first.
  MsmHalf msm_{parts_, *this, directNotify_};

  // The connect ticker: the worker starts and stops it.
  platform::Event tickerStop_{true};
  std::thread ticker_;
};

}  // namespace flashupdate
