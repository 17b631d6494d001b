// The P25 channel lists: thousands of entries per item, added, looked up by
// the value of a field and edited, as the channel model does.

#include <gtest/gtest.h>

#include <random>

#include "MsmTestHelpers.h"
#include "msm/MsmDatabase.h"

using namespace msm;

namespace {

// Builds one list entry of `fields` 16-bit numeric fields with ids 0 to fields-1; field 0 holds
// the key and every later field holds its own index, so Entry(3, 7) carries the values 7, 1, 2.
TDbRecordSubItem Entry(std::size_t fields, std::uint32_t key) {
  TDbRecordSubItem subItem;
  for (std::size_t i = 0; i < fields; ++i)
    subItem.Fields.push_back(TDbRecordContentRecord::Numeric(static_cast<std::uint16_t>(i), kDbFieldType16Bit,
                                                             i == 0 ? key : static_cast<std::uint32_t>(i)));
  return subItem;
}

// What the lookups must answer, found by scanning a copy of the item.
struct Expected {
  std::size_t count = 0;                  // entries (id not 0) holding the value
  std::optional<std::uint16_t> first;     // first such entry
  std::optional<std::uint16_t> firstAny;  // first sub-item, header included
};

// Walks the item's sub-items in stored order. An absent item leaves all three answers empty, and a
// sub-item too short for fieldIndex is skipped. The header (id 0) can only become firstAny: it is
// never counted and never becomes first.
Expected Scan(const TES_MSMDatabase& db, std::uint16_t itemId, std::size_t fieldIndex, std::uint16_t value) {
  Expected e;
  TDbRecordItem item;
  if (!db.FindItem(itemId, item)) return e;
  for (const auto& subItem : item.SubItems()) {
    if (fieldIndex >= subItem.Fields.size() || subItem.Fields[fieldIndex].Value != value) continue;
    if (!e.firstAny) e.firstAny = subItem.Id;
    if (subItem.Id == 0) continue;
    if (!e.first) e.first = subItem.Id;
    ++e.count;
  }
  return e;
}

// Runs the three database lookups and compares each with the scan. The count and
// FindSubItemByField leave the header out, while FindSubItemIdByField may answer 0 for it. The
// ASSERT on whether anything was found returns from this helper before an id is compared.
void ExpectLookupsMatchScan(const TES_MSMDatabase& db, std::uint16_t itemId, std::size_t fieldIndex,
                            std::uint16_t value) {
  const Expected e = Scan(db, itemId, fieldIndex, value);
  SCOPED_TRACE("item " + std::to_string(itemId) + " field " + std::to_string(fieldIndex) + " value " +
               std::to_string(value));
  EXPECT_EQ(db.CountSubItemsWithField(itemId, fieldIndex, value), e.count);
  TDbRecordSubItem found;
  ASSERT_EQ(db.FindSubItemByField(itemId, found, fieldIndex, value), e.first.has_value());
  if (e.first) {
    EXPECT_EQ(found.Id, *e.first);
  }
  std::uint16_t id = 0;
  ASSERT_EQ(db.FindSubItemIdByField(itemId, fieldIndex, value, id), e.firstAny.has_value());
  if (e.firstAny) {
    EXPECT_EQ(id, *e.firstAny);
  }
}

}  // namespace

TEST(MsmP25Lists, TwoThousandChannelsPerItem) {
  TES_MSMDatabase db;
  LoadDefaultDatabase(db);
  struct List {
    std::uint16_t item;
    std::size_t fields;
  } lists[] = {{140, 20}, {141, 3}, {102, 19}, {103, 7}};
  for (const auto& list : lists) ASSERT_TRUE(db.ClearSubItems(list.item));

  for (std::uint32_t channel = 1; channel <= 2000; ++channel) {
    for (const auto& list : lists) {
      // The third argument is the entry's field count. The expected return is channel + 1 (2 for
      // channel 1), which matches the 2001 sub-items counted after 2000 channels.
      ASSERT_EQ(db.AddSubItem(list.item, Entry(list.fields, channel), static_cast<std::uint16_t>(list.fields), true),
                channel + 1)
          << list.item;
    }
  }
  for (const auto& list : lists) {
    const TDbRecordItem* item = db.FirstItem(list.item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->SubItemCount(), 2001u);
    // One header field plus each entry's fields: item 140 holds 1 + 2000 * 20 = 40001, which stays
    // below the 16-bit limit of 65535.
    EXPECT_EQ(item->FieldTotal(), 1 + 2000 * list.fields);
    EXPECT_EQ(item->SubItems()[0].Fields[0].Value, 2000u);
    EXPECT_EQ(item->SubItems()[2000].Id, 2000);
  }
  msm_test::ExpectConsistent(db.Table0Items);

  // Every channel is found by its key; the key of channel n sits in sub-item n.
  for (std::uint16_t key = 1; key <= 2000; ++key) {
    TDbRecordSubItem found;
    ASSERT_TRUE(db.FindSubItemByField(140, found, 0, key));
    ASSERT_EQ(found.Id, key);
    ASSERT_EQ(db.CountSubItemsWithField(102, 0, key), 1u);
    // Sets field 2 of the sub-item whose id is key to key + 1, so after the loop the values run
    // from 2 to 2001 and 2001 sits only in sub-item 2000.
    ASSERT_TRUE(db.SetFieldInItems(140, key, 2, key + 1u, kDbFieldType16Bit));
  }
  EXPECT_EQ(db.CountSubItemsWithField(140, 2, 2001), 1u);

  // The image carries them and reads back the same.
  const auto image = msm_test::BuildImageOf(db, true);
  TES_MSMDatabase back;
  std::uint32_t count = 0;
  // A fresh database parsed from the image must equal the edited one in every item, entry and
  // field.
  ASSERT_EQ(back.ParseImage(image, count), kMsmParseOk);
  EXPECT_EQ(back.Table0Items, db.Table0Items);
}

TEST(MsmP25Lists, LookupsAgreeWithAScanThroughRandomEdits) {
  TES_MSMDatabase db;
  // A fixed seed replays the same edits on every run, so a failure can be reproduced.
  std::mt19937 random(20241);
  const std::uint16_t items[] = {140, 141};
  for (int step = 0; step < 3000; ++step) {
    const std::uint16_t itemId = items[random() % 2];
    const std::uint16_t key = static_cast<std::uint16_t>(random() % 40);
    switch (random() % 5) {
      case 0:
      case 1:
        db.AddSubItem(itemId, Entry(1 + random() % 3, key), 0, true);  // refused: wrong increment
        db.AddSubItem(itemId, Entry(2, key), 2, random() % 4 != 0);
        break;
      case 2: {
        // Guards the modulo below against an empty item, where random() % 0 would divide by zero.
        const std::size_t n = db.SubItemCount(itemId);
        if (n > 0) {
          std::uint16_t id = 0;
          ASSERT_TRUE(db.SubItemIdAt(itemId, random() % n, id));
          db.SetFieldInItems(itemId, id, static_cast<std::uint16_t>(random() % 3), key, kDbFieldType16Bit);
        }
        break;
      }
      case 3:
        if (random() % 40 == 0) db.ClearSubItems(itemId);
        break;
      default:
        // Look up before the next edit, with the index already built.
        ExpectLookupsMatchScan(db, itemId, random() % 3, key);
        break;
    }
    // An ASSERT failing inside ExpectLookupsMatchScan only leaves that helper, so the loop has to
    // stop here itself.
    if (HasFatalFailure()) return;
  }
  for (std::uint16_t itemId : items) {
    for (std::size_t fieldIndex = 0; fieldIndex < 3; ++fieldIndex) {
      for (std::uint16_t key = 0; key < 40; ++key) ExpectLookupsMatchScan(db, itemId, fieldIndex, key);
    }
  }
  msm_test::ExpectConsistent(db.Table0Items);
}
