// KT20_KT30 keeps painting while it waits on a silent radio: Read Radio's
// identification, Align's launch and Radio Info, each measured as the
// longest stall of the GUI thread's event loop, with the program's own
// time-outs (only the MSM probe's seconds are shortened). The radio is
// silent from the start, deaf to programming mode, or answers the poll and
// programming mode and then keeps quiet on some requests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "PtyLinks.h"
#include "RadioTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "emulators/EmulatedRadio.h"
#include "link/Radio.h"
#include "link/SerialPort.h"
#include "platform/LongWait.h"
#include "platform/ui/QtLongWait.h"
#include "qt/EventLoopStall.h"
#include "qt/WhenModal.h"
#include "service/AlignLaunch.h"
#include "shell/Workspace.h"
#include "shell/ui/EditorWindows.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/RWProgDialog.h"
#include "shell/ui/TransferWindows.h"

namespace shell {
namespace {

using emulators::EmulatedRadio;
using emulators::ReplyFault;
using platform::DialogResult;
using testing_support::PtyLinks;
using testing_support::ScriptedDialogs;

constexpr unsigned kComPort = 6;
constexpr qint64 kLongestStallMs = 500;
// How long the poll dialog is left polling a silent radio before cancel.
constexpr qint64 kPollingMs = 1500;
constexpr uint8_t kCmdEnterProgMode = 0x39;
constexpr uint8_t kCmdReadWord = 0x02;
constexpr uint8_t kCmdReadBlock16 = 0x03;
constexpr uint8_t kCmdHardwareInfo = 0x07;
constexpr uint8_t kCmdMacAddress = 0x0D;
constexpr uint8_t kCmdMsmChannel = 0x11;
constexpr uint8_t kCmdTypeText = 0x3A;
// The MSM channel commands wait this long instead of 8 s: still more than
// any stall allowed, so a wait on the GUI thread would show.
const int kMsmProbeMs = radio_test::FaultTimeouts().msmOpenClose;
// The program's time-out of a radio request not named otherwise.
const int kCommandMs = TRadioTimeouts{}.command;

// Faults of a radio that answered the poll and programming mode.
using RadioFault = std::function<void(EmulatedRadio&)>;

void Silent(EmulatedRadio& radio, std::initializer_list<uint8_t> commands) {
  for (const uint8_t command : commands) radio.SetFault(command, {ReplyFault::Silent});
}
// Quiet about its MAC address and type text: the handshake gets through,
// after a time-out for each.
void SlowToIdentify(EmulatedRadio& radio) { Silent(radio, {kCmdMacAddress, kCmdTypeText}); }

class SilentRadioStall : public ::testing::Test, protected testing_support::ProgramFolders {
 protected:
  SilentRadioStall() {
    platform::InstallQtLongWait();
    PtyLinks::Link(kComPort, radio_.SlavePath());
  }
  ~SilentRadioStall() override { platform::SetLongWaitRunner({}); }

  // The start-up model prompt is answered with Cancel; the radio is on the
  // configured port.
  static void Prepare(TfrmMain& window) {
    window.SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    window.Settings.comPort = kComPort;
  }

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
  struct Run {
    qint64 tookMs = 0;
    qint64 longestStallMs = 0;
  };
  // Clicks `button` and measures the command until it ends.
  static Run Measure(TfrmMain& window, const char* button, const std::string& what) {
    testing_support::EventLoopStall stall;
    QElapsedTimer took;
    took.start();
    window.findChild<QPushButton*>(button)->click();
    stall.Stop();
    const Run run{took.elapsed(), stall.LongestMs()};
    std::printf("%s: %lld ms, longest event-loop stall %lld ms\n", what.c_str(), static_cast<long long>(run.tookMs),
                static_cast<long long>(run.longestStallMs));
    return run;
  }
  static qint64 LongestStall(TfrmMain& window, const char* button, const char* what) {
    return Measure(window, button, what).longestStallMs;
  }
  // Cancels the read once it has started, when `cancelRead` says so, and
  // closes the progress dialog once the run has ended, keeping its log.
  static void CloseProgressWhenDone(bool cancelRead, std::shared_ptr<std::string> log) {
    if (cancelRead) {
      testing_support::WhenModal(
          "frmRWProg",
          [](QWidget& progress) {
            return progress.findChild<QLabel*>("lblMessage")->text() == QLatin1String("Reading EEPROM");
          },
          [](QWidget& progress) { progress.findChild<QPushButton*>("btnCancel")->click(); });
    }
    testing_support::WhenModal(
        "frmRWProg",
        [](QWidget& progress) {
          return static_cast<TfrmRWProg&>(progress).RunState() == kRunFinished &&
                 progress.findChild<QPushButton*>("btnCancel")->isEnabled();
        },
        [log](QWidget& progress) {
          *log = progress.findChild<QPlainTextEdit*>("memo")->toPlainText().toStdString();
          progress.findChild<QPushButton*>("btnCancel")->click();
        });
  }
  // The waits a radio that answered the poll and programming mode runs out
  // are short: the command wait (kCommandMs) and the MSM channel commands'
  // (kMsmProbeMs). Every other step the radio answers keeps the stretched
  // waits.
  void ShortenMsmProbe() {
    testing_support::ShortenReplyWaits(*workspace_.Radio(), {&TRadioTimeouts::command, &TRadioTimeouts::msmOpenClose});
  }

  emulators::EmulatedRadio radio_;
  Workspace workspace_;
};

TEST_F(SilentRadioStall, ReadRadioIdentification) {
  ScriptedDialogs dialogs;
  TfrmMain window(workspace_, {});
  Prepare(window);
  TransferWindows transfer(window);
  window.show();

  // A radio that answers the poll but not the request for programming mode:
  // every attempt waits out its time-out.
  radio_.SetFault(kCmdEnterProgMode, {emulators::ReplyFault::Silent});
  dialogs.ExpectMessage("Unable to communicate with radio (Prog Mode).", DialogResult::Ok, "Read radio");
  EXPECT_LT(LongestStall(window, "btnReadRadio", "Read Radio, radio deaf to programming mode"), kLongestStallMs);
  EXPECT_EQ(dialogs.Pending(), 0u);
  EXPECT_FALSE(workspace_.Port()->IsOpen());

  // A radio silent from the start: the poll dialog polls until cancelled.
  radio_.SetSilent(true);
  CancelPollAfterAWhile();
  EXPECT_LT(LongestStall(window, "btnReadRadio", "Read Radio, silent radio"), kLongestStallMs);
  EXPECT_FALSE(workspace_.Port()->IsOpen());
  window.close();
}

TEST_F(SilentRadioStall, AlignLaunchAndRadioInfo) {
  ScriptedDialogs dialogs;
  TfrmMain window(workspace_, {});
  Prepare(window);
  ASSERT_TRUE(ConnectEditorWindows(window));
  window.show();
  radio_.SetSilent(true);

  dialogs.ExpectMessage(service::kAlignWarningText, DialogResult::No);
  CancelPollAfterAWhile();
  EXPECT_LT(LongestStall(window, "btnAlign", "Align, silent radio"), kLongestStallMs);
  EXPECT_FALSE(workspace_.Port()->IsOpen());

  CancelPollAfterAWhile();
  EXPECT_LT(LongestStall(window, "btnRadioInfo", "Radio Info, silent radio"), kLongestStallMs);
  EXPECT_FALSE(workspace_.Port()->IsOpen());
  EXPECT_EQ(dialogs.Pending(), 0u);
  window.close();
}

// A radio that answered the poll and programming mode keeps quiet on the
// handshake's or the MSM probe's requests: Read Radio waits off the GUI
// thread and reports as it always did, in the progress dialog's log.
TEST_F(SilentRadioStall, ReadRadioAfterTheRadioAnswered) {
  struct Case {
    const char* what;
    RadioFault fault;
    qint64 leastWaitMs;  // the time-outs the radio's silence costs
    bool reads;          // the transfer starts; the test cancels it
    std::vector<std::string> logLines;
    std::string failureReport;  // shown as the progress dialog closes
  };
  const std::vector<Case> cases = {
      {"Read Radio, radio slow to identify",
       SlowToIdentify,
       2 * kCommandMs,
       true,
       {"Reading from radio cancelled"},
       ""},
      {"Read Radio, MSM probe unanswered",
       [](EmulatedRadio& r) { Silent(r, {kCmdMsmChannel}); },
       2 * kMsmProbeMs,
       true,
       {"Reading from radio cancelled"},
       ""},
      // Last: a failed handshake leaves programming mode and the port as they are.
      {"Read Radio, no EEPROM information",
       [](EmulatedRadio& r) { Silent(r, {kCmdHardwareInfo}); },
       kCommandMs,
       false,
       {"Radio Response Timeout Reading Configuration Version", "Unable to handshake with the radio."},
       "The following failure(s) occurred during the operation:\n  * Unable to handshake with the radio.\n"},
  };
  ScriptedDialogs dialogs;
  TfrmMain window(workspace_, {});
  Prepare(window);
  TransferWindows transfer(window);
  ShortenMsmProbe();
  window.show();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    radio_.ClearFaults();
    c.fault(radio_);
    auto log = std::make_shared<std::string>();
    CloseProgressWhenDone(c.reads, log);
    if (!c.failureReport.empty()) dialogs.ExpectMessage(c.failureReport, DialogResult::Ok, "Operation Failed");
    const Run run = Measure(window, "btnReadRadio", c.what);
    EXPECT_LT(run.longestStallMs, kLongestStallMs);
    EXPECT_GE(run.tookMs, c.leastWaitMs);
    for (const std::string& line : c.logLines) EXPECT_NE(log->find(line), std::string::npos) << *log;
    EXPECT_EQ(workspace_.Port()->IsOpen(), !c.reads);
    EXPECT_EQ(dialogs.Pending(), 0u);
  }
  window.close();
}

// Align's launch and Radio Info on a radio that answered the poll (and, for
// Radio Info, programming mode) and then keeps quiet: the same messages as
// ever, with the windows painting meanwhile.
TEST_F(SilentRadioStall, AlignLaunchAndRadioInfoAfterTheRadioAnswered) {
  struct Case {
    const char* what;
    const char* button;
    RadioFault fault;
    qint64 leastWaitMs;
    std::string message;
    std::string caption;
    DialogResult answer;
  };
  const std::vector<Case> cases = {
      {"Align, radio slow to identify, calibration unread", "btnAlign",
       [](EmulatedRadio& r) {
         SlowToIdentify(r);
         Silent(r, {kCmdReadBlock16});
       },
       3 * kCommandMs, "Error reading radio calibration.", "Comms Error", DialogResult::Ok},
      {"Align, product ID unanswered", "btnAlign", [](EmulatedRadio& r) { Silent(r, {kCmdReadWord}); }, kCommandMs,
       "\nError retrieving radio calibration.\nRadio Response Timeout Reading Product ID\nContinue in offline mode?",
       "Comms Error", DialogResult::Cancel},
      {"Radio Info, radio slow to identify, type text unread", "btnRadioInfo", SlowToIdentify, 3 * kCommandMs,
       "Unable to read from radio", "Read Error", DialogResult::Ok},
      {"Radio Info, product ID unanswered", "btnRadioInfo", [](EmulatedRadio& r) { Silent(r, {kCmdReadWord}); },
       kCommandMs, "Radio Response Timeout Reading Product ID", "Radio Info", DialogResult::Ok},
  };
  ScriptedDialogs dialogs;
  TfrmMain window(workspace_, {});
  Prepare(window);
  ASSERT_TRUE(ConnectEditorWindows(window));
  window.show();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    radio_.ClearFaults();
    c.fault(radio_);
    if (std::string(c.button) == "btnAlign") dialogs.ExpectMessage(service::kAlignWarningText, DialogResult::No);
    dialogs.ExpectMessage(c.message, c.answer, c.caption);
    const Run run = Measure(window, c.button, c.what);
    EXPECT_LT(run.longestStallMs, kLongestStallMs);
    EXPECT_GE(run.tookMs, c.leastWaitMs);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_FALSE(workspace_.Port()->IsOpen());
    EXPECT_FALSE(radio_.InProgMode());
  }
  window.close();
}

}  // namespace
}  // namespace shell
