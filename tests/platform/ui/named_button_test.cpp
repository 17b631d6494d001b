// Enter in a dialog built with the shared button helper: it presses the
// focused button, else the dialog's default one, and never a button the
// dialog did not choose.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/NamedWidget.h"

namespace platform {
namespace {

// dialog is declared first, so it exists before the members that give it children; none of the
// buttons is set as default, and the counters show which button Enter pressed.
struct ButtonDialog {
  QDialog dialog;
  QLineEdit* edit = new QLineEdit(&dialog);
  QPushButton* ok = NamedButton(&dialog, "btnOK", "OK");
  QPushButton* cancel = NamedButton(&dialog, "btnCancel", "Cancel");
  int okClicks = 0, cancelClicks = 0;

  ButtonDialog() {
    auto* layout = new QVBoxLayout(&dialog);
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(ok), static_cast<QWidget*>(cancel)})
      layout->addWidget(w);
    QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
    QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancelClicks; });
    // Shown so that focus and key events act as they would in a real dialog.
    dialog.show();
  }
};

TEST(NamedButton, EnterPressesTheFocusedButton) {
  // Return and the keypad Enter are each tried on a fresh dialog.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    ButtonDialog d;
    d.ok->setFocus();
    QTest::keyClick(d.ok, key);
    EXPECT_EQ(d.okClicks, 1);
    d.cancel->setFocus();
    QTest::keyClick(d.cancel, key);
    EXPECT_EQ(d.cancelClicks, 1);
    // Enter on cancel must not also click ok.
    EXPECT_EQ(d.okClicks, 1);
  }
}

TEST(NamedButton, EnterInAFieldPressesOnlyTheDialogsDefaultButton) {
  ButtonDialog d;
  d.edit->setFocus();
  QTest::keyClick(d.edit, Qt::Key_Return);
  EXPECT_EQ(d.okClicks + d.cancelClicks, 0) << "no default button: Enter in a field presses nothing";

  ButtonDialog chosen;
  // Only a default chosen by the dialog's own code lets Enter in a field press a button.
  chosen.cancel->setDefault(true);
  chosen.edit->setFocus();
  QTest::keyClick(chosen.edit, Qt::Key_Return);
  EXPECT_EQ(chosen.cancelClicks, 1);
  EXPECT_EQ(chosen.okClicks, 0);
}

TEST(NamedButton, ADisabledButtonIgnoresEnter) {
  ButtonDialog d;
  d.ok->setFocus();
  // Focus is given before disabling, so the key is sent to a button that is disabled.
  d.ok->setEnabled(false);
  QTest::keyClick(d.ok, Qt::Key_Return);
  EXPECT_EQ(d.okClicks, 0);
}

}  // namespace
}  // namespace platform
