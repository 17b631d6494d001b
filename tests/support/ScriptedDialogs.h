#pragma once
// A dialog layer for tests. Each expected prompt is scripted in order with
// its answer; every prompt shown is recorded exactly. A prompt that the
// script does not expect, or one whose text differs, fails the test. Install
// it for a scope: it restores the previous dialog layer when it goes.

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace testing_support {

struct RecordedPrompt {
  enum class Kind { Message, Input, OpenFile, SaveFile, Print } kind;
  std::string text;     // message text or input prompt
  std::string caption;  // caption, file dialog title or print job title
  platform::DialogIcon icon = platform::DialogIcon::None;
  unsigned buttons = 0;
  platform::FileRequest file;                                           // for file dialogs
  platform::DialogResult defaultButton = platform::DialogResult::None;  // message boxes
  std::string value;                                                    // an input query's initial value
  bool closedUnanswered = false;  // a message box the program closed while it was open
};

class ScriptedDialogs : public platform::Dialogs {
 public:
  ScriptedDialogs();            // installs itself
  ~ScriptedDialogs() override;  // restores the previous layer; fails on unanswered expectations

  // Expect a message box with exactly this text (and caption, when given);
  // answer with `result`.
  ScriptedDialogs& ExpectMessage(const std::string& text, platform::DialogResult result = platform::DialogResult::Ok,
                                 std::optional<std::string> caption = std::nullopt);
  // What happens while the message box expected last is open, before its
  // answer is given (the program's events may run there). A box the program
  // closes meanwhile (CloseMessage) is answered None instead.
  ScriptedDialogs& WhileShown(std::function<void()> action);
  // Expect an input query; answer with `value` (nullopt: cancel).
  ScriptedDialogs& ExpectInput(const std::string& prompt, std::optional<std::string> value);
  ScriptedDialogs& ExpectOpenFile(std::optional<std::string> path);
  ScriptedDialogs& ExpectSaveFile(std::optional<std::string> path);
  // Expect a print request; answer with `target` (nullopt: cancel).
  ScriptedDialogs& ExpectPrint(std::optional<platform::PrintTarget> target);

  const std::vector<RecordedPrompt>& Prompts() const { return prompts_; }
  size_t Pending() const;

  platform::DialogResult Message(const platform::MessageRequest& request) override;
  std::optional<std::string> Input(const platform::InputRequest& request) override;
  std::optional<std::string> OpenFile(const platform::FileRequest& request) override;
  std::optional<std::string> SaveFile(const platform::FileRequest& request) override;
  std::optional<platform::PrintTarget> Print(const platform::PrintRequest& request) override;
  void CloseMessage() override;

 private:
  struct Expectation {
    RecordedPrompt::Kind kind;
    std::string text;
    std::optional<std::string> caption;
    platform::DialogResult result = platform::DialogResult::None;
    std::optional<std::string> value;
    std::optional<platform::PrintTarget> target = std::nullopt;
    std::function<void()> whileShown = {};
  };
  std::optional<Expectation> Next(RecordedPrompt::Kind kind, const std::string& text, const std::string& caption);

  mutable std::mutex mutex_;
  std::deque<Expectation> script_;
  std::vector<RecordedPrompt> prompts_;
  // Indexes into prompts_ of the message boxes open, the last opened last.
  std::vector<size_t> openMessages_;
  platform::Dialogs* previous_ = nullptr;
};

}  // namespace testing_support
