// The update worker's state machine: one handler per message, in posting
// order. Events are the worker's own steps; statuses come from the
// operation running in the current phase and count only there.

#include "flashupdate/DspicSteps.h"
#include "flashupdate/FlashUpdater.h"
#include "link/Radio.h"
#include "platform/Gcc12StringWarnings.h"

namespace flashupdate {
namespace {

const std::string kRestorePrefix = "Restoring default baud-rate: ";

}  // namespace

void FlashUpdater::Post(uintptr_t code) { queue_->Post(UM_UPDATE_EVENT, code, 0); }

uintptr_t FlashUpdater::StepAfterCancel(uintptr_t code) const {
  switch (code) {
    case kEventRaiseRate:
    case kEventErase:
    case kEventWrite:
    case kEventVerify:
    case kEventRestoreRate:
      return rateRaised_ ? kEventRestoreRate : kEventResetFromBootloader;
    default:
      return code;
  }
}

void FlashUpdater::HandleMessage(const platform::Message& message) {
  if (message.id == UM_UPDATE_CANCEL) return HandleCancel();
  if (phase_ == kPhaseWriting) {
    view_.SetCaption("Flashing dsPIC");
    // Only the programming worker's notices count while it runs.
    if (message.id == UM_UPDATE_STATUS) HandleWriteStatus(message.wParam, message.lParam);
    return;
  }
  if (phase_ == kPhaseMsm) {
    view_.SetCaption("Flashing MSM");
    return msm_.HandleMessage(message.wParam, message.lParam);
  }
  // A late status of an ended operation: an upload status that was queued
  // behind a cancel must not pass for one of the worker's own events.
  if (message.id != UM_UPDATE_EVENT) return;
  if (cancelled_ && phase_ == kPhaseStarted) return;  // nothing has begun; the quit follows
  HandleEvent(cancelled_ ? StepAfterCancel(message.wParam) : message.wParam);
}

void FlashUpdater::HandleCancel() {
  cancelled_ = true;
  cancelEvent_.Set();
  if (phase_ == kPhaseConnecting) {
    StopBootloaderConnect();
    prog_.SetAckWait(false);
    view_.SetProgress(0);
    return PostQuit();
  }
  if (phase_ == kPhaseWriting) return;  // the write stops at its next block and reports
  if (phase_ == kPhaseMsm) {
    // The upload (if one runs) stops on the cancel event at its next wait;
    // the radio gets its rate back and leaves programming mode.
    msm_.CloseChannel();
    phase_ = kPhaseBetweenSteps;
    return Post(kEventRestoreAfterMsm);
  }
  // Between steps: the step already queued (if any) turns into the way out;
  // with none queued the way out starts here.
  if (!bootloaderConnected_) return PostQuit();
  if (!resetDone_) Post(StepAfterCancel(kEventErase));
}

void FlashUpdater::HandleEvent(uintptr_t code) {
  switch (phase_) {
    case kPhaseStarted:
      if (code == kEventConnect) {
        vokBackPort_ = false;
        phase_ = kPhaseConnecting;
        StartBootloaderConnect();
      } else if (code == kEventAlreadyConnected) {
        phase_ = kPhaseConnecting;
        Post(kEventConnected);
      } else if (code == kEventBeginMsm) {
        msm_.Begin();
      }
      return;
    case kPhaseConnecting:
      if (code == kEventConnected) {
        StopBootloaderConnect();
        phase_ = kPhaseConnected;
        bootloaderConnected_ = true;
        Log("Connected to radio bootloader");
        SleepMs(timings_.afterConnectMs);
        uint8_t major = 0, minor = 0;
        if (ReadBootloaderVersion(prog_, *this, &major, &minor) ||
            ReadBootloaderVersion(prog_, *this, &major, &minor)) {
          KT_GCC12_STRING_RESTRICT_BEGIN
          view_.SetStatusPanel(kPanelBootloader, "v" + std::to_string(major) + "." + std::to_string(minor));
          KT_GCC12_STRING_RESTRICT_END
          Post(kEventRaiseRate);
        } else {
          ReportError("Unable to connect to the bootloader.");
          PostQuit();
        }
        return;
      }
      if (code == kEventConnectTimeout) {
        StopBootloaderConnect();
        Log("Timeout while attempting to connect to radio bootloader");
        ReportError("Timeout occurred when connecting to the bootloader.");
        phase_ = kPhaseBetweenSteps;
        Post(kEventResetFromBootloader);
        return;
      }
      break;
    case kPhaseBetweenSteps:
    case kPhaseConnected:
      break;
    default:
      Log("???3");
      phase_ = kPhaseBetweenSteps;
      Post(kEventResetFromBootloader);
      return;
  }
  switch (code) {
    case kEventResetFromBootloader:
      return OnResetFromBootloader();
    case kEventRaiseRate:
      return OnRaiseRate();
    case kEventRestoreRate:
      return OnRestoreRate();
    case kEventErase:
      return OnErase();
    case kEventWrite:
      return OnWrite();
    case kEventVerify:
      return OnVerify();
    case kEventRestoreAfterMsm:
      return msm_.RestoreAfter();
    case kEventWaitRestart:
      return msm_.WaitRestart();
    default:
      return;
  }
}

void FlashUpdater::OnResetFromBootloader() {
  if (resetDone_) return;
  resetDone_ = true;
  view_.SetCaption("Resetting from bootloader");
  Log("Resetting radio from bootloader");
  prog_.Run();
  SleepMs(timings_.afterRunMs);
  line_.SetRate(kDefaultRate);
  prog_.SetPortBaud(kDefaultRate);
  rateRaised_ = false;
  bootloaderConnected_ = false;
  UpdatePortStatus();
  if (commandLine_.debugMode) {
    Log(std::string("RESULT: dsPIC write? ") + (dsPicWriteOk_ ? "Y" : "N") + ", verify? " +
        (dsPicVerifyOk_ ? "Y" : "N"));
  }
  view_.SetCaption(dsPicWriteOk_ && dsPicVerifyOk_ ? "Updated dsPIC flash OK" : "Failed to update dsPIC flash");
  SleepMs(timings_.afterResetCaptionMs);
  if (!updateMsm_ || cancelled_) return PostQuit();
  view_.SetCaption("Wait for radio reset");
  Log("Waiting for radio to reset...");
  cancelEvent_.Reset();
  // After a cancel the MSM half does not start.
  if (!WaitRadioRestart()) return;
  view_.SetCaption("About to flash MSM firmware");
  phase_ = kPhaseStarted;
  Post(kEventBeginMsm);
}

void FlashUpdater::OnRaiseRate() {
  uint32_t rate = static_cast<uint32_t>(line_.Settings().maxBaudRate);
  if (rate > kBootloaderRateLimit) rate = kBootloaderRateLimit;
  Log("Setting baud-rate to " + std::to_string(rate));
  vokBackPort_ = radio_.SendVokBaudRate(kDefaultRate);
  if (vokBackPort_) Log("VOK connection via VOK backport");
  prog_.SendSyncBytes();
  rateRaised_ = true;
  if (!prog_.SetBaudRate(rate)) {
    // The update cannot go on at a rate the bootloader did not take.
    ReportError("Failed to set dsPIC baud-rate");
    Post(kEventResetFromBootloader);
    SleepMs(timings_.afterRateChangeMs);
    return;
  }
  Log("Set dsPIC baud-rate OK");
  if (vokBackPort_) {
    if (radio_.SendVokBaudRate(rate)) {
      Log("VOK baud-rate change ok");
    } else {
      Log("No VOK detected now! restoring old baud-rate");
      FallBackToDefaultRate();
      Post(kEventErase);
      SleepMs(timings_.afterRateChangeMs);
      return;
    }
  }
  if (prog_.SetPortBaud(rate)) {
    line_.SetRate(rate);
    UpdatePortStatus();
    Log("Changed COM-port baud-rate OK");
  } else {
    Log("Port fail, restoring old baud-rate");
    FallBackToDefaultRate();
  }
  Post(kEventErase);
  SleepMs(timings_.afterRateChangeMs);
}

void FlashUpdater::FallBackToDefaultRate() {
  line_.SetRate(kDefaultRate);
  prog_.SetBaudRate(kDefaultRate);
  rateRaised_ = false;
  UpdatePortStatus();
}

void FlashUpdater::OnRestoreRate() {
  rateRaised_ = false;  // tried once; a failure is reported, not repeated
  const uintptr_t next = dsPicWriteOk_ && !cancelled_ ? kEventVerify : kEventResetFromBootloader;
  if (!prog_.SetBaudRate(kDefaultRate)) {
    Log(kRestorePrefix + "failed to reset target baud-rate");
    return Post(next);
  }
  if (vokBackPort_) {
    if (radio_.SendVokBaudRate(kDefaultRate)) {
      Log(kRestorePrefix + "VOK OK");
    } else {
      // The radio still has to leave its bootloader; the head passes the
      // reset on only at the rate it stayed at, so the port keeps it.
      ReportError(kRestorePrefix + "VOK fail");
      return Post(kEventResetFromBootloader);
    }
  }
  if (prog_.SetPortBaud(kDefaultRate)) {
    Log(kRestorePrefix + "OK");
    line_.SetRate(kDefaultRate);
    UpdatePortStatus();
  } else {
    Log(kRestorePrefix + "failed to reset programmer baud-rate");
  }
  Post(next);
}

void FlashUpdater::OnErase() {
  view_.SetCaption("Erasing dsPIC");
  if (prog_.Erase()) {
    Log("Erasing dsPIC flash: OK");
    Post(kEventWrite);
  } else {
    ReportError("Unable to erase the radio.");
    PostQuit();
  }
}

void FlashUpdater::OnWrite() {
  view_.SetCaption("Starting dsPIC flashing");
  const FlashMem& memory = prog_.Memory();
  view_.SetProgressRange(static_cast<int>(memory.ImageStart()), static_cast<int>(memory.ImageEnd()));
  view_.SetProgress(static_cast<int>(memory.ImageStart()));
  Log("Writing commenced...");
  if (!prog_.StartWrite(cancelEvent_, nullptr, memory.ImageEnd(), memory.ImageStart(), queue_.get())) {
    ReportError("Timeout occurred when writing to the radio.");
    phase_ = kPhaseBetweenSteps;
    return Post(rateRaised_ ? kEventRestoreRate : kEventResetFromBootloader);
  }
  phase_ = kPhaseWriting;
}

void FlashUpdater::HandleWriteStatus(uintptr_t code, intptr_t value) {
  switch (code) {
    case kFlashProgStarted:
      Log(value == kFlashProgEncryptedWrite ? "Started writing..." : "Unknown message?");
      return;
    case kFlashProgStep:
      view_.SetProgress(static_cast<int>(value));
      return;
    case kFlashProgEnded:
      break;
    default:
      return;
  }
  if (value == kFlashProgOk) {
    Log("Write complete OK");
    dsPicWriteOk_ = true;
  } else if (value == kFlashProgBlockRefused) {
    ReportError("Timeout occurred when writing to the radio.");
  } else if (value == kFlashProgCancelled) {
    Log("Write cancelled");
  } else {
    Log("unknown message?");
  }
  phase_ = kPhaseBetweenSteps;
  // The rate goes back down either way, so that the reset and any later
  // recovery find the radio at 9600.
  if (dsPicWriteOk_ && !cancelled_) return Post(kEventRestoreRate);
  Post(rateRaised_ ? kEventRestoreRate : kEventResetFromBootloader);
}

void FlashUpdater::OnVerify() {
  dsPicVerifyOk_ = VerifyFlash(prog_, images_.dsPicImageCrc, commandLine_.debugMode, *this);
  Post(kEventResetFromBootloader);
}

}  // namespace flashupdate
