// The window that runs Morflash for a VOK update: output lines show while
// the program runs, the window keeps painting, and Cancel ends the program.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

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
  const platform::ProgramResult result = window.Run(ticker, {});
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
  const platform::ProgramResult result = window.Run(ticker, {});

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
  const platform::ProgramResult result = window.Run("/nonexistent/Morflash", {"/b4"});
  EXPECT_FALSE(result.started);
  EXPECT_EQ(result.error.rfind("Unable to run /nonexistent/Morflash: ", 0), 0u) << result.error;
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace shell
