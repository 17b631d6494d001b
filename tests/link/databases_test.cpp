// The layer's operations on its working and received databases.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/AppLayer.h"

namespace {

// Sizes the buffer with ImageSizeOf so that BuildDatabaseImage has to fill it exactly. Every test
// that uses this helper therefore also checks that the size calculation and the builder agree on
// both success and length.
std::vector<uint8_t> ImageOf(const TES_AppLayer& layer, bool includeHidden = false) {
  std::vector<uint8_t> image(layer.WorkingDatabase.ImageSizeOf(includeHidden));
  size_t length = 0;
  std::string error;
  EXPECT_TRUE(layer.BuildDatabaseImage(image, length, includeHidden, error)) << error;
  EXPECT_EQ(length, image.size());
  return image;
}

// Only the first ten bytes and the four bytes at offset 58 are pinned. The rest of the default
// image may change without failing this test.
TEST(AppLayerDatabases, StartsWithTheDefaults) {
  TES_AppLayer layer(nullptr);
  uint32_t value = 0;
  ASSERT_TRUE(layer.WorkingDatabase.GetItemValue(1, value));
  EXPECT_EQ(value, 4u);
  ASSERT_TRUE(layer.WorkingDatabase.GetItemValue(3, value));
  EXPECT_EQ(value, 15000u);
  EXPECT_TRUE(layer.ReceivedDatabase.Table0Items.empty());

  const auto image = ImageOf(layer);
  const std::vector<uint8_t> start = {0x03, 0x00, 0x01, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01};
  EXPECT_TRUE(std::equal(start.begin(), start.end(), image.begin()));
  const std::vector<uint8_t> version = {0x00, 0x00, 0x01, 0x05};
  EXPECT_TRUE(std::equal(version.begin(), version.end(), image.begin() + 58));
}

TEST(AppLayerDatabases, BuildImageReportsTooSmallABuffer) {
  TES_AppLayer layer(nullptr);
  // The buffer is one byte smaller than the image needs.
  std::vector<uint8_t> image(layer.WorkingDatabase.ImageSizeOf(false) - 1);
  size_t length = 0;
  std::string error;
  EXPECT_FALSE(layer.BuildDatabaseImage(image, length, false, error));
  // The message gives the size of the buffer the caller passed in, not the size the image would
  // have needed.
  EXPECT_EQ(error, "database exceeds allocated size of " + std::to_string(image.size()) + " bytes");
}

TEST(AppLayerDatabases, ReceivedImageParsedAndCopiedToTheWorkingDatabase) {
  TES_AppLayer layer(nullptr);
  // The value is written before the image is built, so the received image carries 12345 for item
  // 3.
  layer.WorkingDatabase.SetItemValue(3, 12345, msm::kDbFieldType32Bit);
  // Hidden items are included here, so the parsed item count must match the whole working table.
  layer.ReceiveBuffer = ImageOf(layer, true);
  layer.ImageLength = static_cast<uint32_t>(layer.ReceiveBuffer.size());
  // Resets the working database to its defaults after the image is taken, so after the copy the
  // 12345 can only have come from the received database.
  layer.LoadDefaultDatabase();

  uint32_t items = 0;
  int parserResult = -1;
  EXPECT_EQ(layer.ParseReceivedDatabase(items, parserResult), kAppOk);
  EXPECT_EQ(parserResult, msm::kMsmParseOk);
  EXPECT_EQ(items, layer.WorkingDatabase.Table0Items.size());

  // Moves the working table-1 version away from the received one, so the equality check below
  // shows the copy really took the received value.
  layer.WorkingDatabase.Table1SchemaVersion = 0x0200;
  layer.CopyReceivedToLocal();
  uint32_t value = 0;
  ASSERT_TRUE(layer.WorkingDatabase.GetItemValue(3, value));
  EXPECT_EQ(value, 12345u);
  EXPECT_EQ(layer.WorkingDatabase.Table0Items, layer.ReceivedDatabase.Table0Items);
  EXPECT_EQ(layer.WorkingDatabase.Table0SchemaVersion, msm::kMsmSchemaVersion);
  EXPECT_EQ(layer.WorkingDatabase.Table0SchemaItems.size(), 2u);
  EXPECT_EQ(layer.WorkingDatabase.Table1SchemaVersion, layer.ReceivedDatabase.Table1SchemaVersion);

  // A nonzero length is set first, so the check below shows that ClearReceivedDatabase resets it.
  layer.ReceivedLength = 77;
  layer.ClearReceivedDatabase();
  EXPECT_TRUE(layer.ReceivedDatabase.Table0Items.empty());
  EXPECT_EQ(layer.ReceivedLength, 0u);
}

TEST(AppLayerDatabases, ParseReadsNoMoreThanTheBufferHolds) {
  TES_AppLayer layer(nullptr);
  uint32_t items = 0;
  int parserResult = -1;
  // Nothing received yet.
  EXPECT_EQ(layer.ParseReceivedDatabase(items, parserResult), kAppDatabaseParseFailed);
  EXPECT_EQ(parserResult, msm::kMsmParseNoData);

  // An announced length beyond what arrived: the bytes there are parsed.
  layer.ReceiveBuffer = ImageOf(layer);
  // The announced length is 500 bytes past the end of the buffer. The parse still succeeds and
  // reads only the bytes that actually arrived.
  layer.ImageLength = static_cast<uint32_t>(layer.ReceiveBuffer.size()) + 500;
  EXPECT_EQ(layer.ParseReceivedDatabase(items, parserResult), kAppOk);
  EXPECT_EQ(items, layer.WorkingDatabase.Table0Items.size() - 4);  // the hidden items are not in the image

  // A start that is no image type.
  layer.ClearReceivedDatabase();
  // The first byte differs from the one a built image starts with, so the parser refuses the kind
  // before reading any items.
  layer.ReceiveBuffer = {0x04, 0x00, 0x00, 0x00, 0x01};
  layer.ImageLength = 5;
  EXPECT_EQ(layer.ParseReceivedDatabase(items, parserResult), kAppDatabaseParseFailed);
  EXPECT_EQ(parserResult, msm::kMsmParseKindNotAllowed);
}

}  // namespace
