/*
 * Holds the lookups and conversions used by the alignment pages. They cover column labels and
 * channel type names, range checks against the two calibration areas, and byte encodings for
 * balance, fine tune and modulation values. They also provide frequency formatting, default
 * alignment steps and strict integer parsing of edit text.
 */
#include "service/AlignTables.h"

#include <charconv>
#include <cstdio>

#include "image/ImageLayout.h"

namespace service {

namespace {

constexpr std::array<std::string_view, 4> kNoColumns = {"--", "--", "--", "--"};
constexpr std::array<std::string_view, 4> kVhfColumns = {"T1", "T2", "T3", "T4"};
constexpr std::array<std::string_view, 4> kUhfColumns = {"notch", "T1", "T2", "T3"};

constexpr std::array<std::string_view, 7> kChannelTypeNames = {"Unused", "Analog",    "P25 Conv", "P25 Trunk",
                                                               "Group",  "Group Ext", "MSM Group"};

// A range must lie wholly inside the low area or wholly inside the high area; one that spans both
// fails.
bool InOneArea(int32_t first, int32_t last) {
  const bool low = first >= image::kCalibrationAreaLowStart && last <= image::kCalibrationAreaLowEnd;
  const bool high = first >= image::kCalibrationAreaHighStart && last <= image::kCalibrationAreaHighEnd;
  return low || high;
}

}  // namespace

// Band 1 gets T1–T4, bands 2 and 3 start with a notch column, and any other band gets dashes.
const std::array<std::string_view, 4>& RxTuneColumnLabels(int bandIndex) {
  if (bandIndex == 1) return kVhfColumns;
  if (bandIndex == 2 || bandIndex == 3) return kUhfColumns;
  return kNoColumns;
}

std::string_view ChannelTypeName(int type) {
  if (type < 0 || type >= static_cast<int>(kChannelTypeNames.size())) return "(unknown)";
  return kChannelTypeNames[static_cast<size_t>(type)];
}

bool InCalibrationArea(int32_t address, int width) {
  // A width of zero or less is never inside.
  if (width < 1) return false;
  return InOneArea(address, address + width - 1);
}

int BalanceFromByte(uint8_t b) {
  // 0xFF reads as 0, and 128–254 read as -127 to -1. Writing subtracts one from negatives, so -1
  // becomes 0xFE and 0xFF is never produced.
  if (b == 0xFF) return 0;
  if (b >= 128) return static_cast<int>(b) - 255;
  return b;
}

uint8_t BalanceToByte(int value) {
  if (value >= 0) return static_cast<uint8_t>(value);
  return static_cast<uint8_t>(value - 1);
}

// Stored with an offset of 63: byte 0 is -63, and byte 63 is 0.
int FineTuneFromByte(uint8_t b) { return static_cast<int>(b) - 63; }
uint8_t FineTuneToByte(int value) { return static_cast<uint8_t>(value + 63); }

// The byte is read as two's complement, so 0xFF is -1.
int ModulationFromByte(uint8_t b) { return static_cast<int8_t>(b); }
uint8_t ModulationToByte(int value) { return static_cast<uint8_t>(static_cast<int8_t>(value)); }

std::string FormatAlignFrequency(uint16_t steps) {
  // 12.5 kHz steps are whole multiples of 100 Hz, so four decimals are exact.
  const uint32_t hz = static_cast<uint32_t>(steps) * kAlignStepHz;
  std::string text = std::to_string(hz / 1000000);
  // Decimals are in 100 Hz units with trailing zeros dropped. 150012500 Hz gives "150.0125 MHz",
  // and 150500000 Hz gives "150.5 MHz".
  uint32_t fraction = (hz % 1000000) / 100;
  if (fraction != 0) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(fraction));
    std::string decimals = digits;
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    text += "." + decimals;
  }
  return text + " MHz";
}

std::string FormatChannelMHz(uint32_t hz) {
  if (hz == 0) return "-";
  // Rounds to tens of hertz and prints at least three integer digits. For example, 150012500 gives
  // "150.01250"; zero gives "-".
  const uint64_t tens = (static_cast<uint64_t>(hz) + 5) / 10;  // units of the fifth decimal
  char text[32];
  std::snprintf(text, sizeof text, "%03llu.%05llu", static_cast<unsigned long long>(tens / 100000),
                static_cast<unsigned long long>(tens % 100000));
  return text;
}

uint16_t DefaultAlignSteps(int bandIndex, int frequencyIndex) {
  if (bandIndex < 0 || bandIndex >= kBandRows || frequencyIndex < 0 || frequencyIndex >= kAlignFrequencyCount) return 0;
  const uint32_t mhz = AlignBandTable[static_cast<size_t>(bandIndex)][static_cast<size_t>(frequencyIndex)];
  // Out-of-range indices give 0; otherwise the table's MHz are converted to alignment steps.
  return static_cast<uint16_t>(mhz * 1000000u / kAlignStepHz);
}

std::optional<int32_t> ParseEditInteger(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  // The whole text must be the number. A leading '-' is accepted, but spaces, a '+' and values
  // outside int32 give nullopt.
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace service
