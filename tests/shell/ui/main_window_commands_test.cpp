// The commands connected to the main window from their own units: the
// memory-file import, the firmware tools and the manuals.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PtyLinks.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "image/EEPROM.h"
#include "image/ImageLayout.h"
#include "link/SerialPort.h"
#include "shell/ExternalTools.h"
#include "shell/Workspace.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/MainWindowCommands.h"

namespace shell {
namespace {

using platform::DialogResult;
using testing_support::PtyLinks;
using testing_support::ScriptedDialogs;
using testing_support::WriteBytes;

// What the tools asked of the desktop.
struct ToolCalls {
  // The targets passed to openWithDesktop, in order.
  std::vector<std::string> opened;
  // The programs passed to startProgram, in order.
  std::vector<std::string> started;
  // One entry per runProgram call: the program followed by its arguments.
  std::vector<std::vector<std::string>> runs;
  // Starts true, so the EXPECT_FALSE check fails both when the tool never ran and when it ran with
  // the port still open.
  bool portOpenDuringRun = true;
};

class MainWindowCommandsTest : public ::testing::Test, protected testing_support::ProgramFolders {
 protected:
  std::unique_ptr<TfrmMain> Make() {
    auto window = std::make_unique<TfrmMain>(workspace_, std::vector<std::string>{});
    // Records every modal dialog's title. A dialog that has a radio-model combo box gets the first
    // model and is accepted; every other dialog is cancelled.
    window->SetModalRunner([this](QDialog& dialog) {
      shownDialogs_.push_back(dialog.windowTitle().toStdString());
      if (auto* model = dialog.findChild<QComboBox*>("cbRadioModel")) {
        model->setCurrentIndex(0);  // KT20: 5W UHF 450-520MHz
        return int(QDialog::Accepted);
      }
      return int(QDialog::Rejected);
    });
    return window;
  }
  // Replaces the desktop services with recorders that always report success. No real program or
  // document is opened.
  ExternalToolServices FakeTools() {
    ExternalToolServices services;
    services.openWithDesktop = [this](const std::string& target) {
      calls_.opened.push_back(target);
      return true;
    };
    services.startProgram = [this](const std::string& program, const std::string&) {
      calls_.started.push_back(program);
      return true;
    };
    services.runProgram = [this](const ProgramRunRequest& request) {
      std::vector<std::string> run = {request.program};
      run.insert(run.end(), request.arguments.begin(), request.arguments.end());
      calls_.runs.push_back(run);
      // Captures whether the serial port was open at the moment the tool ran.
      calls_.portOpenDuringRun = workspace_.Port()->IsOpen();
      platform::ProgramResult result;
      result.started = true;
      result.exitCode = 0;
      return result;
    };
    return services;
  }
  // A missing action counts as disabled instead of being dereferenced.
  bool Enabled(TfrmMain& window, const char* name) {
    QAction* action = window.findChild<QAction*>(name);
    return action != nullptr && action->isEnabled();
  }
  void Trigger(TfrmMain& window, const char* name) { window.findChild<QAction*>(name)->trigger(); }

  std::vector<std::string> shownDialogs_;
  ToolCalls calls_;
  Workspace workspace_;
};

TEST_F(MainWindowCommandsTest, ConnectedCommandsAreEnabledAndTheRadioTransfersAreLeftAlone) {
  ScriptedDialogs dialogs;
  auto window = Make();
  for (const char* name : kWiredCommandNames) EXPECT_FALSE(Enabled(*window, name)) << name;

  EXPECT_TRUE(ConnectMainWindowCommands(*window, FakeTools()));
  for (const char* name : kWiredCommandNames) EXPECT_TRUE(Enabled(*window, name)) << name;
  // Reading and writing the radio are not connected by ConnectMainWindowCommands, so those
  // commands stay disabled.
  EXPECT_FALSE(Enabled(*window, "mnuReadRadio"));
  EXPECT_FALSE(Enabled(*window, "mnuWriteRadio"));
  window->close();
}

TEST_F(MainWindowCommandsTest, ImportingAMemoryFileBuildsTheBaseAndTakesTheFilesChannels) {
  // One visible channel on 460 MHz in block A of a small memory file.
  std::vector<uint8_t> mem(2048, 0);
  // 460 MHz in 12.5 kHz steps gives 36800.
  const uint16_t word = 460000000 / 12500;
  // The frequency word is stored twice, low byte first each time.
  const uint8_t record[8] = {static_cast<uint8_t>(word),
                             static_cast<uint8_t>(word >> 8),
                             static_cast<uint8_t>(word),
                             static_cast<uint8_t>(word >> 8),
                             50,
                             50,
                             0x01,
                             0};
  std::copy(record, record + 8, mem.begin() + 1247);
  const std::string path = work_.File("old radio.mem");
  WriteBytes(path, mem);

  ScriptedDialogs dialogs;
  auto window = Make();
  ASSERT_TRUE(ConnectMainWindowCommands(*window, FakeTools()));
  // The prompts must come in this order: the file choice, the open report, and then the import
  // summary.
  dialogs.ExpectOpenFile(path)
      .ExpectMessage("Opened file ok - 2048 bytes")
      .ExpectMessage(
          "Import complete:\r\nImported 1 commercial channel\r\n\r\nYour RB52x0/54x0 configuration has been "
          "imported.\r\nPlease check that this configuration meets your requirements as not all features may "
          "translate directly from your RB52x0/54x0 configuration.");
  Trigger(*window, "mnuImportMemCfg");

  // Every scripted prompt was used.
  EXPECT_EQ(dialogs.Pending(), 0u);
  ASSERT_EQ(shownDialogs_.size(), 1u);
  EXPECT_EQ(shownDialogs_[0], "Base configuration for RB52x0/54x0 import");
  EXPECT_EQ(dialogs.Prompts().at(0).file.filter, "ZYL RB52x0/54x0 MEM-file (*.mem)|*.mem");
  // The base-configuration dialog chose the first model, and that choice shows as type code 0x3700
  // in the built image.
  EXPECT_EQ(workspace_.Image()->ReadWord(image::kRadioTypeCodeAddr, false), 0x3700);
  EXPECT_EQ(window->FileInfoText(), "Imported RB52x0/54x0 MEM file");
  // The channel went into record 0 of the channel table, in use.
  EXPECT_NE(workspace_.Image()->ReadWord(image::ChannelRecordAddress(0), false) & 1, 0);
  window->close();
}

TEST_F(MainWindowCommandsTest, ToolsAndManualsLieUnderTheStartUpFolderAndMorflashGetsTheFreedPort) {
  const std::string base = work_.Path();
  // The manual only has to exist; its content is just the four signature bytes of a PDF.
  WriteBytes(base + "/" + kUserManualFile, {'%', 'P', 'D', 'F'});
  WriteBytes(base + "/" + kRadioFlashToolFile, "");
  WriteBytes(base + "/" + kVokFlasherFile, "");
  WriteBytes(work_.File("head.mot"), {'S', '0'});
  PtyLinks links;
  // A pseudo-terminal stands in as COM5 so the window can really open a port.
  links.AddSilentPort(5);

  ScriptedDialogs dialogs;
  auto window = Make();
  ASSERT_TRUE(ConnectMainWindowCommands(*window, FakeTools()));
  window->Settings.comPort = 5;
  // The port is opened before the firmware run so the test can check that the window releases it
  // for the flasher.
  ASSERT_TRUE(window->OpenComPort());

  Trigger(*window, "mnuUserManual");
  EXPECT_EQ(calls_.opened, std::vector<std::string>{base + "/" + kUserManualFile});

  // A missing manual offers the portal; No leaves it at that.
  dialogs.ExpectMessage(kManualMissingQuestion, DialogResult::No);
  Trigger(*window, "mnuServiceManual");
  // After No nothing else was opened; the only entry is still the user manual.
  EXPECT_EQ(calls_.opened.size(), 1u);

  Trigger(*window, "mnuFlash");
  EXPECT_EQ(calls_.started, std::vector<std::string>{base + "/" + kRadioFlashToolFile});

  dialogs.ExpectOpenFile(work_.File("head.mot"));
  // The flasher runs with a copy of the chosen file. The last argument has the same file name but
  // need not be the same path.
  Trigger(*window, "mnuVOKFlashUpdate");
  ASSERT_EQ(calls_.runs.size(), 1u);
  EXPECT_EQ(calls_.runs[0].front(), base + "/" + kVokFlasherFile);
  const auto arguments = std::vector<std::string>(calls_.runs[0].begin() + 1, calls_.runs[0].end());
  ASSERT_FALSE(arguments.empty());
  const std::string copy = arguments.back();
  EXPECT_EQ(std::filesystem::path(copy).filename(), "head.mot");
  // The whole argument list is the one built for the configured port 5 and the copy.
  EXPECT_EQ(arguments, ExternalTools::MorflashArguments(5, copy));
  // The port was closed while the flasher ran.
  EXPECT_FALSE(calls_.portOpenDuringRun);
  EXPECT_EQ(dialogs.Pending(), 0u);
  window->close();
}

}  // namespace
}  // namespace shell
