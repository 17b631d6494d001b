/*
 * Implements the window's file loading, the file-version check and the close question, together
 * with the plain text helpers they use.
 */
#include "flashupdate/FileMenu.h"

#include <cstdio>

#include "flashupdate/FlashUpdater.h"
#include "platform/Dialogs.h"

namespace flashupdate {

std::string ElapsedTimeText(int seconds) {
  char text[48];
  // %.2d pads the seconds to two digits, so 125 seconds gives "Elapsed time: 2:05".
  std::snprintf(text, sizeof text, "Elapsed time: %d:%.2d", seconds / 60, seconds % 60);
  return text;
}

std::string FileFirmwareText(const std::string& dsPicVersion, const std::string& msmVersion) {
  return "dsPIC image: " + (dsPicVersion.empty() ? std::string("-") : dsPicVersion) +
         "\nMSM image: " + (msmVersion.empty() ? std::string("-") : msmVersion);
}

void FlashUpdater::OpenFirmwareFile() {
  // The worker reads the images while it runs; a load now would change them under it.
  if (controlState_ != kStateIdle || WorkerRunning()) return;
  FirmwareLoadOptions options;
  options.verbose = verbose_;
  options.debug = commandLine_.debugMode;
  // Only a cancelled dialog clears the caption; a failed read still counts as Finished and leaves
  // the caption alone.
  if (LoadFirmwareFile(zebFile_, prog_.Memory(), options, *this, images_) == FirmwareLoadOutcome::Cancelled) {
    view_.SetCaption("");
  }
}

void FlashUpdater::CheckFileFirmware() {
  platform::ShowMessage(FileFirmwareText(images_.fileDsPicVersion, images_.fileMsmVersion));
}

bool FlashUpdater::MayClose() {
  // When idle, the window closes without asking; otherwise only a Yes in the warning dialog allows
  // it to close.
  if (controlState_ == kStateIdle) return true;
  return platform::ShowMessage(kCloseQuestionText, kCloseQuestionCaption, platform::DialogIcon::Warning,
                               platform::kButtonYes | platform::kButtonNo) == platform::DialogResult::Yes;
}

}  // namespace flashupdate
