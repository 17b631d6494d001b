// What OK and paste must not lose or leave behind.

#include <gtest/gtest.h>

#include "ScriptedDialogs.h"
#include "ZonesChannelsConfig.h"
#include "ZonesChannelsEditorFixture.h"
#include "editors/channels/ZonesChannelsEditor.h"

using editors::FieldValue;
using editors::ZonesChannelsEditor;
using platform::DialogResult;
using testing_support::ScriptedDialogs;

namespace {

const char* kZone3Empty = "Zone 3 'Empty' has no channels. \n";

struct RecordCounts {
  int free = 0;
  int extensions = 0;
};

// Record types straight from the image's channel words.
RecordCounts CountRecords(const image::EEPROM& image) {
  RecordCounts counts;
  for (int i = 0; i < 2000; ++i) {
    const int type = image.ReadWord(image::ChannelRecordAddress(i), false) & 0x0F;
    if (type == image::ChTypeEmpty || type == image::ChTypeUnused) ++counts.free;
    if (type == image::ChTypeGroupExtension) ++counts.extensions;
  }
  return counts;
}

class ZonesChannelsStoreTest : public ZonesChannelsEditorFixture {
 protected:
  void SetUp() override {
    ZonesChannelsEditorFixture::SetUp();
    editor.Options().enableExtendedNames = true;  // no truncation question
  }
};

}  // namespace

TEST_F(ZonesChannelsStoreTest, OksStoppedAtAWarningLeaveNoOrphanExtensionRecords) {
  const RecordCounts before = CountRecords(*config.image);
  ASSERT_EQ(before.extensions, 2);  // group 10's 20 members

  for (int stop = 0; stop < 2; ++stop) {
    dialogs.ExpectMessage(kZone3Empty, DialogResult::Cancel, "Warning");
    EXPECT_FALSE(editor.Ok());
    EXPECT_EQ(editor.Channels().CountOfType(image::ChTypeGroupExtension), 0);
  }
  dialogs.ExpectMessage(kZone3Empty, DialogResult::Ok, "Warning");
  ASSERT_TRUE(editor.Ok());

  const RecordCounts after = CountRecords(*config.image);
  EXPECT_EQ(after.free, before.free);
  EXPECT_EQ(after.extensions, 2);
  image::ChData stored(2000);
  stored.ReadFromImage(*config.image, config.database);
  image::ch_group_struct group;
  stored.GetGroup(9, group);
  EXPECT_EQ(group.members[19], 11);
  EXPECT_EQ(group.members[20], image::kNoChannel);
}

TEST(ZonesChannelsStore, AListsAreaThatCannotBeReadIsLeftByteForByte) {
  ZonesChannelsConfig config;
  config.image->WriteWord(image::ListsArea, 0x7777, false);  // a list-format version no reader knows
  std::vector<uint8_t> before(image::kListsAreaSize);
  config.image->ReadBlock(image::ListsArea, before.data(), false, image::kListsAreaSize);

  ScriptedDialogs dialogs;
  ZonesChannelsEditor editor(*config.image, config.database);
  editor.Show();
  editor.Options().enableExtendedNames = true;
  dialogs.ExpectMessage(kZone3Empty, DialogResult::Ok, "Warning");
  ASSERT_TRUE(editor.Ok());

  std::vector<uint8_t> after(image::kListsAreaSize);
  config.image->ReadBlock(image::ListsArea, after.data(), false, image::kListsAreaSize);
  EXPECT_EQ(after, before);
  EXPECT_EQ(config.image->ReadWord(1028, false), 12);  // the rest of OK went through
}

TEST_F(ZonesChannelsStoreTest, PasteTakesTheCurrentRowsZoneOnlyWhenItNamesOne) {
  editor.Options().enableZones = true;
  editor.Operations().CopyChannel({12});  // zone 2
  ASSERT_TRUE(editor.Operations().PasteEnabled());
  auto& rows = editor.ChannelRows();
  editor.Filters().ApplyChannelFilter(editor.Filters().FilterItemOfKind(5));  // every channel
  struct Case {
    int currentRow;  // channel number of the current row
    int destination;
    int zone;  // zone index the pasted copy gets
  };
  // An empty row has no zone: the copy keeps its own. A row of zone 1 gives
  // its zone.
  const Case cases[] = {{50, 100, 1}, {1, 101, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentRow);
    ASSERT_TRUE(rows.Locate(rows.FieldIndex("Index"), FieldValue(int64_t{c.currentRow})));
    editor.Operations().PasteChannel([&](const std::vector<int>&) { return std::optional<int>(c.destination); });
    EXPECT_EQ(editor.Channels().GetName(c.destination), "Farm");
    EXPECT_EQ(editor.Channels().GetZone(c.destination), c.zone);
  }
}
