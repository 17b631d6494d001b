/*
 * Exercises the main window end to end on a real Workspace. The tests cover start-up with and
 * without files, the blank configuration's bytes, status panels, file open and save, persisted
 * settings, port dialogs, fleet mode, command enabling, transfer hooks and teardown. Modal dialogs
 * never block: Make installs a runner that records each dialog and answers it through `answer_`,
 * and message and file prompts are scripted in order by ScriptedDialogs. Serial ports come from
 * PtyLinks, and one test links an emulated radio. The file-info text and the window title are read
 * as the visible record of the document's modified state.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PtyLinks.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "emulators/EmulatedRadio.h"
#include "image/EEPROM.h"
#include "image/ImageLayout.h"
#include "image/ZycFile.h"
#include "link/AppLayer.h"
#include "link/Radio.h"
#include "link/RadioInfo.h"
#include "link/SerialPort.h"
#include "platform/ui/QtSettings.h"
#include "shell/ConfigDocument.h"
#include "shell/MainWindowLogic.h"
#include "shell/Release.h"
#include "shell/UnsavedChanges.h"
#include "shell/VersionInfo.h"
#include "shell/Workspace.h"
#include "shell/ui/FleetModeSettingsDialog.h"
#include "shell/ui/MainWindow.h"

namespace shell {
namespace {

using platform::DialogResult;
using testing_support::PtyLinks;
using testing_support::ScriptedDialogs;

// Counts the entries of /proc/self/task other than the dot entries, one per thread of this
// process. It returns 0 when the directory cannot be opened.
size_t ThreadCount() {
  size_t count = 0;
  if (DIR* dir = ::opendir("/proc/self/task")) {
    while (const dirent* entry = ::readdir(dir)) {
      if (entry->d_name[0] != '.') ++count;
    }
    ::closedir(dir);
  }
  return count;
}

// What a modal dialog looked like when the window showed it.
struct ShownDialog {
  std::string name;
  std::string title;
  std::string prompt;   // the new-configuration dialog's lblSelect
  std::string warning;  // and its lblWarn
};

// Fixture that builds main windows on a shared `workspace_`. After a window is gone, a test can
// still check what it left behind there.
class MainWindowTest : public ::testing::Test, protected testing_support::ProgramFolders {
 protected:
  // A window whose modal dialogs are recorded and answered by `answer`
  // (by default: closed with Cancel).
  std::unique_ptr<TfrmMain> Make(const std::vector<std::string>& parameters = {}) {
    auto window = std::make_unique<TfrmMain>(workspace_, parameters);
    // The runner captures `this`, so each dialog uses whatever `answer_` holds at that moment.
    // Tests reassign it between steps. An empty `answer_` cancels the dialog.
    window->SetModalRunner([this](QDialog& dialog) {
      ShownDialog shown{dialog.objectName().toStdString(), dialog.windowTitle().toStdString(), "", ""};
      if (auto* label = dialog.findChild<QLabel*>("lblSelect")) shown.prompt = label->text().toStdString();
      if (auto* label = dialog.findChild<QLabel*>("lblWarn")) shown.warning = label->text().toStdString();
      shown_.push_back(shown);
      return answer_ ? answer_(dialog) : int(QDialog::Rejected);
    });
    return window;
  }
  // Shows the window and lets the first idle moment pass.
  void ShowAndIdle(TfrmMain& window) {
    window.show();
    // The wait lets the window's first idle moment pass. That is where it may ask for a radio
    // model.
    QTest::qWait(50);
  }
  std::string ImageText(int32_t address, int32_t length) const {
    // The string is sized to `length` and filled raw, so embedded NUL bytes stay and can be
    // compared with explicit-length literals.
    std::string text(static_cast<size_t>(length), '\0');
    workspace_.Image()->ReadBlock(address, reinterpret_cast<uint8_t*>(text.data()), false, length);
    return text;
  }
  // Saves the current configuration of `window` as `path` without prompts.
  static void SaveAs(TfrmMain& window, const std::string& path) {
    uint64_t bytes = 0;
    std::string written;
    window.Document().SetCurrentFileName(path);
    // Builds and writes the file under the name just set, without any prompt. The byte count and
    // the written-text outputs are not used.
    ASSERT_TRUE(window.Document().BuildConfigFile(false, false, bytes, written, true));
  }
  // Returns null when the window has no action of that name; the Button helper below does the same
  // for buttons.
  QAction* Action(TfrmMain& window, const char* name) { return window.findChild<QAction*>(name); }
  QPushButton* Button(TfrmMain& window, const char* name) { return window.findChild<QPushButton*>(name); }

  std::vector<ShownDialog> shown_;
  std::function<int(QDialog&)> answer_;
  Workspace workspace_;
};

TEST_F(MainWindowTest, StartUpWithoutFilesBuildsTheBlankConfigurationAndAsksForTheModelOnce) {
  ScriptedDialogs dialogs;  // no prompt of the dialog layer at all
  auto window = Make();
  ASSERT_FALSE(window->StartFailed());
  ASSERT_NE(workspace_.Image(), nullptr);
  ASSERT_NE(workspace_.Port(), nullptr);
  ASSERT_NE(workspace_.Radio(), nullptr);
  ASSERT_NE(workspace_.ConfigRadio(), nullptr);
  ASSERT_NE(workspace_.ConnectedRadio(), nullptr);
  ASSERT_NE(workspace_.AppLayer(), nullptr);
  // No file was given and no default exists, so the window starts on the built-in configuration.
  EXPECT_TRUE(window->NoConfigLoaded);
  EXPECT_EQ(window->Session().LinkSpeed, 9600);

  // The blank configuration: identity, then the built-in defaults.
  struct Byte {
    int32_t address;
    int value;
  };
  // Each pair is an image address and its expected value in the blank configuration. A failure
  // names the address.
  const Byte bytes[] = {{950, 0xE0},  {952, 2},    {44, 6},    {1024, 1},  {32, 3},     {48, 80},   {49, 50},
                        {1375, 1},    {1376, 5},   {1364, 0},  {110, 3},   {33, 180},   {52, 255},  {64, 10},
                        {510, 50},    {517, 0x55}, {804, 254}, {875, 255}, {540, 0},    {619, 0},   {2000, 0xFF},
                        {2127, 0xFF}, {34, 0xFF},  {35, 0xF7}, {43, 0xFB}, {500, 0xF0}, {505, 0xFF}};
  for (const Byte& b : bytes) {
    EXPECT_EQ(workspace_.Image()->ReadByte(b.address, false), b.value) << "byte " << b.address;
  }
  EXPECT_EQ(workspace_.Image()->ReadWord(0, false), 0x3900);
  EXPECT_EQ(workspace_.Image()->ReadWord(1026, false), 0x7000);
  EXPECT_EQ(workspace_.Image()->ReadWord(1030, false), 26000);
  EXPECT_EQ(workspace_.Image()->ReadWord(1014, false), 0xFFEF);
  EXPECT_EQ(workspace_.Image()->ReadTriple(864, false), 9600);
  EXPECT_EQ(workspace_.Image()->ReadWord(300, false), 5);
  // The expected text is built with an explicit length of 12, so its trailing NUL is compared too.
  EXPECT_EQ(ImageText(264, 12), std::string("- ZYL  KT -\0", 12));
  const std::vector<uint8_t> menuBitmap{0xFF, 0x1B, 0x1F, 0x00, 0x00, 0x3F, 0x00, 0x80, 0xA1,
                                        0x6A, 0x01, 0x00, 0x00, 0x1F, 0x02, 0x00, 0x00, 0x00};
  const std::string bitmap = ImageText(302, 18);
  EXPECT_EQ(std::vector<uint8_t>(bitmap.begin(), bitmap.end()), menuBitmap);

  EXPECT_EQ(window->FileInfoText(), "New configuration");
  EXPECT_EQ(window->FileInfoHint(), "");
  EXPECT_EQ(window->windowTitle().toStdString(), "ZYL KT20,KT30 Programmer 1.22  - ");
  // The caption for no file and no change equals what BuildWindowCaption gives for an empty name
  // and unmodified state.
  EXPECT_EQ(window->windowTitle().toStdString(), BuildWindowCaption("", false));

  ShowAndIdle(*window);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].name, "frmNewConfig");
  EXPECT_EQ(shown_[0].title, "Select Model");
  EXPECT_EQ(shown_[0].prompt, "Please select radio model and type to begin.");
  EXPECT_EQ(shown_[0].warning, "");
  // Later idle moments ask nothing more; Cancel kept the blank configuration.
  window->onAppIdleEvt();
  QTest::qWait(20);
  EXPECT_EQ(shown_.size(), 1u);
  EXPECT_EQ(window->FileInfoText(), "New configuration");
  // Byte 952 still holds its blank value 2, so the cancelled dialog changed nothing.
  EXPECT_EQ(workspace_.Image()->ReadByte(952, false), 2);

  // The labels and panels after showing.
  EXPECT_EQ(window->findChild<QLabel*>("lblProgramName")->text().toStdString(),
            "ZYL KT20,KT30 Programmer RF5518.1.22 ");
  EXPECT_EQ(window->findChild<QLabel*>("txtRadioModel")->text(), "KT30");
  EXPECT_EQ(window->findChild<QLabel*>("txtRadioPower")->text(), "25W");
  EXPECT_EQ(window->findChild<QLabel*>("txtRadioBand")->text(), "UHF 450-520MHz ");
  EXPECT_EQ(window->PanelText(StatusPanel::Port), "COM1");
  EXPECT_EQ(window->PanelText(StatusPanel::Serial), "S/N: -");
  EXPECT_EQ(window->PanelText(StatusPanel::Mac), "MAC: --:--:--:--:--:--");
  EXPECT_EQ(window->PanelText(StatusPanel::Radio), "Radio: -");
  EXPECT_EQ(window->PanelText(StatusPanel::FleetMode), "");
  window->close();
}

// Each status panel shows the widest text the session or the settings give
// it whole, inside its own width, and keeps that width as texts come and go.
TEST_F(MainWindowTest, StatusPanelsShowTheirWidestTextsWholeAndKeepTheirPlaces) {
  ScriptedDialogs dialogs;
  auto window = Make();
  ShowAndIdle(*window);
  const struct {
    StatusPanel panel;
    const char* name;
    const char* text;
  } cases[] = {
      {StatusPanel::Port, "StatusBarPanel0", "COM255"},
      {StatusPanel::Serial, "StatusBarPanel1", "S/N: see radio label"},
      {StatusPanel::Mac, "StatusBarPanel2", "MAC: --:--:--:--:--:--"},
      {StatusPanel::FleetMode, "StatusBarPanel4", "Fleet Mode On"},
  };
  // Geometries are taken before any text is set, so the panels can be checked for moving later.
  std::vector<QRect> before;
  for (const auto& c : cases) before.push_back(window->findChild<QLabel*>(c.name)->geometry());
  for (const auto& c : cases) window->SetPanelText(c.panel, c.text);
  QApplication::processEvents();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].text);
    const QLabel* panel = window->findChild<QLabel*>(cases[i].name);
    EXPECT_GE(panel->width(), panel->sizeHint().width()) << "the text is cut";
    EXPECT_EQ(panel->geometry(), before[i]) << "the panel moved or changed its width";
    // The gap check runs only between cases whose panels are consecutive enum values. Pairs that
    // skip a panel are not compared.
    if (i + 1 < std::size(cases) && cases[i + 1].panel == StatusPanel(int(cases[i].panel) + 1)) {
      EXPECT_LE(panel->geometry().right(), window->findChild<QLabel*>(cases[i + 1].name)->geometry().left())
          << "it runs into the next panel";
    }
  }
  // A radio's serial number may fill all its 20 characters.
  const QLabel* serial = window->findChild<QLabel*>("StatusBarPanel1");
  // Both texts fill all 20 characters after "S/N: ", one with a mix of letters and digits and one
  // with wide letters.
  for (const char* text : {"S/N: KT30-MMMM-WWWW-00000", "S/N: WWWWWWWWWWWWWWWWWWWW"}) {
    SCOPED_TRACE(text);
    window->SetPanelText(StatusPanel::Serial, text);
    QApplication::processEvents();
    EXPECT_GE(serial->width(), serial->sizeHint().width()) << "the serial number is cut";
    EXPECT_EQ(serial->geometry(), before[1]) << "the panel moved or changed its width";
  }
  window->close();
}

TEST_F(MainWindowTest, ChoosingAModelAtTheFirstIdleMomentBuildsItFromItsTemplateOrTheDefaults) {
  ScriptedDialogs dialogs;
  // A KT20 template in the current folder, marked in its start-up text.
  {
    auto maker = Make();
    // A marker in the start-up string lets the test recognise later which file a configuration
    // came from.
    workspace_.Image()->WriteBlock(image::kFleetStartupStringAddr, reinterpret_cast<const uint8_t*>("TEMPLATE"), false,
                                   8);
    SaveAs(*maker, work_.File("defKT20.zyc"));
    maker->close();
  }
  answer_ = [](QDialog& dialog) {
    // The answer picks the first model in the list and accepts the dialog.
    dialog.findChild<QComboBox*>("cbRadioModel")->setCurrentIndex(0);  // KT20: 5W UHF 450-520MHz
    return int(QDialog::Accepted);
  };
  auto window = Make();
  ShowAndIdle(*window);
  ASSERT_EQ(shown_.size(), 1u);
  // The first model shows as type code 0x3700, the same value the memory-file import test sees.
  EXPECT_EQ(workspace_.Image()->ReadWord(0, false), 0x3700);
  EXPECT_EQ(workspace_.Image()->ReadByte(950, false), 0x60);
  EXPECT_EQ(workspace_.Image()->ReadByte(952, false), 0);
  // The marker proves the template file was used as the starting configuration.
  EXPECT_EQ(ImageText(264, 8), "TEMPLATE");
  EXPECT_EQ(window->FileInfoText(), "New configuration");
  // A template is copied in but does not become the current file.
  EXPECT_EQ(window->CurrentFileName(), "");
  EXPECT_EQ(window->findChild<QLabel*>("txtRadioModel")->text(), "KT20");
  EXPECT_EQ(window->findChild<QLabel*>("txtRadioPower")->text(), "5W");

  // File / New without a template for the choice: the built-in defaults.
  std::filesystem::remove(work_.File("defKT20.zyc"));
  // File / New asks again, this time with the erase warning. With the template gone, the start-up
  // text reverts to the built-in one.
  window->mnuFileNewClick();
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[1].title, "New Configuration");
  EXPECT_EQ(shown_[1].prompt, "Please select radio model and type for the new configuration.");
  EXPECT_EQ(shown_[1].warning, "WARNING: This will erase the current configuration.");
  EXPECT_EQ(workspace_.Image()->ReadWord(0, false), 0x3700);
  EXPECT_EQ(ImageText(264, 12), std::string("- ZYL  KT -\0", 12));
  window->close();
}

TEST_F(MainWindowTest, AConfigurationFileOnTheCommandLineIsLoadedAndNoModelIsAskedFor) {
  ScriptedDialogs dialogs;
  const std::string path = work_.File("fleet.zyc");
  {
    auto maker = Make();
    workspace_.Image()->WriteBlock(image::kFleetStartupStringAddr, reinterpret_cast<const uint8_t*>("FROMFILE"), false,
                                   8);
    SaveAs(*maker, path);
    maker->close();
  }
  // Only the first parameter becomes the command-line file; the second is ignored.
  auto window = Make({path, "ignored.zyc"});
  EXPECT_EQ(window->CommandLineFile, path);
  EXPECT_FALSE(window->NoConfigLoaded);
  EXPECT_EQ(ImageText(264, 8), "FROMFILE");
  EXPECT_EQ(window->FileInfoText(), "Current file data loaded: " + path + " - OK");
  EXPECT_EQ(window->FileInfoHint(), path);
  EXPECT_EQ(window->windowTitle().toStdString(), BuildWindowCaption(path, false));
  EXPECT_EQ(window->windowTitle().toStdString(), "ZYL KT20,KT30 Programmer 1.22  - fleet.zyc");
  ShowAndIdle(*window);
  // A loaded file means the first idle moment asks for no model.
  EXPECT_TRUE(shown_.empty());
  window->close();
}

TEST_F(MainWindowTest, AnUnreadableStartUpFileIsReportedAndTheModelIsAskedFor) {
  const std::string bad = work_.File("broken.zyc");
  // Plain text cannot be parsed as a configuration file.
  std::ofstream(bad) << "not a configuration file";
  ScriptedDialogs dialogs;
  // The warning is answered with Ok under the caption "Default file", the same caption used for a
  // failed default file.
  dialogs.ExpectMessage("Unable to read/parse ZYC file:\r\n" + bad, DialogResult::Ok, "Default file");
  auto window = Make({bad});
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].icon, platform::DialogIcon::Warning);
  EXPECT_TRUE(window->NoConfigLoaded);
  EXPECT_EQ(window->FileInfoText(), "New configuration");
  // After the failure the window falls back to the blank configuration, type word 0x3900.
  EXPECT_EQ(workspace_.Image()->ReadWord(0, false), 0x3900);
  ShowAndIdle(*window);
  EXPECT_EQ(shown_.size(), 1u);
  window->close();
}

TEST_F(MainWindowTest, ACapitalExtensionIsIgnoredAndTheDefaultFileIsLoadedInstead) {
  ScriptedDialogs dialogs;
  const std::string defaultFile = work_.File("default.zyc");
  {
    auto maker = Make();
    workspace_.Image()->WriteBlock(image::kFleetStartupStringAddr, reinterpret_cast<const uint8_t*>("DEFAULT!"), false,
                                   8);
    SaveAs(*maker, defaultFile);
    // The default-file setting is saved when `maker` closes, so the next window reads it at
    // start-up.
    maker->Settings.defaultFileName = defaultFile;
    maker->close();
  }
  auto window = Make({work_.File("OTHER.ZYC")});
  // A name ending in upper-case ".ZYC" is not taken as the command-line file.
  EXPECT_EQ(window->CommandLineFile, "");
  EXPECT_EQ(ImageText(264, 8), "DEFAULT!");
  EXPECT_EQ(window->CurrentFileName(), defaultFile);
  window->close();

  // A default file that has gone is reported under the same caption.
  std::filesystem::remove(defaultFile);
  dialogs.ExpectMessage("Unable to read/parse ZYC file:\r\n" + defaultFile, DialogResult::Ok, "Default file");
  auto again = Make();
  EXPECT_TRUE(again->NoConfigLoaded);
  again->close();
}

TEST_F(MainWindowTest, SaveThenOpenInAFreshWindowGivesTheSameConfiguration) {
  ScriptedDialogs dialogs;
  const std::string source = work_.File("source.zyc");
  const std::string saved = work_.File("saved.zyc");
  const std::string missing = work_.File("missing.zyc");
  // A file with a header and a section this program does not know.
  {
    auto maker = Make();
    SaveAs(*maker, work_.File("plain.zyc"));
    maker->close();
    image::TZYCFile plain;
    uint64_t length = 0, offset = 0;
    uint32_t date = 0;
    ASSERT_EQ(plain.ReadFile(work_.File("plain.zyc"), length, offset, date), image::kZycSuccess);
    image::TZYCFile file;
    const std::string header = "Dealer 42";
    const uint8_t unknown[] = {7, 7, 7};
    // The unknown section is set before the header and the regular sections. The ids checked at
    // the end show it stays first after a save.
    file.SetSection(7, sizeof unknown, unknown);
    file.SetSection(image::kZycSectionFileHeader, header.size(), reinterpret_cast<const uint8_t*>(header.data()));
    for (const image::TZYCSectStruct& section : plain.Sections())
      file.SetSection(section.id, section.length, section.data.data());
    ASSERT_EQ(file.WriteFile(source, length), image::kZycSuccess);
  }

  // The full 0x20000-byte image is snapshotted so later reads can be compared byte for byte.
  std::vector<uint8_t> image(0x20000);
  {
    auto window = Make();
    dialogs.ExpectOpenFile(source).ExpectMessage("Read file '" + source + "'\n", DialogResult::Ok, "Read ZYC file");
    Action(*window, "mnuFileOpen")->trigger();
    EXPECT_EQ(window->Document().FileHeader(), "Dealer 42");
    workspace_.Image()->WriteBlock(image::kFleetStartupStringAddr, reinterpret_cast<const uint8_t*>("EDITED"), false,
                                   6);
    // Marking the data changed puts an asterisk before the file name in the title.
    window->SetDataState(DataEvent::Changed);
    EXPECT_EQ(window->windowTitle().toStdString(), "ZYL KT20,KT30 Programmer 1.22  - *source.zyc");

    // Same sections, same lengths: the saved file is as long as the one read.
    dialogs.ExpectSaveFile(saved).ExpectMessage(
        "Wrote file to disk, " + std::to_string(std::filesystem::file_size(source)) + " bytes", DialogResult::Ok,
        "Save file");
    Action(*window, "mnuFileSaveAs")->trigger();
    EXPECT_EQ(window->FileInfoText(), "Current file data loaded: " + saved + " - OK");
    EXPECT_EQ(window->windowTitle().toStdString(), "ZYL KT20,KT30 Programmer 1.22  - saved.zyc");
    workspace_.Image()->ReadBlock(0, image.data(), false, 0x20000);

    // A file that cannot be read leaves the configuration; the next
    // refresh of the data state says the last read failed.
    dialogs.ExpectOpenFile(missing).ExpectMessage(
        "Failed loading file!\n\nFailed to read file '" + missing + "' (Could not open file at index 0)",
        DialogResult::Ok, "Error Reading ZYC file");
    Action(*window, "mnuFileOpen")->trigger();
    std::vector<uint8_t> after(0x20000);
    workspace_.Image()->ReadBlock(0, after.data(), false, 0x20000);
    // The failed open left every image byte as it was after the save.
    EXPECT_TRUE(after == image);
    EXPECT_EQ(window->CurrentFileName(), saved);
    EXPECT_EQ(window->Document().FileHeader(), "Dealer 42");
    EXPECT_EQ(window->FileInfoText(), "Current file data loaded: " + saved + " - OK");
    window->SetDataState(DataEvent::Changed);
    EXPECT_EQ(window->FileInfoText(), "Modified file data loaded: " + saved + " - not OK??");
    dialogs.ExpectMessage(kSaveChangesQuestion, DialogResult::No, kSaveChangesCaption);
    window->close();
  }
  image::TZYCFile written;
  uint64_t length = 0, offset = 0;
  uint32_t date = 0;
  ASSERT_EQ(written.ReadFile(saved, length, offset, date), image::kZycSuccess);
  std::vector<uint32_t> ids;
  for (const image::TZYCSectStruct& section : written.Sections()) ids.push_back(section.id);
  // The section the program does not know about is written back in front of the sections it does
  // know.
  EXPECT_EQ(ids, (std::vector<uint32_t>{7, 0, 1, 2}));

  auto fresh = Make();
  dialogs.ExpectOpenFile(saved).ExpectMessage("Read file '" + saved + "'\n", DialogResult::Ok, "Read ZYC file");
  Action(*fresh, "mnuFileOpen")->trigger();
  std::vector<uint8_t> reopened(0x20000);
  workspace_.Image()->ReadBlock(0, reopened.data(), false, 0x20000);
  EXPECT_TRUE(reopened == image);
  EXPECT_EQ(ImageText(264, 6), "EDITED");
  EXPECT_EQ(fresh->Document().FileHeader(), "Dealer 42");
  // Every window of the process shares one release table, registered once.
  EXPECT_FALSE(TRelease::Instance().IsReleased(3151));
  EXPECT_FALSE(TRelease::Instance().Items().at(3151).override);
  fresh->close();
}

TEST_F(MainWindowTest, SettingsRoundTripThroughTheSettingsFile) {
  ScriptedDialogs dialogs;
  {
    auto window = Make();
    // First run: the defaults.
    EXPECT_EQ(window->Settings.comPort, 1);
    EXPECT_EQ(window->Settings.maxBdRate, 125000);
    EXPECT_FALSE(window->Settings.fleetModeEnabled);
    EXPECT_EQ(window->Settings.fleetModeNumUnitIdDigits, 5);
    EXPECT_EQ(window->Settings.startupStringPrefix, "MOB ");
    EXPECT_TRUE(window->Settings.fleetModeWriteStartupString);
    EXPECT_TRUE(window->Settings.fleetModeSelcallOwnId);
    window->Settings.comPort = 7;
    window->Settings.maxBdRate = 57600;
    window->Settings.enableUnsupportedFeatures = true;
    window->Settings.fleetModeEnabled = true;
    window->Settings.fleetModeNumUnitIdDigits = 6;
    window->Settings.fleetModeWriteStartupString = false;
    window->Settings.startupStringPrefix = "CAR ";
    window->Settings.fleetModeSelcallOwnId = false;
    window->Settings.fleetModeSelcallPrefix = "12";
    // Closing writes the settings file.
    window->close();
  }
  // The settings file lies under the config folder at Zyl/KT70.conf.
  EXPECT_TRUE(std::filesystem::exists(config_.File("Zyl/KT70.conf")));
  // The file is read back directly, bypassing the window, to prove the values reached disk.
  platform::QtSettings stored(platform::ProgrammerSettingsPath());
  EXPECT_EQ(stored.ReadInteger("ComPort"), 7);
  EXPECT_EQ(stored.ReadString("StartupStringPrefix"), "CAR ");

  auto window = Make();
  EXPECT_EQ(window->Settings.comPort, 7);
  EXPECT_EQ(window->Settings.maxBdRate, 57600);
  EXPECT_TRUE(window->Settings.enableUnsupportedFeatures);
  EXPECT_TRUE(window->Settings.fleetModeEnabled);
  EXPECT_EQ(window->Settings.fleetModeNumUnitIdDigits, 6);
  EXPECT_FALSE(window->Settings.fleetModeWriteStartupString);
  EXPECT_EQ(window->Settings.startupStringPrefix, "CAR ");
  EXPECT_FALSE(window->Settings.fleetModeSelcallOwnId);
  EXPECT_EQ(window->Settings.fleetModeSelcallPrefix, "12");
  // The checked state of the menu item follows the restored setting.
  EXPECT_TRUE(Action(*window, "mnuSetupEnableUnsupported")->isChecked());
  EXPECT_EQ(window->PanelText(StatusPanel::FleetMode), "Fleet Mode On");
  ShowAndIdle(*window);
  // The port panel shows the restored port once the window is shown.
  EXPECT_EQ(window->PanelText(StatusPanel::Port), "COM7");
  window->close();
}

TEST_F(MainWindowTest, APlacementThatFitsAScreenIsAppliedAndOneThatDoesNotIsIgnored) {
  ScriptedDialogs dialogs;
  {
    platform::QtSettings store(platform::ProgrammerSettingsPath());
    store.WriteInteger("ComPort", 2);
    store.WriteInteger("MaxBdRate", 9600);
    store.WriteInteger("MainTop", 20);
    store.WriteInteger("MainLeft", 30);
    store.WriteInteger("MainHeight", 100);
    store.WriteInteger("MainWidth", 100);
    // Sync writes the values to disk before the window reads them.
    store.Sync();
  }
  {
    auto window = Make();
    // The stored left and top values become the window position (30, 20).
    EXPECT_EQ(window->pos(), QPoint(30, 20));
    window->close();
  }
  {
    platform::QtSettings store(platform::ProgrammerSettingsPath());
    store.WriteInteger("MainLeft", -5000);  // off every screen
    store.Sync();
  }
  auto window = Make();
  // The unusable placement is dropped, while the other stored settings such as the port are still
  // taken.
  EXPECT_NE(window->pos(), QPoint(-5000, 20));
  EXPECT_EQ(window->Settings.comPort, 2);
  window->close();
}

TEST_F(MainWindowTest, SerialPortSettingsTakeThePortAndRateOnlyOnOk) {
  PtyLinks links;
  // Only COM2 and COM5 exist, so the default COM1 is reported as no longer valid.
  links.AddSilentPort(2);
  links.AddSilentPort(5);
  ScriptedDialogs dialogs;
  auto window = Make();
  ShowAndIdle(*window);
  // The first-idle model dialog is cleared so `shown_` counts only the ports dialog.
  shown_.clear();

  // The configured COM1 no longer exists: the dialog says so.
  dialogs.ExpectMessage("Configured port no longer valid, please select correct port", DialogResult::Ok, "Serial port");
  answer_ = [](QDialog& dialog) {
    dialog.show();  // fills the lists
    // The second port in the list turns out to be COM5. The sixth baud entry turns out to be
    // 250000, as the checks below show.
    dialog.findChild<QComboBox*>("cbPort")->setCurrentIndex(1);
    dialog.findChild<QComboBox*>("cbBaud")->setCurrentIndex(5);
    dialog.findChild<QPushButton*>("btnOK")->click();
    // After the OK click the dialog's result is Accepted, and the runner passes it back to the
    // window.
    return dialog.result();
  };
  window->mnCommPortClick();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].name, "frmPorts");
  EXPECT_EQ(window->Settings.comPort, 5);
  EXPECT_EQ(window->Settings.maxBdRate, 250000);
  EXPECT_EQ(window->PanelText(StatusPanel::Port), "COM5");

  answer_ = [](QDialog& dialog) {
    dialog.show();
    dialog.findChild<QComboBox*>("cbPort")->setCurrentIndex(0);
    // This button leaves the dialog without applying anything, so port and rate keep the values
    // just chosen.
    dialog.findChild<QPushButton*>("BitBtn2")->click();
    return dialog.result();
  };
  window->mnCommPortClick();
  EXPECT_EQ(window->Settings.comPort, 5);
  EXPECT_EQ(window->Settings.maxBdRate, 250000);
  window->close();
}

TEST_F(MainWindowTest, AutoDetectEmptiesThePortPanelAndKeepsThePortWhenNothingWasChosen) {
  ScriptedDialogs dialogs;
  auto window = Make();
  ShowAndIdle(*window);
  answer_ = [](QDialog& dialog) {
    // With no ports present the dialog probes nothing; accepting it still empties the port panel.
    dialog.show();  // no ports: one log line, nothing probed
    return int(QDialog::Accepted);
  };
  window->mnAutoDetectClick();
  EXPECT_EQ(shown_.back().name, "frmAutoDetect");
  EXPECT_EQ(window->Settings.comPort, 1);
  EXPECT_EQ(window->PanelText(StatusPanel::Port), "");
  window->close();
}

TEST_F(MainWindowTest, AutoDetectTakesTheAcceptedPort) {
  emulators::EmulatedRadio radio;
  radio.SetSerialNumber("777");
  // The emulated radio with serial number 777 is reached as COM3.
  PtyLinks::Link(3, radio.SlavePath());
  ScriptedDialogs dialogs;
  auto window = Make();
  ShowAndIdle(*window);
  dialogs.ExpectMessage("Found radio with serial number 777 on COM3.\nConnect to this radio?", DialogResult::Yes,
                        "Autodetect COM port");
  answer_ = [](QDialog& dialog) {
    dialog.show();
    auto* close = dialog.findChild<QPushButton*>("btnClose");
    // The button reading "Close" marks the end of detection. The test waits up to ten seconds for
    // it before clicking.
    EXPECT_TRUE(QTest::qWaitFor([&] { return close->text() == "Close"; }, 10000));
    close->click();
    return dialog.result();
  };
  window->mnAutoDetectClick();
  EXPECT_EQ(window->Settings.comPort, 3);
  EXPECT_EQ(window->PanelText(StatusPanel::Port), "COM3");
  // Auto-detect leaves the port closed after choosing it.
  EXPECT_FALSE(workspace_.Port()->IsOpen());
  window->close();
}

TEST_F(MainWindowTest, FleetModeSettingsAreTakenOnOkOnly) {
  ScriptedDialogs dialogs;
  auto window = Make();
  ShowAndIdle(*window);
  FleetModeSettings chosen;
  chosen.enabled = true;
  chosen.numUnitIdDigits = 4;
  chosen.selcallPrefix = "1A";
  chosen.writeSelcallOwnId = false;
  chosen.startupStringPrefix = "UNIT ";
  chosen.writeStartupString = true;
  int result = QDialog::Accepted;
  answer_ = [&](QDialog& dialog) {
    auto& fleet = dynamic_cast<TfrmFleetModeSettings&>(dialog);
    // The dialog opens pre-filled with the window's current fleet settings before the answer
    // replaces them.
    EXPECT_EQ(fleet.GetSettings().startupStringPrefix, window->Settings.startupStringPrefix);
    fleet.SetSettings(chosen);
    return result;
  };
  window->mnuFleetModeClick();
  EXPECT_EQ(window->Settings.FleetMode(), chosen);
  EXPECT_EQ(window->PanelText(StatusPanel::FleetMode), "Fleet Mode On");

  FleetModeSettings off = chosen;
  off.enabled = false;
  chosen = off;
  // The second round offers fleet mode off but cancels, so the enabled setting must stay on.
  result = QDialog::Rejected;
  window->mnuFleetModeClick();
  EXPECT_TRUE(window->Settings.fleetModeEnabled);
  EXPECT_EQ(window->PanelText(StatusPanel::FleetMode), "Fleet Mode On");
  window->close();
}

TEST_F(MainWindowTest, SetDefaultFilenameLoadsOnYesAndIsUsedAtTheNextStart) {
  ScriptedDialogs dialogs;
  const std::string path = work_.File("mine.zyc");
  {
    auto window = Make();
    workspace_.Image()->WriteBlock(image::kFleetStartupStringAddr, reinterpret_cast<const uint8_t*>("MINE"), false, 4);
    SaveAs(*window, path);
    window->mnuFileNewClick();  // cancelled: nothing changes
    window->close();
  }
  auto window = Make();
  ShowAndIdle(*window);
  // The saved file is not yet the default, so this start does not load it.
  EXPECT_NE(ImageText(264, 4), "MINE");

  // No: the default is set, nothing is loaded.
  dialogs.ExpectOpenFile(path);
  dialogs.ExpectMessage("Load file '" + path + "' ?\nAll current data will be lost.", DialogResult::No,
                        "Load Default File.");
  window->mnuSetDefaultFilenameClick();
  EXPECT_EQ(window->Settings.defaultFileName, path);
  EXPECT_NE(ImageText(264, 4), "MINE");
  // Prompts are recorded in order: first the file prompt, then the load question.
  const std::vector<testing_support::RecordedPrompt> prompts = dialogs.Prompts();
  EXPECT_EQ(prompts[0].caption, "Set Default Filename.");
  EXPECT_EQ(prompts[0].file.filter, "ZYL Config files (*.zyc)|*.zyc");
  EXPECT_EQ(prompts[1].icon, platform::DialogIcon::Question);

  // Yes: loaded, and the reader's report is shown.
  dialogs.ExpectOpenFile(path);
  dialogs.ExpectMessage("Load file '" + path + "' ?\nAll current data will be lost.", DialogResult::Yes);
  dialogs.ExpectMessage("Read file '" + path + "'\n", DialogResult::Ok, "Set default file");
  window->mnuSetDefaultFilenameClick();
  EXPECT_EQ(ImageText(264, 4), "MINE");
  EXPECT_EQ(window->FileInfoText(), "Current file data loaded: " + path + " - OK");
  window->close();

  auto next = Make();
  // The next start loads the default file.
  EXPECT_EQ(ImageText(264, 4), "MINE");
  // Once the default is removed, a start loads nothing and comes up with no configuration.
  next->mnuRemoveDefaultFilenameClick();
  next->close();
  auto last = Make();
  EXPECT_TRUE(last->NoConfigLoaded);
  last->close();
}

TEST_F(MainWindowTest, CommandsWithoutCodeStayDisabledUntilConnected) {
  ScriptedDialogs dialogs;
  auto window = Make();
  ShowAndIdle(*window);
  // These commands have no handler yet, so they start disabled.
  for (const char* name : {"btnZonesChannels", "btnUserInterface", "btnRadioSettings", "btnContacts", "btnFieldService",
                           "btnAlign", "btnRadioInfo", "btnReadRadio", "btnWriteRadio"}) {
    EXPECT_FALSE(Button(*window, name)->isEnabled()) << name;
  }
  for (const char* name : {"btnReadZYCFile", "btnWriteZYCFile"}) EXPECT_TRUE(Button(*window, name)->isEnabled());
  for (const char* name : {"mnuFileNew", "mnuFileOpen", "Save1", "mnuFileSaveAs", "mnuFileExit", "mnCommPort",
                           "mnAutoDetect", "mnuReleaseComPort", "ProtectUserStorage1", "mnuSetDefaultFilename",
                           "mnuRemoveDefaultFilename", "mnuFleetMode", "mnuSetupEnableUnsupported", "mnuAbout"}) {
    EXPECT_TRUE(Action(*window, name)->isEnabled()) << name;
  }
  for (const char* name : {"mnuImportMemCfg", "mnuReport", "mnuFirmware", "mnuZonesChannels", "mnuAlign",
                           "mnuReadRadio", "mnuFlash", "mnuProgrammingManual"}) {
    EXPECT_FALSE(Action(*window, name)->isEnabled()) << name;
  }
  EXPECT_FALSE(Action(*window, "mnuFeatures")->isVisible());  // a public release
  EXPECT_TRUE(Action(*window, "mnuVOKFlashUpdate")->isVisible());
  EXPECT_TRUE(Action(*window, "ProtectUserStorage1")->isChecked());
  EXPECT_TRUE(window->Document().ProtectUserStorage);
  // The menu item toggles the document's protect-user-storage flag.
  Action(*window, "ProtectUserStorage1")->trigger();
  EXPECT_FALSE(window->Document().ProtectUserStorage);

  int zones = 0;
  // SetCommandHandler reports whether the named command exists. Installing a handler enables that
  // command.
  EXPECT_TRUE(window->SetCommandHandler("btnZonesChannels", [&] { ++zones; }));
  EXPECT_FALSE(window->SetCommandHandler("noSuchCommand", [] {}));
  EXPECT_TRUE(Button(*window, "btnZonesChannels")->isEnabled());
  Button(*window, "btnZonesChannels")->click();
  EXPECT_EQ(zones, 1);
  // Re-applying the masks keeps it enabled.
  Action(*window, "mnuSetupEnableUnsupported")->trigger();
  EXPECT_TRUE(window->Settings.enableUnsupportedFeatures);
  EXPECT_TRUE(Button(*window, "btnZonesChannels")->isEnabled());
  EXPECT_FALSE(Button(*window, "btnAlign")->isEnabled());

  // Turning unsupported features on enables feature 0x1000 but not feature 0x0002.
  EXPECT_FALSE(window->IsFeatureEnabled(0x0002, FeatureKind::Configuration));
  EXPECT_TRUE(window->IsFeatureEnabled(0x1000, FeatureKind::Configuration));  // unsupported features on
  window->close();
}

TEST_F(MainWindowTest, TheTransferEnginePlugsInThroughItsHooks) {
  ScriptedDialogs dialogs;
  auto window = Make();
  ShowAndIdle(*window);
  int reads = 0, writes = 0;
  std::vector<platform::Message> messages;
  // The hooks are, in order, the read action, the write action and the receiver of messages posted
  // to the window.
  window->SetTransferHooks(
      {[&] { ++reads; }, [&] { ++writes; }, [&](const platform::Message& m) { messages.push_back(m); }});
  EXPECT_TRUE(Button(*window, "btnReadRadio")->isEnabled());
  EXPECT_TRUE(Action(*window, "mnuWriteRadio")->isEnabled());
  Button(*window, "btnReadRadio")->click();
  Action(*window, "mnuReadRadio")->trigger();
  Button(*window, "btnWriteRadio")->click();
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(writes, 1);
  // Posted messages arrive asynchronously, so the test waits for one instead of checking at once.
  platform::PostMessage(window->MessageTarget(), 2042, 25, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, testing_support::kConditionLimit.count()));
  EXPECT_EQ(messages[0].id, 2042u);
  EXPECT_EQ(messages[0].wParam, 25u);

  window->SetDataState(DataEvent::Changed);
  // Unlike a loaded file, the built-in configuration reports its change without a file name.
  EXPECT_EQ(window->FileInfoText(), "New configuration modified");
  window->SetDataState(DataEvent::RadioRead);
  window->SetDataState(DataEvent::Changed);
  EXPECT_EQ(window->FileInfoText(), "Modified radio data loaded");
  EXPECT_EQ(window->windowTitle().toStdString(), "ZYL KT20,KT30 Programmer 1.22  - *");
  // A modified configuration is not closed without a question.
  dialogs.ExpectMessage(kSaveChangesQuestion, DialogResult::Cancel, kSaveChangesCaption);
  // Cancel on the save question keeps the window open, so close returns false.
  EXPECT_FALSE(window->close());
  dialogs.ExpectMessage(kSaveChangesQuestion, DialogResult::No, kSaveChangesCaption);
  window->close();
}

TEST_F(MainWindowTest, ClosingSavesTheSettingsAndEndsEveryThreadTheWindowStarted) {
  PtyLinks links;
  links.AddSilentPort(1);
  ScriptedDialogs dialogs;
  {
    auto warmUp = Make();  // lets Qt start whatever threads it keeps
    ShowAndIdle(*warmUp);
    warmUp->close();
  }
  // The baseline is taken after the warm-up, so threads Qt keeps for the process are not blamed on
  // the window.
  const size_t before = ThreadCount();
  {
    auto window = Make();
    ShowAndIdle(*window);
    ASSERT_TRUE(window->OpenComPort());  // the port's reader and writer run
    EXPECT_TRUE(workspace_.Port()->IsOpen());
    EXPECT_GT(ThreadCount(), before);
    window->Settings.comPort = 9;
    window->close();
    // Closing the window empties every slot of the workspace it filled.
    EXPECT_EQ(workspace_.Image(), nullptr);
    EXPECT_EQ(workspace_.Port(), nullptr);
    EXPECT_EQ(workspace_.Radio(), nullptr);
    EXPECT_EQ(workspace_.ConfigRadio(), nullptr);
    EXPECT_EQ(workspace_.ConnectedRadio(), nullptr);
    EXPECT_EQ(workspace_.AppLayer(), nullptr);
    EXPECT_EQ(workspace_.AbortEvent(), nullptr);
    // The port's reader and writer threads have ended by the time close returns.
    EXPECT_EQ(ThreadCount(), before);
  }
  platform::QtSettings stored(platform::ProgrammerSettingsPath());
  // The port changed just before closing was saved by the close.
  EXPECT_EQ(stored.ReadInteger("ComPort"), 9);

  // A window destroyed without being closed frees its objects too.
  { auto window = Make(); }
  EXPECT_EQ(workspace_.Image(), nullptr);
  EXPECT_EQ(workspace_.AppLayer(), nullptr);
  EXPECT_EQ(ThreadCount(), before);
}

TEST_F(MainWindowTest, HoverHelpFollowsTheControlUnderTheMouse) {
  ScriptedDialogs dialogs;
  auto window = Make();
  ShowAndIdle(*window);
  auto* help = window->findChild<QTextEdit*>("cxRE_Help");
  auto hover = [&](QObject* control) {
    // An Enter event is what the window reacts to when the mouse moves onto a control.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(control, &enter);
    return help->toPlainText().toStdString();
  };
  EXPECT_EQ(hover(Button(*window, "btnRadioInfo")),
            "Click here to collect information about the radio currently connected to your PC.\n"
            "This includes firmware version of your radio and enabled features.");
  EXPECT_EQ(hover(Button(*window, "btnWriteZYCFile")), "Click here to write the current configuration to a file.");
  // A control without help text of its own shows the welcome text.
  EXPECT_EQ(hover(Button(*window, "btnFieldService")), "Welcome to the ZYL KT20,KT30 Programmer");
  // The same control again leaves the text alone.
  help->setPlainText("kept");
  // The help box is rewritten only when a different control is entered.
  EXPECT_EQ(hover(Button(*window, "btnFieldService")), "kept");
  EXPECT_EQ(hover(help), "Welcome to the ZYL KT20,KT30 Programmer");

  // Help / About... shows the About box.
  Action(*window, "mnuAbout")->trigger();
  ASSERT_FALSE(shown_.empty());
  EXPECT_EQ(shown_.back().title, "About...");
  window->close();
}

TEST_F(MainWindowTest, APortThatCannotBeOpenedIsNamed) {
  ScriptedDialogs dialogs;
  auto window = Make();
  window->Settings.comPort = 12;
  // Opening a missing port fails, and the error message names the port.
  dialogs.ExpectMessage("Unable to open COM12", DialogResult::Ok, "Error");
  EXPECT_FALSE(window->OpenComPort());
  window->close();
}

}  // namespace
}  // namespace shell
