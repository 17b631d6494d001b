// KT70Flash's menus through the real window (offscreen, scripted dialogs)
// with the emulated KT70 behind COM3.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "ScriptedDialogs.h"
#include "UpdaterRig.h"
#include "flashupdate/FileMenu.h"
#include "flashupdate/ui/AboutDialog.h"
#include "flashupdate/ui/FlashMainWindow.h"
#include "link/ui/PortsDialog.h"
#include "qt/NamedChild.h"

namespace {

using testing_support::NamedChild;
using testing_support::ScriptedDialogs;

// Each test gets a fresh temporary directory that both KT_COMPORT_DIR and XDG_CONFIG_HOME point
// at, so the port links and the saved settings stay inside it. The members are built in
// declaration order: dir_ must exist before the two ScopedEnv initialisers read its path, and
// device_ must exist before the constructor links COM3 to its slave end.
class FlashMenus : public ::testing::Test {
 protected:
  FlashMenus() {
    // COM3 is linked to the emulator before the window is built, so the window's "/c3" finds a
    // port to open.
    EXPECT_TRUE(platform::LinkComPort(3, device_.SlavePath()));
    // A 1200-byte pattern release labelled v2.05 is written into dir_. The File/Open test loads
    // it, and the version shown afterwards comes from that label.
    file_ = flash_test::WriteRelease(dir_, flash_test::Pattern(1200, 7), "v2.05");
    // No "/f" argument is given, so no update starts when the window is shown; each test drives
    // the window itself.
    window_ = std::make_unique<flashupdate::TfrmKT7719FU>(
        flashupdate::ParseFlashCommandLine({"/c3", "/d"}, dir_.Path() + "/"));
    window_->show();
  }
  // Looks up a menu action by its object name.
  QAction* Action(const char* name) { return NamedChild<QAction>(*window_, name); }
  // Runs `answer` once the modal `dialog` stands.
  void AnswerWhenShown(QWidget* dialog, std::function<void()> answer) {
    auto* poll = new QTimer(window_.get());
    QObject::connect(poll, &QTimer::timeout, [dialog, poll, answer = std::move(answer)] {
      // Ticks that come before the dialog is up do nothing.
      if (!dialog->isVisible()) return;
      // The poll is stopped before `answer` runs, so the answer is given exactly once, even if
      // `answer` itself pumps events.
      poll->stop();
      answer();
    });
    poll->start(5);
  }

  testing_support::TempDir dir_;
  testing_support::ScopedEnv comEnv_{"KT_COMPORT_DIR", dir_.Path()};
  testing_support::ScopedEnv configEnv_{"XDG_CONFIG_HOME", dir_.Path()};
  emulators::DspicBootloaderEmulator device_{flash_test::Kt70Config()};
  std::string file_;
  std::unique_ptr<flashupdate::TfrmKT7719FU> window_;
};

TEST_F(FlashMenus, FileOpenLoadsTheReleaseThatCheckFileFirmwareThenNames) {
  ScriptedDialogs dialogs;
  // Expectations are queued before the action that raises them. Before any file is loaded, both
  // images read "-".
  dialogs.ExpectMessage("dsPIC image: -\nMSM image: -");
  Action("Checkfilefirmware1")->trigger();

  // std::nullopt plays a cancelled file dialog. The state caption stays empty and no image becomes
  // valid.
  dialogs.ExpectOpenFile(std::nullopt);
  Action("mnuFileOpen")->trigger();
  EXPECT_TRUE(NamedChild<QLabel>(*window_, "pnlCurrentState")->text().isEmpty()) << "cancelled";
  EXPECT_FALSE(window_->Updater().Images().dsPicImageValid);

  dialogs.ExpectOpenFile(file_);
  Action("mnuFileOpen")->trigger();
  EXPECT_TRUE(window_->Updater().Images().dsPicImageValid);
  dialogs.ExpectMessage("dsPIC image: v2.05\nMSM image: -");
  Action("Checkfilefirmware1")->trigger();
  // Zero pending means every scripted dialog was raised and used up.
  EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(FlashMenus, SetupSerialPortUsesTheFlashToolsRatesAndKeepsTheChoice) {
  ScriptedDialogs dialogs;
  TfrmPorts& ports = window_->PortsDialog();
  QStringList offered;
  // The ports dialog is modal, so its combo box is read and answered from inside the poll.
  AnswerWhenShown(&ports, [&] {
    auto* baud = NamedChild<QComboBox>(ports, "cbBaud");
    for (int i = 0; i < baud->count(); ++i) offered << baud->itemText(i);
    EXPECT_EQ(baud->currentText(), QStringLiteral("115200")) << "the default maximum";
    // The test picks 250000, which is above the default of 115200, so the checks below can tell
    // that the choice was kept.
    baud->setCurrentIndex(baud->findText(QStringLiteral("250000")));
    NamedChild<QPushButton>(ports, "btnOK")->click();
  });
  Action("mnuSetupSerialPort")->trigger();
  // The brace list is parenthesised because its commas would otherwise split the macro's
  // arguments.
  EXPECT_EQ(offered, (QStringList{"9600", "19200", "38400", "57600", "115200", "125000", "250000"}));
  EXPECT_EQ(window_->Updater().PortSettings().maxBaudRate, 250000);
  // Changing only the rate leaves the port number from "/c3" as it was.
  EXPECT_EQ(window_->Updater().PortSettings().portNumber, 3);
  EXPECT_EQ(NamedChild<QLabel>(*window_, "sbStatusPanel0")->text(), QStringLiteral("COM3"));
}

TEST_F(FlashMenus, AboutShowsThePartNumberAndVersion) {
  ScriptedDialogs dialogs;
  flashupdate::TfrmAboutKT7719FU& about = window_->AboutBox();
  QString appType, version;
  AnswerWhenShown(&about, [&] {
    appType = NamedChild<QLabel>(about, "lblAppType")->text();
    version = NamedChild<QLabel>(about, "lblVersion")->text();
    NamedChild<QPushButton>(about, "btnOK")->click();
  });
  Action("About1")->trigger();
  EXPECT_EQ(appType, QStringLiteral("RF5519"));
  EXPECT_EQ(version, QStringLiteral("v1.05"));
  EXPECT_EQ(about.windowTitle(), QStringLiteral("About KT7719 Flash Update"));
}

TEST_F(FlashMenus, TheElapsedPanelCountsFromZeroEachRun) {
  window_->SetElapsedTimer(true);
  // The loop makes 66 calls (i from 0 to 65), and the panel reads 1:05, which is 65 s. So the
  // first call shows 0:00 and each later call adds one second.
  for (int i = 0; i <= 65; ++i) window_->elapsedTimerTimer();
  EXPECT_EQ(NamedChild<QLabel>(*window_, "sbStatusPanel5")->text(), QStringLiteral("Elapsed time: 1:05"));
  // Turning the timer off and on again restarts the count, so the next single tick shows 0:00
  // again.
  window_->SetElapsedTimer(false);
  window_->SetElapsedTimer(true);
  window_->elapsedTimerTimer();
  EXPECT_EQ(NamedChild<QLabel>(*window_, "sbStatusPanel5")->text(), QStringLiteral("Elapsed time: 0:00"));
}

TEST_F(FlashMenus, ClosingWhileIdleAsksNothing) {
  // Nothing is queued, so any message box would be unexpected.
  ScriptedDialogs dialogs;  // any prompt would fail here
  window_->close();
  EXPECT_FALSE(window_->isVisible());
}

}  // namespace

namespace {

// The radio's versions, the MSM's among them, as Info / Check radio firmware
// reports them; the port is closed afterwards in every case.
TEST(FlashInfoMenu, CheckRadioFirmwareNamesBothVersionsAndClosesThePort) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv comEnv("KT_COMPORT_DIR", dir.Path());
  testing_support::ScopedEnv configEnv("XDG_CONFIG_HOME", dir.Path());
  emulators::DspicBootloaderEmulator device(flash_test::Kt70MsmConfig());
  device.SetMsm(flash_test::QuickMsm());
  ASSERT_TRUE(platform::LinkComPort(3, device.SlavePath()));
  flashupdate::TfrmKT7719FU window(flashupdate::ParseFlashCommandLine({"/c3"}, dir.Path() + "/"));
  // The app layer gets its own timings for the MSM query that this check makes.
  window.AppLayer().SetTimings(AppLayerTimings{1500});
  window.show();
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Radio firmware version: v2.04\nMSM firmware version: v4.2.17\n");
  NamedChild<QAction>(window, "Checkradiofirmware1")->trigger();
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

TEST(FlashInfoMenu, ASilentRadioIsReportedUnreadAndThePortIsClosed) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv comEnv("KT_COMPORT_DIR", dir.Path());
  testing_support::ScopedEnv configEnv("XDG_CONFIG_HOME", dir.Path());
  emulators::DspicBootloaderEmulator device(flash_test::Kt70Config());
  device.SetSilent(true);
  ASSERT_TRUE(platform::LinkComPort(3, device.SlavePath()));
  flashupdate::TfrmKT7719FU window(flashupdate::ParseFlashCommandLine({"/c3"}, dir.Path() + "/"));
  // The radio's time-outs are cut to a quarter, so the silent device is given up on quickly.
  window.Radio().SetTimeouts(TRadioTimeouts().Scaled(0.25));
  window.show();
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Radio firmware version: <can't read>\nMSM firmware version: <no MSM detected>");
  NamedChild<QAction>(window, "Checkradiofirmware1")->trigger();
  EXPECT_FALSE(window.Prog().Port().IsOpen());
  // An empty port panel shows that the port is no longer open.
  EXPECT_TRUE(NamedChild<QLabel>(window, "sbStatusPanel1")->text().isEmpty());

  // No port to open: said so, and the state caption emptied.
  std::filesystem::remove(dir.File("COM3"));
  dialogs.ExpectMessage("Unable to open serial port");
  // The check is called on the updater directly. Its empty optional signals that nothing was read.
  EXPECT_FALSE(window.Updater().CheckRadioFirmware().has_value());
  EXPECT_TRUE(NamedChild<QLabel>(window, "pnlCurrentState")->text().isEmpty());
  EXPECT_EQ(dialogs.Pending(), 0u);
}

}  // namespace
