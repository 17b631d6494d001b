/*
 * Turns the typed fleet unit ID into image writes. The ident-format byte is decoded into an ident
 * length and a count of unit-ID digits. CheckUnitId parses the text and derives a zero-padded
 * start-up string, which the caller then passes to WriteFleetModeData. WriteFleetModeData
 * right-aligns the ident digits over the stored ones and writes the start-up string into its
 * fixed-size field. The dialog's help lines are held in a table built once on first use.
 */
#include "shell/FleetModeWrite.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "image/EEPROM.h"
#include "image/ImageFields.h"
#include "image/ImageLayout.h"
#include "platform/Hex.h"

namespace shell {
namespace {

// This is the bank argument of every block read and write in this file, and each call uses the
// same value.
constexpr bool kWorkingImage = false;

// Keeps a nibble only if it is in 2..8; for example, 0x0 or 0x9 gives the fallback.
int NibbleInRange(int nibble, int fallback) { return (nibble >= 2 && nibble <= 8) ? nibble : fallback; }

// The 8 digits of the radio's own ident as they stand in the image.
std::string StoredIdentDigits(const image::EEbuffer& image) {
  // Prefilled with 0xFF, so any byte the read does not fill stays 0xFF.
  uint8_t bytes[kIdentDigits / 2] = {0xFF, 0xFF, 0xFF, 0xFF};
  image.ReadBlock(image::kSelcallIdentTableAddr, bytes, kWorkingImage, static_cast<int32_t>(sizeof bytes));
  return platform::HexBytes(bytes, sizeof bytes);
}

}  // namespace

IdentFormat DecodeIdentFormat(int byte517) {
  IdentFormat format;
  // A negative byte means it could not be read, and both defaults (8 and 5) are kept.
  if (byte517 < 0) return format;
  // Example: 0x65 gives length 6 and 5 unit-ID digits; 0xA3 gives length 8 (the high nibble is out
  // of range) and 3 digits.
  format.length = NibbleInRange((byte517 >> 4) & 0x0F, 8);
  format.unitIdDigits = NibbleInRange(byte517 & 0x0F, 5);
  return format;
}

IdentFormat ReadIdentFormat(const image::EEbuffer& image) {
  return DecodeIdentFormat(
      static_cast<int>(image::ReadField(image, image::ImageField::SelcallIdentFormat, kWorkingImage)));
}

int64_t UnitIdValue(const std::string& text) {
  int32_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars into int32_t fails on a leading '+', spaces or values above INT32_MAX. A leading
  // '-' parses, so "-5" answers -5, and callers must test for value < 0 rather than -1.
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // ptr != end rejects trailing text such as "12a"; empty text also answers -1.
  if (text.empty() || ec != std::errc() || ptr != end) return -1;
  return value;
}

UnitIdCheck CheckUnitId(const std::string& text, bool writeStartupString, const std::string& prefix, int digits) {
  UnitIdCheck check;
  const int64_t value = UnitIdValue(text);
  if (value < 0) {
    // Empty text is invalid without a message; any other non-number, such as "12a", raises it.
    check.showInvalid = !text.empty();
    return check;
  }
  // 0 and, for example, 16777212 fail quietly: both valid and showInvalid stay false.
  if (value < 1 || value > kMaxFleetUnitId) return check;
  check.valid = true;
  if (writeStartupString) {
    char number[32];
    // The width is clamped to 0..20 so the result fits the 32-byte buffer. With digits 5, value 42
    // prints "00042"; a value longer than the width prints unpadded.
    std::snprintf(number, sizeof number, "%0*u", std::clamp(digits, 0, 20), static_cast<unsigned>(value));
    check.startupString = prefix + number;
  }
  return check;
}

bool WriteFleetModeData(image::EEPROM& image, const std::string& /*unitId*/, const std::string& startupString,
                        bool selcallOwnIdent, bool writeStartupString, const std::string& identText) {
  if (selcallOwnIdent && !identText.empty()) {
    // Right-aligned in the 8 digits: readers and the radio take the last n.
    const std::string ident =
        identText.size() >= kIdentDigits ? identText.substr(identText.size() - kIdentDigits) : identText;
    // Example: a 3-digit ident "123" keeps the first 5 stored digits and appends "123".
    const std::string digits = StoredIdentDigits(image).substr(0, kIdentDigits - ident.size()) + ident;
    image.WriteHexText(digits, image::kSelcallIdentTableAddr, kIdentDigits / 2);
  }
  if (writeStartupString) {
    uint8_t field[kStartupStringFieldSize] = {};
    // At most 11 characters are copied, so the last byte of the zeroed field always stays 0.
    const size_t count = std::min(startupString.size(), static_cast<size_t>(kStartupStringFieldSize - 1));
    std::copy_n(startupString.begin(), count, field);
    image.WriteBlock(image::kFleetStartupStringAddr, field, kWorkingImage, kStartupStringFieldSize);
  }
  return true;
}

const editors::HelpTable& FleetUnitIdHelp() {
  // Built once on the first call and shared by every later call.
  static const editors::HelpTable table(std::vector<editors::HelpEntry>{
      {{"cxLabel_SerialNumber", "cxTextEdit_SerialNumber"}, {"Serial Number of radio currently connected"}},
      {{"cxLabel_UnitId", "cxMaskEdit_UnitId"}, {"Enter Unit ID (max value is 0xFFFFFB or 16777211)"}},
      {{"cxMaskEdit_StartupString", "cxCheckBox_StartupString"}, {"Startup string for the radio"}},
      {{"edtRadioIdent", "chkRadioIdent"}, {"Selcall own ident for the radio"}},
  });
  return table;
}

std::string FleetUnitIdHelpText(const std::string& controlName) {
  const auto& lines = FleetUnitIdHelp().Lines(controlName);
  // Only the first line is returned; a control without an entry gives empty text.
  return lines.empty() ? std::string() : lines.front();
}

}  // namespace shell
