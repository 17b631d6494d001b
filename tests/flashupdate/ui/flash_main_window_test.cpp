// The whole update through KT70Flash's real main window (offscreen, with
// scripted dialogs) against the emulated KT70 behind COM3.

#include "flashupdate/ui/FlashMainWindow.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <fstream>
#include <functional>
#include <sstream>

#include "ScriptedDialogs.h"
#include "UpdaterRig.h"
#include "flashupdate/FileMenu.h"
#include "flashupdate/ui/ImageChoiceDialog.h"
#include "qt/NamedChild.h"

namespace {

using flash_test::Bytes;
using testing_support::NamedChild;
using testing_support::ScriptedDialogs;

// The controller image shared by the tests: it is written into the release and then compared with
// the blocks the emulator received.
const Bytes kImage = flash_test::Pattern(1200, 7);

// Bundles a temporary directory, environment overrides that point port links and settings at it,
// an emulated radio linked to COM3, and a release file. dir_ is declared first, so it exists
// before comEnv_ and configEnv_ read its path.
class Kt70Bench {
 public:
  Kt70Bench()
      : comEnv_("KT_COMPORT_DIR", dir_.Path()),
        configEnv_("XDG_CONFIG_HOME", dir_.Path()),
        device_(flash_test::Kt70Config()) {
    EXPECT_TRUE(platform::LinkComPort(3, device_.SlavePath()));
    file_ = flash_test::WriteRelease(dir_, kImage, "v2.05");
  }
  // A run that should succeed waits longer than the program's own reply
  // time-outs, so a loaded machine cannot make it fail; a run meant to fail
  // gets short ones, so that it fails quickly.
  enum class Replies { Expected, Missing };
  std::unique_ptr<flashupdate::TfrmKT7719FU> Window(const std::vector<std::string>& arguments,
                                                    Replies replies = Replies::Expected) {
    // The window is returned unshown; each test shows it when it is ready.
    auto window =
        std::make_unique<flashupdate::TfrmKT7719FU>(flashupdate::ParseFlashCommandLine(arguments, dir_.Path() + "/"));
    // The updater's own delays are always shortened, whatever reply behaviour the caller asks for.
    window->Updater().SetTimings(flash_test::ShortTimings());
    if (replies == Replies::Missing) {
      window->Prog().SetTimeouts(flash_test::FaultTimeouts());
      window->Radio().SetTimeouts(TRadioTimeouts().Scaled(0.25));
    } else {
      window->Prog().SetTimeouts(flash_test::ReplyTimeouts());
      window->Radio().SetTimeouts(TRadioTimeouts().Scaled(testing_support::kReplyWaitScale));
    }
    return window;
  }
  // Pumps the GUI thread until the update's worker has ended and its last
  // calls have been carried out.
  static bool WaitForIdle(flashupdate::TfrmKT7719FU& window) {
    // A 20-second ceiling keeps a hung worker from hanging the test; the callers ASSERT on the
    // false result.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // WaitWorkerEnded(0) polls without blocking. Both it and WorkerRunning must say idle before
    // the loop stops.
    while (!window.Updater().WaitWorkerEnded(0) || window.Updater().WorkerRunning()) {
      if (std::chrono::steady_clock::now() > until) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Extra passes run the calls the worker posted to the GUI thread just before it ended, such as
    // the final caption and button states.
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    return true;
  }
  std::string Ini() const {
    // The window writes its settings under XDG_CONFIG_HOME, which the bench set to dir_. If no
    // file was written, the string read back is empty.
    std::ifstream in(dir_.Path() + "/ZYL/KT7719/KT70Flash.ini");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  testing_support::TempDir dir_;
  testing_support::ScopedEnv comEnv_;
  testing_support::ScopedEnv configEnv_;
  emulators::DspicBootloaderEmulator device_;
  std::string file_;
};

QStringList Lines(flashupdate::TfrmKT7719FU& window) {
  // Each appended log entry is one paragraph, so contains() and count() on this list match whole
  // lines only.
  return NamedChild<QTextEdit>(window, "mmoInfo")->toPlainText().split(QLatin1Char('\n'));
}

// Whether the log's last line lies inside the part of the log on screen.
bool LastLogLineInView(flashupdate::TfrmKT7719FU& window) {
  QTextEdit* log = NamedChild<QTextEdit>(window, "mmoInfo");
  const QTextBlock last = log->document()->lastBlock();
  // The block's rectangle is in document coordinates, which is the same scale as the vertical
  // scroll value.
  const QRectF box = log->document()->documentLayout()->blockBoundingRect(last);
  const int top = log->verticalScrollBar()->value();
  const int bottom = top + log->viewport()->height();
  // For example, with a scroll value of 300 and a viewport 200 high, the view spans 300 to 500,
  // and a block from 480 to 500.6 still counts as in view. The +1 absorbs that fractional bottom.
  return box.top() >= top && box.bottom() <= bottom + 1;
}

TEST(FlashMainWindow, StartUpdatesTheControllerThroughTheWindow) {
  Kt70Bench bench;
  auto window = bench.Window({"/c3"});
  window->show();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("ZYL KT70 Flash Updater"));
  EXPECT_EQ(NamedChild<QLabel>(*window, "pnlCurrentState")->text(), QStringLiteral("Ready"));
  // Without "/d", the debug menu stays hidden.
  EXPECT_FALSE(window->findChild<QMenu*>(QStringLiteral("mnuDebug"))->menuAction()->isVisible());
  EXPECT_TRUE(NamedChild<QLabel>(*window, "sbStatusPanel2")->text().isEmpty()) << "the rate only in debug mode";

  ScriptedDialogs dialogs;
  dialogs.ExpectOpenFile(bench.file_);
  bool choiceShown = false;
  // The choice dialog is modal: answer it once it stands.
  QTimer::singleShot(0, [&] {
    auto* choice = window->findChild<flashupdate::TfrmImageChoice*>();
    QTimer* poll = new QTimer(window.get());
    // The lambda captures by reference, which is fine because the test blocks in WaitForIdle until
    // the run ends, while choiceShown and window are still alive.
    QObject::connect(poll, &QTimer::timeout, [&, choice, poll] {
      if (!choice->isVisible()) return;
      choiceShown = true;
      EXPECT_EQ(NamedChild<QLineEdit>(*choice, "edtdsPICRadioVer")->text(), QStringLiteral("v2.04"));
      EXPECT_TRUE(NamedChild<QCheckBox>(*choice, "chkUpdatedsPIC")->isChecked());
      // The MSM checkbox is disabled because this release and this device give no MSM to update.
      EXPECT_FALSE(NamedChild<QCheckBox>(*choice, "chkUpdateMSM")->isEnabled());
      // OK has the focus, so Enter answers the dialog.
      QWidget* focused = choice->focusWidget();
      EXPECT_EQ(focused, NamedChild<QPushButton>(*choice, "btnOK"));
      poll->stop();
      // Pressing Return on the focused widget shows that the dialog's default focus alone accepts
      // it.
      if (focused) QTest::keyClick(focused, Qt::Key_Return);
    });
    poll->start(5);
  });
  NamedChild<QPushButton>(*window, "btnGo")->click();
  ASSERT_TRUE(Kt70Bench::WaitForIdle(*window));

  EXPECT_TRUE(choiceShown);
  const QStringList lines = Lines(*window);
  // Every listed line must appear whole in the log, in any order.
  for (const char* line :
       {"Radio: KT70", "Connected to radio bootloader", "Changed COM-port baud-rate OK", "Erasing dsPIC flash: OK",
        "Write complete OK", "Restoring default baud-rate: OK", "Resetting radio from bootloader"}) {
    EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
  }
  EXPECT_EQ(NamedChild<QLabel>(*window, "pnlCurrentState")->text(), QStringLiteral("Updated dsPIC flash OK"));
  EXPECT_TRUE(NamedChild<QPushButton>(*window, "btnGo")->isEnabled());
  EXPECT_FALSE(NamedChild<QPushButton>(*window, "btnCancel2")->isEnabled());
  EXPECT_EQ(NamedChild<QLabel>(*window, "sbStatusPanel0")->text(), QStringLiteral("COM3"));
  EXPECT_TRUE(NamedChild<QLabel>(*window, "sbStatusPanel1")->text().isEmpty()) << "the port is closed";
  EXPECT_EQ(NamedChild<QLabel>(*window, "sbStatusPanel4")->text(), QStringLiteral("v1.7"));
  EXPECT_EQ(bench.device_.WrittenBlocks(), kImage);
  EXPECT_TRUE(bench.device_.ApplicationValid());

  window->close();
  // Closing the window writes the settings. With no "/b" given, the saved maximum is the default
  // of 115200.
  EXPECT_EQ(bench.Ini(), "[SerialPort]\nPortNumber=3\nMaxBaudRate=115200\n");
}

TEST(FlashMainWindow, AFileOnTheCommandLineStartsAtOnceInDebugMode) {
  Kt70Bench bench;
  ScriptedDialogs dialogs;  // no prompt at all: the file and the choice are given
  // "/f" names the release, so the run needs neither a file dialog nor the choice dialog.
  // "/b38400" raises the maximum rate, which is what gets saved on close.
  auto window = bench.Window({"/c3", "/b38400", "/fkt70.zeb", "/d"});
  window->show();
  EXPECT_TRUE(window->findChild<QMenu*>(QStringLiteral("mnuDebug"))->menuAction()->isVisible());
  EXPECT_TRUE(window->findChild<QMenu*>(QStringLiteral("mnuFlash"))->menuAction()->isVisible());
  // In debug mode, the rate panel shows the line's current speed, which is 9600 before the run
  // switches it.
  EXPECT_EQ(NamedChild<QLabel>(*window, "sbStatusPanel2")->text(), QStringLiteral("9600 Bd"));
  // Showing the window posts the start of the run; this pass lets it begin.
  QApplication::processEvents();
  ASSERT_TRUE(Kt70Bench::WaitForIdle(*window));
  EXPECT_TRUE(Lines(*window).contains(QStringLiteral("Setting baud-rate to 38400")));
  EXPECT_TRUE(Lines(*window).contains(QStringLiteral("RESULT: dsPIC write? Y, verify? Y")));
  EXPECT_EQ(bench.device_.WrittenBlocks(), kImage);
  window->close();
  EXPECT_EQ(bench.Ini(), "[SerialPort]\nPortNumber=3\nMaxBaudRate=38400\n");
}

TEST(FlashMainWindow, FailuresAreRedAndSummedUpInOneBox) {
  Kt70Bench bench;
  bench.device_.SetSilent(true);
  // The Missing setting gives short time-outs, so the silent device fails the run quickly.
  auto window = bench.Window({"/c3"}, Kt70Bench::Replies::Missing);
  window->show();
  ScriptedDialogs dialogs;
  // The recovery question comes first and is answered No. Then the failures are summed up in one
  // box.
  dialogs.ExpectMessage(flash_test::kRecoveryQuestion, platform::DialogResult::No, "Read radio type");
  dialogs.ExpectMessage(
      "The following failure(s) occurred during the operation:\n  * Unable to put radio in prog mode.\n",
      platform::DialogResult::Ok, "Operation Failed");
  NamedChild<QPushButton>(*window, "btnGo")->click();
  ASSERT_TRUE(Kt70Bench::WaitForIdle(*window));
  // Failed lines are written in red, so the log's HTML holds that colour.
  EXPECT_NE(NamedChild<QTextEdit>(*window, "mmoInfo")->toHtml().indexOf(QStringLiteral("#ff0000")), -1);
}

// The rules that close a run stand whole on a line of their own in the
// window as it opens, the longest too, with no sideways scrolling.
TEST(FlashMainWindow, TheLogHoldsTheLongestRuleOnOneLine) {
  Kt70Bench bench;
  auto window = bench.Window({"/c3"});
  window->show();
  QTextEdit* log = NamedChild<QTextEdit>(*window, "mmoInfo");
  // The longest rule follows a long ordinary line, so it is checked in a real log rather than in
  // an empty one.
  window->AppendLog("Unable to determine the firmware revision.");
  window->AppendLog(std::string(flashupdate::kLongestLogRule));
  QApplication::processEvents();
  const QTextBlock rule = log->document()->lastBlock();
  EXPECT_EQ(rule.text().toStdString(), std::string(56, '='));
  ASSERT_NE(rule.layout(), nullptr);
  // A single layout line means the rule did not wrap, and a zero horizontal maximum means it did
  // not scroll sideways either.
  EXPECT_EQ(rule.layout()->lineCount(), 1);
  EXPECT_EQ(log->horizontalScrollBar()->maximum(), 0);
  EXPECT_LE(window->width(), 1340);
}

// Every caption of an update shows whole in the state box of the window as
// it opens: no word cut at the box's edge, every wrapped line inside it,
// and the box keeps its width from one caption to the next.
TEST(FlashMainWindow, TheStateBoxShowsEveryCaptionWhole) {
  Kt70Bench bench;
  auto window = bench.Window({"/c3"});
  window->show();
  // The width is taken only after layout has run, since the first caption must not be measured
  // against an unlaid box.
  QApplication::processEvents();
  QLabel* box = NamedChild<QLabel>(*window, "pnlCurrentState");
  const int width = box->width();
  for (const char* caption : {"Initialising",
                              "Reading file",
                              "Ready to start flashing",
                              "Retrieving radio info",
                              "Retrieving radio MAC",
                              "Programming requested",
                              "Erasing dsPIC",
                              "Starting dsPIC flashing",
                              "Flashing dsPIC",
                              "Resetting from bootloader",
                              "Wait for radio reset",
                              "About to flash MSM firmware",
                              "Flashing MSM",
                              "Completed MSM flash update",
                              "Check MSM F/W version",
                              "Can't update MSM flash",
                              "MSM flash update failed",
                              "Failed to flash MSM",
                              "Updated dsPIC flash OK",
                              "Failed to update dsPIC flash",
                              "Update cancelled",
                              "User cancelled"}) {
    SCOPED_TRACE(caption);
    window->SetCaption(caption);
    QApplication::processEvents();
    ASSERT_EQ(box->text().toStdString(), caption);
    // minimumSizeHint is taken as the narrowest width that holds the caption's longest word.
    EXPECT_GE(box->width(), box->minimumSizeHint().width()) << "a word is cut";
    EXPECT_GE(box->height(), box->heightForWidth(box->width())) << "a line is cut";
    EXPECT_EQ(box->width(), width);
  }
}

TEST(FlashMainWindow, TheCancelButtonStopsTheWriteAndTheRadioIsReset) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv comEnv("KT_COMPORT_DIR", dir.Path());
  testing_support::ScopedEnv configEnv("XDG_CONFIG_HOME", dir.Path());
  // Long enough (about 7 s of paced line time) that a loaded machine still
  // clicks Cancel while blocks remain; the cancel ends the run long before.
  constexpr int kBlocks = 100;
  // Each block is paced at the line's speed, so the write takes long enough to be interrupted.
  emulators::DspicBootloaderEmulator device(flash_test::Kt70Config(kBlocks));
  device.SetPacing(true);
  ASSERT_TRUE(platform::LinkComPort(3, device.SlavePath()));
  // The image fills 100 blocks (400 bytes times kBlocks). "/fkt70.zeb" starts the run as soon as
  // the window shows.
  flash_test::WriteRelease(dir, flash_test::Pattern(400 * kBlocks, 9), "v2.05");

  ScriptedDialogs dialogs;
  flashupdate::TfrmKT7719FU window(flashupdate::ParseFlashCommandLine({"/c3", "/fkt70.zeb"}, dir.Path() + "/"));
  window.Updater().SetTimings(flash_test::ShortTimings());
  window.show();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Waiting until two blocks are in means writing is under way, with blocks still left, before
  // Cancel is clicked.
  while (device.BlockCount() < 2 && std::chrono::steady_clock::now() < until) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  ASSERT_GE(device.BlockCount(), 2);
  // These passes let the button states posted by the worker reach the window.
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  auto* cancel = NamedChild<QPushButton>(window, "btnCancel2");
  EXPECT_TRUE(cancel->isEnabled());
  EXPECT_FALSE(NamedChild<QPushButton>(window, "btnGo")->isEnabled());
  dialogs.ExpectMessage(
      "Interrupting flashing of radio is not recommended and may result in a radio that cannot be recovered.\nDo you "
      "really want to interrupt flashing of radio?",
      platform::DialogResult::Yes, "Cancel");
  cancel->click();
  ASSERT_TRUE(Kt70Bench::WaitForIdle(window));
  const QStringList lines = Lines(window);
  EXPECT_TRUE(lines.contains(QStringLiteral("User requested cancel")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Write cancelled")));
  EXPECT_EQ(NamedChild<QLabel>(window, "pnlCurrentState")->text(), QStringLiteral("Failed to update dsPIC flash"));
  EXPECT_TRUE(NamedChild<QPushButton>(window, "btnGo")->isEnabled());
  // Fewer blocks than the image holds proves the cancel cut the write short.
  EXPECT_LT(device.BlockCount(), kBlocks);
  // The run gets no reply: the radio may take it in after the window is idle.
  EXPECT_TRUE(testing_support::WaitUntil([&] { return device.RunCount() == 1; }));
}

// The emulated KT70 with its MSM behind COM3 and a release holding an MSM
// image (and the controller's, when asked).
class MsmBench {
 public:
  // The release always holds the MSM image. It holds the controller image only when withDsPic is
  // set; otherwise it gets an empty one.
  explicit MsmBench(const emulators::Kt70MsmConfig& msm, bool withDsPic = false)
      : comEnv_("KT_COMPORT_DIR", dir_.Path()),
        configEnv_("XDG_CONFIG_HOME", dir_.Path()),
        device_(flash_test::Kt70MsmConfig()) {
    device_.SetMsm(msm);
    EXPECT_TRUE(platform::LinkComPort(3, device_.SlavePath()));
    flash_test::WriteMsmRelease(dir_, withDsPic ? kImage : Bytes{}, kMsmImage, "v4.3.0", "kt70.zeb");
  }
  std::unique_ptr<flashupdate::TfrmKT7719FU> Window() {
    auto window = std::make_unique<flashupdate::TfrmKT7719FU>(
        flashupdate::ParseFlashCommandLine({"/c3", "/fkt70.zeb"}, dir_.Path() + "/"));
    window->Updater().SetTimings(flash_test::ShortTimings());
    // The MSM upload has its own timings, separate from the updater's general ones.
    window->Updater().SetMsmUploadTimings(flash_test::MsmRunTimings());
    window->AppLayer().SetTimings(AppLayerTimings{1500});
    return window;
  }
  // Pumps the GUI thread until `done`.
  static bool PumpUntil(const std::function<bool()>& done) {
    // The same 20-second ceiling as WaitForIdle, so a condition that never comes fails the test
    // instead of hanging it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
  }
  // Idle means Go is enabled, the port is closed, and the device is back at 9600 baud, out of
  // programming mode, with no MSM channel open.
  void ExpectRadioRestored(flashupdate::TfrmKT7719FU& window) {
    EXPECT_TRUE(NamedChild<QPushButton>(window, "btnGo")->isEnabled()) << "idle";
    EXPECT_FALSE(window.Prog().Port().IsOpen());
    EXPECT_EQ(device_.DeviceBaudRate(), 9600u);
    EXPECT_FALSE(device_.InProgMode());
    EXPECT_FALSE(device_.MsmChannelOpen());
  }

  // It is split into seven blocks, which matches the "Setup, numBlocks = 7" line that the full
  // update logs.
  static inline const Bytes kMsmImage = flash_test::Pattern(1400, 5);  // seven blocks
  testing_support::TempDir dir_;
  testing_support::ScopedEnv comEnv_;
  testing_support::ScopedEnv configEnv_;
  emulators::DspicBootloaderEmulator device_;
};

int CountLines(flashupdate::TfrmKT7719FU& window, const char* line) {
  // Only lines equal to `line` count. Counting them catches a step that was logged twice, which
  // contains() would miss.
  return static_cast<int>(Lines(window).count(QString::fromLatin1(line)));
}

TEST(FlashMainWindow, AWholeUpdateOfBothImagesEndsWithTheMsmsNewVersion) {
  MsmBench bench(flash_test::QuickMsm(), true);
  ScriptedDialogs dialogs;
  auto window = bench.Window();
  // A small window makes the log longer than its view, so the scroll-follow check has something to
  // test.
  window->resize(700, 400);
  window->show();
  // The log's width is read once, before any caption changes, to compare it with the width at the
  // end.
  const int logWidth = NamedChild<QTextEdit>(*window, "mmoInfo")->width();
  QApplication::processEvents();  // "/f": Start runs once the window stands
  ASSERT_TRUE(Kt70Bench::WaitForIdle(*window));
  const QStringList lines = Lines(*window);
  for (const char* line : {"Write complete OK", "Resetting radio from bootloader", "RCI established OK",
                           "Setup, numBlocks = 7", "Committing", "MSM firmware successfully updated to v4.3.0"}) {
    EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
  }
  // The log followed the whole update: its end is on screen, and the
  // captions shown meanwhile left its width alone.
  QTextEdit* log = NamedChild<QTextEdit>(*window, "mmoInfo");
  EXPECT_GT(log->verticalScrollBar()->maximum(), 0) << "the log is longer than its view";
  EXPECT_TRUE(LastLogLineInView(*window)) << lines.back().toStdString();
  EXPECT_EQ(log->width(), logWidth);
  EXPECT_EQ(bench.device_.WrittenBlocks(), kImage);
  EXPECT_EQ(bench.device_.MsmImage(), MsmBench::kMsmImage);
  bench.ExpectRadioRestored(*window);
}

TEST(FlashMainWindow, AnMsmOnlyUpdateChecksTheVersionTheModuleReports) {
  {
    MsmBench bench(flash_test::QuickMsm());
    ScriptedDialogs dialogs;
    auto window = bench.Window();
    window->show();
    QApplication::processEvents();  // "/f": Start runs once the window stands
    ASSERT_TRUE(Kt70Bench::WaitForIdle(*window));
    EXPECT_EQ(CountLines(*window, "MSM firmware successfully updated to v4.3.0"), 1);
    EXPECT_EQ(CountLines(*window, "Writing commenced..."), 0) << "no controller half";
    bench.ExpectRadioRestored(*window);
  }
  {
    emulators::Kt70MsmConfig msm = flash_test::QuickMsm();
    // The upload completes, but the module keeps reporting its old version. The version check then
    // fails with "Expected v4.3.0, MSM has v4.2.17".
    msm.updateTakesEffect = false;
    MsmBench bench(msm);
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(
        "The following failure(s) occurred during the operation:\n  * Unable to update the MSM firmware.\n",
        platform::DialogResult::Ok, "Operation Failed");
    auto window = bench.Window();
    window->show();
    QApplication::processEvents();  // "/f": Start runs once the window stands
    ASSERT_TRUE(Kt70Bench::WaitForIdle(*window));
    EXPECT_EQ(CountLines(*window, "Expected v4.3.0, MSM has v4.2.17"), 1);
    bench.ExpectRadioRestored(*window);
  }
}

// Each case sets the emulator up so it stalls at one stage of the MSM half. It also gives the
// point at which to click Cancel, and says whether a failure box follows.
struct CancelCase {
  const char* name;
  void (*configure)(emulators::Kt70MsmConfig&);
  bool (*due)(MsmBench&, flashupdate::TfrmKT7719FU&);  // the moment to click Cancel
  bool failureBox;                                     // the link set-up still reports its failure
};

TEST(FlashMainWindow, ACancelDuringTheMsmHalfEndsIdleWithTheRadioRestored) {
  const std::vector<CancelCase> cases = {
      {"during the link set-up", [](auto& c) { c.linkAnswers = 1; },
       [](MsmBench&, flashupdate::TfrmKT7719FU& w) { return CountLines(w, "Opened channel to MSM") > 0; }, true},
      {"during the block upload", [](auto& c) { c.silentBlock = 4; },
       [](MsmBench& b, flashupdate::TfrmKT7719FU&) { return b.device_.MsmMessages().size() >= 5; }, false},
      {"during the commit", [](auto& c) { c.commitStalls = true; },
       [](MsmBench&, flashupdate::TfrmKT7719FU& w) { return CountLines(w, "Committing") > 0; }, false},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.name);
    emulators::Kt70MsmConfig msm = flash_test::QuickMsm();
    c.configure(msm);
    MsmBench bench(msm);
    ScriptedDialogs dialogs;
    auto window = bench.Window();
    window->show();
    QApplication::processEvents();  // "/f": Start runs once the window stands
    // The button's state is posted to the GUI thread, so on a loaded machine
    // the device can be at the moment before the window lets Cancel be clicked.
    QPushButton* cancel = NamedChild<QPushButton>(*window, "btnCancel2");
    // Both conditions are needed: the device being at the stage and Cancel being enabled.
    ASSERT_TRUE(MsmBench::PumpUntil([&] { return c.due(bench, *window) && cancel->isEnabled(); }));
    dialogs.ExpectMessage(
        "Interrupting flashing of radio is not recommended and may result in a radio that cannot be recovered.\nDo "
        "you really want to interrupt flashing of radio?",
        platform::DialogResult::Yes, "Cancel");
    // Only the set-up case also reports its failure, and that box comes after the cancel
    // confirmation.
    if (c.failureBox) {
      dialogs.ExpectMessage(
          "The following failure(s) occurred during the operation:\n  * Unable to establish communication with the "
          "MSM.\n  * Could not establish connection with the MSM.\n",
          platform::DialogResult::Ok, "Operation Failed");
    }
    cancel->click();
    ASSERT_TRUE(Kt70Bench::WaitForIdle(*window));
    EXPECT_EQ(CountLines(*window, "User requested cancel"), 1);
    EXPECT_EQ(CountLines(*window, "Sent close channel request to MSM"), 1);
    EXPECT_EQ(CountLines(*window, "Reverting radio baudrate"), 1);
    // Exactly one "MSM detected" line shows that the run did not go on to read the version again
    // after the cancel.
    EXPECT_EQ(CountLines(*window, "MSM detected"), 1) << "no version check";
    EXPECT_FALSE(window->Updater().MsmUpdateOk());
    bench.ExpectRadioRestored(*window);
  }
}

TEST(FlashMainWindow, ClosingTheWindowDuringTheUploadStopsItBeforeTheWindowGoes) {
  emulators::Kt70MsmConfig msm = flash_test::QuickMsm();
  // Block three goes unanswered, so the upload hangs in progress while the window is closed.
  msm.silentBlock = 3;
  MsmBench bench(msm);
  ScriptedDialogs dialogs;
  auto window = bench.Window();
  window->show();
  QApplication::processEvents();
  // Four messages means the upload has reached the silent block.
  ASSERT_TRUE(MsmBench::PumpUntil([&] { return bench.device_.MsmMessages().size() >= 4; }));
  // The close question comes first: No keeps the window and the upload.
  dialogs.ExpectMessage(flashupdate::kCloseQuestionText, platform::DialogResult::No, "Cancel");
  window->close();
  // Answering No leaves the window open and the upload running.
  EXPECT_TRUE(window->isVisible());
  dialogs.ExpectMessage(flashupdate::kCloseQuestionText, platform::DialogResult::Yes, "Cancel");
  const auto before = std::chrono::steady_clock::now();
  window->close();
  EXPECT_FALSE(window->isVisible());
  // Destroying the window must wait for the upload's thread; the 10-second bound checks that the
  // wait is cut short rather than left to run out.
  window.reset();  // the upload's thread and notices must be gone by now
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
  // These passes let any notices still queued be handled once the window has gone.
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_FALSE(bench.device_.MsmChannelOpen() && bench.device_.InProgMode()) << "the radio was told to leave";
}

}  // namespace
