// The Start button: prepares one update on the UI thread and hands it to
// the worker.

#include "flashupdate/DspicSteps.h"
#include "flashupdate/FlashUpdater.h"
#include "link/AppLayer.h"
#include "link/Radio.h"
#include "platform/Dialogs.h"
#include "platform/Gcc12StringWarnings.h"
#include "platform/LongCursor.h"

namespace flashupdate {
namespace {

// The closing rule for most aborted starts; a few paths log rules of other lengths.
const std::string kRule = "===================================";

// Shows a warning box with Yes and No and returns true only for Yes; any other result counts as
// No.
bool AskYesNo(const std::string& text, const std::string& caption) {
  return platform::ShowMessage(text, caption, platform::DialogIcon::Warning,
                               platform::kButtonYes | platform::kButtonNo) == platform::DialogResult::Yes;
}

}  // namespace

// Up to five tries back to back with no wait between them; false only after the fifth failure.
bool FlashUpdater::EnterProgModeWithRetries() {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (radio_.EnterProgMode()) return true;
  }
  return false;
}

// Every failed preparation step ends here, returning the controls to the idle state so that Start
// can be pressed again.
void FlashUpdater::EndPreparation() { SetControlState(kStateIdle); }

// Reads the MAC, the radio type and the dsPIC version in that order and stops at the first failure
// with an error and a log rule. A MAC that fails the vendor-prefix check goes on only if the user
// answers Yes. On success the dsPIC version is stored for the image choice and the calibration
// check.
bool FlashUpdater::IdentifyRadio() {
  view_.SetCaption("Retrieving radio MAC");
  std::array<uint8_t, 6> mac{};
  if (!radio_.ReadMacAddress(mac)) {
    ReportError("Unable to retrieve radio MAC address.");
    Log(kRule);
    return false;
  }
  if (!CheckMacVendorPrefix(mac) &&
      !AskYesNo("MAC address appears to be invalid - " + MacAddressText(mac) + "\n\rDo you wish to continue?",
                "Read MAC Address")) {
    ReportError("Invalid MAC address - user abort.");
    Log(kRule);
    return false;
  }

  view_.SetCaption("Retrieving radio info");
  std::string type;
  if (!radio_.ReadRadioTypeText(type)) {
    ReportError("Unable to determine the radio type.");
    Log(kRule);
    return false;
  }
  Log("Radio: " + type);
  // Only types that begin with "KT" pass; a type shorter than two characters compares unequal and
  // fails too.
  if (type.compare(0, 2, "KT") != 0) {
    ReportError("Unable to determine the radio type.");
    Log("(" + type + ")");
    Log("================================================");
    return false;
  }

  if (!radio_.ReadVersion()) {
    ReportError("Unable to determine the firmware revision.");
    Log(std::string(kLongestLogRule));
    return false;
  }
  std::string version;
  radio_.GetVersionText(version);
  versions_.SetDsPic(version);
  Log("Radio dsPIC Firmware: " + version);
  return true;
}

// Probes for an MSM and, when one answers, opens its channel, brings up the RCI link and records
// its version; the result says whether Start may go on. No MSM, or a channel refused with status
// 2, still goes on. A failed link asks the user, and any other refused channel stops the start.
// The channel is closed whenever the presence query succeeded, whatever happened after it.
bool FlashUpdater::CheckMsm() {
  bool goOn = false;
  uint8_t status = 0;
  if (!radio_.SendMsmChannelCommand(TRadio::kMsmQueryPresent, status)) {
    Log("No MSM detected");
    goOn = true;
  } else {
    Log("MSM detected");
    if (radio_.SendMsmChannelCommand(TRadio::kMsmOpenChannel, status)) {
      if (appLayer_.EstablishRciLink() != kAppOk) {
        Log("ERROR: Unable to communicate with MSM");
        goOn = AskYesNo(
            "Unable to communicate with MSM.  Continue anyway?\nNOTE: If this persists, try power-cycling the radio "
            "before re-trying.",
            "Failed to talk to MSM");
      } else {
        versions_.SetMsmFound(MsmLinkVersionText(appLayer_),
                              {appLayer_.SoftwareVersion[0], appLayer_.SoftwareVersion[1]});
        goOn = true;
      }
    } else if (status == 2) {
      Log("ERROR: Requesting MSM channel, no MSM detected?");
      goOn = true;
    } else {
      ReportError("Unable to establish communication with the MSM.");
      KT_GCC12_STRING_RESTRICT_BEGIN
      if (status != 0) Log("(" + std::to_string(status) + ")");
      KT_GCC12_STRING_RESTRICT_END
    }
    radio_.SendMsmChannelCommand(TRadio::kMsmCloseChannel, status);
  }
  // Without an MSM link, only the label is logged, since Clear in ResetForStart emptied the
  // version.
  Log("Radio MSM Firmware: " + versions_.Msm());
  return goOn;
}

// Prepares the update on the UI thread: reset, connect, file load, image choice or recovery,
// confirmation and calibration upgrade, then starts the worker and posts its first event. Any
// failing step returns through EndPreparation. A press while the worker runs is ignored.
void FlashUpdater::Start() {
  if (workerRunning_) return;
  ResetForStart();
  bool recovery = false;
  {
    // The hourglass lasts only for the connect; the block's end removes it before the file load
    // and the dialogs.
    platform::LongCursor hourglass;
    if (!ConnectForStart(recovery)) return EndPreparation();
  }

  view_.SetCaption("Reading file");
  if (!LoadReleaseForStart()) return EndPreparation();
  view_.SetCaption("Initialising");

  // A normal start begins with a bootloader connect, while recovery may begin already connected.
  // With no dsPIC update chosen, the worker goes straight to the MSM half.
  uintptr_t firstEvent = kEventConnect;
  if (recovery) {
    const std::optional<uintptr_t> first = PrepareRecovery();
    if (!first) return EndPreparation();
    firstEvent = *first;
  } else if (!ChooseImages()) {
    return EndPreparation();
  }
  if (!ConfirmUpdate()) return EndPreparation();
  UpgradeCalibrationFormat();

  if (!StartWorker()) {
    // The radio must not be left in programming mode behind a Start that
    // stays disabled.
    platform::ShowMessage("Can't start thread!");
    return EndPreparation();
  }
  // Gives the new worker time before its first event arrives.
  SleepMs(timings_.firstEventDelayMs);
  PostEvent(updateDsPic_ ? firstEvent : kEventBeginMsm);
}

// Clears the flags and results of a previous run, then sets 128-byte rows and the KT70 dsPIC
// memory map before the file is loaded into that memory.
void FlashUpdater::ResetForStart() {
  updateDsPic_ = false;
  updateMsm_ = false;
  dsPicWriteOk_ = false;
  dsPicVerifyOk_ = false;
  msm_.ClearResult();
  // Versions of an earlier run may be of another radio.
  versions_.Clear();
  view_.SetLogRed(false);
  view_.ClearLog();
  prog_.SetRowSize(128);
  prog_.Memory().SetMemoryMap(kKt70DspicMemoryMap);
}

// Opens the port at the default rate if it is closed and puts the radio in programming mode. If
// that fails, the user may choose to recover a radio stuck in its bootloader. That sets recovery
// and skips identifying the radio and the MSM check.
bool FlashUpdater::ConnectForStart(bool& recovery) {
  view_.SetCaption("Programming requested");
  if (!prog_.Port().IsOpen() && !prog_.OpenPort(line_.PortName(), kDefaultRate)) {
    Log("Unable to open serial port");
    view_.SetCaption("");
    return false;
  }
  line_.SetRate(kDefaultRate);
  UpdatePortStatus();

  if (!EnterProgModeWithRetries()) {
    if (!AskYesNo("Failed to put radio into Prog Mode - check that the radio is turned on. If the radio is on and "
                  "stuck in bootloader and you wish to continue to recover it, select 'Yes'",
                  "Read radio type")) {
      ReportError("Unable to put radio in prog mode.");
      Log("=========================================");
      view_.SetCaption("");
      return false;
    }
    recovery = true;
  }
  SleepMs(timings_.afterProgModeMs);
  SetControlState(kStateConnected);
  if (recovery) return true;

  if (!IdentifyRadio()) return false;
  if (!CheckMsm()) {
    view_.SetCaption("Update cancelled");
    Log(kRule);
    return false;
  }
  return true;
}

// Loads the release file into the programmer's memory and images_; the start goes on when either
// image is valid.
bool FlashUpdater::LoadReleaseForStart() {
  FirmwareLoadOptions options;
  options.verbose = verbose_;
  options.debug = commandLine_.debugMode;
  options.cmdLineFile = commandLine_.file;
  LoadFirmwareFile(zebFile_, prog_.Memory(), options, *this, images_);
  if (images_.dsPicImageValid || images_.msmImageValid) return true;
  view_.SetCaption("");
  Log(kRule);
  return false;
}

// Recovery flashes only the dsPIC, so it needs a valid dsPIC image, and the MSM is left for a
// later run. The second version read runs only if the first fails. A success lets the worker start
// already connected; otherwise the user power-cycles the radio first.
std::optional<uintptr_t> FlashUpdater::PrepareRecovery() {
  if (!images_.dsPicImageValid) {
    ReportError("Cannot flash dsPIC without valid image.");
    Log("======================================");
    view_.SetCaption("");
    return std::nullopt;
  }
  if (images_.msmImageValid) {
    platform::ShowMessage(
        "Since you are attempting to recover a radio stuck in bootloader,\nyou will need to flash the MSM once the "
        "dsPIC firmware has been flashed");
  }
  uintptr_t firstEvent = kEventConnect;
  if (ReadBootloaderVersion(prog_, *this) || ReadBootloaderVersion(prog_, *this)) {
    firstEvent = kEventAlreadyConnected;
  } else {
    platform::ShowMessage("Turn radio off, click OK, then turn radio on again");
  }
  updateDsPic_ = true;
  return firstEvent;
}

// A file given on the command line takes every valid image without asking. Otherwise the prompt
// offers the images with defaults built from the file and radio versions, and a missing prompt
// counts as a cancel.
bool FlashUpdater::ChooseImages() {
  const bool msmOffered = images_.msmImageValid;
  if (!commandLine_.file.empty()) {
    updateDsPic_ = images_.dsPicImageValid;
    updateMsm_ = msmOffered;
    return true;
  }
  const ImageChoiceDefaults defaults =
      PrepareImageChoice(images_.dsPicImageValid, images_.fileDsPicVersion, versions_.DsPic(), msmOffered,
                         images_.fileMsmVersion, versions_.Msm());
  const std::optional<ImageChoice> choice = choosePrompt_ ? choosePrompt_(defaults) : std::nullopt;
  if (!choice) {
    Log("Flashing cancelled");
    Log(kRule);
    view_.SetCaption("");
    return false;
  }
  // A ticked image counts only when its default enabled it.
  updateDsPic_ = choice->dsPic && defaults.dsPicEnabled;
  updateMsm_ = choice->msm && defaults.msmEnabled;
  return true;
}

// Refuses a start with nothing to update. Before an MSM downgrade it asks the user, and any answer
// but Ignore cancels. With no MSM numbers, because no link came up, no downgrade check is made.
bool FlashUpdater::ConfirmUpdate() {
  if (!updateDsPic_ && !updateMsm_) {
    Log("No firmware to update");
    Log(kRule);
    view_.SetCaption("");
    return false;
  }
  if (verbose_) {
    Log("READY TO FLASH");
    Log(std::string("dsPIC image: ") + (images_.dsPicImageValid ? "OK" : "none") + ", update? " +
        (updateDsPic_ ? "Y" : "N"));
    Log(std::string("MSM image: ") + (images_.msmImageValid ? "OK" : "none") + ", update? " + (updateMsm_ ? "Y" : "N"));
  }
  view_.SetCaption("Ready to start flashing");
  Log("About to update:");
  const std::optional<std::array<uint8_t, 2>> radioMsm = versions_.MsmNumbers();
  if (updateMsm_ && radioMsm && IsMsmDowngrade(images_.fileMsmVersion, (*radioMsm)[0], (*radioMsm)[1]) &&
      platform::ShowMessage("Downgrading MSM, first back up the current radio configuration and re-write it to the "
                            "radio once MSM firmware flashing is complete",
                            "", platform::DialogIcon::Warning,
                            platform::kButtonIgnore | platform::kButtonCancel) != platform::DialogResult::Ignore) {
    Log("Cancel update");
    return false;
  }
  if (updateDsPic_) Log(" - dsPIC firmware");
  if (updateMsm_) Log(" - MSM firmware");
  return true;
}

// Writes the new calibration format byte only when the dsPIC will be flashed and the file and
// radio versions call for it. A failed write is logged but does not stop the update.
void FlashUpdater::UpgradeCalibrationFormat() {
  if (!updateDsPic_ || !NeedsCalibrationFormatUpgrade(images_.fileDsPicVersion, versions_.DsPic())) return;
  if (verbose_) Log("EEPROM requires cal format upgrade");
  if (radio_.WriteByte(kCalibrationFormatAddress, kNewCalibrationFormat)) {
    if (verbose_) Log("Upgraded cal format version");
  } else {
    Log("Failed to upgrade cal format version");
  }
}

}  // namespace flashupdate
