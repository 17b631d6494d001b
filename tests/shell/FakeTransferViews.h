#pragma once
// Fakes of the dialogs the transfer engine drives. The progress dialog's
// modal loop is emulated by pumping the main window's message queue into the
// engine until the engine has ended the run; it then "presses" Close (or
// "Write Next Radio"). Its report at the end of a run goes through the
// dialog layer exactly as the real dialog's does.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "shell/TransferViews.h"

class TRadio;

namespace shell {
class TransferEngine;
}

namespace transfer_test {

class FakeProgress : public shell::TransferProgressView {
 public:
  enum class CloseWith { Close, WriteNext };

  FakeProgress(platform::QueueMessageTarget& queue) : queue_(queue) {}
  void SetEngine(shell::TransferEngine* engine) { engine_ = engine; }

  // --- The user ---
  CloseWith closeWith = CloseWith::Close;
  // Called after every message the loop handled.
  std::function<void(FakeProgress&)> onMessage;
  // The Cancel button while a run is under way.
  void PressCancel();

  // --- What the engine did ---
  std::vector<std::string> lines;       // the log, in order
  std::vector<std::string> messages;    // every lblMessage text
  std::vector<std::string> reports;     // report boxes shown
  std::vector<int> runStates;
  int minimum = 0, maximum = 0, position = 0;
  std::string cancelCaption;
  bool writeNextVisible = false;
  int shows = 0;
  bool closedBeforeEnd = false;  // Close pressed while the worker ran
  platform::Event* cancelEvent = nullptr;

  bool HasLine(const std::string& line) const;

  // --- TransferProgressView ---
  void SetCancelEvent(platform::Event* event) override { cancelEvent = event; }
  void SetNotifyWindow(platform::MessageTarget* window, unsigned message, uintptr_t wParam) override;
  void SetRunState(int state) override;
  int RunState() const override { return state_; }
  void AddLine(const std::string& text) override { lines.push_back(text); }
  void AddFailure(const std::string& text) override;
  void AddEvent(const std::string& text) override;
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
  platform::QueueMessageTarget& queue_;
  shell::TransferEngine* engine_ = nullptr;
  int state_ = 0;
  bool ended_ = false;  // the engine set the run state to finished
  int depth_ = 0;
  std::optional<std::string> failures_;
  std::optional<std::string> events_;
  platform::MessageTarget* notifyWindow_ = nullptr;
  unsigned notifyMessage_ = 0;
  uintptr_t notifyParam_ = 0;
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
