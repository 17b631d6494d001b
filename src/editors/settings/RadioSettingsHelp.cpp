/*
 * Builds the help texts of the radio settings window, one function per page group, each returning
 * a fresh vector of entries built as {control names, lines}. RadioSettingsHelpEntries runs the
 * group functions once, in a fixed order, and moves their entries into one static vector.
 * RadioSettingsHelp then builds a static HelpTable from that vector on its first call. Each string
 * in a lines list is one line. Adjacent literals join into a single string, so a text broken over
 * several source lines is still one line. Nothing here checks that a quoted range matches a
 * control's real limits.
 */
#include "editors/settings/RadioSettingsHelp.h"

#include <string>
#include <vector>

namespace editors {

namespace {

using Keys = std::vector<std::string>;
using Lines = std::vector<std::string>;

// Auxiliary connector page: PTT input, transmit and receive audio paths, tap points, GPIO pins,
// beep tones and busy output. Where a label, its edit and its unit caption sit in one name list,
// all three show the same text. The dB and ms ranges written in the texts are plain text only, so
// a change to a control's range in the settings table needs the matching text edited by hand.
std::vector<HelpEntry> AuxConnector() {
  // The GPIO 1 entry has three lines, and its ignition sense text is one line built from adjacent
  // literals. That text points to the turn-off delay group in GeneralOptions. Its choices
  // "Function Key" and "Ignition Sense" are the gpio1Option items of AuxConfig, while GPIO 0
  // offers only the first. The busy indicator and busy mute texts cover the two bits of
  // BusyOptions.
  return {
      {{"chkAuxPTTEnabled"}, {"Enable the PTT input of the Auxiliary Connector."}},
      {{"lblAuxPTTMicSelect", "cbAuxPTTMicSelect"},
       {"Select the audio transmitted while the Aux PTT input is asserted: the Aux audio input or the front mic."}},
      {{"lblAuxTxAudioInputLevel", "cbAuxTxAudioInputLevel"},
       {"Select the level of the Aux transmit audio input: mic level or line level."}},
      {{"lblAuxTxMicGain", "udAuxTxMicGain", "lblAuxMicGaindB"},
       {"Set the gain of the Aux transmit audio input in dB (-9..9)."}},
      {{"lblAuxTxLineOption", "cbAuxTxLineOption"},
       {"Select 'Voice' to transmit the Aux input as voice, or 'Direct Modulation' to feed it into the modulator at "
        "the tap-in point below."}},
      {{"lblAuxRxAudio", "cbAuxRxAudio"},
       {"Select the audio given on the Aux receive output: the speaker audio or the demodulated audio taken at the "
        "tap-out point below."}},
      {{"lblAuxRxSpeakerLevel", "udAuxRxSpeakerLevel", "lblAuxRxSpeakerLeveldB"},
       {"Set the gain of the Aux receive speaker audio in dB (-9..9)."}},
      {{"lblAuxDemodTapOut", "cbAuxDemodTapOut"}, {"Select where the demodulated audio is taken from the receiver."}},
      {{"lblAuxTapOutGainLevel", "cbAuxTapOutGainLevel", "lblAuxTapOutGainLevelVpp"},
       {"Select the deviation that gives 1 Vpp on the Aux receive output."}},
      {{"lblAuxBeepLeadDelay", "udAuxBeepLeadDelay", "lblAuxBeepLeadDelayMs"},
       {"Set a delay in ms (0..2500) before beep tones are played on the Aux audio output.",
        "This gives an accessory connected to the Aux audio time to switch on.",
        "When Aux beep tones are enabled this will also delay beep tone playback on the base or VOK by the same "
        "amount."}},
      {{"lblAuxBusyLevel", "cbAuxBusyLevel"}, {"Select the level of the Aux Busy output while the channel is busy."}},
      {{"lblGPIO0Options", "cbGPIO0Options", "lblGPIO0Polarity", "cbGPIO0Polarity"},
       {"Configure GPIO 0 settings.", "Function Key: the GPIO acts as a programmable function key."}},
      {{"lblGPIO1Options", "cbGPIO1Options", "lblGPIO1Polarity", "cbGPIO1Polarity"},
       {"Configure GPIO 1 settings.", "Function Key: the GPIO acts as a programmable function key.",
        "Ignition Sense: Turn the radio off after a configurable delay when the GPIO is de-asserted. Set the time "
        "between the ignition sense input being de-asserted and the radio turning off, using the options at General "
        "Options>Auto Power-off>Turn-off Delay. An accessory cable with a dedicated ignition sense line that drives "
        "both GPIO1 and WAKE inputs is recommended."}},
      {{"chkAuxTonesEna"}, {"Play beep tones on the Aux audio output too."}},
      {{"chkMuteAuxAudioOnStartup"}, {"Keep the Aux audio output muted when the radio starts."}},
      {{"cbAnalogBusyInd", "lblAnalogBusyInd"},
       {"Select what asserts the Aux Busy output on analog channels: an open squelch or a detected carrier."}},
      {{"chkAuxBusyMute"},
       {"Mute the Aux audio output while the Aux Busy output is not asserted.",
        "Turn off to keep Aux audio line unmuted regardless of Aux Busy status. Turned on by default."}},
      {{"lblAuxModTapIn", "cbAuxModTapIn"}, {"Select where the Aux input is fed into the transmitter."}},
      {{"lblAuxTapInGainLevel", "cbAuxTapInGainLevel", "lblAuxTapInGainLevelVpp"},
       {"Select the deviation that 1 Vpp on the Aux input gives."}},
  };
}

// General options page: power-off delay, gains and volumes, power limit, start-up message,
// speakers, DTMF tone period and radio lock. Several texts quote limits that the codecs also hold.
// The 11-character start-up message is the 12-byte start-up block less its forced terminator. The
// 4-10 digit PIN is the rule IsValidPin checks. The emergency beep range 0..9 matches
// EmergencyBeepVolume.
std::vector<HelpEntry> GeneralOptions() {
  // The emergency beep volume entry uses an empty string as its own line between its two
  // sentences. The DTMF tone period has two entries: the edit alone, and its label with its ms
  // caption. So clicking the edit and clicking the label show different texts. The whileLocked
  // group rgWhileLocked covers the three choices RadioLock stores in whileLocked.
  return {
      {{"lblIgnSenseTurnOffDelay", "udIgnSenseTurnOffDelay", "edtIgnSenseTurnOffDelay", "lblIgnSenseTurnOffDelayMin"},
       {"Set the time in minutes to keep the radio power on following one of the Start Turn-off Delay events below "
        "occuring."}},
      {{"chkTurnOffDelayIgnSense"},
       {"Start the turn-off delay when the ignition sense input is de-asserted. Checked when a GPIO or the alarm-in "
        "pin is configured as Ignition Sense."}},
      {{"chkTurnOffDelayPowerOn"}, {"Start the turn-off delay when the radio is powered on."}},
      {{"lblFrontMicGain", "udFrontMicGain", "lblFrontMicGaindB"}, {"Set the gain of the front mic in dB (-12..12)."}},
      {{"lblMinSpeakerVolume", "udMinSpeakerVolume"},
       {"Set the lowest volume the user can turn the speaker down to (0..8)."}},
      {{"lblBeepToneVolume", "udBeepToneVolume"}, {"Set the volume of beep tones (0..9)."}},
      {{"gbEmergBeepToneVol", "rbEmergBeepVolUseBeepVol", "rbEmergBeepVolSetVol", "udEmergBeepVolSetVol",
        "lblEmergBeepVolSetVol"},
       {"Set the volume for Emergency beep tones.", "",
        "To use the above configured 'Beep Tone Volume' for emergency tones, select 'Use Beep Volume'.  If this is "
        "chosen the beep volume set by the user via the radio's controls will be used for emergency tones, otherwise "
        "the fixed, configured volume will be used. On radios with firmware prior to version 2.10this value is "
        "ignored."}},
      {{"lblMaxPower", "cbMaxTxPower"},
       {"Set a global limit on all transmissions from the radio.  If the value is lower than the transmit power "
        "specified per channel, this value will be used."}},
      {{"lblTxTimeout", "edtTxTimeout", "lblTxTimeoutSec"},
       {"Radio will cease any transmission after this timeout expires (0..255sec)."}},
      {{"chkScanPdMem"}, {"Clear the scan state when the radio is switched on (zone scan only)."}},
      {{"lblStartupMessage", "edtStartupMsg"},
       {"Set the message shown when the radio is switched on (11 characters)."}},
      {{"lblBootChannel", "cbBootChannel"},
       {"Select the channel the radio starts on, or 'Last Used Channel' to start on the channel in use when it was "
        "switched off."}},
      {{"gbAudioEnable", "chkInternalSpeaker", "chkVOKSpeaker"}, {"Select the speakers that play received audio."}},
      {{"gbBeepEnable", "chkBeepInternalSpeaker", "chkBeepVOKSpeaker"}, {"Select the speakers that play beep tones."}},
      {{"chkSavePowerWhileSilent"}, {"Save power while nothing is received or transmitted."}},
      {{"chkMuteInternalSpkOnStartup"}, {"Keep the internal speaker muted when the radio starts."}},
      {{"edtDtmfTonePeriod"}, {"Set DTMF tone period in ms (0..4095)."}},
      {{"chkEnablePIN"},
       {"Enable passcode for radio lock mode.", "If unchecked, no passcode is required to unlock the radio."}},
      {{"lblPIN", "edtPIN"},
       {"Radio lock PIN is a 4-10 digit number that must be entered to unlock the radio.",
        "A longer PIN is more secure, recommended length is 6 digits or greater."}},
      {{"lblLockoutTime", "udLockoutTime", "lblLockoutTimemin"},
       {"Time in minutes to disallow unlock attempts after too many failed attempts.",
        "A longer time is more secure, recommended time is greater than 5 minutes."}},
      {{"chkLockOnBoot"},
       {"If this is checked and a PIN is set, the radio will always be locked at power up, even if the radio was "
        "unlocked when powered down."}},
      {{"rgWhileLocked"}, {"Select what the user may still do while the radio is locked."}},
      {{"lblDtmfTonePeriod", "lblDtmfTonePeriodms"}, {"Select the duration of each DTMF tone."}},
  };
}

// The deviation controls take 300..800 Hz on wide band and 150..500 Hz on
// narrow band; their help states the range the control really takes.
std::vector<HelpEntry> CtcssDcs() {
  // The RPK and silent tail entries each group the spin edit with its label and cycles caption.
  // The second subtone combo is the one whose code 0..50 is read by DecodeSecondSubtone.
  return {
      {{"chkSubtonesEnabled"}, {"Enable CTCSS and DCS subtones on the channels that set them."}},
      {{"chkEnableRPK"}, {"Append a CTCSS reverse phase keying signal to the end of each transmission."}},
      {{"chkEnableSilentTail"}, {"Append a silent tail (carrier only) to the end of each transmission."}},
      {{"chkNarrowBandCTCSS"}, {"Check this to enable narrow-band CTCSS detection for tones above 151.4Hz"}},
      {{"lblCTCSS_RPK", "udCTCSS_RPK", "lblCTCSS_RPKCycles"},
       {"This is the length of the CTCSS reverse phase keying (RPK)signal appended to the end of each transmission.  "
        "Set to 0 to disable."}},
      {{"lblCTCSS_SilentTail", "udCTCSS_SilentTail", "lblCTCSS_SilentTailCycles"},
       {"This is the length of the CTCSS silent tail (carrier only)appended to the end of each transmission after the "
        "RPK.  Set to 0 to disable."}},
      {{"lblCTCSS_Hz_WB", "ud_CTCSS_Hz_WB", "lblCTCSS_Hz_WBHz"},
       {"This is the CTCSS transmit deviation on wideband channels (300..800Hz)."}},
      {{"lblCTCSS_Hz_NB", "ud_CTCSS_Hz_NB", "lblCTCSS_Hz_NBHz"},
       {"This is the CTCSS transmit deviation on narrowband channels (150..500Hz)."}},
      {{"lblDCS_Hz_WB", "ud_DCS_Hz_WB", "lblDCS_Hz_WBHz"},
       {"This is the DCS transmit deviation on wideband channels (300..800Hz)."}},
      {{"lblDCS_Hz_NB", "ud_DCS_Hz_NB", "lblDCS_Hz_NBHz"},
       {"This is the DCS transmit deviation on narrowband channels (150..500Hz)."}},
      {{"lbl2ndSubtone", "cmb2ndSubtone"}, {"Select a second CTCSS tone the radio also accepts on receive."}},
      {{"chkBLOverrideWithSubtone"}, {"Let a matching subtone override the busy lockout."}},
  };
}

// Selcall idents page: each ident's label, digit edit and name edit share one text.
std::vector<HelpEntry> SelcallIdents() {
  // The radio ident text says only the last digits are edited. That count is the identLength held
  // in the high nibble of byte 517, which defaults to 8.
  return {
      {{"lblRadioIdent", "edtRadioIdent", "edtRadioIdentAlpha"},
       {"The radio's own selcall ident and its name.", "Only the last digits (the Selcall Ident Length) are edited."}},
      {{"lblPagerSelcall", "edtPagerSelcall", "edtPagerSelcallAlpha"}, {"The pager selcall ident and its name."}},
      {{"lblAlarmMonitor", "edtAlarmMonitor", "edtAlarmMonitorAlpha"},
       {"The ident of the alarm monitor and its name."}},
      {{"lblAlarmSendSelcall", "edtAlarmSendSelcall", "edtAlarmSendSelcallAlpha"},
       {"The ident the radio sends its alarm selcall to, and its name."}},
      {{"lblSupervisorSelcall", "edtSupervisorSelcall", "edtSupervisorSelcallAlpha"},
       {"The supervisor selcall ident and its name."}},
  };
}

// Selcall options page, grouped by the section comments inside the list. Several texts name the
// choices of packed codecs. The PTT ANI combo's three choices are those of EncodePttAni. The
// receive and transmit group size combos are the two-bit fields of byte 500. The ident offset "up
// to 4 digits" is the 0..4 range of DecodeDigitalIdentOffset. The "40ms recommended" tone period
// is also the period EncodeTonePeriod stores when no item is selected.
std::vector<HelpEntry> SelcallOptions() {
  // Quotation marks inside a text are written as \" escapes, and the help shows them as plain
  // quotes. The call-from checkbox text tells the user the option cannot be changed, because the
  // radio keeps no setting for it. The ident length text bounds the length by the fleet code
  // digits and by 8, matching the IdentLengths default.
  return {
      // Receive options
      {{"chkSelcallRxEna"}, {"Enable decoding of received selcalls."}},
      {{"chkANIdecode"}, {"Decode the ANI sent at the leading or trailing edge of a transmission."}},
      {{"chkAlertIndividualCall"}, {"Play alert tones when an individual call is received."}},
      {{"chkAlertGroupCall"}, {"Play alert tones when a group call is received."}},
      {{"lblAlertDuration", "udAlertDuration", "lblAlertDurationSec"},
       {"Set how long alert tones play and how long the radio waits for the operator's response, in seconds (0..60)."}},
      {{"chkBeepAckEnable"}, {"Beep when a sent selcall is acknowledged."}},
      {{"chkSlowBeeps"}, {"Play alert beeps slowly."}},
      {{"chkMuteWhileRxSelcall"}, {"Mute the audio while a selcall is being received."}},
      {{"chkUnmuteOnSelcall"}, {"Unmute the audio when the radio's selcall is received."}},
      {{"chkReenterQuiet"}, {"Re-enter Quiet mode when the operator does not respond."}},
      {{"chk3rdToneReset"}, {"Re-enter Quiet mode when the third tone of a selcall does not match."}},
      {{"comboRxGrpSize", "lblRxGrpSize"}, {"Select the largest group call the radio accepts."}},
      // Transmit options
      {{"chkSelcallTxEna"}, {"Enable sending of selcalls."}},
      {{"chkAppendAni"},
       {"Append radio's own ident to transmitted selcalls.  ",
        "The last N-digits of own ident are appended, where N is the Appended ANI Length value."}},
      {{"cbLeadOutDelay"}, {"Add a delay at the end of a sent selcall."}},
      {{"chkLeadInDelay"}, {"Add the lead-in delay below before a sent selcall."}},
      {{"chkLead_In_Tone"}, {"Send a lead-in tone before a selcall."}},
      {{"lblLeadInDelayl", "udLeadInDelay", "lblLeadInDelayms"},
       {"Set the delay before a sent selcall in ms (10..2540)."}},
      {{"chkEnaVehicleTracking"}, {"Enable vehicle tracking."}},
      {{"lblPTTactivatedANI", "cbPTT_ANI"}, {"Send the radio's ANI when PTT is pressed, released, or not at all."}},
      {{"lblPTTANILeadinDelay", "udPTT_ANI_Leadin_Delay", "lblPTTANIms"},
       {"Set a lead-in delay for PTT activated ANI (only applies to leading-edge activated)."}},
      {{"comboTxGrpSize", "lblTxGrpSize"}, {"Select the largest group call the radio may send."}},
      // General options
      {{"cxCheckBox_EnBCInOwnIdent"}, {"Enable the digits B and C in the radio's own ident."}},
      {{"cxCheckBox_EnSupervisorMode"},
       {"Enable the user to activate Supervisor Mode by concurrently pressing and holding both F1 and F4 on boot.",
        "Additional radio functions become accessible to the user if Supervisor Mode is activated, including:",
        "own selcall ident modification by pressing CALL (in case of Remote Head) or F5 (in case of VOK). This is "
        "still available when \"Enable User Modify Radio Ident\" is disabled."}},
      {{"chkUserModifyOwnIdent"}, {"Let the user change the radio's own ident."}},
      {{"chkUserModifyMemory"}, {"Let the user change the selcall memory."}},
      {{"chkPTTClearCallFrom"},
       {"Clear the 'call from' display when PTT is pressed. The radio keeps no setting for this option, so it cannot "
        "be changed."}},
      {{"chkCTCSS_Selcall"}, {"Send the channel's CTCSS tone with selcalls."}},
      {{"lblMDCIdentOffset", "cxSpinEdit_MDCIdentOffset"},
       {"Normally Digital Selcall uses the left-most 4 digits from the selcall ident.",
        "Use this option to offset by up to 4 digits."}},
      {{"lblTonePeriod"}, {"Select tone period (40ms recommended)."}},
      {{"lblPause", "cxSpinEdit_PauseP_NP"},
       {"Set the pause in ms between predictive and non-predictive tones (0..254)."}},
      {{"lblSelcallIdent", "cxSpinEdit_IdentLength"},
       {"Set the number of digits used for selcall ident.", "Min = (No. of Fleet Code digits).  Max = 8"}},
      {{"lblAppendANILength", "cxSpinEdit_ANILength"},
       {"Set the number of digits used for ANI.", "Typically set so fleet code digits are not included in ANI."}},
      {{"lblNoDisplayTones", "cxSpinEdit_NumDispTones"},
       {"Display only the last N-digits of a selcall ident.",
        "Typically set so fixed fleet code digits are not displayed."}},
      // Alarm and page
      {{"lblEmergPTTAction", "cbEmergPTTAction"},
       {"Select action to take when PTT is activated while in emergency/alarm transmission mode.",
        "\"End Emergency\" will cause the radio to exit emergency mode when PTT is pressed.",
        "\"Voice Call\" will cause the radio to remain in emergency mode and start a voice call when PTT is "
        "pressed."}},
      {{"RadioGroup_EmergDeact"}, {"Select the channel the radio uses when an emergency ends."}},
      {{"chkAlarmOutIndividual"}, {"Drive the Alarm Out output when an individual call is received."}},
      {{"chkAlarmOutGroup"}, {"Drive the Alarm Out output when a group call is received."}},
      {{"chkPageAppendAni"}, {"Append the radio's ANI to pages and alarms."}},
      {{"chkBlAlarm"}, {"Hold an alarm back while the channel is busy."}},
      {{"lblAlarmInLeadDelay", "hsbAlarmInLeadDelay", "lblAlarmInLeadDelayValue"},
       {"Set the delay before the alarm selcall is sent."}},
      {{"lblAlarmInRepeats", "hsbAlarmInRepeats", "lblAlarmInRepeatsValue"},
       {"Set how many times the alarm selcall is sent."}},
      {{"chkPageEnabled"}, {"Enable pages."}},
      {{"lblPageRepeats", "hsbPageRepeats", "lblPageRepeatsValue"}, {"Set how many times a page is sent."}},
      {{"chkBlPage"}, {"Hold a page back while the channel is busy."}},
      {{"chkEmergEndAlarmAnl"}, {"Send an alarm cancel when an emergency ends."}},
      {{"chkPwrOffAlarmAnl"}, {"Send an alarm cancel when the radio is powered off."}},
      // Digital selcall
      {{"chkMDCEnStatusRx"}, {"Accept digital selcall status messages."}},
      {{"chkMDCEnStatusAck"}, {"Acknowledge received digital selcall status messages."}},
      {{"chkMDCEnStatusReq"}, {"Answer digital selcall status requests."}},
      {{"chkMDCEnMessageRx"}, {"Accept digital selcall messages."}},
      {{"chkMDCEnMessageAck"}, {"Acknowledge received digital selcall messages."}},
      {{"chkSendAlarmSelcallID"}, {"Send the Alarm Send Selcall ident as a digital selcall alarm."}},
      {{"chkMDCEnPTTID"}, {"Send a digital selcall ID when PTT is pressed."}},
      {{"chkMDCRemMonSilentOpEn"}, {"Let a remote monitor open silently."}},
  };
}

// Emergency, squelch, system and AT interface page. The ten squelch thresholds split into two
// entries: lblSql_0 and editSql_0 describe the closing level, and lblSql_1 through editSql_9 all
// share the opening-level text. The recovery entry lists the same three choices, in the same
// order, that DecodeRecovery reads from bits 1-2 of byte 40.
std::vector<HelpEntry> EmergencySquelchSystemAt() {
  // The emergency activation text holds a \n inside a single line, while the AT init entry spreads
  // its rules over separate lines starting with a dash and a tab, with an empty string as a gap
  // before its example. The AT init string itself is stored by EncodeAtInitString, which accepts
  // only characters 32..126 in 128 bytes. The routing entry describes the two destinations that
  // DecodeAtRouting reads from the low nibble of byte 62.
  return {
      {{"lblAlarmOnTimeCaption", "udAlarmOnTime", "lblAlarmOnTime"},
       {"Set how long the Alarm Out output is on in each pulse."}},
      {{"lblAlarmOffTimeCaption", "udAlarmOffTime", "lblAlarmOffTime"},
       {"Set how long the Alarm Out output is off between pulses."}},
      {{"lblAlarmRepeats", "hsbAlarmRepeats", "lblAlarmRepeatsValue"},
       {"Set the number of pulses in an Alarm Out cycle. To disable the 'Alarm Out' functionality, set slider control "
        "to zero."}},
      {{"chkEnableTurnOffDly"}, {"Let the power switch turn the radio off during an emergency."}},
      {{"chkClearEmergPwrOn"}, {"Clear an emergency when the radio is powered on."}},
      {{"chkEmergUsrActOnConv"},
       {"Enable user triggered (via the programmed function key) emergency activation when on a non-trunked channel. "
        "If unchecked emergencies may only be triggered by the user when on a trunking channel. \nNote: Emergencies "
        "triggered via the AT interface are not affected by this setting."}},
      {{"lblSql_0", "editSql_0"}, {"The mute will close when the received noise reaches this level."}},
      {{"lblSql_1", "editSql_1", "lblSql_2", "editSql_2", "lblSql_3", "editSql_3", "lblSql_4", "editSql_4", "lblSql_5",
        "editSql_5", "lblSql_6", "editSql_6", "lblSql_7", "editSql_7", "lblSql_8", "editSql_8", "lblSql_9",
        "editSql_9"},
       {"The mute will open when the received noise falls to this level."}},
      {{"lblNoiseVolts", "editNoiseVolts"}, {"The noise volts the radio measures, while polling is enabled."}},
      {{"chkAdcPolling"},
       {"Enable polling of noise volts in radio while programmer is connected.  The noise volts value may be used to "
        "calibrate the squelch thresholds."}},
      {{"gbSquelchLevel", "lblSQL", "udSqlLevel"}, {"Set the squelch level (1..9)."}},
      {{"lblMuteDebounce", "udMuteDebounce", "lblMuteDebouncems"},
       {"Set the debounce of the mute opening in ms (0..255)."}},
      {{"lblMuteOpen", "udMuteOpen", "lblMuteOpenms"}, {"Set the shortest time the mute stays open in ms (0..2550)."}},
      {{"lblRecovery", "cbRecovery"},
       {"Configure the recovery method to apply if an internal error is detected. ",
        "Reset recovery is STRONGLY recommended. ",
        "The available options are: None: No recovery is attempted. Reset: Reset the radio if an internal error is "
        "detected (default). Soft recovery: Attempt to recover to an operating state without completely resetting "
        "the radio. ",
        "WARNING: Soft recovery is 'best effort' only. Both 'None' and 'Soft Recovery' may result in degraded "
        "performance if a serious internal error occurs. "}},
      {{"lblATInit", "cxMaskEdit_ATInitString"},
       {"A sequence of AT commands to be run on boot.",
        "Per the ITU.V250 recommendations, an init string:", "-\tStarts with 'AT'.", "-\tSeperates commands with ';'.",
        "-\tContains only one 'extended syntax' command (any command starting with '+').",
        "-\tDoes not repeat 'AT' before each command.", "", "For example:", "ATV1; +GMR?; D2002",
        "(turn on verbose responses, print firmware revision then dial unit 2002)."}},
      {{"cxLabel_ConsoleRouting", "cbATInterfaceRouting"},
       {"Select 'Auxiliary Connector' to route the primary AT interface to the serial port of the Auxiliary "
        "Connector.",
        "Select 'Peripheral Device Interface' to route the primary AT interface to the serial IO pins of the "
        "Peripheral Device Interface connector on the rear of the radio."}},
      {{"lblATFlowControl", "cbATFlowControl"},
       {"Flow control to use by default on the primary AT interface.",
        "Hardware flow control is only available if the primary AT interface is routed to the Auxiliary Connector.",
        "Hardware flow control is not available for Peripheral Device Interface (Software flow control is "
        "available)."}},
      {{"lblATBaudRate", "cbATBaudRate"}, {"Baud rate of the primary AT interface in bits per second."}},
  };
}

}  // namespace

// Returns the same vector on every call; it is filled the first time, through a function-local
// static, and C++ makes that first initialisation run once even under concurrent calls.
const std::vector<HelpEntry>& RadioSettingsHelpEntries() {
  // The lambda runs only during that first initialisation.
  static const std::vector<HelpEntry> kEntries = [] {
    std::vector<HelpEntry> all;
    // All six group functions share one signature, so the braced list deduces an initializer list
    // of function pointers. The list's order is the order of the pages in the result, so a new
    // page group goes into this list at its page's place.
    for (auto part :
         {AuxConnector, GeneralOptions, CtcssDcs, SelcallIdents, SelcallOptions, EmergencySquelchSystemAt}) {
      // Each part() call builds a temporary vector that lives for this inner loop. Moving its
      // entries out leaves only the discarded temporary empty.
      for (HelpEntry& entry : part()) all.push_back(std::move(entry));
    }
    // Entries appear in page order, and within a page in the order their function lists them.
    return all;
  }();
  return kEntries;
}

// Returns one HelpTable shared by every caller, built from RadioSettingsHelpEntries on the first
// call.
const HelpTable& RadioSettingsHelp() {
  // Initialising this static calls RadioSettingsHelpEntries, so the entries vector is always
  // complete before the table is made. Function-local statics also keep this free of static
  // initialisation order issues between translation units.
  static const HelpTable table(RadioSettingsHelpEntries());
  // The table and the entries it was built from both live until the program exits.
  return table;
}

}  // namespace editors
