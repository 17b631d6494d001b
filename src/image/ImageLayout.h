#pragma once
// Where things lie in the configuration image. Every address is an absolute
// image address; multi-byte values are little-endian. The models that own an
// area define its contents; this header fixes only the places, so that no
// two modules can disagree about them.

#include <array>
#include <cstdint>
#include <string_view>

namespace image {

class EEbuffer;

inline constexpr int32_t ImageSize = 0x20000;        // 128 kB, each bank
inline constexpr int32_t kSmallImageSize = 0x10000;  // the image of a 64 kB radio

// Image areas, in address order.
inline constexpr int32_t kRadioTypeCodeAddr = 0;            // u16, shown as four hex digits
inline constexpr uint16_t kFileLoadRadioTypeCode = 0x3900;  // preset before a file's image is copied in
inline constexpr int32_t kCalibrationAreaLowStart = 0;      // the only addresses alignment may write:
inline constexpr int32_t kCalibrationAreaLowEnd = 31;       //   0..31
inline constexpr int32_t kCalibrationAreaHighStart = 900;   // and 900..994
inline constexpr int32_t kCalibrationAreaHighEnd = 994;
inline constexpr int32_t kCalibrationFormatAddr = 28;    // u16
inline constexpr int32_t kConfigFormatVersionAddr = 44;  // u8; 0xFF in a blank radio
inline constexpr uint8_t kCurrentConfigFormatVersion = 6;
inline constexpr int32_t kDeviationLimitAddr0 = 102;  // u16
inline constexpr int32_t kDeviationLimitAddr1 = 104;  // u16
inline constexpr int32_t kP25OptionWordAddr = 116;    // u32, read by the P25 feature check
inline constexpr int32_t kFleetStartupStringAddr = 264;
inline constexpr int32_t kFleetStartupStringSize = 12;
inline constexpr int32_t kMenuEnableVersionAddr = 300;  // u16
inline constexpr uint16_t kCurrentMenuEnableVersion = 5;
inline constexpr int32_t kMenuEnableBitmapAddr = 302;
inline constexpr int32_t kMenuEnableBitmapSize = 18;  // 144 item bits
inline constexpr int32_t kSelcallIdentTableAddr = 540;
inline constexpr int32_t kSelcallIdentEntrySize = 16;
inline constexpr int32_t kSelcallIdentEntryCount = 5;
inline constexpr int32_t kRadioTypeByteAddr = 950;
inline constexpr int32_t kRadioOptionsByteAddr = 952;
inline constexpr int32_t kRadioSerialNumberAddr = 960;
inline constexpr int32_t kRadioSerialNumberSize = 20;
inline constexpr int32_t kTableDirectoryAddr = 1024;
inline constexpr int32_t kTableDirectorySize = 10;
inline constexpr int32_t kUserStorageAddr = 1100;  // 1100..1355
inline constexpr int32_t kUserStorageSize = 256;
// The radio stamps its memory at each programming access: a u64 time and a
// u32 value, the last write's then the last read's.
inline constexpr int32_t kLastWriteStampAddr = 2200;
inline constexpr int32_t kLastReadStampAddr = 2212;
inline constexpr int32_t kAccessStampSize = 12;
inline constexpr int32_t kCustomLogoCheckAddr = 2972;  // u32 check word of the logo
inline constexpr int32_t kCustomLogoAddr = 2976;       // 64 rows of 16 bytes
inline constexpr int32_t kCustomLogoSize = 1024;
inline constexpr int32_t ListsArea = 4000;  // 4000..25999
inline constexpr int32_t kListsAreaSize = 22000;
inline constexpr int32_t ZoneTableAddr = 26000;
inline constexpr int32_t kZoneCount = 50;
inline constexpr int32_t kZoneRecordSize = 18;
inline constexpr int32_t ChannelTableAddr = 0x7000;  // records 0..1071 (0x7000..0xF5FF)
inline constexpr int32_t kChannelRecordSize = 32;
inline constexpr int32_t kChannelRecordCount = 2000;
inline constexpr int32_t kChannelRecordsInFirstRun = 1072;
inline constexpr int32_t ZoneChannelMapAddr = 0x10000;     // 0x10000..0x13137
inline constexpr int32_t kZoneChannelMapSize = 252;        // u16 count + 250 bitmap bytes
inline constexpr int32_t kChannelTableHighAddr = 0x13180;  // records 1072..1999 (..0x1A57F)
// What a 64 kB radio cannot hold: the second run of channel records and the
// rest of the image up to its last three bytes.
inline constexpr int32_t kSmallRadioUnsupportedFirst = kChannelTableHighAddr;
inline constexpr int32_t kSmallRadioUnsupportedLast = 0x1FFFD;

// Address of channel record i (0..1999), or -1 outside that range. The
// records lie in two runs so the zone channel maps fit between them.
constexpr int32_t ChannelRecordAddress(int32_t index) {
  if (index < 0 || index >= kChannelRecordCount) return -1;
  if (index < kChannelRecordsInFirstRun) return ChannelTableAddr + kChannelRecordSize * index;
  return kChannelTableHighAddr + kChannelRecordSize * (index - kChannelRecordsInFirstRun);
}

// The table directory at 1024: where the channel records and the zone table
// start and how many of each are in use.
struct TableDirectoryField {
  int32_t address;
  int32_t size;
  std::string_view meaning;
};
inline constexpr std::array<TableDirectoryField, 5> kTableDirectoryLayout = {{
    {1024, 1, "directory marker, always 1"},
    {1026, 2, "start of the channel records (0x7000)"},
    {1028, 2, "channel records in use: highest record index of type 1..4, plus one"},
    {1030, 2, "start of the zone table (26000)"},
    {1032, 2, "number of enabled zones"},
}};
inline constexpr int32_t kTableDirectoryMarkerAddr = kTableDirectoryLayout[0].address;
inline constexpr int32_t kTableDirectoryChannelStartAddr = kTableDirectoryLayout[1].address;
inline constexpr int32_t kTableDirectoryChannelCountAddr = kTableDirectoryLayout[2].address;
inline constexpr int32_t kTableDirectoryZoneStartAddr = kTableDirectoryLayout[3].address;
inline constexpr int32_t kTableDirectoryZoneCountAddr = kTableDirectoryLayout[4].address;

// Writes the whole directory into the bank. channelRecordsInUse is one more
// than the highest record index in use (0 when none is).
void WriteTableDirectory(EEbuffer& image, uint16_t channelRecordsInUse, uint16_t enabledZones, bool bank = false);

// Band limits in Hz by band number (0 none, 1 VHF, 2 UHF-L, 3 UHF-H).
enum BandLimitRow { BandDefaultFrequency = 0, BandLowestFrequency = 1, BandHighestFrequency = 2 };
inline constexpr uint32_t BandLimitTable[3][4] = {
    {0, 150000000, 430000000, 470000000},  // default frequency of a new analog channel
    {0, 136000000, 403000000, 450000000},  // lowest frequency
    {0, 174000000, 480000000, 520000000},  // highest frequency
};

inline constexpr std::array<std::string_view, 5> RadioTypeTextTable = {
    "25W, UHF 450-520MHz", "25W, UHF 403-480MHz", "25W, VHF 136-174MHz", "5W, UHF 450-520MHz", "5W, UHF 403-480MHz",
};

inline constexpr std::array<std::string_view, 3> ModelNameTable = {"KT20", "KT30", "KT70"};

}  // namespace image
