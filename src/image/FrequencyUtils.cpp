#include "image/FrequencyUtils.h"

#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace image {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal number: optional sign, digits with an optional '.', an
// optional exponent. Hexadecimal, "inf" and "nan" are not numbers to a user.
bool IsDecimalNumber(const char* p, const char* end) {
  if (p < end && (*p == '+' || *p == '-')) ++p;
  size_t digits = 0;
  while (p < end && IsDigit(*p)) ++p, ++digits;
  if (p < end && *p == '.') {
    ++p;
    while (p < end && IsDigit(*p)) ++p, ++digits;
  }
  if (digits == 0) return false;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    if (p == end || !IsDigit(*p)) return false;
    while (p < end && IsDigit(*p)) ++p;
  }
  return p == end;
}

// Reads the number independently of the user's locale. A number beyond the
// range of a double comes back as an infinity of its sign, a tiny one as 0.
bool ParseDecimal(const std::string& text, double& number) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  std::string trimmed = text.substr(begin, end - begin);
  if (!IsDecimalNumber(trimmed.data(), trimmed.data() + trimmed.size())) return false;
  static const locale_t kCLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  number = ::strtod_l(trimmed.c_str(), nullptr, kCLocale);
  return !std::isnan(number);
}

}  // namespace

bool ParseFrequencyText(const std::string& text, uint32_t& value, int unit) {
  if (unit != 0 && unit != 1) return false;
  if (text.empty()) {
    value = 0;
    return true;
  }
  double number = 0;
  if (!ParseDecimal(text, number)) return false;
  if (!(number > 0)) {  // negative, -0 and underflow
    value = 0;
    return true;
  }
  // 80-bit on x86-64: the decimal-MHz results users and stored files expect
  // (146.0125 -> 146012499) come out only at that precision.
  long double scaled = static_cast<long double>(number) * (unit == 0 ? 1000000.0L : 1000.0L);
  if (!(scaled < 4294967296.0L)) {
    value = 0xFFFFFFFFu;
  } else {
    value = static_cast<uint32_t>(scaled);  // truncation toward zero
  }
  return true;
}

uint32_t RoundToStepAndClamp(uint32_t value, uint32_t step, uint32_t minimum, uint32_t maximum, int& direction) {
  if (step == 0) return value;
  // 64-bit: value + step / 2 and the rounded result may exceed 32 bits.
  uint64_t r = static_cast<uint64_t>(step) * ((static_cast<uint64_t>(value) + step / 2) / step);
  if (r < minimum) {
    direction = -1;
    return minimum;
  }
  if (r > maximum) {
    direction = 1;
    return maximum;
  }
  direction = 0;
  return static_cast<uint32_t>(r);
}

uint32_t UhfCbChannelFrequency(uint8_t channel) {
  if (channel >= 1 && channel <= 40) return 476400000u + 25000u * channel;
  if (channel == 0 || (channel >= 41 && channel <= 80)) {
    return static_cast<uint32_t>(476412500 + 25000 * (static_cast<int32_t>(channel) - 40));
  }
  return 0;
}

}  // namespace image
