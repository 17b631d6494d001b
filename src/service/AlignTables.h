#pragma once
// The fixed tables of alignment: the alignment frequencies of each band, the
// calibration addresses every control edits, and the encodings of the signed
// calibration bytes. The alignment window, the modulation wizard and the
// report read them from here, so they cannot disagree about an address.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "image/ImageLayout.h"

namespace service {

inline constexpr int kAlignFrequencyCount = 4;
inline constexpr int kBandRows = 4;

// Whole MHz by band index (0 none, 1 VHF, 2 UHF low, 3 UHF high); column 0
// is also the band's lower limit and column 3 its upper limit.
inline constexpr std::array<std::array<uint32_t, kAlignFrequencyCount>, kBandRows> AlignBandTable = {{
    {0, 0, 0, 0},
    {136, 156, 166, 174},
    {400, 427, 454, 470},
    {450, 477, 504, 520},
}};

// u16 words, 12.5 kHz steps; 0xFFFF = not set.
inline constexpr std::array<int32_t, kAlignFrequencyCount> AlignFreqAddress = {900, 902, 904, 906};
inline constexpr uint16_t kAlignFrequencyUnset = 0xFFFF;
inline constexpr uint32_t kAlignStepHz = 12500;

// Signed bytes (two's complement), one per alignment frequency.
inline constexpr std::array<int32_t, kAlignFrequencyCount> ModulationAddress = {980, 981, 982, 983};
// The highest power level's adjust, one per alignment frequency.
inline constexpr std::array<int32_t, kAlignFrequencyCount> kPowerAdjustAddress = {988, 989, 990, 991};
// One adjust for each lower level: 1 W, 5 W, 10 W.
inline constexpr std::array<int32_t, 3> kPowerLevelAddress = {992, 993, 994};

// Receiver tuning bytes by alignment frequency, columns TA, TB, TC, TD.
inline constexpr std::array<std::array<int32_t, 4>, kAlignFrequencyCount> RxTuneAddress = {{
    {5, 2, 3, 4},
    {9, 6, 7, 8},
    {13, 10, 11, 12},
    {911, 908, 909, 910},
}};

inline constexpr int32_t kFrequencyAlignAddress = 20;
inline constexpr int32_t kRxDcOffsetAddress = 26;
inline constexpr int32_t kBalanceAddress = 16;
inline constexpr int32_t kFineTuneBalanceAddress = 936;
inline constexpr int32_t kSMeterS1Address = 22;
inline constexpr int32_t kSMeterS9Address = 23;
inline constexpr int32_t kNarrowNvScaleAddress = 942;                                // u16
inline constexpr int32_t kWideNvScaleAddress = 944;                                  // u16
inline constexpr int32_t kCalibrationLayoutAddress = image::kCalibrationFormatAddr;  // u16, read only
inline constexpr int32_t kCalibrationVersionAddress = 31;
inline constexpr int32_t kSquelchLevelAddress = 32;
inline constexpr uint16_t kNvScaleDefault = 0xFFFF;
inline constexpr int kNvScaleDefaultPosition = 20;

// Layouts from this one on keep their alignment frequencies in the image and
// have one modulation value per frequency.
inline constexpr uint16_t kNewerCalibrationLayout = 4;
// Written to address 31 at close after a calibration write with the newer
// layout, and by the modulation wizard.
inline constexpr uint8_t kCalibratedVersionNewer = 3;
inline constexpr uint8_t kCalibratedVersionWizard = 2;

inline constexpr std::array<std::string_view, 4> PowerLevelNames = {"1W", "5W", "10W", "25W"};

struct TestToneEntry {
  std::string_view caption;
  uint16_t hz;
};
inline constexpr std::array<TestToneEntry, 3> TestToneTable = {{{"OFF", 0}, {"200 Hz", 200}, {"3 kHz", 3000}}};

// Captions of the receiver columns TA..TD by band index.
const std::array<std::string_view, 4>& RxTuneColumnLabels(int bandIndex);
// "Unused", "Analog", ... ; "(unknown)" for any other type.
std::string_view ChannelTypeName(int type);

// True when every byte from `address` to `address + width - 1` lies in the
// calibration area (0..31 and 900..994), so a word at the last byte of an
// area is refused instead of changing the byte after it.
bool InCalibrationArea(int32_t address, int width);

// ---- Encodings of the signed calibration bytes ----
// Balance: 0..127 as is; negative n stored as the byte of n - 1; 0xFF reads
// as 0, other bytes from 128 on as b - 255.
int BalanceFromByte(uint8_t b);
uint8_t BalanceToByte(int value);
// Fine-tune balance: stored = shown + 63, shown -63..64.
inline constexpr int kFineTuneMin = -63;
inline constexpr int kFineTuneMax = 64;
int FineTuneFromByte(uint8_t b);
uint8_t FineTuneToByte(int value);
// Modulation: a two's complement byte, -127..127.
inline constexpr int kModulationMin = -127;
inline constexpr int kModulationMax = 127;
int ModulationFromByte(uint8_t b);
uint8_t ModulationToByte(int value);

// The alignment frequency as "0.#### MHz": 136 MHz, 156.0125 MHz.
std::string FormatAlignFrequency(uint16_t steps);
// Frequencies of the channel display: "000.00000", or "-" for 0.
std::string FormatChannelMHz(uint32_t hz);
// The default steps of a band's alignment frequency.
uint16_t DefaultAlignSteps(int bandIndex, int frequencyIndex);

// A decimal integer with an optional leading minus, nothing else; nullopt
// for other text or a value beyond the i32 range.
std::optional<int32_t> ParseEditInteger(std::string_view text);

}  // namespace service
