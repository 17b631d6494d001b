#include "editors/channels/SubtoneText.h"

#include <charconv>

void SubtoneText(int code, std::string& text) {
  char buffer[32];
  if (code == 0) {
    text = "OFF";
  } else if (code >= 1 && code < editors::kCtcssCodeCount) {
    // Formatted without the C library's printf so that the user's locale
    // cannot turn the decimal point into a comma.
    char tone[16];
    // E.g. code 12 reads entry 11, 100.0, giving "CTC12 - 100.0Hz"; codes below 10 get a leading
    // zero, as in "CTC05 - 79.7Hz".
    auto end = std::to_chars(tone, tone + sizeof tone, CtcssToneTable[static_cast<size_t>(code - 1)],
                             std::chars_format::fixed, 1)
                   .ptr;
    text = "CTC";
    if (code < 10) text += '0';
    text += std::to_string(code);
    text += " - ";
    text.append(tone, end);
    text += "Hz";
  } else if (code >= editors::kFirstDcsCode && code < editors::kSubtoneCodeCount) {
    // Printed in base 8, e.g. code 51 reads 023 and gives "23", padded to "DCS 023".
    auto end = std::to_chars(buffer, buffer + sizeof buffer,
                             DcsCodeTable[static_cast<size_t>(code - editors::kFirstDcsCode)], 8)
                   .ptr;
    const std::string digits(buffer, end);
    text = "DCS " + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
  } else {
    text = "???";
  }
}

std::string SubtoneText(int code) {
  std::string text;
  SubtoneText(code, text);
  return text;
}
