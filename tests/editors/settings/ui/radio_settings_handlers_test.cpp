// The radio settings window's live handlers: key filters, dependent
// controls, steps and labels, page links, the redirect question, the help
// box and the noise polling.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "RadioSettingsWindowFixture.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "editors/settings/SelcallIdents.h"
#include "image/ImageFields.h"
#include "link/AtInitString.h"
#include "link/ui/AtInitStringDialog.h"
#include "qt/WhenModal.h"

namespace radio_settings_test {
namespace {

using image::ImageField;
using platform::DialogResult;
using testing_support::ScriptedDialogs;

// Replaces a line edit's text by typing, key by key.
void Type(QLineEdit* edit, const QString& keys) {
  // Select-all then Backspace empties the field through the key path, so Type(edit, "") clears it
  // and any other text reaches the field one key at a time through its filters.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, keys);
}

TEST_F(RadioSettingsWindowTest, KeyFiltersRefuseWhatAFieldCannotHold) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  struct Case {
    const char* field;
    const char* typed;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"edtRadioIdent", "1a2b3d9c", "1A2B39C"},  // d refused, the rest in capitals, up to 8
      {"edtDtmfTonePeriod", "12x34", "1234"},
      {"edtTxTimeout", "9a99", "999"},           // three digits at most
      {"edtPIN", "12-345678901", "1234567890"},  // ten digits at most
      {"edtStartupMsg", "AB#CD.e_f-g+h", "ABCD.e_f-g+"},
      {"edtATtxNAC", "4x09", "409"},
      {"edtATtxNACHex", "fgA0", "fA0"},
      {"edtATEscChar", "#!", "#"},
  };
  // Both boxes are set first: with the NAC box ticked or the PIN box clear, those fields are
  // disabled and typed keys would not reach them.
  Set(*window, "chkATtxNAC", false);
  Set(*window, "chkEnablePIN", true);
  for (const Case& c : cases) {
    auto* edit = Control<QLineEdit>(*window, c.field);
    Type(edit, c.typed);
    EXPECT_EQ(edit->text(), c.shown) << c.field;
  }
  // A paste with one character a field refuses is refused whole.
  auto* dtmf = Control<QLineEdit>(*window, "edtDtmfTonePeriod");
  dtmf->selectAll();
  // insert goes through the field's validator as one piece, so one refused character keeps the
  // earlier 1234.
  dtmf->insert("12a");
  EXPECT_EQ(dtmf->text(), "1234");
  // Letters typed into a number spin edit do not reach it.
  auto* squelch = Control<QSpinBox>(*window, "udSqlLevel");
  squelch->selectAll();
  QTest::keyClicks(squelch, "x");
  // The spin keeps 9, its value as loaded from the erased image.
  EXPECT_EQ(squelch->value(), 9);
}

TEST_F(RadioSettingsWindowTest, ALoadedTextLongerThanTheTypingLimitIsNotCut) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  // An erased ident shows as F digits, cut here to three.
  Set(*window, "cxSpinEdit_IdentLength", 3);
  auto* ident = Control<QLineEdit>(*window, "edtRadioIdent");
  EXPECT_EQ(ident->text(), "FFF");
  Type(ident, "12345");
  EXPECT_EQ(ident->text(), "123") << "typing stops at the ident length";
  // The three typed digits replace the last three of the eight, so five F's stay ahead of them.
  Set(*window, "cxSpinEdit_IdentLength", 8);
  EXPECT_EQ(ident->text(), "FFFFF123") << "a longer ident shows the hidden digits again";
}

TEST_F(RadioSettingsWindowTest, IdentDigitsFollowTheIdentLengthAndAreTakenOnEveryEdit) {
  ScriptedDialogs dialogs;
  const uint8_t digits[] = {0x12, 0x34, 0x56, 0x78};
  // The digits are packed two to a byte, 12 34 56 78. With the format written below, the field
  // opens on the last five, 45678.
  image.WriteBlock(editors::SelcallIdentAddress(editors::SelcallIdentRadio), digits, kWorking, 4);
  image::WriteField(image, ImageField::SelcallIdentFormat, 0x55, kWorking);
  auto window = Opened();
  auto* ident = Control<QLineEdit>(*window, "edtRadioIdent");
  EXPECT_EQ(ident->text(), "45678");
  Type(ident, "99999");
  // OK by Enter, without leaving the field, stores what was typed.
  QTest::keyClick(ident, Qt::Key_Return);
  Set(*window, "cxSpinEdit_IdentLength", 8);
  // Widening to eight keeps the leading 123 ahead of the five typed 9s.
  EXPECT_EQ(ident->text(), "12399999");
  window->btnOKClick();
  ASSERT_EQ(window->result(), QDialog::Accepted);
  // 0x99993912 carries 12399999 two digits to a byte with 12 in its lowest byte, the same order as
  // the block written above.
  EXPECT_EQ(image.ReadDword(540, kWorking), 0x99993912u);

  auto reopened = Opened();
  // Shortening the ident to 3 pulls the ANI length and the displayed tones down to 3, and it sets
  // the MDC offset to 0 and disables it.
  Set(*reopened, "cxSpinEdit_IdentLength", 3);
  EXPECT_EQ(Read(*reopened, "cxSpinEdit_ANILength"), 3);
  EXPECT_EQ(Control<QSpinBox>(*reopened, "cxSpinEdit_ANILength")->maximum(), 8) << "the model clamps, not the range";
  EXPECT_EQ(Read(*reopened, "cxSpinEdit_NumDispTones"), 3);
  EXPECT_EQ(Read(*reopened, "cxSpinEdit_MDCIdentOffset"), 0);
  EXPECT_FALSE(Control(*reopened, "cxSpinEdit_MDCIdentOffset")->isEnabled());
}

TEST_F(RadioSettingsWindowTest, ATurnOffDelayBeyondItsRangeBecomesTheLongestOnEnter) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  auto* delay = Control<QSpinBox>(*window, "udIgnSenseTurnOffDelay");
  // 240 is the delay the erased image loads.
  EXPECT_EQ(delay->value(), 240);
  Control<QLineEdit>(*window, "edtIgnSenseTurnOffDelay");
  // On Enter a typed value above the top becomes 1440, so 2000 gives 1440, while values in range
  // are kept as typed.
  for (const auto& [typed, value] : std::vector<std::pair<QString, int>>{{"2000", 1440}, {"75", 75}, {"1440", 1440}}) {
    delay->setFocus();
    delay->selectAll();
    QTest::keyClicks(delay, typed);
    QTest::keyClick(delay, Qt::Key_Return);
    EXPECT_EQ(delay->value(), value) << typed.toStdString();
  }
  // A letter typed afterwards is refused and leaves 1440.
  QTest::keyClicks(delay, "x");
  EXPECT_EQ(delay->value(), 1440);
}

TEST_F(RadioSettingsWindowTest, AlarmTimesStepByTheirUnitAndShowIt) {
  ScriptedDialogs dialogs;
  // 601 is not on the on-time's steps and loads as 600, shown as 1 min. An off-time of 100 shows
  // as 10.0 sec, so the values count tenths of a second.
  image::WriteField(image, ImageField::AlarmOutOnTime, 601, kWorking);
  image::WriteField(image, ImageField::AlarmOutOffTime, 100, kWorking);
  auto window = Opened();
  auto* onTime = Control<QSpinBox>(*window, "udAlarmOnTime");
  auto* offTime = Control<QSpinBox>(*window, "udAlarmOffTime");
  EXPECT_EQ(onTime->value(), 600);
  EXPECT_EQ(Control<QLabel>(*window, "lblAlarmOnTime")->text(), "1 min");
  EXPECT_EQ(Control<QLabel>(*window, "lblAlarmOffTime")->text(), "10.0 sec");
  struct Step {
    int before, steps, after;
    const char* label;
  };
  // Each step starts from its before value. 99+1 gives 100. 590 and 600 are one step apart either
  // way. From 600 up a step is a whole minute, so 600 goes to 1200. 65000, about 108.3 min, steps
  // up to the next whole minute, 65400 or 109 min.
  for (const Step& s : std::vector<Step>{{99, 1, 100, "10.0 sec"},
                                         {590, 1, 600, "60 sec"},
                                         {600, 1, 1200, "2 min"},
                                         {600, -1, 590, "59 sec"},
                                         {100, -1, 99, "9.9 sec"},
                                         {65000, 1, 65400, "109 min"}}) {
    Set(*window, "udAlarmOffTime", s.before);
    offTime->stepBy(s.steps);
    EXPECT_EQ(Control<QLabel>(*window, "lblAlarmOffTime")->text(), s.label) << s.before;
    // OK is pressed each round so that the word at 532 shows the value after the step.
    window->btnOKClick();
    EXPECT_EQ(image.ReadWord(532, kWorking), s.after) << s.before;
  }
}

TEST_F(RadioSettingsWindowTest, ScrollBarsShowTheirValueBeside) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  // 50 shows as 500 ms, ten milliseconds per unit, while the two repeat counts show their raw
  // values.
  Set(*window, "hsbAlarmInLeadDelay", 50);
  Set(*window, "hsbAlarmInRepeats", 7);
  Set(*window, "hsbAlarmRepeats", 3);
  EXPECT_EQ(Control<QLabel>(*window, "lblAlarmInLeadDelayValue")->text(), "500 ms");
  EXPECT_EQ(Control<QLabel>(*window, "lblAlarmInRepeatsValue")->text(), "7");
  EXPECT_EQ(Control<QLabel>(*window, "lblAlarmRepeatsValue")->text(), "3");
}

TEST_F(RadioSettingsWindowTest, DependentControlsFollowTheirOptions) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  struct Rule {
    const char* option;
    QVariant on;
    QVariant off;
    std::vector<const char*> enabledWhenOn;
    std::vector<const char*> enabledWhenOff;
  };
  const std::vector<Rule> rules = {
      {"chkAuxPTTEnabled", true, false, {"lblAuxPTTMicSelect", "cbAuxPTTMicSelect"}, {}},
      {"cbPTT_ANI", 1, 2, {"lblPTTANILeadinDelay", "udPTT_ANI_Leadin_Delay", "lblPTTANIms"}, {}},
      {"cbAuxTxLineOption",
       1,
       0,
       {"lblAuxModTapIn", "cbAuxModTapIn", "lblAuxTapInGainLevel", "cbAuxTapInGainLevel", "lblAuxTapInGainLevelVpp"},
       {"cbAuxTxAudioInputLevel", "lblAuxTxAudioInputLevel", "lblAuxTxMicGain", "udAuxTxMicGain", "lblAuxMicGaindB"}},
      {"cbAuxRxAudio",
       1,
       0,
       {"cbAuxTapOutGainLevel", "lblAuxTapOutGainLevel", "cbAuxDemodTapOut", "lblAuxDemodTapOut",
        "lblAuxTapOutGainLevelVpp"},
       {"lblAuxRxSpeakerLevel", "udAuxRxSpeakerLevel", "lblAuxRxSpeakerLeveldB"}},
      {"chkEnablePIN", true, false, {"lblPIN", "edtPIN", "lblLockoutTime", "udLockoutTime", "lblLockoutTimemin"}, {}},
      {"rbEmergBeepVolSetVol", true, false, {"udEmergBeepVolSetVol"}, {}},
  };
  for (const Rule& rule : rules) {
    // Toggling on, off, on tests both directions of each handler and leaves every option on.
    for (bool on : {true, false, true}) {
      Set(*window, rule.option, on ? rule.on : rule.off);
      // A checked radio button in an exclusive group does not uncheck on setChecked(false), so its
      // sibling is checked to turn the option off.
      if (std::string(rule.option) == "rbEmergBeepVolSetVol" && !on) Set(*window, "rbEmergBeepVolUseBeepVol", true);
      for (const char* name : rule.enabledWhenOn) EXPECT_EQ(Control(*window, name)->isEnabled(), on) << name;
      for (const char* name : rule.enabledWhenOff) EXPECT_EQ(Control(*window, name)->isEnabled(), !on) << name;
    }
  }
  // Direct modulation without a tap-in choice takes the first items.
  EXPECT_EQ(Read(*window, "cbAuxTapInGainLevel"), 0);
  EXPECT_EQ(Read(*window, "cbAuxModTapIn"), 0);
}

TEST_F(RadioSettingsWindowTest, IgnitionSenseUnderTheTurnOffDelayIsAnIndicatorOfTheThreeLists) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  auto* indicator = Control<QCheckBox>(*window, "chkTurnOffDelayIgnSense");
  // Neither list starts at 2, so the indicator starts clear. Item 2 of either list ticks it, and
  // it stays disabled throughout.
  Set(*window, "cbGPIO1Options", 0);
  Set(*window, "cbAlarmInPinOptions", 1);
  EXPECT_FALSE(indicator->isChecked());
  EXPECT_FALSE(indicator->isEnabled());
  for (const char* list : {"cbGPIO1Options", "cbAlarmInPinOptions"}) {
    Set(*window, list, 2);
    EXPECT_TRUE(indicator->isChecked()) << list;
    EXPECT_FALSE(indicator->isEnabled()) << list;
    Set(*window, list, 1);
    EXPECT_FALSE(indicator->isChecked()) << list;
  }
  EXPECT_FALSE(Control(*window, "chkPTTClearCallFrom")->isEnabled()) << "no bit holds it";
}

TEST_F(RadioSettingsWindowTest, LinksAndButtonsOpenTheirPagesAndWindows) {
  ScriptedDialogs dialogs;
  std::vector<int> diagrams;
  int ioShown = 0;
  RadioSettingsServices services;
  // The services record which block diagram kind each button asks for and how often the IO levels
  // are shown.
  services.showBlockDiagram = [&diagrams](int kind) { diagrams.push_back(kind); };
  services.showIoLevels = [&ioShown] { ++ioShown; };
  auto window = Opened(25, services);
  Control<QPushButton>(*window, "btnRxTapOutDiagram")->click();
  Control<QPushButton>(*window, "btnTxTapInDiagram")->click();
  Control<QPushButton>(*window, "btnIOInfo")->click();
  // Rx tap-out asks for kind 1 and tx tap-in for kind 2.
  EXPECT_EQ(diagrams, (std::vector<int>{1, 2}));
  EXPECT_EQ(ioShown, 1);

  auto* pages = Control<QTabWidget>(*window, "pcRadioSettings");
  auto* selcallPages = Control<QTabWidget>(*window, "pcSelcallConfig");
  // The link moves the outer tabs to the page holding tsSelcall and the inner selcall tabs to the
  // alarm page.
  Control<QPushButton>(*window, "lblLinkAnalogEmerg")->click();
  EXPECT_TRUE(pages->currentWidget()->isAncestorOf(Control(*window, "tsSelcall")));
  EXPECT_EQ(selcallPages->currentWidget(), Control(*window, "tsSelcallAlarmPage"));
  Control<QPushButton>(*window, "lblLinkEmergOptions")->click();
  EXPECT_TRUE(pages->currentWidget()->isAncestorOf(Control(*window, "tabEmergencyServices")));
}

TEST_F(RadioSettingsWindowTest, TheRedirectAsksAndTheNextShowingOpensOnEmergencyServices) {
  const std::string question = "Save changes before redirecting to 'P25 Settings >> Emergency Services'?";
  ScriptedDialogs dialogs;
  TfrmRadioSettings window;
  // Controls are looked up once, before any Load, and reused across the four Loads below.
  auto* pages = Control<QTabWidget>(window, "pcRadioSettings");
  auto* emergency = Control(window, "tabEmergencyServices");

  window.Load(Context());
  // Cancel keeps the window open with no redirect request.
  dialogs.ExpectMessage(question, DialogResult::Cancel);
  Control<QPushButton>(window, "lblRedirect")->click();
  EXPECT_FALSE(window.RedirectRequested());
  EXPECT_NE(window.result(), QDialog::Accepted);

  dialogs.ExpectMessage(question, DialogResult::No);
  // The squelch change before No shows that No discards edits, since byte 32 keeps its erased 255.
  Set(window, "udSqlLevel", 2);
  Control<QPushButton>(window, "lblRedirect")->click();
  EXPECT_TRUE(window.RedirectRequested());
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_EQ(image.ReadByte(32, kWorking), 255) << "No closes without storing";

  // The next Load clears the request and opens on the Emergency Services page.
  window.Load(Context());
  EXPECT_FALSE(window.RedirectRequested());
  EXPECT_TRUE(pages->currentWidget()->isAncestorOf(emergency));
  // Moving back to page 0 makes the later Load show that it switches pages again after Yes.
  pages->setCurrentIndex(0);

  dialogs.ExpectMessage(question, DialogResult::Yes);
  // Yes stores the same edit, so byte 32 becomes 2 and the window is accepted.
  Set(window, "udSqlLevel", 2);
  Control<QPushButton>(window, "lblRedirect")->click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(image.ReadByte(32, kWorking), 2) << "Yes stores";
  window.Load(Context());
  EXPECT_TRUE(pages->currentWidget()->isAncestorOf(emergency));
}

TEST_F(RadioSettingsWindowTest, HelpFollowsTheControlEnteredAndAPageChangeClearsIt) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  window->show();
  auto* memo = Control<QPlainTextEdit>(*window, "mmoHelp");
  auto* pages = Control<QTabWidget>(*window, "pcRadioSettings");
  // The page holding tsGeneralOptions is two parents up from it.
  pages->setCurrentWidget(Control(*window, "tsGeneralOptions")->parentWidget()->parentWidget());
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(Control(*window, "edtDtmfTonePeriod"), &enter);
  EXPECT_EQ(memo->toPlainText(), "Set DTMF tone period in ms (0..4095).");
  // A label has a help text of its own, different from its field's.
  QApplication::sendEvent(Control(*window, "lblDtmfTonePeriod"), &enter);
  EXPECT_EQ(memo->toPlainText(), "Select the duration of each DTMF tone.");
  QApplication::sendEvent(Control(*window, "edtTxTimeout"), &enter);
  EXPECT_EQ(memo->toPlainText(), "Radio will cease any transmission after this timeout expires (0..255sec).");
  QApplication::sendEvent(Control(*window, "cbPageChannel"), &enter);
  EXPECT_EQ(memo->toPlainText(), "") << "the page channel has no text";

  QApplication::sendEvent(Control(*window, "udFrontMicGain"), &enter);
  EXPECT_FALSE(memo->toPlainText().isEmpty());
  // Switching to page 2 clears the help.
  pages->setCurrentIndex(2);
  EXPECT_EQ(memo->toPlainText(), "");
  QApplication::sendEvent(Control(*window, "udFrontMicGain"), &enter);
  EXPECT_EQ(memo->toPlainText(), "") << "the control served last is not served again";
  // Entering a different control serves help again.
  QApplication::sendEvent(Control(*window, "ud_CTCSS_Hz_NB"), &enter);
  EXPECT_EQ(memo->toPlainText(), "This is the CTCSS transmit deviation on narrowband channels (150..500Hz).");
  // activated is emitted directly, as a user's choice would emit it, so both the item help and the
  // clearing come from the activated handlers.
  emit Control<QComboBox>(*window, "cbRecovery")->activated(1);
  EXPECT_TRUE(memo->toPlainText().startsWith("Configure the recovery method")) << "choosing an item shows its help";
  emit Control<QComboBox>(*window, "cbPageChannel")->activated(0);
  EXPECT_EQ(memo->toPlainText(), "") << "choosing a page channel clears the help";
  window->hide();
}

TEST_F(RadioSettingsWindowTest, NoisePollingShowsEachReadOrQuestionMarksAndStopsOnEveryWayOut) {
  ScriptedDialogs dialogs;
  // readNoise gives 42, then no answer, then 7 on every later call, because the index stops at the
  // last answer.
  std::vector<std::optional<int>> answers = {42, std::nullopt, 7};
  size_t reads = 0;
  RadioSettingsServices services;
  services.readNoise = [&]() -> std::optional<int> {
    const std::optional<int> answer = answers[std::min(reads, answers.size() - 1)];
    ++reads;
    return answer;
  };
  auto window = Opened(25, services);
  auto* noise = Control<QLineEdit>(*window, "editNoiseVolts");
  auto* polling = Control<QCheckBox>(*window, "chkAdcPolling");
  EXPECT_EQ(noise->text(), "");
  polling->click();
  ASSERT_TRUE(window->NoisePolling());
  // The first two reads are driven by hand. The 250 ms timer then makes the third read and more on
  // its own, which QTRY waits for.
  EXPECT_EQ(Control<QTimer>(*window, "Timer1")->interval(), 250);
  window->Timer1Timer();
  EXPECT_EQ(noise->text(), "42");
  window->Timer1Timer();
  EXPECT_EQ(noise->text(), "???");
  QTRY_COMPARE_WITH_TIMEOUT(noise->text(), QString("7"), 2000);
  const size_t readsSoFar = reads;
  QTRY_VERIFY_WITH_TIMEOUT(reads > readsSoFar + 1, 2000);  // the timer keeps polling

  polling->click();
  EXPECT_FALSE(window->NoisePolling());
  // Both ways out, rejecting and OK, start from a fresh Load with polling on. Each must stop
  // polling and untick the box.
  for (auto way : {+[](TfrmRadioSettings& w) { w.reject(); }, +[](TfrmRadioSettings& w) { w.btnOKClick(); }}) {
    window->Load(Context(), services);
    EXPECT_EQ(noise->text(), "") << "a showing clears the box";
    polling->click();
    ASSERT_TRUE(window->NoisePolling());
    way(*window);
    EXPECT_FALSE(window->NoisePolling());
    EXPECT_FALSE(polling->isChecked());
  }
}

TEST_F(RadioSettingsWindowTest, PollingStoppedDuringARadioReadShowsNothingMore) {
  ScriptedDialogs dialogs;
  TfrmRadioSettings* shown = nullptr;
  RadioSettingsServices services;
  // The answer 5 arrives after the window was rejected during the read, so it must not be shown
  // and the timer must be stopped.
  services.readNoise = [&shown]() -> std::optional<int> {
    shown->reject();  // the user closed the window while the radio was read
    return 5;
  };
  auto window = Opened(25, services);
  shown = window.get();
  Control<QCheckBox>(*window, "chkAdcPolling")->click();
  window->Timer1Timer();
  EXPECT_EQ(Control<QLineEdit>(*window, "editNoiseVolts")->text(), "");
  EXPECT_FALSE(window->NoisePolling());
  EXPECT_FALSE(Control<QTimer>(*window, "Timer1")->isActive());
}

TEST_F(RadioSettingsWindowTest, PollingWithoutARadioShowsQuestionMarks) {
  ScriptedDialogs dialogs;
  // Empty services have no noise reader, so a poll shows question marks, as an unanswered read
  // does.
  auto window = Opened(25, {});
  Control<QCheckBox>(*window, "chkAdcPolling")->click();
  window->Timer1Timer();
  EXPECT_EQ(Control<QLineEdit>(*window, "editNoiseVolts")->text(), "???");
}

TEST_F(RadioSettingsWindowTest, TheTwoNacFieldsFollowEachOtherAndTheirBoxes) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  auto* decimal = Control<QLineEdit>(*window, "edtATtxNAC");
  auto* hex = Control<QLineEdit>(*window, "edtATtxNACHex");
  // With the box ticked, both NAC fields and their label are disabled. Unticking shows the erased
  // value as 4095 and FFF.
  EXPECT_TRUE(Read(*window, "chkATtxNAC").toBool()) << "an erased image uses the channel's setting";
  EXPECT_FALSE(decimal->isEnabled());
  EXPECT_FALSE(hex->isEnabled());
  EXPECT_FALSE(Control(*window, "lblATtxNAC")->isEnabled());
  Set(*window, "chkATtxNAC", false);
  EXPECT_EQ(decimal->text(), "4095");
  EXPECT_EQ(hex->text(), "FFF");
  EXPECT_TRUE(hex->isEnabled());
  // Typing into one field rewrites the other: decimal 10 shows hex A, and hex fff shows decimal
  // 4095.
  Type(decimal, "10");
  EXPECT_EQ(hex->text(), "A");
  Type(hex, "fff");
  EXPECT_EQ(decimal->text(), "4095");
  EXPECT_EQ(hex->text(), "fff") << "the typed hex text stays as typed";
  Type(decimal, "0");
  EXPECT_EQ(hex->text(), "");
  EXPECT_EQ(decimal->text(), "") << "0 clears both fields";
  EXPECT_FALSE(Read(*window, "chkATtxNAC").toBool()) << "an emptied field ticks no box";
  window->btnOKClick();
  ASSERT_EQ(window->result(), QDialog::Accepted);
  // The empty field is stored as 4096, one above the largest NAC of 4095.
  EXPECT_EQ(image.ReadWord(806, kWorking), 4096) << "an empty field stores the channel's setting";

  Set(*window, "chkATrxNAC", false);
  // Ticking the rx All box clears both rx fields and disables them, while the rx box stays clear.
  Set(*window, "chkATrxNACAll", true);
  EXPECT_FALSE(Read(*window, "chkATrxNAC").toBool());
  EXPECT_EQ(Control<QLineEdit>(*window, "edtATrxNAC")->text(), "");
  EXPECT_EQ(Control<QLineEdit>(*window, "edtATrxNACHex")->text(), "");
  EXPECT_FALSE(Control(*window, "edtATrxNACHex")->isEnabled());
}

TEST_F(RadioSettingsWindowTest, TheEscapeGuardOutsideItsRangeIsAThousand) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  // Set goes through the spin's value change, so 2550 is turned into 1000 at once, while 2540 is
  // kept.
  Set(*window, "udATEscGuard", 2550);
  EXPECT_EQ(Read(*window, "udATEscGuard"), 1000) << "the up-down's top is refused at once";
  Set(*window, "udATEscGuard", 2540);
  EXPECT_EQ(Read(*window, "udATEscGuard"), 2540);
  auto* guard = Control<QSpinBox>(*window, "udATEscGuard");
  Control<QLineEdit>(*window, "edtATEscGuard");
  // On Enter a typed value outside the range becomes 1000, whether it is above like 3000 or below
  // like 990.
  for (const auto& [typed, value] :
       std::vector<std::pair<QString, int>>{{"3000", 1000}, {"1500", 1500}, {"990", 1000}, {"2540", 2540}}) {
    guard->setFocus();
    guard->selectAll();
    QTest::keyClicks(guard, typed);
    QTest::keyClick(guard, Qt::Key_Return);
    EXPECT_EQ(guard->value(), value) << typed.toStdString();
  }
  window->btnOKClick();
  // The kept 2540 is stored as 254, a tenth of it.
  EXPECT_EQ(image.ReadByte(863, kWorking), 254);
}

TEST_F(RadioSettingsWindowTest, BuildStringTakesTheBuildersTextOnlyWhenAccepted) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  auto* initString = Control<QLineEdit>(*window, "cxMaskEdit_ATInitString");
  initString->setText("ATV1");
  for (bool accept : {false, true}) {
    // The handler runs when the builder comes up modal. It checks that it was handed the window's
    // text, edits it, then accepts or cancels.
    testing_support::WhenModalIsUp<TfrmBuildATString>([accept](TfrmBuildATString& builder) {
      EXPECT_EQ(builder.InitString(), "ATV1");
      builder.SetInitString("ATV1; +GMR?");
      if (accept)
        builder.btnOKClick();
      else
        builder.btnCancelClick();
    });
    Control<QPushButton>(*window, "btnBuildATInitString")->click();
    EXPECT_EQ(initString->text(), accept ? "ATV1; +GMR?" : "ATV1") << accept;
    if (!accept) continue;
    window->btnOKClick();
    // The fifth character of ATV1; +GMR? is ';', stored at offset 4 from 2000, so the text was
    // saved from the field.
    EXPECT_EQ(image.ReadByte(2000 + 4, kWorking), ';');
  }
}

TEST_F(RadioSettingsWindowTest, ValidateStringAnswersWithTheRulesMessageOrThatItIsValid) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  auto* initString = Control<QLineEdit>(*window, "cxMaskEdit_ATInitString");
  auto* validate = Control<QPushButton>(*window, "btnValidateATString");
  struct Case {
    const char* text;
    const char* message;
    platform::DialogIcon icon;
  };
  // A blank text passes as valid, and a text without the AT prefix gets a warning with the rule's
  // message.
  for (const Case& c : {Case{"ATV1; +GMR?; D2002", "AT Init String is valid", platform::DialogIcon::Information},
                        Case{"  ", "AT Init String is valid", platform::DialogIcon::Information},
                        Case{"V1", radiolink::kATMustStartWithAT, platform::DialogIcon::Warning}}) {
    initString->setText(c.text);
    // Each answer is expected with the window's own title, Radio Settings.
    dialogs.ExpectMessage(c.message, DialogResult::Ok, std::string("Radio Settings"));
    validate->click();
    ASSERT_FALSE(dialogs.Prompts().empty());
    EXPECT_EQ(dialogs.Prompts().back().icon, c.icon) << c.text;
  }
}

TEST_F(RadioSettingsWindowTest, ThePinIsMarkedWhileItIsAskedForAndNotFourToTenDigits) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  auto* pin = Control<QLineEdit>(*window, "edtPIN");
  // The error property is set only while the PIN box is ticked and the PIN is not 4 to 10 digits.
  // Unticking clears it even for an empty PIN.
  EXPECT_FALSE(pin->property("error").toBool());
  Set(*window, "chkEnablePIN", true);
  EXPECT_TRUE(pin->property("error").toBool()) << "an empty PIN is an error";
  Type(pin, "123");
  EXPECT_TRUE(pin->property("error").toBool());
  Type(pin, "1234");
  EXPECT_FALSE(pin->property("error").toBool());
  Type(pin, "");
  Set(*window, "chkEnablePIN", false);
  EXPECT_FALSE(pin->property("error").toBool());
}

TEST_F(RadioSettingsWindowTest, EmptiedFieldsAreRefusedOrTakeTheirDefaultsAtOk) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  Set(*window, "chkEnablePIN", true);
  Type(Control<QLineEdit>(*window, "edtPIN"), "");
  Type(Control<QLineEdit>(*window, "edtRadioIdent"), "");
  Type(Control<QLineEdit>(*window, "edtTxTimeout"), "");
  Type(Control<QLineEdit>(*window, "edtDtmfTonePeriod"), "");
  // All problems come in one message, one per line, in this order; the empty time-out is not among
  // them.
  dialogs.ExpectMessage(
      "DTMF Tone Period is out of range (0..4095 ms)\n"
      "Passcode is invalid - please enter 4-10 digits,\nor uncheck 'Enable passcode' to allow no passcode\n"
      "Radio Ident value error, must be 8 digits\n",
      DialogResult::Ok, std::string("Radio Settings"));
  window->btnOKClick();
  // A refused OK leaves the window open, so fixing the fields and pressing OK again on the same
  // window is accepted.
  EXPECT_NE(window->result(), QDialog::Accepted);
  Set(*window, "chkEnablePIN", false);
  Type(Control<QLineEdit>(*window, "edtRadioIdent"), "12345678");
  Type(Control<QLineEdit>(*window, "edtDtmfTonePeriod"), "100");
  window->btnOKClick();
  ASSERT_EQ(window->result(), QDialog::Accepted);
  // 180 in byte 33 is the default time-out, written even though the field was left empty.
  EXPECT_EQ(image.ReadByte(33, kWorking), 180) << "an empty time-out stores its default";
}

TEST_F(RadioSettingsWindowTest, UserStorageShowsAsHexAndTextAndAnImportReplacesIt) {
  ScriptedDialogs dialogs;
  testing_support::TempDir folder;
  const std::string file = folder.File("storage.bin");
  // The file holds two bytes, AB.
  std::ofstream(file, std::ios::binary) << "AB";
  auto window = Opened();
  auto* hex = Control<QPlainTextEdit>(*window, "mmoUserStorageData");
  auto* text = Control<QPlainTextEdit>(*window, "mmoUserStorageASCII");
  QStringList lines = hex->toPlainText().split('\n');
  // The hex view shows 16 lines of 16 bytes, and erased storage reads FF throughout.
  ASSERT_EQ(lines.size(), 16);
  EXPECT_EQ(lines[0], QString("FF ").repeated(16));
  dialogs.ExpectOpenFile(file).ExpectMessage("Read User Storage file ok: 2 bytes");
  Control<QPushButton>(*window, "btnImportUSFile")->click();
  lines = hex->toPlainText().split('\n');
  // The two bytes are followed by 00 rather than the erased FF, so the import replaces the data
  // rather than overlaying it.
  EXPECT_EQ(lines[0], "41 42 " + QString("00 ").repeated(14));
  EXPECT_TRUE(text->toPlainText().startsWith("AB"));
  // The text view keeps the same 16 lines.
  EXPECT_EQ(text->toPlainText().split('\n').size(), 16);
}

}  // namespace
}  // namespace radio_settings_test
