#pragma once
// Where things lie in a memory file of the older RB52x0/RB54x0 radios. The
// file is a raw copy of the old radio's memory: 2048 bytes in the small
// layout, 8192 in the large one. The large layout keeps every field of the
// small one at the same offset and adds the fields from 2048 on.

#include <array>
#include <cstdint>
#include <string_view>

namespace formats::memimport {

inline constexpr uint32_t kSmallFileSize = 2048;
inline constexpr uint32_t kLargeFileSize = 8192;

struct MemRegion {
  uint32_t offset;
  uint32_t size;
  bool largeOnly;
  std::string_view content;
};

// The regions the channel and contact conversion reads.
inline constexpr std::array<MemRegion, 15> kMemFileRegions = {{
    {116, 11, false, "start-up text (raw bytes)"},
    {136, 1, false, "high nibble: selcall ident length in digits"},
    {147, 24, false, "four DTMF entries of 6 bytes: 12 digit codes, high nibble first"},
    {181, 4, false, "own selcall ident, 8 digits packed high nibble first"},
    {185, 360, false, "selcall entries 0..39, 9 bytes each: 4 ident bytes, then 5 name characters"},
    {545, 200, false, "channel block B: 25 channel records of 8 bytes"},
    {745, 495, false, "names of the channels 0..98 of block A: 5 characters each"},
    {1247, 792, false, "channel block A: 99 channel records of 8 bytes"},
    {2048, 594, true, "first 6 name characters of the channels 0..98"},
    {2642, 240, true, "first 6 name characters of the selcall entries 0..39"},
    {2882, 275, true, "names of block B, 11 bytes each"},
    {3157, 240, true, "ident bytes of the selcall entries 40..99, 4 each"},
    {3397, 660, true, "names of the selcall entries 40..99, 11 bytes each"},
    {4096, 1056, true, "channel block C: 132 channel records of 8 bytes"},
    {5152, 1452, true, "names of block C, 11 bytes each"},
}};

inline constexpr uint32_t kStartupTextAt = kMemFileRegions[0].offset;
inline constexpr uint32_t kStartupTextSize = kMemFileRegions[0].size;
inline constexpr uint32_t kSelcallLengthAt = kMemFileRegions[1].offset;
inline constexpr uint32_t kDtmfEntriesAt = kMemFileRegions[2].offset;
inline constexpr uint32_t kDtmfEntrySize = 6;
inline constexpr int kDtmfEntryCount = 4;
inline constexpr uint32_t kOwnIdentAt = kMemFileRegions[3].offset;
inline constexpr uint32_t kSelcallEntriesAt = kMemFileRegions[4].offset;
inline constexpr uint32_t kSelcallEntrySize = 9;
inline constexpr uint32_t kSelcallEntryNameOffset = 4;
inline constexpr uint32_t kSelcallShortNameSize = 5;
inline constexpr int kSmallSelcallEntries = 40;
inline constexpr int kLargeSelcallEntries = 100;
inline constexpr uint32_t kBlockBAt = kMemFileRegions[5].offset;
inline constexpr uint32_t kBlockANamesAt = kMemFileRegions[6].offset;
inline constexpr uint32_t kShortNameSize = 5;
inline constexpr uint32_t kBlockAAt = kMemFileRegions[7].offset;
inline constexpr uint32_t kBlockANamePrefixesAt = kMemFileRegions[8].offset;
inline constexpr uint32_t kNamePrefixSize = 6;
inline constexpr uint32_t kSelcallNamePrefixesAt = kMemFileRegions[9].offset;
inline constexpr uint32_t kBlockBNamesAt = kMemFileRegions[10].offset;
inline constexpr uint32_t kHighSelcallIdentsAt = kMemFileRegions[11].offset;
inline constexpr uint32_t kHighSelcallNamesAt = kMemFileRegions[12].offset;
inline constexpr uint32_t kBlockCAt = kMemFileRegions[13].offset;
inline constexpr uint32_t kBlockCNamesAt = kMemFileRegions[14].offset;
inline constexpr uint32_t kLongNameSize = 11;

inline constexpr uint32_t kOldChannelRecordSize = 8;
inline constexpr int kBlockARecords = 99;
inline constexpr int kBlockBRecords = 25;
inline constexpr int kBlockCRecords = 132;

// Where each block's records land in the channel table.
inline constexpr int kBlockAFirstIndex = 0;
inline constexpr int kSmallBlockBFirstIndex = 99;
inline constexpr int kLargeBlockBFirstIndex = 231;
inline constexpr int kBlockCFirstIndex = 99;

// Fields of an old channel record.
inline constexpr int kRecordTxWord = 0;
inline constexpr int kRecordRxWord = 2;
inline constexpr int kRecordTxSubtone = 4;
inline constexpr int kRecordRxSubtone = 5;
inline constexpr int kRecordFlagsF = 6;
inline constexpr int kRecordFlagsG = 7;

// The three UHF CB channel bitmaps: 5 bytes for channels 1..40, 5 for 41..80.
struct CbChannelBitmap {
  uint32_t lowChannelsAt;
  uint32_t highChannelsAt;
};
inline constexpr CbChannelBitmap kCbScanChannels = {96, 2039};
inline constexpr CbChannelBitmap kCbQuietChannels = {106, 1240};
inline constexpr CbChannelBitmap kCbToneChannels = {111, 127};
inline constexpr uint16_t kCbChannelBitmapBytes = 5;

}  // namespace formats::memimport
