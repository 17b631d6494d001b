#pragma once
// The values of the built-in default configuration: where each lies in the
// image and how wide it is. Values are little-endian; a field with a count
// repeats its value over that many consecutive fields. A row that is one of
// the named settings fields takes its address from the field table.

#include <array>
#include <cstdint>
#include <span>

#include "image/ImageFields.h"
#include "image/ImageLayout.h"
#include "image/UserInterfaceLayout.h"

namespace image {

struct DefaultConfigField {
  int32_t address;
  int32_t width;  // bytes: 1, 2, 3 or 4
  uint32_t value;
  int32_t count = 1;
};

inline constexpr DefaultConfigField kDefaultConfigFields[] = {
    {kConfigFormatVersionAddr, 1, kCurrentConfigFormatVersion},
    {FieldAddress(ImageField::SquelchLevel), 1, 3},
    {FieldAddress(ImageField::MuteOpenDebounce), 1, 80},
    {FieldAddress(ImageField::MinMuteOpenTime), 1, 50},
    {1364, 1, 0, 11},
    {1375, 1, 1},
    {1376, 1, 5},
    {1377, 1, 0, 3},
    {110, 1, 3},
    {111, 1, 3},
    {FieldAddress(ImageField::TxTimeoutSeconds), 1, 180},
    {FieldAddress(ImageField::PriorityCheckIntervalSeconds), 1, 2},
    {FieldAddress(ImageField::PriorityCheckIntervalP25CSeconds), 1, 2},
    {FieldAddress(ImageField::PriorityCheckRate), 1, 5},
    {51, 1, 3},
    {52, 1, 255},
    {54, 1, 1},
    {55, 1, 5},
    {59, 1, 0},
    {60, 2, 240},
    {63, 1, 2},
    {FieldAddress(ImageField::SelcallAlertDuration), 1, 10},
    {65, 1, 3},
    {77, 1, 30},
    {78, 1, 8},
    {79, 1, 20},
    {88, 2, 0},
    {FieldAddress(ImageField::AuxConfigWord), 2, 14},
    {92, 1, 0},
    {106, 1, 0},
    {107, 1, 0},
    {FieldAddress(ImageField::CtcssDeviationWide), 1, 60},
    {FieldAddress(ImageField::DcsDeviationWide), 1, 60},
    {FieldAddress(ImageField::CtcssDeviationNarrow), 1, 30},
    {FieldAddress(ImageField::DcsDeviationNarrow), 1, 30},
    {FieldAddress(ImageField::SecondSubtone), 1, 0},
    {FieldAddress(ImageField::SelcallLeadInDelay), 1, 50},
    {FieldAddress(ImageField::PageChannel), 2, 0},
    {FieldAddress(ImageField::SelcallTonePeriod), 1, 40},
    {FieldAddress(ImageField::PttAniLeadInDelay), 1, 8},
    {FieldAddress(ImageField::SelcallIdentFormat), 1, 0x55},
    {FieldAddress(ImageField::AlarmSendLeadDelay), 1, 8},
    {FieldAddress(ImageField::PageRepeats), 1, 1},
    {FieldAddress(ImageField::SelcallToneset), 1, 0},
    {FieldAddress(ImageField::DisplayedTones), 1, 5},
    {FieldAddress(ImageField::AlarmSendRepeats), 1, 5},
    {FieldAddress(ImageField::SelcallTonePause), 1, 0},
    {FieldAddress(ImageField::AlarmOutOnTime), 2, 3},
    {FieldAddress(ImageField::AlarmOutOffTime), 2, 17},
    {FieldAddress(ImageField::AlarmOutRepeats), 1, 5},
    {FieldAddress(ImageField::DtmfTonePeriod), 2, 100},
    {FieldAddress(ImageField::FastVoteThreshold), 1, 45},
    {FieldAddress(ImageField::RssiLet), 1, 50},
    {FieldAddress(ImageField::RssiChannelHoldTime), 1, 5},
    {FieldAddress(ImageField::RssiChannelIgnoreTime), 1, 10},
    {FieldAddress(ImageField::ForcedRevoteTime), 1, 180},
    {FieldAddress(ImageField::VotingOptions), 2, 0xFFEF},
    {1016, 2, 100},  // the analogue busy check time byte, and a 0 after it
    {1018, 2, 300},
    {FieldAddress(ImageField::MacIgnoreTime), 1, 2},
    {FieldAddress(ImageField::MacHoldTime), 1, 5},
    {804, 1, 254},
    {860, 2, 180},
    {863, 1, 100},
    {852, 1, 43},
    {810, 1, 0},
    {850, 1, 0},
    {806, 2, 4096},
    {808, 2, 4096},
    {875, 1, 255},
    {864, 3, 9600},
    {120, 1, 0, 144},   // 120..263
    {320, 1, 0, 84},    // 320..403
    {1700, 1, 0, 204},  // 1700..1903
    {kP25OptionWordAddr, 4, 0},
    {525, 1, 0},
    {kMenuEnableVersionAddr, 2, kCurrentMenuEnableVersion},
    {2000, 1, 0xFF, 128},  // 2000..2127
};

// Turned on while the rest of its word keeps what it holds.
inline constexpr ImageField kDefaultSetBit = ImageField::AuxBusyMute;

struct DefaultConfigBytes {
  int32_t address;
  std::span<const uint8_t> bytes;
};

// The start-up text "- ZYL  KT -" with its terminating 0.
inline constexpr std::array<uint8_t, kFleetStartupStringSize> kDefaultStartupText = {'-', ' ', 'Z', 'Y', 'L', ' ',
                                                                                     ' ', 'K', 'T', ' ', '-', 0};
inline constexpr std::array<uint8_t, 10> kDefaultBytesAt34 = {0xFF, 0xF7, 0xBE, 0xFF, 0xF7,
                                                              0xFF, 0xDE, 0x3F, 0xD8, 0xFB};
inline constexpr std::array<uint8_t, 6> kDefaultBytesAt500 = {0xF0, 0xEF, 0x67, 0x8F, 0xFC, 0xFF};

inline constexpr std::array<DefaultConfigBytes, 4> kDefaultConfigByteBlocks = {{
    {kFleetStartupStringAddr, kDefaultStartupText},
    {34, kDefaultBytesAt34},
    {500, kDefaultBytesAt500},
    {kMenuEnableBitmapAddr, kDefaultMenuEnableFlags},
}};

}  // namespace image
