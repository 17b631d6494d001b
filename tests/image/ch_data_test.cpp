/*
 * Tests the channel table in three parts: reading records out of an image with the message
 * database, the typed views that decode and encode a record's bytes, and the table-wide searches
 * and counts. Read tests build an image with the channel_test helpers, call ReadFromImage and then
 * inspect the table. View and table tests start from a default table and go through SetRaw,
 * SetAnalog, SetGroup and their getters. Each record holds a header word, with the type in its low
 * four bits and a 12-bit id above it, followed by 30 data bytes.
 */
#include "image/ChData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChannelTestImage.h"
#include "image/EEbuffer.h"
#include "image/ImageLayout.h"
#include "msm/MsmDatabase.h"

namespace {

using channel_test::Members;
using channel_test::Packed;
using channel_test::PutAnalog;
using channel_test::PutRecord;

// Gives each read test a fresh image of the full image size, a database loaded with its defaults
// and a default table; Read must come after the test has written its records into the image.
class ChDataRead : public ::testing::Test {
 protected:
  void SetUp() override { msm::LoadDefaultDatabase(database); }
  void Read() { table.ReadFromImage(image, database); }

  image::EEbuffer image{image::ImageSize};
  msm::TES_MSMDatabase database;
  image::ChData table;
};

TEST_F(ChDataRead, ClearedImageReadsAsEmptyRecords) {
  Read();
  // 2000 is the record count of a default table, as the bad-index test also shows.
  for (int i = 0; i < 2000; ++i) {
    uint16_t id = 0;
    ASSERT_EQ(table.GetType(i, id), image::ChTypeEmpty);
    ASSERT_EQ(id, image::kNoChannel);
  }
  EXPECT_EQ(table.CountChannels(false), 0);
  // An all-empty table reports record 0 as its first free entry.
  EXPECT_EQ(table.FindFirstFree(), 0);
}

TEST_F(ChDataRead, TypesWithoutMeaningReadAsEmptyAndKeepTheirId) {
  struct Case {
    uint8_t type;
    uint16_t id;
    int typeAfterRead;
  };
  // Only types 0, 1 and 4 keep a meaning here; every other type reads back as empty but keeps the
  // id taken from the header.
  const Case cases[] = {
      {0, 0x001, image::ChTypeEmpty},  {1, 0x002, image::ChTypeAnalog}, {4, 0x003, image::ChTypeGroup},
      {6, 0x123, image::ChTypeEmpty},  {9, 0x456, image::ChTypeEmpty},  {14, 0xFFE, image::ChTypeEmpty},
      {15, 0x777, image::ChTypeEmpty},
  };
  for (size_t i = 0; i < std::size(cases); ++i) PutRecord(image, static_cast<int>(i), cases[i].type, cases[i].id);
  // The header word packs type and id: type 6 with id 0x123 gives 0x123 << 4 | 6 = 0x1236.
  EXPECT_EQ(image.ReadWord(image::ChannelRecordAddress(3), false), 0x1236);
  Read();
  for (size_t i = 0; i < std::size(cases); ++i) {
    uint16_t id = 0;
    EXPECT_EQ(table.GetType(static_cast<int>(i), id), cases[i].typeAfterRead) << "type " << int(cases[i].type);
    EXPECT_EQ(id, cases[i].id) << "type " << int(cases[i].type);
  }
}

TEST_F(ChDataRead, RecordsAreReadFromBothRuns) {
  // 1071 and 1072 sit either side of the break between the two runs of records in the image, and 0
  // and 1999 are at the ends.
  const int indexes[] = {0, 1071, 1072, 1999};
  for (int index : indexes) PutAnalog(image, index, 2, static_cast<uint16_t>(index + 1));
  Read();
  for (int index : indexes) {
    image::ch_analog_struct channel;
    ASSERT_EQ(table.GetAnalog(index, channel), 1);
    EXPECT_EQ(channel.id, index + 1);
    EXPECT_EQ(channel.name, "CH" + std::to_string(index));
    // The name and frequencies come from the PutAnalog helper, which derives them from the index.
    EXPECT_EQ(channel.txFrequency, 150000000u + 12500u * index);
  }
  EXPECT_EQ(table.CountOfType(image::ChTypeAnalog), 4);
}

TEST_F(ChDataRead, GroupExpandsExtensionRecordsAndDropsThem) {
  // Slots: analog 3, extension 700 (9, 10, then padding), then nothing.
  PutAnalog(image, 3, 0, 4);
  PutAnalog(image, 9, 0, 10);
  PutAnalog(image, 10, 0, 11);
  // Eight 12-bit slots are packed into 12 bytes, and 4095 marks an unused slot. Slot 1 names
  // record 700, an extension record, so its members take the place of that slot.
  const auto slots = Packed({3, 700, 4095, 4095, 4095, 4095, 4095, 4095});
  const auto run1 = Packed({9, 10, 4095, 4095, 4095, 4095, 4095, 4095});
  const auto run2 = Packed({4095, 4095, 4095, 4095, 4095, 4095, 4095, 4095});
  // In group data the name starts at byte 6 and the packed slots fill bytes 18 to 29.
  PutRecord(image, 20, image::ChTypeGroup, 21,
            {0,        0,        0xFF,     0xFF,     0,        0,        'G',      0,        0,         0,
             0,        0,        0,        0,        0,        0,        0,        0,        slots[0],  slots[1],
             slots[2], slots[3], slots[4], slots[5], slots[6], slots[7], slots[8], slots[9], slots[10], slots[11]});
  // Extension data holds two blocks of eight packed numbers after its first two bytes, sixteen
  // members in all.
  PutRecord(image, 700, image::ChTypeGroupExtension, 21,
            {0,       0x33,    run1[0], run1[1],  run1[2],  run1[3], run1[4],  run1[5], run1[6],
             run1[7], run1[8], run1[9], run1[10], run1[11], run2[0], run2[1],  run2[2], run2[3],
             run2[4], run2[5], run2[6], run2[7],  run2[8],  run2[9], run2[10], run2[11]});
  Read();

  image::ch_group_struct group;
  ASSERT_EQ(table.GetGroup(20, group), 1);
  EXPECT_EQ(group.members[0], 3);
  EXPECT_EQ(group.members[1], 9);
  EXPECT_EQ(group.members[2], 10);
  for (size_t k = 3; k < group.members.size(); ++k) ASSERT_EQ(group.members[k], image::kNoChannel) << k;
  EXPECT_EQ(group.name, "G");
  // On read the expanded extension record is dropped from the table, so it becomes free and no
  // record of the extension type remains.
  EXPECT_TRUE(table.IsFree(700));
  EXPECT_EQ(table.CountOfType(image::ChTypeGroupExtension), 0);
}

TEST_F(ChDataRead, GroupSlotsNamingOtherKindsAreSkipped) {
  PutAnalog(image, 1, 0, 2);
  PutRecord(image, 2, image::ChTypeP25Trunked, 3, {0, 0, 5, 0});
  PutRecord(image, 3, image::ChTypeGroup, 4);
  // Slot 2 names a P25 trunked record and slot 3 another group, and both are left out; slot 4 is
  // empty. The repeated slot 1 stays, so the members are 1 and 1.
  const auto slots = Packed({1, 2, 3, 4, 1, 4095, 4095, 4095});  // 4 is empty
  PutRecord(image, 5, image::ChTypeGroup, 6,
            {0,        0,        0,        0,        0,        0,        'G',      0,        0,         0,
             0,        0,        0,        0,        0,        0,        0,        0,        slots[0],  slots[1],
             slots[2], slots[3], slots[4], slots[5], slots[6], slots[7], slots[8], slots[9], slots[10], slots[11]});
  Read();
  EXPECT_EQ(Members(table, 5), (std::vector<uint16_t>{1, 1}));
}

// A damaged file or radio image may name records beyond the table; they must
// count as no member rather than index past the records.
TEST_F(ChDataRead, MemberNumbersOutsideTheTableAreNoMembers) {
  PutAnalog(image, 3, 0, 4);
  PutAnalog(image, 40, 0, 41);
  // 2000, 2500 and 4000 lie past the 2000 records and are dropped. Slot 60 is the extension
  // record, whose 3000 and 2001 are dropped too, leaving 3, 40 and 40.
  const auto slots = Packed({2000, 3, 2500, 4000, 60, 4095, 4095, 4095});
  const auto run1 = Packed({40, 3000, 2001, 40, 4095, 4095, 4095, 4095});
  const auto run2 = Packed({4095, 4095, 4095, 4095, 4095, 4095, 4095, 4095});
  PutRecord(image, 10, image::ChTypeGroup, 11,
            {0,        0,        0,        0,        0,        0,        'G',      0,        0,         0,
             0,        0,        0,        0,        0,        0,        0,        0,        slots[0],  slots[1],
             slots[2], slots[3], slots[4], slots[5], slots[6], slots[7], slots[8], slots[9], slots[10], slots[11]});
  PutRecord(image, 60, image::ChTypeGroupExtension, 11,
            {0,       0,       run1[0], run1[1],  run1[2],  run1[3], run1[4],  run1[5], run1[6],
             run1[7], run1[8], run1[9], run1[10], run1[11], run2[0], run2[1],  run2[2], run2[3],
             run2[4], run2[5], run2[6], run2[7],  run2[8],  run2[9], run2[10], run2[11]});

  Read();
  EXPECT_EQ(Members(table, 10), (std::vector<uint16_t>{3, 40, 40}));

  // A smaller table reads the same image: slot 60 lies beyond it.
  image::ChData small(50);
  small.ReadFromImage(image, database);
  // In the 50-record table, record 60 cannot be reached, so only member 3 remains.
  EXPECT_EQ(Members(small, 10), (std::vector<uint16_t>{3}));
}

// Each 12-bit number takes one and a half bytes. The first of a pair is the low byte plus the low
// nibble of the middle byte; the second is the high nibble of the middle byte plus the third byte
// shifted up four. For 0x34 0x62 0x15 that gives 0x234 and 0x156.
TEST(ChDataPacking, TwelveBitNumbersShareThreeBytes) {
  uint16_t numbers[8];
  const uint8_t bytes[12] = {0x34, 0x62, 0x15, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xCF, 0xF7, 0x7C};
  image::ChData::UnpackChannelNumbers(bytes, numbers);
  const uint16_t expected[8] = {0x234, 0x156, 4095, 4095, 0, 0, 1999, 1999};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(numbers[k], expected[k]) << k;

  uint8_t packed[12];
  image::ChData::PackChannelNumbers(packed, numbers);
  // Packing the numbers again must give back the same 12 bytes.
  EXPECT_EQ(std::vector<uint8_t>(packed, packed + 12), std::vector<uint8_t>(bytes, bytes + 12));
}

// Frequencies are kept as a 24-bit count of 50 Hz steps in three little-endian bytes, 18 to 20:
// 0x2E8A10 is 3050000 steps, which is 152500000 Hz.
TEST(ChDataViews, AnalogFrequenciesAreFiftyHertzUnitsTruncated) {
  image::ChData table;
  image::ch_record_struct record;
  record.type = image::ChTypeAnalog;
  record.id = 5;
  // Every other byte is 0xFF, so both subtone bytes read as 255.
  record.data.fill(0xFF);
  record.data[18] = 0x10;
  record.data[19] = 0x8A;
  record.data[20] = 0x2E;
  table.SetRaw(4, record);
  image::ch_analog_struct channel;
  ASSERT_EQ(table.GetAnalog(4, channel), 1);
  EXPECT_EQ(channel.txFrequency, 152500000u);
  EXPECT_EQ(channel.txSubtone, 0);  // 255 is none
  EXPECT_EQ(channel.rxSubtone, 0);

  // 152500010 / 50 truncates to 3050000, so the same three bytes are written; 0xFFFFFF steps is
  // the largest receive frequency that fits.
  channel.txFrequency = 152500010;
  channel.rxFrequency = 0xFFFFFF * 50u;
  channel.txSubtone = 17;
  channel.rxSubtone = 154;
  ASSERT_EQ(table.SetAnalog(4, channel), 1);
  table.GetRaw(4, record);
  EXPECT_EQ(record.data[18], 0x10);
  EXPECT_EQ(record.data[19], 0x8A);
  EXPECT_EQ(record.data[20], 0x2E);
  // The subtones are stored as they are in bytes 2 and 3.
  EXPECT_EQ(record.data[2], 17);
  EXPECT_EQ(record.data[3], 154);
  image::ch_analog_struct again;
  table.GetAnalog(4, again);
  EXPECT_EQ(again.rxFrequency, 0xFFFFFF * 50u);
  EXPECT_EQ(again.txSubtone, 17);
}

TEST(ChDataViews, NamesAreBoundedByTheirTwelveBytes) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::string name;
  };
  // A zero ends a name anywhere, while 255 becomes a space except in the last of the twelve bytes,
  // where it ends the name. Bytes such as tab, '{' and 0x80 also read as spaces.
  const Case cases[] = {
      {std::vector<uint8_t>(12, 0xFF), "           "},  // 255 ends only in the last place
      {{'A', 'B', 0, 'C', 0, 0, 0, 0, 0, 0, 0, 0}, "AB"},
      {{'T', 'W', 'E', 'L', 'V', 'E', 'C', 'H', 'A', 'R', 'S', '!'}, "TWELVECHARS!"},
      {{'E', 'L', 'E', 'V', 'E', 'N', 'C', 'H', 'A', 'R', 'S', 0xFF}, "ELEVENCHARS"},
      {{'a', 0x09, '{', 0x80, 'z', 0, 0, 0, 0, 0, 0, 0}, "a   z"},
  };
  for (const auto& c : cases) {
    // The bytes after the name field are not zero: a read past the field would show them.
    std::vector<uint8_t> field = c.bytes;
    field.insert(field.end(), {'X', 'Y', 'Z'});
    EXPECT_EQ(image::ChData::DecodeName(field.data()), c.name);
  }

  image::ChData table;
  // SetName copies at most twelve bytes into data bytes 6 to 17 and leaves byte 18, the first
  // frequency byte, alone; a shorter name is padded with zeros.
  table.SetName(0, "A name far too long");
  image::ch_record_struct record;
  table.GetRaw(0, record);
  EXPECT_EQ(std::string(record.data.begin() + 6, record.data.begin() + 18), "A name far t");
  EXPECT_EQ(record.data[18], 0xFF);
  table.SetName(0, "Short");
  table.GetRaw(0, record);
  EXPECT_EQ(std::vector<uint8_t>(record.data.begin() + 6, record.data.begin() + 18),
            (std::vector<uint8_t>{'S', 'h', 'o', 'r', 't', 0, 0, 0, 0, 0, 0, 0}));
  // Indexes outside the table give an empty name.
  EXPECT_EQ(table.GetName(-1), "");
  EXPECT_EQ(table.GetName(2000), "");
  EXPECT_EQ(image::ChannelNameLength(true), 12);
  EXPECT_EQ(image::ChannelNameLength(false), 11);
}

TEST(ChDataViews, FixNameTerminatorsOnlyTouchesNamedRecords) {
  image::ChData table;
  image::ch_record_struct record;
  // Every byte is 0xFF, so record 0 has an empty name, and record 1 then gets 'A' in its first
  // name byte.
  record.type = image::ChTypeAnalog;
  record.data.fill(0xFF);
  table.SetRaw(0, record);  // empty name: stays
  record.data[6] = 'A';
  table.SetRaw(1, record);  // named, 255 in the last byte: gets 0
  table.FixNameTerminators();
  table.GetRaw(0, record);
  EXPECT_EQ(record.data[17], 0xFF);
  table.GetRaw(1, record);
  EXPECT_EQ(record.data[17], 0);
  // Bytes 7 to 16 are still 255 and read as spaces; the new zero in byte 17 ends the name.
  EXPECT_EQ(table.GetName(1), "A          ");
}

TEST(ChDataViews, GroupAndExtensionViews) {
  image::ChData table;
  image::ch_group_struct group;
  // ResetGroupChannel leaves no id and zero members, so the test sets kNoChannel in every member
  // before use.
  image::ResetGroupChannel(group);
  EXPECT_EQ(group.id, image::kNoChannel);
  EXPECT_EQ(group.members[127], 0);
  group.id = 8;
  group.zone = 4;
  group.flags = 0xA0;
  group.options = 0x0190;
  group.name = "Scan";
  group.members.fill(image::kNoChannel);
  group.members[0] = 17;
  ASSERT_EQ(table.SetGroup(7, group), 1);
  image::ch_group_struct back;
  ASSERT_EQ(table.GetGroup(7, back), 1);
  EXPECT_EQ(back.id, 8);
  EXPECT_EQ(back.zone, 4);
  EXPECT_EQ(back.flags, 0xA0);
  EXPECT_EQ(back.options, 0x0190);
  EXPECT_EQ(back.name, "Scan");
  EXPECT_EQ(back.members, group.members);

  // An extension record carries an id, one byte of its own and sixteen members; it reports no zone
  // but counts as used.
  image::ch_group_ext_struct extension;
  extension.id = 8;
  extension.carried = 0x5C;
  for (int k = 0; k < 16; ++k) extension.members[k] = static_cast<uint16_t>(k * 100);
  ASSERT_TRUE(table.SetGroupExtension(9, extension));
  image::ch_group_ext_struct extensionBack;
  ASSERT_TRUE(table.GetGroupExtension(9, extensionBack));
  EXPECT_EQ(extensionBack.id, 8);
  EXPECT_EQ(extensionBack.carried, 0x5C);
  EXPECT_EQ(extensionBack.members, extension.members);
  uint16_t id = 0;
  EXPECT_EQ(table.GetType(9, id), image::ChTypeGroupExtension);
  EXPECT_EQ(table.GetZone(9), -1);
  EXPECT_TRUE(table.IsUsed(9));

  // DropGroupExtensions turns every extension record back into a free one.
  table.DropGroupExtensions();
  EXPECT_TRUE(table.IsFree(9));
}

TEST(ChDataViews, BadIndexesAnswerTheirFailureValues) {
  image::ChData table;
  image::ch_record_struct record;
  image::ch_analog_struct analog;
  image::ch_group_struct group;
  image::ch_p25c_struct p25;
  image::ch_group_ext_struct extension;
  uint16_t id = 0;
  // The indexes are negative, just past the end, and the 12-bit no-member value. Each call answers
  // its failure value and changes nothing, as the final count shows.
  for (int index : {-1, 2000, 4095}) {
    EXPECT_EQ(table.Clear(index), 0);
    EXPECT_EQ(table.GetRaw(index, record), 0);
    EXPECT_FALSE(table.SetRaw(index, record));
    EXPECT_EQ(table.GetType(index, id), image::ChTypeEmpty);
    EXPECT_FALSE(table.IsUsed(index));
    EXPECT_FALSE(table.IsFree(index));
    EXPECT_EQ(table.GetZone(index), -1);
    EXPECT_EQ(table.SetZone(index, 1), 0);
    EXPECT_EQ(table.GetAnalog(index, analog), 0);
    EXPECT_EQ(table.SetAnalog(index, analog), 0);
    EXPECT_FALSE(table.GetP25Conventional(index, p25));
    EXPECT_EQ(table.GetGroup(index, group), 0);
    EXPECT_EQ(table.SetGroup(index, group), 0);
    EXPECT_FALSE(table.GetGroupExtension(index, extension));
    EXPECT_FALSE(table.SetGroupExtension(index, extension));
    table.SetName(index, "x");
  }
  EXPECT_EQ(table.CountChannels(false), 0);
}

TEST(ChDataTable, ZonesCountsAndZeroing) {
  image::ChData table;
  image::ch_analog_struct analog;
  image::ResetAnalogChannel(analog);
  EXPECT_EQ(analog.id, image::kNoChannel);
  analog.zone = 3;
  table.SetAnalog(0, analog);
  analog.zone = 60;  // outside the zones
  table.SetAnalog(1, analog);
  image::ch_record_struct p25;
  p25.type = image::ChTypeP25Conventional;
  p25.data.fill(0);
  // P25 records hold their extra words in p25Group, outside the 30 data bytes.
  p25.p25Group.fill(7);
  table.SetRaw(2, p25);
  p25.type = image::ChTypeP25Trunked;
  table.SetRaw(3, p25);

  EXPECT_EQ(table.GetZone(0), 3);
  EXPECT_EQ(table.GetZone(4), -1);
  EXPECT_EQ(table.SetZone(4, 9), 1);  // an empty record has no zone to set
  EXPECT_EQ(table.GetZone(4), -1);
  EXPECT_TRUE(table.IsZoneUsed(3));
  EXPECT_TRUE(table.IsZoneUsed(0));
  EXPECT_FALSE(table.IsZoneUsed(4));
  EXPECT_EQ(table.CountChannels(false), 4);
  EXPECT_EQ(table.CountChannels(true), 3);
  EXPECT_EQ(table.CountP25Channels(), 2);

  // ZeroOfType returns how many records it cleared, here only record 2; the trunked record at 3
  // stays.
  EXPECT_EQ(table.ZeroOfType(image::ChTypeP25Conventional), 1);
  image::ch_record_struct record;
  table.GetRaw(2, record);
  EXPECT_EQ(record.type, image::ChTypeEmpty);  // type 0 is reported as 15
  EXPECT_EQ(record.id, image::kNoChannel);
  EXPECT_EQ(record.data[0], 0);
  EXPECT_EQ(record.p25Group[0], 0u);
  EXPECT_TRUE(table.IsFree(2));
  // The cleared record is stored as type ChTypeUnused and counts as such, though GetRaw reports it
  // as empty with no id.
  EXPECT_EQ(table.CountOfType(image::ChTypeUnused), 1);
  // Records 0, 1 and 3 are still used, so the cleared record 2 is the first free one.
  EXPECT_EQ(table.FindFirstFree(), 2);
}

TEST(ChDataTable, FindGroupsContainingListsEachMatchingEntry) {
  image::ChData table;
  image::ch_group_struct group;
  image::ResetGroupChannel(group);
  group.members.fill(image::kNoChannel);
  group.members[0] = 5;
  group.members[1] = 6;
  group.members[2] = 5;
  table.SetGroup(10, group);
  group.members[0] = 6;
  group.members[2] = 6;
  // Group 3 now has 6 in slots 0, 1 and 2.
  table.SetGroup(3, group);
  std::vector<int> groups;
  table.FindGroupsContaining(5, groups);
  // Each slot naming the channel adds one entry, so a group that lists it twice appears twice, and
  // groups come in table order.
  EXPECT_EQ(groups, (std::vector<int>{10, 10}));
  groups.clear();
  table.FindGroupsContaining(6, groups);
  EXPECT_EQ(groups, (std::vector<int>{3, 3, 3, 10}));
  groups.clear();
  // Indexes outside the table find nothing.
  table.FindGroupsContaining(2000, groups);
  table.FindGroupsContaining(-1, groups);
  EXPECT_TRUE(groups.empty());
}

// "No free entry" must never look like the valid index 0, or a search that
// follows free entries (such as a search for 80 free channels in a row)
// starts over for ever.
TEST(ChDataTable, FreeEntrySearchEndsWithMinusOne) {
  image::ChData table;
  image::ch_analog_struct analog;
  for (int i = 0; i < 2000; ++i) {
    // A default analog view is enough to mark a record used.
    if (i != 5 && i != 6 && i != 1999) table.SetAnalog(i, analog);
  }
  EXPECT_EQ(table.FindFirstFree(), 5);
  EXPECT_EQ(table.FindNextFree(5), 6);
  EXPECT_EQ(table.FindNextFree(6), 1999);
  EXPECT_EQ(table.FindNextFree(1999), -1);

  int visited = 0;
  // The walk ends on -1 after visiting 5, 6 and 1999; the limit of 10 stops a loop that never sees
  // -1.
  for (int i = table.FindFirstFree(); i >= 0 && visited < 10; i = table.FindNextFree(i)) ++visited;
  EXPECT_EQ(visited, 3);

  table.SetAnalog(5, analog);
  table.SetAnalog(6, analog);
  table.SetAnalog(1999, analog);
  EXPECT_EQ(table.FindFirstFree(), -1);
  EXPECT_EQ(table.FindNextFree(-1), -1);
}

TEST(ChDataTable, AvailableRecordsAllowForGroupExtensions) {
  image::ChData table;
  image::ch_analog_struct analog;
  for (int i = 0; i < 1990; ++i) table.SetAnalog(i, analog);  // 10 free
  struct Case {
    int members;
    int extensions;
  };
  // Up to eight members fit in the group's own slots. Beyond that each extension record takes
  // sixteen, so 40 members need ceil(40 / 16) = 3 records and 128 need 8.
  const Case cases[] = {{8, 0}, {9, 1}, {16, 1}, {17, 2}, {40, 3}, {128, 8}};
  for (const auto& c : cases) {
    image::ch_group_struct group;
    image::ResetGroupChannel(group);
    group.members.fill(image::kNoChannel);
    for (int k = 0; k < c.members; ++k) group.members[k] = static_cast<uint16_t>(k);
    // Each case replaces the group in record 0, so only one group's need counts.
    table.SetGroup(0, group);
    EXPECT_EQ(table.ExtensionRecordsNeeded(), c.extensions) << c.members;
    // Need not smaller than the free count: the plain free count.
    EXPECT_EQ(table.CountAvailable(), c.extensions < 10 ? 10 - c.extensions : 10) << c.members;
  }
}

}  // namespace
