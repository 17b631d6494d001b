#pragma once
// The selcall ANI (automatic number identification) of a fleet radio: a
// prefix followed by the unit id, as many digits as the ident holds.

#include <cstdint>
#include <string>

namespace image {

inline constexpr const char* kAniDoesNotFitText = "Unable to fit 'Unit ID' into 'ANI'";
inline constexpr const char* kAniDoesNotFitCaption = "Selcall Ident";

struct AniResult {
  std::string text;
  // Digits of the unit id were lost: it has more digits than the ident
  // gives it, or the prefix is so long that the ident cut them off. Two
  // unit ids would then share one ident, so the user must be told.
  bool unitIdDidNotFit = false;
};

// enabled false: the empty text. Otherwise the trimmed prefix, padded with
// leading '0's to totalLength - unitIdDigits characters, followed by the
// unit id padded with leading '0's to its share of digits, all cut to
// totalLength characters. The unit id's share is unitIdDigits, or, when that
// is not below totalLength, what the prefix leaves of totalLength.
AniResult BuildAniFromUnitId(bool enabled, int unitIdDigits, int totalLength, uint32_t unitId,
                             const std::string& prefix);

// Shows the warning for a result whose unit id did not fit (warning icon,
// caption "Selcall Ident") through the dialog layer.
void ShowAniDoesNotFitWarning();

}  // namespace image
