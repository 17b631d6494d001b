#pragma once
// What the transfer engine (Read Radio, Write Radio and the transfer message
// handler) needs of its three dialogs: the progress dialog, the poll dialog
// and the fleet unit-ID dialog. The Qt dialogs implement these; tests of the
// engine drive it through small fakes, so the engine itself has no widgets.

#include <cstdint>
#include <string>

namespace platform {
class Event;
class MessageTarget;
}  // namespace platform

namespace shell {

// Run states of the progress dialog.
enum RWRunState : int { kRunFinished = 0, kRunReading = 1, kRunWriting = 2 };

// Modal results the dialogs answer.
enum ModalResultCode : int { kModalNone = 0, kModalOk = 1, kModalCancel = 2 };

// The progress dialog ("Communicating with radio").
class TransferProgressView {
 public:
  virtual ~TransferProgressView() = default;
  virtual void SetCancelEvent(platform::Event* event) = 0;
  // "Write Next Radio" posts (message, wParam, 0) to `window`, then closes.
  virtual void SetNotifyWindow(platform::MessageTarget* window, unsigned message, uintptr_t wParam) = 0;
  // Starting a run (1 or 2) resets colour and lists; finishing (0) shows the
  // report of failures and events through the dialog layer.
  //
  // The engine sets the run state to finished only once the transfer has
  // ended: on the worker's end message, or when a start failed before any
  // worker ran. Cancel during a run therefore only signals the cancel event
  // (after the write question) and shows "Close" disabled; the dialog cannot
  // be closed until SetRunState(0) arrives, so it never closes while the
  // worker still runs.
  virtual void SetRunState(int state) = 0;
  virtual int RunState() const = 0;
  virtual void AddLine(const std::string& text) = 0;
  virtual void AddFailure(const std::string& text) = 0;
  virtual void AddEvent(const std::string& text) = 0;
  virtual void ClearLog() = 0;
  virtual void SetMessage(const std::string& text) = 0;  // lblMessage
  virtual void SetProgressRange(int minimum, int maximum) = 0;
  virtual void SetProgressPosition(int position) = 0;
  virtual void SetCancelCaption(const std::string& caption) = 0;  // btnCancel
  virtual void SetWriteNextVisible(bool visible) = 0;             // btnWriteNext
  // Shows the dialog modally; posted messages are handled while it is up.
  // Returns when the user closes it (Close or "Write Next Radio").
  virtual int ShowModal() = 0;
};

// The poll dialog ("Attempting to contact radio..."): probes the radio once
// per second until it answers (kModalOk) or the user cancels (kModalCancel).
class PollRadioView {
 public:
  virtual ~PollRadioView() = default;
  virtual int ShowModal() = 0;
};

// The values the fleet unit-ID dialog is filled with.
struct FleetDialogData {
  std::string serialNumber;
  uint32_t unitId = 0;
  bool writeStartupString = false;
  std::string startupStringPrefix;
  int unitIdDigits = 5;  // N, 1 to 8
  bool selcallOwnIdent = false;
  int identLength = 8;
  int identUnitIdDigits = 5;
  std::string selcallPrefix;
};

// What the user confirmed in it.
struct FleetDialogResult {
  std::string unitId;
  std::string startupString;
  std::string identText;
};

// The fleet unit-ID dialog ("Fleet Unit ID Data").
class UnitIdView {
 public:
  virtual ~UnitIdView() = default;
  virtual void SetFleetData(const FleetDialogData& data) = 0;
  virtual int ShowModal() = 0;  // kModalOk for Continue
  virtual FleetDialogResult GetFleetData() const = 0;
};

}  // namespace shell
