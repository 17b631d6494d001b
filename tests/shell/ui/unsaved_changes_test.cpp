// A modified configuration is never dropped without a question: Exit, File /
// Open, File / New, Read Radio, the older-radio import and loading the
// default file ask first whether to save it.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "image/EEPROM.h"
#include "image/ImageLayout.h"
#include "shell/ConfigDocument.h"
#include "shell/ExternalTools.h"
#include "shell/UnsavedChanges.h"
#include "shell/Workspace.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/MainWindowCommands.h"

namespace shell {
namespace {

using platform::DialogResult;
using testing_support::ScriptedDialogs;

// The four bytes at this address serve as a mark: tests write a known word there and read it back
// to tell which configuration is loaded.
constexpr int32_t kMarkAddress = image::kFleetStartupStringAddr;

class UnsavedChangesTest : public ::testing::Test, protected testing_support::ProgramFolders {
 protected:
  // Every window shares workspace_. Each modal dialog is recorded by title and rejected, so a
  // command that reaches its own dialog (New Configuration, the import's base configuration) stops
  // there and leaves that title as proof it went on. Read Radio only bumps a counter, so no serial
  // transfer runs.
  std::unique_ptr<TfrmMain> Make() {
    auto window = std::make_unique<TfrmMain>(workspace_, std::vector<std::string>{});
    window->SetModalRunner([this](QDialog& dialog) {
      modalShown_.push_back(dialog.windowTitle().toStdString());
      return int(QDialog::Rejected);
    });
    TransferHooks hooks;
    hooks.readRadio = [this] { ++readRadioCalls_; };
    window->SetTransferHooks(std::move(hooks));
    ConnectMainWindowCommands(*window, ExternalToolServices{});
    return window;
  }
  // Changes the configuration the way an editor does.
  void Modify(TfrmMain& window, const char* mark = "MARK") {
    // Exactly four bytes are copied, so each mark has four characters ("MARK", "DFLT", "SAVE");
    // reporting Changed then moves the window into a modified state.
    workspace_.Image()->WriteBlock(kMarkAddress, reinterpret_cast<const uint8_t*>(mark), false, 4);
    window.SetDataState(DataEvent::Changed);
  }
  std::string Mark() const {
    std::string text(4, '\0');
    // This dereferences Image(), so it is called only while a configuration is loaded; the Cancel
    // branch asserts that first.
    workspace_.Image()->ReadBlock(kMarkAddress, reinterpret_cast<uint8_t*>(text.data()), false, 4);
    return text;
  }
  // Saves the configuration to `path` without prompts; the window keeps its
  // file name. The size a save writes.
  static uint64_t SaveCopy(TfrmMain& window, const std::string& path) {
    // The current name is swapped out and restored around the build, so the window's own file name
    // and state stay as they were. Because every mark has the same length, the byte count equals
    // that of any later real save, which the "Wrote file to disk" texts rely on.
    const std::string name = window.Document().CurrentFileName();
    window.Document().SetCurrentFileName(path);
    uint64_t bytes = 0;
    std::string written;
    EXPECT_TRUE(window.Document().BuildConfigFile(false, false, bytes, written, true));
    window.Document().SetCurrentFileName(name);
    return bytes;
  }
  static std::string WroteText(uint64_t bytes) { return "Wrote file to disk, " + std::to_string(bytes) + " bytes"; }

  // The titles of the modal dialogs, in the order they were shown, reset for each case.
  std::vector<std::string> modalShown_;
  int readRadioCalls_ = 0;
  Workspace workspace_;
};

// The same configuration is first stored in the default file with mark "DFLT" and then changed to
// "MARK". Loading the default file therefore shows "DFLT", and any cancelled command must leave
// "MARK".
TEST_F(UnsavedChangesTest, EveryCommandThatDropsTheConfigurationAsksAndCancelStopsIt) {
  // Each command, the prompts it shows before the question, those it shows
  // once it goes on (answered so that it ends there), and what shows that it
  // went on.
  const std::string defaultFile = work_.File("default.zyc");
  struct Command {
    // before holds prompts shown ahead of the save question; after holds prompts shown only when
    // No lets the command run on, each answered so that the command ends.
    const char* name;
    std::function<void(TfrmMain&)> start;
    std::function<void(ScriptedDialogs&)> before;
    std::function<void(ScriptedDialogs&)> after;
    std::function<bool(const ScriptedDialogs&)> wentOn;
  };
  auto nothing = [](ScriptedDialogs&) {};
  const Command commands[] = {
      {"Exit", [](TfrmMain& w) { w.findChild<QAction*>("mnuFileExit")->trigger(); }, nothing, nothing,
       [this](const ScriptedDialogs&) { return workspace_.Image() == nullptr; }},
      {"File / Open", [](TfrmMain& w) { w.findChild<QAction*>("mnuFileOpen")->trigger(); }, nothing,
       [](ScriptedDialogs& d) { d.ExpectOpenFile(std::nullopt); },
       [](const ScriptedDialogs& d) {
         // File / Open went on when its open-file prompt was the last one shown; answering it with
         // nullopt cancels the open.
         return d.Prompts().back().kind == testing_support::RecordedPrompt::Kind::OpenFile;
       }},
      {"File / New", [](TfrmMain& w) { w.findChild<QAction*>("mnuFileNew")->trigger(); }, nothing, nothing,
       [this](const ScriptedDialogs&) { return modalShown_ == std::vector<std::string>{"New Configuration"}; }},
      {"Read Radio", [](TfrmMain& w) { w.findChild<QAction*>("mnuReadRadio")->trigger(); }, nothing, nothing,
       [this](const ScriptedDialogs&) { return readRadioCalls_ == 1; }},
      {"older-radio import", [](TfrmMain& w) { w.findChild<QAction*>("mnuImportMemCfg")->trigger(); }, nothing, nothing,
       [this](const ScriptedDialogs&) {
         return modalShown_ == std::vector<std::string>{"Base configuration for RB52x0/54x0 import"};
       }},
      {"loading the default file", [](TfrmMain& w) { w.findChild<QAction*>("mnuSetDefaultFilename")->trigger(); },
       [&](ScriptedDialogs& d) {
         // The default-file load first picks the file and confirms the loss of data, and only then
         // asks about saving, so these prompts are queued before the question.
         d.ExpectOpenFile(defaultFile)
             .ExpectMessage("Load file '" + defaultFile + "' ?\nAll current data will be lost.", DialogResult::Yes);
       },
       [&](ScriptedDialogs& d) { d.ExpectMessage("Read file '" + defaultFile + "'\n", DialogResult::Ok); },
       [this](const ScriptedDialogs&) { return Mark() == "DFLT"; }},
  };
  for (const Command& command : commands) {
    // Each command is run once with Cancel and once with No, on a new window and a new prompt
    // script.
    for (const DialogResult answer : {DialogResult::Cancel, DialogResult::No}) {
      SCOPED_TRACE(std::string(command.name) + (answer == DialogResult::No ? ", No" : ", Cancel"));
      readRadioCalls_ = 0;
      modalShown_.clear();
      ScriptedDialogs dialogs;
      auto window = Make();
      Modify(*window, "DFLT");
      SaveCopy(*window, defaultFile);
      Modify(*window);
      command.before(dialogs);
      // ScriptedDialogs plays the queued prompts in order: before, then the question, then after
      // (only for No).
      dialogs.ExpectMessage(kSaveChangesQuestion, answer, kSaveChangesCaption);
      if (answer == DialogResult::No) command.after(dialogs);
      command.start(*window);
      // Pending 0 means every queued prompt was shown, in that order.
      EXPECT_EQ(dialogs.Pending(), 0u);
      if (answer == DialogResult::Cancel) {
        EXPECT_FALSE(command.wentOn(dialogs)) << "Cancel stops the command";
        ASSERT_NE(workspace_.Image(), nullptr);
        EXPECT_EQ(Mark(), "MARK") << "the changes are still there";
        // A change to a new configuration is NewModified, and Cancel must leave it so.
        EXPECT_EQ(window->CurrentDataState(), DataState::NewModified);
        EXPECT_EQ(dialogs.Prompts().back().buttons,
                  unsigned(platform::kButtonYes | platform::kButtonNo | platform::kButtonCancel));
        EXPECT_EQ(dialogs.Prompts().back().icon, platform::DialogIcon::Question);
      } else {
        EXPECT_TRUE(command.wentOn(dialogs)) << "No drops the changes and goes on";
      }
      // After Exit with No the image is gone and the window has already closed. Otherwise closing
      // may ask again, if the command left the changes in place, and that question is answered No.
      if (workspace_.Image() != nullptr) {
        if (HoldsUnsavedChanges(window->CurrentDataState())) {
          dialogs.ExpectMessage(kSaveChangesQuestion, DialogResult::No);
        }
        window->close();
      }
    }
  }
}

TEST_F(UnsavedChangesTest, YesSavesAndGoesOnWhileACancelledOrFailedSaveStops) {
  const std::string chosen = work_.File("saved.zyc");
  ScriptedDialogs dialogs;
  auto window = Make();
  Modify(*window);
  // The byte count predicts the success message of every save in this test.
  const uint64_t size = SaveCopy(*window, work_.File("scratch.zyc"));

  // No file name yet: Save As; the save dialog cancelled stops File / Open.
  dialogs.ExpectMessage(kSaveChangesQuestion, DialogResult::Yes).ExpectSaveFile(std::nullopt);
  // No file name exists yet, so Yes opens Save As; cancelling it ends File / Open before the open
  // dialog is shown.
  window->btnReadZYCFileClick();
  EXPECT_EQ(dialogs.Pending(), 0u);
  EXPECT_EQ(window->CurrentDataState(), DataState::NewModified);

  // A save that fails says so and stops.
  dialogs.ExpectMessage(kSaveChangesQuestion, DialogResult::Yes)
      .ExpectSaveFile(work_.File("missing/new.zyc"))
      .ExpectMessage("Failed to write file: Could not create new file", DialogResult::Ok, "Save file");
  window->btnReadZYCFileClick();
  EXPECT_EQ(dialogs.Pending(), 0u);
  EXPECT_EQ(window->CurrentDataState(), DataState::NewModified);
  EXPECT_FALSE(std::filesystem::exists(work_.File("missing")));

  // Yes with a name: the file is written, then File / Open goes on.
  dialogs.ExpectMessage(kSaveChangesQuestion, DialogResult::Yes)
      .ExpectSaveFile(chosen)
      .ExpectMessage(WroteText(size), DialogResult::Ok, "Save file")
      .ExpectOpenFile(std::nullopt);
  window->btnReadZYCFileClick();
  EXPECT_EQ(dialogs.Pending(), 0u);
  // The successful save makes the state File, under the chosen name.
  EXPECT_EQ(window->CurrentDataState(), DataState::File);
  EXPECT_EQ(window->CurrentFileName(), chosen);
  EXPECT_EQ(std::filesystem::file_size(chosen), size);

  // Saved: nothing to ask.
  dialogs.ExpectOpenFile(std::nullopt);
  window->btnReadZYCFileClick();
  EXPECT_EQ(dialogs.Pending(), 0u);

  // A modified file is saved into its own file without a dialog; then the
  // window closes.
  Modify(*window, "SAVE");
  EXPECT_EQ(window->CurrentDataState(), DataState::FileModified);
  // A file that already has a name is saved without a save dialog. close returns true and the
  // workspace releases the image.
  dialogs.ExpectMessage(kSaveChangesQuestion, DialogResult::Yes)
      .ExpectMessage(WroteText(size), DialogResult::Ok, "Save file");
  EXPECT_TRUE(window->close());
  EXPECT_EQ(dialogs.Pending(), 0u);
  EXPECT_EQ(workspace_.Image(), nullptr);

  // The file holds the change.
  TfrmMain reader(workspace_, {chosen});
  EXPECT_FALSE(reader.NoConfigLoaded);
  EXPECT_EQ(Mark(), "SAVE");
  reader.close();
}

// File / New on a modified new configuration: its title shows the change;
// the question comes before the dialog that warns of the erase, and Yes saves
// first. A cancelled save stops the command.
TEST_F(UnsavedChangesTest, FileNewSavesTheChangesBeforeItsOwnWarning) {
  ScriptedDialogs dialogs;
  auto window = Make();
  // The check runs when New Configuration opens. It proves that the question and the whole save
  // were answered before the erase warning appeared.
  window->SetModalRunner([&](QDialog& dialog) {
    EXPECT_EQ(dialogs.Pending(), 0u) << "the question and the save come first";
    modalShown_.push_back(dialog.windowTitle().toStdString());
    return int(QDialog::Rejected);
  });
  Modify(*window);
  ASSERT_EQ(window->CurrentDataState(), DataState::NewModified);
  EXPECT_TRUE(window->windowTitle().endsWith(" - *")) << window->windowTitle().toStdString();
  const uint64_t size = SaveCopy(*window, work_.File("scratch.zyc"));

  // A cancelled Save As means the New Configuration dialog never opens.
  dialogs.ExpectMessage(kSaveChangesQuestion, DialogResult::Yes).ExpectSaveFile(std::nullopt);
  window->findChild<QAction*>("mnuFileNew")->trigger();
  EXPECT_EQ(dialogs.Pending(), 0u);
  EXPECT_TRUE(modalShown_.empty()) << "a cancelled save stops File / New";

  const std::string chosen = work_.File("kept.zyc");
  dialogs.ExpectMessage(kSaveChangesQuestion, DialogResult::Yes)
      .ExpectSaveFile(chosen)
      .ExpectMessage(WroteText(size), DialogResult::Ok, "Save file");
  window->findChild<QAction*>("mnuFileNew")->trigger();
  EXPECT_EQ(dialogs.Pending(), 0u);
  EXPECT_EQ(modalShown_, std::vector<std::string>{"New Configuration"});
  EXPECT_EQ(std::filesystem::file_size(chosen), size);
  window->close();
}

// The state follows from the previous state and the event: Changed after FileLoaded gives
// FileModified, while an imported memory file stays MemImported when changed and never asks.
TEST_F(UnsavedChangesTest, OnlyModifiedStatesAsk) {
  ScriptedDialogs dialogs;
  auto window = Make();
  struct Step {
    DataEvent event;
    DataState state;
    bool asks;
  };
  // New, a file, a radio read, an imported memory file; modified or not.
  const Step steps[] = {
      {DataEvent::NewConfig, DataState::New, false},           {DataEvent::Changed, DataState::NewModified, true},
      {DataEvent::FileLoaded, DataState::File, false},         {DataEvent::Changed, DataState::FileModified, true},
      {DataEvent::RadioRead, DataState::Radio, false},         {DataEvent::Changed, DataState::RadioModified, true},
      {DataEvent::MemImported, DataState::MemImported, false}, {DataEvent::Changed, DataState::MemImported, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(static_cast<int>(step.state));
    window->SetDataState(step.event);
    ASSERT_EQ(window->CurrentDataState(), step.state);
    if (step.asks) dialogs.ExpectMessage(kSaveChangesQuestion, DialogResult::No);
    // File / Open serves as the probe. Its cancelled open dialog ends each step, after the
    // question if the state asks.
    dialogs.ExpectOpenFile(std::nullopt);
    window->btnReadZYCFileClick();
    EXPECT_EQ(dialogs.Pending(), 0u);
  }
  window->close();
}

}  // namespace
}  // namespace shell
