// The Flash menu of debug mode: the bootloader driven step by step (port,
// boot-mode request, version, erase, write, run) and the end of a write
// started from it.

#include "flashupdate/DspicSteps.h"
#include "flashupdate/FlashUpdater.h"
#include "link/Radio.h"
#include "platform/Dialogs.h"
#include "platform/LongWait.h"

namespace flashupdate {

namespace {

constexpr int kBootModeSettleMs = 200;
constexpr int kAfterRunMs = 100;
// The configuration word and value that lock the programmed controller.
constexpr uint32_t kConfigSecurityAddress = 0xF80004;
constexpr uint8_t kConfigSecurityValue = 0xFC;

}  // namespace

void FlashUpdater::MenuOpenPort() {
  if (!LineFree()) return;
  if (!OpenPortAtDefaultRate()) platform::ShowMessage("Unable to open serial port");
}

void FlashUpdater::MenuClosePort() {
  if (!LineFree()) return;
  prog_.ClosePort();
  UpdatePortStatus();
}

void FlashUpdater::BootModeRequest() {
  if (controlState_ != kStateIdle || !LineFree()) return;
  Log("KT7719 Enter Boot Mode");
  prog_.SendBootModeRequest();
  SleepMs(kBootModeSettleMs);
  SetControlState(kStateBootMode);
  prog_.SetAckWait(false);
}

void FlashUpdater::MenuBootloaderVersion() {
  if (!LineFree()) return;
  platform::WaitFor("Waiting for the bootloader's version...", [this] { ReadBootloaderVersion(prog_, *this); });
}

void FlashUpdater::MenuErase() {
  if (LineFree()) EraseFlash(prog_, *this);
}

void FlashUpdater::MenuWrite(platform::MessageTarget* window) {
  // Without an image the worker would send blocks of filler to the bootloader.
  if (!images_.dsPicImageValid) {
    platform::ShowMessage("No controller image is loaded: open a release file first.", "Write",
                          platform::DialogIcon::Warning);
    return;
  }
  if (!LineFree()) {
    platform::ShowMessage("Operation already in progress", "Write", platform::DialogIcon::Warning);
    return;
  }
  const FlashMem& memory = prog_.Memory();
  view_.SetProgressRange(static_cast<int>(memory.OperationStart()), static_cast<int>(memory.OperationEnd()));
  view_.SetProgress(static_cast<int>(memory.OperationStart()));
  Log("Writing...");
  cancelEvent_.Reset();
  // Until its end notice the write holds the line: Start, File/Open, the
  // port dialog and the other radio items stay off.
  manualWrite_ = true;
  SetControlState(kStateUpdating);
  if (!prog_.StartWrite(cancelEvent_, window, memory.ImageEnd(), memory.ImageStart(), nullptr)) {
    manualWrite_ = false;
    SetControlState(kStateIdle);
    platform::ShowMessage("Operation already in progress", "Write", platform::DialogIcon::Warning);
  }
}

void FlashUpdater::OnFlashProgStatus(uintptr_t code, intptr_t value) {
  if (code == kFlashProgStep) {
    view_.SetProgress(static_cast<int>(value));
    return;
  }
  if (code != kFlashProgEnded) return;
  const bool wasManualWrite = manualWrite_.exchange(false);
  if (value == kFlashProgOk) {
    view_.SetProgress(static_cast<int>(prog_.Memory().OperationEnd()));
    Log("OK");
  } else if (value == kFlashProgBlockRefused) {
    ReportError("Timeout occurred while writing to the Flash.");
  } else if (value == kFlashProgCancelled) {
    Log("Write cancelled");
  }

  Log("Restoring default baud-rate");
  if (prog_.SetBaudRate(kDefaultRate)) {
    if (prog_.SetPortBaud(kDefaultRate)) {
      Log("OK");
      currentBaud_ = kDefaultRate;
    } else {
      Log("failed to reset programmer baud-rate");
    }
  } else {
    Log("failed to reset target baud-rate");
  }
  UpdatePortStatus();

  if (value == kFlashProgOk && wasManualWrite) {
    SetControlState(kStateBusyOther);
    if (VerifyFlash(prog_, images_.dsPicImageCrc, commandLine_.debugMode, *this)) {
      if (prog_.WriteConfigByte(kConfigSecurityAddress, kConfigSecurityValue)) {
        Log("Configuration Written");
        Log("*** Programming Complete ***");
        // The radio is started before the idle state closes the port.
        prog_.Run();
        SleepMs(kAfterRunMs);
        Log("Restoring default baud-rate.");
        currentBaud_ = kDefaultRate;
        prog_.SetPortBaud(kDefaultRate);
        Log("Starting application");
        UpdatePortStatus();
      } else {
        ReportError("Could not write the security bits to the Flash.");
      }
    }
  }
  SetControlState(kStateIdle);
}

void FlashUpdater::MenuRun() {
  if (!LineFree()) return;
  prog_.Run();
  SleepMs(kAfterRunMs);
  Log("Restoring default baud-rate.");
  currentBaud_ = kDefaultRate;
  prog_.SetPortBaud(kDefaultRate);
  UpdatePortStatus();
  SetControlState(kStateIdle);
}

}  // namespace flashupdate
