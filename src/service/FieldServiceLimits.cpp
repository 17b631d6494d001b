/*
 * Loads, checks and stores the two deviation limit words, narrow band and wide band. Load turns
 * each stored word into a shown position through ShowDeviation and announces a word out of range.
 * Callers edit the positions through the setters and may round typed text with SettleDeviation. Ok
 * then checks the positions again and writes both words to the working bank. FieldServiceHelp
 * supplies the help lines for the window's two groups.
 */
#include "service/FieldServiceLimits.h"

#include <algorithm>

#include "image/EEbuffer.h"
#include "platform/Dialogs.h"

namespace service {

namespace {

constexpr bool kWorkingBank = false;
constexpr int kErasedWord = 0xFFFF;

bool Inside(const DeviationLimit& limit, int value) { return value >= limit.minimum && value <= limit.maximum; }

}  // namespace

// With the narrow limit, a stored 2100 gives {2100, false}, 0xFFFF gives {2000, false}, and 2500
// gives {2000, true}.
ShownDeviation ShowDeviation(const DeviationLimit& limit, int storedWord) {
  if (Inside(limit, storedWord)) return {storedWord, false};
  return {limit.defaultValue, storedWord != kErasedWord};
}

int SettleDeviation(const DeviationLimit& limit, int typed) {
  const int inside = std::clamp(typed, limit.minimum, limit.maximum);
  // Rounds to the nearest step counted from the minimum. For narrow band, 1812 gives (12 + 2) / 5
  // = 2 steps, which is 1810; 1813 gives 3 steps, which is 1815.
  const int steps = (inside - limit.minimum + limit.step / 2) / limit.step;
  // The cap keeps a round-up from passing the maximum when the range is not a whole number of
  // steps.
  return std::min(limit.minimum + steps * limit.step, limit.maximum);
}

void FieldServiceLimits::Load() {
  const ShownDeviation narrow =
      ShowDeviation(kNarrowBandLimit, image_.ReadWord(kNarrowBandLimit.address, kWorkingBank));
  if (narrow.outOfRange)
    platform::ShowMessage(kNarrowBandLimit.outOfRangeText, "Information", platform::DialogIcon::Information);
  narrow_ = narrow.position;
  const ShownDeviation wide = ShowDeviation(kWideBandLimit, image_.ReadWord(kWideBandLimit.address, kWorkingBank));
  if (wide.outOfRange)
    platform::ShowMessage(kWideBandLimit.outOfRangeText, "Information", platform::DialogIcon::Information);
  wide_ = wide.position;
}

bool FieldServiceLimits::Ok(bool& changed) {
  changed = false;
  // Narrow band is checked first, and the first failing limit ends the call before either word is
  // written.
  for (const auto& [limit, value] : {std::pair{&kNarrowBandLimit, narrow_}, std::pair{&kWideBandLimit, wide_}}) {
    if (!Inside(*limit, value)) {
      platform::ShowMessage(limit->outOfRangeText, "Error", platform::DialogIcon::Error);
      return false;
    }
  }
  // changed is worked out before the writes, by comparing the stored words with the positions
  // about to be stored.
  changed = image_.ReadWord(kNarrowBandLimit.address, kWorkingBank) != narrow_ ||
            image_.ReadWord(kWideBandLimit.address, kWorkingBank) != wide_;
  image_.WriteWord(kNarrowBandLimit.address, static_cast<uint16_t>(narrow_), kWorkingBank);
  image_.WriteWord(kWideBandLimit.address, static_cast<uint16_t>(wide_), kWorkingBank);
  return true;
}

const editors::HelpTable& FieldServiceHelp() {
  static const std::string kLine1 =
      "Only for mic-audio inputs (voice), and is subject to clipping that will limit the deviation specified.";
  static const std::string kLine2 = "Test tones will not be affected.";
  static const std::string kLine3 =
      "For Aux inputs, if audio transmit line is configured as \"Direct Modulation\" this will not apply.";
  // Built once on the first call and shared by every later call.
  static const editors::HelpTable table({
      {{"lblNBTxDeviation", "edtNBTxDeviation", "udNBTxDeviation"},
       {kLine1, kLine2, kLine3, "Narrow band range is 1800-2200Hz, in resolution of 5Hz steps."}},
      {{"lblWBTxDeviation", "edtWBTxDeviation", "udWBTxDeviation"},
       {kLine1, kLine2, kLine3, "Wide band range is is 3600-4400Hz, in resolution of 10Hz steps."}},
  });
  return table;
}

}  // namespace service
