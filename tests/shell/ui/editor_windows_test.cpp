// The editor windows opened from the main window's editor buttons and Edit
// menu: OK marks the configuration changed, Cancel leaves it.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "shell/UnsavedChanges.h"
#include "TempDir.h"
#include "editors/settings/ui/ControlHeadDiagrams.h"
#include "editors/settings/ui/TfrmRadioSettings.h"
#include "editors/userinterface/ui/TfrmUserInterface.h"
#include "image/EELists.h"
#include "image/EEPROM.h"
#include "shell/ConfigDocument.h"
#include "shell/Globals.h"
#include "shell/ui/EditorWindows.h"
#include "shell/ui/MainWindow.h"

namespace shell {
namespace {

using testing_support::ScriptedDialogs;

class EditorWindowsTest : public ::testing::Test, protected testing_support::ProgramFolders {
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
  dialogs.ExpectMessage(kSaveChangesQuestion, platform::DialogResult::No);  // the change is dropped
  window.close();
}

TEST_F(EditorWindowsTest, ContactsAddedAndConfirmedReachTheListsAreaAndMarkTheChange) {
  ScriptedDialogs dialogs;
  TfrmMain window({});
  window.SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  ASSERT_TRUE(ConnectEditorWindows(window));
  auto* button = window.findChild<QPushButton*>("btnContacts");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(window.findChild<QAction*>("mnuContacts")->isEnabled());

  const std::string before = window.FileInfoText();
  QTimer::singleShot(0, [this] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    shown_.push_back(dialog->objectName().toStdString());
    auto* add = dialog->findChild<QPushButton*>("btnAdd");
    auto* ok = dialog->findChild<QPushButton*>("btnOK");
    if (add != nullptr && ok != nullptr) {
      add->click();
      ok->click();
    }
    if (dialog->isVisible()) dialog->reject();
  });
  button->click();
  EXPECT_EQ(shown_, std::vector<std::string>{"frmContacts"});
  EXPECT_NE(window.FileInfoText(), before) << "OK marks the configuration changed";

  T_EELists lists;
  int32_t position = 0;
  ASSERT_TRUE(lists.Read(*g_EEPROM, position, false));
  ASSERT_EQ(lists.selcalls.size(), 1u);
  EXPECT_EQ(std::vector<uint8_t>(lists.selcalls[0].ident, lists.selcalls[0].ident + 4),
            (std::vector<uint8_t>{0x12, 0x34, 0x56, 0x78}));
  EXPECT_EQ(lists.selcalls[0].Alpha(), "Selcall");
  EXPECT_EQ(lists.bitmaps[ListSelcall].at(0), 0x01);
  dialogs.ExpectMessage(kSaveChangesQuestion, platform::DialogResult::No);  // the change is dropped
  window.close();
}

TEST_F(EditorWindowsTest, EveryRowsButtonAndMenuItemAreConnected) {
  ScriptedDialogs dialogs;
  TfrmMain window({});
  ASSERT_FALSE(EditorCommands().empty());
  for (const EditorCommand& command : EditorCommands()) {
    auto* item = window.findChild<QAction*>(command.menuItemName);
    ASSERT_NE(item, nullptr) << command.menuItemName;
    EXPECT_FALSE(item->isEnabled()) << command.menuItemName;
    if (command.buttonName == nullptr) continue;  // a command of the menu alone
    auto* button = window.findChild<QPushButton*>(command.buttonName);
    ASSERT_NE(button, nullptr) << command.buttonName;
    EXPECT_FALSE(button->isEnabled()) << command.buttonName;
  }

  ASSERT_TRUE(ConnectEditorWindows(window));
  EXPECT_EQ(window.findChildren<TfrmVOK300Diagram*>().size(), 1);
  EXPECT_EQ(window.findChildren<TfrmVOKDiagram*>().size(), 1);
  EXPECT_EQ(frmVOK300Diagram, window.findChild<TfrmVOK300Diagram*>());
  EXPECT_EQ(frmVOKDiagram, window.findChild<TfrmVOKDiagram*>());
  for (const EditorCommand& command : EditorCommands()) {
    EXPECT_TRUE(window.findChild<QAction*>(command.menuItemName)->isEnabled()) << command.menuItemName;
    if (command.buttonName == nullptr) continue;
    EXPECT_TRUE(window.findChild<QPushButton*>(command.buttonName)->isEnabled()) << command.buttonName;
  }
  window.close();
}

TEST_F(EditorWindowsTest, ARowMakesItsWindowOnceAndBothCommandsOpenIt) {
  ScriptedDialogs dialogs;
  TfrmMain window({});
  int made = 0;
  std::vector<std::string> opened;
  const auto row = [&](const char* button, const char* item, const std::string& name) {
    return EditorCommand{button, item, [&made, &opened, name](TfrmMain&) {
                           ++made;
                           return [&opened, name] { opened.push_back(name); };
                         }};
  };
  const std::vector<EditorCommand> commands{
      row("btnUserInterface", "mnuUserInterface", "user interface"),
      row("btnNoSuchButton", "mnuRadioSettings", "radio settings"),
      row("btnContacts", "mnuContacts", "contacts"),
  };

  EXPECT_FALSE(ConnectEditorCommands(window, commands)) << "a missing command is reported";
  EXPECT_EQ(made, 3);

  window.findChild<QPushButton*>("btnUserInterface")->click();
  window.findChild<QAction*>("mnuUserInterface")->trigger();
  window.findChild<QAction*>("mnuRadioSettings")->trigger();
  window.findChild<QPushButton*>("btnContacts")->click();
  window.findChild<QAction*>("mnuContacts")->trigger();
  EXPECT_EQ(opened,
            (std::vector<std::string>{"user interface", "user interface", "radio settings", "contacts", "contacts"}))
      << "the rows after a missing command are connected too";
  window.close();
}

// The user storage area as the working image holds it.
std::vector<uint8_t> UserStorage() {
  std::vector<uint8_t> bytes(256);
  g_EEPROM->ReadBlock(1100, bytes.data(), false, 256);
  return bytes;
}

TEST_F(EditorWindowsTest, RadioSettingsOkMarksTheChangeAndAnImportOnlyOnOk) {
  ScriptedDialogs dialogs;
  TfrmMain window({});
  ASSERT_TRUE(ConnectEditorWindows(window));
  ASSERT_NE(frmRadioSettings, nullptr);
  const std::string file = work_.File("storage.bin");
  std::ofstream(file, std::ios::binary) << "0123456789";
  const std::vector<uint8_t> before = UserStorage();
  const std::string unchanged = window.FileInfoText();

  // Import, then Cancel: neither the image nor the user-storage flag changes.
  dialogs.ExpectOpenFile(file).ExpectMessage("Read User Storage file ok: 10 bytes");
  QTimer::singleShot(0, [] {
    ASSERT_EQ(QApplication::activeModalWidget(), frmRadioSettings);
    frmRadioSettings->findChild<QPushButton*>("btnImportUSFile")->click();
    frmRadioSettings->findChild<QPushButton*>("btnCancel")->click();
  });
  window.findChild<QPushButton*>("btnRadioSettings")->click();
  EXPECT_EQ(UserStorage(), before);
  EXPECT_FALSE(window.Document().UserStorageChanged);
  EXPECT_EQ(window.FileInfoText(), unchanged);

  // Import, then OK: both change, and the configuration is modified.
  dialogs.ExpectOpenFile(file).ExpectMessage("Read User Storage file ok: 10 bytes");
  QTimer::singleShot(0, [] {
    frmRadioSettings->findChild<QPushButton*>("btnImportUSFile")->click();
    frmRadioSettings->findChild<QSpinBox*>("udSqlLevel")->setValue(3);
    frmRadioSettings->findChild<QPushButton*>("btnOK")->click();
  });
  window.findChild<QAction*>("mnuRadioSettings")->trigger();
  EXPECT_EQ(UserStorage()[0], '0');
  EXPECT_EQ(UserStorage()[10], 0);
  EXPECT_EQ(g_EEPROM->ReadByte(32, false), 3);
  EXPECT_TRUE(window.Document().UserStorageChanged);
  EXPECT_NE(window.FileInfoText(), unchanged);
  dialogs.ExpectMessage(kSaveChangesQuestion, platform::DialogResult::No);  // the change is dropped
  window.close();
}

TEST_F(EditorWindowsTest, UserInterfaceOpensFromButtonAndMenuShowsItsPicturesAndOkMarksTheChange) {
  ScriptedDialogs dialogs;
  TfrmMain window({});
  ASSERT_TRUE(ConnectEditorWindows(window));
  ASSERT_NE(frmUserInterface, nullptr);
  const std::string unchanged = window.FileInfoText();

  // Cancel: nothing changes; the pictures shown beside the editor go with it.
  bool pictureShown = false;
  QTimer::singleShot(0, [&pictureShown] {
    ASSERT_EQ(QApplication::activeModalWidget(), frmUserInterface);
    EXPECT_EQ(frmUserInterface->windowTitle(), "User Interface");
    frmUserInterface->findChild<QPushButton*>("btnShowVOKDiagram")->click();
    frmUserInterface->findChild<QPushButton*>("btnShowVOK300Diagram")->click();
    frmUserInterface->findChild<QPushButton*>("cxButton_ShowHeadDiagram")->click();
    pictureShown = frmVOKDiagram->isVisible() && frmVOK300Diagram->isVisible() &&
                   frmUserInterface->parentWidget()->findChild<QDialog*>("frmHeadDiagram")->isVisible();
    frmUserInterface->findChild<QPushButton*>("btnCancel")->click();
  });
  window.findChild<QPushButton*>("btnUserInterface")->click();
  EXPECT_TRUE(pictureShown);
  EXPECT_FALSE(frmVOKDiagram->isVisible());
  EXPECT_FALSE(frmVOK300Diagram->isVisible());
  EXPECT_EQ(window.FileInfoText(), unchanged);

  // OK: the choice reaches the image and the configuration is modified.
  QTimer::singleShot(0, [] {
    auto* function = frmUserInterface->findChild<QComboBox*>("cbKeyFuncRHF1Press");
    function->setCurrentIndex(function->findText("Scan"));
    frmUserInterface->findChild<QPushButton*>("btnOK")->click();
  });
  window.findChild<QAction*>("mnuUserInterface")->trigger();
  EXPECT_EQ(g_EEPROM->ReadByte(120, false), 5) << "F1 press: Scan";
  EXPECT_NE(window.FileInfoText(), unchanged);
  dialogs.ExpectMessage(kSaveChangesQuestion, platform::DialogResult::No);  // the change is dropped
  window.close();
}

}  // namespace
}  // namespace shell
