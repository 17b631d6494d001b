/*
 * Checks RWProgLogic, the state behind the read/write progress dialog, through a FakeSurface that
 * records log lines, log colour, the cancel button and close results. ScriptedDialogs scripts the
 * message boxes. Each test drives the logic through run states (reading, writing, finished) and
 * the button handlers, then checks the surface, the boxes and the cancel event.
 */
#include "shell/RWProgLogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ScriptedDialogs.h"
#include "platform/Event.h"
#include "platform/Messages.h"

namespace shell {
namespace {

using platform::DialogResult;
using testing_support::ScriptedDialogs;

// Records what the logic does to the widgets.
struct FakeSurface : RWProgSurface {
  void AppendLogLine(const std::string& text) override { lines.push_back(text); }
  void SetLogColour(uint32_t colour) override { this->colour = colour; }
  void SetCancelButton(const std::string& c, bool e) override {
    caption = c;
    enabled = e;
  }
  void CloseDialog(int result) override { closedWith.push_back(result); }

  std::vector<std::string> lines;
  uint32_t colour = 12345;
  std::string caption;
  bool enabled = false;
  std::vector<int> closedWith;
};

class RWProgLogicTest : public testing::Test {
 protected:
  RWProgLogicTest() { logic_.SetCancelEvent(&cancel_); }

  FakeSurface surface_;
  // Declared after surface_, so the reference it is given names an object that already exists.
  // cancel_ comes later and is attached only in the constructor body.
  RWProgLogic logic_{surface_};
  platform::Event cancel_{true};
};

constexpr const char* kTimeout = "Timeout reading from radio";

// Each case sets reading, adds the events and then the failures, and finishes. Failures alone, or
// failures with events, give "Operation Failed"; events alone give "Operation Information";
// nothing at all shows no box. With both lists, failures are listed before events even though the
// events were added first. Every box uses the error icon and an OK button only.
TEST_F(RWProgLogicTest, ReportAtTheEndByWhatWasCollected) {
  const struct {
    std::vector<std::string> failures;
    std::vector<std::string> events;
    const char* text;  // nullptr: no box
    const char* caption;
  } cases[] = {
      {{kTimeout},
       {},
       "The following failure(s) occurred during the operation:\n  * Timeout reading from radio\n",
       "Operation Failed"},
      {{},
       {"Radio upgraded", "Old format"},
       "The following event(s) occurred during the operation:\n  * Radio upgraded\n  * Old format\n",
       "Operation Information"},
      {{"F1", "F2"},
       {"E1"},
       "The following failure(s)/events(s) occurred during the operation:\n  * F1\n  * F2\n  * E1\n",
       "Operation Failed"},
      {{}, {}, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "no report");
    // A fresh script for each case. The second finish at the end of the loop body runs while it is
    // still in scope, so any box that finish raised would land here.
    ScriptedDialogs dialogs;
    if (c.text) dialogs.ExpectMessage(c.text, DialogResult::Ok, std::string(c.caption));
    logic_.SetRunState(kRunReading);
    for (const auto& e : c.events) logic_.AddEvent(e);
    for (const auto& f : c.failures) logic_.AddFailure(f);
    logic_.SetRunState(kRunFinished);
    ASSERT_EQ(dialogs.Prompts().size(), c.text ? 1u : 0u);
    if (c.text) {
      EXPECT_EQ(dialogs.Prompts()[0].icon, platform::DialogIcon::Error);
      EXPECT_EQ(dialogs.Prompts()[0].buttons, platform::kButtonOk);
    }
    // Finishing always leaves an enabled Close button, whatever was reported.
    EXPECT_EQ(surface_.caption, "Close");
    EXPECT_TRUE(surface_.enabled);
    // The lists shown are gone: a second end reports nothing.
    logic_.SetRunState(kRunFinished);
  }
}

// Colour follows the worst report so far: black at the start, orange after an event, red after a
// failure, and a later event does not lower red to orange. Every line, event and failure also goes
// to the log in the order given.
TEST_F(RWProgLogicTest, LogColourAndListsFollowTheReports) {
  logic_.SetRunState(kRunWriting);
  EXPECT_EQ(surface_.colour, kLogColourBlack);
  logic_.AddLine("Writing block 1");
  logic_.AddEvent("Configuration converted");
  EXPECT_EQ(surface_.colour, kLogColourOrange);
  logic_.AddFailure(kTimeout);
  EXPECT_EQ(surface_.colour, kLogColourRed);
  logic_.AddEvent("Another event");  // a failure keeps the log red
  EXPECT_EQ(surface_.colour, kLogColourRed);
  EXPECT_EQ(surface_.lines,
            (std::vector<std::string>{"Writing block 1", "Configuration converted", kTimeout, "Another event"}));
  // Each list comes back as bulleted lines, with two spaces, an asterisk and a newline per entry.
  // A list with no entries is an empty optional.
  EXPECT_EQ(logic_.Failures(), std::optional<std::string>("  * Timeout reading from radio\n"));
  EXPECT_EQ(logic_.Events(), std::optional<std::string>("  * Configuration converted\n  * Another event\n"));

  // The next operation starts clean: black, no lists, nothing reported.
  logic_.SetRunState(kRunReading);
  EXPECT_EQ(surface_.colour, kLogColourBlack);
  EXPECT_EQ(surface_.caption, "Cancel");
  EXPECT_FALSE(logic_.Failures().has_value());
  EXPECT_FALSE(logic_.Events().has_value());
  // No box is scripted for this finish, since the new run state left no lists to show.
  ScriptedDialogs noReport;
  logic_.SetRunState(kRunFinished);
}

// A write asks before cancelling, with a warning icon and Yes/No buttons. No leaves the run state,
// the enabled Cancel button and the cancel event as they were.
TEST_F(RWProgLogicTest, CancelWriteAnsweredNoKeepsTheWriteRunning) {
  logic_.SetRunState(kRunWriting);
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(kCancelWriteQuestion, DialogResult::No, std::string("Cancel Write Operation?"));
  logic_.btnCancelClick();
  EXPECT_EQ(dialogs.Prompts().at(0).icon, platform::DialogIcon::Warning);
  EXPECT_EQ(dialogs.Prompts().at(0).buttons, platform::kButtonYes | platform::kButtonNo);
  EXPECT_EQ(surface_.caption, "Cancel");
  EXPECT_TRUE(surface_.enabled);
  EXPECT_FALSE(cancel_.IsSet());
  EXPECT_EQ(logic_.RunState(), kRunWriting);
}

// Cancel only asks the worker to stop: the dialog stays until the transfer
// handler reports the end, so nothing can start under the running worker.
TEST_F(RWProgLogicTest, CancelKeepsTheDialogUntilTheWorkerHasEnded) {
  // Both run states cancel the same way, except that only writing asks first, and Yes goes ahead.
  // Cancel sets the event and shows a disabled Close, and CanClose stays false until kRunFinished
  // arrives. After that one click closes with kModalCancel; by then the colour is black and an
  // empty line ends the log.
  for (int state : {kRunReading, kRunWriting}) {
    SCOPED_TRACE(state);
    // The event and the close record are cleared so that each state's checks see only its own
    // pass.
    cancel_.Reset();
    surface_.closedWith.clear();
    logic_.SetRunState(state);
    {
      ScriptedDialogs dialogs;
      // Reading gets no question, so its script stays empty.
      if (state == kRunWriting) dialogs.ExpectMessage(kCancelWriteQuestion, DialogResult::Yes);
      logic_.btnCancelClick();
      EXPECT_TRUE(cancel_.IsSet());
      EXPECT_EQ(surface_.caption, "Close");
      EXPECT_FALSE(surface_.enabled);
      EXPECT_FALSE(logic_.CanClose());
      // A further click (or "Write Next Radio") neither asks nor closes.
      logic_.btnCancelClick();
      // Write Next is also ignored while the worker may still be running.
      logic_.btnWriteNextClick();
      EXPECT_TRUE(surface_.closedWith.empty());
    }
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage("The following failure(s) occurred during the operation:\n  * Operation cancelled\n");
    logic_.AddFailure("Operation cancelled");
    logic_.SetRunState(kRunFinished);
    EXPECT_TRUE(surface_.enabled);
    EXPECT_TRUE(logic_.CanClose());
    logic_.btnCancelClick();
    EXPECT_EQ(surface_.closedWith, std::vector<int>{kModalCancel});
    EXPECT_EQ(surface_.colour, kLogColourBlack);
    EXPECT_EQ(surface_.lines.back(), "");
  }
}

// Answers the cancel question only after the write has ended meanwhile.
class EndsWhileAsking : public platform::Dialogs {
 public:
  // Installs itself as the process dialog handler and restores the earlier one when destroyed. Its
  // Message answer first runs end_ and only then says Yes, so the write finishes while the
  // question is still on screen.
  explicit EndsWhileAsking(std::function<void()> end) : end_(std::move(end)) { previous_ = platform::SetDialogs(this); }
  ~EndsWhileAsking() override { platform::SetDialogs(previous_); }
  platform::DialogResult Message(const platform::MessageRequest&) override {
    end_();
    return DialogResult::Yes;
  }
  std::optional<std::string> Input(const platform::InputRequest&) override { return std::nullopt; }
  std::optional<std::string> OpenFile(const platform::FileRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const platform::FileRequest&) override { return std::nullopt; }

 private:
  std::function<void()> end_;
  platform::Dialogs* previous_;
};

// The finish that came during the question wins: the Yes that follows sets no cancel, and Close
// stays enabled and usable.
TEST_F(RWProgLogicTest, WriteEndingWhileTheCancelQuestionIsUpLeavesCloseUsable) {
  logic_.SetRunState(kRunWriting);
  EndsWhileAsking dialogs([this] { logic_.SetRunState(kRunFinished); });
  logic_.btnCancelClick();
  EXPECT_EQ(surface_.caption, "Close");
  EXPECT_TRUE(surface_.enabled);
  EXPECT_TRUE(logic_.CanClose());
  EXPECT_FALSE(cancel_.IsSet());
}

// While writing, a Write Next click neither posts nor closes. After finishing it posts one message
// to the window given to SetNotifyWindow, with id 2032 and zero parameters, and closes with
// kModalOk.
TEST_F(RWProgLogicTest, WriteNextPostsToTheNotifyWindowAndCloses) {
  platform::QueueMessageTarget mainWindow;
  logic_.SetNotifyWindow(&mainWindow, 2032, 0);
  logic_.SetRunState(kRunWriting);
  logic_.btnWriteNextClick();  // not while the write runs
  EXPECT_EQ(mainWindow.Size(), 0u);
  EXPECT_TRUE(surface_.closedWith.empty());

  logic_.SetRunState(kRunFinished);
  logic_.btnWriteNextClick();
  const auto message = mainWindow.Take();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->id, 2032u);
  EXPECT_EQ(message->wParam, 0u);
  EXPECT_EQ(message->lParam, 0);
  EXPECT_EQ(surface_.closedWith, std::vector<int>{kModalOk});
}

}  // namespace
}  // namespace shell
