#pragma once
// Fakes of the dialogs the transfer engine drives. The progress dialog keeps
// the real dialog's rules (RWProgLogic: run states, the Cancel button, the
// report at the end) and only stands in for its widgets; its modal loop is
// emulated by pumping the main window's message queue into the engine until
// the engine has ended the run, and then it closes (or "presses" "Write Next
// Radio").

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "shell/RWProgLogic.h"
#include "shell/TransferViews.h"

class TRadio;

namespace shell {
class TransferEngine;
}

namespace transfer_test {

class FakeProgress : public shell::TransferProgressView, private shell::RWProgSurface {
 public:
  enum class CloseWith { Close, WriteNext };

  explicit FakeProgress(platform::QueueMessageTarget& queue) : queue_(queue) {}
  void SetEngine(shell::TransferEngine* engine) { engine_ = engine; }

  // --- The user ---
  CloseWith closeWith = CloseWith::Close;
  // Called after every message the loop handled.
  std::function<void(FakeProgress&)> onMessage;
  // The Cancel button.
  void PressCancel() { logic_.btnCancelClick(); }

  // --- What the engine did ---
  std::vector<std::string> lines;     // the log, in order
  std::vector<std::string> messages;  // every lblMessage text
  std::vector<std::string> reports;   // report boxes shown
  std::vector<int> runStates;
  int minimum = 0, maximum = 0, position = 0;
  std::string cancelCaption;
  bool cancelEnabled = true;
  bool writeNextVisible = false;
  int shows = 0;
  bool closedBeforeEnd = false;  // Close pressed while the worker ran
  platform::Event* cancelEvent = nullptr;

  bool HasLine(const std::string& line) const;

  // --- TransferProgressView ---
  void SetCancelEvent(platform::Event* event) override {
    cancelEvent = event;
    logic_.SetCancelEvent(event);
  }
  void SetNotifyWindow(platform::MessageTarget* window, unsigned message, uintptr_t wParam) override {
    logic_.SetNotifyWindow(window, message, wParam);
  }
  void SetRunState(int state) override;
  int RunState() const override { return logic_.RunState(); }
  void AddLine(const std::string& text) override { logic_.AddLine(text); }
  void AddFailure(const std::string& text) override { logic_.AddFailure(text); }
  void AddEvent(const std::string& text) override { logic_.AddEvent(text); }
  void ClearLog() override { lines.clear(); }
  void SetMessage(const std::string& text) override { messages.push_back(text); }
  void SetProgressRange(int min, int max) override {
    minimum = min;
    maximum = max;
  }
  void SetProgressPosition(int pos) override { position = pos; }
  void SetCancelCaption(const std::string& caption) override { cancelCaption = caption; }
  void SetWriteNextVisible(bool visible) override { writeNextVisible = visible; }
  int ShowModal() override;

 private:
  // RWProgSurface
  void AppendLogLine(const std::string& text) override { lines.push_back(text); }
  void SetLogColour(uint32_t) override {}
  void SetCancelButton(const std::string& caption, bool enabled) override {
    cancelCaption = caption;
    cancelEnabled = enabled;
  }
  void CloseDialog(int) override { closeRequested_ = true; }

  platform::QueueMessageTarget& queue_;
  shell::TransferEngine* engine_ = nullptr;
  shell::RWProgLogic logic_{*this};
  bool ended_ = false;  // the engine set the run state to finished
  bool closeRequested_ = false;
  int depth_ = 0;
};

// Probes the radio the way the poll dialog does, or is cancelled.
class FakePoll : public shell::PollRadioView {
 public:
  explicit FakePoll(TRadio& radio) : radio_(radio) {}
  bool cancel = false;
  int shows = 0;
  int ShowModal() override;

 private:
  TRadio& radio_;
};

// The unit-ID dialog with `typedUnitId` typed into it: what it hands back
// is derived from the data it was filled with by the same rules the real
// dialog uses.
class FakeUnitId : public shell::UnitIdView {
 public:
  int answer = shell::kModalOk;
  std::string typedUnitId = "42";
  std::vector<shell::FleetDialogData> shown;
  void SetFleetData(const shell::FleetDialogData& data) override { data_ = data; }
  int ShowModal() override {
    shown.push_back(data_);
    return answer;
  }
  shell::FleetDialogResult GetFleetData() const override;

 private:
  shell::FleetDialogData data_;
};

}  // namespace transfer_test
