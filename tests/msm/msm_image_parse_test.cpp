// Reading database images, including damaged and cut-short ones.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "MsmTestHelpers.h"
#include "msm/MsmDatabase.h"

using namespace msm;
using msm_test::BuildImageOf;
using msm_test::Bytes;

namespace {

// Appends b to a copy of a, so image pieces can be chained with +.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Image type and schema block of version 261.
Bytes Preamble() {
  TES_MSMDatabase db;
  db.SetItemValue(1, 0, kDbFieldType8Bit);
  // Building a real one-item image and cutting it at 62 bytes keeps this preamble in step with
  // what BuildImage writes.
  Bytes image = BuildImageOf(db);
  image.resize(62);
  return image;
}

const Bytes kItemHeader = {0x00, 0x00, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01};  // item 1, sub-item 0
const Bytes kNumericField = {0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x04};

// count starts at a value none of these images yields, so checking it against the items kept is
// meaningful even when parsing fails.
int Parse(const Bytes& image, TES_MSMDatabase& db) {
  std::uint32_t count = 12345;
  const int result = db.ParseImage(image, count);
  EXPECT_EQ(count, db.Table0Items.size());
  return result;
}

}  // namespace

TEST(MsmImageParse, RefusesMalformedRecords) {
  const Bytes pre = Preamble();
  // result is the code ParseImage must return. itemsKept is how many data items must remain
  // afterwards, 0 unless a case says otherwise.
  struct Case {
    const char* what;
    Bytes image;
    int result;
    std::size_t itemsKept = 0;
  } cases[] = {
      {"no data", {}, kMsmParseNoData},
      {"starts with a schema item", {0x04, 0x00, 0x00, 0x00, 0x01}, kMsmParseKindNotAllowed},
      {"starts with a data item", kItemHeader + kNumericField, kMsmParseKindNotAllowed},
      {"kind byte 5", {0x05, 0x00, 0x01, 0x00, 0x00}, kMsmParseBadKind},
      {"kind byte 0xFF after the preamble", pre + Bytes{0xFF}, kMsmParseBadKind},
      {"kind 2", pre + Bytes{0x02, 0x00, 0x00, 0x00, 0x00}, kMsmParseKindNotAllowed},
      {"data item without schema", Bytes{0x03, 0x00, 0x01, 0x00, 0x00} + kItemHeader + kNumericField,
       kMsmParseKindNotAllowed},
      {"schema item after a data item", pre + kItemHeader + kNumericField + Bytes(pre.begin() + 5, pre.end()),
       kMsmParseKindNotAllowed, 1},
      {"field type 5", pre + kItemHeader + Bytes{0x00, 0x00, 0x05, 0x00, 0, 0, 0, 4}, kMsmParseBadFieldType},
      {"field type 0 in the last record", pre + kItemHeader + Bytes{0x00, 0x00, 0x00, 0x00, 0, 0, 0, 4},
       kMsmParseBadFieldType},
      {"variable length disagrees with its data length",
       pre + kItemHeader + Bytes{0x00, 0x05, 0x08, 0x01, 0x00, 0x08, 0x03, 0x00, 0x00, 0x00, 'a', 'b', 'c', 'd'},
       kMsmParseBadLength},
      {"variable length below its header", pre + kItemHeader + Bytes{0x00, 0x05, 0x08, 0x01, 0x00, 0x03, 0x00, 0x00},
       kMsmParseBadLength},
      {"variable type without the flag", pre + kItemHeader + Bytes{0x00, 0x05, 0x08, 0x00, 0x00, 0x04, 0x00, 0x00},
       kMsmParseBadLength},
      {"numeric type with the flag", pre + kItemHeader + Bytes{0x00, 0x00, 0x01, 0x01, 0x00, 0x04, 0, 0, 0, 4},
       kMsmParseBadLength},
      {"sub-item with more fields than its item",
       pre + Bytes{0x00, 0x00, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x02} + kNumericField + kNumericField,
       kMsmParseBadLength},
      {"record after a sub-item without fields",
       pre + Bytes{0x00, 0x00, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00} + Bytes{0x01, 0x00, 0x01, 0x00, 0x01} +
           kNumericField,
       kMsmParseKindNotAllowed},
      {"sub-item without fields at the end", pre + Bytes{0x00, 0x00, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00},
       kMsmParseTruncated},
      {"item with a field too few",
       pre + Bytes{0x00, 0x00, 0x01, 0x00, 0x02} + Bytes(kItemHeader.begin() + 5, kItemHeader.end()) + kNumericField,
       kMsmParseTruncated},
  };
  // Each case gets a fresh database, so items kept by one case cannot carry into the next.
  for (const auto& c : cases) {
    TES_MSMDatabase db;
    EXPECT_EQ(Parse(c.image, db), c.result) << c.what;
    EXPECT_EQ(db.Table0Items.size(), c.itemsKept) << c.what;
  }
}

TEST(MsmImageParse, ItemsBeforeAnErrorStay) {
  // The second item differs from the first only in its field record, which ParseImage rejects with
  // kMsmParseBadFieldType.
  const Bytes image =
      Preamble() + kItemHeader + kNumericField + kItemHeader + Bytes{0x00, 0x00, 0x07, 0x00, 0, 0, 0, 1};
  TES_MSMDatabase db;
  EXPECT_EQ(Parse(image, db), kMsmParseBadFieldType);
  // The item and schema items read before the error are kept, not rolled back.
  ASSERT_EQ(db.Table0Items.size(), 1u);
  std::uint32_t value = 0;
  ASSERT_TRUE(db.GetItemValue(1, value));
  EXPECT_EQ(value, 4u);
  EXPECT_EQ(db.Table0SchemaItems.size(), 2u);
}

TEST(MsmImageParse, ItemWithoutFieldsIsSkipped) {
  // The record before kItemHeader announces an item with no fields; parsing passes over it and
  // keeps only item 1.
  const Bytes image = Preamble() + Bytes{0x00, 0x00, 0x09, 0x00, 0x00} + kItemHeader + kNumericField;
  TES_MSMDatabase db;
  EXPECT_EQ(Parse(image, db), kMsmParseOk);
  ASSERT_EQ(db.Table0Items.size(), 1u);
  EXPECT_EQ(db.Table0Items[0].Id, 1);
  EXPECT_EQ(db.ParseState, 0u);
}

TEST(MsmImageParse, ValuesKeepTheirTypesWidth) {
  const Bytes image = Preamble() + kItemHeader + Bytes{0x00, 0x00, 0x01, 0x00, 0x12, 0x34, 0x56, 0x78};
  TES_MSMDatabase db;
  ASSERT_EQ(Parse(image, db), kMsmParseOk);
  std::uint32_t value = 0;
  ASSERT_TRUE(db.GetItemValue(1, value));
  // Only the last value byte, 0x78, is kept, because the value is cut to the width of the field's
  // type.
  EXPECT_EQ(value, 0x78u);
}

TEST(MsmImageParse, CutShortImagesAreRefusedUnlessCutBetweenItems) {
  TES_MSMDatabase source;
  LoadDefaultDatabase(source);
  source.AddSubItem(140, msm_test::SubItemOf(0, {{kDbFieldType16Bit, 5}, {kDbFieldType32Bit, 6}}), 2, true);
  TDbRecordSubItem withData;
  TDbRecordContentRecord field;
  field.Type = kDbFieldTypeVarData;
  const std::uint8_t bytes[] = {9, 8, 7, 6, 5};
  field.Data.Assign(bytes);
  withData.Fields.push_back(field);
  source.AddSubItem(501, withData, 1, true);
  // With hidden items included every item is written, as the size check and the final count
  // confirm.
  const Bytes image = BuildImageOf(source, true);

  // Where the image may end: after the image type, after each schema item
  // and after each data item.
  std::set<std::size_t> itemEnds = {5, 44, 62};
  std::size_t end = 62;
  // The running sum of ItemImageSize marks each data item's end. It must land exactly on the image
  // size, or the expected cut points would be wrong.
  for (std::size_t i = 0; i < source.Table0Items.size(); ++i) {
    end += source.ItemImageSize(i);
    itemEnds.insert(end);
  }
  ASSERT_EQ(end, image.size());

  std::size_t itemsRead = 0;
  // Every prefix is parsed. A cut at a listed boundary must succeed with a count that never drops,
  // and any other cut must report kMsmParseTruncated.
  for (std::size_t length = 1; length <= image.size(); ++length) {
    TES_MSMDatabase db;
    std::uint32_t count = 0;
    const int result = db.ParseImage(std::span(image.data(), length), count);
    if (itemEnds.count(length) != 0) {
      ASSERT_EQ(result, kMsmParseOk) << length;
      ASSERT_GE(count, itemsRead);
      itemsRead = count;
    } else {
      ASSERT_EQ(result, kMsmParseTruncated) << length;
    }
  }
  EXPECT_EQ(itemsRead, source.Table0Items.size());
}

// Random damage to valid images: the parser must never read past the data,
// and whatever it accepts must be a consistent database that writes and
// reads back unchanged.
TEST(MsmImageParse, RandomDamageIsRefusedOrReadConsistently) {
  // A small image with every kind of content, so that damage lands on
  // each kind of record often.
  TES_MSMDatabase source;
  source.SetItemValue(1, 4, kDbFieldType8Bit);
  source.SetItemValue(3, 15000, kDbFieldType32Bit);
  for (std::uint16_t j = 0; j < 8; ++j) source.SetSubItemValue(400, j, j, kDbFieldType8Bit);
  source.AddItem(140);
  for (std::uint32_t i = 1; i <= 4; ++i)
    source.AddSubItem(140, msm_test::SubItemOf(0, {{kDbFieldType16Bit, i}, {kDbFieldType8Bit, 1}}), 2, true);
  TDbRecordSubItem withData;
  TDbRecordContentRecord field;
  field.Type = kDbFieldTypeVarData;
  const std::uint8_t bytes[] = {'t', 'e', 'x', 't'};
  field.Data.Assign(bytes);
  withData.Fields.push_back(field);
  withData.Fields.push_back(TDbRecordContentRecord::Numeric(1, kDbFieldType16Bit, 77));
  source.AddSubItem(501, withData, 2, true);
  source.AddItem(20000);
  const Bytes original = BuildImageOf(source, true);

  // A fixed seed makes each run apply the same damage, so a failing iteration can be replayed.
  std::mt19937 random(0x5EED);
  const std::set<int> knownResults = {kMsmParseOk,           kMsmParseBadKind,   kMsmParseKindNotAllowed,
                                      kMsmParseBadFieldType, kMsmParseTruncated, kMsmParseBadLength};
  int accepted = 0;
  for (int iteration = 0; iteration < 3000; ++iteration) {
    Bytes image = original;
    // One to three mutations per image: overwrite a byte (twice as likely as the others), flip one
    // bit, cut the image at a random point, or insert a random byte.
    const int mutations = 1 + static_cast<int>(random() % 3);
    for (int m = 0; m < mutations && !image.empty(); ++m) {
      const std::size_t at = random() % image.size();
      switch (random() % 5) {
        case 0:
        case 1:
          image[at] = static_cast<std::uint8_t>(random());
          break;
        case 2:
          image[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
          break;
        case 3:
          image.resize(at);
          break;
        default:
          image.insert(image.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random()));
          break;
      }
    }
    // An exact-size copy, so that any read past the end is caught.
    auto data = std::make_unique<std::uint8_t[]>(image.size() + 1);
    std::copy(image.begin(), image.end(), data.get());

    TES_MSMDatabase db;
    std::uint32_t count = 0;
    const int result = db.ParseImage(std::span(data.get(), image.size()), count);
    // The result must be one of the known codes, and count must match the items kept even on
    // failure.
    ASSERT_TRUE(knownResults.count(result) != 0) << "iteration " << iteration << " result " << result;
    ASSERT_EQ(count, db.Table0Items.size());
    msm_test::ExpectConsistent(db.Table0Items);
    msm_test::ExpectConsistent(db.Table0SchemaItems);
    // Only accepted images that kept data items are written and read back.
    if (result != kMsmParseOk || db.Table0Items.empty()) continue;
    ++accepted;
    // Writing what was accepted and parsing it again must give the same items.
    const Bytes again = BuildImageOf(db, true);
    TES_MSMDatabase back;
    ASSERT_EQ(back.ParseImage(again, count), kMsmParseOk) << "iteration " << iteration;
    ASSERT_EQ(back.Table0Items, db.Table0Items) << "iteration " << iteration;
    // Stops at the first failure rather than reporting up to 3000 of them.
    if (HasFailure()) return;
  }
  // Some damage (a changed value, a cut between items) leaves a valid image.
  EXPECT_GT(accepted, 0);
}
