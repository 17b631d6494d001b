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
inline constexpr uint16_t P25ChannelGroupItem = 140;
inline constexpr uint16_t P25ChannelListItem = 141;
inline constexpr uint16_t P25ConventionalChannelItem = 102;
inline constexpr uint16_t P25TrunkedChannelItem = 103;
inline constexpr uint16_t P25ConventionalIdListItem = 124;  // only read for ids in use
inline constexpr std::array<uint16_t, 5> P25ChannelItems = {P25ChannelGroupItem, P25ChannelListItem,
                                                            P25ConventionalChannelItem, P25TrunkedChannelItem,
                                                            P25ConventionalIdListItem};

struct P25FieldRow {
  uint16_t fieldId;
  std::string_view name;
  uint32_t type;  // msm::DbFieldType8Bit, 16Bit or 32Bit
  uint32_t defaultValue;
};

namespace p25_detail {
inline constexpr uint32_t B8 = msm::DbFieldType8Bit;
inline constexpr uint32_t B16 = msm::DbFieldType16Bit;
inline constexpr uint32_t B32 = msm::DbFieldType32Bit;
}  // namespace p25_detail

inline constexpr size_t P25GroupWordCount = 20;
inline constexpr size_t P25ConvWordCount = 19;
inline constexpr size_t P25TrunkWordCount = 7;
inline constexpr size_t P25ListWordCount = 3;

inline constexpr std::array<P25FieldRow, P25GroupWordCount> P25ChannelGroupFields = [] {
  using namespace p25_detail;
  return std::array<P25FieldRow, P25GroupWordCount>{{
      {0, "ChannelGroupId", B16, 65535},
      {1, "ScanAlgorithmId", B16, 16},
      {2, "CssPosition", B16, 0},
      {3, "Sln", B16, 0},
      {4, "ConvDefaultTxChannelId", B16, 1},
      {5, "ConvAlwaysUseDefaultTx", B8, 0},
      {6, "ConvDestinationPresent", B8, 0},
      {7, "ConvDestinationCallType", B16, 0},
      {8, "ConvDestinationWacnId", B32, 0},
      {9, "ConvDestinationSystemId", B16, 0},
      {10, "ConvDestinationUGP", B32, 0},
      {11, "ConvNumPriorityChannels", B16, 0},
      {12, "TrunkedSystemId", B16, 0},
      {13, "TrunkedDefaultTxChannelId", B16, 1},
      {14, "TrunkedAlwaysUseDefaultTx", B8, 0},
      {15, "TrunkedDestinationPresent", B8, 0},
      {16, "TrunkedDestinationCallType", B16, 0},
      {17, "TrunkedDestinationWacnId", B32, 0},
      {18, "TrunkedDestinationSystemId", B16, 0},
      {19, "TrunkedDestinationUGP", B32, 0},
  }};
}();

inline constexpr std::array<P25FieldRow, P25ConvWordCount> P25ConventionalChannelFields = [] {
  using namespace p25_detail;
  return std::array<P25FieldRow, P25ConvWordCount>{{
      {0, "ChannelId", B16, 65535},     {1, "RxFreq", B32, 136000000},
      {2, "RxBandwidth", B16, 12500},   {3, "TxFreq", B32, 136000000},
      {4, "TxBandwidth", B16, 12500},   {5, "RxNac", B16, 659},
      {6, "TxNac", B16, 659},           {7, "RxSquelchMode", B8, 2},
      {8, "TxInhibitMode", B8, 0},      {9, "TxInhibitValue", B16, 0},
      {10, "RxOnlyFlag", B8, 0},        {12, "ModulationType", B8, 0},
      {13, "TxEncryptionType", B8, 0},  {14, "TxEncryptionParam", B32, 0},
      {15, "PSTNSystemId", B16, 65535}, {18, "PowerLevelHigh", B16, 5000},
      {19, "PowerLevelLow", B16, 100},  {20, "RxTalkgroup", B16, 1},
      {21, "TxTalkgroup", B16, 1},
  }};
}();

inline constexpr std::array<P25FieldRow, P25TrunkWordCount> P25TrunkedChannelFields = [] {
  using namespace p25_detail;
  return std::array<P25FieldRow, P25TrunkWordCount>{{
      {0, "ChannelId", B16, 65535},
      {1, "WacnId", B32, 0},
      {2, "SystemId", B16, 0},
      {3, "GroupId", B16, 1},
      {4, "RxOnly", B8, 0},
      {5, "TxEncryptionType", B8, 0},
      {6, "TxEncryptionParam", B32, 0},
  }};
}();

inline constexpr std::array<P25FieldRow, P25ListWordCount> P25ChannelListFields = [] {
  using namespace p25_detail;
  return std::array<P25FieldRow, P25ListWordCount>{{
      {0, "ChannelGroupId", B16, 0},
      {1, "ChannelType", B8, 0},
      {2, "ChannelId", B16, 0},
  }};
}();

// Group words that the write fills in from the channel ids it settles.
inline constexpr size_t P25GroupIdWord = 0;
inline constexpr size_t P25CssPositionWord = 2;
inline constexpr size_t P25ConvDefaultTxChannelWord = 4;
inline constexpr size_t P25TrunkedDefaultTxChannelWord = 13;
inline constexpr size_t P25ChannelIdWord = 0;  // of the conventional and trunked words

// Channel types of the channel list.
inline constexpr uint32_t P25ListConventional = 1;
inline constexpr uint32_t P25ListTrunked = 2;

}  // namespace image
