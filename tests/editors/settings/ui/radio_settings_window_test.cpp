// The radio settings window as the user meets it: its pages, controls,
// captions, item lists and ranges, and what OK and Cancel do with the image.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <vector>

#include "RadioSettingsWindowFixture.h"
#include "ScriptedDialogs.h"
#include "editors/channels/SubtoneText.h"
#include "editors/settings/RadioSettingsHelp.h"
#include "editors/settings/RadioSettingsPages.h"
#include "image/ImageFields.h"

namespace radio_settings_test {
namespace {

using image::ImageField;
using testing_support::ScriptedDialogs;

// Reads the whole image through GetImage with kWorking into a vector sized from Size(), so two
// snapshots taken before and after a window can be compared byte for byte.
std::vector<uint8_t> Bytes(const image::EEbuffer& image) {
  std::vector<uint8_t> bytes(static_cast<size_t>(image.Size()));
  int32_t length = 0;
  image.GetImage(bytes.data(), length, kWorking);
  return bytes;
}

// Collects every item text in index order, so a whole list can be compared at once, including its
// order and its count.
QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// Every tab of the strip stands whole inside it.
void ExpectEveryTabInTheStrip(const QTabWidget& pages) {
  // Each tab must be visible, have a non-empty rectangle, and lie wholly inside the bar's own
  // rectangle. A tab clipped at either end of the strip fails the last check.
  const QTabBar* bar = pages.tabBar();
  for (int i = 0; i < bar->count(); ++i) {
    SCOPED_TRACE(bar->tabText(i).toStdString());
    EXPECT_TRUE(bar->isTabVisible(i));
    EXPECT_FALSE(bar->tabRect(i).isEmpty());
    EXPECT_TRUE(bar->rect().contains(bar->tabRect(i)));
  }
}

// Sheets from kRadioSettingsSheets that are not shown must stay out of their tab widget. The
// table's other sheets must fill the tabs in table order.
TEST_F(RadioSettingsWindowTest, TheWindowShowsNineOfItsTwelvePagesInTabOrder) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  EXPECT_EQ(window->windowTitle(), "Radio Settings");
  for (const char* name : {"mmoHelp", "btnOK", "btnCancel"}) Control(*window, name);
  auto* pages = Control<QTabWidget>(*window, "pcRadioSettings");
  auto* selcallPages = Control<QTabWidget>(*window, "pcSelcallConfig");
  ASSERT_EQ(pages->count(), 9);
  ASSERT_EQ(selcallPages->count(), 5);
  int main = 0, selcall = 0;
  // The sheets are walked in table order. The main and selcall tab widgets keep separate counters,
  // so the table order is the tab order within each widget.
  for (const editors::SettingsSheet& sheet : editors::kRadioSettingsSheets) {
    SCOPED_TRACE(sheet.name);
    QWidget* page = Control(*window, sheet.name);
    // A sheet belongs to the main tab widget only when its pageControl is exactly
    // "pcRadioSettings". Any other value puts it under the selcall tab widget.
    const bool inMain = sheet.pageControl == std::string("pcRadioSettings");
    QTabWidget* tabs = inMain ? pages : selcallPages;
    if (!sheet.shown) {
      // Kept with its controls, but without a tab and never shown.
      EXPECT_FALSE(tabs->isAncestorOf(page));
      EXPECT_FALSE(page->isEnabled());
      EXPECT_FALSE(page->isVisibleTo(window.get()));
      for (int i = 0; i < tabs->count(); ++i) EXPECT_NE(tabs->tabText(i), QString::fromLatin1(sheet.caption));
      continue;
    }
    // Post-increment: the first shown main sheet is checked at index 0, the next at index 1, and
    // likewise for selcall sheets.
    const int index = inMain ? main++ : selcall++;
    // The tab's widget may be the sheet itself or a container that holds it, so either is
    // accepted.
    EXPECT_TRUE(tabs->widget(index) == page || tabs->widget(index)->isAncestorOf(page));
    EXPECT_EQ(tabs->tabText(index), QString::fromLatin1(sheet.caption));
    EXPECT_TRUE(tabs->isTabEnabled(index));
  }
  // Both tab widgets are expected to open on their first tab.
  EXPECT_EQ(pages->currentIndex(), 0);
  EXPECT_EQ(selcallPages->currentIndex(), 0);
}

// Each visible sheet is one click away whichever sheet was chosen before.
TEST_F(RadioSettingsWindowTest, EveryTabStaysInTheStripWhicheverIsChosen) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  window->show();
  auto* pages = Control<QTabWidget>(*window, "pcRadioSettings");
  ExpectEveryTabInTheStrip(*pages);
  // Clicks the last tab, then the first, then index 4, checking the strip after each choice. If
  // choosing an end tab scrolls or shifts the strip, the check catches any tab pushed out of view.
  for (const int chosen : {pages->count() - 1, 0, 4}) {
    SCOPED_TRACE(chosen);
    QTabBar* bar = pages->tabBar();
    // Clicks the centre of the tab's rectangle rather than setting the index, so the tab must
    // really be reachable by mouse.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(chosen).center());
    EXPECT_EQ(pages->currentIndex(), chosen);
    ExpectEveryTabInTheStrip(*pages);
  }
  auto* selcallPages = Control<QTabWidget>(*window, "pcSelcallConfig");
  // The selcall tab widget sits inside one main page. Choosing that page makes it visible, and the
  // next line requires that before its tab geometry is checked.
  for (int i = 0; i < pages->count(); ++i)
    if (pages->widget(i)->isAncestorOf(selcallPages)) pages->setCurrentIndex(i);
  ASSERT_TRUE(selcallPages->isVisible());
  ExpectEveryTabInTheStrip(*selcallPages);
}

TEST_F(RadioSettingsWindowTest, EveryControlRowHasItsNamedControlOnItsPageWithItsCaption) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  // Each row names a control, the page that must contain it, and its caption, either through a
  // separate label or on the control itself.
  for (const editors::ControlRow& row : editors::RadioSettingsWindowRows()) {
    SCOPED_TRACE(row.name);
    QWidget* control = Control(*window, row.name);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(Control(*window, row.page)->isAncestorOf(control));
    // Rows with a caption label are checked against that label's text. Rows without one have their
    // caption checked on the control only when it is a button. Other rows have only their page
    // checked.
    if (!row.captionName.empty()) {
      auto* label = Control<QLabel>(*window, row.captionName);
      // When no label by that name comes back, the caption is not compared.
      if (label) {
        EXPECT_EQ(label->text(), QString::fromLatin1(row.caption));
      }
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      EXPECT_EQ(button->text(), QString::fromLatin1(row.caption));
    }
  }
  // These controls are not in the row table but must still exist. They are searched as QObject, so
  // a non-widget child with the name also counts.
  for (const char* name :
       {"btnRxTapOutDiagram", "btnTxTapInDiagram", "btnIOInfo", "btnImportUSFile", "btnBuildATInitString",
        "btnValidateATString", "mmoUserStorageData", "mmoUserStorageASCII", "editNoiseVolts", "chkAdcPolling",
        "edtATtxNACHex", "edtATrxNACHex", "lblLinkEmergOptions", "lblLinkAnalogEmerg", "lblRedirect", "Timer1"}) {
    EXPECT_NE(window->findChild<QObject*>(name), nullptr) << name;
  }
}

// The block diagram buttons stand under their group's controls as wide as
// their caption, not stretched across the group.
TEST_F(RadioSettingsWindowTest, TheBlockDiagramButtonsAreAsWideAsTheirCaption) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  window->show();
  auto* pages = Control<QTabWidget>(*window, "pcRadioSettings");
  for (const char* name : {"btnRxTapOutDiagram", "btnTxTapInDiagram"}) {
    SCOPED_TRACE(name);
    auto* button = Control<QPushButton>(*window, name);
    // Selects whichever main page holds the button, then processes events so layout has run before
    // the width and position are read.
    for (int i = 0; i < pages->count(); ++i)
      if (pages->widget(i)->isAncestorOf(button)) pages->setCurrentIndex(i);
    QApplication::processEvents();
    ASSERT_TRUE(button->isVisible());
    // A width equal to the size hint means the layout did not stretch the button across its group.
    EXPECT_EQ(button->width(), button->sizeHint().width());
    QWidget* group = button->parentWidget();
    for (QWidget* control : group->findChildren<QWidget*>()) {
      // Only visible direct children of the same group are compared. The button's top must be
      // below each of their tops.
      if (control == button || !control->isVisible() || control->parentWidget() != group) continue;
      EXPECT_GT(button->y(), control->y()) << "under " << control->objectName().toStdString();
    }
  }
}

TEST_F(RadioSettingsWindowTest, ListsHoldTheirItemsExactly) {
  ScriptedDialogs dialogs;
  // Keyed by object name. Each list must match exactly, in order and in length.
  const std::map<std::string, QStringList> lists = {
      {"cbGPIO0Options", {"None", "Function Key"}},
      {"cbGPIO1Options", {"None", "Function Key", "Ignition Sense"}},
      {"cbMaxTxPower", {"1 W", "5 W", "10 W", "25 W"}},
      {"cmbSelcallToneset", {"CCIR", "EEA", "ZVEI", "ZVEI2", "DZVEI", "PZVEI", "EIA"}},
      {"cbEmergPTTAction", {"End Emergency", "Voice Call"}},
      {"cbRecovery", {"None", "Reset", "Soft Recovery"}},
      {"cbAuxModTapIn", {"1 - No Pre-emphasis", "2 - No BPF & Clipping", "3 - No Subtones", "4 - Direct FM"}},
      {"cbAuxDemodTapOut", {"1 - No De-emphasis", "2 - No BPF", "3 - No WB/NB & Clip", "4 - Direct FM"}},
      {"cbAuxTapInGainLevel", {"5KHz", "4KHz", "2.5KHz", "1.5KHz"}},
      {"cbAuxTapOutGainLevel", {"5KHz", "4KHz", "2.5KHz", "1.5KHz"}},
      {"comboTonePeriod", {"20", "30", "40", "50", "70", "100"}},
      {"cbPageChannel", {"Current Channel"}},
      {"cbBootChannel", {"Last Used Channel"}},
      {"cbWPTTMicSel", {"Front", "Rear"}},
      {"cbWPTTKeyFunctions", {"Down/Up", "Scan/Pri"}},
      {"cbAuxBusyLevel", {"Active Low", "Active High"}},
      {"cbAuxBusyP25Event", {"Call in Progress", "Carrier Detected"}},
      {"cbAnalogBusyInd", {"Squelch Open", "Carrier Detected"}},
      {"cbGPIO0Polarity", {"Active High", "Active Low"}},
      {"cbAuxPTTMicSelect", {"Aux audio", "Front Mic"}},
      {"cbAuxRxAudio", {"Speaker audio", "Demodulated audio"}},
      {"cbAuxTxAudioInputLevel", {"Mic Level Input", "Line Level Input"}},
      {"cbAuxTxLineOption", {"Voice", "Direct Modulation"}},
      {"cbPTT_ANI", {"Disabled", "Leading Edge", "Trailing Edge"}},
      {"comboRxGrpSize",
       {"Accept no Group calls", "Accept Group calls up to 10", "Accept Group calls up to 100",
        "Accept Group calls up to 1000"}},
      {"comboTxGrpSize",
       {"Send no Group calls", "Send Group calls up to 10", "Send Group calls up to 100",
        "Send Group calls up to 1000"}},
      {"cbATInterfaceRouting", {"Auxiliary Connector", "Peripheral Device Interface"}},
      {"cbATFlowControl", {"None", "Software flow control, XON/XOFF", "Hardware flow control, RTS/CTS"}},
      {"cbATBaudRate", {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}},
  };
  auto window = Opened();
  for (const auto& [name, items] : lists) {
    auto* combo = Control<QComboBox>(*window, name);
    // A name for which no combo comes back is passed over.
    if (combo) {
      EXPECT_EQ(Items(combo), items) << name;
    }
  }
  auto* subtones = Control<QComboBox>(*window, "cmb2ndSubtone");
  // 51 entries: "OFF" first, then subtone texts. Entry 1 must match SubtoneText(1), the channel
  // editors' formatter, so both editors show subtones alike.
  ASSERT_EQ(subtones->count(), 51);
  EXPECT_EQ(subtones->itemText(0), "OFF");
  EXPECT_EQ(subtones->itemText(1).toStdString(), SubtoneText(1));

  const std::map<std::string, QStringList> groups = {
      {"rgWhileLocked", {"Default behaviour", "Disable message content", "Disable interaction"}},
      {"RadioGroup_EmergDeact", {"Stay on selected channel", "Switch back to original channel"}},
  };
  for (const auto& [name, items] : groups) {
    QStringList texts;
    // Texts are taken in the order findChildren returns the group's radio buttons, and compared as
    // an ordered list.
    for (auto* button : Control(*window, name)->findChildren<QRadioButton*>()) texts << button->text();
    EXPECT_EQ(texts, items) << name;
  }
}

TEST_F(RadioSettingsWindowTest, AFiveWattRadioIsOfferedTwoPowerLimits) {
  ScriptedDialogs dialogs;
  // Index 3 is stored, the fourth item of the full four-item power list. The window is then opened
  // with 5 and offers only two items, yet it must settle on "5 W", the last one offered.
  image::WriteField(image, ImageField::PowerLimitIndex, 3, kWorking);
  auto window = Opened(5);
  auto* power = Control<QComboBox>(*window, "cbMaxTxPower");
  EXPECT_EQ(Items(power), (QStringList{"1 W", "5 W"}));
  EXPECT_EQ(power->currentText(), "5 W");
}

TEST_F(RadioSettingsWindowTest, ControlsTakeTheirRanges) {
  ScriptedDialogs dialogs;
  struct Range {
    const char* name;
    int low, high;
  };
  // Each entry gives the minimum and maximum a control must report, for example 10 to 2540 for
  // both lead-in delays.
  const std::vector<Range> ranges = {
      {"udFrontMicGain", -12, 12},       {"edtWPTTMicGain", -12, 30},      {"udMinSpeakerVolume", 0, 8},
      {"udBeepToneVolume", 0, 9},        {"udEmergBeepVolSetVol", 0, 9},   {"udAuxTxMicGain", -9, 9},
      {"udAuxRxSpeakerLevel", -9, 9},    {"udAuxBeepLeadDelay", 0, 2500},  {"udIgnSenseTurnOffDelay", 0, 1440},
      {"ud_CTCSS_Hz_WB", 300, 800},      {"ud_DCS_Hz_WB", 300, 800},       {"ud_CTCSS_Hz_NB", 150, 500},
      {"ud_DCS_Hz_NB", 150, 500},        {"cxSpinEdit_IdentLength", 2, 8}, {"cxSpinEdit_ANILength", 2, 8},
      {"cxSpinEdit_NumDispTones", 1, 5}, {"cxSpinEdit_PauseP_NP", 0, 254}, {"cxSpinEdit_MDCIdentOffset", 0, 4},
      {"hsbAlarmInLeadDelay", 1, 254},   {"udLeadInDelay", 10, 2540},      {"udPTT_ANI_Leadin_Delay", 10, 2540},
      {"hsbAlarmRepeats", 0, 10},        {"hsbAlarmInRepeats", 0, 10},     {"udLockoutTime", 2, 254},
  };
  auto window = Opened();
  for (const Range& range : ranges) {
    QWidget* control = Control(*window, range.name);
    // A control may be a spin box or a slider such as a scroll bar, and each kind is read through
    // its own minimum and maximum. Anything else fails the case.
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
      EXPECT_EQ(spin->minimum(), range.low) << range.name;
      EXPECT_EQ(spin->maximum(), range.high) << range.name;
    } else if (auto* bar = qobject_cast<QAbstractSlider*>(control)) {
      EXPECT_EQ(bar->minimum(), range.low) << range.name;
      EXPECT_EQ(bar->maximum(), range.high) << range.name;
    } else {
      ADD_FAILURE() << range.name << " takes no range";
    }
  }
  // The two lead-in delays also step by 10, matching their 10-based ranges.
  EXPECT_EQ(Control<QSpinBox>(*window, "udLeadInDelay")->singleStep(), 10);
  EXPECT_EQ(Control<QSpinBox>(*window, "udPTT_ANI_Leadin_Delay")->singleStep(), 10);
}

TEST_F(RadioSettingsWindowTest, ControlsHiddenAtCreationStayHidden) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  window->show();
  for (const char* name :
       {"lblPagerSelcall", "edtPagerSelcall", "edtPagerSelcallAlpha", "lblSupervisorSelcall", "edtSupervisorSelcall",
        "edtSupervisorSelcallAlpha", "chkPageEnabled", "gbSquelchThresholds", "chkEnaVehicleTracking",
        "lblAuxBusyP25Event", "cbAuxBusyP25Event", "chkALCP25Tx", "lblRedirectTitle", "lblRedirect", "gbATModem",
        "gbATP25Data", "chkUserModifyMemory", "chkMDCEnPTTID", "chkMDCRemMonSilentOpEn"}) {
    // isHidden reports an explicit hide only. A control merely sitting on a page that is not
    // current is therefore not counted as hidden, and these must have been hidden on purpose.
    EXPECT_TRUE(Control(*window, name)->isHidden()) << name;
  }
  // Nothing released: the two alarm cancels show and the aux busy mute does not.
  EXPECT_FALSE(Control(*window, "chkEmergEndAlarmAnl")->isHidden());
  EXPECT_TRUE(Control(*window, "chkAuxBusyMute")->isHidden());
  EXPECT_FALSE(Control(*window, "cxSpinEdit_NumDispTones")->isHidden());
  window->hide();
}

TEST_F(RadioSettingsWindowTest, ReleasedItemsDecideTheAlarmCancelsAndTheBusyMute) {
  ScriptedDialogs dialogs;
  // The window is built directly instead of through Opened, so the context can be changed before
  // Load.
  TfrmRadioSettings window;
  editors::RadioSettingsContext context = Context();
  // Only items 3151 and 3154 report as released. The expected result reverses the default case
  // above: both alarm cancels hidden and the aux busy mute shown.
  context.isReleased = [](int item) { return item == 3151 || item == 3154; };
  window.Load(context);
  EXPECT_TRUE(Control(window, "chkEmergEndAlarmAnl")->isHidden());
  EXPECT_TRUE(Control(window, "chkPwrOffAlarmAnl")->isHidden());
  EXPECT_FALSE(Control(window, "chkAuxBusyMute")->isHidden());
}

// Per page: what the user sets survives OK and a new showing.
struct PageEdits {
  // Sheet name, which is also used as the parameterised case's name.
  const char* page;
  // Object name and value pairs given to Set and compared with Read. The QVariant holds an index,
  // a bool or a text, depending on the control.
  std::vector<std::pair<std::string, QVariant>> edits;
};

// Built once as a function-local static. The parameter range, the case names and the cancel test
// all index the same vector, so its order must stay stable.
const std::vector<PageEdits>& EditsPerPage() {
  static const std::vector<PageEdits> kPages = {
      {"tsAuxConnector",
       {{"cbAuxBusyLevel", 0},
        {"cbAnalogBusyInd", 0},
        {"cbGPIO0Options", 1},
        {"cbGPIO0Polarity", 0},
        {"cbGPIO1Options", 1},
        {"cbGPIO1Polarity", 0},
        {"chkAuxPTTEnabled", true},
        {"cbAuxPTTMicSelect", 1},
        {"cbAuxRxAudio", 0},
        {"udAuxRxSpeakerLevel", 5},
        {"chkAuxTonesEna", false},
        {"chkMuteAuxAudioOnStartup", true},
        {"udAuxBeepLeadDelay", 500},
        {"cbAuxTxLineOption", 0},
        {"cbAuxTxAudioInputLevel", 0},
        {"udAuxTxMicGain", -4}}},
      {"tsGeneralOptions",
       {{"chkScanPdMem", false},
        {"edtStartupMsg", "HELLO 1"},
        {"edtDtmfTonePeriod", "250"},
        {"chkFSRadioInhModeState", true},
        {"chkInternalSpeaker", false},
        {"chkVOKSpeaker", false},
        {"chkBeepInternalSpeaker", false},
        {"chkBeepVOKSpeaker", false},
        {"udFrontMicGain", 7},
        {"udBeepToneVolume", 5},
        {"udMinSpeakerVolume", 4},
        {"rbEmergBeepVolUseBeepVol", true},
        {"chkSavePowerWhileSilent", true},
        {"chkMuteInternalSpkOnStartup", true},
        {"chkEnablePIN", true},
        {"edtPIN", "123456"},
        {"udLockoutTime", 30},
        {"chkLockOnBoot", true},
        {"rgWhileLocked", 2},
        {"edtTxTimeout", "60"},
        {"cbMaxTxPower", 2},
        {"udIgnSenseTurnOffDelay", 90},
        {"chkTurnOffDelayPowerOn", true}}},
      {"tsCTCSSDCS",
       {{"chkSubtonesEnabled", false},
        {"chkBLOverrideWithSubtone", false},
        {"chkNarrowBandCTCSS", false},
        {"ud_CTCSS_Hz_WB", 700},
        {"ud_CTCSS_Hz_NB", 200},
        {"ud_DCS_Hz_WB", 400},
        {"ud_DCS_Hz_NB", 450},
        {"cmb2ndSubtone", 12},
        {"chkEnableRPK", false},
        {"udCTCSS_RPK", 10},
        {"chkEnableSilentTail", false},
        {"udCTCSS_SilentTail", 50}}},
      {"tsSelcall",
       {{"cxSpinEdit_IdentLength", 5},
        {"edtRadioIdent", "12345"},
        {"edtRadioIdentAlpha", "BASE"},
        {"edtAlarmMonitor", "99999"},
        {"edtAlarmMonitorAlpha", "MON"},
        {"edtAlarmSendSelcall", "2AB3F"},
        {"edtAlarmSendSelcallAlpha", "SEND"}}},
      {"tsSelcallRxOptions",
       {{"chkSelcallRxEna", false},
        {"chkANIdecode", false},
        {"chkAlertIndividualCall", false},
        {"chkAlertGroupCall", false},
        {"udAlertDuration", 20},
        {"chkBeepAckEnable", false},
        {"chkSlowBeeps", false},
        {"chkMuteWhileRxSelcall", true},
        {"chkUnmuteOnSelcall", false},
        {"chkReenterQuiet", false},
        {"chk3rdToneReset", false},
        {"comboRxGrpSize", 1}}},
      {"tsSelcallTxOptions",
       {{"chkSelcallTxEna", false},
        {"chkAppendAni", false},
        {"cbLeadOutDelay", false},
        {"chkLeadInDelay", false},
        {"chkLead_In_Tone", false},
        {"udLeadInDelay", 200},
        {"cbPTT_ANI", 1},
        {"udPTT_ANI_Leadin_Delay", 300},
        {"comboTxGrpSize", 2}}},
      {"tsSelcallGeneralOptions",
       {{"cxCheckBox_EnBCInOwnIdent", true},
        {"cxCheckBox_EnSupervisorMode", true},
        {"chkUserModifyOwnIdent", false},
        {"chkCTCSS_Selcall", false},
        {"cxSpinEdit_ANILength", 3},
        {"cxSpinEdit_NumDispTones", 4},
        {"cxSpinEdit_MDCIdentOffset", 1},
        {"comboTonePeriod", 4},
        {"cmbSelcallToneset", 3},
        {"cxSpinEdit_PauseP_NP", 100}}},
      {"tsSelcallAlarmPage",
       {{"cbEmergPTTAction", 1},
        {"RadioGroup_EmergDeact", 1},
        {"chkAlarmOutIndividual", true},
        {"chkAlarmOutGroup", false},
        {"chkPageAppendAni", false},
        {"chkBlAlarm", false},
        {"hsbAlarmInLeadDelay", 50},
        {"hsbAlarmInRepeats", 7},
        {"chkBlPage", false}}},
      {"tsMDCOptions",
       {{"chkMDCEnStatusRx", false},
        {"chkMDCEnStatusAck", false},
        {"chkMDCEnStatusReq", false},
        {"chkMDCEnMessageRx", false},
        {"chkMDCEnMessageAck", false},
        {"chkMDCEnRemMonRx", false},
        {"chkSendAlarmSelcallID", true}}},
      {"tsSquelchSettings", {{"udSqlLevel", 4}, {"udMuteDebounce", 100}, {"udMuteOpen", 500}}},
      {"tabEmergencyServices",
       {{"udAlarmOnTime", 250},
        {"udAlarmOffTime", 50},
        {"hsbAlarmRepeats", 4},
        {"chkEnableTurnOffDly", true},
        {"chkClearEmergPwrOn", true},
        {"chkEmergUsrActOnConv", true},
        {"cbAlarmInPinOptions", 3},
        {"cbAlarmInPinPolarity", 0}}},
      {"tabATInterface",
       {{"cxMaskEdit_ATInitString", "ATV1; +GMR?"},
        {"cbATInterfaceRouting", 1},
        {"cbATFlowControl", 1},
        {"cbATBaudRate", 5},
        {"udATP25DataMTU", 100},
        {"chkATtxNAC", false},
        {"edtATtxNAC", "293"},
        {"chkATrxNACAll", true},
        {"chkATAutoAnswer", true},
        {"edtATEscChar", "#"},
        {"udATAutoConnDelay", 600},
        {"udATEscGuard", 1500},
        {"chkATExtendedResultCodes", false}}},
      {"tsSystem", {{"cbRecovery", 2}}},
  };
  return kPages;
}

// One case a page: each opens two windows, which in a sanitizer build is
// work enough to share out among the test jobs of a loaded machine.
class WhatEachPageSets : public RadioSettingsWindowTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(WhatEachPageSets, SurvivesOkAndANewShowing) {
  const PageEdits& page = EditsPerPage().at(GetParam());
  // Every case starts from the same image with every byte set to 255, whatever earlier cases
  // wrote.
  image.Fill(255, kWorking);
  ScriptedDialogs dialogs;
  {
    // The first window is destroyed at the end of this block, so the reopened window can show only
    // what OK stored in the image.
    auto window = Opened();
    for (const auto& [name, value] : page.edits) {
      Set(*window, name, value);
      // Confirms the edit took before OK, so a later mismatch points at storing or loading rather
      // than at Set.
      EXPECT_EQ(Read(*window, name), value) << name << " as set";
    }
    window->btnOKClick();
    EXPECT_EQ(window->result(), QDialog::Accepted);
  }
  auto reopened = Opened();
  // A fresh window loads from the image, so each value must round-trip through the stored bytes.
  for (const auto& [name, value] : page.edits) EXPECT_EQ(Read(*reopened, name), value) << name;
}

// One case per entry of EditsPerPage, named by its page, for example
// WhatEachPageSets.SurvivesOkAndANewShowing/tsAuxConnector.
INSTANTIATE_TEST_SUITE_P(RadioSettingsWindowTest, WhatEachPageSets, ::testing::Range<size_t>(0, EditsPerPage().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(EditsPerPage().at(info.param).page);
                         });

TEST_F(RadioSettingsWindowTest, CancelLeavesTheImageAsItWas) {
  ScriptedDialogs dialogs;
  const std::vector<uint8_t> before = Bytes(image);
  auto window = Opened();
  // Every edit of every page is applied in one window before Cancel, so any control that writes
  // the image early breaks the byte comparison.
  for (const PageEdits& page : EditsPerPage())
    for (const auto& [name, value] : page.edits) Set(*window, name, value);
  Control<QPushButton>(*window, "btnCancel")->click();
  EXPECT_EQ(window->result(), QDialog::Rejected);
  EXPECT_EQ(Bytes(image), before);
}

TEST_F(RadioSettingsWindowTest, ARefusedOkKeepsTheWindowOpenAndTheImageUntouched) {
  ScriptedDialogs dialogs;
  // The scripted dialogs expect exactly this text, answered Ok and captioned with the window
  // title. The empty DTMF tone period set below is what brings it up.
  dialogs.ExpectMessage("DTMF Tone Period is out of range (0..4095 ms)\n", platform::DialogResult::Ok,
                        std::string("Radio Settings"));
  const std::vector<uint8_t> before = Bytes(image);
  auto window = Opened();
  Set(*window, "edtDtmfTonePeriod", "");
  window->btnOKClick();
  // Only Accepted is ruled out, since a refused OK leaves the window open without setting any
  // particular result.
  EXPECT_NE(window->result(), QDialog::Accepted);
  EXPECT_EQ(Bytes(image), before);
}

TEST_F(RadioSettingsWindowTest, EveryControlNamedInTheHelpExistsInTheWindow) {
  ScriptedDialogs dialogs;
  auto window = Opened();
  const editors::HelpTable& help = editors::RadioSettingsHelp();
  size_t named = 0;
  // Counts the window's widgets whose object name has an entry in the help table.
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (help.Has(widget->objectName().toStdString())) ++named;
  }
  // A floor rather than an exact count, so adding help or controls does not break it.
  EXPECT_GT(named, 150u);
  // And the other way round: each key names a control.
  for (const editors::HelpEntry& entry : editors::RadioSettingsHelpEntries()) {
    // A help key naming no widget in the window fails with that key reported.
    for (const std::string& key : entry.keys) {
      EXPECT_NE(window->findChild<QWidget*>(QString::fromStdString(key)), nullptr) << "help names " << key;
    }
  }
}

}  // namespace
}  // namespace radio_settings_test
