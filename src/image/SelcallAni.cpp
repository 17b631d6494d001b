/*
 * Builds the selcall ANI from a prefix and a unit id, flags lost unit-id digits for the caller,
 * and shows the matching warning dialog.
 */
#include "image/SelcallAni.h"

#include <algorithm>

#include "platform/Dialogs.h"

namespace image {

namespace {

// Blanks are every character up to and including space.
std::string TrimBlanks(const std::string& text) {
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string PadWithZeros(std::string text, int width) {
  if (static_cast<int64_t>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), '0');
  return text;
}

}  // namespace

AniResult BuildAniFromUnitId(bool enabled, int unitIdDigits, int totalLength, uint32_t unitId,
                             const std::string& prefix) {
  AniResult result;
  if (!enabled) return result;
  const int total = std::max(totalLength, 0);

  // Example: totalLength 6, unitIdDigits 4, prefix "7", unitId 12345 gives text "07" and a unit
  // share of 4. The unit text "12345" has 5 characters, so tooManyDigits is set and only "1234" is
  // appended, giving "071234".
  std::string text = PadWithZeros(TrimBlanks(prefix), total - unitIdDigits);
  int unitShare = unitIdDigits;
  // When unitIdDigits is not below totalLength, the padding width is zero or negative, so the
  // prefix keeps its trimmed length and the unit id gets what remains.
  if (unitIdDigits >= total) unitShare = std::max(total - static_cast<int>(text.size()), 0);
  unitShare = std::max(unitShare, 0);

  const std::string unit = PadWithZeros(std::to_string(unitId), unitShare);
  const bool tooManyDigits = static_cast<int>(unit.size()) > unitShare;
  // A long prefix pushes the unit id's digits past the ident's end.
  const bool cutByPrefix = unitShare > 0 && static_cast<int>(text.size()) + unitShare > total;
  result.unitIdDidNotFit = tooManyDigits || cutByPrefix;

  text += unit.substr(0, static_cast<size_t>(unitShare));
  text.resize(std::min(text.size(), static_cast<size_t>(total)));
  result.text = std::move(text);
  return result;
}

void ShowAniDoesNotFitWarning() {
  platform::ShowMessage(kAniDoesNotFitText, kAniDoesNotFitCaption, platform::DialogIcon::Warning);
}

}  // namespace image
