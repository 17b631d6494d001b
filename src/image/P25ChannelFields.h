#pragma once
// The P25 channel parameters kept in the MSM parameter database, as field
// tables. A P25 record of the channel table carries one word per field of its
// channel group (item 140), its conventional channel (item 102) or its
// trunked channel (item 103); the channel list (item 141) ties them together.
// Word k of a record is field k of the sub-item, in this order.

#include <array>
#include <cstdint>
#include <string_view>

#include "msm/DbRecord.h"

namespace image {

// Items of the MSM parameter database that hold P25 channels.
inline constexpr uint16_t kP25ChannelGroupItem = 140;
inline constexpr uint16_t kP25ChannelListItem = 141;
inline constexpr uint16_t kP25ConventionalChannelItem = 102;
inline constexpr uint16_t kP25TrunkedChannelItem = 103;
inline constexpr uint16_t kP25ConventionalIdListItem = 124;  // only read for ids in use
inline constexpr std::array<uint16_t, 5> P25ChannelItems = {kP25ChannelGroupItem, kP25ChannelListItem,
                                                            kP25ConventionalChannelItem, kP25TrunkedChannelItem,
                                                            kP25ConventionalIdListItem};

struct P25FieldRow {
  uint16_t fieldId;
  std::string_view name;
  uint32_t type;  // msm::kDbFieldType8Bit, 16Bit or 32Bit
  uint32_t defaultValue;
};

namespace p25_detail {
inline constexpr uint32_t kB8 = msm::kDbFieldType8Bit;
inline constexpr uint32_t kB16 = msm::kDbFieldType16Bit;
inline constexpr uint32_t kB32 = msm::kDbFieldType32Bit;
}  // namespace p25_detail

inline constexpr size_t kP25GroupWordCount = 20;
inline constexpr size_t kP25ConvWordCount = 19;
inline constexpr size_t kP25TrunkWordCount = 7;
inline constexpr size_t kP25ListWordCount = 3;

inline constexpr std::array<P25FieldRow, kP25GroupWordCount> kP25ChannelGroupFields = [] {
  using namespace p25_detail;
  return std::array<P25FieldRow, kP25GroupWordCount>{{
      {0, "ChannelGroupId", kB16, 65535},
      {1, "ScanAlgorithmId", kB16, 16},
      {2, "CssPosition", kB16, 0},
      {3, "Sln", kB16, 0},
      {4, "ConvDefaultTxChannelId", kB16, 1},
      {5, "ConvAlwaysUseDefaultTx", kB8, 0},
      {6, "ConvDestinationPresent", kB8, 0},
      {7, "ConvDestinationCallType", kB16, 0},
      {8, "ConvDestinationWacnId", kB32, 0},
      {9, "ConvDestinationSystemId", kB16, 0},
      {10, "ConvDestinationUGP", kB32, 0},
      {11, "ConvNumPriorityChannels", kB16, 0},
      {12, "TrunkedSystemId", kB16, 0},
      {13, "TrunkedDefaultTxChannelId", kB16, 1},
      {14, "TrunkedAlwaysUseDefaultTx", kB8, 0},
      {15, "TrunkedDestinationPresent", kB8, 0},
      {16, "TrunkedDestinationCallType", kB16, 0},
      {17, "TrunkedDestinationWacnId", kB32, 0},
      {18, "TrunkedDestinationSystemId", kB16, 0},
      {19, "TrunkedDestinationUGP", kB32, 0},
  }};
}();

inline constexpr std::array<P25FieldRow, kP25ConvWordCount> kP25ConventionalChannelFields = [] {
  using namespace p25_detail;
  return std::array<P25FieldRow, kP25ConvWordCount>{{
      {0, "ChannelId", kB16, 65535},     {1, "RxFreq", kB32, 136000000},
      {2, "RxBandwidth", kB16, 12500},   {3, "TxFreq", kB32, 136000000},
      {4, "TxBandwidth", kB16, 12500},   {5, "RxNac", kB16, 659},
      {6, "TxNac", kB16, 659},           {7, "RxSquelchMode", kB8, 2},
      {8, "TxInhibitMode", kB8, 0},      {9, "TxInhibitValue", kB16, 0},
      {10, "RxOnlyFlag", kB8, 0},        {12, "ModulationType", kB8, 0},
      {13, "TxEncryptionType", kB8, 0},  {14, "TxEncryptionParam", kB32, 0},
      {15, "PSTNSystemId", kB16, 65535}, {18, "PowerLevelHigh", kB16, 5000},
      {19, "PowerLevelLow", kB16, 100},  {20, "RxTalkgroup", kB16, 1},
      {21, "TxTalkgroup", kB16, 1},
  }};
}();

inline constexpr std::array<P25FieldRow, kP25TrunkWordCount> kP25TrunkedChannelFields = [] {
  using namespace p25_detail;
  return std::array<P25FieldRow, kP25TrunkWordCount>{{
      {0, "ChannelId", kB16, 65535},
      {1, "WacnId", kB32, 0},
      {2, "SystemId", kB16, 0},
      {3, "GroupId", kB16, 1},
      {4, "RxOnly", kB8, 0},
      {5, "TxEncryptionType", kB8, 0},
      {6, "TxEncryptionParam", kB32, 0},
  }};
}();

inline constexpr std::array<P25FieldRow, kP25ListWordCount> kP25ChannelListFields = [] {
  using namespace p25_detail;
  return std::array<P25FieldRow, kP25ListWordCount>{{
      {0, "ChannelGroupId", kB16, 0},
      {1, "ChannelType", kB8, 0},
      {2, "ChannelId", kB16, 0},
  }};
}();

// Group words that the write fills in from the channel ids it settles.
inline constexpr size_t kP25GroupIdWord = 0;
inline constexpr size_t kP25CssPositionWord = 2;
inline constexpr size_t kP25ConvDefaultTxChannelWord = 4;
inline constexpr size_t kP25TrunkedDefaultTxChannelWord = 13;
inline constexpr size_t kP25ChannelIdWord = 0;  // of the conventional and trunked words

// Channel types of the channel list.
inline constexpr uint32_t kP25ListConventional = 1;
inline constexpr uint32_t kP25ListTrunked = 2;

}  // namespace image
