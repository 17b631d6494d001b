#pragma once
// KT70Flash's update, without its window: the Start workflow (programming
// mode or recovery, identity, versions, container, image choice, downgrade
// warning, calibration byte), the update worker with its state machine
// (connect to the dsPIC bootloader, raise the rate, erase, write, restore the
// rate, verify, reset out of the bootloader), the bootloader connect with
// its ping ticks and time-out, the control state and the failure list.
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
#include "flashupdate/FlashProg.h"
#include "flashupdate/FlashToolSettings.h"
#include "flashupdate/UpdateLog.h"
#include "flashupdate/UpdateTimings.h"
#include "flashupdate/UpdateView.h"
#include "flashupdate/VersionChecks.h"
#include "image/ZycFile.h"
#include "link/LinkRateStep.h"
#include "link/MsmImageUpload.h"
#include "platform/Event.h"
#include "platform/Messages.h"

class TES_AppLayer;
class TRadio;

namespace flashupdate {

// Codes of UM_UPDATE_EVENT. The numbers are fixed.
enum UpdateEvent : uintptr_t {
  kEventConnect = 0,
  kEventAlreadyConnected = 1,
  kEventConnected = 2,
  kEventConnectTimeout = 3,
  kEventResetFromBootloader = 4,
  kEventRaiseRate = 5,
  kEventRestoreRate = 6,
  kEventErase = 7,
  kEventWrite = 8,
  kEventVerify = 9,
  kEventRestoreAfterMsm = 10,
  kEventBeginMsm = 11,
  kEventWaitRestart = 12,
};

// Update phases.
enum UpdatePhase : int {
  kPhaseStarted = 0,
  kPhaseBetweenSteps = 1,
  kPhaseConnecting = 2,
  kPhaseConnected = 3,
  kPhaseWriting = 5,
  kPhaseMsm = 6,
};

// Control states.
enum ControlState : int { kStateIdle = 0, kStateConnected = 1, kStateBootMode = 2, kStateBusy = 3,
                          kStateUpdating = 4, kStateBusyOther = 5 };
ControlEnables EnablesFor(int state);
// "The following failure(s) occurred during the operation:\n" and the list.
std::string FailureSummaryText(const std::string& list);

// The MSM upload's notices to the window.
inline constexpr unsigned WM_MSM_UPDATE_STATUS = 2231;
// Statuses the worker posts itself during the MSM half.
enum MsmHalfStatus : uintptr_t {
  kStatusMsmSetup = 27,  // value: the image length
  kStatusLinkBegun = 28,
  kStatusLinkFailed = 31,  // value: the link set-up's result
  kStatusLinkUp = 32,
};

inline constexpr uint32_t kDefaultRate = 9600;
inline constexpr uint32_t kMsmUploadRate = 125000;
inline constexpr uint32_t kBootloaderRateLimit = 57600;
// The maker's MAC vendor prefix, as the address is written (b5 b4 b3).
inline constexpr uint8_t kMacVendorPrefix[3] = {0x00, 0x1B, 0x7A};
bool CheckMacVendorPrefix(const std::array<uint8_t, 6>& mac);
std::string MacAddressText(const std::array<uint8_t, 6>& mac);

class FlashUpdater : public UpdateLog {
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
  void SetMsmUploadTimings(const radiolink::MsmUploadTimings& timings) { upload_.SetTimings(timings); }
  // Where the MSM upload posts its notices; they must come back through
  // OnMsmUpdateStatus. Without one they go there directly.
  void SetMsmNotifyTarget(platform::MessageTarget* target) { msmNotify_ = target ? target : &directNotify_; }
  void SetPortSettings(const FlashPortSettings& settings);
  FlashPortSettings PortSettings() const;
  void SetCommandLine(const FlashCommandLine& commandLine) { commandLine_ = commandLine; }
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

  void SetControlState(int state);
  int ControlStateValue() const { return controlState_; }
  void UpdatePortStatus();
  bool WorkerRunning() const { return workerRunning_; }
  // Waits until the worker has ended (true) or `timeoutMs` passed.
  bool WaitWorkerEnded(int timeoutMs);

  // Results of the last update.
  bool DsPicWriteOk() const { return dsPicWriteOk_; }
  bool DsPicVerifyOk() const { return dsPicVerifyOk_; }
  bool MsmUpdateOk() const { return msmUpdateOk_; }
  std::string RadioMsmVersion() const;
  uint32_t CurrentBaud() const { return currentBaud_; }
  const FirmwareImages& Images() const { return images_; }
  std::string RadioDsPicVersion() const;

  // File/Open: reads a release into the images; only while idle.
  void OpenFirmwareFile();
  // Info/Check file firmware: the loaded release's versions in a message.
  void CheckFileFirmware();
  // Info/Check radio firmware: the radio's versions in a message, the port
  // closed afterwards. Nothing (and no conversation) while the line is taken.
  std::optional<std::string> CheckRadioFirmware();
  // No update or write holds the line: a menu item may talk to the radio.
  bool LineFree() const;
  // The Flash menu, by hand against the bootloader (debug mode).
  void MenuOpenPort();
  void MenuClosePort();
  void BootModeRequest();
  void MenuBootloaderVersion();
  void MenuErase();
  // Starts the programming worker on the loaded controller image; its
  // notices must come back through OnFlashProgStatus. Holds the updating
  // state until the end notice.
  void MenuWrite(platform::MessageTarget* window);
  void OnFlashProgStatus(uintptr_t code, intptr_t value);
  void MenuRun();
  bool ManualWriteRunning() const { return manualWrite_; }

  // The Debug menu's radio commands (debug mode).
  void SendBootloaderReset();
  void SendZylIIReset();
  void MenuSetProgMode();
  void RateUp();
  void RateDown();
  void ReadRadioMacAddress();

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
  bool EnterProgModeWithRetries();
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
  // The MSM half.
  void OnBeginMsm();
  void HandleMsmMessage(uintptr_t code, intptr_t value);
  void OnMsmSetup();
  void OnLinkUp();
  void OnMsmUploadEnded(intptr_t value);
  void MsmFailureEnd();
  void OnRestoreAfterMsm();
  void OnWaitRestart();
  bool OpenMsmChannel();
  bool CloseMsmChannel();
  // `name` goes into the failure's log line, `request` into the success's.
  bool SendMsmChannelCommand(uint8_t command, const char* name, const char* request);
  bool EstablishRciLink();
  void ShowRadioInfo(bool full);
  // The MSM's serial number and build time as the link set-up delivered them.
  std::string MsmSerialNumberLine() const;
  std::string MsmBuiltLine() const;
  bool CheckMsmVersionAfterUpdate();
  // The MSM half's rate changes, with its pause between radio and PC.
  radiolink::LinkRateStep MsmRateStep();
  // The Debug menu's, without a pause.
  radiolink::LinkRateStep DebugRateStep();
  // The control head's step before the return to 9600; false when a head
  // may not follow.
  bool StepRateForHead(const radiolink::LinkRateStep& step);
  void PostStatus(uintptr_t code, intptr_t value = 0);
  // "COM" and the configured port's number.
  std::string PortName() const;
  // The configured port opened at the default rate for a menu item, and the
  // status bar brought up to date either way; false when it did not open.
  bool OpenPortAtDefaultRate();
  // The MSM version the link set-up delivered: "v1.2.3" and " (0xNN)".
  std::string LinkMsmVersionText() const;
  void PostQuit();
  void Post(uintptr_t code);
  // After a cancel no step starts: what would have come next becomes the
  // way out of the bootloader (the rate back first when it was raised).
  uintptr_t StepAfterCancel(uintptr_t code) const;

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

  mutable std::mutex settingsLock_;
  FlashPortSettings portSettings_;

  TZYCFile zebFile_;
  FirmwareImages images_;
  mutable std::mutex versionLock_;
  std::string radioDsPicVersion_;
  std::string radioMsmVersion_;
  std::string radioMsmVersionBefore_;
  // The MSM's major and minor number read by this Start, for the downgrade
  // warning; nothing when no link came up.
  std::optional<std::array<uint8_t, 2>> radioMsmNumbers_;

  std::mutex errorLock_;
  std::optional<std::string> errorSummary_;

  std::atomic<int> controlState_{kStateIdle};
  std::atomic<uint32_t> currentBaud_{kDefaultRate};
  std::atomic<bool> updateDsPic_{false};
  std::atomic<bool> updateMsm_{false};
  std::atomic<bool> dsPicWriteOk_{false};
  std::atomic<bool> dsPicVerifyOk_{false};
  std::atomic<bool> vokBackPort_{false};
  std::atomic<bool> msmUpdateOk_{false};
  std::atomic<bool> manualWrite_{false};  // the Flash menu's write runs

  // The worker. Its queue lives until the next worker starts, so late posts
  // from the UI thread land somewhere harmless.
  int phase_ = kPhaseStarted;  // worker only
  bool cancelled_ = false;     // worker only: the cancel holds to the end
  bool bootloaderConnected_ = false;  // worker only
  bool rateRaised_ = false;           // worker only: the bootloader may run above 9600
  bool resetDone_ = false;            // worker only: event 4 has run
  bool radioBaudRaised_ = false;      // worker only: the MSM half raised the radio's rate
  int msmProgressMax_ = 0;            // worker only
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
  platform::MessageTarget* msmNotify_ = &directNotify_;
  // Declared after everything it reaches, so it stops first.
  radiolink::MsmImageUpload upload_;

  // The connect ticker: the worker starts and stops it.
  platform::Event tickerStop_{true};
  std::thread ticker_;
};

}  // namespace flashupdate
