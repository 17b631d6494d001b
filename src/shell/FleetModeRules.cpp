/*
 * Rules for the fleet-mode dialog. The start-up prefix may hold 11 minus the unit ID digit count
 * (clamped to 1..8), so 3 to 10 characters. That limit drives the edit's pattern, the trimming of
 * a stored prefix and the sample string. Also here are the per-key filters of both prefix edits
 * and the help text keyed by control object names.
 */
#include "shell/FleetModeRules.h"

#include <algorithm>
#include <cstdio>

namespace shell {

const editors::HelpTable& FleetModeHelp() {
  // The table is a function-local static, built once on first call and shared by all later
  // callers.
  static const editors::HelpTable table(std::vector<editors::HelpEntry>{
      {{"cxCheckBox_EnableFleetMode"},
       {"When Fleet Mode is enabled, when 'Write Radio' is pressed, the user will be prompted to enter the Unit ID "
        "for the radio about to be programmed.",
        "The Selcall ID be populated with this ID, plus the Radio Startup String with the given prefix."}},
      {{"cxLabel_UnitIdDigits", "cxSpinEdit_NumUnitIdDigits"},
       {"Maximum number of digits for the Unit ID.  If Startup String is enabled, it will consist of the prefix "
        "followed by Unit ID with leading zeros - see Startup String Sample."}},
      {{"cxCheckBox_StartupString"}, {"Check this to overwrite Startup String when writing to radio in Fleet Mode."}},
      {{"cxLabel_StartupStringPrefix", "cxMaskEdit_StartupStringPrefix"},
       {"Prefix for the Radio Startup String.",
        "The size of this prefix will be reduced if the 'Number of Unit ID Digits' is increased such the Startup "
        "String is more than 11 characters."}},
      {{"cxLabel_StartupStringSample", "cxTextEdit_StartupStringSample"},
       {"Sample of Startup String per the current settings.",
        "Note that the maximum length of the Startup String is 11 characters which is made up of the Prefix and the "
        "actual Unit ID, whose maximum number of digits is set above."}},
      {{"cxCheckBox_SelcallId"},
       {"When Fleet Mode is enabled, when 'Write Radio' is pressed, the radio own ident will be generated using the "
        "'Selcall Own ID prefix' (fleet code) and the 'Unit ID' over the appended ANI portion for the radio that is "
        "being programmed.",
        "The 'Unit ID' length should not be more than the appended ANI length."}},
      {{"cxMaskEdit_SelcallPrefix", "cxLabel_SelcallPrefix"},
       {"Prefix for the Radio Selcall Own Ident (this is the fleet code portion)."}},
  });
  return table;
}

int StartupPrefixLimit(int digits) {
  // Digits 5 gives 6; digits 0 clamps to 1 and gives 10; digits 20 clamps to 8 and gives 3.
  return kStartupStringLength - std::clamp(digits, kMinUnitIdDigits, kMaxUnitIdDigits);
}

std::string StartupPrefixPattern(int digits) {
  // For 5 digits the pattern is "[A-Z\s\d\-+*_]{0,6}".
  return "[A-Z\\s\\d\\-+*_]{0," + std::to_string(StartupPrefixLimit(digits)) + "}";
}

std::string FitStartupPrefix(const std::string& prefix, int digits) {
  // A prefix already within the limit is returned unchanged.
  return prefix.substr(0, static_cast<size_t>(StartupPrefixLimit(digits)));
}

std::string StartupStringSample(const std::string& prefix, int digits) {
  char id[16];
  // The width is clamped to 0..8, unlike the limit's 1..8. Width 0 prints "1" with no padding, and
  // "MOB " with 5 digits gives "MOB 00001". Eight digits fit the 16-byte buffer.
  std::snprintf(id, sizeof id, "%0*d", std::clamp(digits, 0, kMaxUnitIdDigits), 1);
  return prefix + id;
}

// Only counts above 10 are replaced by 5; every other value, 9 and 10 included, is shown as
// stored.
int DigitsShown(int digits) { return digits > 10 ? kDefaultUnitIdDigits : digits; }

char StartupPrefixKey(char typed) {
  // Only ASCII lowercase letters change; every other character passes through for the pattern to
  // judge.
  return (typed >= 'a' && typed <= 'z') ? static_cast<char>(typed - 'a' + 'A') : typed;
}

std::optional<char> SelcallPrefixKey(char typed) {
  if (typed >= 'a' && typed <= 'z') typed = static_cast<char>(typed - 'a' + 'A');
  // Backspace passes so the edit can still delete, while D, E and all other letters are refused.
  if ((typed >= '0' && typed <= '9') || typed == 'A' || typed == 'B' || typed == 'C' || typed == 'F' || typed == '\b') {
    return typed;
  }
  return std::nullopt;
}

}  // namespace shell
