/*
 * Tests the channel add and edit flow between the zones-and-channels editor and its dialogs.
 * ChannelAdd is built on the editor plus a ChannelEditorDialogs bundle whose callbacks the fixture
 * scripts: the type chooser returns `chosenType`, and each editor runs its show step and then a
 * replaceable answer function. Tests call AddChannel, AddAtFirstFree, EditChannel or EditSelected
 * and read the stored records back through the editor's Channels() model, while counters show
 * which dialogs were reached. A free test at the end covers the name filter and length warning
 * helpers.
 */
#include <gtest/gtest.h>

#include "ScriptedDialogs.h"
#include "ZonesChannelsConfig.h"
#include "editors/channels/ChannelAdd.h"
#include "editors/channels/ZonesChannelsEditor.h"

using editors::AnalogChannelEdit;
using editors::ChannelAdd;
using editors::ChannelEditorDialogs;
using editors::GroupChannelEdit;
using editors::ZonesChannelsEditor;
using platform::DialogResult;
using testing_support::ScriptedDialogs;

namespace {

// The editor on the shared small configuration, with its dialogs answered
// by these functions: the type chooser gives `chosenType`, the editors run
// their show step and then `onAnalog` / `onGroup`, whose answer is the OK.
class ChannelAddTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so config must come before editor, which is
  // constructed from config's image and database.
  ZonesChannelsConfig config;
  // Each message prompt a test triggers is first announced here with ExpectMessage, giving its
  // text, the answer to return and, where checked, the caption.
  ScriptedDialogs dialogs;
  ZonesChannelsEditor editor{*config.image, config.database};
  AnalogChannelEdit analog;
  GroupChannelEdit group;
  // The chooser is only consulted when an empty record is edited; adds that already name a type do
  // not ask.
  std::optional<int> chosenType = image::ChTypeAnalog;
  // The callbacks below count each use, so a test can prove a refusal came before any dialog was
  // shown.
  int typeAsked = 0, analogShown = 0, groupShown = 0;
  // By default both editors press OK; tests replace these to inspect the controls first, or return
  // false to act as Cancel.
  std::function<bool()> onAnalog = [this] { return analog.Ok(); };
  std::function<bool()> onGroup = [this] { return group.Ok(); };
  // Held by pointer because ChannelAdd can only be built in SetUp, once the dialog bundle it is
  // given exists.
  std::unique_ptr<ChannelAdd> add;

  void SetUp() override {
    editors::ZonesChannelsContext context;
    context.radioType = 0xC0;  // 25 W, 403..480 MHz
    // The band bits decide the transmit frequency the first analog add starts from, as the analog
    // add test checks.
    context.bandBits = 0x40;
    editor.SetContext(context);
    editor.Show();
    ChannelEditorDialogs d;
    d.chooseType = [this] {
      ++typeAsked;
      return chosenType;
    };
    d.analog = &analog;
    d.showAnalog = [this] {
      ++analogShown;
      // The analog editor is shown with the watts and radio type read from the editor's context on
      // each call, so it reflects the context set above.
      analog.Show(editors::AnalogRadio{editor.Context().radioWatts, editor.Context().radioType});
      return onAnalog();
    };
    d.group = &group;
    d.showGroup = [this] {
      ++groupShown;
      group.Show();
      return onGroup();
    };
    // The lambdas capture this, and the fixture outlives add, so they stay valid for every call.
    add = std::make_unique<ChannelAdd>(editor, d);
  }
  // GetType returns the type, which is dropped here; only the id written through the reference is
  // used.
  uint16_t IdOf(int index) {
    uint16_t id = 0;
    editor.Channels().GetType(index, id);
    return id;
  }
  // Channel numbers are one-based: record 3 is channel #4, as the add captions and
  // channelToReselect show.
  void MakeCurrentRow(int number) {
    editor.channelToReselect = number;
    editor.LocateCurrentChannel();
  }
};

}  // namespace

// Every free record of the 2000 is filled so the add has nowhere to go.
TEST_F(ChannelAddTest, AFullTableIsRefusedBeforeAnyDialog) {
  image::ch_analog_struct filler = ZonesChannelsConfig::Analog(0, "F", 450000000);
  for (int i = 0; i < 2000; ++i)
    if (editor.Channels().IsFree(i)) editor.Channels().SetAnalog(i, filler);
  dialogs.ExpectMessage("Channel memory is full.", DialogResult::Ok, "Add Channel");
  // The refusal comes before the type chooser, so typeAsked stays 0 and the prompt carries a
  // warning icon.
  add->AddAtFirstFree(0);
  EXPECT_EQ(typeAsked, 0);
  EXPECT_EQ(dialogs.Prompts().back().icon, platform::DialogIcon::Warning);
}

TEST_F(ChannelAddTest, RefusalsChangeNothing) {
  const auto before = editor.Channels().GetName(3);
  dialogs.ExpectMessage("P25 channels are not supported by this software", DialogResult::Ok, "Add Channel");
  EXPECT_FALSE(add->AddChannel(3, image::ChTypeP25Conventional));
  // listFreeIds supplies the candidate ids for a zone; an empty list makes the add stop with "Zone
  // full" before the analog editor opens.
  add->listFreeIds = [](int) { return std::vector<int>{}; };
  dialogs.ExpectMessage("No free channel IDs in zone", DialogResult::Ok, "Zone full");
  EXPECT_FALSE(add->AddChannel(3, image::ChTypeAnalog));
  EXPECT_EQ(analogShown, 0);
  EXPECT_TRUE(editor.Channels().IsFree(3));

  image::ch_group_ext_struct extension;
  // A group extension record is a type EditChannel does not edit, so it is refused with an error.
  editor.Channels().SetGroupExtension(40, extension);
  dialogs.ExpectMessage("Editing unsupported channel type.", DialogResult::Ok, "Error");
  EXPECT_FALSE(add->EditChannel(40));
  dialogs.ExpectMessage("Please select one channel to edit - multiple channel edit is not supported.");
  add->EditSelected({1, 2});
  EXPECT_EQ(analogShown + groupShown, 0);
}

// Trace: record 3 opens as "#4" named "ANALOG CH"; typing "440.5" and entering it stores 440500000
// Hz as both transmit and receive frequency.
TEST_F(ChannelAddTest, AnalogAddsStartFromTheBandDefaultThenFromTheLastAdded) {
  MakeCurrentRow(1);  // zone 1
  onAnalog = [this] {
    EXPECT_EQ(analog.Caption(), "Add Analog Channel #4");
    EXPECT_EQ(analog.Controls().name, "ANALOG CH");
    EXPECT_EQ(analog.Controls().txFreqText, "430.00000");  // band bits 0x40: the UHF-L default
    analog.Controls().txFreqText = "440.5";
    analog.TxFrequencyEnter();
    analog.Controls().name = "First";
    analog.Controls().squelchSwitch = true;
    return analog.Ok();
  };
  EXPECT_TRUE(add->AddChannel(3, image::ChTypeAnalog));
  image::ch_analog_struct first;
  editor.Channels().GetAnalog(3, first);
  EXPECT_EQ(first.name, "First");
  EXPECT_EQ(first.rxFrequency, 440500000u);
  EXPECT_EQ(editor.channelToReselect, 4);

  // The second add starts from the last added channel's frequency and squelch switch, but its name
  // resets to the default.
  onAnalog = [this] {
    EXPECT_EQ(analog.Controls().name, "ANALOG CH");
    EXPECT_EQ(analog.Controls().txFreqText, "440.50000");
    EXPECT_TRUE(analog.Controls().squelchSwitch);
    return analog.Ok();
  };
  // Records 0..3 are now in use, so the first free record is 4.
  add->AddAtFirstFree(image::ChTypeAnalog);
  image::ch_analog_struct second;
  editor.Channels().GetAnalog(4, second);
  EXPECT_EQ(second.name, "ANALOG CH");
  EXPECT_EQ(second.txFrequency, 440500000u);
  // A Cancel stores nothing.
  onAnalog = [] { return false; };
  // Cancel returns false, so record 5 is left free.
  EXPECT_FALSE(add->AddChannel(5, image::ChTypeAnalog));
  EXPECT_TRUE(editor.Channels().IsFree(5));
}

// The zone comes from the current channel row, not the zone grid: with zone 2 current but channel
// 21 of zone 5 selected, the channel is filed in zone 5 (zone byte 4) and gets id 2, because id 1
// is taken there by record 20.
TEST_F(ChannelAddTest, TheNewChannelsIdIsFreeInTheZoneItIsFiledIn) {
  editor.Zones().SetName(4, "Five");
  editor.Zones().Enable(4);
  editor.LoadZoneRows(false);
  image::ch_analog_struct used = ZonesChannelsConfig::Analog(4, "One", 450000000);
  used.id = 1;
  editor.Channels().SetAnalog(20, used);
  editor.LoadChannelRows();
  editor.ZoneRows().GoTo(1);  // zone 2 current, where id 1 is free
  MakeCurrentRow(21);         // a channel row of zone 5
  EXPECT_TRUE(add->AddChannel(3, image::ChTypeAnalog));
  image::ch_analog_struct added;
  editor.Channels().GetAnalog(3, added);
  EXPECT_EQ(added.zone, 4);
  EXPECT_EQ(IdOf(3), 2);

  // Moved into zone 5 in the dialog, away from zone 1 where id 1 was free.
  MakeCurrentRow(1);
  // The dialog first offers id 1, which is free in zone 1, but the user moves the channel to zone
  // 5, where ids 1 and 2 are now taken, so 3 is stored.
  onAnalog = [this] {
    EXPECT_EQ(analog.ChannelIds().front(), "1");
    analog.Controls().zoneItem = 3;  // " 5   -   Five"
    return analog.Ok();
  };
  EXPECT_TRUE(add->AddChannel(5, image::ChTypeAnalog));
  editor.Channels().GetAnalog(5, added);
  EXPECT_EQ(added.zone, 4);
  EXPECT_EQ(IdOf(5), 3);
}

TEST_F(ChannelAddTest, EditingHandsOverZonesAndStoresOnOk) {
  // Cleared beforehand and expected set inside the dialog, which proves EditChannel hands over the
  // zones setting.
  analog.zonesEnabled = false;
  onAnalog = [this] {
    EXPECT_TRUE(analog.zonesEnabled);
    EXPECT_EQ(analog.Caption(), "Edit Analog Channel #1");
    analog.Controls().name = "Edited";
    return analog.Ok();
  };
  EXPECT_TRUE(add->EditChannel(0));
  EXPECT_EQ(editor.Channels().GetName(0), "Edited");

  group.zonesEnabled = false;
  onGroup = [this] {
    EXPECT_TRUE(group.zonesEnabled);
    EXPECT_EQ(group.Caption(), "Edit Group Channel #10");
    group.Controls().name = "Swept";
    return group.Ok();
  };
  // A selection of exactly one channel number is edited; number 10 is record 9.
  add->EditSelected({10});
  EXPECT_EQ(editor.Channels().GetName(9), "Swept");
  EXPECT_EQ(editor.GroupChannelTemplate.name, "Swept");  // the next group starts from it

  // An empty record asks for a type and adds a channel there.
  chosenType = image::ChTypeGroup;
  onGroup = [this] {
    EXPECT_EQ(group.Caption(), "Add Group Channel #6");
    EXPECT_EQ(group.Controls().name, "GROUP CH");
    EXPECT_EQ(group.Members().RecordCount(), 0);
    return group.Ok();
  };
  EXPECT_TRUE(add->EditChannel(5));
  EXPECT_EQ(typeAsked, 1);
  uint16_t id = 0;
  EXPECT_EQ(editor.Channels().GetType(5, id), image::ChTypeGroup);
}

TEST(ChannelNames, FilterAndLengthWarning) {
  // The filter keeps letters, digits, space and the marks shown, and drops '/', the tab and the
  // control byte.
  EXPECT_EQ(editors::FilterNameText("Ab 1-2/x\t\x01_*."), "Ab 1-2x_*.");
  // At the 11-character limit there is no warning; 12 characters produce the message naming both
  // lengths.
  EXPECT_EQ(editors::ChannelNameLengthWarning("ABCDEFGHIJK", 11), "");
  EXPECT_EQ(editors::ChannelNameLengthWarning("ABCDEFGHIJKL", 11),
            "Warning: Programmed channel name is 12 characters long, but the maximum enabled length is 11 "
            "characters.");
}
