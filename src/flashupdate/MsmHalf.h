#pragma once
// The MSM half of an update, on the update worker: programming mode, the
// radio and the PC raised to 125000 baud, the MSM channel and the RCI link,
// the image upload (its statuses come back through the worker's queue), the
// channel closed, the rate restored, the radio reset and, after its restart,
// the check that the MSM reports the file's version. Besides, the MSM's
// account of itself as the link set-up delivered it.

#include <atomic>
#include <cstdint>
#include <string>

#include "flashupdate/UpdateParts.h"
#include "link/LinkRateStep.h"
#include "link/MsmImageUpload.h"
#include "platform/Event.h"
#include "platform/Messages.h"

namespace flashupdate {

// The MSM upload's notices to the window.
inline constexpr unsigned WM_MSM_UPDATE_STATUS = 2231;
// Statuses the worker posts itself during the MSM half.
enum MsmHalfStatus : uintptr_t {
  kStatusMsmSetup = 27,  // value: the image length
  kStatusLinkBegun = 28,
  kStatusLinkFailed = 31,  // value: the link set-up's result
  kStatusLinkUp = 32,
};
inline constexpr uint32_t kMsmUploadRate = 125000;

// The MSM version the link set-up delivered: "v1.2.3" and " (0xNN)".
std::string MsmLinkVersionText(const TES_AppLayer& appLayer);
// The MSM's serial number and build time as the link set-up delivered them.
std::string MsmSerialNumberLine(const TES_AppLayer& appLayer);
std::string MsmBuiltLine(const TES_AppLayer& appLayer);

class MsmHalf {
 public:
  // What the MSM half needs of the worker it runs on.
  class Worker {
   public:
    virtual ~Worker() = default;
    // The worker's next event, a status of its own, its end.
    virtual void Post(uintptr_t event) = 0;
    virtual void PostStatus(uintptr_t code, intptr_t value) = 0;
    virtual void PostQuit() = 0;
    // The worker hands its messages to the MSM half from now on (true), or
    // the update is between steps (false).
    virtual void SetMsmRunning(bool running) = 0;
    virtual bool EnterProgModeWithRetries() = 0;
    // Waits out the radio's restart; false when a cancel ends the update.
    virtual bool WaitRadioRestart() = 0;
    // The user chose the MSM's image for this update.
    virtual bool UpdatesMsm() const = 0;
    // Set by a cancel; the upload stops on it.
    virtual platform::Event& CancelEvent() = 0;
  };

  // Where the upload posts its notices until SetNotifyTarget names another.
  MsmHalf(const UpdateParts& parts, Worker& worker, platform::MessageTarget& notify);
  MsmHalf(const MsmHalf&) = delete;
  MsmHalf& operator=(const MsmHalf&) = delete;

  void SetUploadTimings(const radiolink::MsmUploadTimings& timings) { upload_.SetTimings(timings); }
  // The upload's notices must come back to the worker as statuses.
  void SetNotifyTarget(platform::MessageTarget& target) { notify_ = &target; }

  // A new Start: no result yet.
  void ClearResult() { updateOk_ = false; }
  // A new worker: the radio runs at the rate it started at.
  void ForgetRaisedRate() { radioBaudRaised_ = false; }
  bool UpdateOk() const { return updateOk_; }
  // The upload ended at once, without further notices.
  void StopUpload() { upload_.Stop(); }

  // The worker's steps.
  void Begin();
  void HandleMessage(uintptr_t code, intptr_t value);
  bool CloseChannel();
  void RestoreAfter();
  void WaitRestart();

 private:
  void Log(const std::string& line);
  void ReportError(const std::string& text);
  void OnSetup();
  void OnLinkUp();
  void OnUploadEnded(intptr_t value);
  void FailureEnd();
  bool OpenChannel();
  // `name` goes into the failure's log line, `request` into the success's.
  bool SendChannelCommand(uint8_t command, const char* name, const char* request);
  bool EstablishRciLink();
  void ShowRadioInfo(bool full);
  bool CheckVersionAfterUpdate();
  // The MSM half's rate changes, with its pause between radio and PC.
  radiolink::LinkRateStep RateStep();
  // The control head's step before the return to 9600; false when a head
  // may not follow.
  bool StepRateForHead(const radiolink::LinkRateStep& step);

  UpdateParts parts_;
  Worker& worker_;
  platform::MessageTarget* notify_;
  std::atomic<bool> updateOk_{false};
  bool radioBaudRaised_ = false;  // worker only
  int progressMax_ = 0;           // worker only
  // Declared after everything it reaches, so it stops first.
  radiolink::MsmImageUpload upload_;
};

}  // namespace flashupdate
