/*
 * Holds the MSM's constant tables as constexpr data, so lookups and checks can run at compile time
 * as well as at run time. The parameter schema is built by an immediately invoked lambda, which
 * lets its rows use short type aliases. MsmParameterIndex searches it linearly because its rows
 * are in the radio's order rather than sorted by id; FindMsmParameter wraps that search for
 * run-time callers, and MsmDefaultTable.h calls it at compile time to fill in default values. The
 * static_asserts at the end stop the build if a name would overflow its slot or an id appears
 * twice.
 */
#pragma once
// Constant tables of the MSM (the radio's P25 sub-module): its status texts,
// the names of the record kinds of a database image, and the schema of the
// MSM parameters with their value types, defaults and limits.

#include <array>
#include <cstdint>
#include <string_view>

namespace msm {

// Status codes 0..4 of the MSM channel command.
inline constexpr std::array<std::string_view, 5> MsmStatusTexts = {
    "MSM: Success", "MSM: Op code error", "MSM: Not detected", "MSM: Transform error", "MSM: Bad sync state",
};

// Indexed by the record kind byte of a database image.
inline constexpr std::array<std::string_view, 5> DbRecordKindNames = {
    "ITEM", "SUBITEM", "!undefined!", "IMAGE TYPE", "SCHEMA INFO",
};

// Value types of MSM parameters and database fields.
inline constexpr std::uint32_t kMsmValue8Bit = 1;
// The value types are numbered by width: 8-bit is 1, 16-bit is 2 and 32-bit is 3; no type has the
// code 0.
inline constexpr std::uint32_t kMsmValue16Bit = 2;
inline constexpr std::uint32_t kMsmValue32Bit = 3;

// Maximum meaning "no limit below the value type's own".
inline constexpr std::uint32_t kMsmNoMaximum = 0xFFFFFFFFu;

// Names are stored in 48-byte zero-terminated slots by the radio tools, so
// none may be longer than 47 characters.
inline constexpr std::size_t kMsmParameterNameSize = 48;

// One parameter's description. Default and Minimum are signed, while Maximum is unsigned so that
// kMsmNoMaximum fits in it. A maximum can be tighter than the value type allows: id 3 is 32-bit
// but capped at 65535.
struct MsmParameterSchemaRow {
  std::uint32_t Id;  // item id in the MSM parameter database
  // Must be non-empty and shorter than kMsmParameterNameSize; NamesFitTheirSlots enforces this at
  // compile time.
  std::string_view Name;
  std::uint32_t Reserved;   // always 0
  std::uint32_t ValueType;  // kMsmValue8Bit, kMsmValue16Bit or kMsmValue32Bit
  std::int32_t Default;
  // Usually 0; some rows raise it, for example id 402 (1 to 5, default 5) and id 405 (1000 to
  // 10000, default 5000).
  std::int32_t Minimum;
  std::uint32_t Maximum;  // kMsmNoMaximum: only the value type limits it
};

namespace schema_detail {
// Short aliases that keep each schema row on one line; they are visible only inside schema_detail
// and through the lambda's using-directive.
constexpr std::uint32_t kB8 = kMsmValue8Bit;
constexpr std::uint32_t kB16 = kMsmValue16Bit;
constexpr std::uint32_t kB32 = kMsmValue32Bit;
constexpr std::uint32_t kNoMax = kMsmNoMaximum;
}  // namespace schema_detail

// One row per MSM parameter, in the radio's own order (not sorted by id).
inline constexpr std::array<MsmParameterSchemaRow, 103> MsmParameterSchema = [] {
  using namespace schema_detail;
  // The array's size of 103 must match the number of rows. A row too many will not compile. A row
  // too few leaves a value-initialised row with an empty Name, which NamesFitTheirSlots rejects.
  // Row order is not id order: 120 comes before 113, and 262 before 253.
  return std::array<MsmParameterSchemaRow, 103>{{
      {1, "CmNormalPriority", 0, kB8, 4, 0, 7},
      {2, "CmEmergencyPriority", 0, kB8, 7, 0, 7},
      {3, "CmTalkbackTimeout", 0, kB32, 15000, 0, 65535},
      {4, "CmMaxTransmitDuration", 0, kB32, 180000, 0, kNoMax},
      {5, "CmCallSetupTimeout", 0, kB32, 10000, 0, kNoMax},
      {6, "CmCallSetupQueueTimeout", 0, kB32, 20000, 0, kNoMax},
      {7, "CmMaxCallDuration", 0, kB32, 300000, 0, kNoMax},
      {8, "CmLateVoiceChGrantTimeout", 0, kB32, 0, 0, kNoMax},
      {9, "CmLateRepeatedVoiceTimeout", 0, kB32, 0, 0, kNoMax},
      {10, "CmMaxTransmitWarningTimeout", 0, kB32, 0, 0, kNoMax},
      {101, "Number of Trunked Systems", 0, kB16, 0, 0, 10},
      {120, "Broadcast Group", 0, kB16, 0, 0, 65535},
      {145, "Number of Control Channels per Trunked System", 0, kB16, 10, 0, 250},
      {146, "Number of Address Entries per Trunked System", 0, kB16, 3, 0, 8},
      {113, "CsasGlobalRxSquelch", 0, kB16, 0, 0, 3},
      {114, "CsasConvScanTimeout", 0, kB32, 220, 0, kNoMax},
      {115, "CsasRxActivityTimeout", 0, kB32, 10000, 0, kNoMax},
      {116, "CsasHangTimeout", 0, kB32, 3000, 0, kNoMax},
      {117, "CsasConventionalUnitId", 0, kB32, 1, 1, 16777211},
      {118, "CsasTalkaround", 0, kB8, 0, 0, 1},
      {121, "CsasConvApcoP25RssiThreshold", 0, kB16, 170, 0, 65535},
      {122, "CsasConvApcoP25RssiHysteresis", 0, kB16, 50, 0, 65535},
      {123, "CsasConvMonitorTimeout", 0, kB32, 600, 0, kNoMax},
      {125, "CsasApcoP25ScanExtensionTime", 0, kB32, 400, 0, kNoMax},
      {126, "CsasApcoP25PreambleLength", 0, kB8, 16, 0, 255},
      {127, "CsasTxPowerMode", 0, kB8, 0, 0, 1},
      {129, "CsasPriorityLookbackTimeout", 0, kB32, 0, 0, kNoMax},
      {130, "CsasApcoP25TrunkedPreambleLength", 0, kB8, 16, 0, 255},
      {131, "CsasGlobalTxInhibit", 0, kB16, 0, 0, 10},
      {132, "CsasTgEveryoneEnabled", 0, kB8, 1, 0, 1},
      {133, "CsasTgNoOneEnabled", 0, kB8, 1, 0, 1},
      {134, "CsasEmergencyUnsquelch", 0, kB8, 0, 0, 1},
      {135, "CsasEncryptionParameterMode", 0, kB16, 0, 0, 1},
      {136, "CsasRxTekValidationOption", 0, kB16, 0, 0, 2},
      {201, "FsEmState", 0, kB8, 0, 0, 1},
      {202, "FsEmCallEnabled", 0, kB8, 0, 0, 1},
      {203, "FsEmAlarmEnabled", 0, kB8, 0, 0, 1},
      {204, "FsEmSendEmergencyAlarmTimeout", 0, kB32, 10000, 0, kNoMax},
      {205, "FsEmSendEmergencyCallTimeout", 0, kB32, 8000, 0, kNoMax},
      {206, "FsEmSendEmergencyStartupAlarmTimeout", 0, kB32, 2000, 0, kNoMax},
      {207, "FsEmSendEmergencyStartupCallTimeout", 0, kB32, 2000, 0, kNoMax},
      {208, "FsEmEmergencyCallTimeout", 0, kB32, 5000, 0, kNoMax},
      {209, "FsEmEmergencyAlarmTargetGroup", 0, kB16, 1, 0, 65535},
      {210, "FsRmStopCallTimeout", 0, kB32, 15000, 0, kNoMax},
      {211, "FsRiState", 0, kB8, 0, 0, 1},
      {213, "FsRiConventionalChannelIndication", 0, kB8, 0, 0, 1},
      {250, "MsCallAlertSupported", 0, kB8, 0, 0, 1},
      {251, "MsCallAlertTxTimeout", 0, kB32, 5000, 0, kNoMax},
      {252, "MsEmergencyAlarmTxTimeout", 0, kB32, 5000, 0, kNoMax},
      {262, "MsRadioCheckSupported", 0, kB8, 0, 0, 1},
      {253, "MsRadioCheckTxTimeout", 0, kB32, 5000, 0, kNoMax},
      {254, "MsRadioInhibitTxTimeout", 0, kB32, 5000, 0, kNoMax},
      {255, "MsRadioUnitMonitorTxTimeout", 0, kB32, 5000, 0, kNoMax},
      {256, "MsShortMessageSupported", 0, kB8, 0, 0, 1},
      {257, "MsShortMessageTxTimeout", 0, kB32, 5000, 0, kNoMax},
      {258, "MsStatusQuerySupported", 0, kB8, 1, 0, 1},
      {259, "MsStatusQueryTxTimeout", 0, kB32, 5000, 0, kNoMax},
      {260, "MsStatusUpdateSupported", 0, kB8, 0, 0, 1},
      {261, "MsStatusUpdateTxTimeout", 0, kB32, 5000, 0, kNoMax},
      {300, "SecSecurityPolicy", 0, kB8, 1, 0, 2},
      {350, "AnalogRssiReportPeriod", 0, kB16, 50, 0, 65535},
      {351, "AnalogRssiThreshold", 0, kB16, 0, 0, 65535},
      {352, "AnalogRssiHysteresis", 0, kB16, 0, 0, 65535},
      {353, "AnalogHangTime", 0, kB16, 200, 0, 65535},
      {354, "AnalogApcoP25DetectLagTime", 0, kB16, 380, 0, 65535},
      {355, "AnalogCtcssDetectLagTime", 0, kB16, 380, 0, 65535},
      {356, "AnalogCdcssDetectLagTime", 0, kB16, 180, 0, 65535},
      {357, "AnalogCvsdDetectLagTime", 0, kB16, 100, 0, 65535},
      {358, "AnalogCtcssReversalTime", 0, kB16, 150, 0, 65535},
      {359, "AnalogCdcssStopToneTime", 0, kB16, 120, 0, 65535},
      {401, "SiEncryption", 0, kB8, 1, 0, 1},
      {402, "SiMaxRetries", 0, kB8, 5, 1, 5},
      {403, "SiMaxRetransmissionTime", 0, kB16, 50, 1, 1000},
      {404, "SiS", 0, kB16, 130, 0, 65535},
      {405, "SiTs", 0, kB16, 5000, 1000, 10000},
      {406, "SiSsAckTimeout", 0, kB16, 4000, 1000, 10000},
      {407, "SiTctrl", 0, kB16, 1000, 150, 65535},
      {408, "SiTrfssRsp", 0, kB16, 500, 0, 65535},
      {409, "SiTsync", 0, kB16, 180, 0, 65535},
      {411, "SiTbackgroundScan", 0, kB16, 200, 0, 65535},
      {412, "SiConfirmedAckTimeout", 0, kB16, 1000, 0, 65535},
      {413, "SiMaxFragmentSize", 0, kB16, 512, 32, 2048},
      {414, "SiMinLinkStateAge", 0, kB16, 500, 0, 65535},
      {415, "SiMaxKsgLength", 0, kB16, 36, 0, 65535},
      {416, "SiTaccessFssp", 0, kB16, 728, 0, 65535},
      {417, "SiTaccessShort", 0, kB16, 50, 0, 65535},
      {418, "SiTaccessLong", 0, kB16, 500, 0, 65535},
      {419, "SiTaccessAck", 0, kB16, 250, 0, 65535},
      {420, "SiTTxAccessCarrier", 0, kB16, 185, 0, 65535},
      {421, "SiTTxAccessNac", 0, kB16, 185, 0, 65535},
      {422, "SiTerminatorQualityThreshold", 0, kB16, 0, 0, 65535},
      {427, "SiDynamicRegroup", 0, kB8, 0, 0, 1},
      {428, "SiTGrpRgrp", 0, kB16, 30, 0, 65535},
      {648, "AucToneGain", 0, kB16, 256, 0, 65535},
      {649, "AucDtmfGain", 0, kB16, 256, 0, 65535},
      {650, "AucMicGain", 0, kB16, 256, 0, 65535},
      {700, "FSI Control Retry Timer", 0, kB16, 500, 0, 65535},
      {701, "FSI Control Attempt Limit", 0, kB16, 3, 0, 65535},
      {702, "FSI Connectivity Loss Limit", 0, kB16, 2, 0, 65535},
      {704, "FSI Host Interface Retry Timer", 0, kB16, 1000, 0, 65535},
      {705, "FSI Host Interface Attempt Limit", 0, kB8, 10, 0, 255},
      {20003, "CryptoKmfRadioSetIdentifier", 0, kB32, 0, 0, kNoMax},
      {20004, "CryptoMessageNumberPeriod", 0, kB32, 0, 0, kNoMax},
  }};
}();

// The index of a parameter's schema row; MsmParameterSchema.size() when the
// id is not a parameter.
constexpr std::size_t MsmParameterIndex(std::uint32_t id) {
  // A linear scan that returns the first match, at most 103 comparisons. Because it is constexpr,
  // the default table can call it while compiling. For example, id 3 gives index 2, and id 102 (a
  // list item, not a parameter) runs off the end.
  for (std::size_t i = 0; i < MsmParameterSchema.size(); ++i) {
    if (MsmParameterSchema[i].Id == id) return i;
  }
  // The size, one past the last valid index, means "not a parameter". Callers must compare against
  // it before indexing, as FindMsmParameter and the default table's Build do.
  return MsmParameterSchema.size();
}

// The schema row of a parameter, or nullptr when the id is not a parameter.
inline const MsmParameterSchemaRow* FindMsmParameter(std::uint32_t id) {
  // Turns the size sentinel into nullptr. A found row's address points into the inline constexpr
  // array, which has static storage, so the pointer never dangles.
  const std::size_t index = MsmParameterIndex(id);
  return index < MsmParameterSchema.size() ? &MsmParameterSchema[index] : nullptr;
}

namespace schema_detail {
// Rejects an empty name or one of 48 or more characters: a 47-character name still leaves room for
// the zero terminator. The longest name here, "Number of Control Channels per Trunked System", has
// 45 characters.
constexpr bool NamesFitTheirSlots() {
  for (const auto& row : MsmParameterSchema) {
    if (row.Name.empty() || row.Name.size() >= kMsmParameterNameSize) return false;
  }
  return true;
}
// Compares every pair: 103 × 102 / 2 = 5253 comparisons, paid only at compile time. A duplicate
// would hide its second row from MsmParameterIndex, which stops at the first match.
constexpr bool IdsAreUnique() {
  for (std::size_t i = 0; i < MsmParameterSchema.size(); ++i) {
    for (std::size_t j = i + 1; j < MsmParameterSchema.size(); ++j) {
      if (MsmParameterSchema[i].Id == MsmParameterSchema[j].Id) return false;
    }
  }
  return true;
}
}  // namespace schema_detail

// A failed check stops the build, so a bad name or a duplicate id never reaches a running program.
static_assert(schema_detail::NamesFitTheirSlots());
static_assert(schema_detail::IdsAreUnique());

}  // namespace msm
