/*
 * Drives the message, input and save-file dialogs of QtDialogs with no person at the keyboard.
 * Before each call that blocks in a modal dialog, the test registers a WhenModalIsUp hook for that
 * dialog class; the hook reads what the dialog shows and then answers or cancels it. The value
 * QtDialogs returns is then compared with the answer the hook chose. The message test calls from a
 * worker thread and pumps events on the test's own thread, and it checks that the box still opens
 * on the GUI thread.
 */
#include "platform/ui/QtDialogs.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include <atomic>
#include <functional>
#include <thread>

#include "TempDir.h"
#include "qt/WhenModal.h"

namespace platform {
namespace {

using testing_support::WhenModalIsUp;

TEST(QtDialogs, AWorkersMessageIsShownOnTheGuiThread) {
  QtDialogs dialogs;
  bool shownOnGuiThread = false;
  QString text, caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButton focused = QMessageBox::NoButton;
  WhenModalIsUp<QMessageBox>([&](QMessageBox& box) {
    shownOnGuiThread = QThread::currentThread() == qApp->thread();
    text = box.text();
    caption = box.windowTitle();
    icon = box.icon();
    focused = box.standardButton(box.defaultButton());
    // Answering No rather than the focused Yes shows that the result comes from the button
    // pressed, not from the default.
    box.button(QMessageBox::No)->click();
  });

  std::atomic<bool> done = false;
  DialogResult result = DialogResult::None;
  std::thread worker([&] {
    // The lone byte E9 must reach the box as é, the same character the UTF-8 pair C3 A9 gives in
    // the expectation below.
    result = dialogs.Message({"Load file 'caf\xE9.zyc' ?\nAll current data will be lost.", "Load Default File.",
                              DialogIcon::Question, kButtonYes | kButtonNo, DialogResult::None});
    done = true;
  });
  QElapsedTimer limit;
  limit.start();
  while (!done && limit.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  worker.join();

  EXPECT_EQ(result, DialogResult::No);
  EXPECT_TRUE(shownOnGuiThread);
  EXPECT_EQ(text, QString::fromUtf8("Load file 'caf\xC3\xA9.zyc' ?\nAll current data will be lost."));
  EXPECT_EQ(caption, "Load Default File.");
  EXPECT_EQ(icon, QMessageBox::Question);
  EXPECT_EQ(focused, QMessageBox::Yes);
}

TEST(QtDialogs, InputQueryAnswersOrCancels) {
  QtDialogs dialogs;
  QString label;
  WhenModalIsUp<QInputDialog>([&](QInputDialog& dialog) {
    label = dialog.labelText();
    // The request's third field is the dialog's starting text.
    EXPECT_EQ(dialog.textValue(), "00001");
    dialog.setTextValue("00042");
    dialog.accept();
  });
  EXPECT_EQ(dialogs.Input({"Fleet Mode", "Enter Unit ID", "00001"}), "00042");
  EXPECT_EQ(label, "Enter Unit ID");

  WhenModalIsUp<QInputDialog>([](QInputDialog& dialog) { dialog.reject(); });
  // Cancelling gives nullopt, which differs from an empty answer.
  EXPECT_EQ(dialogs.Input({"Fleet Mode", "Enter Unit ID", ""}), std::nullopt);
}

TEST(QtDialogs, SaveDialogAddsTheDefaultExtension) {
  testing_support::TempDir dir;
  QtDialogs dialogs;
  QStringList filters;
  WhenModalIsUp<QFileDialog>([&](QFileDialog& dialog) {
    filters = dialog.nameFilters();
    dialog.selectFile(QString::fromStdString(dir.File("fleet")));
    static_cast<QDialog&>(dialog).accept();  // as the Save button does
  });
  // Worked example: the filter string splits into description|pattern pairs and '*.*' is shown as
  // '*'; the typed name 'fleet' has no extension, so "zyc" is added.
  FileRequest request{"Save Config File", "ZYL Config files (*.zyc)|*.zyc|All files (*.*)|*.*", "", "zyc", dir.Path()};
  EXPECT_EQ(dialogs.SaveFile(request), dir.File("fleet.zyc"));
  EXPECT_EQ(filters, (QStringList{"ZYL Config files (*.zyc)", "All files (*)"}));

  WhenModalIsUp<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(dialogs.SaveFile(request), std::nullopt);
}

}  // namespace
}  // namespace platform
