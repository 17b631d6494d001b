// The Align command through KT20_KT30's own main window against an emulated
// radio on a COM number: the warning, the poll, the launch, the alignment
// window's widgets and its close, which leaves the radio at rest and the
// port closed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <vector>

#include "PtyLinks.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "emulators/EmulatedRadio.h"
#include "image/EEPROM.h"
#include "link/SerialPort.h"
#include "qt/WhenModal.h"
#include "service/AlignLaunch.h"
#include "service/ui/AlignWindow.h"
#include "service/ui/AlignWizardWindow.h"
#include "service/ui/TfrmFieldService.h"
#include "shell/Workspace.h"
#include "shell/ui/EditorWindows.h"
#include "shell/ui/MainWindow.h"

namespace service {
namespace {

using platform::DialogResult;
using testing_support::PtyLinks;
using testing_support::ScriptedDialogs;
using testing_support::WhenModalIsUp;

// The COM number the main window is set to; SetUp links it to the emulator's pseudo-terminal, so
// opening it reaches the emulated radio.
constexpr unsigned kComPort = 5;

class AlignWindowTest : public ::testing::Test, protected testing_support::ProgramFolders {
 protected:
  void SetUp() override {
    radio_.SetProductId(0x3900);
    radio_.SetTypeByte(0xE0);  // 25 W, UHF 450-520 MHz
    radio_.SetOptions(0x00);
    // The two bytes at offset 28 pick the window's layout: {4,0} gives the newer layout without
    // the wizard, and the older-layout test pokes {3,0}.
    radio_.Poke(28, {4, 0});
    // Four little-endian words from offset 900 are the alignment frequencies; the expectations
    // show 36000 as "450 MHz" and 38160 as "477 MHz".
    const uint16_t steps[] = {36000, 38160, 40320, 41600};
    for (int i = 0; i < 4; ++i)
      radio_.Poke(static_cast<uint32_t>(900 + 2 * i),
                  {static_cast<uint8_t>(steps[i]), static_cast<uint8_t>(steps[i] >> 8)});
    PtyLinks::Link(kComPort, radio_.SlavePath());
  }

  // Runs `drive` on the alignment window as soon as it is the modal window.
  void WhenAlignWindowIsUp(std::function<void(AlignWindow&)> drive) { WhenModalIsUp<AlignWindow>(drive); }

  template <typename Widget>
  static Widget* Find(QWidget& parent, const char* name) {
    auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // Types the text and presses Return, which is how the window takes an edit's value.
  static void Enter(QWidget& parent, const char* editName, const char* text) {
    auto* edit = Find<QLineEdit>(parent, editName);
    edit->setText(QString::fromLatin1(text));
    QTest::keyClick(edit, Qt::Key_Return);
  }

  emulators::EmulatedRadio radio_;
  shell::Workspace workspace_;
};

TEST_F(AlignWindowTest, AlignsThroughTheMainWindow) {
  ScriptedDialogs dialogs;
  shell::TfrmMain window(workspace_, {});
  window.Settings.comPort = kComPort;
  ASSERT_TRUE(shell::ConnectEditorWindows(window));
  // No to the warning goes on to alignment; the last test shows that Yes opens Field Service
  // instead.
  dialogs.ExpectMessage(kAlignWarningText, DialogResult::No, "Alignment");

  bool driven = false;
  // The driver must be registered before the Align click, since that click blocks in the modal
  // window until it closes.
  WhenAlignWindowIsUp([&](AlignWindow& align) {
    driven = true;
    EXPECT_EQ(align.windowTitle(), "Alignment");
    auto* frequencies = Find<QWidget>(align, "rbAlignFreq");
    auto items = frequencies->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), "450 MHz");
    EXPECT_TRUE(Find<QLabel>(align, "lblSelectAlignFreq")->isHidden()) << "the newer layout has no wizard";
    // Selecting the first frequency tunes the radio to the first word poked at offset 900.
    items[0]->click();
    EXPECT_EQ(radio_.FrequencyCoarse(), 36000);
    // PTT toggles: this press keys the transmitter at power level 3, and the next press releases
    // it.
    Find<QPushButton>(align, "btnPTT")->click();
    EXPECT_TRUE(radio_.Transmitting());
    EXPECT_EQ(radio_.PowerLevel(), 3);
    EXPECT_EQ(Find<QLabel>(align, "panelTxRx")->text(), "TRANSMIT");
    // 140 goes to offset 988, which is checked after the window closes.
    Enter(align, "editPwrAdjFreq1", "140");
    Find<QPushButton>(align, "btnPTT")->click();
    EXPECT_FALSE(radio_.Transmitting());
    Enter(align, "editPLL_Freq", "130");
    // Each step of the up-down, clicked or a held key's repeat, is written
    // and shown in its edit at once.
    auto* upDown = Find<QSpinBox>(align, "udPLL_Freq");
    auto* frequency = Find<QLineEdit>(align, "editPLL_Freq");
    // A point a quarter of the way down the spin box lies on its up arrow, so each click steps up
    // by one.
    const QPoint upArrow(upDown->width() / 2, upDown->height() / 4);
    QTest::mouseClick(upDown, Qt::LeftButton, {}, upArrow);
    EXPECT_EQ(frequency->text(), "131");
    // Each step writes offset 20 at once: 130 typed, two clicks to 132, two Up keys to 134, then
    // one Down to 133.
    EXPECT_EQ(radio_.Peek(20, 1)[0], 131);
    QTest::mouseClick(upDown, Qt::LeftButton, {}, upArrow);
    EXPECT_EQ(frequency->text(), "132");
    QTest::keyClick(upDown, Qt::Key_Up);
    QTest::keyClick(upDown, Qt::Key_Up);
    EXPECT_EQ(frequency->text(), "134");
    QTest::keyClick(upDown, Qt::Key_Down);
    EXPECT_EQ(frequency->text(), "133");
    EXPECT_EQ(radio_.Peek(20, 1)[0], 133);
    Enter(align, "editBal", "-1");
    // A typed letter never reaches a byte edit.
    auto* tuning = Find<QLineEdit>(align, "txtTuneFreq1TA");
    tuning->clear();
    // The letter is refused, so 1a2 becomes 12, and Return writes that to offset 5.
    QTest::keyClicks(tuning, "1a2");
    EXPECT_EQ(tuning->text(), "12");
    QTest::keyClick(tuning, Qt::Key_Return);
    Find<QPushButton>(align, "btnClose")->click();
  });
  Find<QPushButton>(window, "btnAlign")->click();  // returns when the window has closed

  EXPECT_TRUE(driven);
  // The values the window wrote are still in the radio after it closed.
  EXPECT_EQ(radio_.Peek(988, 1)[0], 140);
  EXPECT_EQ(radio_.Peek(20, 1)[0], 133);
  EXPECT_EQ(radio_.Peek(16, 1)[0], 0xFE);
  EXPECT_EQ(radio_.Peek(5, 1)[0], 12);
  EXPECT_EQ(radio_.Peek(31, 1)[0], 3);
  // After closing, the workspace image holds the same bytes as the radio in offsets 0-31 and
  // 900-994.
  std::vector<uint8_t> low(32), high(95);
  workspace_.Image()->ReadBlock(0, low.data(), false, 32);
  workspace_.Image()->ReadBlock(900, high.data(), false, 95);
  EXPECT_EQ(radio_.Peek(0, 32), low);
  EXPECT_EQ(radio_.Peek(900, 95), high);
  // Closing releases PTT, leaves programming mode and closes the port.
  EXPECT_FALSE(radio_.Transmitting());
  EXPECT_EQ(radio_.TestTone(), 15);
  EXPECT_FALSE(radio_.InProgMode());
  EXPECT_FALSE(workspace_.Port()->IsOpen());
  window.close();
}

TEST_F(AlignWindowTest, OlderLayoutRunsTheWizardToApply) {
  // Layout bytes {3,0} select the older layout, which shows the select prompt and the modulation
  // calibration button.
  radio_.Poke(28, {3, 0});
  radio_.SetModulationStepsApplied(true);
  radio_.SetModulationMode(true, 0);
  ScriptedDialogs dialogs;
  shell::TfrmMain window(workspace_, {});
  window.Settings.comPort = kComPort;
  ASSERT_TRUE(shell::ConnectEditorWindows(window));
  dialogs.ExpectMessage(kAlignWarningText, DialogResult::No, "Alignment");

  bool wizardDriven = false;
  WhenAlignWindowIsUp([&](AlignWindow& align) {
    // The older layout calibrates through the wizard, and says what it needs first.
    auto* select = Find<QLabel>(align, "lblSelectAlignFreq");
    EXPECT_EQ(select->text(), "(Select Alignment Frequency)");
    EXPECT_FALSE(select->isHidden());
    EXPECT_FALSE(Find<QPushButton>(align, "btnModCal")->isHidden());
    auto items = Find<QWidget>(align, "rbAlignFreq")->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 4);
    items[1]->click();
    // The wizard driver is set before btnModCal is clicked, because that click blocks until the
    // wizard closes.
    WhenModalIsUp<AlignWizardWindow>([&](AlignWizardWindow& wizard) {
      wizardDriven = true;
      // The second frequency word, 38160, gives the 477 MHz title.
      EXPECT_EQ(wizard.windowTitle(), "Modulation Alignment for 477 MHz");
      auto* next = Find<QPushButton>(wizard, "cxButton_Next");
      // The first Next starts transmitting, and each measured reading is then entered with Return
      // or Next; after the third reading the button becomes Apply and the transmitter is off.
      next->click();
      EXPECT_TRUE(radio_.Transmitting());
      auto* measured = Find<QLineEdit>(wizard, "cxMaskEdit_MeasuredDev");
      for (const char* reading : {"1300", "1450"}) {
        measured->setText(QString::fromLatin1(reading));
        QTest::keyClick(measured, Qt::Key_Return);  // Enter acts as Next
      }
      measured->setText(QStringLiteral("1600"));
      next->click();
      EXPECT_EQ(next->text(), "Apply");
      EXPECT_FALSE(radio_.Transmitting());
      // Apply writes the result to offset 981, in both the radio and the workspace image.
      next->click();
    });
    Find<QPushButton>(align, "btnModCal")->click();
    Find<QPushButton>(align, "btnClose")->click();
  });
  Find<QPushButton>(window, "btnAlign")->click();

  EXPECT_TRUE(wizardDriven);
  // 33 is the stored result of the three readings entered above.
  EXPECT_EQ(radio_.Peek(981, 1)[0], 33);
  EXPECT_EQ(workspace_.Image()->ReadByte(981, false), 33);
  EXPECT_EQ(radio_.Peek(31, 1)[0], 2);
  EXPECT_FALSE(radio_.Transmitting());
  // Closing also stops the modulation test and closes the port.
  EXPECT_FALSE(radio_.ModulationTestRunning());
  EXPECT_FALSE(workspace_.Port()->IsOpen());
  window.close();
}

// Yes to the warning is the technician choosing Field Service instead: its
// window opens, and no radio is touched.
TEST_F(AlignWindowTest, YesOpensFieldServiceAndTouchesNoRadio) {
  ScriptedDialogs dialogs;
  shell::TfrmMain window(workspace_, {});
  window.Settings.comPort = kComPort;
  ASSERT_TRUE(shell::ConnectEditorWindows(window));
  dialogs.ExpectMessage(kAlignWarningText, DialogResult::Yes, "Alignment");
  bool fieldService = false;
  WhenModalIsUp<TfrmFieldService>([&](TfrmFieldService& w) {
    fieldService = true;
    Find<QPushButton>(w, "btnCancel")->click();
  });
  // The menu action goes through the same warning as the Align button.
  Find<QAction>(window, "mnuAlign")->trigger();
  EXPECT_TRUE(fieldService);
  // No request reached the emulated radio.
  EXPECT_TRUE(radio_.Requests().empty());
  EXPECT_FALSE(workspace_.Port()->IsOpen());
  window.close();
}

}  // namespace
}  // namespace service
