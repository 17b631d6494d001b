/*
 * Loads, repairs and stores the AT-interface values of the image, and keeps the decimal and
 * hexadecimal NAC texts in step. ReadAtInterface turns raw fields into an AtInterface, with
 * unreadable fields taken as erased. CheckAtInterface then replaces erased or out-of-range values
 * with defaults, and WriteAtInterface puts the values back. WriteAtInterface does no range checks
 * of its own, so values should pass through CheckAtInterface or the page first. CheckRange is the
 * shared range test, and CheckEditRange applies it to the text of a field being edited.
 */
#include "editors/settings/RadioSettingsAtInterface.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "editors/settings/RadioSettingsKeys.h"
#include "image/EEbuffer.h"
#include "image/ImageFields.h"
#include "platform/Dialogs.h"

namespace editors {

namespace {

// This is the bank argument of every ReadField and WriteField call in this file, so all reads and
// writes here use the same bank.
constexpr bool kWorking = false;

// Only spaces and tabs are stripped: " 12\t" gives "12", and an all-blank text gives "".
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// A field that cannot be read counts as erased: all its bits set.
int FieldOrErased(const image::EEbuffer& image, image::ImageField field) {
  const int64_t value = image::ReadField(image, field, kWorking);
  return static_cast<int>(value < 0 ? image::FieldMask(image::FieldRow(field)) : value);
}

}  // namespace

bool CheckRange(const std::string& label, const std::string& caption, int64_t value, int64_t minimum, int64_t maximum,
                bool show, int64_t defaultValue, int64_t erased) {
  // The erased value is tested before the range, so it never raises a warning; the caller still
  // substitutes its default.
  if (value == erased) return false;
  if (value >= minimum && value <= maximum) return true;
  if (show) {
    platform::ShowMessage("'" + label + "' value not in range - " + std::to_string(value) + " defaulting to " +
                              std::to_string(defaultValue),
                          caption, platform::DialogIcon::Warning);
  }
  return false;
}

std::string CheckEditRange(const std::string& text, const std::string& resetValue, int64_t maximum, int64_t minimum,
                           int64_t erased) {
  const std::string trimmed = Trim(text);
  // Blank text is returned as it came, untrimmed.
  if (trimmed.empty()) return text;
  // Text that is no number counts as 0, so "abc" against a minimum of 1 gives resetValue. Text
  // that is in range comes back in its original, untrimmed form.
  const int64_t value = ParseWholeNumber(trimmed, 10).value_or(0);
  return CheckRange("", "", value, minimum, maximum, false, 0, erased) ? text : resetValue;
}

AtInterface ReadAtInterface(const image::EEbuffer& image) {
  using image::ImageField;
  AtInterface at;
  at.txNac = FieldOrErased(image, ImageField::AtTxNac);
  at.rxNac = FieldOrErased(image, ImageField::AtRxNac);
  at.mtu = FieldOrErased(image, ImageField::AtP25DataMtu);
  // The guard's up-down cannot go below 1000 ms: a smaller stored time is
  // taken up as 1000 before the range check sees it, so it is not announced.
  at.escapeGuardMs = std::max(FieldOrErased(image, ImageField::AtEscapeGuardTime) * 10, 1000);
  at.autoAnswer = FieldOrErased(image, ImageField::AtAutoAnswer);
  at.autoDisconnectSeconds = FieldOrErased(image, ImageField::AtAutoDisconnectDelay);
  at.extendedResultCodes = FieldOrErased(image, ImageField::AtExtendedResultCodes) != 0;
  const int flow = FieldOrErased(image, ImageField::AtFlowControl);
  // Only 0..2 are flow-control items; any other stored value, including an erased byte, reads as
  // none.
  at.flowControl = flow <= 2 ? flow : kAtFlowNone;
  // The baud rate is read without FieldOrErased. A value that matches no rate, or a failed read,
  // leaves the default item 3 (9600).
  const int64_t baud = image::ReadField(image, ImageField::AtBaudRate, kWorking);
  at.baudIndex = kAtDefaultBaudIndex;
  for (size_t i = 0; i < kAtBaudRates.size(); ++i) {
    if (kAtBaudRates[i] == baud) at.baudIndex = static_cast<int>(i);
  }
  at.escapeChar = static_cast<uint8_t>(FieldOrErased(image, ImageField::AtEscapeChar));
  return at;
}

std::optional<std::string> CheckAtInterface(AtInterface& at, int routing, bool show) {
  // Anything outside printable ASCII, including an erased 255, becomes '+' without a warning.
  if (at.escapeChar < 32 || at.escapeChar > 126) at.escapeChar = '+';
  // An erased byte reads as off. Any other value is kept here and is stored as 0 or 1 by
  // WriteAtInterface.
  if (at.autoAnswer == 255) at.autoAnswer = 0;
  // An erased 255 becomes 254 silently, while a stored 3 gives the warning "defaulting to 254".
  if (!CheckRange("P25 Data MTU", kAtPageCaption, at.mtu, 7, 254, show, 254, kErasedByte)) at.mtu = 254;
  // The use-channel value 4096 skips the range test; an erased 65535 becomes 4096 without a
  // warning.
  if (at.txNac != kAtNacUseChannel &&
      !CheckRange("Tx NAC", kAtPageCaption, at.txNac, 1, 4095, show, kAtNacUseChannel, kErasedWord)) {
    at.txNac = kAtNacUseChannel;
  }
  // Receive NAC also lets the accept-all value 3966 pass untested.
  if (at.rxNac != kAtNacUseChannel && at.rxNac != kAtNacAcceptAll &&
      !CheckRange("Rx NAC", kAtPageCaption, at.rxNac, 1, 4095, show, kAtNacUseChannel, kErasedWord)) {
    at.rxNac = kAtNacUseChannel;
  }
  // 2550 is what an erased guard byte becomes after the ×10 in ReadAtInterface, and it is reset
  // without a warning.
  if (at.escapeGuardMs == 2550) {
    at.escapeGuardMs = 1000;
  } else if (!CheckRange("Escape Guard Time", kAtPageCaption, at.escapeGuardMs, 1000, 2540, show, 1000,
                         kErasedByte * 10)) {
    at.escapeGuardMs = 1000;
  }
  // An erased 65535 becomes the 180-second default without a warning.
  if (!CheckRange("Auto Disconnect Delay", kAtPageCaption, at.autoDisconnectSeconds, 0, 65534, show, 180,
                  kErasedWord)) {
    at.autoDisconnectSeconds = 180;
  }
  // The conflict check changes nothing. It runs after the repairs, so the caller gets repaired
  // values and the message together.
  if (routing == kAtRoutingPeripheral && at.flowControl == kAtFlowHardware)
    return std::string(kAtRoutingConflictMessage);
  return std::nullopt;
}

void WriteAtInterface(image::EEbuffer& image, const AtInterface& at) {
  using image::ImageField;
  const auto write = [&image](ImageField field, uint32_t value) { image::WriteField(image, field, value, kWorking); };
  write(ImageField::AtP25DataMtu, static_cast<uint32_t>(at.mtu));
  write(ImageField::AtAutoDisconnectDelay, static_cast<uint16_t>(at.autoDisconnectSeconds));
  // The time is stored in tens of milliseconds, rounded up: 1005 ms is stored as 101 and reads
  // back as 1010.
  write(ImageField::AtEscapeGuardTime, static_cast<uint32_t>((at.escapeGuardMs + 9) / 10));
  write(ImageField::AtEscapeChar, at.escapeChar);
  // baudIndex indexes kAtBaudRates directly, so it must be 0..7.
  write(ImageField::AtBaudRate, static_cast<uint32_t>(kAtBaudRates[static_cast<size_t>(at.baudIndex)]));
  write(ImageField::AtFlowControl, static_cast<uint32_t>(at.flowControl));
  write(ImageField::AtAutoAnswer, at.autoAnswer != 0 ? 1u : 0u);
  write(ImageField::AtTxNac, static_cast<uint16_t>(at.txNac));
  write(ImageField::AtRxNac, static_cast<uint16_t>(at.rxNac));
  // The other bits of the byte are written set.
  write(ImageField::AtResultCodeOptions,
        image::WithField(ImageField::AtExtendedResultCodes, 0xFFu, at.extendedResultCodes ? 1u : 0u));
}

// A value of 0 and unparseable text both give an empty hexadecimal field. For example, "4095"
// gives "FFF".
std::string NacHexText(const std::string& decimalText) {
  const int64_t value = ParseWholeNumber(decimalText, 10).value_or(0);
  if (value == 0) return "";
  char buffer[24];
  // to_chars writes lowercase digits, which are raised below. Twenty-four bytes hold any int64_t
  // in base 16.
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
  std::string hex(buffer, ptr);
  for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return hex;
}

std::string NacDecimalText(const std::string& hexText) {
  const std::optional<int64_t> value = ParseWholeNumber(hexText, 16);
  // Text that does not parse as hexadecimal clears the decimal field. For example, "FFF" gives
  // "4095".
  return value ? std::to_string(*value) : "";
}

}  // namespace editors
