/*
 * Drives the fleet unit-ID dialog directly, without a main window. Each test loads a
 * FleetDialogData through SetFleetData, then calls FormShow to fill the controls. It types into
 * the unit-ID edit with real key events; each edit recomputes the startup string and the radio
 * ident and enables Continue only for a valid ID. ShowModal returns kModalOk or kModalCancel, and
 * GetFleetData returns the texts. ScriptedDialogs answers any message box the dialog raises.
 */
#include "shell/ui/UnitIdDataDialog.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "ScriptedDialogs.h"
#include "image/SelcallAni.h"
#include "qt/NamedChild.h"

namespace shell {
namespace {

class UnitIdDialogTest : public testing::Test {
 protected:
  template <typename T>
  T* Child(const char* name) {
    return testing_support::NamedChild<T>(dialog_, name);
  }
  QLineEdit* UnitId() { return Child<QLineEdit>("cxMaskEdit_UnitId"); }
  QPushButton* Continue() { return Child<QPushButton>("btnContinue"); }
  // Selecting all and pressing Backspace empties the edit, so the typed text replaces it rather
  // than being appended; Type("") leaves it empty.
  void Type(const char* text) {
    UnitId()->selectAll();
    QTest::keyClick(UnitId(), Qt::Key_Backspace);
    QTest::keyClicks(UnitId(), QString::fromLatin1(text));
  }

  // With 5 unit-ID digits and prefix "MOB ", unit ID 42 gives "MOB 00042". The ident is the
  // selcall prefix "123" followed by 42 padded to identUnitIdDigits 5, which gives the 8 digits of
  // identLength: "12300042".
  static FleetDialogData Data() {
    FleetDialogData data;
    data.serialNumber = "SN123";
    data.unitId = 0;
    data.writeStartupString = true;
    data.startupStringPrefix = "MOB ";
    data.unitIdDigits = 5;
    data.selcallOwnIdent = true;
    data.identLength = 8;
    data.identUnitIdDigits = 5;
    data.selcallPrefix = "123";
    return data;
  }

  testing_support::ScriptedDialogs dialogs_;
  TfrmUnitIdData dialog_;
};

TEST_F(UnitIdDialogTest, ContinueOnlyForAValidUnitId) {
  dialog_.SetFleetData(Data());
  dialog_.FormShow();
  EXPECT_EQ(dialog_.windowTitle(), "Fleet Unit ID Data");
  EXPECT_EQ(Child<QLabel>("cxLabel_MaxUnitIdLength")->text(), "(Max length is 5 digits)");
  EXPECT_FALSE(Child<QWidget>("cxGroupBox1")->isEnabled());
  EXPECT_TRUE(Child<QWidget>("cxMaskEdit_P25CUnitId")->isHidden());
  EXPECT_EQ(UnitId()->text(), "0");
  EXPECT_FALSE(Continue()->isEnabled());  // 0: no message, no Continue

  Type("42");
  EXPECT_TRUE(Continue()->isEnabled());
  EXPECT_EQ(Child<QLineEdit>("cxMaskEdit_StartupString")->text(), "MOB 00042");
  EXPECT_EQ(Child<QLineEdit>("edtRadioIdent")->text(), "12300042");

  Type("1234567");  // the mask takes N digits
  EXPECT_EQ(UnitId()->text(), "12345");
  Type("");
  EXPECT_FALSE(Continue()->isEnabled());
  Type("7");

  // The zero-delay timer fires only once ShowModal's loop is running, so the click is what ends
  // that loop.
  QTimer::singleShot(0, &dialog_, [&] { QTest::mouseClick(Continue(), Qt::LeftButton); });
  EXPECT_EQ(dialog_.ShowModal(), kModalOk);
  const FleetDialogResult result = dialog_.GetFleetData();
  EXPECT_EQ(result.unitId, "7");
  EXPECT_EQ(result.startupString, "MOB 00007");
  EXPECT_EQ(result.identText, "12300007");
}

TEST_F(UnitIdDialogTest, UnitIdAboveTheLimitKeepsContinueDisabled) {
  FleetDialogData data = Data();
  data.unitIdDigits = 8;
  data.selcallOwnIdent = false;
  dialog_.SetFleetData(data);
  dialog_.FormShow();
  // 16777211 is the largest ID the help text allows; one more disables Continue.
  Type("16777211");
  EXPECT_TRUE(Continue()->isEnabled());
  Type("16777212");
  EXPECT_FALSE(Continue()->isEnabled());
  EXPECT_EQ(Child<QLineEdit>("edtRadioIdent")->text(), "");
}

TEST_F(UnitIdDialogTest, UnitIdTooLongForTheIdentWarns) {
  FleetDialogData data = Data();
  data.identLength = 4;
  data.identUnitIdDigits = 2;
  data.unitId = 50;
  data.selcallPrefix = "12";
  dialog_.SetFleetData(data);
  dialog_.FormShow();
  EXPECT_EQ(Child<QLineEdit>("edtRadioIdent")->text(), "1250");
  // The message is queued before the keystroke, because it appears while that keystroke is
  // handled.
  dialogs_.ExpectMessage(image::kAniDoesNotFitText, platform::DialogResult::Ok,
                         std::string(image::kAniDoesNotFitCaption));
  // keyClicks appends to the "50" already shown, giving 501, which needs three digits where
  // identUnitIdDigits allows two.
  QTest::keyClicks(UnitId(), QStringLiteral("1"));  // 501: three digits for two places
  EXPECT_EQ(dialogs_.Pending(), 0u);
}

TEST_F(UnitIdDialogTest, HelpFollowsTheControl) {
  dialog_.SetFleetData(Data());
  dialog_.FormShow();
  auto* help = Child<QTextEdit>("cxRichEdit_HelpText");
  dialog_.FocusHelp(UnitId());
  EXPECT_EQ(help->toPlainText(), "Enter Unit ID (max value is 0xFFFFFB or 16777211)");
  dialog_.FocusHelp(Child<QCheckBox>("chkRadioIdent"));
  EXPECT_EQ(help->toPlainText(), "Selcall own ident for the radio");
  // A control with no help of its own clears the text.
  dialog_.FocusHelp(Continue());
  EXPECT_EQ(help->toPlainText(), "");
}

TEST_F(UnitIdDialogTest, CancelAndEscAnswerCancel) {
  dialog_.SetFleetData(Data());
  // Cancel and Esc each end ShowModal on the same dialog; the second run shows that the dialog can
  // be shown again.
  QTimer::singleShot(0, &dialog_, [&] { QTest::mouseClick(Child<QPushButton>("btnCancel"), Qt::LeftButton); });
  EXPECT_EQ(dialog_.ShowModal(), kModalCancel);
  QTimer::singleShot(0, &dialog_, [&] { QTest::keyClick(&dialog_, Qt::Key_Escape); });
  EXPECT_EQ(dialog_.ShowModal(), kModalCancel);
}

}  // namespace
}  // namespace shell
