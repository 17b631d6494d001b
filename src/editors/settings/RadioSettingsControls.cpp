#include "editors/settings/RadioSettingsControls.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editors/settings/RadioSettingsCodecs.h"
#include "editors/settings/RadioSettingsOptionBits.h"
#include "editors/settings/RadioSettingsValueFields.h"

namespace editors {

namespace {

using Items = std::vector<std::string>;

const std::map<std::string, Items>& ComboItems() {
  static const std::map<std::string, Items> items = {
      {"cbGPIO0Options", {"None", "Function Key"}},
      {"cbGPIO1Options", {"None", "Function Key", "Ignition Sense"}},
      {"cbMaxTxPower", {"1 W", "5 W", "10 W", "25 W"}},  // the model offers the first two on radios below 25 W
      {"cmbSelcallToneset", {"CCIR", "EEA", "ZVEI", "ZVEI2", "DZVEI", "PZVEI", "EIA"}},
      {"cbEmergPTTAction", {"End Emergency", "Voice Call"}},
      {"cbRecovery", {"None", "Reset", "Soft Recovery"}},
      {"cbAuxModTapIn", {"1 - No Pre-emphasis", "2 - No BPF & Clipping", "3 - No Subtones", "4 - Direct FM"}},
      {"cbAuxDemodTapOut", {"1 - No De-emphasis", "2 - No BPF", "3 - No WB/NB & Clip", "4 - Direct FM"}},
      {"cbAuxTapInGainLevel", {"5KHz", "4KHz", "2.5KHz", "1.5KHz"}},
      {"cbAuxTapOutGainLevel", {"5KHz", "4KHz", "2.5KHz", "1.5KHz"}},
      {"comboTonePeriod", {"20", "30", "40", "50", "70", "100"}},
      {"cbAuxBusyLevel", {"Active Low", "Active High"}},
      {"cbAuxBusyP25Event", {"Call in Progress", "Carrier Detected"}},
      {"cbAnalogBusyInd", {"Squelch Open", "Carrier Detected"}},
      {"cbGPIO0Polarity", {"Active High", "Active Low"}},
      {"cbGPIO1Polarity", {"Active High", "Active Low"}},
      {"cbAlarmInPinPolarity", {"Active High", "Active Low"}},
      {"cbAlarmInPinOptions", {"None", "Function Key", "Ignition Sense", "Activate Emergency Mode"}},
      {"cbAuxPTTMicSelect", {"Aux audio", "Front Mic"}},
      {"cbAuxRxAudio", {"Speaker audio", "Demodulated audio"}},
      {"cbAuxTxAudioInputLevel", {"Mic Level Input", "Line Level Input"}},
      {"cbAuxTxLineOption", {"Voice", "Direct Modulation"}},
      {"cbPTT_ANI", {"Disabled", "Leading Edge", "Trailing Edge"}},
      {"comboRxGrpSize",
       {"Accept no Group calls", "Accept Group calls up to 10", "Accept Group calls up to 100",
        "Accept Group calls up to 1000"}},
      {"comboTxGrpSize",
       {"Send no Group calls", "Send Group calls up to 10", "Send Group calls up to 100", "Send Group calls up to 1000"}},
      {"cbATInterfaceRouting", {"Auxiliary Connector", "Peripheral Device Interface"}},
      {"cbATFlowControl", {"None", "Software flow control, XON/XOFF", "Hardware flow control, RTS/CTS"}},
      {"cbATBaudRate", {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}},
      // Filled by the window from the model's lists and the subtone texts.
      {"cbPageChannel", {}},
      {"cbBootChannel", {}},
      {"cmb2ndSubtone", {}},
  };
  return items;
}

const std::map<std::string, Items>& RadioGroupItems() {
  static const std::map<std::string, Items> items = {
      {"rgWhileLocked", {"Default behaviour", "Disable message content", "Disable interaction"}},
      {"RadioGroup_EmergDeact", {"Stay on selected channel", "Switch back to original channel"}},
  };
  return items;
}

// Text fields and their longest text.
const std::map<std::string, int>& TextLengths() {
  static const std::map<std::string, int> lengths = {
      {"edtStartupMsg", 11},     {"edtDtmfTonePeriod", 4}, {"edtPIN", 10},           {"udTxTimeout", 3},
      {"edtRadioIdent", 8},      {"edtPagerSelcall", 8},   {"edtAlarmMonitor", 8},   {"edtAlarmSendSelcall", 8},
      {"edtSupervisorSelcall", 8}, {"edtRadioIdentAlpha", 11}, {"edtPagerSelcallAlpha", 11},
      {"edtAlarmMonitorAlpha", 11}, {"edtAlarmSendSelcallAlpha", 11}, {"edtSupervisorSelcallAlpha", 11},
      {"cxMaskEdit_ATInitString", AtInitStringSize - 1}, {"edtATtxNAC", 4}, {"edtATrxNAC", 4}, {"edtATEscChar", 1},
  };
  return lengths;
}

// Spin edits the value table does not hold, with their ranges.
const std::map<std::string, std::pair<int, int>>& OtherSpins() {
  static const std::map<std::string, std::pair<int, int>> spins = {
      {"udEmergBeepVolSetVol", {0, 9}},   {"udLockoutTime", {2, 254}},        {"cxSpinEdit_IdentLength", {2, 8}},
      {"cxSpinEdit_ANILength", {2, 8}},   {"cxSpinEdit_MDCIdentOffset", {0, 4}}, {"udATP25DataMTU", {0, 254}},
      {"udATEscGuard", {1000, 2550}},     {"udATAutoConnDelay", {0, 65535}},
  };
  return spins;
}

ControlRow RowFor(const std::string& name, const char* page) {
  ControlRow row{.name = name, .field = name, .page = page};
  if (auto it = TextLengths().find(name); it != TextLengths().end()) {
    row.kind = ControlKind::Text;
    row.high = it->second;
  } else if (auto combo = ComboItems().find(name); combo != ComboItems().end()) {
    row.kind = ControlKind::ComboBox;
    row.items = combo->second;
  } else if (auto group = RadioGroupItems().find(name); group != RadioGroupItems().end()) {
    row.kind = ControlKind::RadioGroup;
    row.items = group->second;
  } else if (const ValueFieldRow* value = FindValueField(name)) {
    row.kind = name.rfind("hsb", 0) == 0 ? ControlKind::ScrollBar : ControlKind::SpinBox;
    row.low = value->minimum;
    row.high = value->maximum;
  } else if (auto spin = OtherSpins().find(name); spin != OtherSpins().end()) {
    row.kind = ControlKind::SpinBox;
    row.low = spin->second.first;
    row.high = spin->second.second;
  } else {
    row.kind = ControlKind::CheckBox;
  }
  return row;
}

void AddPage(std::vector<ControlRow>& rows, const char* page, std::initializer_list<const char*> names) {
  for (const char* name : names) rows.push_back(RowFor(name, page));
}

}  // namespace

ControlRows RadioSettingsControls() {
  static const std::vector<ControlRow> rows = [] {
    std::vector<ControlRow> r;
    AddPage(r, "tsAuxConnector",
            {"cbAuxBusyLevel", "cbAuxBusyP25Event", "cbAnalogBusyInd", "chkAuxBusyMute", "cbGPIO0Options",
             "cbGPIO0Polarity", "cbGPIO1Options", "cbGPIO1Polarity", "chkAuxPTTEnabled", "cbAuxPTTMicSelect",
             "cbAuxRxAudio", "udAuxRxSpeakerLevel", "chkAuxTonesEna", "chkMuteAuxAudioOnStartup", "udAuxBeepLeadDelay",
             "cbAuxDemodTapOut", "cbAuxTapOutGainLevel", "cbAuxTxAudioInputLevel", "udAuxTxMicGain",
             "cbAuxTxLineOption", "cbAuxModTapIn", "cbAuxTapInGainLevel"});
    AddPage(r, "tsGeneralOptions",
            {"chkScanPdMem", "chkQuietPdMem", "edtStartupMsg", "cbBootChannel", "edtDtmfTonePeriod",
             "chkFSRadioInhModeState", "chkInternalSpeaker", "chkVOKSpeaker", "chkBeepInternalSpeaker",
             "chkBeepVOKSpeaker", "udFrontMicGain", "udBeepToneVolume", "udMinSpeakerVolume",
             "rbEmergBeepVolUseBeepVol", "rbEmergBeepVolSetVol", "udEmergBeepVolSetVol", "chkALCP25Tx",
             "chkSavePowerWhileSilent", "chkMuteInternalSpkOnStartup", "edtPIN", "chkEnablePIN", "udLockoutTime",
             "chkLockOnBoot", "rgWhileLocked", "udTxTimeout", "cbMaxTxPower", "udIgnSenseTurnOffDelay",
             "chkTurnOffDelayIgnSense", "chkTurnOffDelayPowerOn"});
    AddPage(r, "tsCTCSSDCS",
            {"chkSubtonesEnabled", "chkBLOverrideWithSubtone", "chkNarrowBandCTCSS", "ud_CTCSS_Hz_WB",
             "ud_CTCSS_Hz_NB", "ud_DCS_Hz_WB", "ud_DCS_Hz_NB", "cmb2ndSubtone", "chkEnableRPK", "udCTCSS_RPK",
             "chkEnableSilentTail", "udCTCSS_SilentTail"});
    AddPage(r, "tsSelcall",
            {"edtRadioIdent", "edtRadioIdentAlpha", "edtPagerSelcall", "edtPagerSelcallAlpha", "edtAlarmMonitor",
             "edtAlarmMonitorAlpha", "edtAlarmSendSelcall", "edtAlarmSendSelcallAlpha", "edtSupervisorSelcall",
             "edtSupervisorSelcallAlpha"});
    AddPage(r, "tsSelcallRxOptions",
            {"chkSelcallRxEna", "chkANIdecode", "chkAlertIndividualCall", "chkAlertGroupCall", "udAlertDuration",
             "chkBeepAckEnable", "chkSlowBeeps", "chkMuteWhileRxSelcall", "chkUnmuteOnSelcall", "chkReenterQuiet",
             "chk3rdToneReset", "comboRxGrpSize"});
    AddPage(r, "tsSelcallTxOptions",
            {"chkSelcallTxEna", "chkAppendAni", "cbLeadOutDelay", "chkLeadInDelay", "chkLead_In_Tone",
             "udLeadInDelay", "chkEnaVehicleTracking", "cbPTT_ANI", "udPTT_ANI_Leadin_Delay", "comboTxGrpSize"});
    AddPage(r, "tsSelcallGeneralOptions",
            {"cxCheckBox_EnBCInOwnIdent", "cxCheckBox_EnSupervisorMode", "chkUserModifyOwnIdent",
             "chkUserModifyMemory", "chkCTCSS_Selcall", "cxSpinEdit_MDCIdentOffset", "comboTonePeriod",
             "cmbSelcallToneset", "cxSpinEdit_PauseP_NP", "cxSpinEdit_IdentLength", "cxSpinEdit_ANILength",
             "cxSpinEdit_NumDispTones"});
    AddPage(r, "tsSelcallAlarmPage",
            {"cbEmergPTTAction", "RadioGroup_EmergDeact", "chkAlarmOutIndividual", "chkAlarmOutGroup",
             "chkPageAppendAni", "chkBlAlarm", "hsbAlarmInLeadDelay", "hsbAlarmInRepeats", "chkPageEnabled",
             "hsbPageRepeats", "chkBlPage", "chkEmergEndAlarmAnl", "chkPwrOffAlarmAnl", "cbPageChannel"});
    AddPage(r, "tsMDCOptions",
            {"chkMDCEnStatusRx", "chkMDCEnStatusAck", "chkMDCEnStatusReq", "chkMDCEnMessageRx", "chkMDCEnMessageAck",
             "chkMDCEnRemMonRx", "chkMDCEnPTTID", "chkMDCRemMonSilentOpEn", "chkSendAlarmSelcallID"});
    AddPage(r, "tsSquelchSettings", {"udSqlLevel", "udMuteDebounce", "udMuteOpen"});
    AddPage(r, "tsRingTones", {"chkRingToneServiceUp", "chkRingToneServiceDown"});
    AddPage(r, "tabEmergencyServices",
            {"udAlarmOnTime", "udAlarmOffTime", "hsbAlarmRepeats", "chkEnableTurnOffDly", "chkClearEmergPwrOn",
             "chkEmergUsrActOnConv", "cbAlarmInPinOptions", "cbAlarmInPinPolarity"});
    AddPage(r, "tabATInterface",
            {"cxMaskEdit_ATInitString", "cbATInterfaceRouting", "cbATFlowControl", "cbATBaudRate", "udATP25DataMTU",
             "edtATtxNAC", "chkATtxNAC", "edtATrxNAC", "chkATrxNAC", "chkATrxNACAll", "chkATAutoAnswer",
             "edtATEscChar", "udATAutoConnDelay", "udATEscGuard", "chkATExtendedResultCodes"});
    AddPage(r, "tsSystem", {"cbRecovery"});
    return r;
  }();
  return rows;
}

}  // namespace editors
