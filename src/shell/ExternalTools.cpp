#include "shell/ExternalTools.h"

#include <filesystem>
#include <system_error>

namespace shell {
namespace {

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

platform::MessageRequest Message(const std::string& text, const std::string& caption, platform::DialogIcon icon,
                                 unsigned buttons) {
  platform::MessageRequest request;
  request.text = text;
  request.caption = caption;
  request.icon = icon;
  request.buttons = buttons;
  return request;
}

}  // namespace

ExternalTools::ExternalTools(std::string baseDir, unsigned comPort, platform::Dialogs& dialogs,
                             ExternalToolServices services)
    : baseDir_(std::move(baseDir)), comPort_(comPort), dialogs_(dialogs), services_(std::move(services)) {}

std::string ExternalTools::PathOf(const std::string& relative) const {
  if (baseDir_.empty() || baseDir_.back() == '/') return baseDir_ + relative;
  return baseDir_ + "/" + relative;
}

void ExternalTools::OfferPortal(const char* question) {
  const platform::DialogResult answer = dialogs_.Message(
      Message(question, "Error", platform::DialogIcon::Error, platform::kButtonYes | platform::kButtonNo));
  if (answer == platform::DialogResult::Yes && services_.openWithDesktop) services_.openWithDesktop(kDealerSupportPortal);
}

void ExternalTools::OpenManual(const std::string& path) {
  // A manual the desktop cannot open is as good as missing to the user.
  if (FileExists(path) && services_.openWithDesktop && services_.openWithDesktop(path)) return;
  OfferPortal(kManualMissingQuestion);
}

void ExternalTools::StartRadioFlashTool() {
  const std::string tool = PathOf(kRadioFlashToolFile);
  if (FileExists(tool) && services_.startProgram && services_.startProgram(tool, baseDir_)) return;
  OfferPortal(kRadioFlashToolMissingQuestion);
}

std::vector<std::string> ExternalTools::MorflashArguments(unsigned comPort, const std::string& copyPath) {
  return {"/b4", "/dR8C", "/c" + std::to_string(comPort), "/x", "/z", copyPath};
}

std::string ExternalTools::FirmwareCopyPath(const std::string& chosenFile) {
  return platform::TempFolder() + std::filesystem::path(chosenFile).filename().string();
}

void ExternalTools::UpdateVokFirmware() {
  const std::string flasher = PathOf(kVokFlasherFile);
  if (!FileExists(flasher)) {
    OfferPortal(kVokFlasherMissingQuestion);
    return;
  }

  platform::FileRequest request;
  request.title = kVokFileTitle;
  request.filter = kVokFileFilter;
  request.defaultExt = kVokFileDefaultExt;
  const std::optional<std::string> chosen = dialogs_.OpenFile(request);
  if (!chosen || chosen->empty()) return;

  // An older copy of the same name may still lie in the temporary folder;
  // flashing it instead of the chosen file would put the wrong firmware
  // into the head, so a failed copy stops the update.
  const std::string copy = FirmwareCopyPath(*chosen);
  if (!platform::CopyFileTo(*chosen, copy)) {
    dialogs_.Message(Message("Unable to copy " + *chosen + " to " + copy + ".", "Error", platform::DialogIcon::Error,
                             platform::kButtonOk));
    return;
  }

  const platform::ProgramResult result = services_.runProgram(flasher, MorflashArguments(comPort_, copy));
  if (!result.started) {
    dialogs_.Message(Message(result.error, kVokFlasherOutputCaption, platform::DialogIcon::Error, platform::kButtonOk));
    return;
  }
  if (!result.output.empty()) {
    dialogs_.Message(Message(result.output, kVokFlasherOutputCaption, platform::DialogIcon::Information,
                             platform::kButtonOk));
  }
}

}  // namespace shell
