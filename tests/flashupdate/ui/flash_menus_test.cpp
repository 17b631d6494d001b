// KT70Flash's menus through the real window (offscreen, scripted dialogs)
// with the emulated KT70 behind COM3.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "ScriptedDialogs.h"
#include "UpdaterRig.h"
#include "flashupdate/FileMenu.h"
#include "flashupdate/ui/AboutDialog.h"
#include "flashupdate/ui/FlashMainWindow.h"
#include "flashupdate/ui/MemoryBufferDialog.h"
#include "flashupdate/ui/PacketMonitorForm.h"
#include "link/ui/MonitorForms.h"
#include "link/ui/PortsDialog.h"
#include "qt/NamedChild.h"
#include "qt/WhenModal.h"

namespace {

using testing_support::NamedChild;
using testing_support::ScriptedDialogs;

// Fixture shared by most tests here: a temporary directory that both KT_COMPORT_DIR and
// XDG_CONFIG_HOME point at, an emulated KT70 bootloader linked as COM3, a release file, and the
// shown main window. Members are built in declaration order, so dir_ exists before the environment
// overrides read its path, and the device exists before the window. They are destroyed in reverse,
// so the window goes before the device it talks to.
class FlashMenus : public ::testing::Test {
 protected:
  // COM3 is linked to the emulator before the window parses "/c3", so the port it is configured
  // for already leads to the device. The setup-port test later expects port number 3 from this.
  FlashMenus() {
    // EXPECT rather than ASSERT: a failed link is recorded as a failure, but the fixture is still
    // built.
    EXPECT_TRUE(platform::LinkComPort(3, device_.SlavePath()));
    // The same Pattern(1200, 7) is compared with the device's written blocks after a manual write.
    // "v2.05" is the version the Check file firmware message names once the file is loaded.
    file_ = flash_test::WriteRelease(dir_, flash_test::Pattern(1200, 7), "v2.05");
    window_ = std::make_unique<flashupdate::TfrmKT7719FU>(
        flashupdate::ParseFlashCommandLine({"/c3", "/d"}, dir_.Path() + "/"));
    // Both reply waits are set before the window is shown, so every menu action in a test runs
    // with them.
    window_->Prog().SetTimeouts(flash_test::ReplyTimeouts());
    window_->Radio().SetTimeouts(TRadioTimeouts().Scaled(testing_support::kReplyWaitScale));
    window_->show();
  }
  // Menu items are found by object name, so a renamed action breaks the lookup here.
  QAction* Action(const char* name) { return NamedChild<QAction>(*window_, name); }
  // The manual sequence's first steps: the release loaded, the port open,
  // the radio asked into its bootloader.
  void LoadOpenAndRequestBootMode(ScriptedDialogs& dialogs) {
    // The file dialog's answer is queued before the trigger, because the open dialog is answered
    // while the trigger runs.
    dialogs.ExpectOpenFile(file_);
    Action("mnuFileOpen")->trigger();
    Action("mnuOpenSerialPort")->trigger();
    Action("mnuFlashBootModeReq")->trigger();
  }
  // Runs `answer` once the modal `dialog` stands.
  static void AnswerWhenShown(QWidget* dialog, std::function<void()> answer) {
    // Registers a handler keyed by the dialog's object name. It fires only when the modal window
    // is this very dialog and is visible. It must be registered before the trigger that shows the
    // dialog. The answer is moved into the handler, which ignores the modal argument and calls it.
    testing_support::WhenModalWindow(
        dialog->objectName().toStdString(), [dialog](QWidget& modal) { return &modal == dialog && modal.isVisible(); },
        [answer = std::move(answer)](QWidget&) { answer(); });
  }

  // Declared first: the two ScopedEnv members below and the constructor read its path.
  testing_support::TempDir dir_;
  testing_support::ScopedEnv comEnv_{"KT_COMPORT_DIR", dir_.Path()};
  testing_support::ScopedEnv configEnv_{"XDG_CONFIG_HOME", dir_.Path()};
  emulators::DspicBootloaderEmulator device_{flash_test::Kt70Config()};
  // Path of the written release, which the open-file expectations hand back.
  std::string file_;
  std::unique_ptr<flashupdate::TfrmKT7719FU> window_;
};

// Covers three states in order: nothing loaded (both versions "-"), a cancelled open (nullopt
// leaves the state caption empty and no dsPIC image), then a real open that makes the image valid
// and names v2.05. Pending() of 0 shows every queued dialog was consumed.
TEST_F(FlashMenus, FileOpenLoadsTheReleaseThatCheckFileFirmwareThenNames) {
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("dsPIC image: -\nMSM image: -");
  Action("Checkfilefirmware1")->trigger();

  dialogs.ExpectOpenFile(std::nullopt);
  Action("mnuFileOpen")->trigger();
  EXPECT_TRUE(NamedChild<QLabel>(*window_, "pnlCurrentState")->text().isEmpty()) << "cancelled";
  EXPECT_FALSE(window_->Updater().Images().dsPicImageValid);

  dialogs.ExpectOpenFile(file_);
  Action("mnuFileOpen")->trigger();
  EXPECT_TRUE(window_->Updater().Images().dsPicImageValid);
  dialogs.ExpectMessage("dsPIC image: v2.05\nMSM image: -");
  Action("Checkfilefirmware1")->trigger();
  EXPECT_EQ(dialogs.Pending(), 0u);
}

// Inside the modal the offered rates are collected, the default is checked, and 250000 is picked
// before OK. The assertions after the trigger show the choice stored as the maximum rate, the port
// number left at 3, and status panel 0 still reading COM3.
TEST_F(FlashMenus, SetupSerialPortUsesTheFlashToolsRatesAndKeepsTheChoice) {
  ScriptedDialogs dialogs;
  TfrmPorts& ports = window_->PortsDialog();
  QStringList offered;
  AnswerWhenShown(&ports, [&] {
    auto* baud = NamedChild<QComboBox>(ports, "cbBaud");
    for (int i = 0; i < baud->count(); ++i) offered << baud->itemText(i);
    EXPECT_EQ(baud->currentText(), QStringLiteral("115200")) << "the default maximum";
    baud->setCurrentIndex(baud->findText(QStringLiteral("250000")));
    NamedChild<QPushButton>(ports, "btnOK")->click();
  });
  Action("mnuSetupSerialPort")->trigger();
  EXPECT_EQ(offered, (QStringList{"9600", "19200", "38400", "57600", "115200", "125000", "250000"}));
  EXPECT_EQ(window_->Updater().PortSettings().maxBaudRate, 250000);
  EXPECT_EQ(window_->Updater().PortSettings().portNumber, 3);
  EXPECT_EQ(NamedChild<QLabel>(*window_, "sbStatusPanel0")->text(), QStringLiteral("COM3"));
}

// The labels are read inside the answer, while the About box is up, and checked after the trigger
// returns.
TEST_F(FlashMenus, AboutShowsThePartNumberAndVersion) {
  ScriptedDialogs dialogs;
  flashupdate::TfrmAboutKT7719FU& about = window_->AboutBox();
  QString appType, version;
  bool hasLogo = false;
  AnswerWhenShown(&about, [&] {
    hasLogo = !NamedChild<QLabel>(about, "imgLogo")->pixmap().isNull();
    appType = NamedChild<QLabel>(about, "lblAppType")->text();
    version = NamedChild<QLabel>(about, "lblVersion")->text();
    NamedChild<QPushButton>(about, "btnOK")->click();
  });
  Action("About1")->trigger();
  // The part number and version are fixed strings of the About box, not taken from the loaded
  // release; nothing is loaded in this test.
  EXPECT_EQ(appType, QStringLiteral("RF5519"));
  EXPECT_EQ(version, QStringLiteral("v1.05"));
  EXPECT_TRUE(hasLogo);
  EXPECT_EQ(about.windowTitle(), QStringLiteral("About KT7719 Flash Update"));
}

// 66 ticks (i from 0 to 65) give "1:05", that is 65 seconds, so the first tick after starting
// shows 0:00 and each later tick adds one second. Stopping and restarting, then one tick, shows
// 0:00 again, so the count resets on each start.
TEST_F(FlashMenus, TheElapsedPanelCountsFromZeroEachRun) {
  window_->SetElapsedTimer(true);
  for (int i = 0; i <= 65; ++i) window_->elapsedTimerTimer();
  EXPECT_EQ(NamedChild<QLabel>(*window_, "sbStatusPanel5")->text(), QStringLiteral("Elapsed time: 1:05"));
  window_->SetElapsedTimer(false);
  window_->SetElapsedTimer(true);
  window_->elapsedTimerTimer();
  EXPECT_EQ(NamedChild<QLabel>(*window_, "sbStatusPanel5")->text(), QStringLiteral("Elapsed time: 0:00"));
}

TEST_F(FlashMenus, ClosingWhileIdleAsksNothing) {
  // No expectations are queued, so any message or question the close raised would go unanswered.
  ScriptedDialogs dialogs;  // any prompt would fail here
  window_->close();
  EXPECT_FALSE(window_->isVisible());
}

}  // namespace

namespace {

// The radio's versions, the MSM's among them, as Info / Check radio firmware
// reports them; the port is closed afterwards in every case.
TEST(FlashInfoMenu, CheckRadioFirmwareNamesBothVersionsAndClosesThePort) {
  // Free-standing rather than the fixture, because it needs the MSM-equipped configuration and no
  // "/d" switch.
  testing_support::TempDir dir;
  testing_support::ScopedEnv comEnv("KT_COMPORT_DIR", dir.Path());
  testing_support::ScopedEnv configEnv("XDG_CONFIG_HOME", dir.Path());
  emulators::DspicBootloaderEmulator device(flash_test::Kt70MsmConfig());
  device.SetMsm(flash_test::QuickMsm());
  ASSERT_TRUE(platform::LinkComPort(3, device.SlavePath()));
  flashupdate::TfrmKT7719FU window(flashupdate::ParseFlashCommandLine({"/c3"}, dir.Path() + "/"));
  window.Radio().SetTimeouts(TRadioTimeouts().Scaled(testing_support::kReplyWaitScale));
  window.show();
  ScriptedDialogs dialogs;
  // The expected text ends with a newline after the MSM line; the verbose form below adds
  // tab-indented lines after it.
  dialogs.ExpectMessage("Radio firmware version: v2.04\nMSM firmware version: v4.2.17\n");
  NamedChild<QAction>(window, "Checkradiofirmware1")->trigger();
  // The firmware check opens the port itself and closes it afterwards.
  EXPECT_FALSE(window.Prog().Port().IsOpen());

  // Verbose adds the module's serial number (its four bytes in decimal) and build date.
  NamedChild<QAction>(window, "Verbose1")->setChecked(true);
  dialogs.ExpectMessage(
      "Radio firmware version: v2.04\nMSM firmware version: v4.2.17\n\tHardware serial number: 018214135\n"
      "\tBuilt: 2025/11/03 09:41:07\n");
  NamedChild<QAction>(window, "Checkradiofirmware1")->trigger();
  EXPECT_FALSE(window.Prog().Port().IsOpen());
  EXPECT_EQ(dialogs.Pending(), 0u);
}

// Both failure paths of the firmware check: a device that never answers, then a port that cannot
// be opened at all.
TEST(FlashInfoMenu, ASilentRadioIsReportedUnreadAndThePortIsClosed) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv comEnv("KT_COMPORT_DIR", dir.Path());
  testing_support::ScopedEnv configEnv("XDG_CONFIG_HOME", dir.Path());
  emulators::DspicBootloaderEmulator device(flash_test::Kt70Config());
  // Set before the port is linked and the window built, so no reply ever comes.
  device.SetSilent(true);
  ASSERT_TRUE(platform::LinkComPort(3, device.SlavePath()));
  flashupdate::TfrmKT7719FU window(flashupdate::ParseFlashCommandLine({"/c3"}, dir.Path() + "/"));
  // The radio is silent throughout: the firmware check's version read has a
  // wait of its own, and the MSM question runs out the command wait.
  testing_support::ShortenReplyWaits(window.Radio(), {&TRadioTimeouts::command});
  window.show();
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Radio firmware version: <can't read>\nMSM firmware version: <no MSM detected>");
  NamedChild<QAction>(window, "Checkradiofirmware1")->trigger();
  EXPECT_FALSE(window.Prog().Port().IsOpen());
  // The silent run leaves status panel 1 empty.
  EXPECT_TRUE(NamedChild<QLabel>(window, "sbStatusPanel1")->text().isEmpty());

  // No port to open: said so, and the state caption emptied.
  std::filesystem::remove(dir.File("COM3"));
  dialogs.ExpectMessage("Unable to open serial port");
  // Called directly rather than through the menu item. It returns no value when the port cannot be
  // opened, after showing the message queued above.
  EXPECT_FALSE(window.Updater().Menus().CheckRadioFirmware().has_value());
  EXPECT_TRUE(NamedChild<QLabel>(window, "pnlCurrentState")->text().isEmpty());
  EXPECT_EQ(dialogs.Pending(), 0u);
}

}  // namespace

namespace {

// Splits the main log into whole lines, so contains() below checks exact line text.
QStringList LogLines(flashupdate::TfrmKT7719FU& window) {
  return NamedChild<QTextEdit>(window, "mmoInfo")->toPlainText().split(QLatin1Char('\n'));
}

// Runs the event loop in slices of up to 5 ms until done() holds, or gives up after 20 seconds and
// returns false so ASSERT_TRUE stops the test. Once done, ten more passes let queued events, such
// as end-of-run dialogs and log lines, be handled before the caller inspects the window.
bool PumpUntil(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  return true;
}

// Walks the manual menu order: open, port, boot mode, bootloader version, erase, write. It first
// shows a write without a loaded file is refused with no block sent.
TEST_F(FlashMenus, TheManualSequenceProgramsTheController) {
  ScriptedDialogs dialogs;
  // Nothing loaded: the write is refused before anything is sent.
  dialogs.ExpectMessage("No controller image is loaded: open a release file first.", platform::DialogResult::Ok,
                        "Write");
  Action("mnuFlashWrite")->trigger();
  EXPECT_EQ(device_.BlockCount(), 0);

  dialogs.ExpectOpenFile(file_);
  Action("mnuFileOpen")->trigger();
  Action("mnuOpenSerialPort")->trigger();
  EXPECT_TRUE(window_->Prog().Port().IsOpen());
  Action("mnuFlashBootModeReq")->trigger();
  EXPECT_EQ(window_->Updater().ControlStateValue(), flashupdate::kStateBootMode);
  Action("mnuFlashBootloaderVersion")->trigger();
  Action("mnuFlashErase")->trigger();
  // The write runs on after trigger() returns, which is why the enabled states below can be
  // checked mid-write and the test then pumps until the state is idle.
  Action("mnuFlashWrite")->trigger();
  // The write holds the line until its end notice.
  EXPECT_FALSE(NamedChild<QPushButton>(*window_, "btnGo")->isEnabled());
  EXPECT_FALSE(Action("mnuFileOpen")->isEnabled());
  EXPECT_FALSE(Action("mnuSetupSerialPort")->isEnabled());
  // A false result here means the write never reached the idle state within PumpUntil's 20
  // seconds.
  ASSERT_TRUE(PumpUntil([&] { return window_->Updater().ControlStateValue() == flashupdate::kStateIdle; }));

  const QStringList lines = LogLines(*window_);
  // Each line must appear somewhere in the log; the order is not checked.
  for (const char* line :
       {"KT7719 Enter Boot Mode", "Bootloader: v1.7", "Erasing...", "Writing...", "Restoring default baud-rate",
        "Configuration Written", "*** Programming Complete ***", "Starting application"}) {
    EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
  }
  // The device holds exactly the pattern loaded from file_.
  EXPECT_EQ(device_.WrittenBlocks(), flash_test::Pattern(1200, 7));
  EXPECT_TRUE(device_.ApplicationValid());
  // The run gets no reply: the radio may take it in after the window is idle.
  EXPECT_TRUE(testing_support::WaitUntil([&] { return device_.RunCount() == 1; }));
  EXPECT_FALSE(window_->Prog().Port().IsOpen()) << "idle again";
  EXPECT_TRUE(NamedChild<QPushButton>(*window_, "btnGo")->isEnabled());
}

}  // namespace

namespace {

// A block refused halfway: the failure is summed up once the window is idle
// again, and both ends are back at 9600.
TEST_F(FlashMenus, AWriteRefusedAtABlockIsReportedAndTheRateRestored) {
  // The emulator rejects block 1, so the write fails partway.
  device_.SetErrorAtBlock(1);
  // The bootloader, not the radio's application, hears the closing request
  // to leave programming mode: that wait runs out.
  testing_support::ShortenReplyWaits(window_->Radio(), {&TRadioTimeouts::exitProgMode});
  ScriptedDialogs dialogs;
  LoadOpenAndRequestBootMode(dialogs);
  Action("mnuFlashErase")->trigger();
  // Queued before the write: the failure summary is shown once the window is idle again, inside
  // the pump below.
  dialogs.ExpectMessage(
      "The following failure(s) occurred during the operation:\n  * Timeout occurred while writing to the Flash.\n",
      platform::DialogResult::Ok, "Operation Failed");
  Action("mnuFlashWrite")->trigger();
  ASSERT_TRUE(PumpUntil([&] { return window_->Updater().ControlStateValue() == flashupdate::kStateIdle; }));
  EXPECT_EQ(dialogs.Pending(), 0u);
  const QStringList lines = LogLines(*window_);
  EXPECT_TRUE(lines.contains(QStringLiteral("Restoring default baud-rate")));
  EXPECT_FALSE(lines.contains(QStringLiteral("*** Programming Complete ***")));
  // Both the window's recorded rate and the device's rate are back at 9600, and RunCount 0 shows
  // no run was sent after the failure.
  EXPECT_EQ(window_->Updater().CurrentBaud(), 9600u);
  EXPECT_EQ(device_.DeviceBaudRate(), 9600u);
  EXPECT_EQ(device_.RunCount(), 0);
}

// A second conversation on the line would garble the write's replies: while
// the write runs the other Flash items do nothing.
TEST_F(FlashMenus, WhileTheWriteRunsTheOtherItemsLeaveTheLineAlone) {
  // The device withholds its reply at block 1, so the write stays in progress while the other
  // Flash items are triggered.
  device_.SetSilentAtBlock(1);
  // Only the unanswered block's wait runs out, and the closing request to
  // leave programming mode, which the bootloader hears; the steps before are
  // answered.
  testing_support::ShortenReplyWaits(window_->Prog(), {&flashupdate::DspicBootloaderTimeouts::encryptedBlockMs});
  testing_support::ShortenReplyWaits(window_->Radio(), {&TRadioTimeouts::exitProgMode});
  ScriptedDialogs dialogs;
  LoadOpenAndRequestBootMode(dialogs);
  // Expectations are consumed in order. The second Write gives "already in progress", and the
  // failure summary comes later when block 1's wait runs out. Erase, bootloader version and
  // firmware check raise no dialog at all, or the queue would not match.
  dialogs.ExpectMessage("Operation already in progress", platform::DialogResult::Ok, "Write");
  dialogs.ExpectMessage(
      "The following failure(s) occurred during the operation:\n  * Timeout occurred while writing to the Flash.\n",
      platform::DialogResult::Ok, "Operation Failed");
  Action("mnuFlashWrite")->trigger();
  // Read after the write has started, so an unchanged count proves the later Erase item sent
  // nothing.
  const int erases = device_.EraseCount();
  Action("mnuFlashErase")->trigger();
  Action("mnuFlashBootloaderVersion")->trigger();
  Action("Checkradiofirmware1")->trigger();
  Action("mnuFlashWrite")->trigger();
  EXPECT_EQ(device_.EraseCount(), erases);
  ASSERT_TRUE(PumpUntil([&] { return window_->Updater().ControlStateValue() == flashupdate::kStateIdle; }));
  // LoadOpenAndRequestBootMode never erases, so an "Erasing..." line could only come from the
  // blocked Erase item.
  EXPECT_FALSE(LogLines(*window_).contains(QStringLiteral("Erasing...")));
  EXPECT_EQ(dialogs.Pending(), 0u);
}

}  // namespace

namespace {

// The radio's set-rate command byte.
constexpr uint8_t kRadioSetRate = 0x3B;

// Rate up and down by hand; a radio that does not take the new rate leaves
// the recorded rate (and the status bar) where the line really is.
TEST(FlashDebugMenu, RateUpRecordsOnlyARateTheRadioTook) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv comEnv("KT_COMPORT_DIR", dir.Path());
  testing_support::ScopedEnv configEnv("XDG_CONFIG_HOME", dir.Path());
  emulators::DspicBootloaderEmulator device(flash_test::Kt70MsmConfig());
  ASSERT_TRUE(platform::LinkComPort(3, device.SlavePath()));
  // "/b57600" goes with the 57600 rate that the successful rate-up records below.
  flashupdate::TfrmKT7719FU window(flashupdate::ParseFlashCommandLine({"/c3", "/b57600", "/d"}, dir.Path() + "/"));
  // The radio answers all but one rate request: the answered ones must not
  // time out on a loaded machine.
  window.Radio().SetTimeouts(TRadioTimeouts().Scaled(testing_support::kReplyWaitScale));
  window.show();
  ScriptedDialogs dialogs;
  auto action = [&](const char* name) { NamedChild<QAction>(window, name)->trigger(); };
  action("mnuOpenSerialPort");
  action("mnuSetProgMode");
  // The expected log line keeps a trailing space.
  EXPECT_TRUE(LogLines(window).contains(QStringLiteral("Entered Prog Mode ")));

  // The radio ignores only the set-rate command. A failed rate-up leaves both the recorded rate
  // and status panel 2 at 9600.
  device.SetApplicationSilent(kRadioSetRate, true);
  action("mnuUpBaud");
  EXPECT_TRUE(LogLines(window).contains(QStringLiteral("Set target baud failed")));
  EXPECT_EQ(window.Updater().CurrentBaud(), 9600u);
  EXPECT_EQ(NamedChild<QLabel>(window, "sbStatusPanel2")->text(), QStringLiteral("9600 Bd"));

  // With the radio answering again, the same item raises both ends to 57600.
  device.SetApplicationSilent(kRadioSetRate, false);
  action("mnuUpBaud");
  EXPECT_TRUE(LogLines(window).contains(QStringLiteral("Set PC baud ok")));
  EXPECT_EQ(window.Updater().CurrentBaud(), 57600u);
  EXPECT_EQ(NamedChild<QLabel>(window, "sbStatusPanel2")->text(), QStringLiteral("57600 Bd"));

  // Rate down returns both the window's recorded rate and the open port to 9600.
  action("mnuDownBaud");
  EXPECT_EQ(window.Updater().CurrentBaud(), 9600u);
  EXPECT_EQ(window.Prog().Port().BaudRate(), 9600u);
  // The ZYLII reset is answered while the line is at 9600 again.
  action("mnuDebugSendZYLIIReset");
  EXPECT_TRUE(LogLines(window).contains(QStringLiteral("response ok")));
}

// The address is shown last byte first, and the port is closed afterwards.
TEST(FlashDebugMenu, ReadRadioMacAddressShowsItLastByteFirst) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv comEnv("KT_COMPORT_DIR", dir.Path());
  testing_support::ScopedEnv configEnv("XDG_CONFIG_HOME", dir.Path());
  emulators::DspicBootloaderEmulator device(flash_test::Kt70MsmConfig());
  ASSERT_TRUE(platform::LinkComPort(3, device.SlavePath()));
  // The shown address is compared as text only; the port is closed once it has been read.
  flashupdate::TfrmKT7719FU window(flashupdate::ParseFlashCommandLine({"/c3", "/d"}, dir.Path() + "/"));
  window.Radio().SetTimeouts(TRadioTimeouts().Scaled(testing_support::kReplyWaitScale));
  window.show();
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("MAC = 00:1b:7a:30:20:10");
  NamedChild<QAction>(window, "ReadRadioMACAddress1")->trigger();
  EXPECT_FALSE(window.Prog().Port().IsOpen());
  EXPECT_EQ(dialogs.Pending(), 0u);
}

}  // namespace

namespace {

// Opens the memory view with nothing loaded and checks its row layout, the fill and erase buttons,
// offset rounding, reads past the program end, refusal of bad texts, and key echo.
TEST_F(FlashMenus, TheMemoryBufferShowsErasedWordsAndRefusesBadTexts) {
  ScriptedDialogs dialogs;
  Action("mnuDebugBuffer")->trigger();
  flashupdate::TfrmMemoryBuffer& view = window_->MemoryBuffer();
  ASSERT_TRUE(view.isVisible());
  auto* data = NamedChild<QPlainTextEdit>(view, "mmoData");
  auto* offset = NamedChild<QLineEdit>(view, "edtOffset");
  auto* fill = NamedChild<QLineEdit>(view, "edtFill");
  // An erased row is eight words, each shown as " 00FFFFFF".
  const QString erasedRow = QStringLiteral(" 00FFFFFF").repeated(8);
  EXPECT_EQ(data->toPlainText().split('\n').size(), flashupdate::kMemoryViewRows);
  // Each address stands level with its row.
  QApplication::processEvents();
  QTextBlock block = data->document()->firstBlock();
  for (int row = 0; row < flashupdate::kMemoryViewRows; ++row, block = block.next()) {
    // Address labels are named "lblAddr" plus the row in two uppercase hex digits, e.g. row 10
    // gives "lblAddr0A".
    const QLabel* address = view.findChild<QLabel*>(QStringLiteral("lblAddr") +
                                                    QStringLiteral("%1").arg(row, 2, 16, QLatin1Char('0')).toUpper());
    ASSERT_NE(address, nullptr);
    const QRect line = data->cursorRect(QTextCursor(block));
    // Both centres are mapped into the view's coordinates, and each label must sit within 2 pixels
    // of its text line.
    const int lineCentre = data->viewport()->mapTo(&view, line.center()).y();
    const int labelCentre = address->mapTo(&view, address->rect().center()).y();
    EXPECT_NEAR(labelCentre, lineCentre, 2) << row;
  }

  NamedChild<QPushButton>(view, "btnFill")->click();  // 12345678 as it stands
  EXPECT_EQ(data->toPlainText().split('\n').first(), QStringLiteral(" 12345678").repeated(8));
  NamedChild<QPushButton>(view, "btnErase")->click();
  EXPECT_EQ(data->toPlainText().split('\n').first(), erasedRow);

  offset->setText(QStringLiteral("000123"));
  NamedChild<QPushButton>(view, "btnRefresh")->click();
  EXPECT_EQ(view.Line(), 0x12u);
  EXPECT_EQ(NamedChild<QLabel>(view, "lblAddr00")->text(), QStringLiteral("00120"));
  EXPECT_EQ(offset->text(), QStringLiteral("000120"));

  // Beyond the program end: the end's line, nothing mapped there.
  offset->setText(QStringLiteral("FFFFFF"));
  NamedChild<QPushButton>(view, "btnRefresh")->click();
  EXPECT_EQ(data->toPlainText().split('\n').first(), QStringLiteral(" ????????").repeated(8));

  // Snapshot taken before the invalid inputs; neither refused text may change the data.
  const QString before = data->toPlainText();
  offset->setText(QStringLiteral("12x"));
  dialogs.ExpectMessage("Invalid address", platform::DialogResult::Ok, "Offset");
  NamedChild<QPushButton>(view, "btnRefresh")->click();
  fill->setText(QStringLiteral("zz"));
  dialogs.ExpectMessage("Invalid fill value", platform::DialogResult::Ok, "Fill");
  NamedChild<QPushButton>(view, "btnFill")->click();
  EXPECT_EQ(data->toPlainText(), before);

  // A typed key is echoed as its code; a key that types nothing is not.
  dialogs.ExpectMessage("65", platform::DialogResult::Ok, "DataKeyPress");
  QTest::keyClick(data, 'A');
  QTest::keyClick(data, Qt::Key_Down);
  EXPECT_EQ(data->toPlainText(), before);
  EXPECT_EQ(dialogs.Pending(), 0u);
  view.close();
}

}  // namespace

namespace {

// Splits a monitor memo, found by object name, into lines.
QStringList MonitorLines(QWidget& monitor, const char* memo) {
  return NamedChild<QPlainTextEdit>(monitor, memo)->toPlainText().split(QLatin1Char('\n'));
}

// True when any line matches the pattern; the patterns below anchor with ^ and $ where a whole
// line must match.
bool AnyLine(const QStringList& lines, const QRegularExpression& pattern) {
  return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return pattern.match(line).hasMatch(); });
}

// The byte and packet monitors are checked while the bootloader is asked its version, then again
// while paused. The ZYLII monitor is opened but not inspected.
TEST_F(FlashMenus, TheMonitorsShowPortStatesBytesAndBootloaderFrames) {
  ScriptedDialogs dialogs;
  Action("mnuDebugByteMonitor")->trigger();
  Action("mnuDebugPacketMonitor")->trigger();
  Action("ZYLIImonitor1")->trigger();
  QWidget& bytes = window_->ByteMonitor();
  QWidget& frames = window_->PacketMonitor();
  ASSERT_TRUE(bytes.isVisible());
  ASSERT_TRUE(frames.isVisible());
  // With ASCII decoding on, each byte is followed by its character in brackets, which the Tx
  // pattern below requires.
  NamedChild<QCheckBox>(bytes, "cbDecodeASCII")->setChecked(true);

  Action("mnuOpenSerialPort")->trigger();
  Action("mnuFlashBootModeReq")->trigger();
  Action("mnuFlashBootloaderVersion")->trigger();
  // The version exchange finishes asynchronously, so the test waits until the packet monitor shows
  // a received frame.
  ASSERT_TRUE(PumpUntil([&] { return AnyLine(MonitorLines(frames, "pktMonMemo"), QRegularExpression("Rx\\[")); }));
  const QStringList byteLines = MonitorLines(bytes, "byteMonMemo");
  EXPECT_EQ(byteLines.first(), QStringLiteral("------ running ------"));
  EXPECT_TRUE(byteLines.contains(QStringLiteral("---Port opened---")));
  // Stamp, direction and count, then each byte with its character and a space.
  EXPECT_TRUE(AnyLine(
      byteLines, QRegularExpression("^\\[\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d\\] Tx\\[\\d+\\] ([0-9A-F]{2}\\[.\\] )+$")));
  const QStringList frameLines = MonitorLines(frames, "pktMonMemo");
  EXPECT_TRUE(AnyLine(frameLines, QRegularExpression("^\\[[0-9:.]+\\] Tx\\[\\d+\\] ([0-9A-F]{2} )+$")));
  EXPECT_TRUE(AnyLine(frameLines, QRegularExpression("^\\[[0-9:.]+\\] Rx\\[\\d+\\] ([0-9A-F]{2} )+$")));

  // Paused: traffic is dropped, the port's state still shows.
  NamedChild<QPushButton>(bytes, "byteMonPause")->click();
  NamedChild<QPushButton>(frames, "pauseButton")->click();
  // Frame count taken after pausing; the version request and run that follow must not add to it.
  const int frameCount = static_cast<int>(MonitorLines(frames, "pktMonMemo").size());
  Action("mnuFlashBootloaderVersion")->trigger();
  Action("mnuFlashRun")->trigger();  // back to idle: the port closes
  // No condition marks the run's end here, so the loop gives it a fixed 20 slices of up to 5 ms.
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
  const QStringList paused = MonitorLines(bytes, "byteMonMemo");
  EXPECT_EQ(paused.last(), QStringLiteral("---Port closed---"));
  // Everything after the last "paused" marker must be a port-state line starting with "---", so no
  // byte traffic was logged while paused.
  const QStringList afterPause = paused.mid(paused.lastIndexOf(QStringLiteral("------ paused ------")) + 1);
  for (const QString& line : afterPause) EXPECT_TRUE(line.startsWith(QStringLiteral("---"))) << line.toStdString();
  EXPECT_EQ(MonitorLines(frames, "pktMonMemo").size(), frameCount + 0);
  for (QWidget* monitor : {&bytes, &frames}) monitor->close();
}

// A silent bootloader: the version request's wait runs out, the packet monitor ends with "*
// timeout *", and the log records an unknown version.
TEST_F(FlashMenus, ABootloaderThatDoesNotAnswerShowsATimeout) {
  ScriptedDialogs dialogs;
  // Boot mode is asked of the radio; the bootloader's version read is the
  // one wait that runs out.
  testing_support::ShortenReplyWaits(window_->Prog(), {&flashupdate::DspicBootloaderTimeouts::readVersionMs});
  device_.SetSilent(true);
  Action("mnuDebugPacketMonitor")->trigger();
  Action("mnuOpenSerialPort")->trigger();
  Action("mnuFlashBootModeReq")->trigger();
  Action("mnuFlashBootloaderVersion")->trigger();
  QWidget& frames = window_->PacketMonitor();
  // The timeout marker is written asynchronously, so the test pumps until the monitor's last line
  // ends with it.
  ASSERT_TRUE(PumpUntil([&] { return MonitorLines(frames, "pktMonMemo").last().endsWith("* timeout *"); }));
  EXPECT_TRUE(LogLines(*window_).contains(QStringLiteral("Bootloader version ?")));
  frames.close();
}

}  // namespace
