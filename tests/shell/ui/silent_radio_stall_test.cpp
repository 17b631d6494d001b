// KT20_KT30 keeps painting while it waits on a silent radio: Read Radio's
// identification, Align's launch and Radio Info, each measured as the
// longest stall of the GUI thread's event loop, with the program's own
// time-outs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <string>

#include "PtyLinks.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "emulators/EmulatedRadio.h"
#include "platform/LongWait.h"
#include "platform/ui/QtLongWait.h"
#include "qt/EventLoopStall.h"
#include "qt/WhenModal.h"
#include "service/AlignLaunch.h"
#include "shell/Globals.h"
#include "link/SerialPort.h"
#include "shell/ui/EditorWindows.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/TransferWindows.h"

namespace shell {
namespace {

using platform::DialogResult;
using testing_support::PtyLinks;
using testing_support::ScriptedDialogs;

constexpr unsigned kComPort = 6;
constexpr qint64 kLongestStallMs = 500;
// How long the poll dialog is left polling a silent radio before cancel.
constexpr qint64 kPollingMs = 1500;
constexpr uint8_t kCmdEnterProgMode = 0x39;

class SilentRadioStall : public ::testing::Test, protected testing_support::ProgramFolders {
 protected:
  SilentRadioStall() {
    platform::InstallQtLongWait();
    PtyLinks::Link(kComPort, radio_.SlavePath());
  }
  ~SilentRadioStall() override { platform::SetLongWaitRunner({}); }

  // Cancels the poll dialog once it has polled the silent radio a while.
  static void CancelPollAfterAWhile() {
    auto clock = std::make_shared<QElapsedTimer>();
    testing_support::WhenModal(
        "frmPollRadio",
        [clock](QWidget&) {
          if (!clock->isValid()) clock->start();
          return clock->elapsed() >= kPollingMs;
        },
        [](QWidget& poll) { poll.findChild<QPushButton*>("btnCancel")->click(); });
  }
  // Clicks `button` and measures the longest stall until the command ends.
  static qint64 LongestStall(TfrmMain& window, const char* button, const char* what) {
    testing_support::EventLoopStall stall;
    QElapsedTimer took;
    took.start();
    window.findChild<QPushButton*>(button)->click();
    stall.Stop();
    std::printf("%s: %lld ms, longest event-loop stall %lld ms\n", what, static_cast<long long>(took.elapsed()),
                static_cast<long long>(stall.LongestMs()));
    return stall.LongestMs();
  }

  emulators::EmulatedRadio radio_;
};

TEST_F(SilentRadioStall, ReadRadioIdentification) {
  ScriptedDialogs dialogs;
  TfrmMain window({});
  window.SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  window.Settings.comPort = kComPort;
  TransferWindows transfer(window);
  window.show();

  // A radio that answers the poll but not the request for programming mode:
  // every attempt waits out its time-out.
  radio_.SetFault(kCmdEnterProgMode, {emulators::ReplyFault::Silent});
  dialogs.ExpectMessage("Unable to communicate with radio (Prog Mode).", DialogResult::Ok, "Read radio");
  EXPECT_LT(LongestStall(window, "btnReadRadio", "Read Radio, radio deaf to programming mode"), kLongestStallMs);
  EXPECT_EQ(dialogs.Pending(), 0u);
  EXPECT_FALSE(g_SerialPort->IsOpen());

  // A radio silent from the start: the poll dialog polls until cancelled.
  radio_.SetSilent(true);
  CancelPollAfterAWhile();
  EXPECT_LT(LongestStall(window, "btnReadRadio", "Read Radio, silent radio"), kLongestStallMs);
  EXPECT_FALSE(g_SerialPort->IsOpen());
  window.close();
}

TEST_F(SilentRadioStall, AlignLaunchAndRadioInfo) {
  ScriptedDialogs dialogs;
  TfrmMain window({});
  // The start-up model prompt is answered with Cancel.
  window.SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  window.Settings.comPort = kComPort;
  ASSERT_TRUE(ConnectEditorWindows(window));
  window.show();
  radio_.SetSilent(true);

  dialogs.ExpectMessage(service::kAlignWarningText, DialogResult::No);
  CancelPollAfterAWhile();
  EXPECT_LT(LongestStall(window, "btnAlign", "Align, silent radio"), kLongestStallMs);
  EXPECT_FALSE(g_SerialPort->IsOpen());

  CancelPollAfterAWhile();
  EXPECT_LT(LongestStall(window, "btnRadioInfo", "Radio Info, silent radio"), kLongestStallMs);
  EXPECT_FALSE(g_SerialPort->IsOpen());
  EXPECT_EQ(dialogs.Pending(), 0u);
  window.close();
}

}  // namespace
}  // namespace shell
