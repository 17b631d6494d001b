// The Flash menu of debug mode: the bootloader driven step by step (port,
// boot-mode request, version, erase, write, run) and the end of a write
// started from it.

#include "flashupdate/FlashMenus.h"

#include "flashupdate/DspicSteps.h"
#include "flashupdate/FirmwareContainer.h"
#include "flashupdate/FlashLine.h"
#include "flashupdate/FlashProg.h"
#include "flashupdate/FlashUpdater.h"
#include "flashupdate/UpdateLog.h"
#include "flashupdate/UpdateView.h"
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

FlashMenus::FlashMenus(const UpdateParts& parts, Host& host) : parts_(parts), host_(host) {}

void FlashMenus::Log(const std::string& line) { parts_.log.Log(line); }

void FlashMenus::ReportError(const std::string& text) { parts_.log.ReportError(text); }

void FlashMenus::MenuOpenPort() {
  // Nothing happens while an update or write holds the line; a failed open is reported in a
  // message box.
  if (!host_.LineFree()) return;
  if (!parts_.line.OpenAtDefaultRate()) platform::ShowMessage("Unable to open serial port");
}

void FlashMenus::MenuClosePort() {
  if (!host_.LineFree()) return;
  parts_.prog.ClosePort();
  parts_.line.ShowStatus();
}

// Only allowed from the idle state. The pause lets the radio act on the request before the state
// changes; ack waiting is then turned off, so the receive thread hands every byte to the frame
// parser.
void FlashMenus::BootModeRequest() {
  if (host_.ControlStateValue() != kStateIdle || !host_.LineFree()) return;
  Log("KT7719 Enter Boot Mode");
  parts_.prog.SendBootModeRequest();
  SleepMs(kBootModeSettleMs);
  host_.SetControlState(kStateBootMode);
  parts_.prog.SetAckWait(false);
}

void FlashMenus::MenuBootloaderVersion() {
  if (!host_.LineFree()) return;
  platform::WaitFor("Waiting for the bootloader's version...",
                    [this] { ReadBootloaderVersion(parts_.prog, parts_.log); });
}

void FlashMenus::MenuErase() {
  if (host_.LineFree()) EraseFlash(parts_.prog, parts_.log);
}

void FlashMenus::MenuWrite(platform::MessageTarget* window) {
  // Without an image the worker would send blocks of filler to the bootloader.
  if (!parts_.images.dsPicImageValid) {
    platform::ShowMessage("No controller image is loaded: open a release file first.", "Write",
                          platform::DialogIcon::Warning);
    return;
  }
  if (!host_.LineFree()) {
    platform::ShowMessage("Operation already in progress", "Write", platform::DialogIcon::Warning);
    return;
  }
  const FlashMem& memory = parts_.prog.Memory();
  UpdateView& view = parts_.view;
  // Progress runs in program addresses from the operation start to its end; step notices move it
  // and a successful end sets it to the end.
  view.SetProgressRange(static_cast<int>(memory.OperationStart()), static_cast<int>(memory.OperationEnd()));
  view.SetProgress(static_cast<int>(memory.OperationStart()));
  Log("Writing...");
  // A cancel left set by an earlier run would otherwise stop this write at its first block.
  host_.CancelEvent().Reset();
  // Until its end notice the write holds the line: Start, File/Open, the
  // port dialog and the other radio items stay off.
  manualWrite_ = true;
  // The flag and state are set before the worker starts because its end notice clears them; if it
  // cannot start they are rolled back below.
  host_.SetControlState(kStateUpdating);
  if (!parts_.prog.StartWrite(host_.CancelEvent(), window, memory.ImageEnd(), memory.ImageStart(), nullptr)) {
    manualWrite_ = false;
    host_.SetControlState(kStateIdle);
    platform::ShowMessage("Operation already in progress", "Write", platform::DialogIcon::Warning);
  }
}

void FlashMenus::OnFlashProgStatus(uintptr_t code, intptr_t value) {
  if (code == kFlashProgStep) {
    parts_.view.SetProgress(static_cast<int>(value));
    return;
  }
  if (code != kFlashProgEnded) return;
  // exchange both clears the flag and tells whether this run came from MenuWrite; only such a run
  // goes on to verification. Results other than the three listed log nothing but still restore the
  // rate.
  const bool wasManualWrite = manualWrite_.exchange(false);
  if (value == kFlashProgOk) {
    parts_.view.SetProgress(static_cast<int>(parts_.prog.Memory().OperationEnd()));
    Log("OK");
  } else if (value == kFlashProgBlockRefused) {
    ReportError("Timeout occurred while writing to the Flash.");
  } else if (value == kFlashProgCancelled) {
    Log("Write cancelled");
  }

  Log("Restoring default baud-rate");
  // The bootloader is told first, while the PC still talks at the current rate; the port follows
  // only if the bootloader accepted, and the line's rate is recorded only when both succeed.
  if (parts_.prog.SetBaudRate(kDefaultRate)) {
    if (parts_.prog.SetPortBaud(kDefaultRate)) {
      Log("OK");
      parts_.line.SetRate(kDefaultRate);
    } else {
      Log("failed to reset programmer baud-rate");
    }
  } else {
    Log("failed to reset target baud-rate");
  }
  parts_.line.ShowStatus();

  if (value == kFlashProgOk && wasManualWrite) {
    // Verification, the security configuration byte and the start of the application run under a
    // busy state; a failed verification skips the rest without a message here.
    host_.SetControlState(kStateBusyOther);
    if (VerifyFlash(parts_.prog, parts_.images.dsPicImageCrc, parts_.commandLine.debugMode, parts_.log)) {
      if (parts_.prog.WriteConfigByte(kConfigSecurityAddress, kConfigSecurityValue)) {
        Log("Configuration Written");
        Log("*** Programming Complete ***");
        // The radio is started before the idle state closes the port.
        RunApplication();
        Log("Starting application");
        parts_.line.ShowStatus();
      } else {
        ReportError("Could not write the security bits to the Flash.");
      }
    }
  }
  // Every end notice, whatever its result, returns the tool to idle.
  host_.SetControlState(kStateIdle);
}

void FlashMenus::MenuRun() {
  if (!host_.LineFree()) return;
  RunApplication();
  parts_.line.ShowStatus();
  host_.SetControlState(kStateIdle);
}

void FlashMenus::RunApplication() {
  parts_.prog.Run();
  // The pause separates the run frame from the rate change, so the frame goes out at the
  // bootloader's rate.
  SleepMs(kAfterRunMs);
  Log("Restoring default baud-rate.");
  parts_.line.SetRate(kDefaultRate);
  parts_.prog.SetPortBaud(kDefaultRate);
}

}  // namespace flashupdate
