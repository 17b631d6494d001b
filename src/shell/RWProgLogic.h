#pragma once
// What the progress dialog ("Communicating with radio") does, apart from its
// widgets: the run state, the failures and events collected during a read or
// write, the colour of the log, the report shown when the operation ends and
// the reactions to its two buttons. The widgets sit behind RWProgSurface so
// that all of this runs without a window.
//
// Cancel only asks the transfer worker to stop; the worker ends at its next
// block and the transfer handler then sets the run state to finished. Until
// then the button reads "Close" but stays disabled, so the dialog (and the
// command that showed it) cannot end while the worker still uses the radio,
// the port and the transfer image.

#include <cstdint>
#include <optional>
#include <string>

#include "shell/TransferViews.h"

namespace shell {

// Log text colours as Windows colour values (0x00BBGGRR).
inline constexpr uint32_t kLogColourBlack = 0;
inline constexpr uint32_t kLogColourRed = 255;
inline constexpr uint32_t kLogColourOrange = 36095;

inline constexpr const char* kCancelCaption = "Cancel";
inline constexpr const char* kCloseCaption = "Close";

inline constexpr const char* kCancelWriteQuestion =
    "Cancelling write operation is not recommended as it may result in the radio not functioning properly.\n"
    "Do you really want to interrupt writing to the radio?";
inline constexpr const char* kCancelWriteCaption = "Cancel Write Operation?";
inline constexpr const char* kOperationFailedCaption = "Operation Failed";
inline constexpr const char* kOperationInformationCaption = "Operation Information";

// The widgets the logic drives.
class RWProgSurface {
 public:
  virtual ~RWProgSurface() = default;
  virtual void AppendLogLine(const std::string& text) = 0;
  virtual void SetLogColour(uint32_t windowsColour) = 0;
  virtual void SetCancelButton(const std::string& caption, bool enabled) = 0;
  // Ends the modal loop with this result.
  virtual void CloseDialog(int modalResult) = 0;
};

class RWProgLogic {
 public:
  explicit RWProgLogic(RWProgSurface& surface);

  void SetCancelEvent(platform::Event* event) { cancelEvent_ = event; }
  void SetNotifyWindow(platform::MessageTarget* window, unsigned message, uintptr_t wParam);

  // 1 or 2: an operation starts (black log, "Cancel" enabled, lists dropped).
  // 0: it has ended ("Close" enabled, then the report of failures and events).
  void SetRunState(int state);
  int RunState() const { return runState_; }
  // Whether the dialog may close now: no operation runs or stops.
  bool CanClose() const { return runState_ == kRunFinished; }

  void AddLine(const std::string& text);
  void AddFailure(const std::string& text);
  void AddEvent(const std::string& text);

  void btnCancelClick();
  // Enter and Escape: once the operation has ended they close the dialog as
  // Close does. While it runs (or stops) they do nothing: a key pressed by
  // habit never stops a read, nor a write without its question.
  void CloseKeyPressed();
  // Posts the stored message and closes; does nothing while an operation runs.
  void btnWriteNextClick();

  const std::optional<std::string>& Failures() const { return failures_; }
  const std::optional<std::string>& Events() const { return events_; }

 private:
  void ShowReport();

  RWProgSurface& surface_;
  platform::Event* cancelEvent_ = nullptr;
  platform::MessageTarget* notifyWindow_ = nullptr;
  unsigned notifyMessage_ = 0;
  uintptr_t notifyWParam_ = 0;
  int runState_ = kRunFinished;
  bool stopping_ = false;
  std::optional<std::string> failures_;
  std::optional<std::string> events_;
};

}  // namespace shell
