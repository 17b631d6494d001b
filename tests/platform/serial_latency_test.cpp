// Low latency on open and its undoing on close, against a stand-in adapter:
// its serial flags answer the two requests, and a folder of the test's own
// takes the place of sysfs with the adapter's latency timer in it.

#include "platform/SerialLatency.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FakeSerialTuning.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "platform/SerialDevice.h"

namespace {

using platform::SerialDevice;
using platform::SerialError;
using testing_support::FakeAdapter;
using testing_support::ReadBytes;
using testing_support::TempDir;

// A pseudo-terminal without an emulator thread, so a test may fork.
class Pty {
 public:
  Pty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128] = {};
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0) {
      ADD_FAILURE() << "no pseudo-terminal";
    }
    path_ = name;
  }
  ~Pty() {
    if (master_ >= 0) close(master_);
  }
  const std::string& Path() const { return path_; }

 private:
  int master_ = -1;
  std::string path_;
};

serial_struct SomeFlags(int flags) {
  serial_struct info{};
  info.type = PORT_16550A;
  info.flags = flags;
  info.baud_base = 24000000;
  info.custom_divisor = 7;
  info.close_delay = 50;
  return info;
}

bool SameFlags(const serial_struct& a, const serial_struct& b) {
  return a.type == b.type && a.flags == b.flags && a.baud_base == b.baud_base && a.custom_divisor == b.custom_divisor &&
         a.close_delay == b.close_delay;
}

class SerialLatencyTest : public ::testing::Test {
 protected:
  void AddTimer(const std::string& text, bool writable = true) {
    timer_ = adapter_.AddLatencyTimer(pty_.Path(), text, writable);
  }
  std::string Timer() const { return ReadBytes(timer_); }

  Pty pty_;
  TempDir sysfs_;
  FakeAdapter adapter_{sysfs_.Path()};
  platform::ScopedSerialTuningSystem seam_{adapter_};
  std::string timer_;
};

TEST_F(SerialLatencyTest, OpenAsksForLowLatencyAndCloseRestoresFlagsAndTimer) {
  AddTimer("16\n");
  const serial_struct before = SomeFlags(ASYNC_SKIP_TEST);
  adapter_.SetFlags(before);

  SerialDevice port;
  for (int round = 0; round < 2; ++round) {  // a port is opened for every job
    ASSERT_TRUE(port.Open(pty_.Path(), 250000)) << port.LastError();
    serial_struct open = adapter_.Flags();
    EXPECT_EQ(open.flags, ASYNC_SKIP_TEST | ASYNC_LOW_LATENCY);
    open.flags = before.flags;
    EXPECT_TRUE(SameFlags(open, before)) << "only the low-latency flag changes";
    EXPECT_EQ(Timer(), "1");

    port.Close();
    EXPECT_TRUE(SameFlags(adapter_.Flags(), before));
    EXPECT_EQ(Timer(), "16\n");
  }

  // A port that goes without Close puts them back as well.
  {
    SerialDevice other;
    ASSERT_TRUE(other.Open(pty_.Path(), 9600));
    EXPECT_EQ(Timer(), "1");
  }
  EXPECT_TRUE(SameFlags(adapter_.Flags(), before));
  EXPECT_EQ(Timer(), "16\n");
}

TEST_F(SerialLatencyTest, WhatIsLowAlreadyIsLeftAlone) {
  AddTimer("1\n");
  adapter_.SetFlags(SomeFlags(ASYNC_LOW_LATENCY));
  SerialDevice port;
  ASSERT_TRUE(port.Open(pty_.Path(), 9600));
  port.Close();
  EXPECT_EQ(adapter_.Sets(), 0);
  EXPECT_EQ(adapter_.Flags().flags, ASYNC_LOW_LATENCY);
  EXPECT_EQ(Timer(), "1\n");
}

// A pseudo-terminal (ENOTTY) with a latency timer the user may not write:
// the port opens without an error, nothing is changed, no prompt appears,
// and the port dialog's note is one line however often the port opens.
TEST_F(SerialLatencyTest, NoFlagsAndAnUnwritableTimerAreUsedAsTheyAre) {
  AddTimer("16\n", false);
  testing_support::ScriptedDialogs dialogs;  // any prompt fails the test
  SerialDevice port;
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(port.Open(pty_.Path(), 250000)) << port.LastError();
    EXPECT_EQ(port.LastErrorKind(), SerialError::None);
    EXPECT_EQ(port.LastError(), "");
    EXPECT_EQ(Timer(), "16\n");
    port.Close();
  }
  EXPECT_EQ(adapter_.Sets(), 0);
  EXPECT_EQ(platform::SerialLatencyNote(pty_.Path()),
            "latency 16 ms: each reply may wait up to 16 ms in the adapter; a udev rule lets you set its latency "
            "timer to 1 ms (README, \"USB-serial adapters\")");
}

TEST_F(SerialLatencyTest, TheNoteIsOnlyForATimerLeftAboveOneMillisecond) {
  EXPECT_EQ(platform::SerialLatencyNote(pty_.Path()), "") << "no timer";
  EXPECT_EQ(platform::SerialLatencyNote(sysfs_.File("missing")), "") << "no device";
  AddTimer("16\n", true);
  EXPECT_EQ(platform::SerialLatencyNote(pty_.Path()), "") << "writable: set on open";
  AddTimer("1\n", false);
  EXPECT_EQ(platform::SerialLatencyNote(pty_.Path()), "") << "already 1 ms";
  AddTimer("garbage\n", false);
  EXPECT_EQ(platform::SerialLatencyNote(pty_.Path()), "");
  AddTimer("4\n", false);
  EXPECT_NE(platform::SerialLatencyNote(pty_.Path()).find("latency 4 ms: "), std::string::npos);
}

// A program that ends through a signal it hands to the device layer leaves
// the adapter as it found it, and still ends by that signal.
TEST_F(SerialLatencyTest, AnEndingSignalPutsTheSettingsBack) {
  AddTimer("16\n");
  const serial_struct before = SomeFlags(0);
  adapter_.SetFlags(before);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SerialDevice port;
    if (!port.Open(pty_.Path(), 9600) || !(adapter_.Flags().flags & ASYNC_LOW_LATENCY) || Timer() != "1") _exit(3);
    platform::RestoreSerialPortsOnSignals();
    raise(SIGTERM);
    _exit(4);  // not reached: the signal ends the program
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_TRUE(SameFlags(adapter_.Flags(), before));
  EXPECT_EQ(Timer(), "16\n");
}

TEST(SerialLatencyRealSystem, APseudoTerminalOpensWithoutANote) {
  Pty pty;
  SerialDevice port;
  ASSERT_TRUE(port.Open(pty.Path(), 250000)) << port.LastError();
  EXPECT_EQ(port.LastError(), "");
  EXPECT_EQ(platform::SerialLatencyNote(pty.Path()), "");
}

}  // namespace
