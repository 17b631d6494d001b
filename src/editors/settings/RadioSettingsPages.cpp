#include "editors/settings/RadioSettingsPages.h"

#include <map>

#include "editors/settings/RadioSettingsControls.h"

namespace editors {

namespace {

struct Look {
  const char* caption;
  const char* captionName = "";
  const char* group = "";
  const char* labelName = "";
  const char* labelFormat = "";
  int scale = 1;
  const char* controlName = "";  // "": the row's own name
};

// Group captions.
constexpr const char* Busy = "Busy";
constexpr const char* Gpio0 = "GPIO 0";
constexpr const char* Gpio1 = "GPIO 1";
constexpr const char* Ptt = "PTT";
constexpr const char* Rx = "Rx";
constexpr const char* Tx = "Tx";
constexpr const char* SwitchOn = "Power Switch On";
constexpr const char* Misc = "Miscellaneous";
constexpr const char* AudioEnable = "Audio Enable";
constexpr const char* BeepEnable = "Beep Enable";
constexpr const char* AudioConfig = "Audio Configuration";
constexpr const char* EmergBeep = "Emergency Beep Tone Volume";
constexpr const char* RadioLock = "Radio Lock";
constexpr const char* TxOptions = "Transmit Options";
constexpr const char* AutoPowerOff = "Auto Power-off";
constexpr const char* Subtones = "Enable CTCSS/DCS subtones";
constexpr const char* Rpk = "Enable RPK";
constexpr const char* SilentTail = "Enable Silent Tail";
constexpr const char* Page = "Page";
constexpr const char* SquelchLevel = "Squelch Level";
constexpr const char* AtModem = "Modem";
constexpr const char* AtP25Data = "P25 Data";
constexpr const char* AlarmOut = "Alarm Out";
constexpr const char* AlarmIn = "Alarm In";

const std::map<std::string, Look>& Looks() {
  static const std::map<std::string, Look> looks = {
      // Auxiliary Connector
      {"cbAuxBusyLevel", {"Aux Busy Level", "lblAuxBusyLevel", Busy}},
      {"cbAuxBusyP25Event", {"P25 Busy Indicator", "lblAuxBusyP25Event", Busy}},
      {"cbAnalogBusyInd", {"Analog Busy Indicator", "lblAnalogBusyInd", Busy}},
      {"chkAuxBusyMute", {"Mute Aux audio while Aux Busy is asserted", "", Busy}},
      {"cbGPIO0Options", {"Option", "lblGPIO0Options", Gpio0}},
      {"cbGPIO0Polarity", {"Polarity", "lblGPIO0Polarity", Gpio0}},
      {"cbGPIO1Options", {"Option", "lblGPIO1Options", Gpio1}},
      {"cbGPIO1Polarity", {"Polarity", "lblGPIO1Polarity", Gpio1}},
      {"chkAuxPTTEnabled", {"Enable Aux PTT Input", "", Ptt}},
      {"cbAuxPTTMicSelect", {"Audio Source", "lblAuxPTTMicSelect", Ptt}},
      {"cbAuxRxAudio", {"Audio Type", "lblAuxRxAudio", Rx}},
      {"udAuxRxSpeakerLevel", {"Speaker Gain", "lblAuxRxSpeakerLevel", Rx, "lblAuxRxSpeakerLeveldB", "dB"}},
      {"chkAuxTonesEna", {"Enable Aux Beep Tones", "", Rx}},
      {"chkMuteAuxAudioOnStartup", {"Mute Aux Audio On Startup", "", Rx}},
      {"udAuxBeepLeadDelay", {"Beep Lead Delay", "lblAuxBeepLeadDelay", Rx, "lblAuxBeepLeadDelayMs", "ms"}},
      {"cbAuxDemodTapOut", {"Tap-out Point", "lblAuxDemodTapOut", Rx}},
      {"cbAuxTapOutGainLevel", {"Tap-out Level", "lblAuxTapOutGainLevel", Rx, "lblAuxTapOutGainLevelVpp", "for 1 Vpp"}},
      {"cbAuxTxAudioInputLevel", {"Input Level", "lblAuxTxAudioInputLevel", Tx}},
      {"udAuxTxMicGain", {"Mic Gain", "lblAuxTxMicGain", Tx, "lblAuxMicGaindB", "dB"}},
      {"cbAuxTxLineOption", {"Line Option", "lblAuxTxLineOption", Tx}},
      {"cbAuxModTapIn", {"Tap-in Point", "lblAuxModTapIn", Tx}},
      {"cbAuxTapInGainLevel", {"Tap-in Level", "lblAuxTapInGainLevel", Tx, "lblAuxTapInGainLevelVpp", "for 1 Vpp"}},
      // General Options
      {"chkScanPdMem", {"Clear Scan at switch on (Zone Scan only)", "", SwitchOn}},
      {"chkQuietPdMem", {"Clear Quiet at switch on", "", SwitchOn}},
      {"edtStartupMsg", {"Startup Message", "lblStartupMessage", SwitchOn}},
      {"cbBootChannel", {"Startup Channel", "lblBootChannel", SwitchOn}},
      {"edtDtmfTonePeriod", {"DTMF Tone Period", "lblDtmfTonePeriod", Misc, "lblDtmfTonePeriodms", "ms"}},
      {"chkFSRadioInhModeState", {"Radio Inhibit State", "", Misc}},
      {"chkInternalSpeaker", {"Internal Speaker", "", AudioEnable}},
      {"chkVOKSpeaker", {"VOK Speaker", "", AudioEnable}},
      {"chkBeepInternalSpeaker", {"Internal Speaker", "", BeepEnable}},
      {"chkBeepVOKSpeaker", {"VOK Speaker", "", BeepEnable}},
      {"udFrontMicGain", {"Front Mic Gain", "lblFrontMicGain", AudioConfig, "lblFrontMicGaindB", "dB"}},
      {"udBeepToneVolume", {"Beep Tone Volume", "lblBeepToneVolume", AudioConfig}},
      {"udMinSpeakerVolume", {"Minimum Speaker Volume", "lblMinSpeakerVolume", AudioConfig}},
      {"chkALCP25Tx", {"ALC P25 Tx", "", AudioConfig}},
      {"chkSavePowerWhileSilent", {"Save Power While Silent", "", AudioConfig}},
      {"chkMuteInternalSpkOnStartup", {"Mute Internal Speaker On Startup", "", AudioConfig}},
      {"rbEmergBeepVolUseBeepVol", {"Use Beep Volume", "", EmergBeep}},
      {"rbEmergBeepVolSetVol", {"Set Volume", "", EmergBeep}},
      {"udEmergBeepVolSetVol", {"Volume", "lblEmergBeepVolSetVol", EmergBeep}},
      {"chkEnablePIN", {"Enable PIN", "", RadioLock}},
      {"edtPIN", {"PIN", "lblPIN", RadioLock}},
      {"udLockoutTime", {"Lockout Time", "lblLockoutTime", RadioLock, "lblLockoutTimemin", "min"}},
      {"chkLockOnBoot", {"Lock on radio start-up", "", RadioLock}},
      {"rgWhileLocked", {"While locked:", "", RadioLock}},
      {"udTxTimeout", {"Tx Timeout", "lblTxTimeout", TxOptions, "lblTxTimeoutSec", "sec", 1, "edtTxTimeout"}},
      {"cbMaxTxPower", {"Max Power", "lblMaxPower", TxOptions}},
      {"udIgnSenseTurnOffDelay",
       {"Turn-off Delay", "lblIgnSenseTurnOffDelay", AutoPowerOff, "lblIgnSenseTurnOffDelayMin", "min"}},
      {"chkTurnOffDelayIgnSense", {"Ignition Sense", "", AutoPowerOff}},
      {"chkTurnOffDelayPowerOn", {"Power On", "", AutoPowerOff}},
      // CTCSS/DCS
      {"chkSubtonesEnabled", {"Enable CTCSS/DCS subtones", "", Subtones}},
      {"chkBLOverrideWithSubtone", {"Busy lockout override on subtone match", "", Subtones}},
      {"chkNarrowBandCTCSS", {"Narrow band CTCSS receive", "", Subtones}},
      {"ud_CTCSS_Hz_WB", {"CTCSS Deviation (WB)", "lblCTCSS_Hz_WB", Subtones, "lblCTCSS_Hz_WBHz", "Hz"}},
      {"ud_CTCSS_Hz_NB", {"CTCSS Deviation (NB)", "lblCTCSS_Hz_NB", Subtones, "lblCTCSS_Hz_NBHz", "Hz"}},
      {"ud_DCS_Hz_WB", {"DCS Deviation (WB)", "lblDCS_Hz_WB", Subtones, "lblDCS_Hz_WBHz", "Hz"}},
      {"ud_DCS_Hz_NB", {"DCS Deviation (NB)", "lblDCS_Hz_NB", Subtones, "lblDCS_Hz_NBHz", "Hz"}},
      {"cmb2ndSubtone", {"2nd Subtone", "lbl2ndSubtone", Subtones}},
      {"chkEnableRPK", {"Enable RPK", "", Rpk}},
      {"udCTCSS_RPK", {"RPK Length", "lblCTCSS_RPK", Rpk, "lblCTCSS_RPKCycles", "cycles"}},
      {"chkEnableSilentTail", {"Enable Silent Tail", "", SilentTail}},
      {"udCTCSS_SilentTail",
       {"Silent Tail Length", "lblCTCSS_SilentTail", SilentTail, "lblCTCSS_SilentTailCycles", "cycles"}},
      // Selcall idents: the window lays them out itself.
      {"edtRadioIdent", {"Radio Ident", "lblRadioIdent"}},
      {"edtPagerSelcall", {"Pager Selcall", "lblPagerSelcall"}},
      {"edtAlarmMonitor", {"Alarm Monitor", "lblAlarmMonitor"}},
      {"edtAlarmSendSelcall", {"Alarm Send Selcall", "lblAlarmSendSelcall"}},
      {"edtSupervisorSelcall", {"Supervisor Selcall", "lblSupervisorSelcall"}},
      // Selcall receive options
      {"chkSelcallRxEna", {"Selcall Decode Enabled"}},
      {"chkANIdecode", {"Leading/Trailing Edge ANI Decode"}},
      {"chkAlertIndividualCall", {"Alert tones for individual calls"}},
      {"chkAlertGroupCall", {"Alert tones for group calls"}},
      {"udAlertDuration", {"Alert Duration / Response Timeout", "lblAlertDuration", "", "lblAlertDurationSec", "sec"}},
      {"chkBeepAckEnable", {"Enable Beep Acknowledge"}},
      {"chkSlowBeeps", {"Enable Alert Slow Beeps"}},
      {"chkMuteWhileRxSelcall", {"Mute audio while receiving a Selcall"}},
      {"chkUnmuteOnSelcall", {"Unmute on receipt of Selcall"}},
      {"chkReenterQuiet", {"Re-enter Quiet if no operator response"}},
      {"chk3rdToneReset", {"Re-enter Quiet on 3rd tone not matched"}},
      {"comboRxGrpSize", {"Group Calls", "lblRxGrpSize"}},
      // Selcall transmit options
      {"chkSelcallTxEna", {"Selcall Encode Enabled"}},
      {"chkAppendAni", {"Append ANI on CALL-TO"}},
      {"cbLeadOutDelay", {"Lead-out delay"}},
      {"chkLeadInDelay", {"Lead-in delay"}},
      {"chkLead_In_Tone", {"Lead-in tone"}},
      {"udLeadInDelay", {"Lead-in Delay", "lblLeadInDelayl", "", "lblLeadInDelayms", "ms"}},
      {"chkEnaVehicleTracking", {"Enable Vehicle Tracking"}},
      {"cbPTT_ANI", {"PTT Activated ANI", "lblPTTactivatedANI"}},
      {"udPTT_ANI_Leadin_Delay", {"PTT ANI Lead-in Delay", "lblPTTANILeadinDelay", "", "lblPTTANIms", "ms"}},
      {"comboTxGrpSize", {"Group Calls", "lblTxGrpSize"}},
      // Selcall general options
      {"cxCheckBox_EnBCInOwnIdent", {"Enable B and C in Own Radio Ident"}},
      {"cxCheckBox_EnSupervisorMode", {"Enable Supervisor Mode"}},
      {"chkUserModifyOwnIdent", {"Enable User Modify Radio Ident"}},
      {"chkUserModifyMemory", {"Enable User Modify Selcall Memory"}},
      {"chkCTCSS_Selcall", {"Use CTCSS with Selcall"}},
      {"cxSpinEdit_MDCIdentOffset", {"Digital Selcall Ident Offset", "lblMDCIdentOffset"}},
      {"comboTonePeriod", {"Tone Period", "lblTonePeriod", "", "lblTonePeriodms", "ms"}},
      {"cmbSelcallToneset", {"Toneset", "lblSelcallToneset"}},
      {"cxSpinEdit_PauseP_NP", {"Pause", "lblPause", "", "lblPausems", "ms"}},
      {"cxSpinEdit_IdentLength", {"Selcall Ident Length", "lblSelcallIdent"}},
      {"cxSpinEdit_ANILength", {"Appended ANI Length", "lblAppendANILength"}},
      {"cxSpinEdit_NumDispTones", {"Tones to Display", "lblNoDisplayTones"}},
      // Selcall alarm and page
      {"cbEmergPTTAction", {"PTT Action in Emergency", "lblEmergPTTAction"}},
      {"RadioGroup_EmergDeact", {"Emergency Deactivation"}},
      {"chkAlarmOutIndividual", {"Alarm Out for Individual Calls"}},
      {"chkAlarmOutGroup", {"Alarm Out for Group Calls"}},
      {"chkPageAppendAni", {"Append ANI on page or alarm"}},
      {"chkBlAlarm", {"Enable busy lockout on alarm"}},
      {"hsbAlarmInLeadDelay", {"Alarm Lead Delay", "lblAlarmInLeadDelay", "", "lblAlarmInLeadDelayValue", "%d ms", 10}},
      {"hsbAlarmInRepeats", {"Alarm Repeats", "lblAlarmInRepeats", "", "lblAlarmInRepeatsValue", "%d"}},
      {"chkPageEnabled", {"Enable Page", "", Page}},
      {"hsbPageRepeats", {"Page Repeats", "lblPageRepeats", Page, "lblPageRepeatsValue", "%d"}},
      {"chkBlPage", {"Enable busy lockout on page"}},
      {"chkEmergEndAlarmAnl", {"Send alarm cancel at end of emergency"}},
      {"chkPwrOffAlarmAnl", {"Send alarm cancel when powering off"}},
      {"cbPageChannel", {"Page/Alarm Channel", "lblPageChannel"}},
      // Digital selcall
      {"chkMDCEnStatusRx", {"Enable Status Receive"}},
      {"chkMDCEnStatusAck", {"Enable Status Acknowledge"}},
      {"chkMDCEnStatusReq", {"Enable Status Request"}},
      {"chkMDCEnMessageRx", {"Enable Message Receive"}},
      {"chkMDCEnMessageAck", {"Enable Message Acknowledge"}},
      {"chkMDCEnRemMonRx", {"Enable Remote Monitor Receive"}},
      {"chkMDCEnPTTID", {"Enable PTT ID"}},
      {"chkMDCRemMonSilentOpEn", {"Enable Silent Remote Monitor"}},
      {"chkSendAlarmSelcallID", {"Send Alarm Send Selcall Ident as Digital Selcall Alarm"}},
      // Squelch
      {"udSqlLevel", {"Squelch Level", "lblSQL", SquelchLevel}},
      {"udMuteDebounce", {"Mute Open Debounce", "lblMuteDebounce", "", "lblMuteDebouncems", "ms"}},
      {"udMuteOpen", {"Minimum Mute Open Time", "lblMuteOpen", "", "lblMuteOpenms", "ms"}},
      // Ring tones
      {"chkRingToneServiceUp", {"Service Up"}},
      {"chkRingToneServiceDown", {"Service Down"}},
      // Emergency services
      {"udAlarmOnTime", {"Alarm On Time", "lblAlarmOnTimeCaption", AlarmOut}},
      {"udAlarmOffTime", {"Alarm Off Time", "lblAlarmOffTimeCaption", AlarmOut}},
      {"hsbAlarmRepeats", {"Alarm Repeats", "lblAlarmRepeats", AlarmOut, "lblAlarmRepeatsValue", "%d"}},
      {"chkEnableTurnOffDly", {"Enable power switch during emergency"}},
      {"chkClearEmergPwrOn", {"Clear emergency upon power-on"}},
      {"chkEmergUsrActOnConv", {"Enable user triggered emergency on non-trunked channels"}},
      {"cbAlarmInPinOptions", {"Alarm In Pin", "lblAlarmInPinOptions", AlarmIn}},
      {"cbAlarmInPinPolarity", {"Polarity", "lblAlarmInPinPolarity", AlarmIn}},
      // AT interface
      {"cxMaskEdit_ATInitString", {"AT Init String", "lblATInit"}},
      {"cbATInterfaceRouting", {"Console Routing", "cxLabel_ConsoleRouting"}},
      {"cbATFlowControl", {"Flow Control", "lblATFlowControl"}},
      {"cbATBaudRate", {"Baud Rate", "lblATBaudRate"}},
      {"chkATAutoAnswer", {"Auto Answer", "", AtModem}},
      {"edtATEscChar", {"Escape Character", "lblATEscChar", AtModem}},
      {"udATEscGuard", {"Escape Guard Time", "lblATEscGuard", AtModem, "lblATEscGuardms", "ms"}},
      {"udATAutoConnDelay", {"Auto Disconnect Delay", "lblATAutoConnDelay", AtModem, "lblATAutoConnDelaySec", "sec"}},
      {"chkATExtendedResultCodes", {"Extended Result Codes", "", AtModem}},
      {"udATP25DataMTU", {"P25 Data MTU", "lblATP25DataMTU", AtP25Data, "lblATP25DataMTUBytes", "bytes"}},
      {"edtATtxNAC", {"Tx NAC", "lblATtxNAC", AtP25Data}},
      {"chkATtxNAC", {"Use channel setting", "", AtP25Data}},
      {"edtATrxNAC", {"Rx NAC", "lblATrxNAC", AtP25Data}},
      {"chkATrxNAC", {"Use channel setting", "", AtP25Data}},
      {"chkATrxNACAll", {"Accept all", "", AtP25Data}},
      // System
      {"cbRecovery", {"Recovery Method", "lblRecovery"}},
  };
  return looks;
}

}  // namespace

const std::vector<NamedGroup>& RadioSettingsNamedGroups() {
  static const std::vector<NamedGroup> groups = {
      {"tsGeneralOptions", AudioEnable, "gbAudioEnable"},    {"tsGeneralOptions", BeepEnable, "gbBeepEnable"},
      {"tsGeneralOptions", EmergBeep, "gbEmergBeepToneVol"}, {"tsGeneralOptions", AutoPowerOff, "gbAutoPowerOff"},
      {"tsSquelchSettings", SquelchLevel, "gbSquelchLevel"}, {"tabATInterface", AtModem, "gbATModem"},
      {"tabATInterface", AtP25Data, "gbATP25Data"},          {"tsSelcallAlarmPage", Page, "gbPage"},
  };
  return groups;
}

ControlRows RadioSettingsWindowRows() {
  static const std::vector<ControlRow> rows = [] {
    std::vector<ControlRow> out;
    for (const ControlRow& model : RadioSettingsControls()) {
      ControlRow row = model;
      if (auto it = Looks().find(row.name); it != Looks().end()) {
        const Look& look = it->second;
        row.caption = look.caption;
        row.captionName = look.captionName;
        row.group = look.group;
        row.labelName = look.labelName;
        row.labelFormat = look.labelFormat;
        row.scale = look.scale;
        if (*look.controlName) row.name = look.controlName;
      }
      out.push_back(std::move(row));
    }
    return out;
  }();
  return rows;
}

const std::vector<std::string>& RadioSettingsHiddenControls() {
  static const std::vector<std::string> hidden = {
      "lblPagerSelcall", "edtPagerSelcall", "edtPagerSelcallAlpha", "lblSupervisorSelcall", "edtSupervisorSelcall",
      "edtSupervisorSelcallAlpha", "chkPageEnabled", "gbSquelchThresholds", "chkEnaVehicleTracking",
      "lblAuxBusyP25Event", "cbAuxBusyP25Event", "chkALCP25Tx", "lblRedirectTitle", "lblRedirect", "gbATModem",
      "gbATP25Data", "chkUserModifyMemory", "chkMDCEnPTTID", "chkMDCRemMonSilentOpEn",
      // Groups the pages carry without a user: the page selcall and the wireless remote.
      "gbPage", "gbWirelessRemote", "chkQuietPdMem"};
  return hidden;
}

const std::vector<std::string>& RadioSettingsStepTenControls() {
  static const std::vector<std::string> names = {"udAuxBeepLeadDelay", "udLeadInDelay",  "udPTT_ANI_Leadin_Delay",
                                                 "udMuteOpen",         "ud_CTCSS_Hz_WB", "ud_CTCSS_Hz_NB",
                                                 "ud_DCS_Hz_WB",       "ud_DCS_Hz_NB",   "udATEscGuard"};
  return names;
}

}  // namespace editors
