/*
 * Tests WriteToImage and the reading back of the image it writes. The tests cover where records
 * land and how groups of more than eight members are spread over extension records taken from free
 * records. They also cover how P25 records are split between the image and the database's P25
 * items, with new ids handed out where a record needs one. Helpers build P25 records with default
 * words, groups with consecutive members, and snapshots of slots, records and P25 items, so a test
 * can compare the state before and after a write.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "ChannelTestImage.h"
#include "image/ChData.h"
#include "image/EEbuffer.h"
#include "image/ImageLayout.h"
#include "image/P25ChannelFields.h"
#include "image/P25ChannelIds.h"
#include "image/ZoneData.h"
#include "msm/MsmDatabase.h"

namespace {

using channel_test::ImageBytes;
using channel_test::Members;

// Collects the default value of each field row; these are the words a P25 record holds when no
// database entry gives them.
template <size_t N>
std::array<uint32_t, N> Defaults(const std::array<image::P25FieldRow, N>& fields) {
  std::array<uint32_t, N> words{};
  for (size_t k = 0; k < N; ++k) words[k] = fields[k].defaultValue;
  return words;
}

// Builds a P25 record of the given type, named from 'P', with every P25 word at its default except
// the group id in the first group word and the channel id in the first conventional and trunked
// words. The tests pass 0xFFFF, 0 or an id above 16 bits where the write should hand out a new id.
image::ch_record_struct P25Record(uint8_t type, uint16_t id, uint32_t groupId, uint32_t channelId) {
  image::ch_record_struct record;
  record.type = type;
  record.id = id;
  record.data.fill(0);
  record.data[0] = 1;
  record.data[6] = 'P';
  record.p25Group = Defaults(image::kP25ChannelGroupFields);
  record.p25Conventional = Defaults(image::kP25ConventionalChannelFields);
  record.p25Trunked = Defaults(image::kP25TrunkedChannelFields);
  record.p25Group[0] = groupId;
  record.p25Conventional[0] = channelId;
  record.p25Trunked[0] = channelId;
  return record;
}

// Builds a group in zone 2, named after its id, with memberCount members numbered up from
// firstMember and every other slot empty.
image::ch_group_struct GroupOf(uint16_t id, int memberCount, uint16_t firstMember = 100) {
  image::ch_group_struct group;
  image::ResetGroupChannel(group);
  group.id = id;
  group.zone = 2;
  group.name = "Group" + std::to_string(id);
  group.members.fill(image::kNoChannel);
  for (int k = 0; k < memberCount; ++k) group.members[k] = static_cast<uint16_t>(firstMember + k);
  return group;
}

// Reads the eight packed slots of a group record straight from the image, kChGroupSlotBytes into
// its data.
std::array<uint16_t, 8> Slots(const image::EEbuffer& image, int index) {
  std::array<uint8_t, 12> bytes;
  image.ReadBlock(image::ChannelRecordAddress(index) + 2 + image::kChGroupSlotBytes, bytes.data(), false, 12);
  std::array<uint16_t, 8> slots;
  image::ChData::UnpackChannelNumbers(bytes.data(), slots.data());
  return slots;
}

// Copies each P25 item from the database, so a refused write can be checked for changes.
std::vector<msm::TDbRecordItem> P25Items(const msm::TES_MSMDatabase& database) {
  std::vector<msm::TDbRecordItem> items;
  for (uint16_t id : image::P25ChannelItems) {
    msm::TDbRecordItem item;
    database.FindItem(id, item);
    items.push_back(item);
  }
  return items;
}

// Copies every record of the table through GetRaw.
std::vector<image::ch_record_struct> Records(const image::ChData& table) {
  std::vector<image::ch_record_struct> records(table.Count());
  for (int i = 0; i < table.Count(); ++i) table.GetRaw(i, records[i]);
  return records;
}

class ChDataWrite : public ::testing::Test {
 protected:
  void SetUp() override { msm::LoadDefaultDatabase(database); }

  // Every record from `first` on an analog channel, except `free` of them at the end.
  void FillWithAnalog(int first, int free) {
    image::ch_analog_struct analog;
    image::ResetAnalogChannel(analog);
    analog.txFrequency = analog.rxFrequency = 150000000;
    // Each id is the index plus one, so no two records share an id.
    for (int i = first; i < 2000 - free; ++i) {
      analog.id = static_cast<uint16_t>(i + 1);
      table.SetAnalog(i, analog);
    }
  }

  image::EEbuffer image{image::ImageSize};
  msm::TES_MSMDatabase database;
  image::ChData table;
};

TEST_F(ChDataWrite, TableWithoutP25LeavesOneEmptyHeaderPerItem) {
  // With no P25 records, each P25 item keeps only its header sub-item 0, whose single field gives
  // a field total of 1.
  ASSERT_EQ(table.WriteToImage(image, database), 1);
  for (uint16_t id : image::P25ChannelItems) {
    EXPECT_EQ(database.SubItemCount(id), 1u) << id;
    EXPECT_TRUE(database.HasSubItem(id, 0)) << id;
    EXPECT_EQ(database.ItemFieldTotal(id), 1) << id;
  }
}

TEST_F(ChDataWrite, RecordsGoToBothRunsAndEmptyOnesAreNormalised) {
  struct Case {
    int index;
    int32_t address;
  };
  // Records are 32 bytes long. The first run starts at 0x7000, so record 1071 lands at 0x7000 +
  // 1071 * 32 = 0xF5E0. The second run starts at 0x13180 with record 1072, and record 1999 lands
  // 927 * 32 bytes later, at 0x1A560.
  const Case cases[] = {{0, 0x7000}, {1071, 0xF5E0}, {1072, 0x13180}, {1999, 0x1A560}};
  image::ch_analog_struct analog;
  image::ResetAnalogChannel(analog);
  for (const auto& c : cases) {
    analog.id = static_cast<uint16_t>(c.index + 1);
    analog.name = "At" + std::to_string(c.index);
    table.SetAnalog(c.index, analog);
  }
  image::ch_record_struct empty;
  // An empty record with a stray id and data: its header goes out as empty, 0xFFFF, while its data
  // bytes are written as they are.
  empty.type = image::ChTypeEmpty;
  empty.id = 0x123;
  empty.data.fill(0x42);
  table.SetRaw(5, empty);
  table.SetRaw(6, P25Record(image::ChTypeP25Conventional, 7, 1, 1));
  // Record 6 becomes type 0, which goes out as an empty header followed by its zeroed data.
  table.ZeroOfType(image::ChTypeP25Conventional);

  // The image is zeroed first, so anything the write leaves untouched stays zero.
  image.Fill(0x00, false);
  // 1 means the write went through; a refused write returns 0.
  ASSERT_EQ(table.WriteToImage(image, database), 1);
  for (const auto& c : cases) {
    // The header word is type | id << 4, and 'A' is the first byte of the name "At..." at data
    // offset 6.
    EXPECT_EQ(image.ReadWord(c.address, false), image::ChTypeAnalog | (c.index + 1) << 4) << c.index;
    EXPECT_EQ(image.ReadByte(c.address + 2 + 6, false), 'A') << c.index;
  }
  EXPECT_EQ(image.ReadWord(image::ChannelRecordAddress(5), false), 0xFFFF);
  EXPECT_EQ(image.ReadByte(image::ChannelRecordAddress(5) + 2, false), 0x42);
  EXPECT_EQ(image.ReadWord(image::ChannelRecordAddress(6), false), 0xFFFF);  // type 0 goes out as empty
  EXPECT_EQ(image.ReadByte(image::ChannelRecordAddress(6) + 2, false), 0x00);
  // The zone channel maps between the two runs are not the table's to write.
  for (int32_t a = image::ZoneChannelMapAddr; a < image::kChannelTableHighAddr; a += 97)
    ASSERT_EQ(image.ReadByte(a, false), 0) << a;
}

TEST_F(ChDataWrite, GroupsBeyondEightMembersUseExtensionRecords) {
  struct Case {
    int members;
    std::vector<int> runSizes;  // members in each extension record
  };
  // Up to eight members go straight into the slots. More members fill extension records of sixteen
  // each, and the slots then name those records.
  const Case cases[] = {
      {0, {}},    {1, {}},       {8, {}},           {9, {9}},
      {16, {16}}, {17, {16, 1}}, {40, {16, 16, 8}}, {128, {16, 16, 16, 16, 16, 16, 16, 16}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.members);
    image::ChData groups;
    image::EEbuffer out(image::ImageSize);
    // Records 0..3 and the members are analog channels; the first free record is 4.
    for (int i = 0; i < 4; ++i) groups.SetAnalog(i, image::ch_analog_struct{});
    // Members start at 100, so all 128 possible members are analog records.
    for (int i = 100; i < 228; ++i) groups.SetAnalog(i, image::ch_analog_struct{});
    const image::ch_group_struct group = GroupOf(77, c.members);
    groups.SetGroup(1500, group);
    ASSERT_EQ(groups.WriteToImage(out, database), 1);

    const auto slots = Slots(out, 1500);
    std::vector<uint16_t> expected(8, image::kNoChannel);
    if (c.runSizes.empty()) {
      for (int k = 0; k < c.members; ++k) expected[k] = group.members[k];
    } else {
      // Extension records take the first free records in order: 4, 5, 6 and so on.
      for (size_t r = 0; r < c.runSizes.size(); ++r) expected[r] = static_cast<uint16_t>(4 + r);
    }
    EXPECT_EQ(std::vector<uint16_t>(slots.begin(), slots.end()), expected);

    int member = 0;
    for (size_t r = 0; r < c.runSizes.size(); ++r) {
      image::ch_group_ext_struct extension;
      ASSERT_TRUE(groups.GetGroupExtension(static_cast<int>(4 + r), extension));
      // An extension record's header carries the group's id, 77.
      EXPECT_EQ(out.ReadWord(image::ChannelRecordAddress(static_cast<int>(4 + r)), false),
                image::ChTypeGroupExtension | 77 << 4);
      EXPECT_EQ(extension.id, 77);
      for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(extension.members[k], k < c.runSizes[r] ? group.members[member++] : image::kNoChannel);
      }
    }
    // The write puts the extension records into the table itself, so they are counted there
    // afterwards.
    EXPECT_EQ(groups.CountOfType(image::ChTypeGroupExtension), static_cast<int>(c.runSizes.size()));

    // Reading the image back gives the group its members and no extensions.
    image::ChData back;
    back.ReadFromImage(out, database);
    std::vector<uint16_t> named(group.members.begin(), group.members.begin() + c.members);
    EXPECT_EQ(Members(back, 1500), named);
    EXPECT_EQ(back.CountOfType(image::ChTypeGroupExtension), 0);
  }
}

TEST_F(ChDataWrite, GroupMembersSurviveImageAndReadBack) {
  // This leaves 100 free records, and the three groups need 3, 1 and 0 extension records.
  FillWithAnalog(0, 100);
  table.SetGroup(1000, GroupOf(1001, 40, 10));
  table.SetGroup(1001, GroupOf(1002, 9, 500));
  table.SetGroup(1002, GroupOf(1003, 5, 700));
  ASSERT_EQ(table.WriteToImage(image, database), 1);
  image::ChData back;
  back.ReadFromImage(image, database);
  EXPECT_EQ(Members(back, 1000), Members(table, 1000));
  EXPECT_EQ(Members(back, 1001), Members(table, 1001));
  EXPECT_EQ(Members(back, 1002), Members(table, 1002));
  EXPECT_EQ(Members(back, 1000).size(), 40u);
}

// Gaps in a member list (padding inside a radio's extension records, or a
// list an importer filled sparsely) must not cost the members behind them.
TEST_F(ChDataWrite, MemberListsAreWrittenWithoutGaps) {
  FillWithAnalog(0, 10);
  image::ch_group_struct group = GroupOf(5, 0);
  const std::vector<uint16_t> members = {10, 11, 12, 13, 14, 15, 16, 17, 18};
  // Members go in slots 0, 10, ..., 80 with empty slots between; the 2600 in slot 3 lies beyond
  // the table.
  for (size_t k = 0; k < members.size(); ++k) group.members[k * 10] = members[k];
  group.members[3] = 2600;  // outside the table: no member
  table.SetGroup(0, group);
  image::ch_group_struct small = GroupOf(6, 0);
  small.members[0] = 20;
  small.members[7] = 21;
  small.members[100] = 22;
  // Three members spread over 128 slots compact into the group's own slots, with no extension
  // record.
  table.SetGroup(1, small);
  ASSERT_EQ(table.WriteToImage(image, database), 1);
  image::ChData back;
  back.ReadFromImage(image, database);
  // The nine members, packed without gaps, need one extension record.
  EXPECT_EQ(Members(back, 0), members);
  EXPECT_EQ(Members(back, 1), (std::vector<uint16_t>{20, 21, 22}));
}

// The space check compares the need of all groups with the free records,
// once, before anything changes. A refused write keeps the image, the P25
// entries of the database and the table as they were.
TEST_F(ChDataWrite, ExtensionSpaceIsCheckedForAllGroupsAtOnce) {
  struct Case {
    int free;
    std::vector<int> groupSizes;
    int result;
  };
  const Case cases[] = {
      {5, {40}, 1},  // needs 3 of 5: a check against the free count less all needs would refuse it
      {3, {40}, 1},  // needs exactly the 3 free records
      {2, {40}, 0},     {3, {20, 20}, 0},  // 2 + 2 of 3: refused before the first group takes any
      {4, {20, 20}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.free << " free, " << c.groupSizes.size() << " groups");
    image::EEbuffer out(image::ImageSize);
    msm::TES_MSMDatabase db;
    msm::LoadDefaultDatabase(db);
    image::ChData groups;
    image::ch_analog_struct analog;
    // Every record except the last c.free is filled with an analog channel.
    for (int i = 0; i < 2000 - c.free; ++i) groups.SetAnalog(i, analog);
    // Two P25 records give the P25 items something to lose; after the first write the group item
    // holds its header and two entries.
    groups.SetRaw(20, P25Record(image::ChTypeP25Conventional, 21, 0xFFFF, 0));
    groups.SetRaw(21, P25Record(image::ChTypeP25Trunked, 22, 0xFFFF, 0));
    ASSERT_EQ(groups.WriteToImage(out, db), 1);

    // A group of 20 members needs 2 extension records, and a group of 40 needs 3.
    for (size_t g = 0; g < c.groupSizes.size(); ++g)
      groups.SetGroup(static_cast<int>(10 + g), GroupOf(static_cast<uint16_t>(11 + g), c.groupSizes[g]));
    const auto imageBefore = ImageBytes(out);
    const auto itemsBefore = P25Items(db);
    const auto recordsBefore = Records(groups);

    ASSERT_EQ(groups.WriteToImage(out, db), c.result);
    if (c.result == 0) {
      EXPECT_TRUE(ImageBytes(out) == imageBefore);
      EXPECT_TRUE(P25Items(db) == itemsBefore);
      EXPECT_TRUE(Records(groups) == recordsBefore);
      // The group item still has its header and the two entries from the first write.
      EXPECT_EQ(db.SubItemCount(image::kP25ChannelGroupItem), 3u);
    } else {
      // On success, exactly the needed extension records are in the table.
      EXPECT_EQ(groups.CountOfType(image::ChTypeGroupExtension), groups.ExtensionRecordsNeeded());
    }
  }
}

// Reads the P25 group id that a record keeps in its image data, kChP25GroupIdBytes after the
// header.
uint16_t KeyInImage(const image::EEbuffer& image, int index) {
  return static_cast<uint16_t>(
      image.ReadWord(image::ChannelRecordAddress(index) + 2 + image::kChP25GroupIdBytes, false));
}

// Record of the channel list (item 141) for a channel group id.
std::vector<uint32_t> ListEntry(const msm::TES_MSMDatabase& db, uint16_t groupId) {
  msm::TDbRecordSubItem entry;
  std::vector<uint32_t> values;
  // Field 0 of a list entry is the group id; the entry's fields are group id, list type and
  // channel id, in that order.
  if (db.FindSubItemByField(image::kP25ChannelListItem, entry, 0, groupId))
    for (const auto& field : entry.Fields) values.push_back(field.Value);
  return values;
}

TEST_F(ChDataWrite, P25RecordsGetTheLowestIdsThatNoEntryHoldsOrHeld) {
  // A previous write leaves group ids 1 and 2 and conventional ids 1 and 2.
  table.SetRaw(0, P25Record(image::ChTypeP25Conventional, 1, 0xFFFF, 0));
  table.SetRaw(1, P25Record(image::ChTypeP25Conventional, 2, 0xFFFF, 0xFFFF));
  ASSERT_EQ(table.WriteToImage(image, database), 1);
  EXPECT_EQ(KeyInImage(image, 0), 1);
  EXPECT_EQ(KeyInImage(image, 1), 2);

  // The next table no longer has them; their ids stay out all the same.
  image::ChData next;
  // Records 5, 7 and 9 carry 0xFFFF, 0 or 70000 as group id and get new ones, while record 6 keeps
  // 4, which no entry held. Ids 1 and 2 from the last write are skipped, so the new group ids run
  // 3, 5, 6 and 7 around the kept 4.
  next.SetRaw(5, P25Record(image::ChTypeP25Conventional, 6, 0xFFFF, 0xFFFF));
  next.SetRaw(6, P25Record(image::ChTypeP25Conventional, 7, 4, 4));
  next.SetRaw(7, P25Record(image::ChTypeP25Conventional, 8, 0, 0));
  next.SetRaw(8, P25Record(image::ChTypeP25Trunked, 9, 0xFFFF, 0));
  next.SetRaw(9, P25Record(image::ChTypeP25Conventional, 10, 70000, 0xFFFF));
  ASSERT_EQ(next.WriteToImage(image, database), 1);

  struct Expect {
    int index;
    uint16_t groupId;
    uint32_t listType;
    uint32_t channelId;
  };
  // List type 1 is conventional and 2 is trunked; the trunked channel id counts from 1 on its own,
  // apart from the conventional ids.
  const Expect expected[] = {
      {5, 3, 1, 3}, {6, 4, 1, 4}, {7, 5, 1, 5}, {8, 6, 2, 1}, {9, 7, 1, 6},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.index);
    EXPECT_EQ(KeyInImage(image, e.index), e.groupId);
    image::ch_record_struct record;
    next.GetRaw(e.index, record);
    EXPECT_EQ(record.p25Group[image::kP25GroupIdWord], e.groupId);
    const size_t defaultTxWord =
        e.listType == 1 ? image::kP25ConvDefaultTxChannelWord : image::kP25TrunkedDefaultTxChannelWord;
    // The record's own group words are updated with the id it was given, at the default transmit
    // channel word of its list type.
    EXPECT_EQ(record.p25Group[defaultTxWord], e.channelId);
    EXPECT_EQ(ListEntry(database, e.groupId), (std::vector<uint32_t>{e.groupId, e.listType, e.channelId}));
  }
  // Each item counts its header plus one entry per record: five groups, four conventional and one
  // trunked; the conventional id list holds one sub-item.
  EXPECT_EQ(database.SubItemCount(image::kP25ChannelGroupItem), 6u);
  EXPECT_EQ(database.SubItemCount(image::kP25ConventionalChannelItem), 5u);
  EXPECT_EQ(database.SubItemCount(image::kP25TrunkedChannelItem), 2u);
  EXPECT_EQ(database.SubItemCount(image::kP25ConventionalIdListItem), 1u);

  msm::TDbRecordSubItem conventional;
  ASSERT_TRUE(database.FindSubItemByField(image::kP25ConventionalChannelItem, conventional, 0, 5));
  // The conventional entry carries one field per row of kP25ConventionalChannelFields, with that
  // row's id and type.
  ASSERT_EQ(conventional.Fields.size(), image::kP25ConvWordCount);
  for (size_t k = 0; k < image::kP25ConvWordCount; ++k) {
    EXPECT_EQ(conventional.Fields[k].Id, image::kP25ConventionalChannelFields[k].fieldId);
    EXPECT_EQ(conventional.Fields[k].Type, image::kP25ConventionalChannelFields[k].type);
  }
}

// A record that needs a new id must not be given one that a later record of
// the same table keeps (a table read with one database and written into
// another): two entries with one key would make the later record read back
// the earlier one's parameters.
TEST_F(ChDataWrite, NewIdsAvoidTheIdsOtherRecordsKeep) {
  // Records that need new ids come before the records that keep ids 1 and 2, and the write must
  // skip those ids when it hands out new ones, giving 3 and 4. Word 5 and word 1 differ from
  // record to record, so a read back that picks the wrong entry shows up.
  image::ch_record_struct fresh = P25Record(image::ChTypeP25Conventional, 1, 0xFFFF, 0xFFFF);
  fresh.p25Conventional[5] = 0x111;
  image::ch_record_struct keeps = P25Record(image::ChTypeP25Conventional, 2, 1, 1);
  keeps.p25Conventional[5] = 0x222;
  image::ch_record_struct freshTrunked = P25Record(image::ChTypeP25Trunked, 3, 0xFFFF, 0xFFFF);
  freshTrunked.p25Trunked[1] = 0x333;
  image::ch_record_struct keepsTrunked = P25Record(image::ChTypeP25Trunked, 4, 2, 1);
  keepsTrunked.p25Trunked[1] = 0x444;
  table.SetRaw(10, fresh);
  table.SetRaw(11, freshTrunked);
  table.SetRaw(20, keeps);
  table.SetRaw(21, keepsTrunked);
  ASSERT_EQ(table.WriteToImage(image, database), 1);

  EXPECT_EQ(KeyInImage(image, 20), 1);
  EXPECT_EQ(KeyInImage(image, 21), 2);
  EXPECT_EQ(KeyInImage(image, 10), 3);
  EXPECT_EQ(KeyInImage(image, 11), 4);
  // Each group key appears in exactly one group entry and one list entry.
  for (uint16_t key = 1; key <= 4; ++key) {
    EXPECT_EQ(database.CountSubItemsWithField(image::kP25ChannelGroupItem, 0, key), 1u) << key;
    EXPECT_EQ(database.CountSubItemsWithField(image::kP25ChannelListItem, 0, key), 1u) << key;
  }
  // Conventional id 1 and trunked id 1 are each held once, by the records that keep them.
  EXPECT_EQ(database.CountSubItemsWithField(image::kP25ConventionalChannelItem, 0, 1), 1u);
  EXPECT_EQ(database.CountSubItemsWithField(image::kP25TrunkedChannelItem, 0, 1), 1u);

  image::ChData back;
  back.ReadFromImage(image, database);
  const std::pair<int, const image::ch_record_struct*> expected[] = {
      {10, &fresh}, {11, &freshTrunked}, {20, &keeps}, {21, &keepsTrunked}};
  for (const auto& [index, written] : expected) {
    SCOPED_TRACE(index);
    image::ch_record_struct read;
    back.GetRaw(index, read);
    if (read.type == image::ChTypeP25Conventional)
      EXPECT_EQ(read.p25Conventional[5], written->p25Conventional[5]);
    else
      EXPECT_EQ(read.p25Trunked[1], written->p25Trunked[1]);
  }
}

// Every item's field total must stay the sum of its sub-items' field counts,
// or the database image could not be read back.
TEST_F(ChDataWrite, FullP25TableKeepsFieldTotalsAndDistinctIds) {
  for (int i = 0; i < 2000; ++i) {
    // i % 5 < 3 makes three records in five conventional: 1200 conventional and 800 trunked.
    const uint8_t type = i % 5 < 3 ? image::ChTypeP25Conventional : image::ChTypeP25Trunked;
    table.SetRaw(i, P25Record(type, static_cast<uint16_t>(i + 1), 0xFFFF, 0xFFFF));
  }
  ASSERT_EQ(table.WriteToImage(image, database), 1);

  struct Total {
    uint16_t item;
    size_t entries;
    size_t fieldsEach;
  };
  // The fields per entry are 20 group words, 3 list fields, 19 conventional words and 7 trunked
  // words.
  const Total totals[] = {{image::kP25ChannelGroupItem, 2000, 20},
                          {image::kP25ChannelListItem, 2000, 3},
                          {image::kP25ConventionalChannelItem, 1200, 19},
                          {image::kP25TrunkedChannelItem, 800, 7}};
  for (const auto& t : totals) {
    SCOPED_TRACE(t.item);
    const msm::TDbRecordItem* item = database.FirstItem(t.item);
    ASSERT_NE(item, nullptr);
    size_t sum = 0;
    for (const auto& subItem : item->SubItems()) sum += subItem.FieldCount();
    EXPECT_EQ(item->FieldTotal(), sum);
    // The total adds 1 for the header: the group item holds 1 + 2000 * 20 = 40001 fields.
    EXPECT_EQ(item->FieldTotal(), 1 + t.entries * t.fieldsEach);
    EXPECT_EQ(item->SubItemCount(), 1 + t.entries);
    EXPECT_EQ(item->SubItems()[0].Fields[0].Value, t.entries);  // the header counts the entries
  }
  std::set<uint16_t> groupIds;
  for (int i = 0; i < 2000; ++i) groupIds.insert(KeyInImage(image, i));
  // All 2000 records asked for a new id, so they got the distinct group ids 1 to 2000.
  EXPECT_EQ(groupIds.size(), 2000u);
  EXPECT_EQ(*groupIds.begin(), 1);
  EXPECT_EQ(*groupIds.rbegin(), 2000);
}

TEST_F(ChDataWrite, P25WordsComeBackFromTheDatabase) {
  image::ch_record_struct conventional = P25Record(image::ChTypeP25Conventional, 1, 0xFFFF, 0xFFFF);
  // Every word but the first gets a distinct value, so any word lost or moved between image and
  // database shows on read back.
  for (size_t k = 1; k < image::kP25GroupWordCount; ++k) conventional.p25Group[k] = static_cast<uint32_t>(100 + k);
  for (size_t k = 1; k < image::kP25ConvWordCount; ++k)
    conventional.p25Conventional[k] = static_cast<uint32_t>(200 + k);
  image::ch_record_struct trunked = P25Record(image::ChTypeP25Trunked, 2, 0xFFFF, 0xFFFF);
  for (size_t k = 1; k < image::kP25TrunkWordCount; ++k) trunked.p25Trunked[k] = static_cast<uint32_t>(300 + k);
  // This puts a full 32-bit value in a group word.
  trunked.p25Group[5] = 0xABCDEF01;
  table.SetRaw(3, conventional);
  table.SetRaw(1800, trunked);
  ASSERT_EQ(table.WriteToImage(image, database), 1);

  image::ChData back;
  back.ReadFromImage(image, database);
  for (int index : {3, 1800}) {
    SCOPED_TRACE(index);
    image::ch_record_struct written;
    image::ch_record_struct read;
    table.GetRaw(index, written);
    back.GetRaw(index, read);
    EXPECT_EQ(read.type, written.type);
    EXPECT_EQ(read.id, written.id);
    EXPECT_EQ(read.data, written.data);
    EXPECT_EQ(read.p25Group, written.p25Group);
  }
  image::ch_p25c_struct view;
  ASSERT_TRUE(back.GetP25Conventional(3, view));
  image::ch_record_struct written;
  table.GetRaw(3, written);
  EXPECT_EQ(view.p25Conventional, written.p25Conventional);
  // The first new group id handed out is 1, since the fresh database held none.
  EXPECT_EQ(view.channelGroupId, 1);
  image::ch_record_struct read;
  back.GetRaw(1800, read);
  table.GetRaw(1800, written);
  EXPECT_EQ(read.p25Trunked, written.p25Trunked);
}

TEST_F(ChDataWrite, P25RecordWithoutEntriesReadsDefaults) {
  // Key 9 has no entries; without a channel list entry the channel id is 1.
  channel_test::PutRecord(image, 0, image::ChTypeP25Conventional, 1, {0, 0, 9, 0});
  channel_test::PutRecord(image, 1, image::ChTypeP25Trunked, 2, {0, 0, 9, 0});
  image::ChData back;
  back.ReadFromImage(image, database);
  image::ch_record_struct record;
  back.GetRaw(0, record);
  // With no entries for key 9, every P25 word reads as its default.
  EXPECT_EQ(record.p25Group, Defaults(image::kP25ChannelGroupFields));
  EXPECT_EQ(record.p25Conventional, Defaults(image::kP25ConventionalChannelFields));
  back.GetRaw(1, record);
  EXPECT_EQ(record.p25Trunked, Defaults(image::kP25TrunkedChannelFields));

  // A conventional channel with id 1 is what such a record finds.
  image::ch_record_struct channel = P25Record(image::ChTypeP25Conventional, 1, 50, 1);
  channel.p25Conventional[5] = 0x123;
  image::ChData one;
  one.SetRaw(100, channel);
  // Writing the whole table also overwrites record 0 of the image, so that record is put back
  // after the write.
  ASSERT_EQ(one.WriteToImage(image, database), 1);
  channel_test::PutRecord(image, 0, image::ChTypeP25Conventional, 1, {0, 0, 9, 0});
  back.ReadFromImage(image, database);
  back.GetRaw(0, record);
  // Word 5 comes from conventional channel 1, while the group words stay at their defaults, since
  // key 9 still has no group entry.
  EXPECT_EQ(record.p25Conventional[5], 0x123u);
  EXPECT_EQ(record.p25Group, Defaults(image::kP25ChannelGroupFields));
}

TEST(P25IdPool, HandsOutTheLowestFreeIdUntilNoneIsLeft) {
  image::P25IdPool pool;
  // 0 and 0xFFFF are not ids: marking them has no effect, and they are never handed out.
  pool.MarkUsed(1);
  pool.MarkUsed(3);
  pool.MarkUsed(0);       // not an id
  pool.MarkUsed(0xFFFF);  // not an id
  // Allocate gives the lowest id not yet used and marks it used.
  EXPECT_EQ(pool.Allocate(), 2);
  EXPECT_EQ(pool.Allocate(), 4);
  EXPECT_TRUE(pool.IsUsed(4));
  EXPECT_FALSE(pool.IsUsed(0xFFFF));
  // With 1 to 0xFFFE all used, no id is left.
  for (uint32_t id = 5; id <= 0xFFFE; ++id) pool.MarkUsed(id);
  EXPECT_EQ(pool.Allocate(), std::nullopt);
}

TEST(P25IdQueries, LookInTheirOwnItems) {
  msm::TES_MSMDatabase db;
  msm::LoadDefaultDatabase(db);
  image::ChData table;
  // This sets group ids 7 and 9, conventional channel id 8 and trunked channel id 10.
  table.SetRaw(0, P25Record(image::ChTypeP25Conventional, 1, 7, 8));
  table.SetRaw(1, P25Record(image::ChTypeP25Trunked, 2, 9, 10));
  image::EEbuffer image(image::ImageSize);
  ASSERT_EQ(table.WriteToImage(image, db), 1);
  // Each query looks only in its own item: 8 is a conventional id but not a group id, and 10 is a
  // trunked id but not a conventional one.
  EXPECT_TRUE(image::IsChannelGroupIdUsed(db, 7));
  EXPECT_TRUE(image::IsChannelGroupIdUsed(db, 9));
  EXPECT_FALSE(image::IsChannelGroupIdUsed(db, 8));
  EXPECT_TRUE(image::IsChannelIdUsed(db, 8));
  EXPECT_FALSE(image::IsChannelIdUsed(db, 10));
  EXPECT_TRUE(image::IsTrunkedIdUsed(db, 10));
  EXPECT_FALSE(image::IsTrunkedIdUsed(db, 8));
}

}  // namespace
