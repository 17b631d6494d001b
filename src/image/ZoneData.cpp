/*
 * Keeps the zone table as a vector of records copied from and to the image's working bank, one
 * record per zone at ZoneTableAddr plus the record size times the index. ReadFromImage and
 * WriteToImage are the only paths to the image; the setters change only the vector, so edits reach
 * the image only when WriteToImage runs after them. Every accessor checks the index first and
 * falls back to an empty name, -1, false or 0.
 */
#include "image/ZoneData.h"

#include <algorithm>
#include <utility>

#include "image/EEbuffer.h"
#include "image/ImageLayout.h"

namespace image {

namespace {

constexpr uint16_t kDisabledFlag = 0x0001;

// Offsets inside an 18-byte zone record; bytes 13, 16 and 17 are not ours.
constexpr int32_t kFlagsOffset = 0;
constexpr int32_t kNameOffset = 2;
constexpr int32_t kPriorityChannelOffset = 14;

// Zone 3 lies at ZoneTableAddr + 3 * kZoneRecordSize; the index is not checked here, so callers
// stay below Count().
int32_t ZoneAddress(int index) { return ZoneTableAddr + kZoneRecordSize * index; }

}  // namespace

// A negative count gives an empty table, on which every index is invalid.
ZoneData::ZoneData(int count) : zones_(static_cast<size_t>(std::max(count, 0))) { Clear(); }

void ZoneData::Clear() {
  for (auto& zone : zones_) {
    // OR sets only bit 0, so the other flag bits keep their values.
    zone.flags |= kDisabledFlag;
    zone.name.clear();
  }
}

void ZoneData::ReadFromImage(const EEbuffer& image) {
  Clear();
  for (int i = 0; i < Count(); ++i) {
    const int32_t address = ZoneAddress(i);
    zone_data_struct& zone = zones_[i];
    zone.flags = static_cast<uint16_t>(image.ReadWord(address + kFlagsOffset, false));
    // The field holds no terminator when the name fills it: never read past it.
    std::string name;
    for (int k = 0; k < kZoneNameLength; ++k) {
      const char c = FilterNameChar(static_cast<uint8_t>(image.ReadByte(address + kNameOffset + k, false)));
      // A 0 or 0xFF byte ends the name early, so an erased field reads as an empty name.
      if (c == 0) break;
      name += c;
    }
    zone.name = std::move(name);
    zone.priorityChannel = static_cast<uint16_t>(image.ReadWord(address + kPriorityChannelOffset, false));
  }
}

void ZoneData::WriteToImage(EEbuffer& image) const {
  for (int i = 0; i < Count(); ++i) {
    const int32_t address = ZoneAddress(i);
    const zone_data_struct& zone = zones_[i];
    image.WriteByte(address + kFlagsOffset, zone.flags & 0xFF, false);
    for (int k = 0; k < kZoneNameLength; ++k) {
      // Past the name's end the field is padded with zeros, so a shorter name overwrites every
      // byte of the old one.
      const uint8_t byte = k < static_cast<int>(zone.name.size()) ? static_cast<uint8_t>(zone.name[k]) : 0;
      image.WriteByte(address + kNameOffset + k, byte, false);
    }
    image.WriteWord(address + kPriorityChannelOffset, zone.priorityChannel, false);
  }
}

std::string ZoneData::GetName(int index) const { return Valid(index) ? zones_[index].name : std::string(); }

int ZoneData::SetName(int index, const std::string& text) {
  if (!Valid(index)) return 0;
  std::string name;
  for (size_t k = 0; k < text.size() && k < static_cast<size_t>(kZoneNameLength); ++k) {
    const char c = FilterNameChar(static_cast<uint8_t>(text[k]));
    if (c == 0) break;
    name += c;
  }
  zones_[index].name = std::move(name);
  return 1;
}

void ZoneData::Enable(int index) {
  if (Valid(index)) zones_[index].flags &= static_cast<uint16_t>(~kDisabledFlag);
}

void ZoneData::Disable(int index) {
  if (Valid(index)) zones_[index].flags |= kDisabledFlag;
}

bool ZoneData::IsEnabled(int index) const { return Valid(index) && (zones_[index].flags & kDisabledFlag) == 0; }

// The int return keeps 0xFFFF (no channel) as 65535, apart from -1 for a bad index.
int ZoneData::GetPriorityChannel(int index) const { return Valid(index) ? zones_[index].priorityChannel : -1; }

bool ZoneData::SetPriorityChannel(int index, uint16_t channel) {
  if (!Valid(index)) return false;
  zones_[index].priorityChannel = channel;
  return true;
}

int ZoneData::Swap(int a, int b) {
  if (!Valid(a) || !Valid(b)) return 0;
  std::swap(zones_[a], zones_[b]);
  return 1;
}

char ZoneData::FilterNameChar(uint8_t byte) {
  if (byte == 0 || byte == 0xFF) return 0;
  // Example: 0xC1 keeps 0x41, 'A'; 0x80 keeps 0 and becomes a space, not an end, because only
  // whole bytes 0 and 0xFF end a name; '~' (126) is above 122 and becomes a space.
  const uint8_t c = byte & 0x7F;
  return (c < 32 || c > 122) ? ' ' : static_cast<char>(c);
}

int CountEnabledZones(const ZoneData& zones) {
  int count = 0;
  // Zones at kZoneCount or beyond are left out even when the table holds more.
  for (int i = 0; i < kZoneCount && i < zones.Count(); ++i) {
    if (zones.IsEnabled(i)) ++count;
  }
  return count;
}

}  // namespace image
