// The settings of the squelch, ring tone, emergency, AT interface and system pages.
#include "editors/settings/RadioSettingsAccess.h"

namespace editors::settings_rows {

// Each squelch row is stored in an image number field through V, and its spin range matches the
// minimum and maximum passed to V.
std::vector<RadioSetting> RadioSettingsAccess::SquelchRows() {
  return {
      {.name = "udSqlLevel",
       .kind = K::SpinBox,
       .look = {"Squelch Level", "lblSQL", kSquelchLevel},
       .low = 1,
       .high = 9,
       .value = V(F::SquelchLevel, kU, 1, 9, 1, R::Clamp, 0)},
      {.name = "udMuteDebounce",
       .kind = K::SpinBox,
       .look = {"Mute Open Debounce", "lblMuteDebounce", "", "lblMuteDebouncems", "ms"},
       .low = 0,
       .high = 255,
       .value = V(F::MuteOpenDebounce, kU, 0, 255, 1, R::Clamp, 0)},
      {.name = "udMuteOpen",
       .kind = K::SpinBox,
       .look = {"Minimum Mute Open Time", "lblMuteOpen", "", "lblMuteOpenms", "ms"},
       .low = 0,
       .high = 2550,
       .value = V(F::MinMuteOpenTime, kU, 0, 2550, 10, R::Clamp, 0)},
  };
}

// The tsRingTones sheet is marked as not shown, so these two check boxes sit on a sheet that is
// hidden and disabled. Each one reaches its value through the RingTone accessor for its own field.
std::vector<RadioSetting> RadioSettingsAccess::RingTonesRows() {
  return {
      {.name = "chkRingToneServiceUp",
       .kind = K::CheckBox,
       .look = {"Service Up"},
       .access = RingTone<F::RingToneServiceUp>()},
      {.name = "chkRingToneServiceDown",
       .kind = K::CheckBox,
       .look = {"Service Down"},
       .access = RingTone<F::RingToneServiceDown>()},
  };
}

// The alarm on and off times use the same AlarmTime accessor and differ only in index, 0 for on
// and 1 for off. The check boxes that name a .bit are held in option bits, so each of them also
// appears in OptionBitTable.
std::vector<RadioSetting> RadioSettingsAccess::EmergencyServicesRows() {
  return {
      {.name = "udAlarmOnTime",
       .kind = K::SpinBox,
       .look = {"Alarm On Time", "lblAlarmOnTimeCaption", kAlarmOut},
       .low = 0,
       .high = 65534,
       .value = V(F::AlarmOutOnTime, kU, 0, 65534, 1, R::Fallback, 0),
       .access = AlarmTime()},
      {.name = "udAlarmOffTime",
       .kind = K::SpinBox,
       .look = {"Alarm Off Time", "lblAlarmOffTimeCaption", kAlarmOut},
       .low = 0,
       .high = 65534,
       .value = V(F::AlarmOutOffTime, kU, 0, 65534, 1, R::Fallback, 0),
       .access = AlarmTime(),
       .index = 1},
      // 11..254 shows the bar's maximum, erased shows 0.
      {.name = "hsbAlarmRepeats",
       .kind = K::ScrollBar,
       .look = {"Alarm Repeats", "lblAlarmRepeats", kAlarmOut, "lblAlarmRepeatsValue", "%d"},
       .low = 0,
       .high = 10,
       .value = V(F::AlarmOutRepeats, kU, 0, 10, 1, R::Clamp, 0, 0)},
      {.name = "chkEnableTurnOffDly",
       .kind = K::CheckBox,
       .look = {"Enable power switch during emergency"},
       .bit = F::PowerSwitchInEmergency},
      {.name = "chkClearEmergPwrOn",
       .kind = K::CheckBox,
       .look = {"Clear emergency upon power-on"},
       .bit = F::ClearEmergencyAtPowerOn},
      {.name = "chkEmergUsrActOnConv",
       .kind = K::CheckBox,
       .look = {"Enable user triggered emergency on non-trunked channels"},
       .bit = F::UserEmergencyOnConventional},
      {.name = "cbAlarmInPinOptions",
       .kind = K::ComboBox,
       .look = {"Alarm In Pin", "lblAlarmInPinOptions", kAlarmIn},
       .items = {"None", "Function Key", "Ignition Sense", "Activate Emergency Mode"},
       .access = {[](const M& m, const S&) -> FieldValue { return int64_t{m.AlarmInPin()}; },
                  [](M& m, const S&, const FieldValue& v) {
                    // An index outside the four items is ignored, which leaves both option byte
                    // copies unchanged.
                    const int index = Index(v);
                    if (index >= 0 && index <= 3) {
                      // The pin choice is encoded across two option bytes, and both are passed as
                      // references into the copies, so either one may change.
                      EncodeAlarmInPin(index, m.options_.At(F::AlarmInPinOptions),
                                       m.options_.At(F::SelcallAlarmOptions));
                    }
                  }}},
      {.name = "cbAlarmInPinPolarity",
       .kind = K::ComboBox,
       .look = {"Polarity", "lblAlarmInPinPolarity", kAlarmIn},
       .items = {"Active High", "Active Low"},
       .bit = F::AlarmInPinActiveLow},
  };
}

// Every AT interface row is reached through its own get and set on values the model keeps, so none
// of them is in the option-bit or value-field tables.
std::vector<RadioSetting> RadioSettingsAccess::AtInterfaceRows() {
  return {
      {.name = "cxMaskEdit_ATInitString",
       .kind = K::Text,
       .look = {"AT Init String", "lblATInit"},
       .high = kAtInitStringSize - 1,
       .access = {[](const M& m, const S&) -> FieldValue { return m.atInitString_; },
                  [](M& m, const S&, const FieldValue& v) { m.atInitString_ = AsText(v); }}},
      {.name = "cbATInterfaceRouting",
       .kind = K::ComboBox,
       .look = {"Console Routing", "cxLabel_ConsoleRouting"},
       .items = {"Auxiliary Connector", "Peripheral Device Interface"},
       .access = {[](const M& m, const S&) -> FieldValue { return int64_t{m.routing_}; },
                  [](M& m, const S&, const FieldValue& v) { m.routing_ = std::clamp(Index(v), 0, 1); }}},
      {.name = "cbATFlowControl",
       .kind = K::ComboBox,
       .look = {"Flow Control", "lblATFlowControl"},
       .items = {"None", "Software flow control, XON/XOFF", "Hardware flow control, RTS/CTS"},
       .access = {[](const M& m, const S&) -> FieldValue { return int64_t{m.at_.flowControl}; },
                  [](M& m, const S&, const FieldValue& v) { m.at_.flowControl = std::clamp(Index(v), 0, 2); }}},
      {.name = "cbATBaudRate",
       .kind = K::ComboBox,
       .look = {"Baud Rate", "lblATBaudRate"},
       .items = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"},
       .access = {[](const M& m, const S&) -> FieldValue { return int64_t{m.at_.baudIndex}; },
                  [](M& m, const S&, const FieldValue& v) {
                    // An index beyond the list becomes the last baud rate and a negative index
                    // becomes the first, so the stored index always names an existing rate.
                    m.at_.baudIndex = std::clamp(Index(v), 0, static_cast<int>(kAtBaudRates.size()) - 1);
                  }}},
      {.name = "udATP25DataMTU",
       .kind = K::SpinBox,
       .look = {"P25 Data MTU", "lblATP25DataMTU", kAtP25Data, "lblATP25DataMTUBytes", "bytes"},
       .low = 0,
       .high = 254,
       .access = {[](const M& m, const S&) -> FieldValue { return int64_t{m.at_.mtu}; },
                  [](M& m, const S&, const FieldValue& v) { m.at_.mtu = Index(v); }}},
      {.name = "edtATtxNAC",
       .kind = K::Text,
       .look = {"Tx NAC", "lblATtxNAC", kAtP25Data},
       .high = 4,
       .access = {
           [](const M& m, const S&) -> FieldValue { return m.nac_.txUseChannel ? std::string() : m.nac_.txText; },
           [](M& m, const S&, const FieldValue& v) {
             // While "use channel setting" is checked, the field shows empty text, ignores edits
             // and reports itself disabled through the third accessor.
             if (!m.nac_.txUseChannel) m.nac_.txText = NacFieldText(AsText(v));
           },
           [](const M& m) { return !m.nac_.txUseChannel; }}},
      {.name = "chkATtxNAC",
       .kind = K::CheckBox,
       .look = {"Use channel setting", "", kAtP25Data},
       .access = {[](const M& m, const S&) -> FieldValue { return m.nac_.txUseChannel; },
                  [](M& m, const S&, const FieldValue& v) {
                    // Toggling the box replaces the Tx NAC text: it is cleared when checked and
                    // set to "4095" when unchecked, so text typed earlier is not brought back.
                    m.nac_.txUseChannel = AsBool(v);
                    m.nac_.txText = m.nac_.txUseChannel ? "" : "4095";
                  }}},
      {.name = "edtATrxNAC",
       .kind = K::Text,
       .look = {"Rx NAC", "lblATrxNAC", kAtP25Data},
       .high = 4,
       .access = {[](const M& m, const S&) -> FieldValue { return RxNacOwn(m) ? m.nac_.rxText : std::string(); },
                  [](M& m, const S&, const FieldValue& v) {
                    // The Rx NAC text is editable only while RxNacOwn holds, and the two Rx check
                    // boxes below share the RxNacBox accessor with indexes 0 and 1.
                    if (RxNacOwn(m)) m.nac_.rxText = NacFieldText(AsText(v));
                  },
                  RxNacOwn}},
      {.name = "chkATrxNAC",
       .kind = K::CheckBox,
       .look = {"Use channel setting", "", kAtP25Data},
       .access = RxNacBox()},
      {.name = "chkATrxNACAll",
       .kind = K::CheckBox,
       .look = {"Accept all", "", kAtP25Data},
       .access = RxNacBox(),
       .index = 1},
      {.name = "chkATAutoAnswer",
       .kind = K::CheckBox,
       .look = {"Auto Answer", "", kAtModem},
       .access = {[](const M& m, const S&) -> FieldValue { return m.at_.autoAnswer != 0; },
                  [](M& m, const S&, const FieldValue& v) { m.at_.autoAnswer = AsBool(v) ? 1 : 0; }}},
      {.name = "edtATEscChar",
       .kind = K::Text,
       .look = {"Escape Character", "lblATEscChar", kAtModem},
       .high = 1,
       .access = {[](const M& m, const S&) -> FieldValue { return m.escapeText_; },
                  [](M& m, const S&, const FieldValue& v) {
                    // An emptied field stays empty while the user types another character;
                    // left empty, it stores "+".
                    m.escapeText_ = AsText(v).substr(0, 1);
                    // Only the first character is kept. For example, typing "ab" keeps "a", and
                    // clearing the field keeps "" as the shown text while the stored byte becomes
                    // '+'.
                    m.at_.escapeChar = m.escapeText_.empty() ? '+' : static_cast<uint8_t>(m.escapeText_[0]);
                  }}},
      {.name = "udATAutoConnDelay",
       .kind = K::SpinBox,
       .look = {"Auto Disconnect Delay", "lblATAutoConnDelay", kAtModem, "lblATAutoConnDelaySec", "sec"},
       .low = 0,
       .high = 65535,
       .access = {
           [](const M& m, const S&) -> FieldValue { return int64_t{m.at_.autoDisconnectSeconds}; },
           [](M& m, const S&, const FieldValue& v) { m.at_.autoDisconnectSeconds = static_cast<int32_t>(AsInt(v)); }}},
      {.name = "udATEscGuard",
       .kind = K::SpinBox,
       .look = {"Escape Guard Time", "lblATEscGuard", kAtModem, "lblATEscGuardms", "ms"},
       .low = 1000,
       .high = 2550,
       .access = {[](const M& m, const S&) -> FieldValue { return int64_t{m.at_.escapeGuardMs}; },
                  [](M& m, const S&, const FieldValue& v) {
                    // As the guard's field takes every change: beyond 2540 ms (its up-down
                    // reaches 2550) it is 1000 at once; below 1000 it waits for the check.
                    const int64_t ms = AsInt(v);
                    // Worked values: 2540 is kept, 2550 and -5 become 1000, and 500 is kept as it
                    // is.
                    m.at_.escapeGuardMs = ms >= 0 && ms <= 2540 ? static_cast<int32_t>(ms) : 1000;
                  }}},
      {.name = "chkATExtendedResultCodes",
       .kind = K::CheckBox,
       .look = {"Extended Result Codes", "", kAtModem},
       .access = {[](const M& m, const S&) -> FieldValue { return m.at_.extendedResultCodes; },
                  [](M& m, const S&, const FieldValue& v) { m.at_.extendedResultCodes = AsBool(v); }}},
  };
}

// The recovery method shares the SystemOptions byte with other settings, so it is decoded from
// that byte and encoded back into it.
std::vector<RadioSetting> RadioSettingsAccess::SystemRows() {
  return {
      {.name = "cbRecovery",
       .kind = K::ComboBox,
       .look = {"Recovery Method", "lblRecovery"},
       .items = {"None", "Reset", "Soft Recovery"},
       .access = {
           [](const M& m, const S&) -> FieldValue { return int64_t{DecodeRecovery(m.options_.At(F::SystemOptions))}; },
           [](M& m, const S&, const FieldValue& v) {
             // The reference points into the option byte copy, so the change reaches the image
             // only when the copies are written back.
             uint8_t& byte = m.options_.At(F::SystemOptions);
             // An out-of-range index is clamped to 0..2 before it is encoded into the byte.
             byte = EncodeRecovery(byte, std::clamp(Index(v), 0, 2));
           }}},
  };
}

}  // namespace editors::settings_rows
