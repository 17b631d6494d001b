/*
 * Turns lines of the memory buffer window into text and reads the user's hex entries back. A row
 * reads eight consecutive program words, counted from half the image's program start. A line's
 * label and offset text name the line times 16, and a typed offset maps to a line after being
 * capped at the program end.
 */
#include "flashupdate/MemoryBufferView.h"

#include <algorithm>

#include "platform/Hex.h"

namespace flashupdate {

namespace {

// Trims blanks and tabs from both ends, then rejects empty text, more than maxDigits digits or any
// non-hex character. With at most eight digits the value fits 32 bits, e.g. " 1F " gives 31.
std::optional<uint32_t> ParseHex(const std::string& text, size_t maxDigits) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(" \t");
  const std::string digits = text.substr(first, last - first + 1);
  if (digits.size() > maxDigits) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    const int digit = platform::HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

}  // namespace

std::string MemoryViewRow(const FlashMem& memory, uint32_t line) {
  std::string row;
  const uint32_t firstWord = (memory.ProgramStart() / 2) + line * kWordsPerViewLine;
  for (uint32_t i = 0; i < kWordsPerViewLine; ++i) {
    uint32_t cell = 0;
    if (memory.ReadWord(firstWord + i, cell)) {
      row += ' ' + platform::HexNumber(cell, 8);
    } else {
      row += " ????????";
    }
  }
  return row;
}

std::string MemoryViewLabel(uint32_t line) { return platform::HexNumber(line * kAddressesPerViewLine, 5); }

std::string MemoryViewOffsetText(uint32_t line) { return platform::HexNumber(line * kAddressesPerViewLine, 6); }

std::optional<uint32_t> ParseViewOffset(const std::string& text) { return ParseHex(text, 6); }

std::optional<uint32_t> ParseFillValue(const std::string& text) { return ParseHex(text, 8); }

uint32_t ViewLineForOffset(uint32_t offset, uint32_t programEnd) {
  return std::min(offset, programEnd) / kAddressesPerViewLine;
}

uint32_t LastViewLine(uint32_t programEnd) { return programEnd == 0 ? 0 : (programEnd - 1) / kAddressesPerViewLine; }

}  // namespace flashupdate
