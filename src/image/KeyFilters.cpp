/*
 * Holds the name-key filter and the range tests the header declares; each function looks only at
 * the one value it is given and keeps no state.
 */
#include "image/KeyFilters.h"

#include <string_view>

namespace image {

namespace {
constexpr std::string_view kNameExtras = "+-*._ ";
constexpr char kCopy = 3, kBackspace = 8, kPaste = 22, kCut = 24;

// Tests the ASCII ranges directly, so the locale has no effect and a negative char (any byte above
// 127) is rejected.
bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

char FilterNameKey(char key) {
  if (IsAsciiAlnum(key) || key == kCopy || key == kBackspace || key == kPaste || key == kCut) return key;
  if (key != 0 && kNameExtras.find(key) != std::string_view::npos) return key;
  return 0;
}

bool IsDtmfDigit(char c) {
  if (c >= '0' && c <= '9') return true;
  if (c == '#' || c == '*') return true;
  // Folds only a-z to upper case, so 'b' is tested as 'B'.
  char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return (upper >= 'A' && upper <= 'D') || upper == 'H' || upper == 'P';
}

bool IsValidU16(int64_t value) { return value >= 0 && value <= 65535; }
bool IsValidU8(int64_t value) { return value >= 0 && value <= 255; }
bool IsValidUnitId(int64_t value) { return value >= 1 && value <= 16777211; }

}  // namespace image
