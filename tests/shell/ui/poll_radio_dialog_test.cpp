/*
 * Runs TfrmPollRadio modally with a counting probe callback. When the probe first returns false
 * and then true, the dialog closes with kModalOk after exactly two probes. When the user cancels
 * with the button or with Esc, the dialog closes with kModalCancel.
 */
#include "shell/ui/PollRadioDialog.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace shell {
namespace {

TEST(PollRadioDialogTest, ClosesWithOkOnceTheRadioAnswers) {
  int probes = 0;
  TfrmPollRadio dialog(nullptr, [&] { return ++probes == 2; });
  EXPECT_EQ(dialog.ShowModal(), kModalOk);
  EXPECT_EQ(probes, 2);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(PollRadioDialogTest, CancelClosesWithCancelAndStopsProbing) {
  int probes = 0;
  // The comma operator counts each call and always answers false, so only a cancel can end the
  // dialog.
  TfrmPollRadio dialog(nullptr, [&] { return ++probes, false; });
  auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"));
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), "cancel");
  // ShowModal blocks, so the click is queued with a zero timer; it runs once the modal loop is
  // spinning.
  QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(cancel, Qt::LeftButton); });
  EXPECT_EQ(dialog.ShowModal(), kModalCancel);
  // No probe ran before the cancel took effect.
  EXPECT_EQ(probes, 0);
  // Esc acts as cancel too.
  QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_EQ(dialog.ShowModal(), kModalCancel);
}

}  // namespace
}  // namespace shell
