/*
 * Holds a fixed number of channel records, each with a type, an id, a raw data byte array and, for
 * groups, a member list. The Get and Set methods translate between these raw bytes and one struct
 * per record type. An out-of-range index makes them return 0 or false and leaves the record
 * untouched. Records of type Unused or Empty count as free. Set methods write the type along with
 * the data, so a record's type always matches the last Set call on it.
 */
#include "image/ChData.h"

#include <algorithm>

#include "image/ImageLayout.h"

namespace image {

namespace {

// A 24-bit little-endian value. For example, bytes 0x10, 0x32, 0x54 read as 0x543210.
uint32_t ReadTripleAt(const std::array<uint8_t, kChannelDataSize>& d, int at) {
  return d[at] | static_cast<uint32_t>(d[at + 1]) << 8 | static_cast<uint32_t>(d[at + 2]) << 16;
}

void WriteTripleAt(std::array<uint8_t, kChannelDataSize>& d, int at, uint32_t value) {
  d[at] = static_cast<uint8_t>(value);
  d[at + 1] = static_cast<uint8_t>(value >> 8);
  d[at + 2] = static_cast<uint8_t>(value >> 16);
}

// A 16-bit little-endian value, low byte first.
uint16_t ReadWordAt(const std::array<uint8_t, kChannelDataSize>& d, int at) {
  return static_cast<uint16_t>(d[at] | d[at + 1] << 8);
}

void WriteWordAt(std::array<uint8_t, kChannelDataSize>& d, int at, uint16_t value) {
  d[at] = static_cast<uint8_t>(value);
  d[at + 1] = static_cast<uint8_t>(value >> 8);
}

// The image stores frequencies in 50 Hz units.
constexpr uint32_t kFrequencyUnitHz = 50;

// A subtone byte of 255 is the radio's "none".
int SubtoneFromByte(uint8_t byte) { return byte == 255 ? 0 : byte; }

// Two types count as free: Unused, written by ZeroOfType, and Empty, written by ClearRecord.
bool IsFreeType(uint8_t type) { return type == ChTypeUnused || type == ChTypeEmpty; }

}  // namespace

// Every record starts out cleared: type Empty, id kNoChannel and data bytes all 0xFF.
ChData::ChData(uint16_t count) : count_(count), records_(count) { ClearAll(); }

// Only the type, id and data are reset. The members list is not touched here.
void ChData::ClearRecord(ch_record_struct& record) {
  record.type = ChTypeEmpty;
  record.id = kNoChannel;
  record.data.fill(0xFF);
}

bool ChData::ClearAll() {
  for (auto& record : records_) ClearRecord(record);
  return true;
}

int ChData::Clear(int index) {
  if (!Valid(index)) return 0;
  ClearRecord(records_[index]);
  return 1;
}

// Matching records are replaced by a default-constructed record marked Unused, unlike Clear, which
// fills the data with 0xFF and marks the record Empty. Returns how many records were replaced.
int ChData::ZeroOfType(uint8_t type) {
  int changed = 0;
  for (auto& record : records_) {
    if (record.type != type) continue;
    record = ch_record_struct{};
    record.type = ChTypeUnused;
    record.id = kNoChannel;
    ++changed;
  }
  return changed;
}

// Unused is reported as Empty, so callers of GetRaw see only one free type.
int ChData::GetRaw(int index, ch_record_struct& record) const {
  if (!Valid(index)) return 0;
  record = records_[index];
  if (record.type == ChTypeUnused) record.type = ChTypeEmpty;
  return 1;
}

bool ChData::SetRaw(int index, const ch_record_struct& record) {
  if (!Valid(index)) return false;
  records_[index] = record;
  return true;
}

// An out-of-range index reads as an Empty record with id kNoChannel, not as an error.
int ChData::GetType(int index, uint16_t& id) const {
  if (!Valid(index)) {
    id = kNoChannel;
    return ChTypeEmpty;
  }
  id = records_[index].id;
  return records_[index].type;
}

bool ChData::IsUsed(int index) const { return Valid(index) && !IsFreeType(records_[index].type); }

// The index must also lie below kChannelRecordCount, so records at or beyond it never count as
// free here, even though FindNextFree scans up to count_.
bool ChData::IsFree(int index) const {
  return Valid(index) && index < kChannelRecordCount && IsFreeType(records_[index].type);
}

int ChData::GetZone(int index) const {
  if (!Valid(index) || !HasZone(records_[index].type)) return -1;
  return records_[index].data[kChZoneByte];
}

// Returns 1 for any valid index, even when the record's type has no zone and nothing was written.
int ChData::SetZone(int index, int zone) {
  if (!Valid(index)) return 0;
  if (HasZone(records_[index].type)) records_[index].data[kChZoneByte] = static_cast<uint8_t>(zone);
  return 1;
}

bool ChData::IsZoneUsed(int zone) const {
  return std::any_of(records_.begin(), records_.end(), [zone](const ch_record_struct& record) {
    return HasZone(record.type) && record.data[kChZoneByte] == zone;
  });
}

// With zonedOnly, a record whose zone byte is 50 or more is left out. The zone byte is read
// without checking whether the type has a zone.
int ChData::CountChannels(bool zonedOnly) const {
  int count = 0;
  for (const auto& record : records_) {
    if (IsFreeType(record.type)) continue;
    if (zonedOnly && record.data[kChZoneByte] >= 50) continue;
    ++count;
  }
  return count;
}

int ChData::CountP25Channels() const { return CountOfType(ChTypeP25Conventional) + CountOfType(ChTypeP25Trunked); }

int ChData::CountOfType(int type) const {
  return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                        [type](const ch_record_struct& record) { return record.type == type; }));
}

int ChData::FindFirstFree() const { return FindNextFree(-1); }

// Searching starts just after index. Any negative index, such as the -1 that FindFirstFree passes,
// starts at 0. Returns -1 when no free record is left.
int ChData::FindNextFree(int index) const {
  for (int i = std::max(index + 1, 0); i < count_; ++i) {
    if (IsFreeType(records_[i].type)) return i;
  }
  return -1;
}

// Duplicate member numbers are kept, each counted again.
std::vector<uint16_t> ChData::ValidMembers(const ch_record_struct& record) const {
  std::vector<uint16_t> members;
  for (uint16_t member : record.members) {
    // A number outside the table (a damaged file or radio image) is no member.
    if (member != kNoChannel && member < count_) members.push_back(member);
  }
  return members;
}

// The count rounds up and covers all n valid members, not only those beyond the direct slots. For
// example, a group with kExtensionMemberCount + 1 members, if that exceeds kGroupDirectSlots,
// needs 2 records.
int ChData::ExtensionRecordsNeeded() const {
  int need = 0;
  for (const auto& record : records_) {
    if (record.type != ChTypeGroup) continue;
    const int n = static_cast<int>(ValidMembers(record).size());
    if (n > kGroupDirectSlots) need += (n + kExtensionMemberCount - 1) / kExtensionMemberCount;
  }
  return need;
}

// Extension records still to be made are taken off the free count. For example, free 10 and need 3
// gives 7. When the need is at least the free count, such as free 2 and need 5, the full free
// count is returned.
int ChData::CountAvailable() const {
  const int free = CountOfType(ChTypeUnused) + CountOfType(ChTypeEmpty);
  const int need = ExtensionRecordsNeeded();
  return need < free ? free - need : free;
}

std::string ChData::GetName(int index) const {
  if (!Valid(index)) return std::string();
  return DecodeName(records_[index].data.data() + kChNameBytes);
}

void ChData::SetName(int index, const std::string& text) {
  if (Valid(index)) EncodeName(records_[index].data.data() + kChNameBytes, text);
}

// A 0 byte ends the name anywhere. A 255 byte ends it only in the last position; elsewhere it
// becomes a space, like any byte outside 32..122.
std::string ChData::DecodeName(const uint8_t* bytes) {
  // A name that fills all 12 bytes has no terminator: the field's size bounds it.
  std::string name;
  for (int k = 0; k < kChannelNameSize; ++k) {
    const uint8_t byte = bytes[k];
    if (byte == 0) break;
    if (byte == 255 && k == kChannelNameSize - 1) break;
    name += (byte < 32 || byte > 122) ? ' ' : static_cast<char>(byte);
  }
  return name;
}

// The field is zero-filled first, so a shorter name is 0-terminated and padded with zeros. Text
// bytes are copied as they are, without the 32..122 filter that DecodeName applies.
void ChData::EncodeName(uint8_t* destination, const std::string& text) {
  std::fill_n(destination, kChannelNameSize, 0);
  std::copy_n(text.begin(), std::min<size_t>(text.size(), kChannelNameSize), destination);
}

// A record whose name starts with 255, as the 0xFF fill of ClearRecord leaves it, keeps its bytes.
// Any other name with 255 in its last byte gets 0 there instead.
void ChData::FixNameTerminators() {
  for (auto& record : records_) {
    if (record.data[kChNameBytes] != 255 && record.data[kChNameBytes + kChannelNameSize - 1] == 255)
      record.data[kChNameBytes + kChannelNameSize - 1] = 0;
  }
}

// Frequencies are widened from 50 Hz units back to Hz, and a stored subtone of 255 reads back as
// 0.
int ChData::GetAnalog(int index, ch_analog_struct& channel) const {
  if (!Valid(index)) return 0;
  const ch_record_struct& record = records_[index];
  const auto& d = record.data;
  channel.id = record.id;
  channel.zone = d[kChZoneByte];
  channel.flags = d[kChFlagsByte];
  channel.txSubtone = SubtoneFromByte(d[kChTxSubtoneByte]);
  channel.rxSubtone = SubtoneFromByte(d[kChRxSubtoneByte]);
  channel.optionsA = d[kChOptionsAByte];
  channel.optionsB = d[kChOptionsBByte];
  channel.name = DecodeName(d.data() + kChNameBytes);
  channel.txFrequency = ReadTripleAt(d, kChTxFrequencyBytes) * kFrequencyUnitHz;
  channel.rxFrequency = ReadTripleAt(d, kChRxFrequencyBytes) * kFrequencyUnitHz;
  channel.channelGroupId = ReadWordAt(d, kChGroupIdWordBytes);
  return 1;
}

// Frequencies are divided by 50 with truncation, so 476,425,010 Hz is stored the same as
// 476,425,000 Hz. The 24-bit field holds at most 16,777,215 units, which is 838,860,750 Hz.
int ChData::SetAnalog(int index, const ch_analog_struct& channel) {
  if (!Valid(index)) return 0;
  ch_record_struct& record = records_[index];
  auto& d = record.data;
  record.type = ChTypeAnalog;
  record.id = channel.id;
  d[kChZoneByte] = static_cast<uint8_t>(channel.zone);
  d[kChFlagsByte] = channel.flags;
  d[kChTxSubtoneByte] = static_cast<uint8_t>(channel.txSubtone);
  d[kChRxSubtoneByte] = static_cast<uint8_t>(channel.rxSubtone);
  d[kChOptionsAByte] = channel.optionsA;
  d[kChOptionsBByte] = channel.optionsB;
  EncodeName(d.data() + kChNameBytes, channel.name);
  WriteTripleAt(d, kChTxFrequencyBytes, channel.txFrequency / kFrequencyUnitHz);
  WriteTripleAt(d, kChRxFrequencyBytes, channel.rxFrequency / kFrequencyUnitHz);
  WriteWordAt(d, kChGroupIdWordBytes, channel.channelGroupId);
  return 1;
}

// The record type is not checked. The group id comes from kChP25GroupIdBytes, while groupIdWord is
// read from the same bytes that analog records use for their group id.
bool ChData::GetP25Conventional(int index, ch_p25c_struct& channel) const {
  if (!Valid(index)) return false;
  const ch_record_struct& record = records_[index];
  const auto& d = record.data;
  channel.id = record.id;
  channel.zone = d[kChZoneByte];
  channel.flags = d[kChFlagsByte];
  channel.channelGroupId = ReadWordAt(d, kChP25GroupIdBytes);
  channel.optionsA = d[kChOptionsAByte];
  channel.optionsB = d[kChOptionsBByte];
  channel.name = DecodeName(d.data() + kChNameBytes);
  channel.txFrequency = ReadTripleAt(d, kChTxFrequencyBytes) * kFrequencyUnitHz;
  channel.rxFrequency = ReadTripleAt(d, kChRxFrequencyBytes) * kFrequencyUnitHz;
  channel.groupIdWord = ReadWordAt(d, kChGroupIdWordBytes);
  channel.p25Group = record.p25Group;
  channel.p25Conventional = record.p25Conventional;
  return true;
}

// Members are copied exactly as stored, including kNoChannel entries and numbers outside the
// table. ValidMembers filters those.
int ChData::GetGroup(int index, ch_group_struct& group) const {
  if (!Valid(index)) return 0;
  const ch_record_struct& record = records_[index];
  group.id = record.id;
  group.zone = record.data[kChZoneByte];
  group.flags = record.data[kChFlagsByte];
  group.options = ReadWordAt(record.data, kChGroupOptionsBytes);
  group.name = DecodeName(record.data.data() + kChNameBytes);
  group.members = record.members;
  return 1;
}

int ChData::SetGroup(int index, const ch_group_struct& group) {
  if (!Valid(index)) return 0;
  ch_record_struct& record = records_[index];
  record.type = ChTypeGroup;
  record.id = group.id;
  record.data[kChZoneByte] = static_cast<uint8_t>(group.zone);
  record.data[kChFlagsByte] = group.flags;
  WriteWordAt(record.data, kChGroupOptionsBytes, group.options);
  EncodeName(record.data.data() + kChNameBytes, group.name);
  record.members = group.members;
  return 1;
}

// Two runs of 12 bytes each unpack 8 member numbers. The second run's numbers land
// kGroupDirectSlots entries into members.
bool ChData::GetGroupExtension(int index, ch_group_ext_struct& extension) const {
  if (!Valid(index)) return false;
  const ch_record_struct& record = records_[index];
  extension.id = record.id;
  extension.carried = record.data[kChFlagsByte];
  for (int run = 0; run < 2; ++run) {
    UnpackChannelNumbers(record.data.data() + kChExtensionBytes + 12 * run,
                         extension.members.data() + kGroupDirectSlots * run);
  }
  return true;
}

bool ChData::SetGroupExtension(int index, const ch_group_ext_struct& extension) {
  if (!Valid(index)) return false;
  ch_record_struct& record = records_[index];
  record.type = ChTypeGroupExtension;
  record.id = extension.id;
  record.data[kChFlagsByte] = extension.carried;
  for (int run = 0; run < 2; ++run) {
    PackChannelNumbers(record.data.data() + kChExtensionBytes + 12 * run,
                       extension.members.data() + kGroupDirectSlots * run);
  }
  return true;
}

// Each 3 bytes hold two 12-bit numbers. The first is byte 0 plus the low nibble of byte 1 as its
// top bits. The second is the high nibble of byte 1 plus byte 2 shifted up 4. For example, bytes
// 0x23, 0x61, 0x45 give 0x123 and 0x456.
void ChData::UnpackChannelNumbers(const uint8_t* bytes, uint16_t* numbers) {
  for (int triple = 0; triple < 4; ++triple) {
    const uint8_t* b = bytes + 3 * triple;
    numbers[2 * triple] = static_cast<uint16_t>(b[0] | (b[1] & 0x0F) << 8);
    numbers[2 * triple + 1] = static_cast<uint16_t>(b[2] << 4 | b[1] >> 4);
  }
}

// The inverse of UnpackChannelNumbers. Numbers are cut to 12 bits first, so 0xFFFF is stored as
// 0xFFF and reads back as 0xFFF.
void ChData::PackChannelNumbers(uint8_t* bytes, const uint16_t* numbers) {
  for (int triple = 0; triple < 4; ++triple) {
    const uint16_t first = numbers[2 * triple] & 0xFFF;
    const uint16_t second = numbers[2 * triple + 1] & 0xFFF;
    uint8_t* b = bytes + 3 * triple;
    b[0] = static_cast<uint8_t>(first);
    b[1] = static_cast<uint8_t>((first >> 8) | (second & 0x0F) << 4);
    b[2] = static_cast<uint8_t>(second >> 4);
  }
}

// Results are appended to groups without clearing it first. A group holding the channel twice is
// listed twice.
void ChData::FindGroupsContaining(int channel, std::vector<int>& groups) const {
  if (channel < 0 || channel >= count_) return;
  for (int i = 0; i < count_; ++i) {
    const ch_record_struct& record = records_[i];
    if (record.type != ChTypeGroup) continue;
    for (uint16_t member : record.members) {
      if (member == channel) groups.push_back(i);
    }
  }
}

void ChData::DropGroupExtensions() {
  for (auto& record : records_) {
    if (record.type == ChTypeGroupExtension) ClearRecord(record);
  }
}

// Long names allow 12 characters, otherwise 11.
int ChannelNameLength(bool longNames) { return longNames ? 12 : 11; }

void ResetAnalogChannel(ch_analog_struct& channel) {
  channel = ch_analog_struct{};
  channel.id = kNoChannel;
}

void ResetGroupChannel(ch_group_struct& group) {
  group = ch_group_struct{};
  group.id = kNoChannel;
  group.members.fill(0);
}

}  // namespace image
