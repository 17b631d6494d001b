// The MSM half of an update on the worker: programming mode, the radio and
// the PC raised to 125000 baud, the MSM channel and the RCI link, the image
// upload (its statuses come back through the worker's queue), the channel
// closed, the rate restored, the radio reset and, after its restart, the
// check that the MSM reports the file's version.
#include <cstdio>
#include <ctime>

#include "flashupdate/FlashUpdater.h"
#include "link/AppLayer.h"
#include "link/LinkRateStep.h"
#include "link/Radio.h"
#include "msm/MsmStatusText.h"
#include "msm/MsmTables.h"
#include "platform/Hex.h"

namespace flashupdate {
namespace {

std::string Text(intptr_t code) { return std::string(msm::MsmStatusText(static_cast<uint32_t>(code))); }

std::string ChannelStatusText(uint8_t status) {
  return status < msm::MsmStatusTexts.size() ? std::string(msm::MsmStatusTexts[status]) : "??";
}

// The log line of a channel command the radio did not take.
std::string ChannelCommandFailed(const char* command, uint8_t status) {
  return std::string("Failed to send ") + command + " MSM channel command (" +
         (status != 0 ? ChannelStatusText(status) : "timeout") + ")";
}

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &local);
  return text;
}

std::string Dotted(uint16_t version) {
  return std::to_string(version >> 8) + "." + std::to_string(version & 0xFF);
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The verbose log's account of a control-head step that the head cannot follow.
const char* HeadStepFailureText(radiolink::HeadStep step) {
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

void FlashUpdater::PostStatus(uintptr_t code, intptr_t value) { queue_->Post(UM_UPDATE_STATUS, code, value); }

std::string FlashUpdater::LinkMsmVersionText() const {
  const auto& v = appLayer_.SoftwareVersion;
  return MsmVersionText(v[0], v[1], v[2], appLayer_.SoftwareVersionSuffix);
}

void FlashUpdater::OnBeginMsm() {
  phase_ = kPhaseMsm;
  if (!EnterProgModeWithRetries()) {
    ReportError("Unable to put radio in prog mode.");
    view_.SetCaption("");
    return PostQuit();
  }
  SleepMs(timings_.afterProgModeMs);
  PostStatus(kStatusMsmSetup, static_cast<intptr_t>(images_.msmImage.size()));
}

void FlashUpdater::HandleMsmMessage(uintptr_t code, intptr_t value) {
  switch (code) {
    case kStatusMsmSetup:
      return OnMsmSetup();
    case kStatusLinkBegun:
      return Log("RCI Link Establish initiated...");
    case kStatusLinkUp:
      return OnLinkUp();
    case radiolink::kMsmStatusRequestSent:
      Log("Writing MSM flash");
      msmProgressMax_ = 10000;
      view_.SetProgressRange(0, msmProgressMax_);
      view_.SetProgress(0);
      return Log("Init: " + Text(value));
    case radiolink::kMsmStatusSetup:
      msmProgressMax_ = static_cast<int>(value);
      view_.SetProgressRange(0, msmProgressMax_);
      view_.SetProgress(0);
      return Log("Setup, numBlocks = " + std::to_string(value));
    case radiolink::kMsmStatusBlock:
    case radiolink::kMsmStatusCommitProgress:
      return view_.SetProgress(static_cast<int>(value));
    case radiolink::kMsmStatusVerify:
      view_.SetProgress(msmProgressMax_);
      return Log("Verify: " + Text(value));
    case radiolink::kMsmStatusCommitting:
      msmProgressMax_ = 100;
      view_.SetProgressRange(0, msmProgressMax_);
      view_.SetProgress(0);
      if (value == 0) Log("Committing");
      return;
    case radiolink::kMsmStatusCommitWait:
      view_.SetProgress(msmProgressMax_);
      return Log("Commit complete: " + Text(value));
    case radiolink::kMsmStatusEnded:
      return OnMsmUploadEnded(value);
    case radiolink::kMsmStatusFinished:
      CloseMsmChannel();
      Log("Write MSM complete: " + Text(value) + ", " + Now());
      msmUpdateOk_ = true;
      phase_ = kPhaseBetweenSteps;
      view_.SetCaption("Completed MSM flash update");
      return Post(kEventRestoreAfterMsm);
    default:
      return Log("\t???2");
  }
}

void FlashUpdater::OnMsmSetup() {
  Log("Initialising");
  cancelEvent_.Reset();
  appLayer_.SetAbortEvent(&cancelEvent_);
  // What the upload sends is the image it holds, whatever length a failed
  // load may have noted elsewhere.
  if (images_.msmImage.empty()) {
    ReportError("Error writing the MSM firmware section.");
    return MsmFailureEnd();
  }
  radioBaudRaised_ = true;
  Log("Need to change baud from " + std::to_string(kDefaultRate) + " to " + std::to_string(kMsmUploadRate));
  const radiolink::RateChange raised = MsmRateStep().Raise(kMsmUploadRate, [this](bool confirmed) {
    if (confirmed) Log("Set radio baudrate, about to set PC baudrate to match");
  });
  if (raised.radioConfirmed) {
    currentBaud_ = kMsmUploadRate;
  } else {
    Log("Unable to increase radio baudrate. Continuing at default baud-rate?");
  }
  UpdatePortStatus();
  appLayer_.SetNotifyWindow(msmNotify_, WM_MSM_UPDATE_STATUS);
  if (OpenMsmChannel()) {
    Log("Opened channel to MSM");
    if (EstablishRciLink()) return;  // statuses 28 and 32 follow
  }
  ReportError("Could not establish connection with the MSM.");
  CloseMsmChannel();
  MsmFailureEnd();
}

void FlashUpdater::OnLinkUp() {
  ShowRadioInfo(verbose_);
  Log("Starting write, " + Now());
  const uint32_t result =
      upload_.StartImageUpdate(images_.msmImage, static_cast<uint32_t>(images_.msmImageParameter));
  if (result == radiolink::kMsmWritingInProgress) return;
  ReportError("Unable to program the MSM firwmare.");
  Log("(" + Text(result) + ")");
  CloseMsmChannel();
  MsmFailureEnd();
}

void FlashUpdater::OnMsmUploadEnded(intptr_t value) {
  Log("\tWriting MSM flash complete: " + Text(value));
  if (value == radiolink::kMsmUploadOk) return;  // status 21 follows
  ReportError("Unable to program the MSM firwmare.");
  const std::string details = upload_.FailureText();
  if (!details.empty()) Log(details);
  CloseMsmChannel();
  phase_ = kPhaseBetweenSteps;
  view_.SetCaption("MSM flash update failed");
  Post(kEventRestoreAfterMsm);
}

void FlashUpdater::MsmFailureEnd() {
  phase_ = kPhaseBetweenSteps;
  view_.SetCaption("Can't update MSM flash");
  Post(kEventRestoreAfterMsm);
}

bool FlashUpdater::OpenMsmChannel() { return SendMsmChannelCommand(TRadio::kMsmOpenChannel, "OPEN", "open"); }

bool FlashUpdater::CloseMsmChannel() { return SendMsmChannelCommand(TRadio::kMsmCloseChannel, "CLOSE", "close"); }

bool FlashUpdater::SendMsmChannelCommand(uint8_t command, const char* name, const char* request) {
  uint8_t status = 0;
  if (radio_.SendMsmChannelCommand(command, status)) {
    Log(std::string("Sent ") + request + " channel request to MSM");
    return true;
  }
  Log(ChannelCommandFailed(name, status));
  ReportError("Unable to establish communication with the MSM.");
  return false;
}

bool FlashUpdater::EstablishRciLink() {
  PostStatus(kStatusLinkBegun);
  const uint32_t result = appLayer_.EstablishRciLink();
  if (result != kAppOk) {
    PostStatus(kStatusLinkFailed, result);
    ReportError("Unable to establish communication with the MSM.");
    return false;
  }
  PostStatus(kStatusLinkUp);
  Log("RCI established OK");
  return true;
}

void FlashUpdater::ShowRadioInfo(bool full) {
  const TES_AppLayer& l = appLayer_;
  if (full) {
    Log("\tProtocol version: newest=" + Dotted(l.NewestProtocolVersion) + ", oldest=" + Dotted(l.OldestProtocolVersion));
    Log("\tSchema version: newest=" + Dotted(l.NewestSchemaVersion) + ", oldest=" + Dotted(l.OldestSchemaVersion));
    Log("\tHardware interface version: 0x" + platform::HexNumber(l.HardwareInterfaceVersion, 4));
    std::string schema;
    for (uint8_t c : l.SchemaText) {
      if (c == 0) break;
      schema += static_cast<char>(c);
    }
    Log("\tSchema: " + schema);
  }
  Log("\tSoftware version: " + LinkMsmVersionText());
  if (!full) return;
  Log(MsmSerialNumberLine());
  Log(MsmBuiltLine());
}

std::string FlashUpdater::MsmSerialNumberLine() const {
  std::string serial;
  for (uint8_t b : appLayer_.HardwareSerialNumber) serial += std::to_string(b);
  return "\tHardware serial number: " + serial;
}

std::string FlashUpdater::MsmBuiltLine() const {
  const TES_AppLayer& l = appLayer_;
  char built[48];
  std::snprintf(built, sizeof built, "%04u/%02u/%02u %02u:%02u:%02u", l.BuildYear, l.BuildMonth, l.BuildDay,
                l.BuildHour, l.BuildMinute, l.BuildSecond);
  return std::string("\tBuilt: ") + built;
}

void FlashUpdater::OnRestoreAfterMsm() {
  Log("Reverting radio baudrate");
  if (radioBaudRaised_) {
    radioBaudRaised_ = false;
    const radiolink::LinkRateStep step = MsmRateStep();
    if (!StepRateForHead(step)) {
      Log("If a VOK is connected it may not reset correctly");
      Log("Please reset the VOK manually");
    }
    step.ReturnToStartRate([this](bool restored) {
      if (verbose_) {
        Log(restored ? "Set radio baudrate, about to set PC baudrate to match"
                     : "Failed to reset radio baudrate - assuming it worked");
      }
    });
    currentBaud_ = kDefaultRate;
    UpdatePortStatus();
  }
  Log("Resetting radio... waiting for it to restart");
  radio_.ExitProgMode(false);
  Post(kEventWaitRestart);
}

void FlashUpdater::OnWaitRestart() {
  view_.SetCaption("Wait for radio reset");
  Log("Waiting for radio to reset...");
  // After a cancel the radio has been reset; there is nothing to check.
  if (cancelled_ || cancelEvent_.Wait(timings_.radioRestartMs)) {
    queue_->Post(UM_UPDATE_CANCEL, 0, 0);
    return;
  }
  if (updateMsm_) {
    if (msmUpdateOk_) {
      if (!EnterProgModeWithRetries()) {
        ReportError("Unable to put radio in prog mode.");
        view_.SetCaption("");
        return PostQuit();
      }
      SleepMs(timings_.afterProgModeMs);
      view_.SetCaption("Check MSM F/W version");
      CheckMsmVersionAfterUpdate();
    } else {
      view_.SetCaption("Failed to flash MSM");
    }
  }
  PostQuit();
}

bool FlashUpdater::CheckMsmVersionAfterUpdate() {
  std::string before;
  {
    std::lock_guard<std::mutex> lock(versionLock_);
    radioMsmVersion_.clear();
    before = radioMsmVersionBefore_;
  }
  uint8_t status = 0;
  if (!radio_.SendMsmChannelCommand(TRadio::kMsmQueryPresent, status)) {
    ReportError("Unable to verify the MSM firmware revision.");
    return false;
  }
  Log("MSM detected");
  bool matched = false;
  if (!radio_.SendMsmChannelCommand(TRadio::kMsmOpenChannel, status)) {
    if (status == 0 || status == 2) {
      ReportError("Unable to update the MSM firmware.");
    } else {
      ReportError("Unable to verify the MSM firmware.");
      Log("(" + std::to_string(status) + ")");
    }
  } else if (appLayer_.EstablishRciLink() != kAppOk) {
    Log("ERROR: Unable to communicate with MSM");
    view_.ShowWarning("Unable to communicate with MSM.\nNOTE: If this persists, try power-cycling the radio.",
                      "Failed to talk to MSM");
  } else {
    const std::string version = LinkMsmVersionText();
    {
      std::lock_guard<std::mutex> lock(versionLock_);
      radioMsmVersion_ = version;
    }
    ParsedVersion file;
    const auto& v = appLayer_.SoftwareVersion;
    if (ParseVersionText(images_.fileMsmVersion, file) && file.major == v[0] && file.minor == v[1] &&
        file.build == v[2]) {
      Log("MSM firmware successfully updated to " + version);
      matched = true;
    } else {
      ReportError("Unable to update the MSM firmware.");
      if (before == version) {
        Log("Expected " + images_.fileMsmVersion + ", MSM has " + version);
      } else {
        Log("Was '" + before + "', is now '" + Trimmed(version) + "', expected '" + images_.fileMsmVersion + "'");
      }
    }
  }
  radio_.SendMsmChannelCommand(TRadio::kMsmCloseChannel, status);
  return matched;
}

radiolink::LinkRateStep FlashUpdater::MsmRateStep() {
  return radiolink::LinkRateStep(prog_.Port(), radio_, timings_.msmRateSwitchMs);
}

bool FlashUpdater::StepRateForHead(const radiolink::LinkRateStep& step) {
  const radiolink::HeadStepResult head = step.StepForHead(currentBaud_);
  if (head.step == radiolink::HeadStep::Stepped || head.step == radiolink::HeadStep::RadioRefused) {
    currentBaud_ = head.rate;
    UpdatePortStatus();
  }
  const char* failure = HeadStepFailureText(head.step);
  if (failure != nullptr && verbose_) Log(failure);
  return head.HeadFollows();
}

}  // namespace flashupdate
