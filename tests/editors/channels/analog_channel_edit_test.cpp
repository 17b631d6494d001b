/*
 * Drives the analog channel edit through its control state, without a window. SetUp builds two
 * enabled zones and a channel record in zone 4. Each test opens the edit on that record through
 * Open, changes controls or fires its events, and then, in most tests, calls Ok and checks what
 * was written back. Messages the edit raises are scripted on ScriptedDialogs before the step that
 * raises them.
 */
#include <gtest/gtest.h>

#include "ScriptedDialogs.h"
#include "editors/channels/AnalogChannelEdit.h"
#include "image/ChData.h"
#include "image/ZoneData.h"

using editors::AnalogChannelEdit;
using editors::AnalogRadio;
using platform::DialogResult;
using testing_support::ScriptedDialogs;

namespace {

constexpr uint8_t kUhf403To480 = 0x40;  // a 5 W radio type of 403..480 MHz
constexpr uint8_t kUhf403To480_25W = 0xC0;

class AnalogChannelEditTest : public ::testing::Test {
 protected:
  ScriptedDialogs dialogs;
  image::ZoneData zones{50};
  image::ChData channels{2000};
  image::ch_analog_struct record;
  AnalogChannelEdit edit;

  // Only zones 0 and 4 are named and enabled; the record sits in zone 4.
  void SetUp() override {
    zones.SetName(0, "Town");
    zones.Enable(0);
    zones.SetName(4, "Hills");
    zones.Enable(4);
    image::ResetAnalogChannel(record);
    record.zone = 4;
    record.name = "Base";
    record.txFrequency = record.rxFrequency = 440000000;
    record.optionsB = 0x10;
    record.channelGroupId = 0xFFFF;
  }
  // By default a 25 W radio of the 403..480 MHz type is edited as index 3, with ids {1, 2, 3} and
  // item 1 current.
  void Open(int watts = 25, uint8_t type = kUhf403To480_25W) {
    edit.FillChannelIdList({1, 2, 3}, 1);
    edit.zonesEnabled = true;
    edit.SetEditData(3, &channels, &zones, &record);
    edit.SetCaption("Edit Analog Channel #4");
    edit.SetLongNames(false);
    edit.Show(AnalogRadio{watts, type});
  }
};

}  // namespace

TEST_F(AnalogChannelEditTest, ShowsTheChannelAndItsLists) {
  Open();
  const auto& c = edit.Controls();
  // Only enabled zones are listed, numbered from 1, so the record's zone 4 is item 1 (" 5   -
  // Hills").
  EXPECT_EQ(edit.ZoneItems(), (std::vector<std::string>{" 1   -   Town", " 5   -   Hills"}));
  EXPECT_EQ(c.zoneItem, 1);
  EXPECT_EQ(c.txFreqText, "440.00000");
  EXPECT_EQ(c.groupIdText, "65535");
  EXPECT_EQ(c.selcall, 1);
  EXPECT_TRUE(c.narrowBand);
  EXPECT_EQ(edit.NameLength(), 11);
  EXPECT_EQ(AnalogChannelEdit::FrequencyText(146012500), "146.01250");
  // Zero is still padded to three integer digits and five decimals.
  EXPECT_EQ(AnalogChannelEdit::FrequencyText(0), "000.00000");
}

TEST_F(AnalogChannelEditTest, PowerListsFollowTheRadioAndKeepALevelItLacks) {
  struct Case {
    int watts;
    uint8_t storedIndex;
    std::vector<std::string> items;
    int item;
  };
  // With stored index 3 on a 5 W radio, the list 1W, 5W gains "25W" as item 2; with stored index 2
  // it gains "10W" as item 2.
  const Case cases[] = {
      {5, 1, {"1W", "5W"}, 1},
      {25, 3, {"1W", "5W", "10W", "25W"}, 3},
      // A level the 5 W radio lacks is shown as it is stored.
      {5, 3, {"1W", "5W", "25W"}, 2},
      {5, 2, {"1W", "5W", "10W"}, 2},
  };
  for (const Case& k : cases) {
    // The power index sits in bits 2..3; stored index 3 gives 0x0C | 0x41 = 0x4D.
    record.optionsA = static_cast<uint8_t>(k.storedIndex << 2 | 0x41);  // bit 6 and low power 1 ride along
    Open(k.watts);
    EXPECT_EQ(edit.PowerItems(), k.items) << k.watts << "/" << int(k.storedIndex);
    EXPECT_EQ(edit.Controls().txPowerItem, k.item);
    ASSERT_TRUE(edit.Ok());
    EXPECT_EQ(record.optionsA, k.storedIndex << 2 | 0x41) << "bits kept unless a level is picked";
  }
  // Picking a level the radio has stores it.
  record.optionsA = 3 << 2;
  Open(5);
  edit.Controls().txPowerItem = 0;
  ASSERT_TRUE(edit.Ok());
  EXPECT_EQ(record.optionsA & 0x0C, 0);
}

TEST_F(AnalogChannelEditTest, EnterSnapsTypedFrequenciesToTheBand) {
  struct Case {
    const char* typed;
    const char* shown;
    const char* message;  // null: none
  };
  // 402 is under the band and is raised to 403; an empty text reads as too low; "4x0" holds no
  // number, so the text stays and no message appears.
  const Case cases[] = {
      {"402", "403.00000", "Frequency too low, setting to minimum"},
      {"440.1234", "440.12350", nullptr},
      {"99999999999999", "480.00000", "Frequency too high, setting to maximum"},
      {"", "403.00000", "Frequency too low, setting to minimum"},
      {"4x0", "4x0", nullptr},  // no number: nothing happens
  };
  for (const Case& k : cases) {
    Open(25, kUhf403To480_25W);
    edit.Controls().txFreqText = k.typed;
    if (k.message) dialogs.ExpectMessage(k.message);
    edit.TxFrequencyEnter();
    EXPECT_EQ(edit.Controls().txFreqText, k.shown) << k.typed;
    // The receive edit follows the transmit edit's number; nothing follows no number.
    const bool number = std::string(k.typed) != "4x0";
    EXPECT_EQ(edit.Controls().rxFreqText, number ? k.shown : "440.00000");
  }
}

TEST_F(AnalogChannelEditTest, ArrowsStepAndClampSilentlyAndReceiveFollowsUntilTyped) {
  // 439993750 + 6250 = 440000000, so one step up lands on 440.00000 and the next on 440.00625.
  record.txFrequency = record.rxFrequency = 439993750;
  Open();
  edit.TxFrequencyStep(true);
  EXPECT_EQ(edit.Controls().txFreqText, "440.00000");
  EXPECT_EQ(edit.Controls().rxFreqText, "440.00000");
  // Once the receive frequency has been typed, transmit steps no longer change it.
  edit.RxFrequencyTyped();
  edit.TxFrequencyStep(true);
  EXPECT_EQ(edit.Controls().txFreqText, "440.00625");
  EXPECT_EQ(edit.Controls().rxFreqText, "440.00000");
  edit.TxFrequencyLeft();
  EXPECT_EQ(edit.Controls().rxFreqText, "440.00000");
  // Silent clamps at both ends, and no wrap on a saturated number.
  edit.Controls().txFreqText = "480.00000";
  edit.TxFrequencyStep(true);
  EXPECT_EQ(edit.Controls().txFreqText, "480.00000");
  // A number far beyond the band is clamped to 480 without overflowing into a low value.
  edit.Controls().txFreqText = "99999999999";
  edit.TxFrequencyStep(true);
  EXPECT_EQ(edit.Controls().txFreqText, "480.00000");
  edit.Controls().txFreqText = "0";
  edit.TxFrequencyStep(false);
  EXPECT_EQ(edit.Controls().txFreqText, "403.00000");
}

// Receive follows transmit only while the two subtones were equal at opening and receive has not
// been picked.
TEST_F(AnalogChannelEditTest, SubtonesFollowUntilReceiveIsChosen) {
  Open();
  edit.TxSubtoneChosen(12);
  EXPECT_EQ(edit.Controls().rxSubtone, 12);
  edit.RxSubtoneChosen(51);
  edit.TxSubtoneChosen(3);
  EXPECT_EQ(edit.Controls().rxSubtone, 51);
  // Different at opening: no following from the start.
  record.txSubtone = 1;
  record.rxSubtone = 2;
  Open();
  edit.TxSubtoneChosen(5);
  EXPECT_EQ(edit.Controls().rxSubtone, 2);
}

TEST_F(AnalogChannelEditTest, HiddenZoneScanAndSelcallRules) {
  // Hidden, zone scan and digital selcall are all set on opening; the edit keeps hidden, drops
  // zone scan, and shows selcall as item 2.
  record.flags = 1 << image::kChFlagHidden | 1 << image::kChFlagZoneScan | 1 << image::kChFlagDigitalSelcall;
  Open();
  EXPECT_TRUE(edit.Controls().hidden);
  EXPECT_FALSE(edit.Controls().zoneScan);
  EXPECT_FALSE(edit.ZoneScanEnabled());
  EXPECT_EQ(edit.Controls().selcall, 2);
  // Zone scan and hidden exclude each other in both directions.
  edit.ZoneScanClicked(true);
  EXPECT_FALSE(edit.Controls().hidden);
  EXPECT_FALSE(edit.HiddenEnabled());
  edit.HiddenClicked(true);
  EXPECT_FALSE(edit.Controls().zoneScan);
  edit.Controls().quiet = true;
  edit.SelcallChosen(0);
  EXPECT_FALSE(edit.QuietEnabled());
  ASSERT_TRUE(edit.Ok());
  EXPECT_EQ(record.flags & 0x20, 0);
  EXPECT_EQ(record.flags & 0x12, 0x02);     // Off: bit 1 set, bit 4 clear
  EXPECT_EQ(record.optionsB & 0x04, 0x04);  // quiet keeps its tick
}

// 65536 does not fit the 16-bit group id. Ok lists the errors in one box, in the order group id,
// transmit, transmit range, receive range; it changes nothing in the record but clamps the two
// texts to 403 and 480.
TEST_F(AnalogChannelEditTest, OkGathersErrorLinesInOneBoxAndLeavesTheRecord) {
  Open();
  const image::ch_analog_struct before = record;
  edit.Controls().txFreqText = "abc";
  edit.Controls().rxFreqText = "500";
  edit.Controls().groupIdText = "65536";  // would wrap to 0
  dialogs.ExpectMessage(
      "Invalid Channel Group Id\nInvalid Transmit Frequency\nTransmit Frequency out of range - too low, setting to "
      "minimum\nReceive Frequency out of range - too high, setting to maximum\n",
      DialogResult::Ok, "Analog Channel");
  EXPECT_FALSE(edit.Ok());
  EXPECT_EQ(record.txFrequency, before.txFrequency);
  EXPECT_EQ(record.channelGroupId, before.channelGroupId);
  EXPECT_EQ(edit.Controls().txFreqText, "403.00000");
  EXPECT_EQ(edit.Controls().rxFreqText, "480.00000");

  // An unreadable receive text takes the transmit frequency.
  edit.Controls().groupIdText = "65535";
  edit.Controls().txFreqText = "440.1";
  edit.Controls().rxFreqText = "x";
  dialogs.ExpectMessage("Invalid Receive Frequency\n", DialogResult::Ok, "Analog Channel");
  EXPECT_FALSE(edit.Ok());
  edit.Controls().rxFreqText = "440.2";
  ASSERT_TRUE(edit.Ok());
  EXPECT_EQ(record.txFrequency, 440100000u);
  EXPECT_EQ(record.rxFrequency, 440200000u);
  // The id comes from the id list: item 1 of {1, 2, 3} is 2.
  EXPECT_EQ(record.id, 2);
  EXPECT_EQ(record.zone, 4);
}

TEST_F(AnalogChannelEditTest, ZoneWarnings) {
  // Zone 2 is disabled, so opening warns and selects item 0, the first enabled zone.
  record.zone = 2;  // a disabled zone
  dialogs.ExpectMessage("Warning: Channel is not in an enabled zone, reverting to first enabled zone");
  Open();
  EXPECT_EQ(edit.Controls().zoneItem, 0);
  zones.Disable(0);
  zones.Disable(4);
  // With no enabled zones the edit says so and selects no zone (-1).
  dialogs.ExpectMessage("No zones are enabled, please enable zones before attempting to add channels", DialogResult::Ok,
                        "Zones/Channels");
  Open();
  EXPECT_EQ(edit.Controls().zoneItem, -1);
}

TEST(AnalogChannelHelp, NamesTheBandAndTheNameLength) {
  // The band in hertz is shown in MHz (403000000..480000000 becomes "403..480MHz"); with long
  // names on, the name may have 12 characters, or 11 on Remote Head.
  const auto help = editors::AnalogChannelHelp(true, 403000000, 480000000);
  EXPECT_EQ(help.Lines("udTxFreq"),
            (std::vector<std::string>{"The radio will transmit on this frequency (403..480MHz)"}));
  EXPECT_EQ(help.Lines("edtChannelName"),
            (std::vector<std::string>{"The channel name may be up to 12 characters long.",
                                      "On Remote Head the name will be truncated to 11 characters long."}));
}
