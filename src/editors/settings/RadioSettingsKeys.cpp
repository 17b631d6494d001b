#include "editors/settings/RadioSettingsKeys.h"

#include <charconv>

#include "image/KeyFilters.h"

namespace editors {

char FilterDigitKey(char key) { return key >= '0' && key <= '9' ? key : 0; }

char FilterHexKey(char key) {
  const bool hex = (key >= '0' && key <= '9') || (key >= 'a' && key <= 'f') || (key >= 'A' && key <= 'F');
  return hex ? key : 0;
}

char FilterIdentKey(char key) {
  if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
  const bool ok = (key >= '0' && key <= '9') || key == 'A' || key == 'B' || key == 'C' || key == 'F';
  return ok ? key : 0;
}

char FilterStartupKey(char key) {
  // The name filter also keeps a few control keys the editor deals with
  // itself; as text they would end the message when it is stored.
  if (static_cast<unsigned char>(key) < 32) return 0;
  return FilterNameKey(key);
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

int TurnOffDelayFromText(const std::string& text) {
  int value = -1;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < 0 || value > 1440) return 1440;
  return value;
}

int EscapeGuardFromText(const std::string& text) {
  int value = -1;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < 1000 || value > 2540) return 1000;
  return value;
}

std::string NoiseVoltsText(std::optional<int> value) { return value ? std::to_string(*value) : "???"; }

}  // namespace editors
