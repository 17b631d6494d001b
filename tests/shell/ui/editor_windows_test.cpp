// The editor windows opened from the main window's editor buttons and Edit
// menu: OK marks the configuration changed, Cancel leaves it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "shell/ui/EditorWindows.h"
#include "shell/ui/MainWindow.h"

namespace shell {
namespace {

using testing_support::ScopedEnv;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

class EditorWindowsTest : public ::testing::Test {
 protected:
  // Ends the next modal window with `result` as soon as it is up, and
  // tells its title.
  void AnswerNextModal(int result) {
    QTimer::singleShot(0, [this, result] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      shown_.push_back(dialog->objectName().toStdString());
      dialog->done(result);
    });
  }

  TempDir config_;
  TempDir ports_;
  TempDir work_;
  ScopedEnv xdg_{"XDG_CONFIG_HOME", config_.Path()};
  ScopedEnv comPorts_{"KT_COMPORT_DIR", ports_.Path()};
  testing_support::ScopedCurrentFolder cwd_{work_.Path()};
  std::vector<std::string> shown_;
};

TEST_F(EditorWindowsTest, ZonesAndChannelsOpensFromButtonAndMenuAndOkMarksTheChange) {
  ScriptedDialogs dialogs;
  TfrmMain window({});
  window.SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  auto* button = window.findChild<QPushButton*>("btnZonesChannels");
  auto* item = window.findChild<QAction*>("mnuZonesChannels");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(button->isEnabled());

  ASSERT_TRUE(ConnectEditorWindows(window));
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(item->isEnabled());

  const std::string before = window.FileInfoText();
  AnswerNextModal(QDialog::Rejected);
  button->click();
  EXPECT_EQ(window.FileInfoText(), before) << "Cancel changes nothing";

  AnswerNextModal(QDialog::Accepted);
  item->trigger();
  EXPECT_NE(window.FileInfoText(), before) << "OK marks the configuration changed";
  EXPECT_EQ(shown_.size(), 2u);
  window.close();
}

}  // namespace
}  // namespace shell
