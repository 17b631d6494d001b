/*
 * Lists each single setting of the configuration image as a constexpr table row, indexed directly
 * by its ImageField id. A row gives the address, the width in bytes and, for bit rows, the bit
 * range and inversion. FieldMask, FieldFromRaw and FieldIntoRaw turn a row into bit operations on
 * the little-endian value at its address. ReadField and WriteField apply these to an EEbuffer
 * bank, while FieldIn and WithField apply them to a value the caller already holds. Whole and Bits
 * build the rows and compute each erasedValue from an all-0xFF raw value. A compile-time check
 * ties row order to id order.
 */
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

namespace image {

// ReadField and WriteField take the buffer only by reference, so a declaration is enough here.
class EEbuffer;

// Ids must stay in the same order as the table rows. The static_assert below fails to compile if
// any row is missing or out of place. Row order follows the ids, not the addresses, which is why
// the value fields at 32 and 33 come after rows at 1000 and above.
enum class ImageField : uint16_t {
  // The None row has address -1 and width 0. ReadRaw and WriteRaw turn width 0 into -1, so reading
  // or writing None always fails.
  None,
  // Identity and format marks.
  RadioTypeCode,
  // A 2-byte whole field: an erased image reads 0xFFFF.
  CalibrationFormat,
  ConfigFormatVersion,
  // A 4-byte whole field. An erased image reads 0xFFFFFFFF, and ReadField can still tell that
  // apart from a refused read.
  P25OptionWord,
  MenuEnableVersion,
  RadioTypeByte,
  RadioOptionsByte,
  // The second 4-byte row, handled like P25OptionWord.
  CustomLogoCheck,

  // Option bytes of the radio settings and their bits.
  InvertedOptions,
  // Byte 34. Its only bit row is AlcP25Tx.
  TransmitAudioOptions,
  // Bit 3, inverted. Writing 1 clears the bit (0xFF becomes 0xF7) and an erased image reads 0.
  AlcP25Tx,
  // Byte 35. Bits 0 and 6 have no row; writing the whole byte replaces them along with every alias
  // bit.
  ZoneOptions,
  PriScanTransmitOnHoldChannel,
  PriorityCheckIntervalAnalogue,
  // An inverted bit in the middle of a byte whose other bits are plain.
  ZonesEnabled,
  PriorityCheckIntervalP25C,
  PriorityScanEnabled,
  ExitOnPriorityChannel,
  // Byte 36. Only bits 0, 3, 4 and 7 have rows.
  SwitchOnOptions,
  QuietMemoryModify,
  ClearScanAtSwitchOn,
  ClearQuietAtSwitchOn,
  AlertSlowBeeps,
  // Byte 37. Its three bit rows, 5 to 7, are all inverted, so each reads 0 in an erased image.
  StartupOptions,
  TurnOffDelayAtPowerOn,
  MuteInternalSpeakerAtStartup,
  MuteAuxAudioAtStartup,
  // Byte 38. Bits 2 and 4 have no row.
  AudioOptions,
  InternalSpeakerAudio,
  VokSpeakerAudio,
  NarrowBandCtcss,
  SavePowerWhileSilent,
  InternalSpeakerBeeps,
  VokSpeakerBeeps,
  // Byte 39. Every bit row here is inverted; bits 1 and 3 have no row.
  EmergencyOptions,
  ProgrammableKeysInMenus,
  AlarmCancelAtEmergencyEnd,
  AlarmCancelAtPowerOff,
  PowerSwitchInEmergency,
  ClearEmergencyAtPowerOn,
  LargerHomeScreenFont,
  // Byte 40. RecoveryMethod is a 2-bit row.
  SystemOptions,
  // Bits 1 and 2 of byte 40. A raw 0x04 reads (0x04 & 0x06) >> 1 = 2; an erased byte reads 3.
  RecoveryMethod,
  UpKeySelectsNextChannel,
  SupervisorMode,
  ExtendedNamesEnabled,
  // Byte 41. Bit 0 is plain; bits 1 and 3 are inverted.
  EmergencyActionOptions,
  EmergencySwitchBack,
  EmergencyPttVoiceCall,
  UserEmergencyOnConventional,
  // Byte 42. All eight bits have plain rows, so each reads 1 in an erased image.
  SubtoneOptions,
  RpkEnabled,
  SilentTailEnabled,
  CtcssWithSelcall,
  MonitorDisablesSquelch,
  BusyLockoutOverrideOnSubtone,
  GlobalBusyLockout,
  ClearTalkaroundOnChannelChange,
  SubtonesEnabled,
  // Byte 43. AlarmInPinUse takes bits 0 and 1, and the other two rows take bits 2 and 3.
  AlarmInPinOptions,
  AlarmInPinUse,
  AlarmInPinActiveLow,
  CustomLogoEnabled,

  // Single settings from 46 on.
  PriorityCheckIntervalSeconds,
  // The ranges shown in row names, such as 1..60, are only text. Neither ReadField nor WriteField
  // enforces them.
  PriorityCheckIntervalP25CSeconds,
  MuteOpenDebounce,
  MinMuteOpenTime,
  PriorityCheckRate,
  SelcallAlertDuration,
  // A 2-byte whole field at 90: bytes 90 and 91, low byte first.
  AuxConfigWord,
  CtcssDeviationWide,
  DcsDeviationWide,
  CtcssDeviationNarrow,
  DcsDeviationNarrow,
  SecondSubtone,
  // A 2-byte field at 482 with bit rows. Writing AuxBusyMute reads and rewrites both bytes 482 and
  // 483, keeping every other bit.
  BusyOptions,
  AnalogBusyOnCarrier,
  AuxBusyMute,

  // Selcall options and settings.
  SelcallGroupOptions,
  // Bits 0 and 1 of byte 500; RxGroupSize follows at bits 2 and 3.
  TxGroupSize,
  RxGroupSize,
  AppendAniOnCallTo,
  EdgeAniDecode,
  SelcallRxOptions,
  AlertIndividualCalls,
  BeepAcknowledge,
  ReenterQuietOnNoResponse,
  UnmuteOnSelcall,
  ReenterQuietOnThirdTone,
  ClearQuietOnChannelRecall,
  MuteWhileReceivingSelcall,
  AlertGroupCalls,
  SelcallTxOptions,
  SelcallLeadInTone,
  SelcallLeadInDelayOn,
  SelcallLeadOutDelay,
  // Bits 3 and 4 of byte 502. Writing 2 into 0xFF gives (0xFF & ~0x18) | (2 << 3) = 0xF7.
  PttAni,
  AppendAniOnPage,
  BusyLockoutOnPage,
  BusyLockoutOnAlarm,
  SelcallAlarmOptions,
  AlarmOutGroupCalls,
  AlarmOutIndividualCalls,
  SelcallEncodeEnabled,
  SelcallDecodeEnabled,
  PageEnabled,
  AlarmInActivatesEmergency,
  VehicleTracking,
  SelcallIdentOptions,
  UserModifiesOwnIdent,
  UserModifiesSelcallMemory,
  BAndCInOwnIdent,
  DigitalSelcallOptions,
  // Three bits, 0 to 2, of byte 505. A value of 9 is cut to 1 when written, because only the low
  // three bits fit.
  DigitalIdentOffset,
  AlarmIdentAsDigitalAlarm,
  SelcallLeadInDelay,
  // A 2-byte whole field at 512, written with WriteWord.
  PageChannel,
  SelcallTonePeriod,
  PttAniLeadInDelay,
  SelcallIdentFormat,
  AlarmSendLeadDelay,
  PageRepeats,
  SelcallToneset,
  DisplayedTones,
  AlarmSendRepeats,
  SelcallTonePause,
  // Byte 525. All eight bits have plain rows.
  DigitalSelcallStatusOptions,
  DigitalStatusReceive,
  DigitalStatusAcknowledge,
  DigitalStatusRequest,
  DigitalMessageReceive,
  DigitalMessageAcknowledge,
  DigitalRemoteMonitorReceive,
  DigitalPttId,
  DigitalSilentRemoteMonitor,
  // A 2-byte value at 530; AlarmOutOffTime follows at 532.
  AlarmOutOnTime,
  AlarmOutOffTime,
  AlarmOutRepeats,
  DtmfTonePeriod,
  ImportedRadioOptions,
  LoneWorkerOptions,
  // Bit 0 of byte 716, inverted, so an erased image reads 0.
  LoneWorkerEnabled,
  LoneWorkerAnyKeyResets,

  // The AT interface page.
  AtP25DataMtu,
  // A 2-byte field at 806. The special values in its name are not treated specially by any code in
  // this table.
  AtTxNac,
  AtRxNac,
  AtFlowControl,
  AtAutoAnswer,
  AtEscapeChar,
  AtAutoDisconnectDelay,
  AtEscapeGuardTime,
  // The only 3-byte row. Reads go through ReadTriple, and an erased image reads 0xFFFFFF. Writing
  // 9600 stores the bytes 0x80 0x25 0x00.
  AtBaudRate,
  AtResultCodeOptions,
  // Bit 6 of byte 875, the only bit row of AtResultCodeOptions.
  AtExtendedResultCodes,

  // Scanning and voting.
  StartupChannel,
  FastVoteThreshold,
  RssiLet,
  RssiChannelHoldTime,
  RssiChannelIgnoreTime,
  ForcedRevoteTime,
  VoteExpiryTime,
  // A 2-byte field at 1014 whose bit rows use bits 0 to 4 of the low byte.
  VotingOptions,
  VotingKeptLocally,
  RevoteWhileBusy,
  ForceRevoteAfterPtt,
  PttOnHomeChannel,
  ScanRepeaterInput,
  AnlBusyCheckTime,
  MacIgnoreTime,
  MacHoldTime,

  // Value fields of the radio settings editor.
  SquelchLevel,
  TxTimeoutSeconds,
  // A 2-byte field at 60.
  TurnOffDelayMinutes,
  AtInterfaceRouting,
  MinSpeakerVolume,
  BeepToneVolume,
  // A 1-byte field. The special value in its name is only text here.
  RadioInhibitState,
  EmergencyBeepVolume,
  PowerLimitIndex,
  CtcssRpkCycles,
  SilentTailCycles,
  AuxRxSpeakerGain,
  // Byte 93. Only bits 0 and 1 have rows.
  RingToneFlags,
  RingToneServiceUp,
  RingToneServiceDown,
  AuxBeepLeadDelay,
  AuxTxMicGain,
  FrontMicGain,
  AuxTapInLevel,
  AuxTapInPoint,
  AuxTapOutLevel,
  AuxTapOutPoint,

  // User-interface editor: hold times, menu time-out, lone-worker times.
  EmergencyFunctionHold,
  // An erased image reads 255. That matches the default named in the row's text.
  EmergencyKeyHold,
  // A 1-byte field at 77. The range in its name is not enforced.
  MenuInactivityTimeout,
  LoneWorkerPromptMinutes,
  LoneWorkerActivationSeconds,

  // Further settings.
  MaxTxDeviationNarrow,
  // Its address comes from the layout constant kDeviationLimitAddr1, as the narrow one uses
  // kDeviationLimitAddr0.
  MaxTxDeviationWide,
  // Count sizes the table and names no field. Passing it to FieldRow would index one past the last
  // row.
  Count
};

// One field's description. Rows are built only through Whole and Bits (apart from None), which
// fill erasedValue.
struct ImageFieldRow {
  // Equals the row's index in kImageFieldTable.
  ImageField id;
  // Display text. Units and ranges appear here only as words.
  std::string_view name;
  // The absolute image offset of the field's lowest byte; -1 only for None.
  int32_t address;
  // Chooses the EEbuffer accessor in ReadRaw and WriteRaw. Any other value makes both answer -1.
  int32_t width;         // bytes: 1, 2, 3 or 4
  // Always 0 in rows made by Whole.
  int32_t firstBit;      // bit rows only: lowest bit, counted in the little-endian value
  // With bitCount 0, the mask covers the whole width and firstBit is ignored.
  int32_t bitCount;      // 0: the whole field
  // The complement is taken only within the row's mask, so other bits are never flipped.
  bool inverted;         // the image holds the complement of the value
  // Names the whole-byte row whose bits this row shares. Nothing in this file enforces it.
  ImageField aliasOf;    // the row whose bits this one shares, or None
  // Worked out as FieldFromRaw(row, 0xFFFFFFFF). A 2-byte whole row gives 0xFFFF, a plain bit
  // gives 1 and an inverted bit gives 0.
  uint32_t erasedValue;  // what the field reads in a blank (all 0xFF) image
};

// The bits of the row within the little-endian value at its address.
constexpr uint32_t FieldMask(const ImageFieldRow& row) {
  // Widths of 4 and above take the full mask directly, because shifting 1u by 32 is undefined.
  // Width 1 gives 0xFF, width 3 gives 0xFFFFFF and width 0 gives 0.
  const uint32_t widthMask = row.width >= 4 ? 0xFFFFFFFFu : (1u << (8 * row.width)) - 1u;
  if (row.bitCount == 0) return widthMask;
  // The same guard stops a 32-bit shift when bitCount is 32 or more.
  const uint32_t bits = row.bitCount >= 32 ? 0xFFFFFFFFu : (1u << row.bitCount) - 1u;
  // Example: firstBit 1 and bitCount 2 give 0x3 << 1 = 0x06. ANDing with widthMask drops any bits
  // that would lie beyond the field's bytes.
  return (bits << row.firstBit) & widthMask;
}

// The row's value taken out of the raw value at its address.
constexpr uint32_t FieldFromRaw(const ImageFieldRow& row, uint32_t raw) {
  // Example: for the inverted bit 3 and raw 0xF7, the masked bits are 0, inversion makes them 8,
  // and the shift gives 1.
  uint32_t bits = raw & FieldMask(row);
  // Complementing within the mask keeps every bit outside the row at 0.
  if (row.inverted) bits = ~bits & FieldMask(row);
  // Whole rows have firstBit 0 and need no shift.
  return row.bitCount == 0 ? bits : bits >> row.firstBit;
}

// `raw` with the row's bits replaced by `value`; bits beyond the row's width
// of `value` are dropped.
constexpr uint32_t FieldIntoRaw(const ImageFieldRow& row, uint32_t raw, uint32_t value) {
  const uint32_t mask = FieldMask(row);
  // Value bits wider than the row are dropped. Writing 5 into a 2-bit row at bit 1 gives (5 << 1)
  // & 0x06 = 2, which reads back as 1.
  uint32_t bits = (row.bitCount == 0 ? value : value << row.firstBit) & mask;
  if (row.inverted) bits = ~bits & mask;
  // Every bit of raw outside the mask is kept as it was.
  return (raw & ~mask) | bits;
}

namespace fields {

// Builds a row for the whole field: firstBit and bitCount 0, with no alias.
constexpr ImageFieldRow Whole(ImageField id, std::string_view name, int32_t address, int32_t width,
                              bool inverted = false) {
  ImageFieldRow row{id, name, address, width, 0, 0, inverted, ImageField::None, 0};
  // Passing the blank raw value through FieldFromRaw makes erasedValue follow the row's width and
  // inversion. A plain byte gives 255, and an inverted byte such as InvertedOptions gives 0.
  row.erasedValue = FieldFromRaw(row, 0xFFFFFFFFu);
  return row;
}

// Builds a row for a bit range. It takes the alias row, the field's width and the bit range, with
// inversion last.
constexpr ImageFieldRow Bits(ImageField id, std::string_view name, ImageField aliasOf, int32_t address, int32_t width,
                             int32_t firstBit, int32_t bitCount, bool inverted = false) {
  ImageFieldRow row{id, name, address, width, firstBit, bitCount, inverted, aliasOf, 0};
  // Computed the same way as in Whole, so an inverted single bit gives 0 and a plain one gives 1.
  row.erasedValue = FieldFromRaw(row, 0xFFFFFFFFu);
  return row;
}

// Lets the trailing table argument read as a word rather than a bare true.
constexpr bool kInverted = true;
using F = ImageField;

}  // namespace fields

// Built at compile time by an immediately invoked lambda; its size is fixed by Count.
inline constexpr std::array<ImageFieldRow, static_cast<size_t>(ImageField::Count)> kImageFieldTable = [] {
  using namespace fields;
  // The None row is spelled out in full. Every other row must stay in id order.
  return std::array<ImageFieldRow, static_cast<size_t>(ImageField::Count)>{{
      {F::None, "", -1, 0, 0, 0, false, F::None, 0},
      // Identity and format marks.
      Whole(F::RadioTypeCode, "radio type code", kRadioTypeCodeAddr, 2),
      Whole(F::CalibrationFormat, "calibration format (PCB revision)", kCalibrationFormatAddr, 2),
      Whole(F::ConfigFormatVersion, "configuration format version", kConfigFormatVersionAddr, 1),
      Whole(F::P25OptionWord, "P25 option word", kP25OptionWordAddr, 4),
      Whole(F::MenuEnableVersion, "menu-enable version", kMenuEnableVersionAddr, 2),
      Whole(F::RadioTypeByte, "radio type byte (product configuration)", kRadioTypeByteAddr, 1),
      Whole(F::RadioOptionsByte, "radio options byte", kRadioOptionsByteAddr, 1),
      Whole(F::CustomLogoCheck, "check word of the custom logo", kCustomLogoCheckAddr, 4),

      // Option bytes of the radio settings and their bits.
      Whole(F::InvertedOptions, "options held inverted (no control names a bit)", 30, 1, kInverted),
      Whole(F::TransmitAudioOptions, "transmit audio options", 34, 1),
      Bits(F::AlcP25Tx, "ALC on P25 transmit", F::TransmitAudioOptions, 34, 1, 3, 1, kInverted),
      Whole(F::ZoneOptions, "zone and priority scan options", 35, 1),
      Bits(F::PriScanTransmitOnHoldChannel, "priority scan: transmit on the hold channel", F::ZoneOptions, 35, 1, 1, 1),
      Bits(F::PriorityCheckIntervalAnalogue, "priority check interval: analogue", F::ZoneOptions, 35, 1, 2, 1),
      Bits(F::ZonesEnabled, "zones enabled", F::ZoneOptions, 35, 1, 3, 1, kInverted),
      Bits(F::PriorityCheckIntervalP25C, "priority check interval: P25 conventional", F::ZoneOptions, 35, 1, 4, 1),
      Bits(F::PriorityScanEnabled, "priority scan enabled", F::ZoneOptions, 35, 1, 5, 1),
      Bits(F::ExitOnPriorityChannel, "exit on the priority channel", F::ZoneOptions, 35, 1, 7, 1),
      Whole(F::SwitchOnOptions, "switch-on and alert options", 36, 1),
      Bits(F::QuietMemoryModify, "user may modify channels in quiet memory", F::SwitchOnOptions, 36, 1, 0, 1),
      Bits(F::ClearScanAtSwitchOn, "clear scan at switch on", F::SwitchOnOptions, 36, 1, 3, 1),
      Bits(F::ClearQuietAtSwitchOn, "clear quiet at switch on", F::SwitchOnOptions, 36, 1, 4, 1),
      Bits(F::AlertSlowBeeps, "alert slow beeps", F::SwitchOnOptions, 36, 1, 7, 1),
      Whole(F::StartupOptions, "start-up options", 37, 1),
      Bits(F::TurnOffDelayAtPowerOn, "turn-off delay starts at power on", F::StartupOptions, 37, 1, 5, 1, kInverted),
      Bits(F::MuteInternalSpeakerAtStartup, "internal speaker starts muted", F::StartupOptions, 37, 1, 6, 1, kInverted),
      Bits(F::MuteAuxAudioAtStartup, "aux audio muted at start-up", F::StartupOptions, 37, 1, 7, 1, kInverted),
      Whole(F::AudioOptions, "audio options", 38, 1),
      Bits(F::InternalSpeakerAudio, "audio on the internal speaker", F::AudioOptions, 38, 1, 0, 1),
      Bits(F::VokSpeakerAudio, "audio on the VOK speaker", F::AudioOptions, 38, 1, 1, 1),
      Bits(F::NarrowBandCtcss, "narrow band CTCSS receive", F::AudioOptions, 38, 1, 3, 1),
      Bits(F::SavePowerWhileSilent, "save power while silent", F::AudioOptions, 38, 1, 5, 1, kInverted),
      Bits(F::InternalSpeakerBeeps, "beeps on the internal speaker", F::AudioOptions, 38, 1, 6, 1),
      Bits(F::VokSpeakerBeeps, "beeps on the VOK speaker", F::AudioOptions, 38, 1, 7, 1),
      Whole(F::EmergencyOptions, "emergency options", 39, 1),
      Bits(F::ProgrammableKeysInMenus, "programmable keys work in menus", F::EmergencyOptions, 39, 1, 0, 1, kInverted),
      Bits(F::AlarmCancelAtEmergencyEnd, "alarm cancel at emergency end", F::EmergencyOptions, 39, 1, 2, 1, kInverted),
      Bits(F::AlarmCancelAtPowerOff, "alarm cancel sent when powering off", F::EmergencyOptions, 39, 1, 4, 1,
           kInverted),
      Bits(F::PowerSwitchInEmergency, "power switch works in an emergency", F::EmergencyOptions, 39, 1, 5, 1,
           kInverted),
      Bits(F::ClearEmergencyAtPowerOn, "emergency cleared at power on", F::EmergencyOptions, 39, 1, 6, 1, kInverted),
      Bits(F::LargerHomeScreenFont, "larger home-screen fonts", F::EmergencyOptions, 39, 1, 7, 1, kInverted),
      Whole(F::SystemOptions, "recovery, supervisor and channel name options", 40, 1),
      Bits(F::RecoveryMethod, "recovery method bits", F::SystemOptions, 40, 1, 1, 2),
      Bits(F::UpKeySelectsNextChannel, "the up key selects the next channel", F::SystemOptions, 40, 1, 5, 1, kInverted),
      Bits(F::SupervisorMode, "supervisor mode", F::SystemOptions, 40, 1, 6, 1, kInverted),
      Bits(F::ExtendedNamesEnabled, "extended channel names enabled", F::SystemOptions, 40, 1, 7, 1, kInverted),
      Whole(F::EmergencyActionOptions, "emergency action options", 41, 1),
      Bits(F::EmergencySwitchBack, "emergency ends on the original channel", F::EmergencyActionOptions, 41, 1, 0, 1),
      Bits(F::EmergencyPttVoiceCall, "emergency PTT: voice call", F::EmergencyActionOptions, 41, 1, 1, 1, kInverted),
      Bits(F::UserEmergencyOnConventional, "user emergency, conventional", F::EmergencyActionOptions, 41, 1, 3, 1,
           kInverted),
      Whole(F::SubtoneOptions, "subtone and busy lockout options", 42, 1),
      Bits(F::RpkEnabled, "reverse phase keying enabled", F::SubtoneOptions, 42, 1, 0, 1),
      Bits(F::SilentTailEnabled, "silent tail enabled", F::SubtoneOptions, 42, 1, 1, 1),
      Bits(F::CtcssWithSelcall, "CTCSS used with selcall", F::SubtoneOptions, 42, 1, 2, 1),
      Bits(F::MonitorDisablesSquelch, "monitor disables squelch", F::SubtoneOptions, 42, 1, 3, 1),
      Bits(F::BusyLockoutOverrideOnSubtone, "busy lockout override on subtone match", F::SubtoneOptions, 42, 1, 4, 1),
      Bits(F::GlobalBusyLockout, "global busy lockout", F::SubtoneOptions, 42, 1, 5, 1),
      Bits(F::ClearTalkaroundOnChannelChange, "talkaround cleared on channel change", F::SubtoneOptions, 42, 1, 6, 1),
      Bits(F::SubtonesEnabled, "CTCSS/DCS subtones enabled", F::SubtoneOptions, 42, 1, 7, 1),
      Whole(F::AlarmInPinOptions, "alarm-in pin options", 43, 1),
      Bits(F::AlarmInPinUse, "alarm-in pin use bits", F::AlarmInPinOptions, 43, 1, 0, 2),
      Bits(F::AlarmInPinActiveLow, "alarm-in pin active low", F::AlarmInPinOptions, 43, 1, 2, 1),
      Bits(F::CustomLogoEnabled, "custom logo enabled", F::AlarmInPinOptions, 43, 1, 3, 1, kInverted),

      // Single settings from 46 on.
      Whole(F::PriorityCheckIntervalSeconds, "priority check interval, seconds (1..60)", 46, 1),
      Whole(F::PriorityCheckIntervalP25CSeconds, "P25 conventional priority check interval, seconds (1..60)", 47, 1),
      Whole(F::MuteOpenDebounce, "mute open debounce, ms", 48, 1),
      Whole(F::MinMuteOpenTime, "minimum mute open time, 10 ms", 49, 1),
      Whole(F::PriorityCheckRate, "priority check rate", 50, 1),
      Whole(F::SelcallAlertDuration, "selcall alert duration / response time-out, seconds", 64, 1),
      Whole(F::AuxConfigWord, "auxiliary connector configuration word", 90, 2),
      Whole(F::CtcssDeviationWide, "CTCSS deviation, wide band, 10 Hz", 108, 1),
      Whole(F::DcsDeviationWide, "DCS deviation, wide band, 10 Hz", 109, 1),
      Whole(F::CtcssDeviationNarrow, "CTCSS deviation, narrow band, 10 Hz", 112, 1),
      Whole(F::DcsDeviationNarrow, "DCS deviation, narrow band, 10 Hz", 113, 1),
      Whole(F::SecondSubtone, "second receive subtone code", 114, 1),
      Whole(F::BusyOptions, "busy options", 482, 2),
      Bits(F::AnalogBusyOnCarrier, "analogue busy indicator: carrier detected", F::BusyOptions, 482, 2, 0, 1),
      Bits(F::AuxBusyMute, "aux audio muted while aux busy is not asserted", F::BusyOptions, 482, 2, 1, 1),

      // Selcall options and settings.
      Whole(F::SelcallGroupOptions, "selcall group call and ANI options", 500, 1),
      Bits(F::TxGroupSize, "transmitted group call size bits", F::SelcallGroupOptions, 500, 1, 0, 2),
      Bits(F::RxGroupSize, "accepted group call size bits", F::SelcallGroupOptions, 500, 1, 2, 2),
      Bits(F::AppendAniOnCallTo, "append ANI on CALL-TO", F::SelcallGroupOptions, 500, 1, 4, 1),
      Bits(F::EdgeAniDecode, "leading/trailing edge ANI decode", F::SelcallGroupOptions, 500, 1, 5, 1),
      Whole(F::SelcallRxOptions, "selcall receive options", 501, 1),
      Bits(F::AlertIndividualCalls, "alert tones for individual calls", F::SelcallRxOptions, 501, 1, 0, 1),
      Bits(F::BeepAcknowledge, "beep acknowledge", F::SelcallRxOptions, 501, 1, 1, 1),
      Bits(F::ReenterQuietOnNoResponse, "re-enter quiet if no operator response", F::SelcallRxOptions, 501, 1, 2, 1),
      Bits(F::UnmuteOnSelcall, "unmute on receipt of selcall", F::SelcallRxOptions, 501, 1, 3, 1),
      Bits(F::ReenterQuietOnThirdTone, "re-enter quiet on 3rd tone not matched", F::SelcallRxOptions, 501, 1, 4, 1),
      Bits(F::ClearQuietOnChannelRecall, "quiet mode cleared on channel recall", F::SelcallRxOptions, 501, 1, 5, 1),
      Bits(F::MuteWhileReceivingSelcall, "muted while a selcall arrives", F::SelcallRxOptions, 501, 1, 6, 1, kInverted),
      Bits(F::AlertGroupCalls, "alert tones for group calls", F::SelcallRxOptions, 501, 1, 7, 1),
      Whole(F::SelcallTxOptions, "selcall transmit options", 502, 1),
      Bits(F::SelcallLeadInTone, "selcall lead-in tone", F::SelcallTxOptions, 502, 1, 0, 1),
      Bits(F::SelcallLeadInDelayOn, "selcall lead-in delay on", F::SelcallTxOptions, 502, 1, 1, 1),
      Bits(F::SelcallLeadOutDelay, "selcall lead-out delay", F::SelcallTxOptions, 502, 1, 2, 1),
      Bits(F::PttAni, "PTT activated ANI bits", F::SelcallTxOptions, 502, 1, 3, 2),
      Bits(F::AppendAniOnPage, "append ANI on page or alarm", F::SelcallTxOptions, 502, 1, 5, 1),
      Bits(F::BusyLockoutOnPage, "busy lockout on page", F::SelcallTxOptions, 502, 1, 6, 1),
      Bits(F::BusyLockoutOnAlarm, "busy lockout on alarm", F::SelcallTxOptions, 502, 1, 7, 1),
      Whole(F::SelcallAlarmOptions, "selcall encode, decode and alarm options", 503, 1),
      Bits(F::AlarmOutGroupCalls, "alarm out for group calls", F::SelcallAlarmOptions, 503, 1, 0, 1),
      Bits(F::AlarmOutIndividualCalls, "alarm out: individual calls", F::SelcallAlarmOptions, 503, 1, 1, 1, kInverted),
      Bits(F::SelcallEncodeEnabled, "selcall encode enabled", F::SelcallAlarmOptions, 503, 1, 2, 1),
      Bits(F::SelcallDecodeEnabled, "selcall decode enabled", F::SelcallAlarmOptions, 503, 1, 3, 1),
      Bits(F::PageEnabled, "page enabled", F::SelcallAlarmOptions, 503, 1, 4, 1),
      Bits(F::AlarmInActivatesEmergency, "alarm-in pin activates emergency mode", F::SelcallAlarmOptions, 503, 1, 5, 1),
      Bits(F::VehicleTracking, "vehicle tracking", F::SelcallAlarmOptions, 503, 1, 6, 1, kInverted),
      Whole(F::SelcallIdentOptions, "selcall ident options", 504, 1),
      Bits(F::UserModifiesOwnIdent, "user may modify the radio ident", F::SelcallIdentOptions, 504, 1, 0, 1),
      Bits(F::UserModifiesSelcallMemory, "user may modify the selcall memory", F::SelcallIdentOptions, 504, 1, 1, 1),
      Bits(F::BAndCInOwnIdent, "B and C in the own ident", F::SelcallIdentOptions, 504, 1, 2, 1, kInverted),
      Whole(F::DigitalSelcallOptions, "digital selcall options", 505, 1),
      Bits(F::DigitalIdentOffset, "digital selcall ident offset bits", F::DigitalSelcallOptions, 505, 1, 0, 3),
      Bits(F::AlarmIdentAsDigitalAlarm, "alarm ident, digital", F::DigitalSelcallOptions, 505, 1, 4, 1, kInverted),
      Whole(F::SelcallLeadInDelay, "selcall lead-in delay, 10 ms", 510, 1),
      Whole(F::PageChannel, "page/alarm channel number (0: the current channel)", 512, 2),
      Whole(F::SelcallTonePeriod, "selcall tone period, ms", 515, 1),
      Whole(F::PttAniLeadInDelay, "PTT ANI lead-in delay, 10 ms", 516, 1),
      Whole(F::SelcallIdentFormat, "selcall ident length and format", 517, 1),
      Whole(F::AlarmSendLeadDelay, "alarm send lead delay", 518, 1),
      Whole(F::PageRepeats, "page selcall transmissions", 519, 1),
      Whole(F::SelcallToneset, "selcall toneset", 520, 1),
      Whole(F::DisplayedTones, "number of selcall tones displayed", 521, 1),
      Whole(F::AlarmSendRepeats, "alarm send selcall transmissions", 522, 1),
      Whole(F::SelcallTonePause, "pause between predictive and non-predictive tones, ms", 524, 1),
      Whole(F::DigitalSelcallStatusOptions, "digital status and message options", 525, 1),
      Bits(F::DigitalStatusReceive, "digital status receive", F::DigitalSelcallStatusOptions, 525, 1, 0, 1),
      Bits(F::DigitalStatusAcknowledge, "digital status acknowledge", F::DigitalSelcallStatusOptions, 525, 1, 1, 1),
      Bits(F::DigitalStatusRequest, "digital status request", F::DigitalSelcallStatusOptions, 525, 1, 2, 1),
      Bits(F::DigitalMessageReceive, "digital message receive", F::DigitalSelcallStatusOptions, 525, 1, 3, 1),
      Bits(F::DigitalMessageAcknowledge, "digital message acknowledge", F::DigitalSelcallStatusOptions, 525, 1, 4, 1),
      Bits(F::DigitalRemoteMonitorReceive, "digital remote monitor", F::DigitalSelcallStatusOptions, 525, 1, 5, 1),
      Bits(F::DigitalPttId, "digital PTT ID", F::DigitalSelcallStatusOptions, 525, 1, 6, 1),
      Bits(F::DigitalSilentRemoteMonitor, "digital silent remote monitor", F::DigitalSelcallStatusOptions, 525, 1, 7,
           1),
      Whole(F::AlarmOutOnTime, "alarm out on time, tenths of a second", 530, 2),
      Whole(F::AlarmOutOffTime, "alarm out off time, tenths of a second", 532, 2),
      Whole(F::AlarmOutRepeats, "alarm out repeat cycles", 534, 1),
      Whole(F::DtmfTonePeriod, "DTMF tone period, ms", 536, 2),
      Whole(F::ImportedRadioOptions, "radio options carried over from an older radio's file", 630, 1),
      Whole(F::LoneWorkerOptions, "lone worker options", 716, 1),
      Bits(F::LoneWorkerEnabled, "lone worker enabled", F::LoneWorkerOptions, 716, 1, 0, 1, kInverted),
      Bits(F::LoneWorkerAnyKeyResets, "any key resets the lone worker timer", F::LoneWorkerOptions, 716, 1, 1, 1),

      // The AT interface page.
      Whole(F::AtP25DataMtu, "AT interface: P25 data MTU, bytes", 804, 1),
      Whole(F::AtTxNac, "AT interface: transmit NAC (4096: the channel's)", 806, 2),
      Whole(F::AtRxNac, "AT interface: receive NAC (4096: the channel's; 3966: all)", 808, 2),
      Whole(F::AtFlowControl, "AT interface: flow control", 810, 1),
      Whole(F::AtAutoAnswer, "AT interface: auto answer", 850, 1),
      Whole(F::AtEscapeChar, "AT interface: escape character", 852, 1),
      Whole(F::AtAutoDisconnectDelay, "AT interface: auto disconnect delay, seconds", 860, 2),
      Whole(F::AtEscapeGuardTime, "AT interface: escape guard time, 10 ms", 863, 1),
      Whole(F::AtBaudRate, "AT interface: baud rate, bits per second", 864, 3),
      Whole(F::AtResultCodeOptions, "AT interface: result code options", 875, 1),
      Bits(F::AtExtendedResultCodes, "AT interface: extended result codes", F::AtResultCodeOptions, 875, 1, 6, 1),

      // Scanning and voting.
      Whole(F::StartupChannel, "start-up channel number (0: the last used channel)", 1002, 2),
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

      // Value fields of the radio settings editor.
      Whole(F::SquelchLevel, "squelch level (1..9)", 32, 1),
      Whole(F::TxTimeoutSeconds, "transmit time-out, seconds", 33, 1),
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
      Bits(F::RingToneServiceUp, "ring tone on service up", F::RingToneFlags, 93, 1, 0, 1),
      Bits(F::RingToneServiceDown, "ring tone on service down", F::RingToneFlags, 93, 1, 1, 1),
      Whole(F::AuxBeepLeadDelay, "aux beep lead-in delay, 10 ms", 101, 1),
      Whole(F::AuxTxMicGain, "aux transmit mic gain, dB", 106, 1),
      Whole(F::FrontMicGain, "front microphone gain, dB", 110, 1),
      Whole(F::AuxTapInLevel, "aux tap-in deviation level", 478, 1),
      Whole(F::AuxTapInPoint, "aux modulation tap-in point", 479, 1),
      Whole(F::AuxTapOutLevel, "aux tap-out deviation level", 480, 1),
      Whole(F::AuxTapOutPoint, "aux demodulation tap-out point", 481, 1),

      // User-interface editor: hold times, menu time-out, lone-worker times.
      Whole(F::EmergencyFunctionHold, "emergency function hold time, seconds (0..10)", 51, 1),
      Whole(F::EmergencyKeyHold, "emergency/F1 key hold time, seconds (1..10; 255: default)", 52, 1),
      Whole(F::MenuInactivityTimeout, "menu inactivity timeout, seconds (0: none; 3..250)", 77, 1),
      Whole(F::LoneWorkerPromptMinutes, "lone worker prompt period, minutes (1..180)", 717, 1),
      Whole(F::LoneWorkerActivationSeconds, "lone worker activation timeout, seconds (1..180)", 718, 1),

      // Further settings.
      Whole(F::MaxTxDeviationNarrow, "maximum narrow band audio transmit deviation", kDeviationLimitAddr0, 2),
      Whole(F::MaxTxDeviationWide, "maximum wide band audio transmit deviation", kDeviationLimitAddr1, 2),
  }};
}();

// Rows are kept in the order of their ids, so an id indexes the table.
static_assert([] {
  // A row out of place fails this check. So does a missing one: the unfilled rows at the end are
  // value-initialised with id None (0), which does not match their index.
  for (size_t i = 0; i < kImageFieldTable.size(); ++i)
    if (static_cast<size_t>(kImageFieldTable[i].id) != i) return false;
  return true;
}());

// Indexes directly by id, which the static_assert makes correct. The id must be below Count.
constexpr const ImageFieldRow& FieldRow(ImageField id) { return kImageFieldTable[static_cast<size_t>(id)]; }
// Gives -1 for None.
constexpr int32_t FieldAddress(ImageField id) { return FieldRow(id).address; }

// The row's value from its bits in `raw`, the little-endian value at its
// address; for a field kept in a variable between reading and writing it.
constexpr uint32_t FieldIn(ImageField id, uint32_t raw) { return FieldFromRaw(FieldRow(id), raw); }
// `raw` with the row's bits set to `value`.
template <typename T>
constexpr T WithField(ImageField id, T raw, uint32_t value) {
  // The cast back to T drops bits above T's width. Example: WithField(F::ZonesEnabled,
  // uint8_t{0xFF}, 1) gives 0xF7.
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
