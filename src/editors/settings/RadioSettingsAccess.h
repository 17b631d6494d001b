#pragma once
// What the rows of the settings table (RadioSettingsTable.h) share: the
// conversions of a control's value, the group captions of the pages, and
// RadioSettingsAccess, the model's friend through which a row reaches the
// values the model keeps itself. Only the table's own files include it.

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editors/settings/AlarmTimeStep.h"
#include "editors/settings/RadioSettingsKeys.h"
#include "editors/settings/RadioSettingsModel.h"
#include "editors/settings/RadioSettingsTable.h"

namespace editors::settings_rows {

using K = ControlKind;
using M = RadioSettingsModel;
using S = RadioSetting;
using Predicate = bool (*)(const RadioSettingsModel&);
using namespace value_fields;
using namespace settings_groups;

// Release items that decide whether a control is offered at all.
inline constexpr int kAlarmCancelRelease = 3151;
inline constexpr int kAuxBusyMuteRelease = 3154;

// Group captions of one page only.
inline constexpr const char* kBusy = "Busy";
inline constexpr const char* kGpio0 = "GPIO 0";
inline constexpr const char* kGpio1 = "GPIO 1";
inline constexpr const char* kPtt = "PTT";
inline constexpr const char* kRx = "Rx";
inline constexpr const char* kTx = "Tx";
inline constexpr const char* kSwitchOn = "Power Switch On";
inline constexpr const char* kMisc = "Miscellaneous";
inline constexpr const char* kAudioConfig = "Audio Configuration";
inline constexpr const char* kRadioLock = "Radio Lock";
inline constexpr const char* kTxOptions = "Transmit Options";
inline constexpr const char* kSubtones = "Enable CTCSS/DCS subtones";
inline constexpr const char* kRpk = "Enable RPK";
inline constexpr const char* kSilentTail = "Enable Silent Tail";
inline constexpr const char* kAlarmOut = "Alarm Out";
inline constexpr const char* kAlarmIn = "Alarm In";

inline int64_t AsInt(const FieldValue& value) {
  if (const auto* i = std::get_if<int64_t>(&value)) return *i;
  if (const auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
  if (const auto* d = std::get_if<double>(&value)) return static_cast<int64_t>(*d);
  if (const auto* s = std::get_if<std::string>(&value)) return ParseWholeNumber(*s).value_or(-1);
  return 0;
}

inline bool AsBool(const FieldValue& value) { return AsInt(value) != 0; }

inline std::string AsText(const FieldValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
  return "";
}

// An item index as a list takes it: -1 is no item.
inline int Index(const FieldValue& value) { return static_cast<int>(std::clamp<int64_t>(AsInt(value), -1, 65535)); }

inline int32_t Shown(const FieldValue& value) {
  return static_cast<int32_t>(std::clamp<int64_t>(AsInt(value), INT32_MIN, INT32_MAX));
}

// A NAC field that reads 0 empties itself (and its hexadecimal twin): no
// NAC is 0, and an empty field is the channel's setting.
inline std::string NacFieldText(const std::string& text) { return ParseWholeNumber(text) == 0 ? std::string() : text; }

// The edit refuses what the radio cannot show, and the load would cut the
// text at such a character.
inline std::string StartupText(const std::string& typed) {
  std::string text;
  for (char c : typed) {
    if (FilterStartupKey(c) != 0) text += c;
  }
  text.resize(std::min<size_t>(text.size(), kStartupTextSize - 1));
  return text;
}

// A number field of the image; the setting's name is filled in when the table is built.
inline ValueFieldRow V(image::ImageField field, bool isSigned, int32_t minimum, int32_t maximum, int32_t scale,
                       OutOfRange rule, int32_t fallback, std::optional<int32_t> erasedShows = std::nullopt,
                       bool roundOnStore = false) {
  return ValueFieldRow{"", field, isSigned, minimum, maximum, scale, rule, fallback, erasedShows, roundOnStore};
}

inline bool Never(const RadioSettingsModel&) { return false; }

// The rows, with the model's own values reached through its private state.
struct RadioSettingsAccess {
  static bool PinEnabled(const M& m) { return m.pinEnabled_; }
  static bool TxLineVoice(const M& m) { return m.aux_.txLineOption == 0; }
  static bool TxLineDirect(const M& m) { return m.aux_.txLineOption != 0; }
  static bool RxAudioDemodulated(const M& m) { return m.aux_.rxAudio != 0; }
  static bool RxNacOwn(const M& m) { return !m.nac_.rxUseChannel && !m.nac_.rxAcceptAll; }
  static bool AlarmCancelShown(const M& m) { return !m.context_.isReleased(kAlarmCancelRelease); }
  static bool AuxBusyMuteShown(const M& m) { return m.context_.isReleased(kAuxBusyMuteRelease); }

  template <int AuxConfig::*Member, int Maximum>
  static SettingAccess AuxChoice(Predicate enabled = nullptr, Predicate visible = nullptr) {
    return {[](const M& m, const S&) -> FieldValue { return int64_t{m.aux_.*Member}; },
            [](M& m, const S&, const FieldValue& v) { m.aux_.*Member = std::clamp(Index(v), 0, Maximum); }, enabled,
            visible};
  }

  template <bool AuxConfig::*Member>
  static SettingAccess AuxCheck() {
    return {[](const M& m, const S&) -> FieldValue { return m.aux_.*Member; },
            [](M& m, const S&, const FieldValue& v) { m.aux_.*Member = AsBool(v); }};
  }

  template <int FirstBit>
  static SettingAccess GroupSize() {
    return {[](const M& m, const S&) -> FieldValue {
              return int64_t{DecodeGroupSize(m.options_.At(F::SelcallGroupOptions), FirstBit)};
            },
            [](M& m, const S&, const FieldValue& v) {
              uint8_t& byte = m.options_.At(F::SelcallGroupOptions);
              byte = EncodeGroupSize(byte, FirstBit, Index(v));
            }};
  }

  template <image::ImageField Bit>
  static SettingAccess RingTone() {
    return {[](const M& m, const S&) -> FieldValue { return image::FieldIn(Bit, m.ringTones_) != 0; },
            [](M& m, const S&, const FieldValue& v) {
              m.ringTones_ = image::WithField(Bit, m.ringTones_, AsBool(v) ? 1u : 0u);
            }};
  }

  // The four tap lists, by the index of their byte (478..481).
  static SettingAccess Tap(Predicate enabled) {
    return {[](const M& m, const S& s) -> FieldValue { return int64_t{m.tapChoices_[static_cast<size_t>(s.index)]}; },
            [](M& m, const S& s, const FieldValue& v) {
              const int64_t index = AsInt(v);
              m.tapChoices_[static_cast<size_t>(s.index)] =
                  index >= 0 && index <= 3 ? static_cast<int>(index) : kNoItem;
            },
            enabled};
  }

  static SettingAccess AlarmTime() {
    return {.set = [](M& m, const S& s, const FieldValue& v) {
      const AlarmTimeShown shown =
          StepAlarmTime(static_cast<int32_t>(std::clamp<int64_t>(AsInt(v), 0, 65534)), AlarmStep::None);
      m.ValueRef(s.name) = shown.value;
      m.alarmLabels_[static_cast<size_t>(s.index)] = shown.label;
    }};
  }

  static SettingAccess IdentDigits(bool shown) {
    return {[](const M& m, const S& s) -> FieldValue {
              // The digits after the hidden fleet prefix: the last N of a whole
              // ident, or what the user has typed so far.
              const std::string& digits = m.identDigits_[static_cast<size_t>(s.index)];
              const size_t hidden = 8 - static_cast<size_t>(m.identLengths_.identLength);
              return digits.size() > hidden ? digits.substr(hidden) : std::string();
            },
            [](M& m, const S& s, const FieldValue& v) {
              std::string& digits = m.identDigits_[static_cast<size_t>(s.index)];
              const size_t hidden = 8 - static_cast<size_t>(m.identLengths_.identLength);
              std::string typed = AsText(v);
              // The edit takes letters as capitals, the way the digits are shown.
              for (char& c : typed) {
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
              }
              digits = digits.substr(0, std::min(hidden, digits.size())) + typed;
            },
            nullptr, shown ? Predicate{} : &Never};
  }

  static SettingAccess IdentAlpha(bool shown) {
    return {[](const M& m, const S& s) -> FieldValue { return m.identAlpha_[static_cast<size_t>(s.index)]; },
            [](M& m, const S& s, const FieldValue& v) {
              m.identAlpha_[static_cast<size_t>(s.index)] = AsText(v).substr(0, 11);
            },
            nullptr, shown ? Predicate{} : &Never};
  }

  // The two receive NAC boxes exclude each other; with neither the field offers 4095.
  static SettingAccess RxNacBox() {
    return {
        [](const M& m, const S& s) -> FieldValue { return s.index == 0 ? m.nac_.rxUseChannel : m.nac_.rxAcceptAll; },
        [](M& m, const S& s, const FieldValue& v) {
          const bool on = AsBool(v);
          (s.index == 0 ? m.nac_.rxUseChannel : m.nac_.rxAcceptAll) = on;
          if (on) (s.index == 0 ? m.nac_.rxAcceptAll : m.nac_.rxUseChannel) = false;
          m.nac_.rxText = m.nac_.rxUseChannel || m.nac_.rxAcceptAll ? "" : "4095";
        }};
  }

  // What the model keeps for a row held in an option bit or a value field.
  static FieldValue Stored(const M& m, const S& s) {
    if (s.bit != F::None) {
      const bool on = m.options_.Field(s.bit) != 0;
      if (s.name.starts_with("chk") || s.name.starts_with("cxCheckBox")) return on;
      return int64_t{on ? 1 : 0};
    }
    return int64_t{m.Value(s.name)};
  }

  static void Store(M& m, const S& s, const FieldValue& v) {
    if (s.bit != F::None) {
      m.options_.SetField(s.bit, AsBool(v) ? 1u : 0u);
    } else if (s.value) {
      m.ValueRef(s.name) = ClampToControl(*s.value, Shown(v));
    } else {
      throw UnknownField(std::string(s.name));
    }
  }

  // Values the window shows beside the controls, not edited themselves.
  static const std::vector<std::pair<std::string_view, FieldValue (*)(const M&)>>& Indicators() {
    static const std::vector<std::pair<std::string_view, FieldValue (*)(const M&)>> indicators = {
        {"lblAlarmOnTime", [](const M& m) -> FieldValue { return m.alarmLabels_[0]; }},
        {"lblAlarmOffTime", [](const M& m) -> FieldValue { return m.alarmLabels_[1]; }},
        {"edtATEscCharText",
         [](const M& m) -> FieldValue { return std::string(1, static_cast<char>(m.at_.escapeChar)); }},
    };
    return indicators;
  }

  // The rows of each page, in the order of its controls.
  static std::vector<RadioSetting> AuxConnectorRows();
  static std::vector<RadioSetting> AuxReceiveTransmitRows();
  static std::vector<RadioSetting> GeneralOptionsRows();
  static std::vector<RadioSetting> RadioLockTransmitRows();
  static std::vector<RadioSetting> SubtonesRows();
  static std::vector<RadioSetting> SelcallIdentsRows();
  static std::vector<RadioSetting> SelcallReceiveRows();
  static std::vector<RadioSetting> SelcallTransmitRows();
  static std::vector<RadioSetting> SelcallGeneralRows();
  static std::vector<RadioSetting> SelcallAlarmPageRows();
  static std::vector<RadioSetting> DigitalSelcallRows();
  static std::vector<RadioSetting> SquelchRows();
  static std::vector<RadioSetting> RingTonesRows();
  static std::vector<RadioSetting> EmergencyServicesRows();
  static std::vector<RadioSetting> AtInterfaceRows();
  static std::vector<RadioSetting> SystemRows();
  static std::vector<RadioSetting> Build();
};

}  // namespace editors::settings_rows
