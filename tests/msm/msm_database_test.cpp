/*
 * Tests the TES_MSMDatabase editing and lookup calls, on empty databases and on ones filled by
 * LoadDefaultDatabase. The default-table tests compare every loaded item with its MsmDefaultTable
 * row and check the schema items. The editing tests cover SetItemValue, SetSubItemValue,
 * AddSubItem, SetFieldInItems, EnsureSubItem and ClearSubItems. They show these calls keep each
 * item's FieldTotal equal to its sub-items' field counts and refuse edits that would break that.
 * The last tests cover readers that locate sub-items by field value or by position.
 */
#include <gtest/gtest.h>

#include "MsmTestHelpers.h"
#include "msm/MsmDatabase.h"
#include "msm/MsmDefaultTable.h"

using namespace msm;
using msm_test::SubItemOf;

namespace {

// Gives each test its own freshly loaded default database, so edits in one test never reach
// another.
class DefaultDatabase : public ::testing::Test {
 protected:
  void SetUp() override { LoadDefaultDatabase(db); }
  TES_MSMDatabase db;
};

}  // namespace

TEST_F(DefaultDatabase, ParameterValues) {
  struct Case {
    std::uint16_t id;
    std::uint32_t value, type;
  } cases[] = {
      {1, 4, kDbFieldType8Bit},    {3, 15000, kDbFieldType32Bit}, {4, 180000, kDbFieldType32Bit},
      {117, 1, kDbFieldType32Bit}, {145, 10, kDbFieldType16Bit},  {413, 512, kDbFieldType16Bit},
      {705, 10, kDbFieldType8Bit}, {20004, 0, kDbFieldType32Bit},
  };
  for (const auto& c : cases) {
    // Starts at a value none of the cases expect, so a success that leaves value untouched shows
    // up as a mismatch.
    std::uint32_t value = 0xDEAD;
    ASSERT_TRUE(db.GetItemValue(c.id, value)) << c.id;
    EXPECT_EQ(value, c.value) << c.id;
    EXPECT_EQ(db.FieldType(c.id, 0, 0), c.type) << c.id;
    EXPECT_EQ(db.ItemFieldTotal(c.id), 1) << c.id;
  }
  std::uint32_t value = 0;
  // Only table 0 is filled by the defaults, so id 1 misses in tables 1 and 2. Id 128 is not among
  // the default rows at all.
  EXPECT_FALSE(db.GetItemValue(1, value, kMsmRadioTable));
  EXPECT_FALSE(db.GetItemValue(1, value, 2));
  EXPECT_FALSE(db.GetItemValue(128, value));
}

TEST_F(DefaultDatabase, ItemsAndTheirShapes) {
  // 124 rows; item 20002 adds nothing.
  EXPECT_EQ(db.Table0Items.size(), 123u);
  msm_test::ExpectConsistent(db.Table0Items);

  // Each of these ids loads as a list: a single header sub-item 0 whose one 16-bit field, the
  // entry count, starts at 0.
  for (std::uint16_t listId : {102, 103, 124, 140, 141, 501, 654, 20000, 30000}) {
    TDbRecordItem item;
    ASSERT_TRUE(db.FindItem(listId, item)) << listId;
    ASSERT_EQ(item.SubItemCount(), 1u) << listId;
    EXPECT_EQ(item.FieldTotal(), 1) << listId;
    EXPECT_EQ(item.SubItems()[0].Id, 0);
    EXPECT_EQ(item.SubItems()[0].Fields[0].Type, kDbFieldType16Bit);
    EXPECT_EQ(item.SubItems()[0].Fields[0].Value, 0u);
  }

  TDbRecordItem item400;
  ASSERT_TRUE(db.FindItem(400, item400));
  ASSERT_EQ(item400.SubItemCount(), 1u);
  EXPECT_EQ(item400.FieldTotal(), 8);
  // Item 400 is one sub-item of eight 8-bit fields, whose ids and values both run 0..7.
  for (std::uint16_t j = 0; j < 8; ++j) {
    const auto& field = item400.SubItems()[0].Fields.at(j);
    EXPECT_EQ(field.Id, j);
    EXPECT_EQ(field.Value, j);
    EXPECT_EQ(field.Type, kDbFieldType8Bit);
  }
  TDbRecordItem none;
  EXPECT_FALSE(db.FindItem(20002, none));
}

// Every row of the default table gives one item in table order (20002 gives
// none) with the shape of its kind.
TEST_F(DefaultDatabase, EveryRowBecomesItsItem) {
  // next advances only for rows that produce an item, so skipping 20002 keeps each later row
  // aligned with its item. The check after the loop rules out extra items.
  std::size_t next = 0;
  for (const MsmDefaultRow& row : MsmDefaultTable) {
    SCOPED_TRACE(row.Id);
    if (row.Id == 20002) continue;
    ASSERT_LT(next, db.Table0Items.size());
    const TDbRecordItem& item = db.Table0Items[next++];
    EXPECT_EQ(item.Id, row.Id);
    EXPECT_EQ(item.Kind, kDbRecordKindItem);
    ASSERT_EQ(item.SubItemCount(), 1u);
    const TDbRecordSubItem& only = item.SubItems()[0];
    EXPECT_EQ(only.Id, 0);
    // The row kind picks the expected shape. A parameter copies its own type and value into field
    // 0, while a list gets an empty 16-bit count.
    if (row.Kind == kMsmDefaultParameter) {
      ASSERT_EQ(only.FieldCount(), 1u);
      EXPECT_EQ(only.Fields[0].Id, 0);
      EXPECT_EQ(only.Fields[0].Type, row.Type);
      EXPECT_EQ(only.Fields[0].Value, static_cast<std::uint32_t>(row.Value));
    } else if (row.Kind == kMsmDefaultList) {
      ASSERT_EQ(only.FieldCount(), 1u);
      EXPECT_EQ(only.Fields[0].Type, kDbFieldType16Bit);
      EXPECT_EQ(only.Fields[0].Value, 0u);
    } else {
      EXPECT_EQ(only.FieldCount(), 8u);  // item 400
    }
    EXPECT_EQ(item.FieldTotal(), only.FieldCount());
  }
  EXPECT_EQ(next, db.Table0Items.size());
}

TEST_F(DefaultDatabase, SchemaInformation) {
  ASSERT_EQ(db.Table0SchemaItems.size(), 2u);
  const auto& tag = db.Table0SchemaItems[0];
  EXPECT_EQ(tag.Kind, kDbRecordKindSchemaInfo);
  EXPECT_EQ(tag.Id, 0);
  const auto& tagField = tag.SubItems().at(0).Fields.at(0);
  EXPECT_EQ(tagField.Type, kDbFieldTypeVarData);
  EXPECT_EQ(tagField.Length(), 23);
  EXPECT_EQ(std::string(tagField.Data.Bytes().begin(), tagField.Data.Bytes().end()), "SchemaDefinitionTag");
  const auto& version = db.Table0SchemaItems[1];
  EXPECT_EQ(version.Id, 1);
  EXPECT_EQ(version.SubItems().at(0).Fields.at(0).Value, 261u);

  // Table 0 keeps its own version; table 1 takes the radio's.
  db.SetSchemaVersion(kMsmOwnTable, 300);
  EXPECT_EQ(db.Table0SchemaItems[1].SubItems()[0].Fields[0].Value, 261u);
  // Setting the radio table's version creates its two schema items, with the value in item 1, but
  // adds no data items.
  db.SetSchemaVersion(kMsmRadioTable, 0x0106);
  EXPECT_EQ(db.Table1SchemaVersion, 0x0106);
  ASSERT_EQ(db.Table1SchemaItems.size(), 2u);
  EXPECT_EQ(db.Table1SchemaItems[1].SubItems()[0].Fields[0].Value, 0x0106u);
  EXPECT_TRUE(db.Table1Items.empty());
}

// Edits made before the reload must not survive it: the reloaded items and schema items must equal
// those of a fresh load.
TEST_F(DefaultDatabase, ReloadingGivesTheSameDatabase) {
  db.SetItemValue(4, 60000, kDbFieldType32Bit);
  db.AddSubItem(140, SubItemOf(0, {{kDbFieldType16Bit, 5}}), 1, true);
  LoadDefaultDatabase(db);
  TES_MSMDatabase fresh;
  LoadDefaultDatabase(fresh);
  EXPECT_EQ(db.Table0Items, fresh.Table0Items);
  EXPECT_EQ(db.Table0SchemaItems, fresh.Table0SchemaItems);
}

TEST(MsmDatabase, WipeEmptiesOnlyTableZero) {
  TES_MSMDatabase db;
  LoadDefaultDatabase(db);
  // Table 1 gets a version and an item first, so the checks can tell that Wipe leaves them alone.
  db.SetSchemaVersion(kMsmRadioTable, 0x0104);
  db.Table1Items.emplace_back(kDbRecordKindItem, 7);
  db.Wipe();
  EXPECT_TRUE(db.Table0Items.empty());
  EXPECT_TRUE(db.Table0SchemaItems.empty());
  EXPECT_EQ(db.Table1SchemaItems.size(), 2u);
  EXPECT_EQ(db.Table1Items.size(), 1u);
  EXPECT_EQ(db.Table1SchemaVersion, 0x0104);
}

TEST(MsmDatabase, SetItemValue) {
  TES_MSMDatabase db;
  EXPECT_EQ(db.SetItemValue(4, 30000, kDbFieldType32Bit), 1);
  EXPECT_EQ(db.SetItemValue(4, 60000, kDbFieldType8Bit), 1);  // the type stays
  // 60000 does not fit the 8-bit type passed second, so reading it back intact shows the stored
  // 32-bit field was updated in place.
  std::uint32_t value = 0;
  ASSERT_TRUE(db.GetItemValue(4, value));
  EXPECT_EQ(value, 60000u);
  EXPECT_EQ(db.FieldType(4, 0, 0), kDbFieldType32Bit);
  EXPECT_EQ(db.Table0Items.size(), 1u);

  // An item emptied by ClearSubItems takes the value again.
  ASSERT_TRUE(db.ClearSubItems(4));
  // The emptied item gets a fresh single field, so its total goes from 0 back to 1.
  EXPECT_EQ(db.SetItemValue(4, 5, kDbFieldType16Bit), 1);
  ASSERT_TRUE(db.GetItemValue(4, value));
  EXPECT_EQ(value, 5u);
  EXPECT_EQ(db.ItemFieldTotal(4), 1);

  // A field of unknown type would make an image that cannot be read back.
  EXPECT_EQ(db.SetItemValue(9, 1, 4), 0);
  EXPECT_EQ(db.SetItemValue(9, 1, 0), 0);
  // The refused calls leave no item behind for id 9.
  EXPECT_EQ(db.FirstItem(9), nullptr);
}

TEST(MsmDatabase, SetSubItemValue) {
  TES_MSMDatabase db;
  EXPECT_EQ(db.SetSubItemValue(50, 0, 10, kDbFieldType8Bit), 1);   // new item
  EXPECT_EQ(db.SetSubItemValue(50, 3, 13, kDbFieldType16Bit), 1);  // new field
  EXPECT_EQ(db.SetSubItemValue(50, 0, 11, kDbFieldType32Bit), 1);  // existing field
  // Field 0 was set twice but field ids 0 and 3 are distinct, so the total is 2.
  EXPECT_EQ(db.ItemFieldTotal(50), 2);
  EXPECT_EQ(db.SubItemFieldCount(50, 0), 2u);
  std::uint32_t value = 0;
  ASSERT_TRUE(db.GetFieldValue(50, 0, 0, value));
  EXPECT_EQ(value, 11u);
  ASSERT_TRUE(db.GetFieldValue(50, 0, 3, value));
  EXPECT_EQ(value, 13u);
  EXPECT_EQ(db.FieldType(50, 0, 3), kDbFieldType16Bit);

  // A list item (header and entries) is not a single sub-item.
  db.AddItem(60);
  // AddSubItem returns the sub-item count after adding: header plus one entry gives 2.
  ASSERT_EQ(db.AddSubItem(60, SubItemOf(0, {{kDbFieldType8Bit, 1}}), 1, true), 2u);
  EXPECT_EQ(db.SetSubItemValue(60, 0, 9, kDbFieldType8Bit), 0);
  // A lone sub-item with another id than 0 is left alone too.
  db.Table0Items.emplace_back(kDbRecordKindItem, 70);
  db.Table0Items.back().AppendSubItem(SubItemOf(5, {{kDbFieldType8Bit, 1}}));
  EXPECT_EQ(db.SetSubItemValue(70, 0, 9, kDbFieldType8Bit), 0);
  // An emptied item gets sub-item 0 again.
  db.ClearSubItems(60);
  // Sub-item 0 is made afresh holding only field 2, hence a field count of 1.
  EXPECT_EQ(db.SetSubItemValue(60, 2, 9, kDbFieldType8Bit), 1);
  EXPECT_EQ(db.SubItemFieldCount(60, 0), 1u);
  msm_test::ExpectConsistent(db.Table0Items);
}

TEST(MsmDatabase, AddSubItemToAMissingListItem) {
  TES_MSMDatabase db;
  // A missing list item is created with a header first, so the first entry lands at index 1 and
  // the call returns 2. With assign true the entry's id 77 is replaced by its index.
  EXPECT_EQ(db.AddSubItem(140, SubItemOf(77, {{kDbFieldType16Bit, 5}, {kDbFieldType8Bit, 6}}), 2, true), 2u);
  EXPECT_EQ(db.AddSubItem(140, SubItemOf(77, {{kDbFieldType16Bit, 7}, {kDbFieldType8Bit, 8}}), 2, true), 3u);
  const TDbRecordItem* item = db.FirstItem(140);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->SubItemCount(), 3u);
  EXPECT_EQ(item->SubItems()[0].Id, 0);
  EXPECT_EQ(item->SubItems()[1].Id, 1);
  EXPECT_EQ(item->SubItems()[2].Id, 2);
  EXPECT_EQ(item->SubItems()[0].Fields[0].Value, 2u);  // header count
  // Header (1) plus two entries of two fields each gives 5.
  EXPECT_EQ(item->FieldTotal(), 5);

  // Without assign the id is kept, even a duplicate one.
  EXPECT_EQ(db.AddSubItem(140, SubItemOf(2, {{kDbFieldType16Bit, 9}}), 1, false), 4u);
  EXPECT_EQ(item->SubItems()[3].Id, 2);
  // The header counts entries, not distinct ids, so a duplicate id still raises it to 3.
  EXPECT_EQ(item->SubItems()[0].Fields[0].Value, 3u);
  // A new item without assign keeps the entry's own id.
  EXPECT_EQ(db.AddSubItem(141, SubItemOf(9, {{kDbFieldType16Bit, 9}}), 1, false), 2u);
  EXPECT_TRUE(db.HasSubItem(141, 9));
}

TEST(MsmDatabase, AddSubItemRefusesWhatWouldBreakTheFieldTotal) {
  TES_MSMDatabase db;
  db.AddItem(140);
  // increment is the field count the caller claims for the entry. Each case either disagrees with
  // the entry's real field count, has no fields, or uses an unknown type.
  struct Case {
    const char* what;
    TDbRecordSubItem subItem;
    std::uint16_t increment;
  } cases[] = {
      {"increment too large", SubItemOf(0, {{kDbFieldType16Bit, 1}}), 20},
      {"increment too small", SubItemOf(0, {{kDbFieldType16Bit, 1}, {kDbFieldType16Bit, 2}}), 1},
      {"no fields", TDbRecordSubItem{}, 0},
      {"unknown type", SubItemOf(0, {{9, 1}}), 1},
  };
  // Each bad entry is offered to existing item 140 and to missing item 150. Neither call may
  // change anything, so 140 keeps a lone header with count 0 and 150 is never created.
  for (auto& c : cases) {
    EXPECT_EQ(db.AddSubItem(140, c.subItem, c.increment, true), 0u) << c.what;
    EXPECT_EQ(db.AddSubItem(150, c.subItem, c.increment, true), 0u) << c.what;
  }
  EXPECT_EQ(db.SubItemCount(140), 1u);
  EXPECT_EQ(db.ItemFieldTotal(140), 1);
  EXPECT_EQ(db.FirstItem(140)->SubItems()[0].Fields[0].Value, 0u);
  EXPECT_EQ(db.FirstItem(150), nullptr);
}

TEST(MsmDatabase, FieldTotalDoesNotOverflow) {
  TES_MSMDatabase db;
  db.AddItem(140);
  // Header (1) + 3276 entries of 20 fields = 65521; one more would pass 65535.
  TDbRecordSubItem entry;
  entry.Fields.assign(20, TDbRecordContentRecord::Numeric(0, kDbFieldType16Bit, 1));
  for (int i = 0; i < 3276; ++i) ASSERT_NE(db.AddSubItem(140, entry, 20, true), 0u) << i;
  EXPECT_EQ(db.ItemFieldTotal(140), 65521);
  // A 3277th entry would raise the total to 65521 + 20 = 65541, so it is refused and the header
  // count stays at 3276.
  EXPECT_EQ(db.AddSubItem(140, entry, 20, true), 0u);
  EXPECT_EQ(db.SubItemCount(140), 3277u);
  EXPECT_EQ(db.FirstItem(140)->SubItems()[0].Fields[0].Value, 3276u);
  msm_test::ExpectConsistent(db.Table0Items);
}

TEST(MsmDatabase, SetFieldInItems) {
  TES_MSMDatabase db;
  db.AddItem(140);
  db.AddSubItem(140, SubItemOf(0, {{kDbFieldType16Bit, 5}, {kDbFieldType16Bit, 0}}), 2, true);
  // Existing field.
  EXPECT_TRUE(db.SetFieldInItems(140, 1, 1, 44, kDbFieldType16Bit));
  std::uint32_t value = 0;
  ASSERT_TRUE(db.GetFieldValue(140, 1, 1, value));
  EXPECT_EQ(value, 44u);
  // New field of an existing sub-item.
  EXPECT_TRUE(db.SetFieldInItems(140, 1, 7, 70, kDbFieldType8Bit));
  EXPECT_EQ(db.SubItemFieldCount(140, 1), 3u);
  EXPECT_EQ(db.ItemFieldTotal(140), 4);
  // A sub-item that does not exist yet is made under the id asked for, and
  // the value is then found there.
  EXPECT_TRUE(db.SetFieldInItems(140, 9, 2, 99, kDbFieldType16Bit));
  ASSERT_TRUE(db.GetFieldValue(140, 9, 2, value));
  EXPECT_EQ(value, 99u);
  EXPECT_FALSE(db.HasSubItem(140, 2));
  // The header counts entries, so the new entry under id 9 raises it from 1 to 2.
  EXPECT_EQ(db.FirstItem(140)->SubItems()[0].Fields[0].Value, 2u);
  // Sub-item 0 of a missing item: a single value.
  EXPECT_TRUE(db.SetFieldInItems(160, 0, 0, 3, kDbFieldType8Bit));
  ASSERT_TRUE(db.GetItemValue(160, value));
  EXPECT_EQ(value, 3u);
  EXPECT_FALSE(db.SetFieldInItems(140, 1, 8, 1, 12));  // unknown type
  msm_test::ExpectConsistent(db.Table0Items);
}

TEST(MsmDatabase, SetFieldInItemsSearchesEveryItemWithTheId) {
  TES_MSMDatabase db;
  db.AddItem(102);
  db.AddItem(102);
  // Two items share id 102, and only the second holds sub-item 4. SetFieldInItems, HasSubItem and
  // GetFieldValue all reach it there.
  db.Table0Items[1].AppendSubItem(SubItemOf(4, {{kDbFieldType16Bit, 1}}));
  EXPECT_TRUE(db.SetFieldInItems(102, 4, 0, 8, kDbFieldType16Bit));
  EXPECT_EQ(db.Table0Items[1].SubItems()[1].Fields[0].Value, 8u);
  EXPECT_TRUE(db.HasSubItem(102, 4));
  std::uint32_t value = 0;
  EXPECT_TRUE(db.GetFieldValue(102, 4, 0, value));
  EXPECT_EQ(value, 8u);
  EXPECT_EQ(db.SubItemFieldCount(102, 4), 0u);  // reads the first item only
}

TEST(MsmDatabase, EnsureAndClearSubItems) {
  TES_MSMDatabase db;
  db.AddItem(124);
  EXPECT_TRUE(db.ClearSubItems(124));
  EXPECT_FALSE(db.ClearSubItems(125));
  EXPECT_EQ(db.SubItemCount(124), 0u);
  EXPECT_EQ(db.ItemFieldTotal(124), 0);
  // Each EnsureSubItem call below returns 0, so its effect is read from the counts: the emptied
  // item gets back one sub-item with one field.
  EXPECT_EQ(db.EnsureSubItem(124), 0);
  EXPECT_EQ(db.SubItemCount(124), 1u);
  EXPECT_EQ(db.ItemFieldTotal(124), 1);
  EXPECT_EQ(db.EnsureSubItem(124), 0);  // already has its header
  EXPECT_EQ(db.SubItemCount(124), 1u);
  EXPECT_EQ(db.EnsureSubItem(125), 0);  // missing: nothing
  EXPECT_EQ(db.FirstItem(125), nullptr);
}

TEST(MsmDatabase, LookupsByFieldValue) {
  TES_MSMDatabase db;
  db.AddItem(140);
  // The three entries get ids 1, 2 and 3 in order, and entries 1 and 2 both hold 5 in field 1.
  db.AddSubItem(140, SubItemOf(0, {{kDbFieldType16Bit, 0}, {kDbFieldType16Bit, 5}}), 2, true);
  db.AddSubItem(140, SubItemOf(0, {{kDbFieldType16Bit, 7}, {kDbFieldType16Bit, 5}}), 2, true);
  db.AddSubItem(140, SubItemOf(0, {{kDbFieldType16Bit, 0x10007}}), 1, true);

  // The header's field 0 holds the count 3; FindSubItemByField skips it.
  TDbRecordSubItem found;
  EXPECT_FALSE(db.FindSubItemByField(140, found, 0, 3));
  std::uint16_t id = 99;
  // Unlike FindSubItemByField, FindSubItemIdByField also searches the header, so the count 3 is
  // found at id 0.
  ASSERT_TRUE(db.FindSubItemIdByField(140, 0, 3, id));
  EXPECT_EQ(id, 0);

  ASSERT_TRUE(db.FindSubItemByField(140, found, 0, 7));
  EXPECT_EQ(found.Id, 2);
  EXPECT_EQ(db.CountSubItemsWithField(140, 0, 7), 1u);  // 0x10007 is not 7
  EXPECT_EQ(db.CountSubItemsWithField(140, 1, 5), 2u);
  // With two entries holding 5, the first match in sub-item order, id 1, is returned.
  ASSERT_TRUE(db.FindSubItemByField(140, found, 1, 5));
  EXPECT_EQ(found.Id, 1);
  EXPECT_EQ(db.CountSubItemsWithField(140, 2, 0), 0u);  // no sub-item has field index 2
  EXPECT_EQ(db.CountSubItemsWithField(141, 0, 0), 0u);

  // Edits move an entry from one value to another.
  ASSERT_TRUE(db.SetFieldInItems(140, 2, 0, 8, kDbFieldType16Bit));
  EXPECT_EQ(db.CountSubItemsWithField(140, 0, 7), 0u);
  ASSERT_TRUE(db.FindSubItemIdByField(140, 0, 8, id));
  EXPECT_EQ(id, 2);
}

TEST(MsmDatabase, GetFieldDataCopiesAtMostTheMaximum) {
  TES_MSMDatabase db;
  TDbRecordSubItem subItem;
  TDbRecordContentRecord field;
  field.Id = 3;
  field.Type = kDbFieldTypeVarData;
  const std::uint8_t ten[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  ASSERT_TRUE(field.Data.Assign(ten));
  subItem.Fields.push_back(field);
  // The missing item 500 gets a header first, so the data entry becomes sub-item 1, which the
  // reads below address.
  ASSERT_EQ(db.AddSubItem(500, subItem, 1, true), 2u);

  // Zeroed and larger than the span passed, so any write past the given maximum can be seen.
  std::uint8_t out[12] = {};
  std::uint16_t length = 99;
  std::uint32_t value = 99;
  // With a 4-byte span, length reports the 4 bytes copied, not the 10 stored.
  ASSERT_TRUE(db.GetFieldData(500, 1, 3, value, std::span(out, 4), length));
  EXPECT_EQ(length, 4);
  EXPECT_EQ(out[3], 3);
  EXPECT_EQ(out[4], 0);  // not written past the maximum
  ASSERT_TRUE(db.GetFieldData(500, 1, 3, value, out, length));
  EXPECT_EQ(length, 10);
  EXPECT_EQ(db.FieldDataLength(500, 1, 3), 10);
  EXPECT_EQ(db.FieldDataLength(500, 0, 0), 0);  // numeric header
  // Field 4 does not exist, so the call fails and also sets length to 0.
  EXPECT_FALSE(db.GetFieldData(500, 1, 4, value, out, length));
  EXPECT_EQ(length, 0);
}

TEST(MsmDatabase, LayoutReaders) {
  TES_MSMDatabase db;
  // The item is created with a header, so index 1 holds the entry, with field 0 (16-bit) and field
  // 1 (32-bit), and the total is 3.
  db.AddSubItem(102, SubItemOf(0, {{kDbFieldType16Bit, 1}, {kDbFieldType32Bit, 2}}), 2, true);
  std::uint16_t id = 0;
  EXPECT_TRUE(db.SubItemIdAt(102, 1, id));
  EXPECT_EQ(id, 1);
  EXPECT_FALSE(db.SubItemIdAt(102, 2, id));
  EXPECT_TRUE(db.FieldIdAt(102, 1, 1, id));
  EXPECT_EQ(id, 1);
  EXPECT_FALSE(db.FieldIdAt(102, 1, 2, id));
  EXPECT_EQ(db.FieldType(102, 1, 1), kDbFieldType32Bit);
  // A missing field id reads as type 0, and a table with no such item reads as total 0.
  EXPECT_EQ(db.FieldType(102, 1, 5), 0u);
  EXPECT_EQ(db.ItemFieldTotal(102), 3);
  EXPECT_EQ(db.ItemFieldTotal(102, kMsmRadioTable), 0);
  EXPECT_EQ(db.SubItemCount(102, 3), 0u);
}
