#include "editors/settings/RadioSettingsKeys.h"

#include <charconv>

#include "image/KeyFilters.h"
#include "platform/Hex.h"

namespace editors {

char FilterDigitKey(char key) { return key >= '0' && key <= '9' ? key : 0; }

char FilterHexKey(char key) { return platform::HexDigitValue(key) >= 0 ? key : 0; }

char FilterIdentKey(char key) {
  if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
  const bool ok = (key >= '0' && key <= '9') || key == 'A' || key == 'B' || key == 'C' || key == 'F';
  return ok ? key : 0;
}

char FilterStartupKey(char key) {
  // The name filter also keeps a few control keys the editor deals with
  // itself; as text they would end the message when it is stored.
  if (static_cast<unsigned char>(key) < 32) return 0;
  return image::FilterNameKey(key);
}

std::optional<std::string> FilterText(const std::string& text, char (*filter)(char)) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const char kept = filter(c);
    if (kept == 0) return std::nullopt;
    out += kept;
  }
  return out;
}

std::optional<int64_t> ParseWholeNumber(const std::string& text, int base) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

namespace {

// The whole text as a number within minimum..maximum, else `otherwise`.
int NumberInRange(const std::string& text, int minimum, int maximum, int otherwise) {
  const std::optional<int64_t> value = ParseWholeNumber(text);
  return value && *value >= minimum && *value <= maximum ? static_cast<int>(*value) : otherwise;
}

}  // namespace

int TurnOffDelayFromText(const std::string& text) { return NumberInRange(text, 0, 1440, 1440); }

int EscapeGuardFromText(const std::string& text) { return NumberInRange(text, 1000, 2540, 1000); }

std::string NoiseVoltsText(std::optional<int> value) { return value ? std::to_string(*value) : "???"; }

}  // namespace editors
