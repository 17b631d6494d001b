#pragma once
// The Help menu's manuals and the Tools menu's outside programs: the radio
// firmware tool, which runs on its own, and Morflash, which updates a VOK
// control head's firmware while the program waits for it. Every path lies
// under the base folder (the folder current at start-up), so a later change
// of the current folder does not move them. A missing file leads to the
// offer of the dealer support portal instead.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "shell/ProgramRunLogic.h"

namespace shell {

inline constexpr const char* kProgrammingManualFile = "Manuals/ZYL_KT20_KT30_Series_ProgrammingManual.pdf";
inline constexpr const char* kUserManualFile = "Manuals/ZYL_KT20_KT30_Series_IM.pdf";
inline constexpr const char* kServiceManualFile = "Manuals/ZYL_KT20_KT30_Series_ServiceManual.pdf";
inline constexpr const char* kRadioFlashToolFile = "Tools/KT_Flash";
inline constexpr const char* kVokFlasherFile = "Tools/Morflash";

inline constexpr const char* kDealerSupportPortal = "https://dealers.zyl-radio.example/";

inline constexpr const char* kManualMissingQuestion =
    "Unable to open the manual, please obtain the manual from the ZYL dealer support portal (KT20/KT30/KT70 "
    "folder).\nProceed to the ZYL dealer support portal?";
inline constexpr const char* kRadioFlashToolMissingQuestion =
    "Unable to open KT_Flash executable.\nProceed to the ZYL dealer support portal?";
inline constexpr const char* kVokFlasherMissingQuestion =
    "Unable to open Morflash executable.\nProceed to the ZYL dealer support portal?";

inline constexpr const char* kVokFileTitle = "Select VOK Firmware File";
inline constexpr const char* kVokFileFilter = "VOK Firmware|*.mot;*.zyc|Any File|*.*";
inline constexpr const char* kVokFileDefaultExt = "zyc";

// Caption of the box that shows what Morflash printed.
inline constexpr const char* kVokFlasherOutputCaption = "Morflash";
// The line under Morflash's output when it ended with an error.
inline constexpr const char* kVokUpdateFailedLine = "The VOK firmware update failed.";
// The line under Morflash's output when the user ended it.
inline constexpr const char* kVokUpdateCancelledLine =
    "The VOK firmware update was cancelled. The control head may need the update again.";
// Asked, No being the default, when the user stops Morflash once it has begun
// to erase or program the head.
inline constexpr const char* kVokStopQuestion =
    "Morflash is writing the control head's firmware. If it is stopped now, the control head has no working "
    "firmware until the update is run again.\nDo you really want to cancel the VOK firmware update?";
inline constexpr const char* kVokStopCaption = "Cancel VOK Firmware Update?";
// What the window that runs Morflash says while it waits.
inline constexpr const char* kVokUpdateWaitingText =
    "Morflash is updating the VOK control head. Leave the cable connected until it has ended.";
// Name prefix of the private folder that holds the firmware copy for a run.
inline constexpr const char* kVokCopyFolderPrefix = "kt-vok-";

// The line under the name of a file or address the desktop did not open.
inline constexpr const char* kDesktopCannotOpenLine = "No program of the desktop could open it.";

// The longest run of characters without a space that a line of the box
// showing Morflash's output holds; the box wraps lines only at spaces and
// would cut a longer run (a dot a block: hundreds) at its edge.
inline constexpr size_t kBoxRunLength = 64;
// `text` with every run longer than kBoxRunLength broken onto further lines.
std::string FoldedForBox(const std::string& text);

// Hands a document, web page or mail link to `opener` (the desktop's); when
// it cannot be opened (no browser, no viewer for the file), an error box
// names it, since the desktop itself shows nothing. False then.
bool OpenOrSayWhy(const std::function<bool(const std::string& target)>& opener, const std::string& target,
                  platform::Dialogs& dialogs);

// What the tools need of the desktop and the system; tests replace them.
struct ExternalToolServices {
  // Opens a document or a web page with the desktop's opener.
  std::function<bool(const std::string& target)> openWithDesktop;
  // Starts a program that runs on its own; the caller does not wait.
  std::function<bool(const std::string& program, const std::string& workingDir)> startProgram;
  // Runs a program, waits for it and returns what it printed. The desktop's
  // version shows its output as it comes, in a window whose Cancel ends it
  // (once the program writes, after a question).
  std::function<platform::ProgramResult(const ProgramRunRequest& request)> runProgram =
      [](const ProgramRunRequest& request) { return platform::RunProgram(request.program, request.arguments); };
};

class ExternalTools {
 public:
  // `comPort` is the port number Morflash is told to use (the ComPort setting).
  ExternalTools(std::string baseDir, unsigned comPort, platform::Dialogs& dialogs, ExternalToolServices services);

  // Base folder + "/" + a path below it.
  std::string PathOf(const std::string& relative) const;

  // Opens the manual when it exists; otherwise offers the portal.
  void OpenManual(const std::string& path);
  void OpenProgrammingManual() { OpenManual(PathOf(kProgrammingManualFile)); }
  void OpenUserManual() { OpenManual(PathOf(kUserManualFile)); }
  void OpenServiceManual() { OpenManual(PathOf(kServiceManualFile)); }

  // "Upgrade Radio Firmware": starts the radio firmware tool and returns.
  void StartRadioFlashTool();
  // "Upgrade VOK Firmware": lets the user choose a firmware file, copies it
  // into a private folder made in the temporary folder for this run, runs
  // Morflash on the copy, waits for it, shows what it printed (as an error
  // when it failed or was cancelled) and removes the copy and its folder.
  // What Morflash prints names the chosen file, never the copy.
  void UpdateVokFirmware();

  // Morflash's arguments for a head update on COM<comPort> from `copyPath`.
  static std::vector<std::string> MorflashArguments(unsigned comPort, const std::string& copyPath);
  // The run of `flasher` on `copyPath`, a copy of `chosenFile`.
  static ProgramRunRequest MorflashRun(const std::string& flasher, unsigned comPort, const std::string& copyPath,
                                       const std::string& chosenFile);
  // `copyFolder` + "/" + the chosen file's name.
  static std::string FirmwareCopyPath(const std::string& copyFolder, const std::string& chosenFile);

 private:
  // Asks `question`; Yes opens the portal.
  void OfferPortal(const char* question);
  void ShowError(const std::string& text, const std::string& caption = "Error");

  std::string baseDir_;
  unsigned comPort_;
  platform::Dialogs& dialogs_;
  ExternalToolServices services_;
};

}  // namespace shell
