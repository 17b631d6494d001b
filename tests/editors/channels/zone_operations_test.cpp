/*
 * Tests ZonesChannelsEditor's zone operations: moving a zone together with its channels and
 * priority channel, choosing a zone's priority channel, and switching extended channel names with
 * the prompts that go with it. Each test starts from the fixture's editor and scripted dialogs.
 * The zone and channel rows are cursor tables: GoTo positions the cursor, and the Get calls read
 * the row at the cursor. The model numbers zones and channels from 0, while the rows show them
 * from 1. Every message a call should show is scripted before that call.
 */
#include <gtest/gtest.h>

#include "ScriptedDialogs.h"
#include "ZonesChannelsConfig.h"
#include "ZonesChannelsEditorFixture.h"
#include "editors/channels/ZonesChannelsEditor.h"
#include "image/ImageFields.h"

using editors::ZonesChannelsEditor;
using platform::DialogResult;
using testing_support::ScriptedDialogs;

namespace {

using image::ImageField;

class ZoneOperationsTest : public ZonesChannelsEditorFixture {
 protected:
  // Takes a 1-based zone number and moves the zone-row cursor to row number-1. The cursor stays
  // there, so later row reads see that zone.
  std::string ZoneName(int number) {
    editor.ZoneRows().GoTo(number - 1);
    return editor.ZoneRows().GetString("ZoneName");
  }
};
}  // namespace

// Zone 2 moves up and swaps places with zone 1. Channels 9 and 11 (0-based, that is group 10 and
// channel 12) are now in zone 0, and channel 0 goes to zone 1. The cursor follows the moved zone
// to row 0.
TEST_F(ZoneOperationsTest, MovingAZoneTakesItsChannelsAndPriorityChannelAlong) {
  editor.ZoneRows().GoTo(1);  // zone 2 "Rural": group 10 and channel 12
  editor.Moves().MoveZone(true);
  EXPECT_EQ(editor.ZoneRows().CurrentRow(), 0);
  EXPECT_EQ(ZoneName(1), "Rural");
  EXPECT_EQ(ZoneName(2), "Town");
  EXPECT_EQ(editor.Channels().GetZone(9), 0);
  EXPECT_EQ(editor.Channels().GetZone(11), 0);
  EXPECT_EQ(editor.Channels().GetZone(0), 1);
  // The model keeps the priority channel 0-based. Row 1 shows the same channel as 1, because the
  // rows count from 1.
  EXPECT_EQ(editor.Zones().GetPriorityChannel(1), 0);  // Town's priority channel moved with it
  editor.ZoneRows().GoTo(1);
  EXPECT_EQ(editor.ZoneRows().GetInt("ZonePriChannel"), 1);
  // The rows show the new zone numbers.
  ASSERT_TRUE(editor.ChannelRows().Locate(editor.ChannelRows().FieldIndex("Index"), editors::FieldValue(int64_t{10})));
  // The row is refreshed with the 1-based zone number, while the model holds 0 for the same
  // channel.
  EXPECT_EQ(editor.ChannelRows().GetInt("Zone"), 1);

  // At the ends nothing moves.
  editor.ZoneRows().GoTo(0);
  // Moving the first zone up and the last zone (row 49) down changes nothing. Zones 49 and 50 keep
  // their empty names.
  editor.Moves().MoveZone(true);
  EXPECT_EQ(ZoneName(1), "Rural");
  editor.ZoneRows().GoTo(49);
  editor.Moves().MoveZone(false);
  EXPECT_EQ(ZoneName(50), "");
  EXPECT_EQ(ZoneName(49), "");
}

// SetAsZonePriority refuses while zones are disabled, and it also refuses when the selection does
// not hold exactly one channel. Each refusal shows its message and sets nothing. A single channel
// 12 then becomes the priority of zone 2's row, which holds channel 12.
TEST_F(ZoneOperationsTest, SetAsZonePriorityNeedsZonesAndOneChannel) {
  editor.Options().enableZones = false;
  dialogs.ExpectMessage("Zones are not enabled, please enable zones to set priority channel for zone scan.");
  editor.Moves().SetAsZonePriority({12});
  editor.Options().enableZones = true;
  dialogs.ExpectMessage("Please select one channel as priority channel for a zone.");
  editor.Moves().SetAsZonePriority({1, 12});
  editor.Moves().SetAsZonePriority({12});
  editor.ZoneRows().GoTo(1);
  EXPECT_EQ(editor.ZoneRows().GetInt("ZonePriChannel"), 12);

  // A hidden channel is accepted here and dropped at OK.
  editor.Moves().SetAsZonePriority({3});
  // Turning extended names on keeps OK from asking about long names, so only the two boxes below
  // have to be scripted.
  editor.Options().enableExtendedNames = true;
  dialogs.ExpectMessage("Removing priority channel from zone 1: not a valid priority channel");
  dialogs.ExpectMessage("Zone 3 'Empty' has no channels. \n", DialogResult::Ok, "Warning");
  EXPECT_TRUE(editor.Ok());
  EXPECT_EQ(editor.Zones().GetPriorityChannel(0), 0xFFFF);
  EXPECT_EQ(editor.Zones().GetPriorityChannel(1), 11);
}

// The configuration starts with extended names off, so ticking the box shows only the note.
// Unticking while one channel has a 12-character name asks to truncate it. Answering Yes cuts
// "Repeater12ch" to 11 characters in the model.
TEST_F(ZoneOperationsTest, ExtendedNamesSwitch) {
  // The configuration had them off: ticking shows the note once per click.
  dialogs.ExpectMessage(
      "Note: Extended channel names are only supported by the VOK head device. On Remote Head they will be "
      "truncated to 11 characters.",
      DialogResult::Ok, "Extended Names Enabled");
  editor.LongNames().ExtendedNamesClicked(true);
  // Unticking asks about the long names; Yes cuts them in the model and the rows.
  dialogs.ExpectMessage(
      "Warning: There is 1 channel with extended names currently configured.  This will be truncated to 11 "
      "characters when displayed on the radio if extended channel name support is left disabled.\n\nDo you wish "
      "to permanently truncate this channel to 11 characters?",
      DialogResult::Yes, "Truncate Extended Names?");
  editor.LongNames().ExtendedNamesClicked(false);
  EXPECT_EQ(editor.Channels().GetName(1), "Repeater12c");

  // Two long names: the plural texts; No to enabling arms the OK question again.
  editor.Channels().SetName(1, "Repeater12ch");
  // SetName changes only the model. LoadChannelRows rebuilds the rows from it, so that the
  // long-name check counts both names.
  editor.Channels().SetName(0, "BaseStation1");
  editor.LoadChannelRows();
  // The prompt is disarmed first. Answering No to enabling must then arm it again, and the check
  // returns false.
  editor.LongNames().SetPromptArmed(false);
  dialogs.ExpectMessage(
      "Note: There are 2 channels with extended names currently configured.  These will be truncated to 11 "
      "characters when displayed on the radio if extended channel name support is left disabled.\n\n Do you wish "
      "to enable extended channel name support?\n\n(Extended channel names are only supported by the VOK head "
      "device. On Remote Head they will be truncated to 11 characters.)",
      DialogResult::No, "Enable Extended Names?");
  EXPECT_FALSE(editor.LongNames().CheckLongNamesForEnabling());
  EXPECT_TRUE(editor.LongNames().PromptArmed());
}

// The SystemOptions field is cleared before the editor is built. Ticking the box afterwards must
// record no prompt of any kind.
TEST(ZoneOperations, TickingOnAConfigurationWithExtendedNamesShowsNoNote) {
  ZonesChannelsConfig config;
  image::WriteField(*config.image, ImageField::SystemOptions, 0x00, false);
  ScriptedDialogs dialogs;
  ZonesChannelsEditor editor(*config.image, config.database);
  editor.Show();
  editor.LongNames().ExtendedNamesClicked(true);
  EXPECT_EQ(dialogs.Prompts().size(), 0u);
}
