/*
 * Tests the fleet-mode settings dialog on its own, without the main window. Values go in through
 * SetSettings and come back through GetSettings, and widgets are found by their object names.
 * Typing is simulated with QTest, so the line edits' input filters and length limits apply as they
 * would for a user. The sample field is rebuilt from the start-up prefix and the digit count, so
 * the tests check it after each change.
 */
#include "shell/ui/FleetModeSettingsDialog.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "qt/NamedChild.h"

namespace shell {
namespace {

class FleetModeDialogTest : public testing::Test {
 protected:
  // Every accessor below finds its widget among `dialog_`'s children by object name.
  template <typename T>
  T* Child(const char* name) {
    return testing_support::NamedChild<T>(dialog_, name);
  }
  QLineEdit* StartupPrefix() { return Child<QLineEdit>("cxMaskEdit_StartupStringPrefix"); }
  QLineEdit* SelcallPrefix() { return Child<QLineEdit>("cxMaskEdit_SelcallPrefix"); }
  QLineEdit* Sample() { return Child<QLineEdit>("cxTextEdit_StartupStringSample"); }
  QSpinBox* Digits() { return Child<QSpinBox>("cxSpinEdit_NumUnitIdDigits"); }

  static FleetModeSettings Settings(int digits, const std::string& prefix) {
    FleetModeSettings s;
    s.numUnitIdDigits = digits;
    s.startupStringPrefix = prefix;
    return s;
  }

  // Google Test builds a new fixture for each test, so each test starts with a fresh dialog.
  TfrmFleetModeSettings dialog_;
};

TEST_F(FleetModeDialogTest, SettingsGoInAndComeBack) {
  FleetModeSettings in;
  in.enabled = true;
  in.numUnitIdDigits = 4;
  in.selcallPrefix = "12AB";
  in.writeSelcallOwnId = false;
  in.startupStringPrefix = "CAR-";
  in.writeStartupString = false;
  in.writeConvUnitId = true;
  in.writeTrunkedUnitId = true;
  dialog_.SetSettings(in);
  EXPECT_EQ(dialog_.windowTitle(), "Fleet Mode Settings");
  EXPECT_TRUE(Child<QCheckBox>("cxCheckBox_EnableFleetMode")->isChecked());
  // The sample is the prefix followed by unit ID 1 padded to the digit count: "CAR-" plus "0001".
  EXPECT_EQ(Sample()->text(), "CAR-0001");

  FleetModeSettings expected = in;
  expected.writeConvUnitId = false;  // the P25 unit-ID settings always come back false
  expected.writeTrunkedUnitId = false;
  EXPECT_EQ(dialog_.GetSettings(), expected);
}

TEST_F(FleetModeDialogTest, DigitCountsShownAndPrefixRoom) {
  const struct {
    int digits;
    int shown;
    int room;
  } cases[] = {{11, 5, 6}, {300, 5, 6}, {8, 8, 3}, {1, 1, 10}, {10, 8, 3}, {0, 1, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digits);
    dialog_.SetSettings(Settings(c.digits, ""));
    EXPECT_EQ(Digits()->value(), c.shown);
    StartupPrefix()->setFocus();
    // Twelve letters exceed every room in the table, so the edit stops at its limit. The full
    // sample is then always 11 characters long.
    QTest::keyClicks(StartupPrefix(), "ABCDEFGHIJKL");
    EXPECT_EQ(StartupPrefix()->text().size(), c.room);
    EXPECT_EQ(Sample()->text().size(), 11);
  }
}

TEST_F(FleetModeDialogTest, MoreDigitsCutTheStartupPrefix) {
  dialog_.SetSettings(Settings(5, "ABCDEF"));
  // 5 digits plus the six-letter prefix fill all 11 characters.
  EXPECT_EQ(Sample()->text(), "ABCDEF00001");
  // Raising the count to 7 leaves room for 4 characters, so the existing prefix is cut to "ABCD".
  Digits()->setValue(7);
  EXPECT_EQ(StartupPrefix()->text(), "ABCD");
  EXPECT_EQ(Sample()->text(), "ABCD0000001");
  // A prefix handed in too long for its digits is cut as well.
  dialog_.SetSettings(Settings(8, "MOB "));
  EXPECT_EQ(StartupPrefix()->text(), "MOB");
  EXPECT_EQ(dialog_.GetSettings().startupStringPrefix, "MOB");
}

TEST_F(FleetModeDialogTest, TypedCharactersAreFiltered) {
  dialog_.SetSettings(Settings(5, ""));
  // Lower-case letters are upper-cased and the space is kept. The sample is only 9 characters long
  // because the prefix is not full.
  QTest::keyClicks(StartupPrefix(), "mob ");
  EXPECT_EQ(StartupPrefix()->text(), "MOB ");
  EXPECT_EQ(Sample()->text(), "MOB 00001");
  QTest::keyClicks(StartupPrefix(), "#");  // refused by the pattern
  EXPECT_EQ(StartupPrefix()->text(), "MOB ");

  // Traced through the filter: 'd', 'e' and '-' are refused, and the remaining characters are
  // upper-cased, giving "C1FB".
  QTest::keyClicks(SelcallPrefix(), "c1dfe-b");
  EXPECT_EQ(SelcallPrefix()->text(), "C1FB");
  QTest::keyClick(SelcallPrefix(), Qt::Key_Backspace);
  EXPECT_EQ(SelcallPrefix()->text(), "C1F");
  QTest::keyClicks(SelcallPrefix(), "1234567");
  EXPECT_EQ(SelcallPrefix()->text(), "C1F12345");  // at most 8
}

TEST_F(FleetModeDialogTest, HelpFollowsTheControlAndShowHidesTheP25Boxes) {
  auto* help = Child<QTextEdit>("cxRichEdit_HelpText");
  dialog_.FocusHelp(Child<QCheckBox>("cxCheckBox_StartupString"));
  EXPECT_EQ(help->toPlainText(), "Check this to overwrite Startup String when writing to radio in Fleet Mode.");
  // A control with no help text of its own empties the help box.
  dialog_.FocusHelp(Child<QWidget>("pnlButtons"));
  EXPECT_EQ(help->toPlainText(), "");
  dialog_.FocusHelp(Child<QWidget>("cxLabel_SelcallPrefix"));
  EXPECT_EQ(help->toPlainText(), "Prefix for the Radio Selcall Own Ident (this is the fleet code portion).");

  // The timer is tied to `dialog_` and fires inside exec. This lets the test see the state the
  // dialog sets up when it is shown.
  QTimer::singleShot(0, &dialog_, [&] {
    EXPECT_EQ(help->toPlainText(), "");  // cleared on show
    EXPECT_TRUE(Child<QCheckBox>("cxCheckBox_ConvUnitId")->isHidden());
    EXPECT_FALSE(Child<QCheckBox>("cxCheckBox_TrunkedUnitId")->isEnabled());
    // Clicking OK through the meta-object ends the first exec with Accepted.
    Child<QWidget>("Button_OK")->metaObject()->invokeMethod(Child<QWidget>("Button_OK"), "click");
  });
  EXPECT_EQ(dialog_.exec(), QDialog::Accepted);
  // A second exec of the same dialog is ended through the Cancel button and must report Rejected.
  QTimer::singleShot(0, &dialog_, [&] { QMetaObject::invokeMethod(Child<QWidget>("Button_Cancel"), "click"); });
  EXPECT_EQ(dialog_.exec(), QDialog::Rejected);
}

}  // namespace
}  // namespace shell
