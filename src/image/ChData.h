#pragma once
// The channel table: up to 2000 channel records read from the configuration
// image into a fixed array, typed views for the editors, and the write-back
// that expands large groups into extension records and keeps the P25
// parameters of the MSM parameter database in step with the table.
//
// Channel numbers are record indexes (0..1999); in 12-bit fields 4095 means
// none. Analog records keep the transmit values first. The image and the MSM
// database a table works on are passed in, so every user works on its own.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "image/P25ChannelFields.h"

namespace msm {
class TES_MSMDatabase;
}

namespace image {

class EEbuffer;

// Record types: the low 4 bits of a record's first word.
enum ChannelType : uint8_t {
  ChTypeUnused = 0,  // read as empty
  ChTypeAnalog = 1,
  ChTypeP25Conventional = 2,
  ChTypeP25Trunked = 3,
  ChTypeGroup = 4,
  ChTypeGroupExtension = 5,
  ChTypeMsmGroup = 6,  // read as empty
  ChTypeEmpty = 15,
};

inline constexpr std::array<std::string_view, 7> ChannelTypeNames = {
    "Unused", "Analog", "P25 Conv", "P25 Trunk", "Group", "Group Ext", "MSM Group",
};

inline constexpr uint16_t kNoChannel = 4095;  // in 12-bit fields and member lists
inline constexpr int kChannelDataSize = 30;
inline constexpr int kChannelNameSize = 12;
inline constexpr int kGroupMemberCount = 128;
inline constexpr int kGroupDirectSlots = 8;       // packed into the group record itself
inline constexpr int kExtensionMemberCount = 16;  // packed into one extension record

// Layout of the 30 data bytes (d[n]).
inline constexpr int kChZoneByte = 0;
inline constexpr int kChFlagsByte = 1;
inline constexpr int kChTxSubtoneByte = 2;    // analog
inline constexpr int kChRxSubtoneByte = 3;    // analog
inline constexpr int kChP25GroupIdBytes = 2;  // P25: 16-bit key into the MSM database
inline constexpr int kChOptionsAByte = 4;
inline constexpr int kChOptionsBByte = 5;
inline constexpr int kChGroupOptionsBytes = 4;  // group: 16-bit over d[4..5]
inline constexpr int kChNameBytes = 6;          // d[6..17]
inline constexpr int kChTxFrequencyBytes = 18;  // 24-bit, 50 Hz units
inline constexpr int kChRxFrequencyBytes = 21;
inline constexpr int kChGroupIdWordBytes = 24;  // 16-bit channel group id word
inline constexpr int kChGroupSlotBytes = 18;    // group: 8 packed numbers in d[18..29]
inline constexpr int kChExtensionBytes = 2;     // extension: 16 packed numbers in d[2..25]

// Bits of the flags byte d[1].
inline constexpr int kChFlagSelcallOff = 1;      // analog: no selcall on the channel
inline constexpr int kChFlagDigitalSelcall = 4;  // analog: digital selcall instead of tones
inline constexpr int kChFlagZoneScan = 5;
inline constexpr int kChFlagRxOnly = 6;  // analog: receive only
inline constexpr int kChFlagQuiet = 6;   // group: quiet
inline constexpr int kChFlagHidden = 7;
// Bits of the analog options byte A d[4].
inline constexpr int kChOptATxPowerShift = 2;  // bits 2..3: the transmit power
inline constexpr int kChOptABusyLockout = 4;
inline constexpr int kChOptATalkaround = 5;
inline constexpr int kChOptATalkaroundOn = 7;
// Bits of the analog options byte B d[5].
inline constexpr int kChOptBQuietMemory = 2;
inline constexpr int kChOptBSquelchSwitch = 3;
inline constexpr int kChOptBNarrowBand = 4;
// Bits of the 16-bit group options d[4..5].
inline constexpr int kChGroupDisplayNameHold = 4;
inline constexpr int kChGroupRssiUsesCtcss = 5;
inline constexpr int kChGroupScanTypeLow = 6;  // bits 6..7, with bit 8: the scan type
inline constexpr int kChGroupScanTypeHigh = 8;
inline constexpr int kChGroupRssiNoCtcssHold = 9;

// One in-memory record.
struct ch_record_struct {
  uint8_t type = ChTypeEmpty;
  uint16_t id = kNoChannel;
  std::array<uint8_t, kChannelDataSize> data{};
  std::array<uint32_t, kP25GroupWordCount> p25Group{};
  std::array<uint32_t, kP25ConvWordCount> p25Conventional{};
  std::array<uint32_t, kP25TrunkWordCount> p25Trunked{};
  std::array<uint16_t, kGroupMemberCount> members{};

  bool operator==(const ch_record_struct&) const = default;
};

struct ch_analog_struct {
  uint16_t id = kNoChannel;
  uint16_t zone = 0;
  uint8_t flags = 0;
  int txSubtone = 0;  // 0 = none
  int rxSubtone = 0;
  uint8_t optionsA = 0;
  uint8_t optionsB = 0;
  std::string name;
  uint32_t txFrequency = 0;  // Hz
  uint32_t rxFrequency = 0;
  uint16_t channelGroupId = 0;
};

struct ch_group_struct {
  uint16_t id = kNoChannel;
  uint16_t zone = 0;
  uint8_t flags = 0;
  uint16_t options = 0;
  std::string name;
  std::array<uint16_t, kGroupMemberCount> members{};
};

struct ch_p25c_struct {
  uint16_t id = kNoChannel;
  uint16_t zone = 0;
  uint8_t flags = 0;
  uint16_t channelGroupId = 0;  // d[2..3]
  uint8_t optionsA = 0;
  uint8_t optionsB = 0;
  std::string name;
  uint32_t txFrequency = 0;
  uint32_t rxFrequency = 0;
  uint16_t groupIdWord = 0;  // d[24..25]
  std::array<uint32_t, kP25GroupWordCount> p25Group{};
  std::array<uint32_t, kP25ConvWordCount> p25Conventional{};
};

struct ch_group_ext_struct {
  uint16_t id = kNoChannel;
  uint8_t carried = 0;  // d[1], kept as it is
  std::array<uint16_t, kExtensionMemberCount> members{};
};

class ChData {
 public:
  explicit ChData(uint16_t count = 2000);

  uint16_t Count() const { return count_; }

  bool ClearAll();
  int Clear(int index);
  // Every record of the type becomes type 0 with everything zeroed; answers
  // how many did.
  int ZeroOfType(uint8_t type);
  // Type 0 is reported as 15.
  int GetRaw(int index, ch_record_struct& record) const;
  bool SetRaw(int index, const ch_record_struct& record);
  // 15 (and id 4095) for a bad index.
  int GetType(int index, uint16_t& id) const;
  bool IsUsed(int index) const;
  bool IsFree(int index) const;
  static bool HasZone(int type) { return type >= ChTypeAnalog && type <= ChTypeGroup; }
  int GetZone(int index) const;  // -1 unless a type 1..4 record
  int SetZone(int index, int zone);
  bool IsZoneUsed(int zone) const;
  int CountChannels(bool zonedOnly) const;
  int CountP25Channels() const;
  int CountOfType(int type) const;
  // -1 when there is none. FindNextFree looks after `index`; it answers -1
  // too, never a valid index, so that a search over free runs ends.
  int FindFirstFree() const;
  int FindNextFree(int index) const;
  // Free records less the extension records that the groups need; the plain
  // free count when that need is not smaller.
  int CountAvailable() const;
  // Extension records the groups of the table need when written.
  int ExtensionRecordsNeeded() const;

  std::string GetName(int index) const;
  void SetName(int index, const std::string& text);
  static std::string DecodeName(const uint8_t* bytes);  // 12 bytes
  static void EncodeName(uint8_t* destination, const std::string& text);
  // A 12-character name ends at a 255 in its last byte; a record that
  // carries one but whose name is not empty (d[6] != 255) gets 0 there.
  void FixNameTerminators();

  // Decodes the analog fields whatever the record's type.
  int GetAnalog(int index, ch_analog_struct& channel) const;
  int SetAnalog(int index, const ch_analog_struct& channel);
  bool GetP25Conventional(int index, ch_p25c_struct& channel) const;
  int GetGroup(int index, ch_group_struct& group) const;
  // The packed numbers are made when the table is written.
  int SetGroup(int index, const ch_group_struct& group);
  bool GetGroupExtension(int index, ch_group_ext_struct& extension) const;
  bool SetGroupExtension(int index, const ch_group_ext_struct& extension);
  static void UnpackChannelNumbers(const uint8_t* bytes, uint16_t* numbers);  // 12 bytes -> 8
  static void PackChannelNumbers(uint8_t* bytes, const uint16_t* numbers);    // 8 -> 12 bytes
  // The index of each group once for every member entry equal to channel.
  void FindGroupsContaining(int channel, std::vector<int>& groups) const;
  void DropGroupExtensions();

  // Reads every record from the bank, the P25 words of P25 records from the
  // database, and expands the groups; answers 1.
  int ReadFromImage(const EEbuffer& image, const msm::TES_MSMDatabase& database, bool bank = false);
  // Writes the table into the working bank and rebuilds the P25 items of the
  // database. 0, with the image, the database and the table unchanged, when
  // the groups need more extension records than are free; 1 otherwise. After
  // a write the table holds the extension records it made.
  int WriteToImage(EEbuffer& image, msm::TES_MSMDatabase& database);
  // Rebuilds the zone channel maps in the working bank; answers the bytes
  // written.
  int WriteZoneChannelMaps(EEbuffer& image) const;

 private:
  bool Valid(int index) const { return index >= 0 && index < count_; }
  static void ClearRecord(ch_record_struct& record);
  // The members of a group that name a channel of the table, in order.
  std::vector<uint16_t> ValidMembers(const ch_record_struct& record) const;

  uint16_t count_;
  std::vector<ch_record_struct> records_;

  friend class ChDataWriter;
};

// 12 with long names, else 11.
int ChannelNameLength(bool longNames);
void ResetAnalogChannel(ch_analog_struct& channel);
void ResetGroupChannel(ch_group_struct& group);

}  // namespace image
