/*
 * Drives the AT init-string dialog through its named child widgets. Rows of a six-command grid are
 * appended to the init-string field by the add button or a double click, and a command taking a
 * value shows a digits-only field. ScriptedDialogs answers and records each message box that
 * adding or validating raises. OK upper-cases the string and accepts; Cancel rejects. Validation
 * and append text can also be asked for without showing the dialog.
 */
#include "link/ui/AtInitStringDialog.h"

#include <gtest/gtest.h>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "ScriptedDialogs.h"
#include "qt/NamedChild.h"

using namespace radiolink;

namespace {

using platform::DialogResult;
using testing_support::RecordedPrompt;
using testing_support::ScriptedDialogs;

class ATStringDialogTest : public testing::Test {
 protected:
  // Widgets are found by object name, so renaming one in the dialog fails these tests at run time
  // rather than at build.
  template <typename T>
  T* Child(const char* name) {
    return testing_support::NamedChild<T>(dialog_, name);
  }
  QTableWidget* Grid() { return Child<QTableWidget>("grdCommands"); }
  QLineEdit* Param() { return Child<QLineEdit>("edtParam"); }
  QLabel* ParamLabel() { return Child<QLabel>("lblParam"); }
  QLineEdit* InitString() { return Child<QLineEdit>("edtInitString"); }
  void Click(const char* button) { Child<QPushButton>(button)->click(); }
  // Only the row matters to the dialog; moving to another column of the same row keeps the typed
  // value, as a later test shows.
  void Select(int row) { Grid()->setCurrentCell(row, 0); }

  TfrmBuildATString dialog_;
};

TEST_F(ATStringDialogTest, ControlsAndList) {
  EXPECT_EQ(dialog_.windowTitle(), "Build AT Init String");
  EXPECT_EQ(Child<QGroupBox>("gbCommands")->title(), "AT Commands");
  EXPECT_NE(Child<QGroupBox>("gbInitString"), nullptr);
  EXPECT_EQ(Child<QLabel>("lblInitString")->text(), "Init String");
  EXPECT_EQ(Child<QPushButton>("btnBuildATInitString")->text(), "Add To String");
  EXPECT_EQ(Child<QPushButton>("btnOK")->text(), "OK");
  EXPECT_EQ(Child<QPushButton>("btnCancel")->text(), "Cancel");
  EXPECT_EQ(Child<QPushButton>("btnValidate")->text(), "Validate String");

  dialog_.show();
  QTableWidget* grid = Grid();
  ASSERT_EQ(grid->rowCount(), 6);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Command");
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Description");
  EXPECT_EQ(grid->item(5, 0)->text(), "AT+WGSCTR=<n>");
  EXPECT_EQ(grid->item(2, 1)->text(), "Request the firmware revision.");
  EXPECT_EQ(grid->currentRow(), 0);
  EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
  // The first command takes no parameter, so its field is hidden from the start.
  EXPECT_TRUE(Param()->isHidden());
  EXPECT_TRUE(ParamLabel()->isHidden());
}

TEST_F(ATStringDialogTest, BuildsAStringFromTheList) {
  ScriptedDialogs dialogs;
  // The expected error is registered before the click that raises it, and Cancel is the answer
  // given to it.
  dialogs.ExpectMessage("Please provide \"Value for <n>\"", DialogResult::Cancel);
  dialog_.show();

  Select(0);
  // Adding row 0 and then row 2 gives "ATE0;+GMR": the first command keeps its AT and later ones
  // follow a ";" without it.
  Click("btnBuildATInitString");
  Select(2);
  dialog_.grdCommandsDblClick();
  EXPECT_EQ(InitString()->text(), "ATE0;+GMR");

  Select(5);
  EXPECT_FALSE(Param()->isHidden());
  EXPECT_EQ(ParamLabel()->text(), "Value for <n>");
  // With the value field empty the click raises the one expected error and leaves the string as it
  // was.
  Click("btnBuildATInitString");  // no value yet
  EXPECT_EQ(InitString()->text(), "ATE0;+GMR");
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].icon, platform::DialogIcon::Error);
  EXPECT_EQ(dialogs.Prompts()[0].buttons, platform::kButtonCancel);

  // The field takes digits only, so typing "1x" leaves "1".
  QTest::keyClicks(Param(), "1x");  // digits only
  EXPECT_EQ(Param()->text(), "1");
  Grid()->setCurrentCell(5, 1);  // the same command: the value stays
  EXPECT_EQ(Param()->text(), "1");
  Click("btnBuildATInitString");
  EXPECT_EQ(InitString()->text(), "ATE0;+GMR;+WGSCTR=1");

  // Another row hides and empties the field.
  Select(1);
  EXPECT_TRUE(Param()->isHidden());
  Select(5);
  EXPECT_EQ(Param()->text(), "");
}

TEST_F(ATStringDialogTest, ValidateButton) {
  ScriptedDialogs dialogs;
  // The first string holds two extended commands, +GMR and +GSN, and draws the one-extended error.
  // The second has a leading space and is lower case, yet passes.
  dialogs.ExpectMessage(kATOnlyOneExtended, DialogResult::Cancel, "Error");
  dialogs.ExpectMessage("AT Init String is valid", DialogResult::Ok, "Information");
  InitString()->setText("AT+GMR;+GSN");
  Click("btnValidate");
  InitString()->setText(" ate0;+gmr");
  Click("btnValidate");
  ASSERT_EQ(dialogs.Prompts().size(), 2u);
  EXPECT_EQ(dialogs.Prompts()[0].buttons, platform::kButtonCancel);
  EXPECT_EQ(dialogs.Prompts()[1].icon, platform::DialogIcon::Information);
  EXPECT_EQ(dialogs.Prompts()[1].buttons, platform::kButtonOk);
  // Validating never changes the string.
  EXPECT_EQ(InitString()->text(), " ate0;+gmr");
}

TEST_F(ATStringDialogTest, OkUpperCasesWithoutValidatingAndCancelKeepsNothing) {
  // OK upper-cases without validating, so the repeated ATE1 is kept.
  dialog_.SetInitString("ate0;+gmr;ate1");
  dialog_.show();
  EXPECT_FALSE(dialog_.Accepted());
  Click("btnOK");
  EXPECT_TRUE(dialog_.Accepted());
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  EXPECT_EQ(dialog_.InitString(), "ATE0;+GMR;ATE1");

  dialog_.show();  // a new show starts unconfirmed
  EXPECT_FALSE(dialog_.Accepted());
  Click("btnCancel");
  EXPECT_FALSE(dialog_.Accepted());
  EXPECT_EQ(dialog_.result(), QDialog::Rejected);
}

TEST_F(ATStringDialogTest, ValidationWithoutShowing) {
  EXPECT_FALSE(dialog_.ValidateATString("E0"));
  // The message reflects only the last call: it is cleared again when "ATE0" passes.
  EXPECT_EQ(dialog_.GetValidationMessage(), kATMustStartWithAT);
  EXPECT_TRUE(dialog_.ValidateATString("ATE0"));
  EXPECT_EQ(dialog_.GetValidationMessage(), "");
  // For row 5 the parameter becomes {XXX} and no AT prefix is added.
  EXPECT_EQ(dialog_.GetAppendText(5), "+WGSCTR={XXX}");
}

}  // namespace
