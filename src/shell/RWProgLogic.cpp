/*
 * Drives the progress dialog's widgets from run-state changes, log additions and button clicks.
 * Failures and events collect in optional lists; each new run drops them, and the finished state
 * turns them into one message box. stopping_ marks a requested cancel until the next SetRunState.
 * Cancel only signals the worker's event, and only the finished state lets Close, the keys or
 * Write Next end the modal loop.
 */
#include "shell/RWProgLogic.h"

#include "platform/Dialogs.h"
#include "platform/Event.h"
#include "platform/Messages.h"

namespace shell {
namespace {

// Each entry is an indented bullet with its own newline: "Timeout" becomes "  * Timeout\n".
std::string ListEntry(const std::string& text) { return "  * " + text + "\n"; }

}  // namespace

RWProgLogic::RWProgLogic(RWProgSurface& surface) : surface_(surface) {}

void RWProgLogic::SetNotifyWindow(platform::MessageTarget* window, unsigned message, uintptr_t wParam) {
  notifyWindow_ = window;
  notifyMessage_ = message;
  notifyWParam_ = wParam;
}

void RWProgLogic::SetRunState(int state) {
  runState_ = state;
  // Every state change clears a pending stop, so a new run can be cancelled again.
  stopping_ = false;
  if (state == kRunReading || state == kRunWriting) {
    surface_.SetLogColour(kLogColourBlack);
    surface_.SetCancelButton(kCancelCaption, true);
    failures_.reset();
    events_.reset();
    return;
  }
  if (state == kRunFinished) {
    surface_.SetCancelButton(kCloseCaption, true);
    ShowReport();
  }
}

void RWProgLogic::ShowReport() {
  std::string text;
  std::string caption;
  // With both lists the report uses the failed caption, with events alone the information caption,
  // and with neither the caption stays empty and no box appears.
  if (failures_ && events_) {
    text = "The following failure(s)/events(s) occurred during the operation:\n" + *failures_ + *events_;
    caption = kOperationFailedCaption;
  } else if (failures_) {
    text = "The following failure(s) occurred during the operation:\n" + *failures_;
    caption = kOperationFailedCaption;
  } else if (events_) {
    text = "The following event(s) occurred during the operation:\n" + *events_;
    caption = kOperationInformationCaption;
  }
  // Dropped before the box: a transfer message handled while it is up may
  // already report into fresh lists.
  failures_.reset();
  events_.reset();
  if (!caption.empty()) platform::ShowMessage(text, caption, platform::DialogIcon::Error, platform::kButtonOk);
}

void RWProgLogic::AddLine(const std::string& text) { surface_.AppendLogLine(text); }

void RWProgLogic::AddFailure(const std::string& text) {
  if (!failures_) failures_.emplace();
  surface_.SetLogColour(kLogColourRed);
  AddLine(text);
  *failures_ += ListEntry(text);
}

void RWProgLogic::AddEvent(const std::string& text) {
  if (!events_) events_.emplace();
  // Orange is set only while no failure has turned the log red, so red stays for the rest of the
  // run.
  if (!failures_) surface_.SetLogColour(kLogColourOrange);
  AddLine(text);
  *events_ += ListEntry(text);
}

void RWProgLogic::btnCancelClick() {
  if (stopping_) return;  // the button is disabled; a stray click changes nothing
  switch (runState_) {
    case kRunWriting: {
      const auto answer =
          platform::ShowMessage(kCancelWriteQuestion, kCancelWriteCaption, platform::DialogIcon::Warning,
                                platform::kButtonYes | platform::kButtonNo);
      if (answer != platform::DialogResult::Yes) return;
      // The write may have ended while the question was up: then there is
      // nothing left to stop and the dialog is already closable.
      if (runState_ != kRunWriting || stopping_) return;
      break;
    }
    case kRunReading:
      break;
    // With no operation running the button reads Close: a blank line is logged and the dialog ends
    // with the cancel result.
    default:
      surface_.SetLogColour(kLogColourBlack);
      AddLine("");
      surface_.CloseDialog(kModalCancel);
      return;
  }
  // A confirmed write stop or any read stop disables the button until the worker ends and the
  // finished state re-enables it. With no event set, nothing reaches the worker.
  stopping_ = true;
  surface_.SetCancelButton(kCloseCaption, false);
  if (cancelEvent_ != nullptr) cancelEvent_->Set();
}

void RWProgLogic::CloseKeyPressed() {
  if (CanClose()) btnCancelClick();
}

void RWProgLogic::btnWriteNextClick() {
  if (!CanClose()) return;
  // The message goes to the stored window before the dialog closes, with 0 as its last parameter.
  platform::PostMessage(notifyWindow_, notifyMessage_, notifyWParam_, 0);
  surface_.CloseDialog(kModalOk);
}

}  // namespace shell
