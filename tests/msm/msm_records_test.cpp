/*
 * Tests TDbRecordItem and TDbRecordVarData on their own, without a database. An item keeps its
 * sub-items, a 16-bit running field total and the lowest free sub-item id. Appends that the image
 * could not carry are refused and leave the item unchanged. A copy must keep its own values and
 * answer its own lookups from them.
 */
#include <gtest/gtest.h>

#include "MsmTestHelpers.h"
#include "msm/DbRecord.h"

using namespace msm;
using msm_test::SubItemOf;

TEST(DbRecordItem, StartsEmpty) {
  TDbRecordItem item;
  EXPECT_EQ(item.SubItemCount(), 0u);
  EXPECT_EQ(item.FieldTotal(), 0);
  EXPECT_EQ(item.LowestFreeSubItemId(), std::optional<std::uint16_t>(1));
}

// Editing a copy's numeric field and variable data must leave the source's values and the source's
// FirstWithFieldValue answers as they were.
TEST(DbRecordItem, CopiesAreDeep) {
  TDbRecordItem source(kDbRecordKindItem, 140);
  TDbRecordSubItem subItem = SubItemOf(1, {{kDbFieldType16Bit, 7}});
  TDbRecordContentRecord data;
  data.Id = 1;
  data.Type = kDbFieldTypeVarData;
  const std::uint8_t bytes[] = {1, 2, 3};
  ASSERT_TRUE(data.Data.Assign(bytes));
  subItem.Fields.push_back(data);
  ASSERT_TRUE(source.AppendSubItem(subItem));

  TDbRecordItem copy = source;
  EXPECT_EQ(copy, source);
  copy.SetFieldValueAt(0, 0, 99);
  copy.OverwriteVariableData([] { return std::uint8_t{0xEE}; });
  EXPECT_EQ(source.SubItems()[0].Fields[0].Value, 7u);
  EXPECT_EQ(source.SubItems()[0].Fields[1].Data.Bytes(), (std::vector<std::uint8_t>{1, 2, 3}));
  // The copy's own lookups follow the copy's values.
  EXPECT_EQ(copy.FirstWithFieldValue(0, 99, true), std::optional<std::size_t>(0));
  EXPECT_EQ(source.FirstWithFieldValue(0, 99, true), std::nullopt);
  EXPECT_EQ(source.FirstWithFieldValue(0, 7, true), std::optional<std::size_t>(0));
}

TEST(DbRecordItem, RefusesSubItemsTheImageCannotCarry) {
  TDbRecordItem item;
  // Each refused append leaves the item empty: a sub-item with no fields at all, one with field
  // type 5, or one whose second field has type 0.
  EXPECT_FALSE(item.AppendSubItem(TDbRecordSubItem{}));      // no fields
  EXPECT_FALSE(item.AppendSubItem(SubItemOf(1, {{5, 0}})));  // unknown type
  EXPECT_FALSE(item.AppendSubItem(SubItemOf(1, {{kDbFieldType8Bit, 0}, {0, 0}})));
  EXPECT_EQ(item.SubItemCount(), 0u);

  // The field total is 16 bits wide: 65535 fields fit, one more does not.
  TDbRecordSubItem big;
  // 65535 fields fill the 16-bit total exactly; after that neither another sub-item nor a single
  // field can be added, and the counts stay put.
  big.Fields.assign(65535, TDbRecordContentRecord::Numeric(0, kDbFieldType8Bit, 0));
  ASSERT_TRUE(item.AppendSubItem(big));
  EXPECT_EQ(item.FieldTotal(), 65535);
  EXPECT_FALSE(item.AppendSubItem(SubItemOf(2, {{kDbFieldType8Bit, 0}})));
  EXPECT_FALSE(item.AppendField(0, TDbRecordContentRecord::Numeric(1, kDbFieldType8Bit, 0)));
  EXPECT_EQ(item.FieldTotal(), 65535);
  EXPECT_EQ(item.SubItemCount(), 1u);
}

// A refused Assign keeps the earlier data, so the length read afterwards is still that of the
// longest allowed data.
TEST(DbRecordVarData, RefusesDataLongerThanItsLengthWord) {
  TDbRecordVarData data;
  std::vector<std::uint8_t> longest(TDbRecordVarData::kMaxDataLength, 0xAB);
  EXPECT_TRUE(data.Assign(longest));
  EXPECT_EQ(data.DataLength(), 0xFFFB);
  longest.push_back(0);
  EXPECT_FALSE(data.Assign(longest));
  EXPECT_EQ(data.DataLength(), 0xFFFB);
}

// Ids 0, 1, 2, 4 and 5 leave 3 as the lowest gap. Once 3 is taken the next free id is 6, and after
// clearing the count starts again at 1, since id 0 is never offered.
TEST(DbRecordItem, LowestFreeIdFillsGapsAndRestartsAfterClear) {
  TDbRecordItem item;
  for (std::uint16_t id : {0, 1, 2, 4, 5}) ASSERT_TRUE(item.AppendSubItem(SubItemOf(id, {{kDbFieldType8Bit, 0}})));
  EXPECT_EQ(item.LowestFreeSubItemId(), std::optional<std::uint16_t>(3));
  ASSERT_TRUE(item.AppendSubItem(SubItemOf(3, {{kDbFieldType8Bit, 0}})));
  EXPECT_EQ(item.LowestFreeSubItemId(), std::optional<std::uint16_t>(6));
  item.ClearSubItems();
  EXPECT_EQ(item.LowestFreeSubItemId(), std::optional<std::uint16_t>(1));
  EXPECT_EQ(item.FieldTotal(), 0);
  EXPECT_FALSE(item.HasSubItem(3));
}
