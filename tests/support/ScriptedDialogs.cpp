/*
 * Implements the scripted dialog layer. The constructor installs it through platform::SetDialogs;
 * the destructor puts the earlier layer back and reports every expectation still left. The Expect
 * methods append to a deque under the mutex. Each prompt method records its request in prompts_,
 * then takes the front expectation through Next, which reports a wrong kind, text or caption as a
 * non-fatal test failure. A message box with a WhileShown action runs that action with the mutex
 * released, so the action may call CloseMessage or raise further prompts.
 */
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace testing_support {

using platform::DialogResult;
using Kind = RecordedPrompt::Kind;

namespace {
// The names used in failure texts; the trailing return covers a value outside the listed kinds.
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Message:
      return "message box";
    case Kind::Input:
      return "input query";
    case Kind::OpenFile:
      return "open-file dialog";
    case Kind::SaveFile:
      return "save-file dialog";
    case Kind::Print:
      return "print dialog";
  }
  return "prompt";
}
}  // namespace

// Keeping the earlier layer lets scopes that nest restore each other in turn.
ScriptedDialogs::ScriptedDialogs() { previous_ = platform::SetDialogs(this); }

ScriptedDialogs::~ScriptedDialogs() {
  platform::SetDialogs(previous_);
  // Anything left here was never matched by a prompt; it is reported after the earlier layer is
  // back in place.
  for (const auto& e : script_) {
    ADD_FAILURE() << "expected " << KindName(e.kind) << " never shown: \"" << e.text << "\"";
  }
}

ScriptedDialogs& ScriptedDialogs::ExpectMessage(const std::string& text, DialogResult result,
                                                std::optional<std::string> caption) {
  std::lock_guard lock(mutex_);
  script_.push_back({Kind::Message, text, std::move(caption), result, std::nullopt});
  return *this;
}

// Attaches to the expectation at the back of the script. If that is not a message box, the test
// fails and the script stays unchanged; a second call on the same box replaces the action.
ScriptedDialogs& ScriptedDialogs::WhileShown(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  if (script_.empty() || script_.back().kind != Kind::Message) {
    ADD_FAILURE() << "WhileShown follows an expected message box";
    return *this;
  }
  script_.back().whileShown = std::move(action);
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectInput(const std::string& prompt, std::optional<std::string> value) {
  std::lock_guard lock(mutex_);
  script_.push_back({Kind::Input, prompt, std::nullopt, DialogResult::None, std::move(value)});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectOpenFile(std::optional<std::string> path) {
  std::lock_guard lock(mutex_);
  // Empty text and no caption: for a file dialog, Next checks nothing beyond the kind.
  script_.push_back({Kind::OpenFile, "", std::nullopt, DialogResult::None, std::move(path)});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectSaveFile(std::optional<std::string> path) {
  std::lock_guard lock(mutex_);
  script_.push_back({Kind::SaveFile, "", std::nullopt, DialogResult::None, std::move(path)});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectPrint(std::optional<platform::PrintTarget> target) {
  std::lock_guard lock(mutex_);
  script_.push_back({Kind::Print, "", std::nullopt, DialogResult::None, std::nullopt, std::move(target)});
  return *this;
}

size_t ScriptedDialogs::Pending() const {
  std::lock_guard lock(mutex_);
  return script_.size();
}

// Callers hold mutex_. The front expectation is popped even on a kind mismatch. For example, with
// the script [Message "A", Input "B"], an input query shown first fails against "A" and gets no
// answer; the next prompt is then checked against "B".
std::optional<ScriptedDialogs::Expectation> ScriptedDialogs::Next(Kind kind, const std::string& text,
                                                                  const std::string& caption) {
  if (script_.empty()) {
    ADD_FAILURE() << "unexpected " << KindName(kind) << ": \"" << text << "\" (caption \"" << caption << "\")";
    return std::nullopt;
  }
  Expectation e = script_.front();
  script_.pop_front();
  if (e.kind != kind) {
    ADD_FAILURE() << "expected " << KindName(e.kind) << " \"" << e.text << "\", got " << KindName(kind) << " \"" << text
                  << "\"";
    return std::nullopt;
  }
  // Only message boxes and input queries carry text to compare. A text mismatch still returns the
  // expectation, so the scripted answer is given.
  if ((kind == Kind::Message || kind == Kind::Input) && e.text != text) {
    ADD_FAILURE() << "expected " << KindName(kind) << " text \"" << e.text << "\", got \"" << text << "\"";
  }
  // The caption is checked only when the expectation named one.
  if (e.caption && *e.caption != caption) {
    ADD_FAILURE() << "expected caption \"" << *e.caption << "\", got \"" << caption << "\"";
  }
  return e;
}

DialogResult ScriptedDialogs::Message(const platform::MessageRequest& request) {
  std::unique_lock lock(mutex_);
  // An index, not a reference: the action may push more prompts and make prompts_ reallocate.
  const size_t index = prompts_.size();
  prompts_.push_back(
      {Kind::Message, request.text, request.caption, request.icon, request.buttons, {}, request.defaultButton, {}});
  auto e = Next(Kind::Message, request.text, request.caption);
  // A prompt the script did not expect is answered Cancel.
  if (!e) return DialogResult::Cancel;
  if (e->whileShown) {
    openMessages_.push_back(index);
    // Unlocked so the action can call CloseMessage or show further prompts without blocking on
    // mutex_.
    lock.unlock();
    e->whileShown();
    lock.lock();
    // Has no effect when CloseMessage already removed the index.
    std::erase(openMessages_, index);
    // A box the program closed during the action is answered None rather than its scripted result.
    if (prompts_[index].closedUnanswered) return DialogResult::None;
  }
  return e->result;
}

void ScriptedDialogs::CloseMessage() {
  std::lock_guard lock(mutex_);
  // Closes the box opened most recently; does nothing when none is open.
  if (openMessages_.empty()) return;
  prompts_[openMessages_.back()].closedUnanswered = true;
  openMessages_.pop_back();
}

std::optional<std::string> ScriptedDialogs::Input(const platform::InputRequest& request) {
  std::lock_guard lock(mutex_);
  prompts_.push_back({Kind::Input,
                      request.prompt,
                      request.caption,
                      platform::DialogIcon::None,
                      0,
                      {},
                      DialogResult::None,
                      request.value});
  auto e = Next(Kind::Input, request.prompt, request.caption);
  // An unmatched query returns nullopt, the same as a scripted cancel.
  return e ? e->value : std::nullopt;
}

std::optional<std::string> ScriptedDialogs::OpenFile(const platform::FileRequest& request) {
  std::lock_guard lock(mutex_);
  // The whole FileRequest is recorded so tests can inspect its fields.
  prompts_.push_back(
      {Kind::OpenFile, "", request.title, platform::DialogIcon::None, 0, request, DialogResult::None, {}});
  auto e = Next(Kind::OpenFile, "", request.title);
  return e ? e->value : std::nullopt;
}

std::optional<std::string> ScriptedDialogs::SaveFile(const platform::FileRequest& request) {
  std::lock_guard lock(mutex_);
  prompts_.push_back(
      {Kind::SaveFile, "", request.title, platform::DialogIcon::None, 0, request, DialogResult::None, {}});
  auto e = Next(Kind::SaveFile, "", request.title);
  return e ? e->value : std::nullopt;
}

std::optional<platform::PrintTarget> ScriptedDialogs::Print(const platform::PrintRequest& request) {
  std::lock_guard lock(mutex_);
  // Only the job title of a print request is recorded.
  prompts_.push_back({Kind::Print, "", request.title, platform::DialogIcon::None, 0, {}, DialogResult::None, {}});
  auto e = Next(Kind::Print, "", request.title);
  return e ? e->target : std::nullopt;
}

}  // namespace testing_support
