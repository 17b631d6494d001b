/*
 * Checks how TES_MSMDatabase writes table images. It compares exact bytes for a small hand-built
 * database and checks sizes from ImageSizeOf and ItemImageSize. It also checks that writing never
 * passes the buffer, and covers duplicate ids, empty tables, hidden items and write-parse-write
 * round trips. Expected bytes come from Preamble, which holds the image type and the two schema
 * items for a chosen version, followed by one constant per item in table order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MsmTestHelpers.h"
#include "msm/MsmDatabase.h"

using namespace msm;
using msm_test::BuildImageOf;
using msm_test::Bytes;
using msm_test::SubItemOf;

namespace {

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The preamble is 62 bytes written out in full. Only its last two bytes vary, holding the version
// high byte first.
Bytes Preamble(std::uint16_t version) {
  return Bytes{0x03, 0x00, 0x01, 0x00, 0x00,                                // image type 1
               0x04, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01,  // schema item 0
               0x00, 0x00, 0x08, 0x01, 0x00, 0x17, 0x13, 0x00, 0x00, 0x00} +
         Text("SchemaDefinitionTag") +
         Bytes{0x04,
               0x00,
               0x01,
               0x00,
               0x01,
               0x01,
               0x00,
               0x00,
               0x00,
               0x01,  // schema item 1
               0x00,
               0x00,
               0x02,
               0x00,
               0x00,
               0x00,
               static_cast<std::uint8_t>(version >> 8),
               static_cast<std::uint8_t>(version)};
}

// A single parameter, a list with one entry of two fields, a hidden list and
// an item with a 3-byte variable field.
TES_MSMDatabase SmallDatabase() {
  TES_MSMDatabase db;
  // Version 0 is passed, yet this database's images start with Preamble(261), so table 0 keeps its
  // own version.
  db.SetSchemaVersion(kMsmOwnTable, 0);
  db.SetItemValue(1, 4, kDbFieldType8Bit);
  db.AddItem(140);
  db.AddSubItem(140, SubItemOf(0, {{kDbFieldType16Bit, 0x1234}, {kDbFieldType32Bit, 0xA1B2C3D4}}), 2, true);
  db.AddItem(20001);

  TDbRecordSubItem withData;
  withData.Id = 2;
  TDbRecordContentRecord field;
  field.Id = 5;
  field.Type = kDbFieldTypeVarData;
  const std::uint8_t abc[] = {'a', 'b', 'c'};
  field.Data.Assign(abc);
  withData.Fields.push_back(field);
  // Item 600 is built by hand, so its data sub-item keeps id 2 and field id 5 instead of getting
  // AddSubItem's header and renumbering.
  db.Table0Items.emplace_back(kDbRecordKindItem, 600);
  db.Table0Items.back().AppendSubItem(withData);
  return db;
}

const Bytes kItem1 = {0x00, 0x00, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00,
                      0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x04};
const Bytes kItem140 = {0x00, 0x00, 0x8C, 0x00, 0x03,                    // item 140, 3 fields
                        0x01, 0x00, 0x00, 0x00, 0x01,                    // header
                        0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x01,  //   count 1
                        0x01, 0x00, 0x01, 0x00, 0x02,                    // entry 1
                        0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x12, 0x34, 0x00, 0x01, 0x03, 0x00, 0xA1, 0xB2, 0xC3, 0xD4};
const Bytes kItem20001 = {0x00, 0x4E, 0x21, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00,
                          0x01, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00};
const Bytes kItem600 = {0x00, 0x02, 0x58, 0x00, 0x01, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x05,
                        0x08, 0x01, 0x00, 0x07, 0x03, 0x00, 0x00, 0x00, 'a',  'b',  'c'};

}  // namespace

TEST(MsmDatabaseImage, ExactBytesOfASmallDatabase) {
  const TES_MSMDatabase db = SmallDatabase();
  // Hidden item 20001 is written only when includeHidden is true, in its table place between 140
  // and 600.
  EXPECT_EQ(BuildImageOf(db, false), Preamble(261) + kItem1 + kItem140 + kItem600);
  EXPECT_EQ(BuildImageOf(db, true), Preamble(261) + kItem1 + kItem140 + kItem20001 + kItem600);
  EXPECT_EQ(Preamble(261).size(), 62u);
  // ItemImageSize takes a table index, not an id: index 1 is item 140, index 3 is item 600, and
  // index 4 is past the end and gives 0.
  EXPECT_EQ(db.ItemImageSize(1), kItem140.size());
  EXPECT_EQ(db.ItemImageSize(3), kItem600.size());
  EXPECT_EQ(db.ItemImageSize(4), 0u);
}

TEST(MsmDatabaseImage, DefaultDatabase) {
  TES_MSMDatabase db;
  LoadDefaultDatabase(db);
  const Bytes image = BuildImageOf(db, false);
  ASSERT_GE(image.size(), 62u);
  EXPECT_EQ(Bytes(image.begin(), image.begin() + 62), Preamble(0x0105));

  // Hidden items 20000, 20001, 20003 and 20004 take 18 bytes each.
  EXPECT_EQ(db.ImageSizeOf(true) - db.ImageSizeOf(false), 4 * 18u);
  EXPECT_EQ(BuildImageOf(db, true).size(), db.ImageSizeOf(true));
  // Table 2 has no image, so its size is 0.
  EXPECT_EQ(db.ImageSizeOf(false, 2), 0u);
}

TEST(MsmDatabaseImage, CapacityIsNeverExceeded) {
  TES_MSMDatabase db;
  LoadDefaultDatabase(db);
  const std::size_t size = db.ImageSizeOf(false);
  // Capacities run from empty to one byte short of the full image, including cuts inside and at
  // the end of the 62-byte preamble.
  for (std::size_t capacity : {std::size_t{0}, std::size_t{10}, std::size_t{61}, std::size_t{62}, size - 1}) {
    // Sixteen guard bytes of 0xCC past the span show whether BuildImage writes beyond its
    // capacity.
    Bytes backing(capacity + 16, 0xCC);
    std::size_t length = 99;
    std::string error;
    EXPECT_FALSE(db.BuildImage(std::span(backing.data(), capacity), length, false, error));
    EXPECT_EQ(error, "database exceeds allocated size of " + std::to_string(capacity) + " bytes");
    // On failure length may report partial progress, but never more than the capacity.
    EXPECT_LE(length, capacity);
    EXPECT_TRUE(std::all_of(backing.begin() + capacity, backing.end(), [](auto b) { return b == 0xCC; })) << capacity;
  }
  Bytes exact(size);
  std::size_t length = 0;
  // error is filled beforehand, so the test sees that a success clears it.
  std::string error = "old";
  EXPECT_TRUE(db.BuildImage(exact, length, false, error));
  EXPECT_EQ(length, size);
  EXPECT_EQ(error, "");
}

TEST(MsmDatabaseImage, DuplicateItemIdsAreEncodedEachAsItself) {
  // Two items with one id, the first larger than the second: each must be
  // written from its own contents, so the size checked is the size written.
  TES_MSMDatabase db;
  db.SetItemValue(7, 1, kDbFieldType8Bit);
  db.Table0Items.emplace_back(kDbRecordKindItem, 7);
  db.Table0Items.back().AppendSubItem(SubItemOf(0, {{kDbFieldType8Bit, 2}}));
  db.SetSubItemValue(7, 1, 11, kDbFieldType16Bit);  // widens the first item only
  db.SetSubItemValue(7, 2, 12, kDbFieldType16Bit);
  ASSERT_GT(db.ItemImageSize(0), db.ItemImageSize(1));

  const std::size_t size = db.ImageSizeOf(false);
  // Guard bytes again, to see that writing from each item's own contents stays within the size
  // checked.
  Bytes backing(size + 16, 0xCC);
  std::size_t length = 0;
  std::string error;
  ASSERT_TRUE(db.BuildImage(std::span(backing.data(), size), length, false, error)) << error;
  EXPECT_EQ(length, size);
  EXPECT_TRUE(std::all_of(backing.begin() + size, backing.end(), [](auto b) { return b == 0xCC; }));

  TES_MSMDatabase back;
  std::uint32_t count = 0;
  ASSERT_EQ(back.ParseImage(std::span(backing.data(), length), count), kMsmParseOk);
  EXPECT_EQ(count, 2u);
  // Both items with id 7 read back, in order and unchanged.
  EXPECT_EQ(back.Table0Items, db.Table0Items);
}

TEST(MsmDatabaseImage, EncodeItemRefusesWhatDoesNotFit) {
  const TES_MSMDatabase db = SmallDatabase();
  Bytes buffer(kItem140.size() + 2);
  // length is the offset to write at. From 3 there is one byte too few, so the call fails and
  // length stays unchanged.
  std::size_t length = 3;
  EXPECT_FALSE(db.EncodeItem(buffer, length, 1));
  EXPECT_EQ(length, 3u);
  // From offset 2 the item exactly fills the buffer, and length advances to its end.
  length = 2;
  EXPECT_TRUE(db.EncodeItem(buffer, length, 1));
  EXPECT_EQ(length, buffer.size());
  EXPECT_TRUE(std::equal(kItem140.begin(), kItem140.end(), buffer.begin() + 2));
  // Index 9 is past the table, so encoding fails.
  EXPECT_FALSE(db.EncodeItem(buffer, length, 9));
}

TEST(MsmDatabaseImage, EmptyTablesAndEmptyItems) {
  TES_MSMDatabase db;
  Bytes buffer(200);
  std::size_t length = 0;
  std::string error;
  // An empty table still gets its 62-byte preamble written, yet the build reports failure with an
  // error.
  EXPECT_FALSE(db.BuildImage(buffer, length, false, error));
  EXPECT_EQ(error, "No items in database?");
  EXPECT_EQ(length, 62u);

  // Table 1 carries the radio's version.
  db.SetSchemaVersion(kMsmRadioTable, 0x0106);
  EXPECT_FALSE(db.BuildImage(buffer, length, false, error, kMsmRadioTable));
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 62), Preamble(0x0106));
  // Table 2 writes nothing, leaving length at 0.
  EXPECT_FALSE(db.BuildImage(buffer, length, false, error, 2));
  EXPECT_EQ(length, 0u);

  // An item without fields adds nothing, yet the table is not empty.
  db.AddItem(124);
  db.ClearSubItems(124);
  EXPECT_EQ(db.ItemImageSize(0), 0u);
  EXPECT_TRUE(db.BuildImage(buffer, length, false, error)) << error;
  // Only the preamble is written, and the build counts as a success.
  EXPECT_EQ(length, 62u);
  // Only hidden items, all skipped: still a success.
  TES_MSMDatabase hiddenOnly;
  hiddenOnly.AddItem(20000);
  EXPECT_TRUE(hiddenOnly.BuildImage(buffer, length, false, error)) << error;
  EXPECT_EQ(length, 62u);
}

TEST(MsmDatabaseImage, NumericValuesAreWrittenAtTheirWidth) {
  TES_MSMDatabase db;
  db.SetItemValue(1, 0x1234, kDbFieldType8Bit);
  db.SetItemValue(2, 0x123456, kDbFieldType16Bit);
  const Bytes image = BuildImageOf(db);
  // 0x1234 stored as 8-bit becomes 0x34 and 0x123456 stored as 16-bit becomes 0x3456, each
  // right-aligned in four bytes.
  EXPECT_EQ(Bytes(image.begin() + 62 + 14, image.begin() + 62 + 18), (Bytes{0, 0, 0, 0x34}));
  EXPECT_EQ(Bytes(image.end() - 4, image.end()), (Bytes{0, 0, 0x34, 0x56}));
}

TEST(MsmDatabaseImage, RoundTrips) {
  TES_MSMDatabase defaults;
  LoadDefaultDatabase(defaults);
  // A copy of the defaults with 30 entries added to each of lists 140 and 103, including an
  // all-ones 32-bit value.
  TES_MSMDatabase withLists = defaults;
  for (std::uint32_t i = 1; i <= 30; ++i) {
    withLists.AddSubItem(
        140, SubItemOf(0, {{kDbFieldType16Bit, i}, {kDbFieldType8Bit, 1}, {kDbFieldType32Bit, i * 1000}}), 3, true);
    withLists.AddSubItem(103, SubItemOf(0, {{kDbFieldType16Bit, i}, {kDbFieldType32Bit, 0xFFFFFFFF}}), 2, true);
  }
  const TES_MSMDatabase small = SmallDatabase();

  for (const TES_MSMDatabase* db : std::initializer_list<const TES_MSMDatabase*>{&defaults, &withLists, &small}) {
    for (bool hidden : {false, true}) {
      const Bytes image = BuildImageOf(*db, hidden);
      TES_MSMDatabase back;
      std::uint32_t count = 99;
      ASSERT_EQ(back.ParseImage(image, count), kMsmParseOk);
      std::vector<TDbRecordItem> expected;
      // The items expected back are those the image holds: hidden ones are dropped unless hidden
      // is true, and items without fields are always dropped.
      for (const auto& item : db->Table0Items) {
        if ((hidden || !TES_MSMDatabase::IsHiddenItem(item.Id)) && item.FieldTotal() != 0) expected.push_back(item);
      }
      EXPECT_EQ(back.Table0Items, expected);
      EXPECT_EQ(count, expected.size());
      EXPECT_EQ(back.ImageType, 1);
      // Each image, from any of the three sources, reads back with image type 1, ImageTypeCount 0
      // and schema version 261.
      EXPECT_EQ(back.ImageTypeCount, 0);
      ASSERT_EQ(back.Table0SchemaItems.size(), 2u);
      EXPECT_EQ(back.Table0SchemaItems[1].SubItems()[0].Fields[0].Value, 261u);
      TES_MSMDatabase reference;
      reference.SetSchemaVersion(kMsmOwnTable, 0);
      // The schema items read back must equal those SetSchemaVersion creates for table 0.
      EXPECT_EQ(back.Table0SchemaItems, reference.Table0SchemaItems);
      // And the image of what was read is the image it came from.
      EXPECT_EQ(BuildImageOf(back, true), image);
    }
  }
}
