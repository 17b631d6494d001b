// Every window and dialog of the desktop programs as a technician sees it,
// offscreen at the standard font, over a configuration whose names are as
// long as they can be: each page of every tabbed window, each parameter row
// the user-interface keys' functions give and both layouts of the
// alignment window. A caption cut short, controls on top of each
// other or out of their parent, a tab off its strip or a window larger
// than a laptop screen fails. With KT_WINDOW_GALLERY set, every view is
// also written there as a PNG (scripts/window-gallery.sh).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ConfigBuilder.h"
#include "PtyLinks.h"
#include "TempDir.h"
#include "UserInterfaceSamples.h"
#include "WindowSurvey.h"
#include "editors/userinterface/ui/TfrmUserInterface.h"
#include "emulators/EmulatedRadio.h"
#include "flashupdate/FlashToolSettings.h"
#include "flashupdate/ui/FlashMainWindow.h"
#include "image/ChData.h"
#include "image/EELists.h"
#include "image/EEPROM.h"
#include "image/ImageFields.h"
#include "image/ZoneData.h"
#include "link/AppLayer.h"
#include "link/RadioSession.h"
#include "link/ui/AtInitStringDialog.h"
#include "msm/MsmDatabase.h"
#include "platform/Dialogs.h"
#include "qt/WhenModal.h"
#include "service/AlignLaunch.h"
#include "service/ui/AlignWindow.h"
#include "service/ui/AlignWizardWindow.h"
#include "service/ui/TfrmFieldService.h"
#include "service/ui/TfrmFirmware.h"
#include "shell/ExternalTools.h"
#include "shell/MainWindowLogic.h"
#include "shell/Workspace.h"
#include "shell/ui/EditorWindows.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ProgramRunWindow.h"
#include "shell/ui/RWProgDialog.h"
#include "shell/ui/UnitIdDataDialog.h"

namespace {

using window_survey::WindowSurvey;

// Answers every prompt the windows raise while they are looked at: the
// survey judges layouts, not the questions.
class AnswerEverything : public platform::Dialogs {
 public:
  AnswerEverything() : previous_(platform::SetDialogs(this)) {}
  ~AnswerEverything() override { platform::SetDialogs(previous_); }
  platform::DialogResult Message(const platform::MessageRequest& request) override {
    // The Align warning's No goes on to the alignment window.
    if (request.text == service::kAlignWarningText) return platform::DialogResult::No;
    return request.buttons & platform::kButtonOk ? platform::DialogResult::Ok : platform::DialogResult::Cancel;
  }
  std::optional<std::string> Input(const platform::InputRequest&) override { return std::nullopt; }
  std::optional<std::string> OpenFile(const platform::FileRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const platform::FileRequest&) override { return std::nullopt; }

 private:
  platform::Dialogs* previous_;
};

::testing::AssertionResult NoFaults(const WindowSurvey& survey) {
  if (survey.Faults().isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << survey.Faults().join(QLatin1Char('\n')).toStdString();
}

// Looks at the modal window of type Window once it is up, then closes it.
template <typename Window>
void SurveyModal(WindowSurvey& survey, std::function<void(Window&)> more = {}) {
  testing_support::WhenModalIsUp<Window>([&survey, more](Window& window) {
    survey.Visit(window);
    if (more) more(window);
    window.reject();
  });
}

// Each function a key line offers, chosen in turn: the line's parameter row
// as each function lays it out.
void SurveyKeyFunctions(WindowSurvey& survey, TfrmUserInterface& window, int outerPage, int keyPage,
                        const char* functionCombo) {
  auto* pages = window.findChild<QTabWidget*>(QStringLiteral("pcUserInterface"));
  auto* keyPages = window.findChild<QTabWidget*>(QStringLiteral("pcRH_VOK"));
  auto* combo = window.findChild<QComboBox*>(QString::fromLatin1(functionCombo));
  ASSERT_TRUE(pages && combo) << functionCombo;
  pages->setCurrentIndex(outerPage);
  if (keyPage >= 0) keyPages->setCurrentIndex(keyPage);
  for (int i = 0; i < combo->count(); ++i) {
    combo->setCurrentIndex(i);
    survey.Check(window, window_survey::WindowName(window),
                 QStringLiteral("%1 %2").arg(QString::fromLatin1(functionCombo), combo->itemText(i)));
  }
  combo->setCurrentIndex(0);
}

// Names as long as the radio keeps them, in wide letters, so that a list,
// column or key line that cannot hold a real configuration's names shows
// cut: zones of eleven characters, channels of twelve, contacts whose
// names are eleven.
void NameEverythingInFull(image::EEPROM& config, msm::TES_MSMDatabase& database) {
  std::vector<uint8_t> bytes(static_cast<size_t>(image::ImageSize));
  config.ReadBlock(0, bytes.data(), false, image::ImageSize);
  testing_support::ConfigBuilder builder(bytes);
  image::ZoneData zones(image::kZoneCount);
  const char* zoneNames[] = {"WAREHOUSEMW", "MOUNTAIN WM"};
  for (int z = 0; z < 2; ++z) {
    zones.SetName(z, zoneNames[z]);
    zones.Enable(z);
  }
  image::ChData channels(image::kChannelRecordCount);
  const char* channelNames[] = {"WAREHOUSE CW", "WAREHOUSE MW", "MOUNTAIN RPW", "MOUNTAIN SMW"};
  for (int c = 0; c < 4; ++c) testing_support::SampleAnalog(channels, c, c / 2, channelNames[c]);
  image::T_EELists lists;
  lists.SetListLen(image::ListSelcall, 1);
  lists.SetListLen(image::ListDtmf, 1);
  lists.SetSelcall(testing_support::SelcallContact(0x12, 0x34, 0x56, 0x78, "WAREHOUSEMW"), 0);
  image::rcm_eerom_dtmf dtmf = image::kDefaultDtmf;
  dtmf.SetDigits("1234567890123456");
  dtmf.SetAlpha("MOUNTAIN WM");
  lists.SetDtmf(dtmf, 0);
  builder.Zones(zones).Channels(channels, database).Lists(lists, 2).TableDirectory(4, 2);
  builder.Field(image::ImageField::ZoneOptions, 0).Field(image::ImageField::ZonesEnabled, 1);
  bytes = builder.Bytes();
  config.WriteBlock(0, bytes.data(), false, image::ImageSize);
  // Keys whose lines are long when the window opens, before any edit: a
  // recall of the second zone's last channel that dials the selcall, and
  // one that dials the DTMF contact.
  const std::pair<int, std::vector<uint8_t>> keys[] = {
      {0, {12, 0, 4, 0, 0, 0}}, {5, {13, 0, 4, 0, 0, 0}}, {19, {12, 0, 2, 0, 0, 0}}, {24, {12, 0, 4, 0, 0, 0}}};
  for (auto [slot, entry] : keys) {
    entry.resize(image::kKeyFunctionEntrySize, 0);
    config.WriteBlock(*image::KeyFunctionEntryAddress(image::kKeyActionPress, slot), entry.data(), false,
                      image::kKeyFunctionEntrySize);
  }
}

class Kt20Windows : public ::testing::Test, protected testing_support::ProgramFolders {
 protected:
  Kt20Windows() {
    radio_.SetProductId(0x3900);
    radio_.SetTypeByte(0xE0);  // 25 W, UHF 450-520 MHz
    radio_.SetOptions(0x00);
    radio_.Poke(28, {4, 0});  // the newer calibration layout
    testing_support::PtyLinks::Link(kComPort, radio_.SlavePath());
  }

  // KT20_KT30's main window with its editor windows plugged in; every window
  // it runs through its modal runner is looked at and rejected.
  std::unique_ptr<shell::TfrmMain> MainWindow() {
    auto window = std::make_unique<shell::TfrmMain>(workspace_, std::vector<std::string>{});
    window->Settings.comPort = kComPort;
    window->SetModalRunner([this](QDialog& dialog) {
      survey_.Visit(dialog);
      return int(QDialog::Rejected);
    });
    EXPECT_TRUE(shell::ConnectEditorWindows(*window));
    NameEverythingInFull(*workspace_.Image(), workspace_.AppLayer()->WorkingDatabase);
    return window;
  }

  void SurveyAlignment(uint8_t layout);

  // The contacts grid with a row selected: every caption shows in bold.
  void SurveySelectedContact(QDialog& contacts) {
    contacts.findChild<QTabWidget*>(QStringLiteral("pcContacts"))->setCurrentIndex(0);
    contacts.findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
    auto* grid = contacts.findChild<QTableView*>(QStringLiteral("cxGridSelcall"));
    ASSERT_NE(grid, nullptr);
    grid->selectRow(0);
    survey_.Check(contacts, window_survey::WindowName(contacts), QStringLiteral("Selcall with a selected row"));
  }

  static constexpr unsigned kComPort = 5;
  AnswerEverything dialogs_;
  emulators::EmulatedRadio radio_;
  WindowSurvey survey_{QStringLiteral("KT20_KT30")};
  shell::Workspace workspace_;
};

TEST_F(Kt20Windows, TheMainWindowAndEveryWindowItOpens) {
  auto main = MainWindow();
  shell::TfrmMain& window = *main;
  survey_.Visit(window);
  QApplication::processEvents();  // the model question of the first idle moment
  // The status bar with the longest texts a radio and the settings give it.
  window.SetPanelText(shell::StatusPanel::Serial, radiolink::kSerialOnLabelText);
  window.SetPanelText(shell::StatusPanel::Mac, "MAC: 00:1B:2C:3D:4E:5F");
  window.SetPanelText(shell::StatusPanel::FleetMode, shell::kFleetModeOnText);
  survey_.Check(window, window_survey::WindowName(window), QStringLiteral("A radio's status texts"));

  // The editors, each loaded from the configuration as its command loads it.
  for (const char* command :
       {"btnZonesChannels", "btnRadioSettings", "btnContacts", "btnFieldService", "btnUserInterface"}) {
    std::function<void(QDialog&)> more;
    if (std::string(command) == "btnContacts") more = [this](QDialog& contacts) { SurveySelectedContact(contacts); };
    SurveyModal<QDialog>(survey_, more);
    window.findChild<QPushButton*>(QString::fromLatin1(command))->click();
  }
  SurveyModal<service::TfrmFirmware>(survey_);
  window.findChild<QPushButton*>(QStringLiteral("btnRadioInfo"))->click();

  // Every other window the main window holds, shown on its own, with those
  // a transfer or a port dialog makes when it starts.
  shell::MakeEditorWindows(window);
  new shell::TfrmRWProg(&window);
  new shell::TfrmUnitIdData(&window);
  new TfrmBuildATString(&window);
  new shell::ProgramRunWindow(QString::fromLatin1(shell::kVokFlasherOutputCaption),
                              QString::fromLatin1(shell::kVokUpdateWaitingText), &window);
  for (QDialog* dialog : window.findChildren<QDialog*>()) {
    if (survey_.Visited(dialog) || qobject_cast<service::AlignWindow*>(dialog)) continue;
    survey_.Visit(*dialog);
    dialog->hide();
  }
  EXPECT_GE(survey_.Views(), 40);
  EXPECT_TRUE(NoFaults(survey_));
  window.close();
}

// Each parameter row the key functions give, on each head's page.
TEST_F(Kt20Windows, TheUserInterfaceKeyRows) {
  auto main = MainWindow();
  SurveyModal<TfrmUserInterface>(survey_, [this](TfrmUserInterface& ui) {
    SurveyKeyFunctions(survey_, ui, 1, 0, "cbKeyFuncRHF1Press");
    SurveyKeyFunctions(survey_, ui, 1, 1, "cbKeyFuncAPress");
    SurveyKeyFunctions(survey_, ui, 1, 2, "cbKeyFuncVOK300F1Press");
    SurveyKeyFunctions(survey_, ui, 1, 3, "cbKeyFuncVOKEmergPress");
    SurveyKeyFunctions(survey_, ui, 2, -1, "cbKeyFuncLoneWrkrAction");
  });
  main->findChild<QPushButton*>(QStringLiteral("btnUserInterface"))->click();
  EXPECT_GE(survey_.Views(), 100);
  EXPECT_TRUE(NoFaults(survey_));
  main->close();
}

// The alignment window of a radio with this calibration layout; the older
// layout (below 4) also runs its modulation wizard.
void Kt20Windows::SurveyAlignment(uint8_t layout) {
  radio_.Poke(28, {layout, 0});
  auto main = MainWindow();
  testing_support::WhenModalIsUp<service::AlignWindow>([this, layout](service::AlignWindow& align) {
    // A chosen frequency enables what depends on it.
    auto items = align.findChild<QWidget*>(QStringLiteral("rbAlignFreq"))->findChildren<QRadioButton*>();
    ASSERT_FALSE(items.isEmpty());
    items[0]->click();
    survey_.Visit(align, QStringLiteral("Alignment layout %1").arg(layout));
    if (layout < 4) {
      SurveyModal<service::AlignWizardWindow>(survey_);
      align.findChild<QPushButton*>(QStringLiteral("btnModCal"))->click();
    }
    align.reject();
  });
  main->findChild<QPushButton*>(QStringLiteral("btnAlign"))->click();
  main->close();
  EXPECT_GE(survey_.Views(), layout < 4 ? 7 : 6);
  EXPECT_TRUE(NoFaults(survey_));
}

TEST_F(Kt20Windows, TheAlignmentWindowOfTheNewerLayout) { SurveyAlignment(4); }
TEST_F(Kt20Windows, TheAlignmentWindowOfTheOlderLayoutAndItsWizard) { SurveyAlignment(3); }

TEST(Kt70FlashWindows, TheMainWindowAndEveryWindowItOpens) {
  testing_support::TempDir folder;
  AnswerEverything dialogs;
  WindowSurvey survey(QStringLiteral("KT70Flash"));
  flashupdate::TfrmKT7719FU window(flashupdate::ParseFlashCommandLine({"/c3", "/d"}, folder.Path() + "/"));
  survey.Visit(window);
  // The end of a failed run, as its log shows it: a report and the rule.
  window.AppendLog("Unable to determine the firmware revision.");
  window.AppendLog(std::string(flashupdate::kLongestLogRule));
  survey.Check(window, window_survey::WindowName(window), QStringLiteral("A failed run's log"));
  // The state box with an update's first caption and its longest.
  for (const char* caption : {"Initialising", "Failed to update dsPIC flash"}) {
    window.SetCaption(caption);
    survey.Check(window, window_survey::WindowName(window), QStringLiteral("State %1").arg(QLatin1String(caption)));
  }
  for (QDialog* dialog : window.findChildren<QDialog*>()) {
    survey.Visit(*dialog);
    dialog->hide();
  }
  EXPECT_GE(survey.Views(), 6);
  EXPECT_TRUE(NoFaults(survey));
  window.close();
}

}  // namespace
