#pragma once
// Where things lie in a memory file of the older RB52x0/RB54x0 radios. The
// file is a raw copy of the old radio's memory: 2048 bytes in the small
// layout, 8192 in the large one. The large layout keeps every field of the
// small one at the same offset and adds the fields from 2048 on.

#include <array>
#include <cstdint>
#include <string_view>

namespace formats::memimport {

inline constexpr uint32_t SmallFileSize = 2048;
inline constexpr uint32_t LargeFileSize = 8192;

struct MemRegion {
  uint32_t offset;
  uint32_t size;
  bool largeOnly;
  std::string_view content;
};

// The regions the channel and contact conversion reads.
inline constexpr std::array<MemRegion, 15> MemFileRegions = {{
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

inline constexpr uint32_t StartupTextAt = MemFileRegions[0].offset;
inline constexpr uint32_t StartupTextSize = MemFileRegions[0].size;
inline constexpr uint32_t SelcallLengthAt = MemFileRegions[1].offset;
inline constexpr uint32_t DtmfEntriesAt = MemFileRegions[2].offset;
inline constexpr uint32_t DtmfEntrySize = 6;
inline constexpr int DtmfEntryCount = 4;
inline constexpr uint32_t OwnIdentAt = MemFileRegions[3].offset;
inline constexpr uint32_t SelcallEntriesAt = MemFileRegions[4].offset;
inline constexpr uint32_t SelcallEntrySize = 9;
inline constexpr uint32_t SelcallEntryNameOffset = 4;
inline constexpr uint32_t SelcallShortNameSize = 5;
inline constexpr int SmallSelcallEntries = 40;
inline constexpr int LargeSelcallEntries = 100;
inline constexpr uint32_t BlockBAt = MemFileRegions[5].offset;
inline constexpr uint32_t BlockANamesAt = MemFileRegions[6].offset;
inline constexpr uint32_t ShortNameSize = 5;
inline constexpr uint32_t BlockAAt = MemFileRegions[7].offset;
inline constexpr uint32_t BlockANamePrefixesAt = MemFileRegions[8].offset;
inline constexpr uint32_t NamePrefixSize = 6;
inline constexpr uint32_t SelcallNamePrefixesAt = MemFileRegions[9].offset;
inline constexpr uint32_t BlockBNamesAt = MemFileRegions[10].offset;
inline constexpr uint32_t HighSelcallIdentsAt = MemFileRegions[11].offset;
inline constexpr uint32_t HighSelcallNamesAt = MemFileRegions[12].offset;
inline constexpr uint32_t BlockCAt = MemFileRegions[13].offset;
inline constexpr uint32_t BlockCNamesAt = MemFileRegions[14].offset;
inline constexpr uint32_t LongNameSize = 11;

inline constexpr uint32_t OldChannelRecordSize = 8;
inline constexpr int BlockARecords = 99;
inline constexpr int BlockBRecords = 25;
inline constexpr int BlockCRecords = 132;

// Where each block's records land in the channel table.
inline constexpr int BlockAFirstIndex = 0;
inline constexpr int SmallBlockBFirstIndex = 99;
inline constexpr int LargeBlockBFirstIndex = 231;
inline constexpr int BlockCFirstIndex = 99;

// Fields of an old channel record.
inline constexpr int RecordTxWord = 0;
inline constexpr int RecordRxWord = 2;
inline constexpr int RecordTxSubtone = 4;
inline constexpr int RecordRxSubtone = 5;
inline constexpr int RecordFlagsF = 6;
inline constexpr int RecordFlagsG = 7;

// The three UHF CB channel bitmaps: 5 bytes for channels 1..40, 5 for 41..80.
struct CbChannelBitmap {
  uint32_t lowChannelsAt;
  uint32_t highChannelsAt;
};
inline constexpr CbChannelBitmap CbScanChannels = {96, 2039};
inline constexpr CbChannelBitmap CbQuietChannels = {106, 1240};
inline constexpr CbChannelBitmap CbToneChannels = {111, 127};
inline constexpr uint16_t CbChannelBitmapBytes = 5;

}  // namespace formats::memimport
