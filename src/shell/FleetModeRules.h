#pragma once
// Rules of the fleet-mode settings: the start-up string is at most 11
// characters, the prefix followed by the unit ID with leading zeros, so the
// prefix may take only what the unit ID digits leave.

#include <optional>
#include <string>
#include <vector>

#include "editors/common/HelpTable.h"

namespace shell {

inline constexpr int kStartupStringLength = 11;
inline constexpr int kMinUnitIdDigits = 1;
inline constexpr int kMaxUnitIdDigits = 8;
inline constexpr int kDefaultUnitIdDigits = 5;
inline constexpr int kSelcallPrefixLength = 8;
inline constexpr const char* kDefaultStartupStringPrefix = "MOB ";

// Everything the fleet-mode dialog edits, in the order it takes them.
struct FleetModeSettings {
  bool enabled = false;
  int numUnitIdDigits = kDefaultUnitIdDigits;
  std::string selcallPrefix;
  bool writeSelcallOwnId = true;
  std::string startupStringPrefix = kDefaultStartupStringPrefix;
  bool writeStartupString = true;
  bool writeConvUnitId = false;  // P25 unit IDs: not offered, always false
  bool writeTrunkedUnitId = false;
  bool operator==(const FleetModeSettings&) const = default;
};

// The longest prefix that leaves room for `digits` unit ID digits.
int StartupPrefixLimit(int digits);
// The prefix edit's pattern for that many digits: "[A-Z\s\d\-+*_]{0,n}".
std::string StartupPrefixPattern(int digits);
// The prefix cut to what `digits` leave of the start-up string.
std::string FitStartupPrefix(const std::string& prefix, int digits);
// The start-up string for unit ID 1, e.g. "MOB 00001".
std::string StartupStringSample(const std::string& prefix, int digits);
// The digit count the dialog shows for a stored count: above 10 shows as 5.
int DigitsShown(int digits);

// Key filters of the two prefix edits. A typed start-up prefix character is
// turned into upper case (the pattern then decides). The selcall prefix takes
// digits and A, B, C, F (letters in either case) and backspace; nullopt refuses.
char StartupPrefixKey(char typed);
std::optional<char> SelcallPrefixKey(char typed);

// The help lines of the dialog's controls, by object name.
const editors::HelpTable& FleetModeHelp();

}  // namespace shell
