/*
 * Runs the MSM half of an update as worker steps. Begin enters programming mode and posts the
 * setup status. HandleMessage turns each status, the worker's own and the upload's, into log
 * lines, progress and the next step, and both its failure and completion paths post the restore
 * event. RestoreAfter returns the radio and PC to the default rate and resets the radio.
 * WaitRestart then re-enters programming mode and compares the MSM's reported version with the
 * file's, but only if this run's upload finished. updateOk_ and radioBaudRaised_ carry state from
 * one step to the next.
 */
#include "flashupdate/MsmHalf.h"

#include <cstdio>
#include <ctime>

#include "flashupdate/FirmwareContainer.h"
#include "flashupdate/FlashLine.h"
#include "flashupdate/FlashProg.h"
#include "flashupdate/RadioVersions.h"
#include "flashupdate/UpdateEvents.h"
#include "flashupdate/UpdateLog.h"
#include "flashupdate/UpdateTimings.h"
#include "flashupdate/UpdateView.h"
#include "flashupdate/VersionChecks.h"
#include "link/AppLayer.h"
#include "link/LinkRateStep.h"
#include "link/Radio.h"
#include "msm/MsmStatusText.h"
#include "msm/MsmTables.h"
#include "platform/Gcc12StringWarnings.h"
#include "platform/Hex.h"

namespace flashupdate {
namespace {

// Status texts come from the MSM table lookup; the code's signed value is passed on as unsigned.
std::string Text(intptr_t code) { return std::string(msm::MsmStatusText(static_cast<uint32_t>(code))); }

// The upload's result as its closing line names it: the lookup leaves
// success blank, which reads as a missing value there.
std::string ResultText(intptr_t code) { return code == 0 ? std::string(msm::kMsmStatusTextTable[0]) : Text(code); }

std::string ChannelStatusText(uint8_t status) {
  return status < msm::MsmStatusTexts.size() ? std::string(msm::MsmStatusTexts[status]) : "??";
}

// The log line of a channel command the radio did not take.
std::string ChannelCommandFailed(const char* command, uint8_t status) {
  // A zero status is reported as a timeout and any other as its text, e.g. "Failed to send OPEN
  // MSM channel command (timeout)".
  return std::string("Failed to send ") + command + " MSM channel command (" +
         (status != 0 ? ChannelStatusText(status) : "timeout") + ")";
}

// Local time as day/month/year hours:minutes:seconds; with a four-digit year the format yields 19
// characters, well inside the 32-byte buffer.
std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &local);
  return text;
}

// High byte, dot, low byte: 0x0203 reads "2.3".
std::string Dotted(uint16_t version) { return std::to_string(version >> 8) + "." + std::to_string(version & 0xFF); }

// Strips spaces only, not tabs; empty or all-space text gives an empty string.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The verbose log's account of a control-head step that the head cannot follow.
const char* HeadStepFailureText(radiolink::HeadStep step) {
  // Only the three failure steps have a text; any other step, a successful one included, gives
  // null, and StepRateForHead then logs nothing.
  switch (step) {
    case radiolink::HeadStep::PortLacksCustomRates:
      return "Serial port doesn't support desired baudrate";
    case radiolink::HeadStep::PortRefused:
      return "Unable to switch serial port to required baudrate";
    case radiolink::HeadStep::RadioRefused:
      return "Base rejected desired baudrate";
    default:
      return nullptr;
  }
}

}  // namespace

std::string MsmLinkVersionText(const TES_AppLayer& appLayer) {
  const auto& v = appLayer.SoftwareVersion;
  return MsmVersionText(v[0], v[1], v[2], appLayer.SoftwareVersionSuffix);
}

std::string MsmSerialNumberLine(const TES_AppLayer& appLayer) {
  std::string serial;
  // Each byte goes in as its decimal number with no separator, so bytes 1 and 23 read "123".
  for (uint8_t b : appLayer.HardwareSerialNumber) serial += std::to_string(b);
  return "\tHardware serial number: " + serial;
}

std::string MsmBuiltLine(const TES_AppLayer& l) {
  char built[48];
  // The year is zero-padded to four digits and every other field to two.
  std::snprintf(built, sizeof built, "%04u/%02u/%02u %02u:%02u:%02u", l.BuildYear, l.BuildMonth, l.BuildDay,
                l.BuildHour, l.BuildMinute, l.BuildSecond);
  return std::string("\tBuilt: ") + built;
}

MsmHalf::MsmHalf(const UpdateParts& parts, Worker& worker, platform::MessageTarget& notify)
    : parts_(parts), worker_(worker), notify_(&notify), upload_(parts.appLayer) {}

void MsmHalf::Log(const std::string& line) { parts_.log.Log(line); }

void MsmHalf::ReportError(const std::string& text) { parts_.log.ReportError(text); }

// The MSM half is marked running before anything else, so the worker hands it the statuses that
// follow. A failed programming-mode entry ends the worker without the restore step.
void MsmHalf::Begin() {
  worker_.SetMsmRunning(true);
  if (!worker_.EnterProgModeWithRetries()) {
    ReportError("Unable to put radio in prog mode.");
    parts_.view.SetCaption("");
    return worker_.PostQuit();
  }
  SleepMs(parts_.timings.afterProgModeMs);
  // The setup status carries the image length and comes back through the worker's queue to
  // HandleMessage, which calls OnSetup.
  worker_.PostStatus(kStatusMsmSetup, static_cast<intptr_t>(parts_.images.msmImage.size()));
}

void MsmHalf::HandleMessage(uintptr_t code, intptr_t value) {
  UpdateView& view = parts_.view;
  switch (code) {
    case kStatusMsmSetup:
      return OnSetup();
    case kStatusLinkBegun:
      return Log("RCI Link Establish initiated...");
    case kStatusLinkUp:
      return OnLinkUp();
    case radiolink::kMsmStatusRequestSent:
      Log("Writing MSM flash");
      // Until the setup status reports the block count, the bar runs over a fixed 10000 steps.
      progressMax_ = 10000;
      view.SetProgressRange(0, progressMax_);
      view.SetProgress(0);
      return Log("Init: " + Text(value));
    case radiolink::kMsmStatusSetup:
      // From here the range is the block count the upload reported, and block statuses set the
      // position within it.
      progressMax_ = static_cast<int>(value);
      view.SetProgressRange(0, progressMax_);
      view.SetProgress(0);
      return Log("Setup, numBlocks = " + std::to_string(value));
    case radiolink::kMsmStatusBlock:
    case radiolink::kMsmStatusCommitProgress:
      return view.SetProgress(static_cast<int>(value));
    case radiolink::kMsmStatusVerify:
      view.SetProgress(progressMax_);
      return Log("Verify: " + Text(value));
    case radiolink::kMsmStatusCommitting:
      // The commit phase restarts the bar on a 0..100 range; only a notice with value 0 is logged.
      progressMax_ = 100;
      view.SetProgressRange(0, progressMax_);
      view.SetProgress(0);
      if (value == 0) Log("Committing");
      return;
    case radiolink::kMsmStatusCommitWait:
      view.SetProgress(progressMax_);
      return Log("Commit complete: " + Text(value));
    case radiolink::kMsmStatusEnded:
      return OnUploadEnded(value);
    case radiolink::kMsmStatusFinished: {
      // The channel is closed before the result is recorded; updateOk_ is what WaitRestart later
      // checks before running the version check.
      CloseChannel();
      const std::string result = ResultText(value);
      // A blank result text drops its comma, so the line still ends with the time.
      Log("Write MSM complete: " + (result.empty() ? std::string() : result + ", ") + Now());
      updateOk_ = true;
      worker_.SetMsmRunning(false);
      view.SetCaption("Completed MSM flash update");
      return worker_.Post(kEventRestoreAfterMsm);
    }
    default:
      return Log("\t???2");
  }
}

void MsmHalf::OnSetup() {
  Log("Initialising");
  platform::Event& cancel = worker_.CancelEvent();
  // The cancel event is cleared before the application layer gets it, so a cancel left set from
  // earlier does not stop this upload.
  cancel.Reset();
  parts_.appLayer.SetAbortEvent(&cancel);
  // What the upload sends is the image it holds, whatever length a failed
  // load may have noted elsewhere.
  if (parts_.images.msmImage.empty()) {
    ReportError("Error writing the MSM firmware section.");
    return FailureEnd();
  }
  // Set before the attempt, so RestoreAfter steps the rate back even when the raise went only part
  // way.
  radioBaudRaised_ = true;
  Log("Need to change baud from " + std::to_string(kDefaultRate) + " to " + std::to_string(kMsmUploadRate));
  const radiolink::RateChange raised = RateStep().Raise(kMsmUploadRate, [this](bool confirmed) {
    if (confirmed) Log("Set radio baudrate, about to set PC baudrate to match");
  });
  // The PC side follows only when the radio confirmed the new rate; otherwise the PC stays at the
  // default rate.
  if (raised.radioConfirmed) {
    parts_.line.SetRate(kMsmUploadRate);
  } else {
    Log("Unable to increase radio baudrate. Continuing at default baud-rate?");
  }
  parts_.line.ShowStatus();
  // From here the upload's notices reach the current notify target as WM_MSM_UPDATE_STATUS
  // messages.
  parts_.appLayer.SetNotifyWindow(notify_, WM_MSM_UPDATE_STATUS);
  if (OpenChannel()) {
    Log("Opened channel to MSM");
    if (EstablishRciLink()) return;  // statuses 28 and 32 follow
  }
  // A failure to open the channel or to set up the link ends here; the close is still sent, then
  // the restore event is posted.
  ReportError("Could not establish connection with the MSM.");
  CloseChannel();
  FailureEnd();
}

void MsmHalf::OnLinkUp() {
  // Verbose runs log the MSM's full account, others only its software version.
  ShowRadioInfo(parts_.verbose);
  Log("Starting write, " + Now());
  const uint32_t result =
      upload_.StartImageUpdate(parts_.images.msmImage, static_cast<uint32_t>(parts_.images.msmImageParameter));
  // Writing-in-progress is the only start result that continues; the upload's later statuses drive
  // the rest.
  if (result == radiolink::kMsmWritingInProgress) return;
  ReportError("Unable to program the MSM firwmare.");
  KT_GCC12_STRING_RESTRICT_BEGIN
  Log("(" + Text(result) + ")");
  KT_GCC12_STRING_RESTRICT_END
  CloseChannel();
  FailureEnd();
}

void MsmHalf::OnUploadEnded(intptr_t value) {
  Log("\tWriting MSM flash complete: " + Text(value));
  if (value == radiolink::kMsmUploadOk) return;  // status 21 follows
  ReportError("Unable to program the MSM firwmare.");
  // The upload's own failure details, logged only when there are some.
  const std::string details = upload_.FailureText();
  if (!details.empty()) Log(details);
  CloseChannel();
  worker_.SetMsmRunning(false);
  parts_.view.SetCaption("MSM flash update failed");
  worker_.Post(kEventRestoreAfterMsm);
}

// Shared end of a failed setup or start: it posts the same restore event as the success path, but
// leaves updateOk_ unset.
void MsmHalf::FailureEnd() {
  worker_.SetMsmRunning(false);
  parts_.view.SetCaption("Can't update MSM flash");
  worker_.Post(kEventRestoreAfterMsm);
}

bool MsmHalf::OpenChannel() { return SendChannelCommand(TRadio::kMsmOpenChannel, "OPEN", "open"); }

bool MsmHalf::CloseChannel() { return SendChannelCommand(TRadio::kMsmCloseChannel, "CLOSE", "close"); }

// status stays zero unless the radio call sets it, and it names the failure's cause in the log.
bool MsmHalf::SendChannelCommand(uint8_t command, const char* name, const char* request) {
  uint8_t status = 0;
  if (parts_.radio.SendMsmChannelCommand(command, status)) {
    Log(std::string("Sent ") + request + " channel request to MSM");
    return true;
  }
  Log(ChannelCommandFailed(name, status));
  ReportError("Unable to establish communication with the MSM.");
  return false;
}

bool MsmHalf::EstablishRciLink() {
  // Status 28 is posted before the blocking set-up and 31 or 32 after it, so the queue carries the
  // attempt ahead of its result.
  worker_.PostStatus(kStatusLinkBegun, 0);
  const uint32_t result = parts_.appLayer.EstablishRciLink();
  if (result != kAppOk) {
    worker_.PostStatus(kStatusLinkFailed, result);
    ReportError("Unable to establish communication with the MSM.");
    return false;
  }
  worker_.PostStatus(kStatusLinkUp, 0);
  Log("RCI established OK");
  return true;
}

void MsmHalf::ShowRadioInfo(bool full) {
  const TES_AppLayer& l = parts_.appLayer;
  if (full) {
    Log("\tProtocol version: newest=" + Dotted(l.NewestProtocolVersion) +
        ", oldest=" + Dotted(l.OldestProtocolVersion));
    Log("\tSchema version: newest=" + Dotted(l.NewestSchemaVersion) + ", oldest=" + Dotted(l.OldestSchemaVersion));
    Log("\tHardware interface version: 0x" + platform::HexNumber(l.HardwareInterfaceVersion, 4));
    std::string schema;
    // SchemaText is read up to its first zero byte or its end, whichever comes first.
    for (uint8_t c : l.SchemaText) {
      if (c == 0) break;
      schema += static_cast<char>(c);
    }
    Log("\tSchema: " + schema);
  }
  Log("\tSoftware version: " + MsmLinkVersionText(l));
  if (!full) return;
  Log(MsmSerialNumberLine(l));
  Log(MsmBuiltLine(l));
}

void MsmHalf::RestoreAfter() {
  Log("Reverting radio baudrate");
  // Only a raised rate is stepped back; the flag is cleared first, so a second restore skips the
  // rate change.
  if (radioBaudRaised_) {
    radioBaudRaised_ = false;
    const radiolink::LinkRateStep step = RateStep();
    // The control-head step runs before the return to the start rate; when a head may not follow,
    // the user is told to reset the VOK by hand.
    if (!StepRateForHead(step)) {
      Log("If a VOK is connected it may not reset correctly");
      Log("Please reset the VOK manually");
    }
    // A failed radio reset is logged, in verbose runs only, but not acted on; the PC returns to
    // the default rate either way.
    step.ReturnToStartRate([this](bool restored) {
      if (parts_.verbose) {
        Log(restored ? "Set radio baudrate, about to set PC baudrate to match"
                     : "Failed to reset radio baudrate - assuming it worked");
      }
    });
    parts_.line.SetRate(kDefaultRate);
    parts_.line.ShowStatus();
  }
  Log("Resetting radio... waiting for it to restart");
  parts_.radio.ExitProgMode(false);
  worker_.Post(kEventWaitRestart);
}

void MsmHalf::WaitRestart() {
  parts_.view.SetCaption("Wait for radio reset");
  Log("Waiting for radio to reset...");
  // After a cancel the radio has been reset; there is nothing to check.
  if (!worker_.WaitRadioRestart()) return;
  // The check runs only when this update included the MSM image and its upload finished, and it
  // needs programming mode again after the restart.
  if (worker_.UpdatesMsm()) {
    if (updateOk_) {
      if (!worker_.EnterProgModeWithRetries()) {
        ReportError("Unable to put radio in prog mode.");
        parts_.view.SetCaption("");
        return worker_.PostQuit();
      }
      SleepMs(parts_.timings.afterProgModeMs);
      parts_.view.SetCaption("Check MSM F/W version");
      CheckVersionAfterUpdate();
    } else {
      parts_.view.SetCaption("Failed to flash MSM");
    }
  }
  worker_.PostQuit();
}

bool MsmHalf::CheckVersionAfterUpdate() {
  TRadio& radio = parts_.radio;
  const FirmwareImages& images = parts_.images;
  // The stored MSM version is cleared first, so a failed check leaves it empty; the pre-update
  // version is read for the comparison below.
  parts_.versions.SetMsm("");
  const std::string before = parts_.versions.MsmBefore();
  uint8_t status = 0;
  if (!radio.SendMsmChannelCommand(TRadio::kMsmQueryPresent, status)) {
    ReportError("Unable to verify the MSM firmware revision.");
    return false;
  }
  Log("MSM detected");
  bool matched = false;
  if (!radio.SendMsmChannelCommand(TRadio::kMsmOpenChannel, status)) {
    // Open statuses 0 and 2 report the update as failed; any other status reports that
    // verification failed and logs the status number.
    if (status == 0 || status == 2) {
      ReportError("Unable to update the MSM firmware.");
    } else {
      ReportError("Unable to verify the MSM firmware.");
      KT_GCC12_STRING_RESTRICT_BEGIN
      Log("(" + std::to_string(status) + ")");
      KT_GCC12_STRING_RESTRICT_END
    }
  } else if (parts_.appLayer.EstablishRciLink() != kAppOk) {
    Log("ERROR: Unable to communicate with MSM");
    parts_.view.ShowWarning("Unable to communicate with MSM.\nNOTE: If this persists, try power-cycling the radio.",
                            "Failed to talk to MSM");
  } else {
    const std::string version = MsmLinkVersionText(parts_.appLayer);
    parts_.versions.SetMsm(version);
    ParsedVersion file;
    const auto& v = parts_.appLayer.SoftwareVersion;
    // A match needs the file's version text to parse and its major, minor and build to equal the
    // MSM's three reported numbers; the suffix is not compared.
    if (ParseVersionText(images.fileMsmVersion, file) && file.major == v[0] && file.minor == v[1] &&
        file.build == v[2]) {
      Log("MSM firmware successfully updated to " + version);
      matched = true;
    } else {
      ReportError("Unable to update the MSM firmware.");
      // An unchanged version logs the expected one; a changed but wrong one logs the before, after
      // and expected versions.
      if (before == version) {
        Log("Expected " + images.fileMsmVersion + ", MSM has " + version);
      } else {
        Log("Was '" + before + "', is now '" + Trimmed(version) + "', expected '" + images.fileMsmVersion + "'");
      }
    }
  }
  // Once the MSM was detected, the close is sent whichever branch ran, and its result is ignored.
  radio.SendMsmChannelCommand(TRadio::kMsmCloseChannel, status);
  return matched;
}

// Each call builds a fresh step on the programming port, with the timings' pause between the
// radio's and the PC's rate change.
radiolink::LinkRateStep MsmHalf::RateStep() {
  return radiolink::LinkRateStep(parts_.prog.Port(), parts_.radio, parts_.timings.msmRateSwitchMs);
}

bool MsmHalf::StepRateForHead(const radiolink::LinkRateStep& step) {
  const radiolink::HeadStepResult head = step.StepForHead(parts_.line.Rate());
  // The PC line takes the step's rate when the head stepped or the radio refused; a port-side
  // failure leaves the line as it was.
  if (head.step == radiolink::HeadStep::Stepped || head.step == radiolink::HeadStep::RadioRefused) {
    parts_.line.SetRate(head.rate);
    parts_.line.ShowStatus();
  }
  const char* failure = HeadStepFailureText(head.step);
  if (failure != nullptr && parts_.verbose) Log(failure);
  return head.HeadFollows();
}

}  // namespace flashupdate
