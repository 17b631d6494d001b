// Read Radio and Write Radio through KT20_KT30's own windows: the buttons,
// the poll, progress and fleet unit-ID dialogs with their modal loops,
// against an emulated radio on a COM number.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "PtyLinks.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "emulators/EmulatedRadio.h"
#include "image/DefaultConfig.h"
#include "image/EEPROM.h"
#include "image/EEbuffer.h"
#include "image/ZycFile.h"
#include "link/SerialPort.h"
#include "msm/MsmDatabase.h"
#include "shell/ConfigDocument.h"
#include "shell/UnsavedChanges.h"
#include "shell/Workspace.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/RWProgDialog.h"
#include "shell/ui/TransferWindows.h"
#include "shell/ui/UnitIdDataDialog.h"

namespace shell {
namespace {

using testing_support::PtyLinks;
using testing_support::ScriptedDialogs;

constexpr unsigned kComPort = 4;
constexpr uint16_t kKT30 = 0x3900;
constexpr uint8_t kType25WUhf = 0xE0;

class TransferWindowTest : public ::testing::Test, protected testing_support::ProgramFolders {
 protected:
  void SetUp() override {
    // The radio holds a new KT30 configuration of its own.
    image::EEbuffer config(0x20000);
    image::BuildDefaultImage(config, kKT30, kType25WUhf, 0);
    std::vector<uint8_t> memory(0x20000);
    int32_t length = 0;
    config.GetImage(memory.data(), length, false);
    memory[0x1FFF0] = 0x42;  // something the program's own configuration lacks
    memory[517] = 0x65;      // a selcall ident of 6 digits, 5 of them a fleet unit ID
    const uint8_t ownIdent[] = {0x98, 0x76, 0x54, 0x32};
    std::copy(std::begin(ownIdent), std::end(ownIdent), memory.begin() + 540);
    radio_.Poke(0, memory);
    radio_.SetProductId(kKT30);
    radio_.SetTypeByte(kType25WUhf);
    radio_.SetSerialNumber("GUI-0042");
    PtyLinks::Link(kComPort, radio_.SlavePath());
  }

  // Closes the progress dialog once its operation has ended: with "Write
  // Next Radio" when that is shown and `writeNext` says so, else with Close.
  void CloseProgressWhenDone(TfrmRWProg& progress, std::function<bool()> writeNext = {}) {
    auto* timer = new QTimer(&progress);
    QObject::connect(timer, &QTimer::timeout, [&progress, timer, writeNext, this] {
      auto* close = progress.findChild<QPushButton*>("btnCancel");
      auto* next = progress.findChild<QPushButton*>("btnWriteNext");
      if (progress.isVisible() && progress.RunState() == kRunFinished && close->isEnabled()) {
        QPushButton* button = next->isVisible() && writeNext && writeNext() ? next : close;
        ++closes_;
        button->click();
      } else if (clock_.hasExpired(60000)) {
        timer->stop();
        ADD_FAILURE() << "the transfer did not end";
        QApplication::exit(1);
      }
    });
    clock_.start();
    timer->start(20);
  }

  emulators::EmulatedRadio radio_;
  QElapsedTimer clock_;
  int closes_ = 0;
  Workspace workspace_;
};

TEST_F(TransferWindowTest, TheReadButtonTakesTheRadiosConfiguration) {
  ScriptedDialogs dialogs;
  TfrmMain window(workspace_, {});
  window.SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  window.Settings.comPort = kComPort;
  window.Settings.maxBdRate = 250000;
  TransferWindows transfer(window);
  auto* read = window.findChild<QPushButton*>("btnReadRadio");
  ASSERT_TRUE(read->isEnabled());

  CloseProgressWhenDone(transfer.Progress());
  read->click();  // returns when the progress dialog has been closed

  EXPECT_EQ(closes_, 1);
  EXPECT_TRUE(dialogs.Prompts().empty()) << "no failure report";
  EXPECT_EQ(workspace_.Image()->ReadByte(0x1FFF0, false), 0x42);
  std::vector<uint8_t> working(0x20000);
  int32_t length = 0;
  workspace_.Image()->GetImage(working.data(), length, false);
  EXPECT_EQ(working, radio_.Memory());
  EXPECT_EQ(window.PanelText(StatusPanel::Serial), "S/N: GUI-0042");
  EXPECT_EQ(window.FileInfoText(), "Current radio data loaded");
  EXPECT_EQ(window.Document().SuggestedFileName(), "GUI_0042") << "the next save is named after the radio";
  EXPECT_FALSE(radio_.InProgMode());
  EXPECT_FALSE(workspace_.Port()->IsOpen());
  window.close();
}

// The byte count a save of the working image reports: the image and the
// default MSM database, which every save writes.
uint64_t SavedFileSize(const Workspace& workspace, const std::string& scratchPath) {
  msm::TES_MSMDatabase database;
  msm::LoadDefaultDatabase(database);
  std::vector<uint8_t> databaseBytes(database.ImageSizeOf(false));
  size_t databaseLength = 0;
  std::string error;
  EXPECT_TRUE(database.BuildImage(std::span<uint8_t>(databaseBytes), databaseLength, false, error)) << error;
  std::vector<uint8_t> image(0x20000);
  int32_t length = 0;
  workspace.Image()->GetImage(image.data(), length, false);
  image::TZYCFile file;
  file.SetSection(image::kZycSectionEeprom, image.size(), image.data());
  file.SetSection(image::kZycSectionMsmDatabase, databaseLength, databaseBytes.data());
  uint64_t written = 0;
  EXPECT_EQ(file.WriteFile(scratchPath, written), image::kZycSuccess);
  return written;
}

// Read Radio, then Save As: the status line names the file just written as
// good, though no file was ever read.
TEST_F(TransferWindowTest, ARadioConfigurationSavedIsTheCurrentGoodFile) {
  ScriptedDialogs dialogs;
  testing_support::TempDir work;
  TfrmMain window(workspace_, {});
  window.SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  window.Settings.comPort = kComPort;
  window.Settings.maxBdRate = 250000;
  TransferWindows transfer(window);
  CloseProgressWhenDone(transfer.Progress());
  window.findChild<QPushButton*>("btnReadRadio")->click();
  ASSERT_EQ(window.FileInfoText(), "Current radio data loaded");

  const std::string path = work.File("GUI_0042.zyc");
  const uint64_t size = SavedFileSize(workspace_, work.File("scratch.zyc"));
  dialogs.ExpectSaveFile(path).ExpectMessage("Wrote file to disk, " + std::to_string(size) + " bytes",
                                             platform::DialogResult::Ok, "Save file");
  for (QAction* action : window.findChildren<QAction*>()) {
    if (action->objectName() == "mnuFileSaveAs") action->trigger();
  }
  EXPECT_EQ(dialogs.Pending(), 0u);
  EXPECT_EQ(window.FileInfoText(), "Current file data loaded: " + path + " - OK");
  EXPECT_TRUE(window.Document().LastFileReadOk());

  // An edit afterwards is an edit of that good file.
  window.SetDataState(DataEvent::Changed);
  EXPECT_EQ(window.FileInfoText(), "Modified file data loaded: " + path + " - OK");
  dialogs.ExpectMessage(kSaveChangesQuestion, platform::DialogResult::No);  // the edit is dropped
  window.close();
}

// A dealer reads one radio, then writes it to a fleet: the unit-ID dialog
// asks for each radio's unit ID, and "Write Next Radio" starts the next write
// once the progress dialog and the command that showed it have ended, from
// the main window's own message loop.
TEST_F(TransferWindowTest, FleetWriteAndWriteNextRadio) {
  ScriptedDialogs dialogs;
  TfrmMain window(workspace_, {});
  window.SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  window.Settings.comPort = kComPort;
  window.Settings.maxBdRate = 250000;
  TransferWindows transfer(window);
  // The first write ends with "Write Next Radio", every other run with Close.
  CloseProgressWhenDone(transfer.Progress(), [this] { return closes_ == 1; });
  window.findChild<QPushButton*>("btnReadRadio")->click();
  ASSERT_EQ(closes_, 1);

  window.Settings.fleetModeEnabled = true;
  window.Settings.fleetModeNumUnitIdDigits = 5;
  window.Settings.startupStringPrefix = "MOB ";
  window.Settings.fleetModeWriteStartupString = true;
  window.Settings.fleetModeSelcallOwnId = true;
  window.Settings.fleetModeSelcallPrefix = "7";

  // The user types the next unit ID and presses Continue.
  const std::vector<std::string> unitIds = {"42", "43"};
  std::vector<bool> askedInsideFirstCommand;
  bool insideFirstCommand = false;
  TfrmUnitIdData& unitIdDialog = transfer.UnitId();
  QTimer typist;
  QObject::connect(&typist, &QTimer::timeout, [&] {
    if (!unitIdDialog.isVisible() || askedInsideFirstCommand.size() >= unitIds.size()) return;
    const size_t n = askedInsideFirstCommand.size();
    askedInsideFirstCommand.push_back(insideFirstCommand);
    unitIdDialog.findChild<QLineEdit*>("cxMaskEdit_UnitId")->setText(QString::fromStdString(unitIds[n]));
    unitIdDialog.findChild<QPushButton*>("btnContinue")->click();
  });
  typist.start(20);

  insideFirstCommand = true;
  window.findChild<QPushButton*>("btnWriteRadio")->click();
  insideFirstCommand = false;
  EXPECT_EQ(closes_, 2);
  EXPECT_EQ(radio_.Peek(264, 12), (emulators::Bytes{'M', 'O', 'B', ' ', '0', '0', '0', '4', '2', 0, 0, 0}));
  // The radio uses the last 6 of the ident's 8 digits: the prefix 7 and 00042.
  EXPECT_EQ(radio_.Peek(540, 4), (emulators::Bytes{0x98, 0x70, 0x00, 0x42}));
  EXPECT_EQ(askedInsideFirstCommand, std::vector<bool>{true});

  // The next radio's write starts from the window's loop.
  clock_.restart();
  while (closes_ < 3 && !clock_.hasExpired(60000)) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(closes_, 3);
  EXPECT_EQ(askedInsideFirstCommand, (std::vector<bool>{true, false}));
  EXPECT_EQ(radio_.Peek(264, 12), (emulators::Bytes{'M', 'O', 'B', ' ', '0', '0', '0', '4', '3', 0, 0, 0}));
  EXPECT_EQ(radio_.Peek(540, 4), (emulators::Bytes{0x98, 0x70, 0x00, 0x43}));
  EXPECT_TRUE(dialogs.Prompts().empty()) << "no failure report, no question";
  EXPECT_FALSE(radio_.InProgMode());
  EXPECT_FALSE(workspace_.Port()->IsOpen());
  window.close();
}

}  // namespace
}  // namespace shell
