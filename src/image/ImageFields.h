#pragma once
// The single settings fields of the configuration image: one row per field,
// naming where it lies, how wide it is and how its bits are read. Areas and
// repeated records stay in ImageLayout.h and the other layout tables; a
// module that reads or writes one setting names it here instead of keeping
// its own address.
//
// A row is either a whole field (1 to 4 bytes, little-endian) or some bits
// of one (firstBit, bitCount). An inverted row stores the complement of its
// value, so a set bit in the image reads as 0. Rows share image bits only
// when one is declared an alias of the other, as the bits of an option byte
// are of the byte itself; two bits of the same byte are not an overlap.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "image/ImageLayout.h"

class EEbuffer;

namespace image {

enum class ImageField : uint16_t {
  None,
  // Identity and format marks.
  RadioTypeCode,
  CalibrationFormat,
  ConfigFormatVersion,
  P25OptionWord,
  MenuEnableVersion,
  RadioTypeByte,
  RadioOptionsByte,
  CustomLogoCheck,
  // Option and settings bytes from 32 on.
  SettingByte32,
  SettingByte33,
  ZoneOptions,
  ZonesEnabled,
  PriScanTransmitOnHoldChannel,
  PriorityCheckIntervalAnalogue,
  PriorityCheckIntervalP25C,
  PriorityScanEnabled,
  ExitOnPriorityChannel,
  SettingByte36,
  OptionByte38,
  OptionByte40,
  ExtendedNamesEnabled,
  OptionByte42,
  GlobalBusyLockout,
  PriorityCheckIntervalSeconds,
  IntervalByte47,
  SettingByte48,
  SettingByte49,
  PriorityCheckRate,
  SettingByte64,
  OptionWord90,
  LevelByte108,
  LevelByte109,
  LevelByte112,
  LevelByte113,
  SubtoneSetting,
  FlagsWord482,
  RadioOptionByte500,
  RadioOptionByte501,
  RadioOptionByte502,
  RadioOptionByte503,
  RadioOptionByte504,
  DigitalSelcallOptions,
  SettingByte510,
  SettingWord512,
  SettingByte515,
  SettingByte516,
  SelcallIdentFormat,
  SettingByte518,
  SettingByte519,
  SettingByte520,
  SettingByte521,
  SettingByte522,
  SettingByte524,
  SettingWord530,
  SettingWord532,
  SettingByte534,
  SettingWord536,
  RadioOptionByte630,
  LoneWorkerOptions,
  LoneWorkerEnabled,
  // Scanning and voting.
  SettingWord1002,
  FastVoteThreshold,
  RssiLet,
  RssiChannelHoldTime,
  RssiChannelIgnoreTime,
  ForcedRevoteTime,
  VoteExpiryTime,
  VotingOptions,
  VotingKeptLocally,
  RevoteWhileBusy,
  ForceRevoteAfterPtt,
  PttOnHomeChannel,
  ScanRepeaterInput,
  AnlBusyCheckTime,
  MacIgnoreTime,
  MacHoldTime,
  // Radio settings: option bytes held whole and the value fields of the
  // radio settings editor.
  OptionByte30,
  OptionByte34,
  OptionByte37,
  OptionByte39,
  OptionByte41,
  OptionByte43,
  DigitalSelcallStatusOptions,
  TurnOffDelayMinutes,
  AtInterfaceRouting,
  MinSpeakerVolume,
  BeepToneVolume,
  RadioInhibitState,
  EmergencyBeepVolume,
  PowerLimitIndex,
  CtcssRpkCycles,
  SilentTailCycles,
  AuxRxSpeakerGain,
  RingToneFlags,
  AuxBeepLeadDelay,
  AuxTxMicGain,
  FrontMicGain,
  AuxTapInLevel,
  AuxTapInPoint,
  AuxTapOutLevel,
  AuxTapOutPoint,
  // User-interface editor: hold times, menu time-out, lone-worker times.
  EmergencyFunctionHold,
  EmergencyKeyHold,
  MenuInactivityTimeout,
  LoneWorkerPromptMinutes,
  LoneWorkerActivationSeconds,
  Count
};

struct ImageFieldRow {
  ImageField id;
  std::string_view name;
  int32_t address;
  int32_t width;         // bytes: 1, 2, 3 or 4
  int32_t firstBit;      // bit rows only: lowest bit, counted in the little-endian value
  int32_t bitCount;      // 0: the whole field
  bool inverted;         // the image holds the complement of the value
  ImageField aliasOf;    // the row whose bits this one shares, or None
  uint32_t erasedValue;  // what the field reads in a blank (all 0xFF) image
};

// The bits of the row within the little-endian value at its address.
constexpr uint32_t FieldMask(const ImageFieldRow& row) {
  const uint32_t widthMask = row.width >= 4 ? 0xFFFFFFFFu : (1u << (8 * row.width)) - 1u;
  if (row.bitCount == 0) return widthMask;
  const uint32_t bits = row.bitCount >= 32 ? 0xFFFFFFFFu : (1u << row.bitCount) - 1u;
  return (bits << row.firstBit) & widthMask;
}

// The row's value taken out of the raw value at its address.
constexpr uint32_t FieldFromRaw(const ImageFieldRow& row, uint32_t raw) {
  uint32_t bits = raw & FieldMask(row);
  if (row.inverted) bits = ~bits & FieldMask(row);
  return row.bitCount == 0 ? bits : bits >> row.firstBit;
}

// `raw` with the row's bits replaced by `value`; bits beyond the row's width
// of `value` are dropped.
constexpr uint32_t FieldIntoRaw(const ImageFieldRow& row, uint32_t raw, uint32_t value) {
  const uint32_t mask = FieldMask(row);
  uint32_t bits = (row.bitCount == 0 ? value : value << row.firstBit) & mask;
  if (row.inverted) bits = ~bits & mask;
  return (raw & ~mask) | bits;
}

namespace fields {

constexpr ImageFieldRow Whole(ImageField id, std::string_view name, int32_t address, int32_t width,
                              bool inverted = false) {
  ImageFieldRow row{id, name, address, width, 0, 0, inverted, ImageField::None, 0};
  row.erasedValue = FieldFromRaw(row, 0xFFFFFFFFu);
  return row;
}

constexpr ImageFieldRow Bits(ImageField id, std::string_view name, ImageField aliasOf, int32_t address, int32_t width,
                             int32_t firstBit, int32_t bitCount, bool inverted = false) {
  ImageFieldRow row{id, name, address, width, firstBit, bitCount, inverted, aliasOf, 0};
  row.erasedValue = FieldFromRaw(row, 0xFFFFFFFFu);
  return row;
}

constexpr bool Inverted = true;
using F = ImageField;

}  // namespace fields

inline constexpr std::array<ImageFieldRow, static_cast<size_t>(ImageField::Count)> ImageFieldTable = [] {
  using namespace fields;
  return std::array<ImageFieldRow, static_cast<size_t>(ImageField::Count)>{{
      {F::None, "", -1, 0, 0, 0, false, F::None, 0},
      Whole(F::RadioTypeCode, "radio type code", RadioTypeCodeAddr, 2),
      Whole(F::CalibrationFormat, "calibration format (PCB revision)", CalibrationFormatAddr, 2),
      Whole(F::ConfigFormatVersion, "configuration format version", ConfigFormatVersionAddr, 1),
      Whole(F::P25OptionWord, "P25 option word", P25OptionWordAddr, 4),
      Whole(F::MenuEnableVersion, "menu-enable version", MenuEnableVersionAddr, 2),
      Whole(F::RadioTypeByte, "radio type byte (product configuration)", RadioTypeByteAddr, 1),
      Whole(F::RadioOptionsByte, "radio options byte", RadioOptionsByteAddr, 1),
      Whole(F::CustomLogoCheck, "check word of the custom logo", CustomLogoCheckAddr, 4),

      Whole(F::SettingByte32, "settings byte 32", 32, 1),
      Whole(F::SettingByte33, "settings byte 33", 33, 1),
      Whole(F::ZoneOptions, "zone and priority scan options", 35, 1),
      Bits(F::ZonesEnabled, "zones enabled", F::ZoneOptions, 35, 1, 3, 1, Inverted),
      Bits(F::PriScanTransmitOnHoldChannel, "priority scan: transmit on the hold channel", F::ZoneOptions, 35, 1, 1, 1),
      Bits(F::PriorityCheckIntervalAnalogue, "priority check interval: analogue", F::ZoneOptions, 35, 1, 2, 1),
      Bits(F::PriorityCheckIntervalP25C, "priority check interval: P25 conventional", F::ZoneOptions, 35, 1, 4, 1),
      Bits(F::PriorityScanEnabled, "priority scan enabled", F::ZoneOptions, 35, 1, 5, 1),
      Bits(F::ExitOnPriorityChannel, "exit on the priority channel", F::ZoneOptions, 35, 1, 7, 1),
      Whole(F::SettingByte36, "settings byte 36", 36, 1),
      Whole(F::OptionByte38, "option byte 38", 38, 1),
      Whole(F::OptionByte40, "option byte 40", 40, 1),
      Bits(F::ExtendedNamesEnabled, "extended channel names enabled", F::OptionByte40, 40, 1, 7, 1, Inverted),
      Whole(F::OptionByte42, "option byte 42", 42, 1),
      Bits(F::GlobalBusyLockout, "global busy lockout", F::OptionByte42, 42, 1, 5, 1),
      Whole(F::PriorityCheckIntervalSeconds, "priority check interval, seconds (1..60)", 46, 1),
      Whole(F::IntervalByte47, "interval byte 47, seconds (1..60)", 47, 1),
      Whole(F::SettingByte48, "settings byte 48", 48, 1),
      Whole(F::SettingByte49, "settings byte 49", 49, 1),
      Whole(F::PriorityCheckRate, "priority check rate", 50, 1),
      Whole(F::SettingByte64, "settings byte 64", 64, 1),
      Whole(F::OptionWord90, "option word 90", 90, 2),
      Whole(F::LevelByte108, "level byte 108", 108, 1),
      Whole(F::LevelByte109, "level byte 109", 109, 1),
      Whole(F::LevelByte112, "level byte 112", 112, 1),
      Whole(F::LevelByte113, "level byte 113", 113, 1),
      Whole(F::SubtoneSetting, "subtone setting", 114, 1),
      Whole(F::FlagsWord482, "flags word 482", 482, 2),
      Whole(F::RadioOptionByte500, "radio option byte 500", 500, 1),
      Whole(F::RadioOptionByte501, "radio option byte 501", 501, 1),
      Whole(F::RadioOptionByte502, "radio option byte 502", 502, 1),
      Whole(F::RadioOptionByte503, "radio option byte 503", 503, 1),
      Whole(F::RadioOptionByte504, "radio option byte 504", 504, 1),
      Whole(F::DigitalSelcallOptions, "digital selcall options", 505, 1),
      Whole(F::SettingByte510, "settings byte 510", 510, 1),
      Whole(F::SettingWord512, "settings word 512", 512, 2),
      Whole(F::SettingByte515, "settings byte 515", 515, 1),
      Whole(F::SettingByte516, "settings byte 516", 516, 1),
      Whole(F::SelcallIdentFormat, "selcall ident length and format", 517, 1),
      Whole(F::SettingByte518, "settings byte 518", 518, 1),
      Whole(F::SettingByte519, "settings byte 519", 519, 1),
      Whole(F::SettingByte520, "settings byte 520", 520, 1),
      Whole(F::SettingByte521, "settings byte 521", 521, 1),
      Whole(F::SettingByte522, "settings byte 522", 522, 1),
      Whole(F::SettingByte524, "settings byte 524", 524, 1),
      Whole(F::SettingWord530, "settings word 530", 530, 2),
      Whole(F::SettingWord532, "settings word 532", 532, 2),
      Whole(F::SettingByte534, "settings byte 534", 534, 1),
      Whole(F::SettingWord536, "settings word 536", 536, 2),
      Whole(F::RadioOptionByte630, "radio option byte 630", 630, 1),
      Whole(F::LoneWorkerOptions, "lone worker options", 716, 1),
      Bits(F::LoneWorkerEnabled, "lone worker enabled", F::LoneWorkerOptions, 716, 1, 0, 1, Inverted),

      Whole(F::SettingWord1002, "settings word 1002", 1002, 2),
      Whole(F::FastVoteThreshold, "fast vote threshold", 1005, 1),
      Whole(F::RssiLet, "RSSI LET", 1008, 1),
      Whole(F::RssiChannelHoldTime, "RSSI channel hold time", 1010, 1),
      Whole(F::RssiChannelIgnoreTime, "RSSI channel ignore time", 1011, 1),
      Whole(F::ForcedRevoteTime, "forced revote time", 1012, 1),
      Whole(F::VoteExpiryTime, "vote expiry time (255: none)", 1013, 1),
      Whole(F::VotingOptions, "voting options", 1014, 2),
      Bits(F::VotingKeptLocally, "voting options bit 0, never sent to a radio", F::VotingOptions, 1014, 2, 0, 1),
      Bits(F::RevoteWhileBusy, "revote while busy", F::VotingOptions, 1014, 2, 1, 1),
      Bits(F::ForceRevoteAfterPtt, "force a revote after PTT", F::VotingOptions, 1014, 2, 2, 1),
      Bits(F::PttOnHomeChannel, "PTT on the home channel", F::VotingOptions, 1014, 2, 3, 1),
      Bits(F::ScanRepeaterInput, "scan the repeater input", F::VotingOptions, 1014, 2, 4, 1),
      Whole(F::AnlBusyCheckTime, "analogue busy check time, ms", 1016, 1),
      Whole(F::MacIgnoreTime, "MAC ignore time", 1020, 1),
      Whole(F::MacHoldTime, "MAC hold time", 1021, 1),

      Whole(F::OptionByte30, "option byte 30 (held inverted)", 30, 1),
      Whole(F::OptionByte34, "option byte 34", 34, 1),
      Whole(F::OptionByte37, "option byte 37", 37, 1),
      Whole(F::OptionByte39, "option byte 39", 39, 1),
      Whole(F::OptionByte41, "option byte 41", 41, 1),
      Whole(F::OptionByte43, "option byte 43", 43, 1),
      Whole(F::DigitalSelcallStatusOptions, "digital selcall status and message options", 525, 1),
      Whole(F::TurnOffDelayMinutes, "turn-off delay, minutes", 60, 2),
      Whole(F::AtInterfaceRouting, "AT interface routing (low nibble)", 62, 1),
      Whole(F::MinSpeakerVolume, "minimum speaker volume", 63, 1),
      Whole(F::BeepToneVolume, "beep tone volume", 65, 1),
      Whole(F::RadioInhibitState, "radio inhibit state (170: inhibited)", 66, 1),
      Whole(F::EmergencyBeepVolume, "emergency beep volume (254: the beep tone volume)", 67, 1),
      Whole(F::PowerLimitIndex, "global power limit index", 72, 1),
      Whole(F::CtcssRpkCycles, "CTCSS reverse phase keying, cycles", 78, 1),
      Whole(F::SilentTailCycles, "silent tail, cycles", 79, 1),
      Whole(F::AuxRxSpeakerGain, "aux receive speaker gain, dB", 92, 1),
      Whole(F::RingToneFlags, "ring tone flags", 93, 1),
      Whole(F::AuxBeepLeadDelay, "aux beep lead-in delay, 10 ms", 101, 1),
      Whole(F::AuxTxMicGain, "aux transmit mic gain, dB", 106, 1),
      Whole(F::FrontMicGain, "front microphone gain, dB", 110, 1),
      Whole(F::AuxTapInLevel, "aux tap-in deviation level", 478, 1),
      Whole(F::AuxTapInPoint, "aux modulation tap-in point", 479, 1),
      Whole(F::AuxTapOutLevel, "aux tap-out deviation level", 480, 1),
      Whole(F::AuxTapOutPoint, "aux demodulation tap-out point", 481, 1),

      Whole(F::EmergencyFunctionHold, "emergency function hold time, seconds (0..10)", 51, 1),
      Whole(F::EmergencyKeyHold, "emergency/F1 key hold time, seconds (1..10; 255: default)", 52, 1),
      Whole(F::MenuInactivityTimeout, "menu inactivity timeout, seconds (0: none; 3..250)", 77, 1),
      Whole(F::LoneWorkerPromptMinutes, "lone worker prompt period, minutes (1..180)", 717, 1),
      Whole(F::LoneWorkerActivationSeconds, "lone worker activation timeout, seconds (1..180)", 718, 1),
  }};
}();

// Rows are kept in the order of their ids, so an id indexes the table.
static_assert([] {
  for (size_t i = 0; i < ImageFieldTable.size(); ++i)
    if (static_cast<size_t>(ImageFieldTable[i].id) != i) return false;
  return true;
}());

constexpr const ImageFieldRow& FieldRow(ImageField id) { return ImageFieldTable[static_cast<size_t>(id)]; }
constexpr int32_t FieldAddress(ImageField id) { return FieldRow(id).address; }

// The row's value from its bits in `raw`, the little-endian value at its
// address; for a field kept in a variable between reading and writing it.
constexpr uint32_t FieldIn(ImageField id, uint32_t raw) { return FieldFromRaw(FieldRow(id), raw); }
// `raw` with the row's bits set to `value`.
template <typename T>
constexpr T WithField(ImageField id, T raw, uint32_t value) {
  return static_cast<T>(FieldIntoRaw(FieldRow(id), raw, value));
}

// The field's value in the bank, or -1 when it does not lie wholly inside
// the image.
int64_t ReadField(const EEbuffer& image, ImageField id, bool bank);
// Writes the field's value; a bit row keeps the other bits of its bytes.
// Answers 0, or -1 (nothing written) when the field does not lie wholly
// inside the image.
int WriteField(EEbuffer& image, ImageField id, uint32_t value, bool bank);

}  // namespace image
