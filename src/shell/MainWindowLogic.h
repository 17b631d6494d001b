#pragma once
// What the main window decides, without widgets: the data state and the texts
// that show it, which command-line parameter names the start-up file, the
// feature masks that enable the window's commands, the model, band and power
// labels, the status-bar texts and the hover help.

#include <cstdint>
#include <string>
#include <vector>

#include "link/RadioSession.h"
#include "shell/MainWindowContract.h"

class TradioInfo;

namespace shell {

// The state an event leads to from `state`. A change of the data leaves
// None and New as NewModified, File as FileModified, Radio as
// RadioModified and any other state as it is; CaptionOnly and an unknown
// event change nothing.
DataState NextDataState(DataState state, DataEvent event);

struct DataStateView {
  std::string text;       // the file-info panel
  std::string hint;       // the file-info panel's hint: the file's path or empty
  bool modified = false;  // the window caption's "*"
};
DataStateView DataStateTexts(DataState state, const std::string& currentFileName, bool lastFileReadOk);

// The start-up file named on the command line (parameters without the
// program's name): the first parameter when it ends in ".zyc" exactly
// (letter case counts), else empty. Later parameters are ignored.
std::string CommandLineConfigFile(const std::vector<std::string>& parameters);

inline constexpr const char* kStartupReadFailurePrefix = "Unable to read/parse ZYC file:\r\n";
inline constexpr const char* kStartupReadFailureCaption = "Default file";

// --- Feature masks ---
// The programmer's own feature word: bits 0, 12 and 13.
inline constexpr uint32_t kProgrammerFeatures = 0x3001;
// The tag of every command of this program that a radio's features may take away.
inline constexpr uint32_t kFeatureTagCommands = 0x503;

// A feature is offered when the programmer has it and, for a radio record
// (null: the programmer alone decides), when the radio has it or unsupported
// features are enabled.
bool IsFeatureEnabled(uint32_t mask, uint32_t programmerFeatures, const TradioInfo* radio, bool enableUnsupported);
// A control's tag: 0 always enabled; otherwise enabled when any single bit
// 0..25 of the tag names an enabled feature.
bool IsTagEnabled(uint32_t tag, uint32_t programmerFeatures, const TradioInfo* radio, bool enableUnsupported);

// --- Labels and status bar ---
// "VHF 136-174MHz", "UHF 403-480MHz", "UHF 450-520MHz" or "--", a space and
// "P25" when the options carry the MSM bit.
std::string BandLabelText(const TradioInfo& radio);
// "5W" below 25 watts, else "25W".
std::string PowerLabelText(const TradioInfo& radio);
// The port, serial number, MAC and radio panels show the radio session's texts.
using radiolink::PortPanelText;
inline constexpr const char* kFleetModeOnText = "Fleet Mode On";

// The hover help for a control, by object name; anything without help of its
// own gets the welcome line.
std::vector<std::string> HoverHelpLines(const std::string& controlName, const std::string& appTitle);

}  // namespace shell
