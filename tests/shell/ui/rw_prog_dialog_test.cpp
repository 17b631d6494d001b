#include "shell/ui/RWProgDialog.h"

#include <gtest/gtest.h>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>

#include "ScriptedDialogs.h"
#include "platform/Event.h"
#include "platform/Messages.h"
#include "platform/ui/QtMessageTarget.h"

namespace shell {
namespace {

class RWProgDialogTest : public testing::Test {
 protected:
  QPushButton* Button(const char* name) { return dialog_.findChild<QPushButton*>(QString::fromLatin1(name)); }

  TfrmRWProg dialog_;
  platform::Event cancel_{true};
  testing_support::ScriptedDialogs dialogs_;
};

TEST_F(RWProgDialogTest, Layout) {
  EXPECT_EQ(dialog_.windowTitle(), "Communicating with radio");
  EXPECT_FALSE(dialog_.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(Button("btnWriteNext")->text(), "Write Next Radio");
  EXPECT_TRUE(Button("btnWriteNext")->isHidden());
  for (const char* hidden : {"lblBlockNum", "lblOf", "lblNumBlocks"})
    EXPECT_TRUE(dialog_.findChild<QLabel*>(QString::fromLatin1(hidden))->isHidden()) << hidden;
}

// The reading worker is asked to stop, but the dialog (and with it the read
// command) stays until the transfer handler reports the end; Esc and the
// window manager's close do not get round that.
TEST_F(RWProgDialogTest, CancelWhileRunningKeepsTheDialogUntilTheEnd) {
  dialog_.SetCancelEvent(&cancel_);
  dialog_.SetRunState(kRunReading);
  bool checked = false;
  QTimer::singleShot(0, &dialog_, [&] {
    QPushButton* cancel = Button("btnCancel");
    EXPECT_EQ(cancel->text(), "Cancel");
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(cancel_.IsSet());
    EXPECT_EQ(cancel->text(), "Close");
    EXPECT_FALSE(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTest::keyClick(&dialog_, Qt::Key_Escape);
    dialog_.close();
    EXPECT_TRUE(dialog_.isVisible());
    // The worker has ended: the handler finishes the run.
    dialogs_.ExpectMessage("The following failure(s) occurred during the operation:\n  * Operation cancelled\n",
                           platform::DialogResult::Ok, std::string("Operation Failed"));
    dialog_.AddFailure("Operation cancelled");
    dialog_.SetRunState(kRunFinished);
    EXPECT_TRUE(cancel->isEnabled());
    checked = true;
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  EXPECT_EQ(dialog_.ShowModal(), kModalCancel);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(dialog_.isVisible());
}

// Once the operation has ended, Enter and Esc close the dialog as Close
// does, wherever the focus is. While a read or a write runs they neither
// close it nor stop the operation, and ask nothing.
TEST_F(RWProgDialogTest, EnterAndEscCloseTheDialogOnlyOnceTheOperationHasEnded) {
  dialog_.SetCancelEvent(&cancel_);
  for (const int running : {kRunReading, kRunWriting}) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      for (const char* focus : {"memo", "btnCancel"}) {
        SCOPED_TRACE(std::string(running == kRunReading ? "reading, " : "writing, ") + focus + ", key " +
                     std::to_string(key));
        cancel_.Reset();
        dialog_.SetRunState(running);
        bool checked = false;
        QTimer::singleShot(0, &dialog_, [&] {
          auto* widget = dialog_.findChild<QWidget*>(QString::fromLatin1(focus));
          widget->setFocus();
          QTest::keyClick(widget, key);
          EXPECT_TRUE(dialog_.isVisible());
          EXPECT_FALSE(cancel_.IsSet());
          EXPECT_EQ(Button("btnCancel")->text(), "Cancel");
          dialog_.SetRunState(kRunFinished);
          QTest::keyClick(widget, key);
          checked = true;
          if (dialog_.isVisible()) {
            ADD_FAILURE() << "the key did not close the dialog";
            Button("btnCancel")->click();
          }
        });
        EXPECT_EQ(dialog_.ShowModal(), kModalCancel);
        EXPECT_TRUE(checked);
      }
    }
  }
}

// Messages posted to the main window are handled inside the dialog's loop;
// the end of a fleet write offers the next radio, whose button posts 2032.
TEST_F(RWProgDialogTest, WriteNextPostsToTheMainWindowAndCloses) {
  platform::QueueMessageTarget mainWindowQueue;
  platform::QtMessageTarget engine([&](const platform::Message& message) {
    if (message.id != 2042) return;
    dialog_.AddLine("Writing to radio complete");
    dialog_.SetRunState(kRunFinished);
    dialog_.SetWriteNextVisible(true);
    QTimer::singleShot(0, &dialog_, [&] { QTest::mouseClick(Button("btnWriteNext"), Qt::LeftButton); });
  });
  dialog_.SetCancelEvent(&cancel_);
  dialog_.SetRunState(kRunWriting);
  dialog_.SetNotifyWindow(&mainWindowQueue, 2032, 0);
  platform::PostMessage(&engine, 2042, 6, 0);
  EXPECT_EQ(dialog_.ShowModal(), kModalOk);
  const auto posted = mainWindowQueue.Take();
  ASSERT_TRUE(posted.has_value());
  EXPECT_EQ(posted->id, 2032u);
  EXPECT_EQ(posted->wParam, 0u);
  EXPECT_FALSE(mainWindowQueue.Take().has_value());
}

// Enter on a focused "Write Next Radio" writes the next radio; it is not
// taken for the dialog's Close.
TEST_F(RWProgDialogTest, EnterOnAFocusedWriteNextWritesTheNextRadio) {
  platform::QueueMessageTarget mainWindowQueue;
  dialog_.SetCancelEvent(&cancel_);
  dialog_.SetRunState(kRunWriting);
  dialog_.SetNotifyWindow(&mainWindowQueue, 2032, 0);
  QTimer::singleShot(0, &dialog_, [&] {
    dialog_.SetRunState(kRunFinished);
    dialog_.SetWriteNextVisible(true);
    QPushButton* next = Button("btnWriteNext");
    next->setFocus();
    QTest::keyClick(next, Qt::Key_Return);
    if (dialog_.isVisible()) {
      ADD_FAILURE() << "Enter did nothing";
      Button("btnCancel")->click();
    }
  });
  EXPECT_EQ(dialog_.ShowModal(), kModalOk);
  EXPECT_TRUE(mainWindowQueue.Take().has_value());
}

}  // namespace
}  // namespace shell
