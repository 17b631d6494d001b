// Reading the channel table from the image and writing it back: group
// expansion over extension records, and the P25 channel parameters that live
// in the MSM parameter database rather than in the image.

#include <algorithm>

#include "image/ChData.h"
#include "image/EEbuffer.h"
#include "image/ImageLayout.h"
#include "image/P25ChannelIds.h"
#include "msm/MsmDatabase.h"

namespace image {

namespace {

uint16_t P25Key(const ch_record_struct& record) {
  return static_cast<uint16_t>(record.data[kChP25GroupIdBytes] | record.data[kChP25GroupIdBytes + 1] << 8);
}

template <size_t N>
void WordsFromSubItem(std::array<uint32_t, N>& words, const std::array<P25FieldRow, N>& fields,
                      const msm::TDbRecordSubItem* subItem) {
  for (size_t k = 0; k < N; ++k) {
    words[k] = subItem != nullptr && k < subItem->Fields.size() ? subItem->Fields[k].Value : fields[k].defaultValue;
  }
}

template <size_t N>
msm::TDbRecordSubItem SubItemFromWords(const std::array<uint32_t, N>& words, const std::array<P25FieldRow, N>& fields) {
  msm::TDbRecordSubItem subItem;
  for (size_t k = 0; k < N; ++k)
    subItem.Fields.push_back(msm::TDbRecordContentRecord::Numeric(fields[k].fieldId, fields[k].type, words[k]));
  return subItem;
}

// The first list entry of the item whose field 0 holds the value.
bool FindEntry(const msm::TES_MSMDatabase& database, uint16_t itemId, uint32_t value, msm::TDbRecordSubItem& entry) {
  return value <= 0xFFFF && database.FindSubItemByField(itemId, entry, 0, static_cast<uint16_t>(value));
}

// The P25 words of a type 2 or 3 record, from the entries its key finds in
// the database, defaults where there are none.
void ReadP25Words(ch_record_struct& record, const msm::TES_MSMDatabase& database) {
  const uint16_t key = P25Key(record);
  msm::TDbRecordSubItem entry;
  const bool hasGroup = FindEntry(database, kP25ChannelGroupItem, key, entry);
  WordsFromSubItem(record.p25Group, kP25ChannelGroupFields, hasGroup ? &entry : nullptr);

  uint32_t channelId = 1;  // what a record without a channel list entry looks for
  if (FindEntry(database, kP25ChannelListItem, key, entry) && entry.Fields.size() > 2)
    channelId = entry.Fields[2].Value;

  if (record.type == ChTypeP25Conventional) {
    const bool found = FindEntry(database, kP25ConventionalChannelItem, channelId, entry);
    WordsFromSubItem(record.p25Conventional, kP25ConventionalChannelFields, found ? &entry : nullptr);
  } else {
    const bool found = FindEntry(database, kP25TrunkedChannelItem, channelId, entry);
    WordsFromSubItem(record.p25Trunked, kP25TrunkedChannelFields, found ? &entry : nullptr);
  }
}

msm::TDbRecordSubItem ChannelListEntry(uint32_t groupId, uint32_t channelType, uint32_t channelId) {
  return SubItemFromWords(std::array<uint32_t, kP25ListWordCount>{groupId, channelType, channelId},
                          kP25ChannelListFields);
}

}  // namespace

// Rebuilds the P25 items of the database from the P25 records of a table.
class ChDataWriter {
 public:
  explicit ChDataWriter(msm::TES_MSMDatabase& database) : database_(database) {}

  void RewriteP25Items(std::vector<ch_record_struct>& records) {
    // Ids of the previous contents stay out of the new allocations.
    CollectP25Ids(database_, kP25ChannelGroupItem, groupIds_);
    CollectP25Ids(database_, kP25TrunkedChannelItem, trunkedIds_);
    CollectP25Ids(database_, kP25ConventionalIdListItem, conventionalIds_);
    CollectP25Ids(database_, kP25ConventionalChannelItem, conventionalIds_);
    // So do the ids the records keep: a record met later must not find its
    // id already handed to an earlier one (a table read with one database
    // may be written into another).
    for (const auto& record : records) {
      if (record.type == ChTypeP25Conventional) {
        groupIds_.MarkUsed(record.p25Group[kP25GroupIdWord]);
        conventionalIds_.MarkUsed(record.p25Conventional[kP25ChannelIdWord]);
      } else if (record.type == ChTypeP25Trunked) {
        groupIds_.MarkUsed(record.p25Group[kP25GroupIdWord]);
        trunkedIds_.MarkUsed(record.p25Trunked[kP25ChannelIdWord]);
      }
    }
    for (uint16_t item : P25ChannelItems) database_.ClearSubItems(item);

    for (auto& record : records) {
      if (record.type == ChTypeP25Conventional) {
        AddChannel(record, record.p25Conventional, kP25ConventionalChannelFields, kP25ConvDefaultTxChannelWord,
                   kP25ListConventional, kP25ConventionalChannelItem, conventionalIds_);
      } else if (record.type == ChTypeP25Trunked) {
        AddChannel(record, record.p25Trunked, kP25TrunkedChannelFields, kP25TrunkedDefaultTxChannelWord,
                   kP25ListTrunked, kP25TrunkedChannelItem, trunkedIds_);
      }
    }

    for (uint16_t item : P25ChannelItems) {
      if (!database_.HasSubItem(item, 0)) database_.EnsureSubItem(item);
    }
  }

 private:
  // Settles the id in `word`: kept when valid, else the lowest free one.
  static bool SettleId(uint32_t& word, P25IdPool& pool) {
    if (IsValidP25Id(word)) return true;
    auto id = pool.Allocate();
    if (!id) return false;
    word = *id;
    return true;
  }

  // The record's channel group, its channel list entry and its channel. A
  // record whose ids cannot be settled gets no entries.
  template <size_t N>
  void AddChannel(ch_record_struct& record, std::array<uint32_t, N>& channelWords,
                  const std::array<P25FieldRow, N>& channelFields, size_t defaultTxWord, uint32_t listType,
                  uint16_t channelItem, P25IdPool& channelIds) {
    if (!SettleId(record.p25Group[kP25GroupIdWord], groupIds_)) return;
    const uint32_t groupId = record.p25Group[kP25GroupIdWord];
    record.data[kChP25GroupIdBytes] = static_cast<uint8_t>(groupId);
    record.data[kChP25GroupIdBytes + 1] = static_cast<uint8_t>(groupId >> 8);
    if (!SettleId(channelWords[kP25ChannelIdWord], channelIds)) return;
    const uint32_t channelId = channelWords[kP25ChannelIdWord];
    record.p25Group[defaultTxWord] = channelId;

    // The increment is each sub-item's field count, so that every item's
    // field total stays the sum over its sub-items.
    if (database_.AddSubItem(kP25ChannelGroupItem, SubItemFromWords(record.p25Group, kP25ChannelGroupFields),
                             kP25GroupWordCount, true) != 0)
      groupIds_.MarkUsed(groupId);
    database_.AddSubItem(kP25ChannelListItem, ChannelListEntry(groupId, listType, channelId), kP25ListWordCount, true);
    if (database_.AddSubItem(channelItem, SubItemFromWords(channelWords, channelFields), static_cast<uint16_t>(N),
                             true) != 0)
      channelIds.MarkUsed(channelId);
  }

  msm::TES_MSMDatabase& database_;
  P25IdPool groupIds_;
  P25IdPool conventionalIds_;
  P25IdPool trunkedIds_;
};

int ChData::ReadFromImage(const EEbuffer& image, const msm::TES_MSMDatabase& database, bool bank) {
  for (int i = 0; i < count_; ++i) {
    ch_record_struct& record = records_[i];
    ClearRecord(record);
    const int32_t address = ChannelRecordAddress(i);
    if (address < 0) continue;
    const int word = image.ReadWord(address, bank);
    if (word < 0) continue;  // an image too small to hold the record
    record.type = static_cast<uint8_t>(word & 0x0F);
    record.id = static_cast<uint16_t>((word >> 4) & 0xFFF);
    image.ReadBlock(address + 2, record.data.data(), bank, kChannelDataSize);
  }

  for (auto& record : records_) {
    switch (record.type) {
      case ChTypeAnalog:
      case ChTypeGroup:
      case ChTypeGroupExtension:
      case ChTypeEmpty:
        break;
      case ChTypeP25Conventional:
      case ChTypeP25Trunked:
        ReadP25Words(record, database);
        break;
      default:
        record.type = ChTypeEmpty;
        break;
    }
  }

  // Members: the channels named in the group's own slots, with each
  // extension record in a slot standing for its 16 numbers.
  for (auto& record : records_) {
    if (record.type != ChTypeGroup) continue;
    record.members.fill(kNoChannel);
    uint16_t slots[kGroupDirectSlots];
    UnpackChannelNumbers(record.data.data() + kChGroupSlotBytes, slots);
    size_t next = 0;
    for (uint16_t slot : slots) {
      // A number outside the table (a damaged image) names no channel.
      if (slot >= count_) continue;
      const ch_record_struct& named = records_[slot];
      if (named.type == ChTypeAnalog || named.type == ChTypeP25Conventional) {
        record.members[next++] = slot;
      } else if (named.type == ChTypeGroupExtension) {
        ch_group_ext_struct extension;
        GetGroupExtension(slot, extension);
        for (uint16_t member : extension.members) record.members[next++] = member < count_ ? member : kNoChannel;
      }
    }
  }

  DropGroupExtensions();
  return 1;
}

int ChData::WriteToImage(EEbuffer& image, msm::TES_MSMDatabase& database) {
  // Everything that can fail is settled on a copy before the image or the
  // database changes, so a refused write loses nothing.
  const int freeRecords = CountOfType(ChTypeUnused) + CountOfType(ChTypeEmpty);
  if (ExtensionRecordsNeeded() > freeRecords) return 0;

  ChData staged(*this);
  for (int i = 0; i < count_; ++i) {
    if (staged.records_[i].type != ChTypeGroup) continue;
    // Members are written in order without gaps; runs of 16 beyond the
    // group's own 8 slots go to extension records.
    const std::vector<uint16_t> members = ValidMembers(staged.records_[i]);
    std::array<uint16_t, kGroupDirectSlots> slots;
    slots.fill(kNoChannel);
    if (members.size() <= static_cast<size_t>(kGroupDirectSlots)) {
      std::copy(members.begin(), members.end(), slots.begin());
    } else {
      for (size_t start = 0, slot = 0; start < members.size(); start += kExtensionMemberCount, ++slot) {
        const int free = staged.FindFirstFree();
        if (free < 0) return 0;  // cannot happen after the check above
        ch_group_ext_struct extension;
        extension.id = staged.records_[i].id;
        extension.carried = staged.records_[free].data[kChFlagsByte];
        extension.members.fill(kNoChannel);
        const size_t end = std::min(members.size(), start + kExtensionMemberCount);
        std::copy(members.begin() + static_cast<std::ptrdiff_t>(start),
                  members.begin() + static_cast<std::ptrdiff_t>(end), extension.members.begin());
        staged.SetGroupExtension(free, extension);
        slots[slot] = static_cast<uint16_t>(free);
      }
    }
    PackChannelNumbers(staged.records_[i].data.data() + kChGroupSlotBytes, slots.data());
  }

  ChDataWriter(database).RewriteP25Items(staged.records_);

  for (int i = 0; i < count_; ++i) {
    const int32_t address = ChannelRecordAddress(i);
    if (address < 0) continue;
    const ch_record_struct& record = staged.records_[i];
    uint8_t type = record.type & 0x0F;
    uint16_t id = record.id & 0xFFF;
    if (type == ChTypeUnused) type = ChTypeEmpty;
    if (type == ChTypeEmpty) id = kNoChannel;
    image.WriteWord(address, static_cast<uint16_t>(type | id << 4), false);
    image.WriteBlock(address + 2, record.data.data(), false, kChannelDataSize);
  }
  records_ = std::move(staged.records_);
  return 1;
}

}  // namespace image
