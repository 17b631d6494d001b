// The window that runs Morflash for a VOK update: output shows while the
// program runs, the line being printed included, the window keeps painting,
// and Cancel, Escape and the close box end the program, once it writes only
// after the user said Yes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "qt/EventLoopStall.h"
#include "qt/WhenModal.h"
#include "shell/ExternalTools.h"
#include "shell/ui/ProgramRunWindow.h"

namespace shell {
namespace {

// A program that prints "line 1" to "line 20", one every 100 ms, and
// writes its process id first so a test can see whether it still runs.
std::string WriteTicker(const testing_support::TempDir& dir) {
  const std::string path = dir.File("ticker.sh");
  std::ofstream(path) << "#!/bin/sh\n"
                         "echo $$ > '"
                      << dir.File("pid")
                      << "'\n"
                         "i=1\n"
                         "while [ $i -le 20 ]; do echo \"line $i\"; sleep 0.1; i=$((i+1)); done\n"
                         "exit 3\n";
  ::chmod(path.c_str(), 0755);
  return path;
}

// A run of a program that writes no device.
ProgramRunRequest PlainRun(const std::string& program, const std::vector<std::string>& arguments = {}) {
  ProgramRunRequest run;
  run.program = program;
  run.arguments = arguments;
  return run;
}

// The process id the ticker or the flasher wrote.
int TickerPid(const testing_support::TempDir& dir) {
  int pid = 0;
  std::ifstream(dir.File("pid")) >> pid;
  return pid;
}

TEST(ProgramRunWindow, LinesShowWhileTheProgramRunsAndTheWindowKeepsPainting) {
  testing_support::TempDir dir;
  const std::string ticker = WriteTicker(dir);
  ProgramRunWindow window(kVokFlasherOutputCaption, kVokUpdateWaitingText);
  // Whether the window once showed some of the lines, not yet all, while
  // the program ran.
  bool someLinesWhileRunning = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const qsizetype shown = window.Lines().size();
    if (window.isVisible() && window.IsRunning() && shown >= 1 && shown < 20) someLinesWhileRunning = true;
  });
  watch.start(5);
  testing_support::EventLoopStall stall;
  const platform::ProgramResult result = window.Run(PlainRun(ticker));
  stall.Stop();
  watch.stop();

  EXPECT_TRUE(result.started);
  EXPECT_FALSE(result.cancelled);
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(window.Lines().size(), 20);
  EXPECT_EQ(window.Lines().back(), "line 20");
  EXPECT_NE(result.output.find("line 1\nline 2\n"), std::string::npos);
  EXPECT_TRUE(someLinesWhileRunning) << "lines reach the window while the program runs";
  std::printf("20 lines in 2 s: longest event-loop stall %lld ms\n", static_cast<long long>(stall.LongestMs()));
  EXPECT_LT(stall.LongestMs(), 500) << "the event loop stalled";
  EXPECT_FALSE(window.isVisible()) << "the window closes when the program has ended";
}

TEST(ProgramRunWindow, CancelEndsTheProgram) {
  testing_support::TempDir dir;
  const std::string ticker = WriteTicker(dir);
  ProgramRunWindow window(kVokFlasherOutputCaption, kVokUpdateWaitingText);
  testing_support::WhenModal(
      "frmProgramRun", [](QWidget& w) { return !static_cast<ProgramRunWindow&>(w).Lines().isEmpty(); },
      [](QWidget& w) { w.findChild<QPushButton*>("btnCancel")->click(); });
  const platform::ProgramResult result = window.Run(PlainRun(ticker));

  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(window.IsRunning());
  EXPECT_EQ(result.output.find("line 20"), std::string::npos) << "the program ended early";
  const int pid = TickerPid(dir);
  ASSERT_GT(pid, 0);
  EXPECT_NE(::kill(pid, 0), 0) << "the program is gone";
  EXPECT_FALSE(window.isVisible());
}

TEST(ProgramRunWindow, AProgramThatCannotStartSaysWhy) {
  ProgramRunWindow window(kVokFlasherOutputCaption, kVokUpdateWaitingText);
  const platform::ProgramResult result = window.Run(PlainRun("/nonexistent/Morflash", {"/b4"}));
  EXPECT_FALSE(result.started);
  EXPECT_EQ(result.error.rfind("Unable to run /nonexistent/Morflash: ", 0), 0u) << result.error;
  EXPECT_FALSE(window.isVisible());
}

// A flasher that writes its process id, names the file it was given last,
// erases, and programs a dot every 50 ms until the test opens the gate (or a
// minute has passed), then ends well.
std::string WriteFlasher(const testing_support::TempDir& dir) {
  const std::string path = dir.File("flasher.sh");
  std::ofstream(path) << "#!/bin/sh\n"
                         "echo $$ > '"
                      << dir.File("pid")
                      << "'\n"
                         "for a in \"$@\"; do file=$a; done\n"
                         "printf \"Opened '%s' for input\\n\" \"$file\"\n"
                         "printf -- '-> Erasing ...'\n"
                         "printf ' Ok\\n-> Programming\\n'\n"
                         "i=0\n"
                         "while [ ! -e '"
                      << dir.File("gate")
                      << "' ] && [ $i -lt 1200 ]; do printf .; sleep 0.05; i=$((i+1)); done\n"
                         "printf ' Ok\\n\\nDone.\\n'\n";
  ::chmod(path.c_str(), 0755);
  return path;
}

// The Morflash run on a copy of a file the user chose.
ProgramRunRequest FlasherRun(const std::string& flasher) {
  return ExternalTools::MorflashRun(flasher, 5, "/tmp/kt-vok-Qz81/head v3.mot", "/home/tech/builds/head v3.mot");
}

void OpenGate(const testing_support::TempDir& dir) { std::ofstream(dir.File("gate")) << "open"; }

// While the head is programmed the window shows each dot as it comes, not
// "-> Programming" until the end; the file shows by the name it was chosen by.
TEST(ProgramRunWindow, TheLineBeingPrintedShowsAsItGrows) {
  testing_support::TempDir dir;
  testing_support::ScriptedDialogs dialogs;
  const std::string flasher = WriteFlasher(dir);
  QStringList whileProgramming;
  ProgramRunWindow window(kVokFlasherOutputCaption, kVokUpdateWaitingText);
  testing_support::WhenModal(
      "frmProgramRun", [](QWidget& w) { return static_cast<ProgramRunWindow&>(w).Lines().value(3).startsWith("..."); },
      [&](QWidget& w) {
        whileProgramming = static_cast<ProgramRunWindow&>(w).Lines();
        OpenGate(dir);
      });
  const platform::ProgramResult result = window.Run(FlasherRun(flasher));

  ASSERT_EQ(whileProgramming.size(), 4);
  EXPECT_EQ(whileProgramming[0], "Opened '/home/tech/builds/head v3.mot' for input");
  EXPECT_EQ(whileProgramming[1], "-> Erasing ... Ok");
  EXPECT_EQ(whileProgramming[2], "-> Programming");
  EXPECT_EQ(whileProgramming[3].count('.'), whileProgramming[3].size()) << whileProgramming[3].toStdString();
  EXPECT_FALSE(result.cancelled);
  EXPECT_EQ(result.exitCode, 0);
  const QStringList atTheEnd = window.Lines();
  ASSERT_EQ(atTheEnd.size(), 6);
  EXPECT_TRUE(atTheEnd[3].endsWith(". Ok")) << atTheEnd[3].toStdString();
  EXPECT_EQ(atTheEnd[4], "");
  EXPECT_EQ(atTheEnd[5], "Done.");
}

// The three ways a user stops the window's program.
struct StopWay {
  const char* name;
  void (*stop)(QWidget& window);
};
const StopWay kStopWays[] = {
    {"Cancel", [](QWidget& w) { w.findChild<QPushButton*>("btnCancel")->click(); }},
    {"Escape", [](QWidget& w) { QTest::keyClick(w.focusWidget() != nullptr ? w.focusWidget() : &w, Qt::Key_Escape); }},
    {"close box", [](QWidget& w) { w.close(); }},
};

// Once the head is being written, none of the ways stops it unasked, nor on
// No (the default, so Enter or Escape in the question keeps it going); Yes
// stops it.
TEST(ProgramRunWindow, StoppingAWriteAsksFirstWithNoAsTheDefault) {
  const std::string question =
      "Morflash is writing the control head's firmware. If it is stopped now, the control head has no working "
      "firmware until the update is run again.\nDo you really want to cancel the VOK firmware update?";
  for (const StopWay& way : kStopWays) {
    SCOPED_TRACE(way.name);
    testing_support::TempDir dir;
    testing_support::ScriptedDialogs dialogs;
    ProgramRunWindow window(kVokFlasherOutputCaption, kVokUpdateWaitingText);
    bool keptRunningOnNo = false;
    testing_support::WhenModal(
        "frmProgramRun",
        [](QWidget& w) { return static_cast<ProgramRunWindow&>(w).Lines().value(2) == "-> Programming"; },
        [&](QWidget& w) {
          dialogs.ExpectMessage(question, platform::DialogResult::No, "Cancel VOK Firmware Update?");
          way.stop(w);
          keptRunningOnNo = w.isVisible() && window.IsRunning();
          dialogs.ExpectMessage(question, platform::DialogResult::Yes, "Cancel VOK Firmware Update?");
          way.stop(w);
        });
    const platform::ProgramResult result = window.Run(FlasherRun(WriteFlasher(dir)));

    EXPECT_TRUE(keptRunningOnNo);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(result.output.find("Done."), std::string::npos) << "the program ended early";
    ASSERT_EQ(dialogs.Prompts().size(), 2u);
    EXPECT_EQ(dialogs.Prompts()[0].defaultButton, platform::DialogResult::No);
    EXPECT_EQ(dialogs.Prompts()[0].buttons, platform::kButtonYes | platform::kButtonNo);
    EXPECT_EQ(dialogs.Prompts()[0].icon, platform::DialogIcon::Warning);
  }
}

// Before anything is written each way stops the program at once: no question
// (one would fail the test).
TEST(ProgramRunWindow, BeforeAWriteEachWayStopsAtOnce) {
  for (const StopWay& way : kStopWays) {
    SCOPED_TRACE(way.name);
    testing_support::TempDir dir;
    testing_support::ScriptedDialogs dialogs;
    const std::string ticker = WriteTicker(dir);
    ProgramRunWindow window(kVokFlasherOutputCaption, kVokUpdateWaitingText);
    testing_support::WhenModal(
        "frmProgramRun", [](QWidget& w) { return !static_cast<ProgramRunWindow&>(w).Lines().isEmpty(); }, way.stop);
    const platform::ProgramResult result = window.Run(PlainRun(ticker));

    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.output.find("line 20"), std::string::npos) << "the program ended early";
    EXPECT_FALSE(window.isVisible());
  }
}

// Enter, wherever it is pressed, stops nothing: not before a write (where a
// stop needs no question) nor during one (where it would ask; a question
// nobody expected fails the test). The program runs to its own end.
TEST(ProgramRunWindow, EnterStopsNothing) {
  struct Case {
    const char* what;
    bool writes;
  };
  for (const Case c : {Case{"before a write", false}, Case{"while writing", true}}) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    testing_support::ScriptedDialogs dialogs;
    ProgramRunWindow window(kVokFlasherOutputCaption, kVokUpdateWaitingText);
    bool runningAfterEnter = false;
    testing_support::WhenModal(
        "frmProgramRun",
        [&](QWidget& w) {
          const QStringList lines = static_cast<ProgramRunWindow&>(w).Lines();
          return c.writes ? lines.value(2) == "-> Programming" : !lines.isEmpty();
        },
        [&](QWidget& w) {
          auto* cancel = w.findChild<QPushButton*>("btnCancel");
          for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(w.focusWidget() != nullptr ? w.focusWidget() : &w, key);
            QTest::keyClick(&w, key);
            cancel->setFocus();
            QTest::keyClick(cancel, key);
          }
          QApplication::processEvents();
          runningAfterEnter = w.isVisible() && window.IsRunning();
          if (c.writes) OpenGate(dir);
        });
    const platform::ProgramResult result =
        window.Run(c.writes ? FlasherRun(WriteFlasher(dir)) : PlainRun(WriteTicker(dir)));

    EXPECT_TRUE(runningAfterEnter);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.exitCode, c.writes ? 0 : 3);
    EXPECT_NE(result.output.find(c.writes ? "Done." : "line 20"), std::string::npos) << "the program ran to its end";
  }
}

// Whether process `pid` has ended: gone, or a zombie nobody has reaped yet.
bool ProcessEnded(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const size_t paren = line.rfind(')');
  return paren == std::string::npos || line.substr(paren + 2, 1) == "Z";
}

// The flasher ends well while "stop now?" is up. Whether the window learns
// of the end before the Yes is handled (the question then closes with the
// window) or only after it (the Yes reaches a program that has already
// ended), the exit status decides: the update succeeded.
TEST(ProgramRunWindow, AFlashThatEndsWhileTheStopQuestionIsUpSucceeds) {
  struct Case {
    const char* what;
    bool windowSeesTheEnd;
  };
  for (const Case c : {Case{"the window sees the end first", true}, Case{"the Yes comes first", false}}) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    testing_support::ScriptedDialogs dialogs;
    ProgramRunWindow window(kVokFlasherOutputCaption, kVokUpdateWaitingText);
    testing_support::WhenModal(
        "frmProgramRun",
        [](QWidget& w) { return static_cast<ProgramRunWindow&>(w).Lines().value(2) == "-> Programming"; },
        [&](QWidget& w) {
          dialogs.ExpectMessage(kVokStopQuestion, platform::DialogResult::Yes, kVokStopCaption).WhileShown([&] {
            OpenGate(dir);
            const int pid = TickerPid(dir);
            while (c.windowSeesTheEnd ? window.isVisible() : !ProcessEnded(pid)) {
              if (c.windowSeesTheEnd)
                QApplication::processEvents(QEventLoop::AllEvents, 10);
              else
                QThread::msleep(5);
            }
          });
          w.findChild<QPushButton*>("btnCancel")->click();
        });
    const platform::ProgramResult result = window.Run(FlasherRun(WriteFlasher(dir)));

    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("Done."), std::string::npos);
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(dialogs.Prompts().size(), 1u);
    EXPECT_EQ(dialogs.Prompts()[0].closedUnanswered, c.windowSeesTheEnd) << "the question closes with the window";
  }
}

}  // namespace
}  // namespace shell
