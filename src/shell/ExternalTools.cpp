#include "shell/ExternalTools.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "morflash/ProgressTexts.h"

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

// The folder that holds the firmware copy of one run; it goes, copy and all,
// when the run ends, however it ends.
class PrivateCopyFolder {
 public:
  PrivateCopyFolder() : path_(platform::MakePrivateTempFolder(kVokCopyFolderPrefix, error_)) {}
  ~PrivateCopyFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  PrivateCopyFolder(const PrivateCopyFolder&) = delete;
  PrivateCopyFolder& operator=(const PrivateCopyFolder&) = delete;

  const std::string& Path() const { return path_; }
  const std::string& Error() const { return error_; }

 private:
  std::string error_;
  std::string path_;
};

}  // namespace

std::string FoldedForBox(const std::string& text) {
  std::string folded;
  folded.reserve(text.size() + text.size() / kBoxRunLength);
  size_t run = 0;
  for (const char c : text) {
    const bool breaks = c == ' ' || c == '\n';
    if (!breaks && run == kBoxRunLength) {
      folded += '\n';
      run = 0;
    }
    run = breaks ? 0 : run + 1;
    folded += c;
  }
  return folded;
}

bool OpenOrSayWhy(const std::function<bool(const std::string& target)>& opener, const std::string& target,
                  platform::Dialogs& dialogs) {
  if (opener && opener(target)) return true;
  dialogs.Message(Message("Unable to open " + target + ".\n" + kDesktopCannotOpenLine, "Error",
                          platform::DialogIcon::Error, platform::kButtonOk));
  return false;
}

ExternalTools::ExternalTools(std::string baseDir, unsigned comPort, platform::Dialogs& dialogs,
                             ExternalToolServices services)
    : baseDir_(std::move(baseDir)), comPort_(comPort), dialogs_(dialogs), services_(std::move(services)) {}

std::string ExternalTools::PathOf(const std::string& relative) const {
  if (baseDir_.empty() || baseDir_.back() == '/') return baseDir_ + relative;
  return baseDir_ + "/" + relative;
}

void ExternalTools::ShowError(const std::string& text, const std::string& caption) {
  dialogs_.Message(Message(text, caption, platform::DialogIcon::Error, platform::kButtonOk));
}

void ExternalTools::OfferPortal(const char* question) {
  const platform::DialogResult answer = dialogs_.Message(
      Message(question, "Error", platform::DialogIcon::Error, platform::kButtonYes | platform::kButtonNo));
  if (answer == platform::DialogResult::Yes) OpenOrSayWhy(services_.openWithDesktop, kDealerSupportPortal, dialogs_);
}

void ExternalTools::OpenManual(const std::string& path) {
  if (!FileExists(path)) {
    OfferPortal(kManualMissingQuestion);
    return;
  }
  OpenOrSayWhy(services_.openWithDesktop, path, dialogs_);
}

void ExternalTools::StartRadioFlashTool() {
  const std::string tool = PathOf(kRadioFlashToolFile);
  if (FileExists(tool) && services_.startProgram && services_.startProgram(tool, baseDir_)) return;
  OfferPortal(kRadioFlashToolMissingQuestion);
}

std::vector<std::string> ExternalTools::MorflashArguments(unsigned comPort, const std::string& copyPath) {
  return {"/b4", "/dR8C", "/c" + std::to_string(comPort), "/x", "/z", copyPath};
}

ProgramRunRequest ExternalTools::MorflashRun(const std::string& flasher, unsigned comPort, const std::string& copyPath,
                                             const std::string& chosenFile) {
  ProgramRunRequest request;
  request.program = flasher;
  request.arguments = MorflashArguments(comPort, copyPath);
  // The technician checks the "Opened" line for the build they chose; the
  // copy keeps the chosen file's time for its "Last modified" line.
  request.shownNames = {{copyPath, chosenFile}};
  request.writeMarks = {morflash::kErasingText, morflash::kProgrammingText};
  request.stopQuestion = kVokStopQuestion;
  request.stopCaption = kVokStopCaption;
  return request;
}

std::string ExternalTools::FirmwareCopyPath(const std::string& copyFolder, const std::string& chosenFile) {
  return copyFolder + "/" + std::filesystem::path(chosenFile).filename().string();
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

  // The copy goes into a folder made for this run that no other local user
  // can enter: in the shared temporary folder someone could plant a file or
  // a link of the firmware's name first and have that flashed into the head.
  // The copy path is absolute, so a file name with a leading dash never
  // reaches Morflash as an option.
  const PrivateCopyFolder folder;
  if (folder.Path().empty()) {
    ShowError("Unable to make a folder for the firmware copy in " + platform::TempFolder() + ": " + folder.Error() +
              ".");
    return;
  }
  const std::string copy = FirmwareCopyPath(folder.Path(), *chosen);
  if (!platform::CopyFileTo(*chosen, copy)) {
    // The folder's random name means nothing to the user, and it is gone.
    ShowError("Unable to copy " + *chosen + " into " + platform::TempFolder() + ".");
    return;
  }

  const ProgramRunRequest run = MorflashRun(flasher, comPort_, copy, *chosen);
  const platform::ProgramResult result = services_.runProgram(run);
  if (!result.started) {
    ShowError(result.error, kVokFlasherOutputCaption);
    return;
  }
  const std::string output = FoldedForBox(WithShownNames(result.output, run.shownNames));
  if (result.cancelled || result.exitCode != 0) {
    std::string text = output;
    if (!text.empty() && text.back() != '\n') text += '\n';
    if (!text.empty()) text += '\n';
    ShowError(text + (result.cancelled ? kVokUpdateCancelledLine : kVokUpdateFailedLine), kVokFlasherOutputCaption);
    return;
  }
  if (!output.empty()) {
    dialogs_.Message(Message(output, kVokFlasherOutputCaption, platform::DialogIcon::Information, platform::kButtonOk));
  }
}

}  // namespace shell
