// The service commands from the main window: Radio Info against an emulated
// radio on a COM number (poll dialog, the window, the port closed after),
// Field Service marking the configuration changed only when OK changed it,
// and File / Report.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <string>

#include "PtyLinks.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "emulators/EmulatedRadio.h"
#include "image/EEPROM.h"
#include "image/ImageFields.h"
#include "link/SerialPort.h"
#include "qt/WhenModal.h"
#include "service/ui/TfrmFieldService.h"
#include "service/ui/TfrmFirmware.h"
#include "shell/UnsavedChanges.h"
#include "shell/Workspace.h"
#include "shell/ui/EditorWindows.h"
#include "shell/ui/MainWindow.h"

namespace shell {
namespace {

using image::ImageField;
using testing_support::PtyLinks;
using testing_support::ScriptedDialogs;
using testing_support::WhenModal;

// The emulated radio's pty is linked under this COM number, so the status bar's port panel reads
// "COM5".
constexpr unsigned kComPort = 5;

// Each test builds a main window on this fresh Workspace; the port and image the tests check are
// the workspace's own.
class ServiceCommandsTest : public ::testing::Test, protected testing_support::ProgramFolders {
 protected:
  Workspace workspace_;
};

TEST_F(ServiceCommandsTest, RadioInfoShowsTheConnectedRadioAndClosesThePortAfterwards) {
  emulators::EmulatedRadio radio;
  radio.SetSerialNumber("GUI-0042");
  radio.SetTypeText("KT30 UHF");
  PtyLinks::Link(kComPort, radio.SlavePath());
  ScriptedDialogs dialogs;
  TfrmMain window(workspace_, {});
  window.Settings.comPort = kComPort;
  ASSERT_TRUE(ConnectEditorWindows(window));

  std::string serial, type;
  WhenModal(
      "frmFirmware",
      [](QWidget& w) { return static_cast<service::TfrmFirmware&>(w).FieldText("cxTextEdit_RadioTypeInfo") != "-"; },
      [&](QWidget& w) {
        auto& firmware = static_cast<service::TfrmFirmware&>(w);
        serial = firmware.FieldText("cxTextEdit_SerialNumber");
        type = firmware.FieldText("cxTextEdit_RadioTypeInfo");
        firmware.findChild<QPushButton*>("btnOK")->click();
      });
  window.findChild<QPushButton*>("btnRadioInfo")->click();
  EXPECT_EQ(type, "KT30 UHF");
  EXPECT_EQ(serial, "GUI-0042");
  // After Radio Info the port is closed and the radio is out of programming mode, although the
  // window keeps COM5 as its port.
  EXPECT_FALSE(workspace_.Port()->IsOpen());
  EXPECT_FALSE(radio.InProgMode());
  EXPECT_EQ(window.PanelText(StatusPanel::Port), "COM5");
  window.close();
}

TEST_F(ServiceCommandsTest, FieldServiceMarksTheConfigurationChangedOnlyWhenOkChangedIt) {
  ScriptedDialogs dialogs;
  TfrmMain window(workspace_, {});
  ASSERT_TRUE(ConnectEditorWindows(window));
  MakeEditorWindows(window);
  // After MakeEditorWindows exactly one Field Service window exists.
  EXPECT_EQ(window.findChildren<service::TfrmFieldService*>().size(), 1)
      << "the Align warning's Yes opens the Field Service command's own window";
  // Known deviation words give the spin box a known starting point; the snapshot of the file info
  // text shows whether the configuration was marked changed.
  image::WriteField(*workspace_.Image(), ImageField::MaxTxDeviationNarrow, 2000, false);
  image::WriteField(*workspace_.Image(), ImageField::MaxTxDeviationWide, 4000, false);
  const std::string before = window.FileInfoText();

  WhenModal(
      "frmFieldService", [](QWidget&) { return true; },
      [](QWidget& w) { w.findChild<QPushButton*>("btnOK")->click(); });
  window.findChild<QPushButton*>("btnFieldService")->click();
  EXPECT_EQ(window.FileInfoText(), before) << "an unchanged OK";

  WhenModal(
      "frmFieldService", [](QWidget&) { return true; },
      [](QWidget& w) {
        // One step up and then Cancel: the word at 104 keeps 4000 and the configuration stays
        // unmarked.
        w.findChild<QSpinBox*>("udWBTxDeviation")->stepUp();
        w.findChild<QPushButton*>("btnCancel")->click();
      });
  window.findChild<QAction*>("mnuFieldService")->trigger();
  EXPECT_EQ(window.FileInfoText(), before) << "Cancel";
  EXPECT_EQ(workspace_.Image()->ReadWord(104, false), 4000);

  WhenModal(
      "frmFieldService", [](QWidget&) { return true; },
      [](QWidget& w) {
        // One step up and then OK raises the word at 104 from 4000 to 4010, so a single step is
        // 10.
        w.findChild<QSpinBox*>("udWBTxDeviation")->stepUp();
        w.findChild<QPushButton*>("btnOK")->click();
      });
  window.findChild<QAction*>("mnuFieldService")->trigger();
  EXPECT_EQ(workspace_.Image()->ReadWord(104, false), 4010);
  EXPECT_NE(window.FileInfoText(), before) << "a changed word marks the configuration";
  // Closing asks to save the changes; No drops them.
  dialogs.ExpectMessage(kSaveChangesQuestion, platform::DialogResult::No);  // the change is dropped
  window.close();
}

TEST_F(ServiceCommandsTest, TheReportOpensFromTheFileMenu) {
  ScriptedDialogs dialogs;
  TfrmMain window(workspace_, {});
  ASSERT_TRUE(ConnectEditorWindows(window));
  bool shown = false;
  // The shown flag proves that triggering mnuReport reached the report window; its Close ends it
  // so trigger returns.
  WhenModal(
      "frmReport", [](QWidget&) { return true; },
      [&](QWidget& w) {
        shown = true;
        w.findChild<QPushButton*>("btnClose")->click();
      });
  window.findChild<QAction*>("mnuReport")->trigger();
  EXPECT_TRUE(shown);
  window.close();
}

}  // namespace
}  // namespace shell
