/*
 * Converts numbers to and from text with std::to_chars and std::from_chars, which ignore the
 * process locale. The parsers strip one leading '+' and then require the whole text to be
 * consumed.
 */
#include "formats/LocaleFreeNumbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace formats {

std::string FormatInt32(int32_t value) {
  // The longest int32 text, "-2147483648", is 11 characters, so 16 always fits.
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatFixed6(double value) {
  // The largest double has 309 integer digits.
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  return std::string(buffer, result.ptr);
}

namespace {

// std::from_chars takes no leading '+'; a sign may only be followed by the
// number itself.
std::string_view DropPlusSign(std::string_view text) {
  // "+5" becomes "5"; "+-5" and "++5" keep their '+' so from_chars rejects them, and a lone "+"
  // stays too short to strip.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) {
  text = DropPlusSign(text);
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value, 10);
  // A match that stops early, as in "12abc", leaves ptr short of end and is refused.
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

std::optional<double> ParseDouble(std::string_view text) {
  text = DropPlusSign(text);
  double value = 0;
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
  // from_chars also reads "inf" and "nan", which isfinite refuses here.
  if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace formats
