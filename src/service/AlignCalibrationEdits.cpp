/*
 * Sorts each calibration address into an edit kind, and the kind decides the up-down range, the
 * shown position and text, the keys an edit takes and how a click or typed value becomes a byte or
 * word. Every write goes through Write. Write checks the calibration area and stores the value in
 * the image's working bank. When online it then writes the radio, logs the result and colours the
 * edit by its tag. Callers pass the address as the tag, so an edit's colour is keyed by its
 * address.
 */
#include "service/AlignCalibrationEdits.h"

#include <algorithm>
#include <optional>

#include "image/EEbuffer.h"
#include "link/Radio.h"
#include "platform/Dialogs.h"

namespace service {

namespace {

constexpr int kByteMax = 255;
constexpr int kWordMax = 65535;

enum class EditKind { Byte, FrequencyAlign, DcOffset, Word, FineTune, Balance, Modulation, None };

// The tests run in this order and the first match wins, so an address found in two tables takes
// the earlier kind. An address in no table is None: clicks and entries write nothing and it
// accepts no key.
EditKind KindOf(int32_t address) {
  if (address == kFrequencyAlignAddress) return EditKind::FrequencyAlign;
  if (address == kRxDcOffsetAddress) return EditKind::DcOffset;
  if (address == kBalanceAddress) return EditKind::Balance;
  if (address == kFineTuneBalanceAddress) return EditKind::FineTune;
  if (address == kNarrowNvScaleAddress || address == kWideNvScaleAddress) return EditKind::Word;
  if (std::find(ModulationAddress.begin(), ModulationAddress.end(), address) != ModulationAddress.end())
    return EditKind::Modulation;
  if (address == kSMeterS1Address || address == kSMeterS9Address) return EditKind::Byte;
  if (std::find(kPowerAdjustAddress.begin(), kPowerAdjustAddress.end(), address) != kPowerAdjustAddress.end())
    return EditKind::Byte;
  if (std::find(kPowerLevelAddress.begin(), kPowerLevelAddress.end(), address) != kPowerLevelAddress.end())
    return EditKind::Byte;
  for (const auto& row : RxTuneAddress)
    if (std::find(row.begin(), row.end(), address) != row.end()) return EditKind::Byte;
  return EditKind::None;
}

// The platform's text for a failed integer conversion.
std::string NotAnInteger(const std::string& text) { return "'" + text + "' is not a valid integer value"; }

}  // namespace

// Only the low 8 bits go on, so 300 writes 44. WriteWord keeps the low 16 bits the same way.
bool AlignCalibrationEdits::WriteByte(int32_t reportTag, int32_t address, int value) {
  return Write(reportTag, address, value & 0xFF, 1);
}

bool AlignCalibrationEdits::WriteWord(int32_t reportTag, int32_t address, int value) {
  return Write(reportTag, address, value & 0xFFFF, 2);
}

// The log line is built first so that a refused write is logged too. Outside the area nothing is
// written and false comes back; only a word write also shows the internal-error message.
bool AlignCalibrationEdits::Write(int32_t reportTag, int32_t address, int value, int width) {
  std::string line =
      (width == 1 ? "Write byte @" : "Write word @") + std::to_string(address) + " : " + std::to_string(value);
  if (!InCalibrationArea(address, width)) {
    line += " => ERROR: address not in cal area";
    if (width == 2) platform::ShowMessage("Internal error:  address out of range");
    context_.Log(line);
    return false;
  }
  // The image is updated before the radio write, so it keeps the new value even when the radio
  // write then fails.
  if (width == 1)
    context_.image.WriteByte(address, static_cast<uint32_t>(value), kAlignWorkingBank);
  else
    context_.image.WriteWord(address, static_cast<uint16_t>(value), kAlignWorkingBank);
  // Offline, only the image changes: the result is true, the log line has no OK or fail, and no
  // colour changes.
  bool ok = true;
  if (!context_.offline) {
    ok = width == 1 ? context_.radio.WriteByte(static_cast<uint16_t>(address), static_cast<uint8_t>(value))
                    : context_.radio.WriteWord(static_cast<uint16_t>(address), static_cast<uint16_t>(value));
    line += ok ? " OK" : " fail";
    if (ok) context_.written = true;
    // A negative tag leaves every edit's colour as it is.
    if (reportTag >= 0) context_.view.colour[reportTag] = ok ? EditColour::White : EditColour::Red;
  }
  context_.Log(line);
  return ok;
}

// Balance takes its limits from the view rather than from constants. Every other kind gets 0 to
// kByteMax.
std::pair<int, int> AlignCalibrationEdits::UpDownRange(int32_t address) const {
  switch (KindOf(address)) {
    case EditKind::Balance:
      return {context_.view.balanceMin, context_.view.balanceMax};
    case EditKind::FineTune:
      return {kFineTuneMin, kFineTuneMax};
    case EditKind::Modulation:
      return {kModulationMin, kModulationMax};
    default:
      return {0, kByteMax};
  }
}

int AlignCalibrationEdits::UpDownPosition(int32_t address) const {
  switch (KindOf(address)) {
    case EditKind::Balance:
      return BalanceFromByte(context_.ImageByte(address));
    case EditKind::FineTune:
      return FineTuneFromByte(context_.ImageByte(address));
    case EditKind::Modulation:
      return ModulationFromByte(context_.ImageByte(address));
    // The default word is shown at kNvScaleDefaultPosition instead of its raw value.
    case EditKind::Word: {
      const int word = context_.image.ReadWord(address, kAlignWorkingBank);
      return word == kNvScaleDefault ? kNvScaleDefaultPosition : word;
    }
    default:
      return context_.ImageByte(address);
  }
}

// A scale word still at its default shows as "--" rather than a number.
std::string AlignCalibrationEdits::EditText(int32_t address) const {
  if (KindOf(address) == EditKind::Word && context_.image.ReadWord(address, kAlignWorkingBank) == kNvScaleDefault)
    return "--";
  return std::to_string(UpDownPosition(address));
}

// Balance, fine-tune and modulation positions are turned back into their stored byte. Byte,
// frequency-align, DC-offset and word positions are written as they are.
void AlignCalibrationEdits::UpDownClick(int32_t address, int position) {
  switch (KindOf(address)) {
    case EditKind::Balance:
      WriteByte(address, address, BalanceToByte(position));
      break;
    case EditKind::FineTune:
      WriteByte(address, address, FineTuneToByte(position));
      break;
    case EditKind::Modulation:
      WriteByte(address, address, ModulationToByte(position));
      break;
    case EditKind::Word:
      WriteWord(address, address, position);
      break;
    case EditKind::None:
      break;
    default:
      WriteByte(address, address, position);
      break;
  }
}

// Returns the text the edit should show afterwards. For byte-like kinds and words, empty text
// writes 0 and a number is clamped: "300" in a byte edit writes and shows 255, and "-5" writes 0.
std::string AlignCalibrationEdits::EditEnter(int32_t address, const std::string& text) {
  const EditKind kind = KindOf(address);
  const std::optional<int32_t> parsed = ParseEditInteger(text);
  switch (kind) {
    case EditKind::Byte:
    case EditKind::FrequencyAlign:
    case EditKind::DcOffset:
    case EditKind::Word: {
      const int limit = kind == EditKind::Word ? kWordMax : kByteMax;
      int value = 0;
      if (!text.empty()) {
        // A text that is not a number writes nothing, here as in every
        // other byte edit: writing 0 would detune the transmitter.
        if (!parsed) return text;
        value = std::clamp(*parsed, 0, limit);
      }
      if (kind == EditKind::Word)
        WriteWord(address, address, value);
      else
        WriteByte(address, address, value);
      return std::to_string(value);
    }
    case EditKind::FineTune: {
      // Fine-tune drops text that is not a number without a message. Balance and modulation show
      // the platform's error text for it.
      if (!parsed) return text;
      const int value = std::clamp(*parsed, kFineTuneMin, kFineTuneMax);
      WriteByte(address, address, FineTuneToByte(value));
      return std::to_string(value);
    }
    case EditKind::Balance:
    case EditKind::Modulation: {
      if (!parsed) {
        platform::ShowMessage(NotAnInteger(text), "", platform::DialogIcon::Error);
        return text;
      }
      const auto [low, high] = UpDownRange(address);
      const int value = std::clamp(*parsed, low, high);
      WriteByte(address, address, kind == EditKind::Balance ? BalanceToByte(value) : ModulationToByte(value));
      return std::to_string(value);
    }
    case EditKind::None:
      break;
  }
  return text;
}

// Key 8 is backspace. DC offset takes any key. Only fine-tune and modulation always take '-';
// balance takes it only with the newer layout.
bool AlignCalibrationEdits::EditAcceptsKey(int32_t address, char key) const {
  constexpr char kBackspace = 8;
  const bool digit = key >= '0' && key <= '9';
  switch (KindOf(address)) {
    case EditKind::DcOffset:
      return true;
    case EditKind::Byte:
    case EditKind::FrequencyAlign:
    case EditKind::Word:
      return digit || key == kBackspace || key == '.' || key == '%' || key == '\'';
    case EditKind::FineTune:
      return digit || key == kBackspace || key == '.' || key == '%' || key == '\'' || key == '-';
    case EditKind::Balance:
      return digit || key == kBackspace || (key == '-' && context_.NewerLayout());
    case EditKind::Modulation:
      return digit || key == kBackspace || key == '-';
    case EditKind::None:
      break;
  }
  return false;
}

// Both scale words go back to the default value, after which EditText shows "--" for each. Online,
// the write is also sent to the radio.
void AlignCalibrationEdits::ResetDefaultScales() {
  WriteWord(kNarrowNvScaleAddress, kNarrowNvScaleAddress, kNvScaleDefault);
  WriteWord(kWideNvScaleAddress, kWideNvScaleAddress, kNvScaleDefault);
}

// Logs the byte the image now holds at `address`, for a write made elsewhere. The edit's colour is
// set even when the tag would be negative.
void AlignCalibrationEdits::ReportWrite(int32_t address, bool ok) {
  context_.Log("Write byte @" + std::to_string(address) + " : " + std::to_string(context_.ImageByte(address)) +
               (ok ? " OK" : " fail"));
  context_.view.colour[address] = ok ? EditColour::White : EditColour::Red;
}

}  // namespace service
