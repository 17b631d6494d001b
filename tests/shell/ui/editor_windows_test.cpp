// The editor windows opened from the main window's editor buttons and Edit
// menu: OK marks the configuration changed, Cancel leaves it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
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
#include "TempDir.h"
#include "editors/settings/ui/ControlHeadDiagrams.h"
#include "editors/settings/ui/TfrmRadioSettings.h"
#include "editors/userinterface/ui/TfrmUserInterface.h"
#include "image/EELists.h"
#include "image/EEPROM.h"
#include "shell/ConfigDocument.h"
#include "shell/UnsavedChanges.h"
#include "shell/Workspace.h"
#include "shell/ui/EditorWindows.h"
#include "shell/ui/MainWindow.h"

namespace shell {
namespace {

using testing_support::ScriptedDialogs;

// Fixture giving each test a fresh Workspace that the main window edits and the test reads back.
// The ProgramFolders base supplies `work_`, whose `File` gives paths for scratch files. `shown_`
// keeps, in order, the object names of the modal dialogs that a scripted answer actually closed,
// so a test can count how many editor windows came up.
class EditorWindowsTest : public ::testing::Test, protected testing_support::ProgramFolders {
 protected:
  // Ends the next modal window with `result` as soon as it is up, and
  // tells its title.
  void AnswerNextModal(int result) {
    // A zero-delay timer fires only once an event loop runs. Here that is the modal loop the
    // following click or trigger starts, so inside the lambda the active modal widget is the
    // editor dialog just opened.
    QTimer::singleShot(0, [this, result] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // An assertion inside the lambda returns only from the lambda, not from the test. The test
      // still fails, and `shown_` then stays short.
      ASSERT_NE(dialog, nullptr);
      shown_.push_back(dialog->objectName().toStdString());
      // `done` ends the dialog's modal loop with `result`, and that value decides whether the
      // editor takes its OK path or its Cancel path.
      dialog->done(result);
    });
  }

  std::vector<std::string> shown_;
  Workspace workspace_;
};

// Checks three things: the editor is disabled until connected, it opens from both its button and
// its menu item, and only OK marks the configuration changed.
TEST_F(EditorWindowsTest, ZonesAndChannelsOpensFromButtonAndMenuAndOkMarksTheChange) {
  ScriptedDialogs dialogs;
  TfrmMain window(workspace_, {});
  // Any dialog the window runs through its own modal runner is cancelled at once, so nothing in
  // this test can block on an unanswered window.
  window.SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  auto* button = window.findChild<QPushButton*>("btnZonesChannels");
  auto* item = window.findChild<QAction*>("mnuZonesChannels");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(item, nullptr);
  // Before ConnectEditorWindows the button has no handler and stays disabled.
  EXPECT_FALSE(button->isEnabled());

  ASSERT_TRUE(ConnectEditorWindows(window));
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(item->isEnabled());

  // The file-info text serves as the visible record of the modified state. It changes once the
  // configuration is marked changed.
  const std::string before = window.FileInfoText();
  AnswerNextModal(QDialog::Rejected);
  button->click();
  EXPECT_EQ(window.FileInfoText(), before) << "Cancel changes nothing";

  AnswerNextModal(QDialog::Accepted);
  item->trigger();
  EXPECT_NE(window.FileInfoText(), before) << "OK marks the configuration changed";
  // Two entries: one dialog reached from the button and one from the menu item.
  EXPECT_EQ(shown_.size(), 2u);
  // Closing a modified window asks the save question. Answering No lets it close without writing
  // anything.
  dialogs.ExpectMessage(kSaveChangesQuestion, platform::DialogResult::No);  // the change is dropped
  window.close();
}

TEST_F(EditorWindowsTest, ContactsAddedAndConfirmedReachTheListsAreaAndMarkTheChange) {
  ScriptedDialogs dialogs;
  TfrmMain window(workspace_, {});
  window.SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  ASSERT_TRUE(ConnectEditorWindows(window));
  auto* button = window.findChild<QPushButton*>("btnContacts");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(window.findChild<QAction*>("mnuContacts")->isEnabled());

  const std::string before = window.FileInfoText();
  // A hand-written answer is used because the contacts dialog must have Add pressed before OK. A
  // missing dialog or missing buttons end the lambda quietly, and the test then fails on the
  // comparisons below.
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
    // If OK did not close the dialog, rejecting it keeps the modal loop from hanging the test.
    if (dialog->isVisible()) dialog->reject();
  });
  button->click();
  EXPECT_EQ(shown_, std::vector<std::string>{"frmContacts"});
  EXPECT_NE(window.FileInfoText(), before) << "OK marks the configuration changed";

  // The lists area is parsed back out of the working image. This proves the added contact was
  // written into the image, not merely flagged as a change.
  image::T_EELists lists;
  int32_t position = 0;
  ASSERT_TRUE(lists.Read(*workspace_.Image(), position, false));
  // One Add press yields exactly one selcall entry. It has the ident bytes 12 34 56 78 and the
  // alpha text "Selcall", and only bit 0 is set in the first byte of the selcall bitmap.
  ASSERT_EQ(lists.selcalls.size(), 1u);
  EXPECT_EQ(std::vector<uint8_t>(lists.selcalls[0].ident, lists.selcalls[0].ident + 4),
            (std::vector<uint8_t>{0x12, 0x34, 0x56, 0x78}));
  EXPECT_EQ(lists.selcalls[0].Alpha(), "Selcall");
  EXPECT_EQ(lists.bitmaps[image::ListSelcall].at(0), 0x01);
  dialogs.ExpectMessage(kSaveChangesQuestion, platform::DialogResult::No);  // the change is dropped
  window.close();
}

TEST_F(EditorWindowsTest, EveryRowsButtonAndMenuItemAreConnected) {
  ScriptedDialogs dialogs;
  TfrmMain window(workspace_, {});
  // An empty table would let both loops below pass without checking anything.
  ASSERT_FALSE(EditorCommands().empty());
  for (const EditorCommand& command : EditorCommands()) {
    auto* item = window.findChild<QAction*>(command.menuItemName);
    ASSERT_NE(item, nullptr) << command.menuItemName;
    EXPECT_FALSE(item->isEnabled()) << command.menuItemName;
    // A row with no button name is a menu-only command, so only its menu item is checked.
    if (command.buttonName == nullptr) continue;  // a command of the menu alone
    auto* button = window.findChild<QPushButton*>(command.buttonName);
    ASSERT_NE(button, nullptr) << command.buttonName;
    EXPECT_FALSE(button->isEnabled()) << command.buttonName;
  }

  ASSERT_TRUE(ConnectEditorWindows(window));
  // After both calls each diagram window type exists exactly once among the main window's
  // children. The user interface test below relies on this when it finds them with findChild.
  MakeEditorWindows(window);
  EXPECT_EQ(window.findChildren<TfrmVOK300Diagram*>().size(), 1);
  EXPECT_EQ(window.findChildren<TfrmVOKDiagram*>().size(), 1);
  for (const EditorCommand& command : EditorCommands()) {
    EXPECT_TRUE(window.findChild<QAction*>(command.menuItemName)->isEnabled()) << command.menuItemName;
    if (command.buttonName == nullptr) continue;
    EXPECT_TRUE(window.findChild<QPushButton*>(command.buttonName)->isEnabled()) << command.buttonName;
  }
  window.close();
}

TEST_F(EditorWindowsTest, ARowMakesItsWindowOnceAndBothCommandsOpenIt) {
  ScriptedDialogs dialogs;
  TfrmMain window(workspace_, {});
  int made = 0;
  std::vector<std::string> opened;
  // Each row's maker counts its calls in `made` and returns an opener that appends the row's label
  // to `opened`. Maker calls and opener calls can therefore be counted apart. `name` is captured
  // by value so every opener keeps its own label.
  const auto row = [&](const char* button, const char* item, const std::string& name) {
    return EditorCommand{button, item, [&made, &opened, name](TfrmMain&) {
                           ++made;
                           return [&opened, name] { opened.push_back(name); };
                         }};
  };
  // The middle row names a button that does not exist but a menu item that does.
  const std::vector<EditorCommand> commands{
      row("btnUserInterface", "mnuUserInterface", "user interface"),
      row("btnNoSuchButton", "mnuRadioSettings", "radio settings"),
      row("btnContacts", "mnuContacts", "contacts"),
  };

  // The false result reports the missing button. `made` equal to 3 shows every row's maker still
  // ran once, including the faulty row and the row after it.
  EXPECT_FALSE(ConnectEditorCommands(window, commands)) << "a missing command is reported";
  EXPECT_EQ(made, 3);

  window.findChild<QPushButton*>("btnUserInterface")->click();
  window.findChild<QAction*>("mnuUserInterface")->trigger();
  // The menu item of the row whose button is missing is still connected to that row's opener.
  window.findChild<QAction*>("mnuRadioSettings")->trigger();
  window.findChild<QPushButton*>("btnContacts")->click();
  window.findChild<QAction*>("mnuContacts")->trigger();
  EXPECT_EQ(opened,
            (std::vector<std::string>{"user interface", "user interface", "radio settings", "contacts", "contacts"}))
      << "the rows after a missing command are connected too";
  window.close();
}

// The user storage area as the working image holds it.
std::vector<uint8_t> UserStorage(const Workspace& workspace) {
  std::vector<uint8_t> bytes(256);
  workspace.Image()->ReadBlock(1100, bytes.data(), false, 256);
  return bytes;
}

TEST_F(EditorWindowsTest, RadioSettingsOkMarksTheChangeAndAnImportOnlyOnOk) {
  ScriptedDialogs dialogs;
  TfrmMain window(workspace_, {});
  ASSERT_TRUE(ConnectEditorWindows(window));
  MakeEditorWindows(window);
  auto* settings = window.findChild<TfrmRadioSettings*>();
  ASSERT_NE(settings, nullptr);
  const std::string file = work_.File("storage.bin");
  // The import source is a ten-byte file of ASCII digits, so its first byte is '0'.
  std::ofstream(file, std::ios::binary) << "0123456789";
  const std::vector<uint8_t> before = UserStorage(workspace_);
  const std::string unchanged = window.FileInfoText();

  // Import, then Cancel: neither the image nor the user-storage flag changes.
  dialogs.ExpectOpenFile(file).ExpectMessage("Read User Storage file ok: 10 bytes");
  // Runs inside the settings dialog's modal loop. The assertion confirms that the editor shown is
  // the one MakeEditorWindows created.
  QTimer::singleShot(0, [settings] {
    ASSERT_EQ(QApplication::activeModalWidget(), settings);
    settings->findChild<QPushButton*>("btnImportUSFile")->click();
    settings->findChild<QPushButton*>("btnCancel")->click();
  });
  window.findChild<QPushButton*>("btnRadioSettings")->click();
  // After Cancel the imported bytes never reach the image, and the user-storage flag stays clear.
  EXPECT_EQ(UserStorage(workspace_), before);
  EXPECT_FALSE(window.Document().UserStorageChanged);
  EXPECT_EQ(window.FileInfoText(), unchanged);

  // Import, then OK: both change, and the configuration is modified.
  dialogs.ExpectOpenFile(file).ExpectMessage("Read User Storage file ok: 10 bytes");
  // This time the squelch spin box is changed too, so a single OK must carry both the import and a
  // plain setting into the image.
  QTimer::singleShot(0, [settings] {
    settings->findChild<QPushButton*>("btnImportUSFile")->click();
    settings->findChild<QSpinBox*>("udSqlLevel")->setValue(3);
    settings->findChild<QPushButton*>("btnOK")->click();
  });
  window.findChild<QAction*>("mnuRadioSettings")->trigger();
  // The first imported byte '0' is at the start of the area. The byte just past the ten imported
  // ones reads 0.
  EXPECT_EQ(UserStorage(workspace_)[0], '0');
  EXPECT_EQ(UserStorage(workspace_)[10], 0);
  // The spin-box value 3 lands at image byte 32.
  EXPECT_EQ(workspace_.Image()->ReadByte(32, false), 3);
  EXPECT_TRUE(window.Document().UserStorageChanged);
  EXPECT_NE(window.FileInfoText(), unchanged);
  dialogs.ExpectMessage(kSaveChangesQuestion, platform::DialogResult::No);  // the change is dropped
  window.close();
}

TEST_F(EditorWindowsTest, UserInterfaceOpensFromButtonAndMenuShowsItsPicturesAndOkMarksTheChange) {
  ScriptedDialogs dialogs;
  TfrmMain window(workspace_, {});
  ASSERT_TRUE(ConnectEditorWindows(window));
  MakeEditorWindows(window);
  auto* editor = window.findChild<TfrmUserInterface*>();
  ASSERT_NE(editor, nullptr);
  auto* vok800 = window.findChild<TfrmVOKDiagram*>();
  auto* vok300 = window.findChild<TfrmVOK300Diagram*>();
  const std::string unchanged = window.FileInfoText();

  // Cancel: nothing changes; the pictures shown beside the editor go with it.
  bool pictureShown = false;
  QTimer::singleShot(0, [&pictureShown, editor, vok800, vok300] {
    ASSERT_EQ(QApplication::activeModalWidget(), editor);
    EXPECT_EQ(editor->windowTitle(), "User Interface");
    editor->findChild<QPushButton*>("btnShowVOKDiagram")->click();
    editor->findChild<QPushButton*>("btnShowVOK300Diagram")->click();
    // The head diagram is not one of the editor's own children. It is found under its parent by
    // the object name frmHeadDiagram.
    editor->findChild<QPushButton*>("cxButton_ShowHeadDiagram")->click();
    pictureShown = vok800->isVisible() && vok300->isVisible() &&
                   editor->parentWidget()->findChild<QDialog*>("frmHeadDiagram")->isVisible();
    editor->findChild<QPushButton*>("btnCancel")->click();
  });
  window.findChild<QPushButton*>("btnUserInterface")->click();
  EXPECT_TRUE(pictureShown);
  // Both diagram windows that were opened beside the editor close with its Cancel.
  EXPECT_FALSE(vok800->isVisible());
  EXPECT_FALSE(vok300->isVisible());
  EXPECT_EQ(window.FileInfoText(), unchanged);

  // OK: the choice reaches the image and the configuration is modified.
  QTimer::singleShot(0, [editor] {
    auto* function = editor->findChild<QComboBox*>("cbKeyFuncRHF1Press");
    // The entry is chosen by its text, so the test does not depend on the order of the combo box's
    // items.
    function->setCurrentIndex(function->findText("Scan"));
    editor->findChild<QPushButton*>("btnOK")->click();
  });
  window.findChild<QAction*>("mnuUserInterface")->trigger();
  // Choosing Scan for the F1 press writes the value 5 to image byte 120.
  EXPECT_EQ(workspace_.Image()->ReadByte(120, false), 5) << "F1 press: Scan";
  EXPECT_NE(window.FileInfoText(), unchanged);
  dialogs.ExpectMessage(kSaveChangesQuestion, platform::DialogResult::No);  // the change is dropped
  window.close();
}

}  // namespace
}  // namespace shell
