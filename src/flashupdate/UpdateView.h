#pragma once
// What KT70Flash's update shows: the info log, the state caption, the
// progress bar, the controls of each control state, the status panels and
// the failure summary. The core calls it from the UI thread and from the
// update worker; the window carries every call out on the UI thread in the
// order they were made.

#include <string>
#include <string_view>

namespace flashupdate {

// Which controls a control state enables.
struct ControlEnables {
  bool start = true;          // btnGo
  bool cancel = false;        // btnCancel2
  bool reset = false;         // btnReset2
  bool connect = true;        // btnConnect
  bool checkFirmware = true;  // Info / Check radio firmware
  bool serialPortSetup = true;
  bool fileOpen = true;
};

enum StatusPanel {
  kPanelPort = 0,
  kPanelPortOpen = 1,
  kPanelRate = 2,
  kPanelConnect = 3,
  kPanelBootloader = 4,
  kPanelElapsed = 5
};

// The longest rule of "=" the update writes to its log (after a failed
// version read); the others are shorter. The log is laid out to hold it on
// one line, so no rule breaks into a stray "=".
inline constexpr std::string_view kLongestLogRule = "========================================================";

// The widest words of the captions an update shows. The caption box wraps
// between words, never inside one, so it is never narrower than these.
inline constexpr std::string_view kWidestCaptionWords[] = {"Initialising", "Programming", "Retrieving", "bootloader",
                                                           "cancelled"};

class UpdateView {
 public:
  virtual ~UpdateView() = default;
  virtual void AppendLog(const std::string& line) = 0;
  virtual void ClearLog() = 0;
  // Lines added from now on are red (after a failure) or black.
  virtual void SetLogRed(bool red) = 0;
  virtual void SetCaption(const std::string& text) = 0;
  virtual void SetProgressRange(int minimum, int maximum) = 0;
  virtual void SetProgress(int position) = 0;
  // One step on; past the maximum the bar starts again at its minimum.
  virtual void StepProgress() = 0;
  virtual void ApplyControls(const ControlEnables& enables) = 0;
  virtual void SetStatusPanel(int panel, const std::string& text) = 0;
  virtual void SetElapsedTimer(bool running) = 0;
  // The failures of an operation, in one error box titled "Operation Failed".
  virtual void ShowFailures(const std::string& text) = 0;
  // A warning box the worker shows without waiting for it to be closed.
  virtual void ShowWarning(const std::string& text, const std::string& caption) {
    (void)text;
    (void)caption;
  }
};

}  // namespace flashupdate
