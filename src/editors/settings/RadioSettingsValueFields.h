#pragma once
// The plain numeric settings of the radio settings editor: where each lies,
// the range its control offers, the scale between stored units and shown
// units, and what an out-of-range stored value shows. The store writes what
// the control shows, so OK turns an out-of-range value into that.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "image/ImageFields.h"

class EEbuffer;

namespace editors {

enum class OutOfRange {
  Fallback,  // shows `fallback`
  Clamp,     // shows the nearest end of the range
};

struct ValueFieldRow {
  std::string_view control;
  image::ImageField field;
  bool isSigned;      // the stored byte is an i8
  int32_t minimum;    // shown units
  int32_t maximum;
  int32_t scale;      // shown = stored x scale
  OutOfRange rule;
  int32_t fallback;   // shown units
  // What an erased field (all bits set: 255 in a byte, 65535 in a word)
  // shows when that differs from the rule.
  std::optional<int32_t> erasedShows = std::nullopt;
  // The store rounds to the nearest stored unit instead of truncating.
  bool roundOnStore = false;
};

namespace value_fields {
using F = image::ImageField;
using R = OutOfRange;
inline constexpr bool I8 = true;
inline constexpr bool U = false;
}  // namespace value_fields

inline constexpr std::array ValueFieldTable = [] {
  using namespace value_fields;
  return std::array{
      ValueFieldRow{"udSqlLevel", F::SquelchLevel, U, 1, 9, 1, R::Clamp, 0},
      // A byte that cannot be read shows 180; every byte value is in range.
      ValueFieldRow{"udTxTimeout", F::TxTimeoutSeconds, U, 0, 255, 1, R::Fallback, 180},
      ValueFieldRow{"udMuteDebounce", F::MuteOpenDebounce, U, 0, 255, 1, R::Clamp, 0},
      ValueFieldRow{"udMuteOpen", F::MinMuteOpenTime, U, 0, 2550, 10, R::Clamp, 0},
      ValueFieldRow{"udIgnSenseTurnOffDelay", F::TurnOffDelayMinutes, U, 0, 1440, 1, R::Fallback, 240},
      ValueFieldRow{"udMinSpeakerVolume", F::MinSpeakerVolume, U, 0, 8, 1, R::Fallback, 2},
      ValueFieldRow{"udAlertDuration", F::SelcallAlertDuration, U, 0, 60, 1, R::Clamp, 0},
      ValueFieldRow{"udBeepToneVolume", F::BeepToneVolume, U, 0, 9, 1, R::Fallback, 3},
      ValueFieldRow{"udCTCSS_RPK", F::CtcssRpkCycles, U, 0, 30, 1, R::Clamp, 0},
      ValueFieldRow{"udCTCSS_SilentTail", F::SilentTailCycles, U, 0, 100, 1, R::Clamp, 0},
      ValueFieldRow{"udAuxRxSpeakerLevel", F::AuxRxSpeakerGain, I8, -9, 9, 1, R::Fallback, 0},
      ValueFieldRow{"udAuxBeepLeadDelay", F::AuxBeepLeadDelay, U, 0, 2500, 10, R::Fallback, 0, std::nullopt, true},
      ValueFieldRow{"udAuxTxMicGain", F::AuxTxMicGain, I8, -9, 9, 1, R::Fallback, 0},
      ValueFieldRow{"ud_CTCSS_Hz_WB", F::CtcssDeviationWide, U, 300, 800, 10, R::Fallback, 600},
      ValueFieldRow{"ud_DCS_Hz_WB", F::DcsDeviationWide, U, 300, 800, 10, R::Fallback, 600},
      ValueFieldRow{"udFrontMicGain", F::FrontMicGain, I8, -12, 12, 1, R::Fallback, 0},
      ValueFieldRow{"ud_CTCSS_Hz_NB", F::CtcssDeviationNarrow, U, 150, 500, 10, R::Fallback, 300},
      ValueFieldRow{"ud_DCS_Hz_NB", F::DcsDeviationNarrow, U, 150, 500, 10, R::Fallback, 300},
      // Stored 0 and 255 both show 80 ms.
      ValueFieldRow{"udLeadInDelay", F::SelcallLeadInDelay, U, 10, 2540, 10, R::Fallback, 80},
      ValueFieldRow{"udPTT_ANI_Leadin_Delay", F::PttAniLeadInDelay, U, 10, 2540, 10, R::Fallback, 80},
      ValueFieldRow{"hsbAlarmInLeadDelay", F::AlarmSendLeadDelay, U, 1, 254, 1, R::Fallback, 8},
      ValueFieldRow{"hsbPageRepeats", F::PageRepeats, U, 0, 255, 1, R::Clamp, 0},
      ValueFieldRow{"cmbSelcallToneset", F::SelcallToneset, U, 0, 6, 1, R::Fallback, 0},
      ValueFieldRow{"cxSpinEdit_NumDispTones", F::DisplayedTones, U, 1, 5, 1, R::Fallback, 5},
      ValueFieldRow{"hsbAlarmInRepeats", F::AlarmSendRepeats, U, 0, 10, 1, R::Fallback, 1},
      ValueFieldRow{"cxSpinEdit_PauseP_NP", F::SelcallTonePause, U, 0, 254, 1, R::Fallback, 80},
      ValueFieldRow{"udAlarmOnTime", F::AlarmOutOnTime, U, 0, 65534, 1, R::Fallback, 0},
      ValueFieldRow{"udAlarmOffTime", F::AlarmOutOffTime, U, 0, 65534, 1, R::Fallback, 0},
      // 11..254 shows the bar's maximum, erased shows 0.
      ValueFieldRow{"hsbAlarmRepeats", F::AlarmOutRepeats, U, 0, 10, 1, R::Clamp, 0, 0},
      ValueFieldRow{"edtDtmfTonePeriod", F::DtmfTonePeriod, U, 0, 4095, 1, R::Fallback, 100},
  };
}();

const ValueFieldRow* FindValueField(std::string_view control);

// What the control shows for the stored field value `stored` (-1: the
// field could not be read).
int32_t ShownValue(const ValueFieldRow& row, int64_t stored);
// What the store writes for the shown value; the shown value is first
// brought into the control's range (a control cannot hold another).
uint32_t StoredValue(const ValueFieldRow& row, int32_t shown);
// The shown value brought into the control's range.
int32_t ClampToControl(const ValueFieldRow& row, int32_t shown);

int32_t LoadValueField(const EEbuffer& image, const ValueFieldRow& row);
void StoreValueField(EEbuffer& image, const ValueFieldRow& row, int32_t shown);

}  // namespace editors
