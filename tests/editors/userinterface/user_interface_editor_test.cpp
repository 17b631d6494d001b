/*
 * Checks an editor that loads key functions, the menu bitmap, hook options, timers and a custom
 * logo from an EEPROM image, and stores them back. The fixture starts from a settled image built
 * by ConfigBuilder. It creates the editor on the first Editor() call, with a context that points
 * at the builder's image, the MSM database and an analog-feature callback. Tests write raw
 * key-function entries with Entry, load through Show, edit through SelectFunction and SelectParam,
 * and store through Ok or ValidateAndStore. After a store they compare image bytes with
 * Differences. dialogs_ is told in advance which messages to expect and in what order, and its
 * Prompts list records every dialog that was shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ConfigBuilder.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "UserInterfaceSamples.h"
#include "editors/settings/SelcallIdents.h"
#include "editors/userinterface/UserInterfaceEditor.h"
#include "formats/LogoBitmap.h"
#include "image/ChData.h"
#include "image/Crc32.h"
#include "image/DefaultConfig.h"
#include "image/EELists.h"
#include "image/ImageFields.h"
#include "image/ZoneData.h"
#include "msm/MsmDatabase.h"

namespace editors {
namespace {

using image::ImageField;
using platform::DialogResult;
using testing_support::ConfigBuilder;
using testing_support::LogoBmp;
using testing_support::ScriptedDialogs;

// Passed as the boolean argument of every image read and write in these tests, so all of them
// address the same side of the image.
constexpr bool kWorking = false;
// Action indices for the press and hold lines of a key; they choose both the entry address
// (EntryAt) and the editor line (Line).
constexpr int kPress = image::kKeyActionPress;
constexpr int kHold = image::kKeyActionHold;

// Builds the exact bytes expected for one key-function entry: the given leading bytes, then zeros
// up to the entry size, so that EntryBytes can be compared whole. For example, Words({26}) is 26
// followed by zeros.
std::vector<uint8_t> Words(std::initializer_list<int> bytes) {
  std::vector<uint8_t> v;
  // Each value is cut to its low byte, so only 0..255 survive as written; word values are passed
  // as separate low and high bytes (0x88, 0x3B for 15240).
  for (int b : bytes) v.push_back(static_cast<uint8_t>(b));
  // Pads with zeros; a list longer than the entry would be cut to the entry size.
  v.resize(image::kKeyFunctionEntrySize, 0);
  return v;
}

// Addresses where two images differ.
std::vector<int32_t> Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // Only the common prefix is compared, so images that differ only in length give an empty list.
  // The tests compare against an empty list to show that nothing was written.
  std::vector<int32_t> at;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) at.push_back(static_cast<int32_t>(i));
  return at;
}

// Dereferences the address lookup directly, so callers must pass only action/slot pairs that have
// an entry.
int32_t EntryAt(int action, int slot) { return *image::KeyFunctionEntryAddress(action, slot); }

class UserInterfaceEditorTest : public ::testing::Test {
 protected:
  // Every test starts from an image whose user-interface areas a store leaves unchanged, as the
  // first test checks.
  UserInterfaceEditorTest() { builder_.SettledUserInterface(); }

  image::EEPROM& Image() { return builder_.Image(); }
  std::vector<uint8_t> Bytes() const { return builder_.Bytes(); }

  // The editor is built lazily, so a test can shape the image and set analog_ or
  // unterminatedAlpha_ first. The context holds a pointer to builder_'s image, so writes made
  // through the builder after creation still reach this editor on its next Show or
  // ValidateAndStore.
  UserInterfaceEditor& Editor() {
    if (!editor_) {
      UserInterfaceContext context;
      context.image = &builder_.Image();
      context.msmDatabase = &database_;
      // The lambda reads analog_ at each call rather than copying it, which lets
      // EachLoadReplacesTheListsItBuilt switch the analog feature off between two loads.
      context.analogFeature = [this] { return analog_; };
      editor_ = std::make_unique<UserInterfaceEditor>(std::move(context));
    }
    return *editor_;
  }

  // The other zone options stay clear.
  void Zones(bool on) { builder_.Field(ImageField::ZoneOptions, 0).Field(ImageField::ZonesEnabled, on); }
  void ZonesOn() { Zones(true); }
  void ZonesOff() { Zones(false); }

  // Zones 0 "North" (enabled), 1 "South" (enabled), 2 "Off" (disabled);
  // analog channels 0 "N1" and 1 "N2" in zone 0, 2 "S1" in zone 1, 3 "X1"
  // in zone 2, a P25 channel 4 in zone 0, and in zone 1 the groups 5 "G5"
  // of analog channels and 6 "G6" with a P25 member.
  void AddChannels() {
    // The zone and channel stores are filled separately and then handed to the builder; the editor
    // sees them only at its next load.
    image::ZoneData zones(50);
    for (int z : {0, 1, 2}) zones.SetName(z, std::vector<std::string>{"North", "South", "Off"}[static_cast<size_t>(z)]);
    // Zone 2 is named but never enabled, which is why ZoneTree offers only North and South.
    zones.Enable(0);
    zones.Enable(1);
    builder_.Zones(zones);
    image::ChData channels(2000);
    auto analog = [&channels](int index, int zone, const std::string& name) {
      testing_support::SampleAnalog(channels, index, zone, name);
    };
    analog(0, 0, "N1");
    analog(1, 0, "N2");
    analog(2, 1, "S1");
    analog(3, 2, "X1");
    // The P25 record gets a name and a zone like the analog ones, yet the recall lists in
    // RecallListsHoldAnalogChannelsAndGroups never show "P1".
    image::ch_record_struct p25;
    p25.type = image::ChTypeP25Conventional;
    p25.id = 1;
    channels.SetRaw(4, p25);
    channels.SetZone(4, 0);
    channels.SetName(4, "P1");
    auto group = [&channels](int index, const std::string& name, std::vector<uint16_t> members) {
      image::ch_group_struct g;
      g.zone = 1;
      g.name = name;
      // Unused member slots must read as kNoChannel, so the array is filled before the given
      // members are copied over its front.
      g.members.fill(image::kNoChannel);
      // The member list must not be longer than the group's array; the copy does not check this.
      std::copy(members.begin(), members.end(), g.members.begin());
      channels.SetGroup(index, g);
    };
    group(5, "G5", {1, 0, 2000, image::kNoChannel, 1999});  // analog members; the others name no record
    group(6, "G6", {1, 4});                                 // one member is P25
    builder_.Channels(channels, database_);
  }

  // The sample contacts; with unterminatedAlpha_ a third selcall contact
  // whose name fills its field.
  void AddContacts() {
    image::T_EELists lists;
    testing_support::SampleContacts(lists);
    // With the flag set, the selcall list is replaced by three contacts. The third is a copy of
    // "Base" whose whole alpha field is 'A', so no terminator byte is left in it.
    if (unterminatedAlpha_) {
      image::rcm_eerom_selcall base = testing_support::SelcallContact(0x12, 0x34, 0x56, 0x78, "Base");
      image::rcm_eerom_selcall full = base;
      std::fill(std::begin(full.alpha), std::end(full.alpha), static_cast<uint8_t>('A'));
      // The list length is set before the entries, so all three positions, 0..2, are written.
      lists.SetListLen(image::ListSelcall, 3);
      lists.SetSelcall(base, 0);
      lists.SetSelcall(testing_support::SelcallContact(0x00, 0x00, 0xAB, 0xCD, "Car"), 1);
      lists.SetSelcall(full, 2);
    }
    builder_.Lists(lists, 2);
  }

  // Writes raw entry bytes straight into the image, bypassing the editor, to stand for what a
  // stored configuration contains; the editor picks them up at its next load.
  void Entry(int action, int slot, std::vector<uint8_t> bytes) {
    bytes.resize(image::kKeyFunctionEntrySize, 0);
    Image().WriteBlock(EntryAt(action, slot), bytes.data(), kWorking, image::kKeyFunctionEntrySize);
  }
  // Reads one whole entry back, padded to the same size as Words builds, so the two compare byte
  // for byte.
  std::vector<uint8_t> EntryBytes(int action, int slot) {
    std::vector<uint8_t> bytes(image::kKeyFunctionEntrySize);
    Image().ReadBlock(EntryAt(action, slot), bytes.data(), kWorking, image::kKeyFunctionEntrySize);
    return bytes;
  }
  // Returns the index of a function code in the line's offered list, or -1 when the line does not
  // offer it. That index, not the code, is what SelectFunction takes.
  int Position(int action, int slot, uint8_t code) {
    const KeyLine& line = Editor().Line(action, slot);
    const auto it = std::find(line.offered.begin(), line.offered.end(), code);
    return it == line.offered.end() ? -1 : static_cast<int>(it - line.offered.begin());
  }
  // Choosing a code the line does not offer passes -1, which leaves the line's function as it was
  // (see the last test).
  void Choose(int action, int slot, uint8_t code) {
    Editor().SelectFunction(action, slot, Position(action, slot, code));
  }

  ConfigBuilder builder_;
  msm::TES_MSMDatabase database_;
  // Each expected message is queued with ExpectMessage or ExpectOpenFile before the call that
  // shows it; Pending reports how many queued ones were never shown.
  ScriptedDialogs dialogs_;
  bool analog_ = true;
  // Read by AddContacts, so it must be set before that call.
  bool unterminatedAlpha_ = false;
  // Empty until the first Editor() call; tests that build their own editor never touch it.
  std::unique_ptr<UserInterfaceEditor> editor_;
};

// ---------------------------------------------------------------------------
// One path for OK and the headless check

TEST_F(UserInterfaceEditorTest, ASettledConfigurationIsStoredUnchangedWithoutAPrompt) {
  // Zones on, channels and contacts together give a configuration that references real records, so
  // nothing is reset at load.
  ZonesOn();
  AddChannels();
  AddContacts();
  const std::vector<uint8_t> before = Bytes();
  // The headless check loads, validates and stores in one call without showing the editor; on the
  // settled image it must not change a byte.
  EXPECT_TRUE(Editor().ValidateAndStore());
  EXPECT_EQ(Differences(Bytes(), before), std::vector<int32_t>{});
  // The same editor is run again to show that a second load and store leaves the image as it is.
  EXPECT_TRUE(Editor().ValidateAndStore()) << "a second run on the same editor";
  EXPECT_EQ(Differences(Bytes(), before), std::vector<int32_t>{});
  EXPECT_TRUE(dialogs_.Prompts().empty());
}

TEST_F(UserInterfaceEditorTest, ABlankImageLoadsDefaultsAndStoresThemSilently) {
  ConfigBuilder blank;  // every byte 0xFF
  // Only the image is set in this context; a blank image needs neither the MSM database nor the
  // analog feature.
  UserInterfaceContext context;
  context.image = &blank.Image();
  UserInterfaceEditor editor(context);
  // Loading an all-0xFF image must fall back to defaults without any dialog; the expectations
  // below list those defaults.
  editor.Show();
  EXPECT_TRUE(dialogs_.Prompts().empty());
  EXPECT_FALSE(editor.ZonesOn());
  EXPECT_EQ(editor.InactivityTimeout(), 30);
  EXPECT_EQ(editor.EmergencyFunctionHold(), 3);
  EXPECT_EQ(editor.EmergencyKeyHold(), 0) << "255: the radio's default hold time";
  EXPECT_EQ(editor.LoneWorkerPrompt(), 10);
  EXPECT_EQ(editor.LoneWorkerActivation(), 10);
  EXPECT_FALSE(editor.OptionOn("chkCustomLogo"));
  EXPECT_EQ(editor.Line(kPress, 0).function, 0) << "code 255 shows as -- None --";
  EXPECT_EQ(editor.Hook().onHook, 0);
  EXPECT_EQ(editor.Hook().offHook, 0);

  // Ok stores the loaded defaults, so the blank bytes below are replaced by real values.
  ASSERT_TRUE(editor.Ok());
  image::EEPROM& image = blank.Image();
  // Version 5 is written with the menu bitmap; MenuTreeNormalisesAtLoadAndForcesBitsAtStore shows
  // that any other version loads the default bitmap.
  EXPECT_EQ(image.ReadWord(image::kMenuEnableVersionAddr, kWorking), 5);
  // Bytes 77, 51, 52, 717 and 718 hold the inactivity timeout, the two emergency hold times and
  // the two lone-worker times. Key hold 0 is stored as 255.
  EXPECT_EQ(image.ReadByte(77, kWorking), 30);
  EXPECT_EQ(image.ReadByte(51, kWorking), 3);
  EXPECT_EQ(image.ReadByte(52, kWorking), 255);
  EXPECT_EQ(image.ReadByte(717, kWorking), 10);
  EXPECT_EQ(image.ReadByte(718, kWorking), 10);
  EXPECT_EQ(image.ReadByte(716, kWorking), 0xFF);
  // A press code of 255 loads as "-- None --" and is stored as code 0 in each of these slots.
  for (int slot : {0, 10, 17, 23}) EXPECT_EQ(image.ReadByte(EntryAt(kPress, slot), kWorking), 0) << slot;
  EXPECT_EQ(image.ReadByte(EntryAt(kPress, 24), kWorking), kFunctionDialDtmf)
      << "the lone-worker list has no -- None --: its first function";
  EXPECT_EQ(image.ReadWord(EntryAt(kPress, 24) + image::kKeyEntryParam2Offset, kWorking), 0);
  EXPECT_EQ(image.ReadDword(image::kCustomLogoCheckAddr, kWorking), 0xFFFFFFFFu) << "the logo is off: its area is kept";
  // Each of these addresses lies outside the areas the editor writes; any of them losing its 0xFF
  // would mean a store ran past its area.
  for (int32_t after : {252, 404, 719, 1904, 2368})
    EXPECT_EQ(image.ReadByte(after, kWorking), 0xFF) << "nothing past the editor's areas, at " << after;
  EXPECT_TRUE(dialogs_.Prompts().empty());
}

// ---------------------------------------------------------------------------
// Exact bytes of every area

TEST_F(UserInterfaceEditorTest, EveryAreaIsStoredFromTheControls) {
  // Zones on lets the recall keys below choose a zone as well as a channel.
  ZonesOn();
  AddChannels();
  AddContacts();
  // Logo off, other bits to carry.
  builder_.Field(ImageField::AlarmInPinOptions, 0).Field(ImageField::CustomLogoEnabled, 0);
  builder_.Field(ImageField::AlarmInPinActiveLow, 1).Field(ImageField::SwitchOnOptions, 0x80);
  builder_.Field(ImageField::SelcallRxOptions, 0x00);
  UserInterfaceEditor& e = Editor();
  e.Show();
  ASSERT_EQ(e.ZoneTree().size(), 2u) << "the disabled zone is not offered";

  // Menu: Beep Level alone checked stores its parents as well.
  e.SetMenuChecked(18, true);
  // A nonzero timeout below 3 becomes 3, so 2 is read back as 3 at byte 77.
  e.SetInactivityTimeout(2);
  // Recall on F1 press: zone South, channel S1.
  Choose(kPress, 0, kFunctionRecall);
  // Column 0 is the zone; picking South (index 1) refills column 1 with South's channels and
  // groups.
  e.SelectParam(kPress, 0, 0, 1);
  ASSERT_EQ(e.Line(kPress, 0).params[1].items, (std::vector<std::string>{"S1", "G5", "G6"}));
  // Dial selcall on F2 press: "0000ABCD : Car", with confirm.
  Choose(kPress, 1, kFunctionDialSelcall);
  // Contacts come first, then the separator, then "Alarm Send Selcall", so Alarm Send sits at
  // index 3.
  ASSERT_EQ(e.Line(kPress, 1).params[0].items,
            (std::vector<std::string>{"12345678 : Base", "0000ABCD : Car", std::string(kSelcallSeparator),
                                      "Alarm Send Selcall"}));
  e.SelectParam(kPress, 1, 0, 1);
  e.Line(kPress, 1).confirm = true;
  // Recall, dial selcall on F3 hold: North, N2, Alarm Send Selcall.
  Choose(kHold, 2, kFunctionRecallDialSelcall);
  // Columns are zone, channel and selcall: North, N2 (index 1) and Alarm Send Selcall (index 3).
  e.SelectParam(kHold, 2, 0, 0);
  e.SelectParam(kHold, 2, 1, 1);
  e.SelectParam(kHold, 2, 2, 3);
  // Recall, DTMF on the lone-worker action.
  Choose(kPress, 24, kFunctionRecallDtmf);
  // Recall - save on F1 hold: defaults to "F1 - press" (a recall key), Same Zone.
  Choose(kHold, 0, kFunctionRecallSave);
  // Column 1 of "Recall - save" takes its second choice, which is stored in byte 1 of the entry.
  e.SelectParam(kHold, 0, 1, 1);
  // Emergency on VOK300 Emerg. press.
  Choose(kPress, 18, kFunctionEmergency);
  // Hook: On Hook recall South/S1 and beep; Off Hook DTMF on next PTT and a timeout.
  e.SetOnHookOption(kOnHookRecall, true);
  // The On Hook recall takes South's first item, S1, as its channel.
  e.Hook().recallZone = 1;
  e.Hook().recallChannel = 0;
  // 0x20 together with kOnHookRecall gives the 0x60 that is expected in the On Hook word below.
  e.SetOnHookOption(0x20, true);
  e.SetOffHookOption(kOffHookDtmfNextPtt, true);
  e.Hook().dtmfNextPtt = 0;
  e.SetOffHookOption(kOffHookTimeout, true);
  // 254 minutes is the largest timeout the editor stores; it is stored in seconds.
  e.Hook().timeoutMinutes = 254;
  e.SetEmergencyFunctionHold(7);
  e.SetEmergencyKeyHold(0);
  e.SetOption("chkQuietMemMod", true);
  e.SetOption("chkEnablePrgKeyInMenu", false);
  e.SetOption("cmbChannelOrder", false);  // item 0: up key selects the previous channel
  e.SetOption("chkClearQuietOnChannelRecall", true);
  e.SetLoneWorkerPromptOn(true);
  // 181 is above the 1..180 range, so the stored prompt time falls back to 10.
  e.SetLoneWorkerPrompt(181);
  e.SetLoneWorkerActivation(45);
  e.SetLoneWorkerResetKey(1);

  ASSERT_TRUE(e.Ok());
  EXPECT_TRUE(dialogs_.Prompts().empty());
  image::EEPROM& image = Image();
  EXPECT_EQ(image.ReadByte(77, kWorking), 3);
  image::MenuEnableBitmap menu = image::MenuEnableBitmap::Read(image, kWorking);
  // Only bits 12, 40 and 56 may be set: the Beep Level item checked above and its parents. Every
  // other flag is expected clear after the store.
  for (int bit = 0; bit < image::kMenuEnableFlagCount; ++bit)
    EXPECT_EQ(menu.Flag(bit), bit == 12 || bit == 40 || bit == 56) << bit;
  // The channel word at offset 2 is the channel's index plus one, little-endian: S1 is channel 2,
  // so the word is 3.
  EXPECT_EQ(EntryBytes(kPress, 0), Words({9, 0, 3, 0})) << "channel 2 + 1";
  // Contact position 1 (Car) is the word at offset 4; the confirm flag 1 is at offset 6.
  EXPECT_EQ(EntryBytes(kPress, 1), Words({10, 0, 0, 0, 1, 0, 1, 0}));
  // N2 is channel 1, so the channel word is 2. The selcall word is 3, Alarm Send Selcall's list
  // position. Offset 6 stays 0 because confirm was never set.
  EXPECT_EQ(EntryBytes(kHold, 2), Words({12, 1, 2, 0, 3, 0, 0, 0})) << "N2, alarm send selcall, no confirm";
  EXPECT_EQ(EntryBytes(kPress, 24), Words({13, 0, 1, 0, 0, 0})) << "first analog zone and channel, first DTMF ID";
  // The target word at offset 4 holds 120 for the default target, and byte 1 the column-1 choice
  // made above.
  EXPECT_EQ(EntryBytes(kHold, 0), Words({32, 1, 0, 0, 120, 0}));
  EXPECT_EQ(EntryBytes(kPress, 18), Words({26}));
  // The On Hook word lives in the press entry of slot 10: flags 0x60, then S1's channel word 2 + 1
  // = 3.
  EXPECT_EQ(EntryBytes(kPress, 10), Words({0x60, 0, 3, 0}));
  // The Off Hook word lives in the hold entry of slot 10: 0x90 is DTMF on next PTT plus timeout,
  // and 254 × 60 = 15240 = 0x3B88 seconds is stored low byte first at offset 6.
  EXPECT_EQ(EntryBytes(kHold, 10), Words({0x90, 0, 0, 0, 0, 0, 0x88, 0x3B})) << "254 minutes in seconds";
  EXPECT_EQ(image.ReadByte(51, kWorking), 7);
  EXPECT_EQ(image.ReadByte(52, kWorking), 255);
  EXPECT_EQ(image.ReadByte(36, kWorking), 0x81);
  EXPECT_EQ(image.ReadByte(39, kWorking) & 0x01, 0x01);
  EXPECT_EQ(image.ReadByte(40, kWorking) & 0x20, 0x20);
  EXPECT_EQ(image.ReadByte(43, kWorking), 0x0C);
  EXPECT_EQ(image.ReadByte(501, kWorking), 0x20);
  EXPECT_EQ(image.ReadByte(716, kWorking), 0xFE) << "prompt on, any key; the other bits carried";
  EXPECT_EQ(image.ReadByte(717, kWorking), 10);
  EXPECT_EQ(image.ReadByte(718, kWorking), 45);
}

TEST_F(UserInterfaceEditorTest, TheCustomLogoIsCheckedAtLoadAndStoredWithItsCheckWord) {
  std::vector<uint8_t> logo(image::kCustomLogoSize);
  // A byte pattern that is easy to recompute; byte 1 is 7, which the last check of this test reads
  // back.
  for (size_t i = 0; i < logo.size(); ++i) logo[i] = static_cast<uint8_t>(i * 7);
  Image().WriteBlock(image::kCustomLogoAddr, logo.data(), kWorking, image::kCustomLogoSize);
  // The check word is the complement of a CRC-32 started from 0. The load accepts the logo only
  // when this word matches.
  Image().WriteDword(image::kCustomLogoCheckAddr, ~image::Crc32Update(logo.data(), logo.size(), 0), kWorking);
  builder_.Field(ImageField::AlarmInPinOptions, 0).Field(ImageField::CustomLogoEnabled, 1);
  const std::vector<uint8_t> before = Bytes();
  EXPECT_TRUE(Editor().ValidateAndStore());
  // A valid logo loads and is stored unchanged, check word included.
  EXPECT_EQ(Differences(Bytes(), before), std::vector<int32_t>{}) << "a valid logo is written back as it was";
  EXPECT_TRUE(std::equal(logo.begin(), logo.end(), Editor().Logo().begin()));

  // A check word made with the other initial value does not match.
  Image().WriteDword(image::kCustomLogoCheckAddr, ~image::Crc32Update(logo.data(), logo.size(), 0xFFFFFFFF), kWorking);
  // A CRC started from 0xFFFFFFFF gives a different word, so this load rejects the logo and
  // reports it before the store.
  dialogs_.ExpectMessage(
      "Your configuration contains an invalid image set as custom logo.\n Disabling Custom Logo "
      "checkbox.\n");
  EXPECT_TRUE(Editor().ValidateAndStore());
  // After the logo is disabled, byte 43 reads 0x08; the import test below sees bit 0x08 clear once
  // the logo is on.
  EXPECT_EQ(Image().ReadByte(43, kWorking), 0x08);
  // The rejected logo is not kept in the editor: its buffer is all zeros.
  EXPECT_TRUE(std::all_of(Editor().Logo().begin(), Editor().Logo().end(), [](uint8_t b) { return b == 0; }))
      << "nothing of the earlier logo is kept";
  // Disabling the logo changes only the option and the editor's buffer; the pixels in the image
  // stay where they were.
  EXPECT_EQ(Image().ReadByte(image::kCustomLogoAddr + 1, kWorking), 7) << "the logo area is left alone";
}

TEST_F(UserInterfaceEditorTest, AnImportedLogoIsStoredWithItsCheckWordWhenTheLogoIsOn) {
  testing_support::TempDir dir;
  // The pixel bytes go into a BMP file, and the expected logo is computed from the same bytes with
  // the same converter the import uses.
  std::vector<uint8_t> pixels(formats::kLogoBytes);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 13 + 1);
  const std::string path = dir.File("logo.bmp");
  {
    std::ofstream out(path, std::ios::binary);
    out << LogoBmp(pixels);
  }
  std::array<uint8_t, formats::kLogoBytes> expected{};
  formats::TBMPobj().ConvertToLogo(std::span<const uint8_t, formats::kLogoBytes>(pixels.data(), formats::kLogoBytes),
                                   expected);
  // Show runs before the import so that the import works on a loaded editor.
  Editor().Show();
  dialogs_.ExpectOpenFile(path);
  Editor().ImportCustomLogo();
  EXPECT_EQ(Editor().Logo(), expected);

  // With the logo off the import waits: the logo area is not written.
  ASSERT_TRUE(Editor().Ok());
  // The logo is off, so Ok leaves the check word at 0xFFFFFFFF even though a logo was imported.
  EXPECT_EQ(Image().ReadDword(image::kCustomLogoCheckAddr, kWorking), 0xFFFFFFFFu);
  // Show reloads from the image, so the logo is imported again before it is switched on.
  Editor().Show();
  dialogs_.ExpectOpenFile(path);
  Editor().ImportCustomLogo();
  Editor().SetOption("chkCustomLogo", true);
  ASSERT_TRUE(Editor().Ok());
  std::vector<uint8_t> stored(image::kCustomLogoSize);
  Image().ReadBlock(image::kCustomLogoAddr, stored.data(), kWorking, image::kCustomLogoSize);
  EXPECT_TRUE(std::equal(stored.begin(), stored.end(), expected.begin()));
  // With the logo on, the imported bytes are stored together with the complement of their CRC-32
  // from 0.
  EXPECT_EQ(Image().ReadDword(image::kCustomLogoCheckAddr, kWorking),
            ~image::Crc32Update(expected.data(), expected.size(), 0));
  EXPECT_EQ(Image().ReadByte(43, kWorking) & 0x08, 0);
}

TEST_F(UserInterfaceEditorTest, ALogoFileThatCannotBeReadIsReportedAndChangesNothing) {
  testing_support::TempDir dir;
  Editor().Show();
  // A cancelled file dialog (no path) ends the import quietly.
  dialogs_.ExpectOpenFile(std::nullopt);
  Editor().ImportCustomLogo();
  // A path that cannot be opened gives one warning titled "Error: Importing Custom Logo".
  dialogs_.ExpectOpenFile(dir.File("missing.bmp"))
      .ExpectMessage("Can't open, file may be open in another program", DialogResult::Ok,
                     "Error: Importing Custom Logo");
  Editor().ImportCustomLogo();
  // Three prompts: the cancelled open dialog, the second open dialog and the warning.
  ASSERT_EQ(dialogs_.Prompts().size(), 3u);
  EXPECT_EQ(dialogs_.Prompts()[0].file.filter, "BMP (monochrome bitmap)|*.bmp");
  EXPECT_EQ(dialogs_.Prompts()[0].caption, "Select file to Import Custom Logo from");
  EXPECT_EQ(dialogs_.Prompts()[0].file.defaultName, "ZYL_Com_128x64.bmp");
  EXPECT_EQ(dialogs_.Prompts()[2].icon, platform::DialogIcon::Warning);
}

// ---------------------------------------------------------------------------
// Menu tree

TEST_F(UserInterfaceEditorTest, MenuTreeNormalisesAtLoadAndForcesBitsAtStore) {
  // Each case writes a bitmap with only the listed bits set and lists the bits that must be set
  // after the store.
  struct Case {
    const char* what;
    std::vector<int> bits;      // set in the image
    std::vector<int> expected;  // set after OK
  };
  const std::vector<Case> cases = {
      {"Settings without children", {12}, {}},
      {"Services off, Send Msg on", {104}, {}},
      {"Settings and Alert Level without grandchildren, Speaker", {12, 40, 45}, {12, 45}},
      {"forced bits cleared, others kept", {4, 5, 46, 97, 120, 143}, {5, 120, 143}},
      {"MDC/Selcall ID from either bit", {12, 44, 76}, {12, 44, 76, 79}},
      {"Lone Worker", {12, 59}, {12, 59}},
  };
  // One editor serves every case; each ValidateAndStore loads the bitmap written just before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    image::MenuEnableBitmap menu;
    // The bitmap is cleared first because a default-constructed MenuEnableBitmap is compared below
    // as the default bitmap, so its flags are not taken to be zero.
    menu.flags.fill(0);
    for (int bit : c.bits) menu.SetFlag(bit, true);
    menu.Write(Image(), kWorking);
    ASSERT_TRUE(Editor().ValidateAndStore());
    const image::MenuEnableBitmap stored = image::MenuEnableBitmap::Read(Image(), kWorking);
    std::vector<int> set;
    for (int bit = 0; bit < image::kMenuEnableFlagCount; ++bit)
      if (stored.Flag(bit)) set.push_back(bit);
    EXPECT_EQ(set, c.expected);
  }
  // A version other than 5 loads the default bitmap.
  image::WriteField(Image(), ImageField::MenuEnableVersion, 4, kWorking);
  // Shown after the version was set to 4, so the tree comes from the default bitmap and not from
  // the last case's bits.
  Editor().Show();
  EXPECT_TRUE(Editor().MenuChecked(0));
  EXPECT_EQ(Editor().IsLoneWorkerMenuItemSet(), image::MenuEnableBitmap{}.Flag(image::kLoneWorkerMenuFlag));
}

TEST_F(UserInterfaceEditorTest, ClearingTheLoneWorkerItemTouchesOnlyItsBit) {
  image::MenuEnableBitmap menu;
  menu.flags.fill(0);
  for (int bit : {0, 12, 45, 59, 130}) menu.SetFlag(bit, true);
  menu.Write(Image(), kWorking);
  Editor().Show();
  EXPECT_TRUE(Editor().IsLoneWorkerMenuItemSet());
  // The clear writes to the image at once: the bitmap read back below was never stored through Ok
  // or ValidateAndStore.
  Editor().clearLoneWorkerMenuItem();
  EXPECT_FALSE(Editor().IsLoneWorkerMenuItemSet());
  EXPECT_FALSE(Editor().MenuChecked(kLoneWorkerMenuNode));
  menu.SetFlag(59, false);
  // Only bit 59 changes; bits 0, 12, 45 and 130 read back as they were written.
  EXPECT_EQ(image::MenuEnableBitmap::Read(Image(), kWorking).flags, menu.flags);
}

// ---------------------------------------------------------------------------
// Load messages and stale references

TEST_F(UserInterfaceEditorTest, StaleAndInvalidReferencesAreReportedInOrder) {
  ZonesOn();
  AddChannels();
  // A channel word holds the channel index plus one, so 4 names channel 3 and 0 names none (-1).
  Entry(kPress, 0, {9, 0, 4, 0});         // channel 3: its zone is disabled
  Entry(kPress, 1, {9, 0, 0, 0});         // no channel
  Entry(kPress, 2, {12, 0, 0xFF, 0xFF});  // 65534
  Entry(kHold, 3, {13, 0, 0xD1, 0x07});   // 2000
  Entry(kPress, 5, {9, 0, 5, 0});         // channel 4: no record
  // Emergency (26) on the hold of slots 6 and 19 and on both press and hold of slot 7: the load
  // reports these two cases in two grouped messages.
  Entry(kHold, 6, {26});
  Entry(kPress, 7, {26});
  Entry(kHold, 7, {5});
  Entry(kHold, 19, {26});
  // The On Hook word in press slot 10 recalls channel 3, whose zone is disabled, so it is reset
  // like the keys.
  Entry(kPress, 10, {0x40, 0, 4, 0});  // On Hook recall of channel 3
  // The messages follow the load's order: press slots 0, 1, 2 and 5, the On Hook word in slot 10,
  // then the hold in slot 3 (0x07D1 = 2001, minus one = 2000), then the two Emergency reports.
  dialogs_.ExpectMessage("Zone/channel assignment no longer exists for recall channel on key F1 (RH) Press - resetting")
      .ExpectMessage("ERROR: Recall-type has invalid channel number [-1]")
      .ExpectMessage("ERROR: Recall-type has invalid channel number [65534]")
      .ExpectMessage("Zone/channel assignment no longer exists for recall channel on key F1 (VOK) Press - resetting")
      .ExpectMessage("Zone/channel assignment no longer exists for recall channel on Hook  - resetting")
      .ExpectMessage("ERROR: Recall-type has invalid channel number [2000]")
      .ExpectMessage(
          "Your configuration contains Emergency function assigned to a key Hold operation.\nThis is no "
          "longer supported, disabling:\nVOK800: F2 (VOK)\nVOK300: F1 (VOK300)\n")
      .ExpectMessage(
          "Your configuration contains a key Hold function for a key whose key Press function is the "
          "Emergency function.\nThis is no longer supported, disabling:\nF3 (VOK)\n");
  Editor().Show();
  // Every queued message was shown, none extra.
  EXPECT_EQ(dialogs_.Pending(), 0u);
  // A reported key starts at the first entry of its columns.
  EXPECT_EQ(Editor().Line(kPress, 0).params[0].selected, 0);
  EXPECT_EQ(Editor().Line(kPress, 0).params[1].selected, 0);
  EXPECT_EQ(Editor().Line(kHold, 7).offered.size(), 1u) << "a hold under an Emergency press offers -- None -- alone";
}

// A recall key whose zone holds no channel, or with no zone left to choose,
// has nothing to recall: it is refused like the other refusals, and the
// key stays as stored.
TEST_F(UserInterfaceEditorTest, ARecallKeyOfAZoneWithoutChannelsOrOfNoZoneIsRefused) {
  // One zone is enabled but holds no channel, and the channel store is empty, so key F1's recall
  // of channel 0 has nothing to point at.
  ZonesOn();
  image::ZoneData zones(50);
  zones.Enable(4);  // enabled, but no channel lies in it
  builder_.Zones(zones);
  image::ChData none(2000);
  builder_.Channels(none, database_);
  Entry(kPress, 0, {9, 0, 1, 0});
  const std::vector<uint8_t> before = Bytes();
  // The load first reports the reset, then the check refuses the key in one "User Interface"
  // dialog.
  dialogs_.ExpectMessage("Zone/channel assignment no longer exists for recall channel on key F1 (RH) Press - resetting")
      .ExpectMessage("Invalid Recall zone/channel for key F1 (RH) Press\r\n", DialogResult::Ok, "User Interface");
  EXPECT_FALSE(Editor().ValidateAndStore()) << "the check before a write fails on it";
  EXPECT_EQ(Differences(Bytes(), before), std::vector<int32_t>{});

  image::ZoneData disabled(50);
  // Replacing the zones with an all-disabled set leaves no zone to choose; the refusal is the
  // same.
  builder_.Zones(disabled);  // no enabled zone at all
  const std::vector<uint8_t> noZones = Bytes();
  dialogs_.ExpectMessage("Zone/channel assignment no longer exists for recall channel on key F1 (RH) Press - resetting")
      .ExpectMessage("Invalid Recall zone/channel for key F1 (RH) Press\r\n", DialogResult::Ok, "User Interface");
  EXPECT_FALSE(Editor().ValidateAndStore());
  EXPECT_EQ(Differences(Bytes(), noZones), std::vector<int32_t>{});
}

// A new configuration, with neither zones nor channels to recall, passes
// the check before a write untold: none of its keys recalls.
TEST_F(UserInterfaceEditorTest, ANewConfigurationPassesTheCheckBeforeAWrite) {
  // A freshly built default image holds no recall key, so no zone or channel check can fail.
  image::BuildDefaultImage(Image(), 0x3900, 0xE0, 2);
  EXPECT_TRUE(Editor().ValidateAndStore());
  EXPECT_TRUE(dialogs_.Prompts().empty());
}

TEST_F(UserInterfaceEditorTest, BadEntriesLoadAsDefinedChoices) {
  // Zones off makes each recall or dial list a single column of channels or contacts.
  ZonesOff();
  AddChannels();
  AddContacts();
  Entry(kPress, 0, {48, 5, 5, 5, 5, 5, 5, 5});        // above the catalogue
  Entry(kPress, 1, {11, 0, 0, 0, 9, 0});              // DTMF position beyond the list
  Entry(kPress, 2, {32, 0, 0, 0, 0xE8, 0x03});        // To-key address 1000: in no row
  Entry(kPress, 3, {10, 0, 0, 0, 2, 0});              // the separator's position
  Entry(kPress, 11, {5, 1, 2, 3, 4, 5, 6, 7, 8, 9});  // Scan carries nothing
  Entry(kPress, 24, {12, 0, 3, 0, 1, 0, 1, 0});       // lone worker: offset 6 never read
  Editor().Show();
  // An unknown code loads as code 0, "-- None --".
  EXPECT_EQ(Editor().Line(kPress, 0).Code(), 0);
  // A position past the end of its list loads with no choice (-1), but the raw position is kept
  // for the store (checked below).
  EXPECT_EQ(Editor().Line(kPress, 1).params[0].selected, -1);
  EXPECT_EQ(Editor().Line(kPress, 2).params[0].selected, -1);
  EXPECT_EQ(Editor().Line(kPress, 3).params[0].selected, -1);
  EXPECT_FALSE(Editor().Line(kPress, 24).confirm);
  // The "Recall - save" without a target is refused.
  dialogs_.ExpectMessage("F3 (RH) save to key must specify key with a recall function\r\n", DialogResult::Ok,
                         "User Interface");
  const std::vector<uint8_t> before = Bytes();
  // Only the save-to-key line with address 1000 is refused, and Ok then writes nothing.
  EXPECT_FALSE(Editor().Ok());
  EXPECT_EQ(Differences(Bytes(), before), std::vector<int32_t>{});
  // Setting that line to None removes the refusal, so the second Ok stores.
  Choose(kPress, 2, kFunctionNone);
  ASSERT_TRUE(Editor().Ok());
  EXPECT_EQ(EntryBytes(kPress, 0), Words({0}));
  EXPECT_EQ(EntryBytes(kPress, 1), Words({11, 0, 0, 0, 9, 0})) << "an ID without a choice keeps its position";
  EXPECT_EQ(EntryBytes(kPress, 3), Words({10, 0, 0, 0, 2, 0}));
  // Scan carries no parameters, so its stored entry is the code followed by zeros.
  EXPECT_EQ(EntryBytes(kPress, 11), Words({5}));
  // The lone-worker entry keeps S1 and Car, while the byte at offset 6 is written as 0.
  EXPECT_EQ(EntryBytes(kPress, 24), Words({12, 0, 3, 0, 1, 0, 0, 0})) << "S1, Car; no confirm";
}

TEST_F(UserInterfaceEditorTest, ValuesOutsideTheirRangesLoadAsTheirDefaults) {
  // Each value is written into the image and then loaded, so every row below is one load.
  auto load = [this](ImageField field, uint8_t value) {
    builder_.Field(field, value);
    Editor().Show();
  };
  // Lone-worker prompt and activation times keep 1..180; 0 and anything above 180 load as 10.
  for (auto [stored, shown] : std::vector<std::pair<int, int>>{{0, 10}, {181, 10}, {255, 10}, {180, 180}, {1, 1}}) {
    load(ImageField::LoneWorkerPromptMinutes, static_cast<uint8_t>(stored));
    EXPECT_EQ(Editor().LoneWorkerPrompt(), shown) << stored;
    load(ImageField::LoneWorkerActivationSeconds, static_cast<uint8_t>(stored));
    EXPECT_EQ(Editor().LoneWorkerActivation(), shown) << stored;
  }
  // The emergency function hold loads 0 as 1 and anything above 10 as the default 3.
  for (auto [stored, shown] : std::vector<std::pair<int, int>>{{0, 1}, {10, 10}, {11, 3}, {255, 3}}) {
    load(ImageField::EmergencyFunctionHold, static_cast<uint8_t>(stored));
    EXPECT_EQ(Editor().EmergencyFunctionHold(), shown) << stored;
  }
  // The emergency key hold keeps 0..10; anything above loads as 0.
  for (auto [stored, shown] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {10, 10}, {11, 0}, {255, 0}}) {
    load(ImageField::EmergencyKeyHold, static_cast<uint8_t>(stored));
    EXPECT_EQ(Editor().EmergencyKeyHold(), shown) << stored;
  }
  // The inactivity timeout keeps 0 and 3..250, raises 1 and 2 to 3, and loads anything above 250
  // as 30.
  for (auto [stored, shown] : std::vector<std::pair<int, int>>{{0, 0}, {1, 3}, {2, 3}, {250, 250}, {251, 30}}) {
    load(ImageField::MenuInactivityTimeout, static_cast<uint8_t>(stored));
    EXPECT_EQ(Editor().InactivityTimeout(), shown) << stored;
  }
  // Off-hook timeout in seconds; the editor stores up to 254 minutes.
  for (auto [seconds, minutes] : std::vector<std::pair<int, int>>{
           {0, 10}, {59, 10}, {60, 1}, {90, 2}, {3601, 60}, {15240, 254}, {15241, 10}, {65535, 10}}) {
    // Seconds are rounded to whole minutes (90 gives 2, 3601 gives 60). Below one minute or above
    // 254 minutes, the timeout loads as 10.
    Entry(kHold, 10, Words({kOffHookTimeout, 0, 0, 0, 0, 0, seconds & 0xFF, seconds >> 8}));
    Editor().Show();
    EXPECT_EQ(Editor().Hook().timeoutMinutes, minutes) << seconds;
  }
  // The last row loaded 65535 seconds, so the timeout is 10 minutes and is stored as 600 = 0x0258
  // seconds.
  ASSERT_TRUE(Editor().Ok());
  EXPECT_EQ(EntryBytes(kHold, 10), Words({kOffHookTimeout, 0, 0, 0, 0, 0, 0x58, 0x02}));
  EXPECT_TRUE(dialogs_.Prompts().empty());
}

TEST_F(UserInterfaceEditorTest, HookWordsAndExclusivePairsLoadDeterministically) {
  // An erased On Hook word with a zero Off Hook word: the erased word is kept, with its options
  // masked to 0x7F.
  Entry(kPress, 10, {0xFF, 0xFF});
  Entry(kHold, 10, {0, 0});
  // The channel word of that entry is 0, so the recall channel is -1. The recall option is then
  // dropped with the second message.
  dialogs_.ExpectMessage("ERROR: Recall for Hook has invalid channel number [-1]")
      .ExpectMessage("You must add a channel to use as a Recall channel before checking this option.");
  Editor().Show();
  // Scan and Enter Quiet exclude each other, and the load keeps scan. Without a channel, recall is
  // cleared too.
  EXPECT_EQ(Editor().Hook().onHook, 0x7F & ~kOnHookEnterQuiet & ~kOnHookRecall)
      << "one erased word alone is kept; the scan option wins; no channel for a recall";
  // With both words erased, neither is taken as options: both load as 0.
  Entry(kPress, 10, {0xFF, 0xFF});
  Entry(kHold, 10, {0xFF, 0xFF});
  Editor().Show();
  EXPECT_EQ(Editor().Hook().onHook, 0) << "both erased: no hook options";
  EXPECT_EQ(Editor().Hook().offHook, 0);
  Entry(kPress, 10, {0});
  // Stop Scan and Exit Quiet exclude each other; at load Stop Scan is kept.
  Entry(kHold, 10, {kOffHookStopScan | kOffHookExitQuiet | kOffHookAniNextPtt});
  Editor().Show();
  EXPECT_EQ(Editor().Hook().offHook, kOffHookStopScan | kOffHookAniNextPtt);
  // Setting Exit Quiet through the editor clears Stop Scan instead.
  Editor().SetOffHookOption(kOffHookExitQuiet, true);
  EXPECT_EQ(Editor().Hook().offHook, kOffHookExitQuiet | kOffHookAniNextPtt);
  dialogs_.ExpectMessage("You must add a DTMF contact to use before checking this option.");
  // With no DTMF contact the option is refused with a message and stays clear.
  Editor().SetOffHookOption(kOffHookDtmfNextPtt, true);
  EXPECT_EQ(Editor().Hook().offHook & kOffHookDtmfNextPtt, 0);
  AddContacts();
  // Show reloads from the image, so Exit Quiet chosen above is gone again and Stop Scan is back.
  Editor().Show();
  Editor().SetOffHookOption(kOffHookDtmfNextPtt, true);
  // DTMF and ANI on next PTT exclude each other, so setting DTMF clears ANI.
  EXPECT_EQ(Editor().Hook().offHook, kOffHookStopScan | kOffHookDtmfNextPtt) << "DTMF on next PTT clears ANI";
}

// ---------------------------------------------------------------------------
// Validation messages, Monitor and the result of the headless check

TEST_F(UserInterfaceEditorTest, RefusalsAreShownTogetherAndNothingIsStored) {
  ZonesOff();
  AddContacts();
  // A hold in slot 10 is the Off Hook word; its DTMF position 7 is past the sample contacts.
  Entry(kHold, 10, {kOffHookDtmfNextPtt, 0, 0, 0, 7, 0});  // DTMF position beyond the list
  // 0x06A4 = 1700, the address that the refusal below names as F1 hold, which holds no recall.
  Entry(kPress, 0, {32, 0, 0, 0, 0xA4, 0x06});             // save to F1 hold (1700), which has no recall
  builder_.Field(ImageField::MenuInactivityTimeout, 2);
  const std::vector<uint8_t> before = Bytes();
  // All refusals are joined with "\r\n" into one warning titled "User Interface".
  dialogs_.ExpectMessage(
      "F1 (RH) save to key must specify key with a recall function\r\nNo DTMF ID for Hook\r\n"
      "Invalid Emergency Button Hold-time - should be 0..10\r\n",
      DialogResult::Ok, "User Interface");
  Editor().Show();
  // 11 is outside 0..10, which adds the third line of the message.
  Editor().SetEmergencyFunctionHold(11);
  EXPECT_FALSE(Editor().Ok());
  EXPECT_EQ(Differences(Bytes(), before), std::vector<int32_t>{});
  // The refusal is shown with the warning icon.
  EXPECT_EQ(dialogs_.Prompts().back().icon, platform::DialogIcon::Warning);

  // The headless check answers false for a refusal of any kind.
  dialogs_.ExpectMessage("F1 (RH) save to key must specify key with a recall function\r\nNo DTMF ID for Hook\r\n");
  // ValidateAndStore reloads from the image, so the hold time 11 set only in the editor is gone,
  // and with it the third line.
  EXPECT_FALSE(Editor().ValidateAndStore());
  EXPECT_EQ(Differences(Bytes(), before), std::vector<int32_t>{});
  // Clearing the save-to-key entry leaves only the hook refusal, and that alone is still enough to
  // return false.
  Entry(kPress, 0, {0});
  dialogs_.ExpectMessage("No DTMF ID for Hook\r\n");
  EXPECT_FALSE(Editor().ValidateAndStore()) << "not only a failed save-to-key target";
  // Nothing was stored, so the timeout 2 written before the load is still at byte 77.
  EXPECT_EQ(Image().ReadByte(77, kWorking), 2);
}

TEST_F(UserInterfaceEditorTest, EachRefusalHasItsOwnText) {
  AddChannels();
  // Each case sets zones on or off, breaks one value after the load, and names the single line the
  // refusal must show.
  struct Case {
    const char* what;
    bool zonesOn;
    std::function<void(UserInterfaceEditor&)> edit;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no function chosen", false, [](UserInterfaceEditor& e) { e.Line(kPress, 5).function = -1; },
       "Invalid func for key F1 (VOK)\r\n"},
      {"hook recall without a channel", false,
       [](UserInterfaceEditor& e) {
         e.SetOnHookOption(kOnHookRecall, true);
         e.Hook().recallChannel = -1;
       },
       "Invalid Recall channel\r\n"},
      {"hook recall without a zone", true,
       [](UserInterfaceEditor& e) {
         e.SetOnHookOption(kOnHookRecall, true);
         e.Hook().recallZone = -1;
       },
       "Invalid Recall zone/channel\r\n"},
      // A recall key is refused in the hook's words, naming the key.
      {"recall key without a channel", false,
       [this](UserInterfaceEditor& e) {
         Choose(kPress, 1, kFunctionRecall);
         e.Line(kPress, 1).params[0].selected = -1;
       },
       "Invalid Recall channel for key F2 (RH) Press\r\n"},
      {"recall and dial key without a zone", true,
       [this](UserInterfaceEditor& e) {
         Choose(kHold, 2, kFunctionRecallDialSelcall);
         e.Line(kHold, 2).params[0].selected = -1;
       },
       "Invalid Recall zone/channel for key F3 (RH) Hold\r\n"},
      {"lone worker's recall without a channel of its zone", true,
       [this](UserInterfaceEditor& e) {
         Choose(kPress, 24, kFunctionRecallDtmf);
         e.Line(kPress, 24).params[1].selected = -1;
       },
       "Invalid Recall zone/channel for key Lone Worker Press\r\n"},
      {"key hold time", false, [](UserInterfaceEditor& e) { e.SetEmergencyKeyHold(11); },
       "Invalid Emergency Button Hold-time - should be 1..10\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Zones are set before Show because the wording depends on them: "Invalid Recall channel" with
    // zones off, "zone/channel" with zones on.
    Zones(c.zonesOn);
    const std::vector<uint8_t> before = Bytes();
    Editor().Show();
    // The edit is made after Show, so it reaches only the editor and not the image checked below.
    c.edit(Editor());
    dialogs_.ExpectMessage(c.message, DialogResult::Ok, "User Interface");
    EXPECT_FALSE(Editor().Ok());
    EXPECT_EQ(Differences(Bytes(), before), std::vector<int32_t>{});
  }
}

TEST_F(UserInterfaceEditorTest, MonitorOnAPressWithAHoldAsksAndCancelStoresNothing) {
  // Monitor (2) on the press of slot 5 with Scan (5) on its hold triggers a question, not a
  // refusal.
  Entry(kPress, 5, {2});
  Entry(kHold, 5, {5});
  builder_.Field(ImageField::MenuInactivityTimeout, 1);
  // The question asks for OK or Cancel; Cancel stops the store as a refusal would.
  const std::string question =
      "You have assigned Monitor to a key Press.\nSince Monitor is an 'active while pressed' function, the key Hold "
      "function will not be activated.";
  const std::vector<uint8_t> before = Bytes();
  dialogs_.ExpectMessage(question, DialogResult::Cancel, "User Interface");
  EXPECT_FALSE(Editor().ValidateAndStore());
  EXPECT_EQ(Differences(Bytes(), before), std::vector<int32_t>{});
  ASSERT_EQ(dialogs_.Prompts().size(), 1u);
  // The prompt offers exactly the OK and Cancel buttons.
  EXPECT_EQ(dialogs_.Prompts()[0].buttons, platform::kButtonOk | platform::kButtonCancel);

  // Answering OK lets the store go ahead with the hold kept as Scan, and the timeout of 1 stored
  // as 3.
  dialogs_.ExpectMessage(question, DialogResult::Ok, "User Interface");
  EXPECT_TRUE(Editor().ValidateAndStore());
  EXPECT_EQ(Image().ReadByte(77, kWorking), 3);
  EXPECT_EQ(EntryBytes(kHold, 5), Words({5}));
}

// ---------------------------------------------------------------------------
// Key editing

TEST_F(UserInterfaceEditorTest, EmergencyOnAPressEmptiesItsHoldAndAnotherFunctionRestoresIt) {
  Entry(kHold, 6, {5});  // VOK800 F2 hold: Scan
  Editor().Show();
  // Emergency on a press empties that key's hold line and says so once.
  dialogs_.ExpectMessage(
      "When Emergency is assigned to a key Press, there can be no assignment to key Hold - removing current "
      "assignment");
  Choose(kPress, 6, kFunctionEmergency);
  // While Emergency is on the press, the hold offers only code 0.
  EXPECT_EQ(Editor().Line(kHold, 6).offered, std::vector<uint8_t>{0});
  EXPECT_EQ(Editor().Line(kHold, 6).function, 0);
  // Another press function brings back the full offered list, but the hold stays at None: Scan is
  // not restored.
  Choose(kPress, 6, 16);  // Zone
  EXPECT_EQ(Editor().Line(kHold, 6).offered.size(), OfferedKeyFunctions(kHold, 6).count);
  EXPECT_EQ(Editor().Line(kHold, 6).function, 0);
  // Emergency on a hold line is refused whatever calls it.
  Editor().Line(kHold, 6).offered.push_back(kFunctionEmergency);
  // The code is pushed onto the offered list only to reach SelectFunction; SelectFunction itself
  // refuses Emergency on a hold.
  dialogs_.ExpectMessage("ERROR:  Can't have Emergency assigned to key Hold");
  Editor().SelectFunction(kHold, 6, static_cast<int>(Editor().Line(kHold, 6).offered.size()) - 1);
  EXPECT_EQ(Editor().Line(kHold, 6).function, 0);
}

TEST_F(UserInterfaceEditorTest, ChoosingAnotherZoneRefillsTheChannelsAndKeepsTheLoadedPosition) {
  ZonesOn();
  AddChannels();
  // Channel word 2 is channel 1, N2, the second channel of zone North.
  Entry(kPress, 0, {9, 0, 2, 0});  // N2: zone 0, position 1
  Editor().Show();
  const KeyLine& line = Editor().Line(kPress, 0);
  EXPECT_EQ(line.params[0].items, (std::vector<std::string>{"North", "South"}));
  EXPECT_EQ(line.params[1].items, (std::vector<std::string>{"N1", "N2"}));
  EXPECT_EQ(line.params[1].selected, 1);
  // Choosing South refills the channel column but keeps the position, 1, that was found at load,
  // which there is G5.
  Editor().SelectParam(kPress, 0, 0, 1);
  EXPECT_EQ(line.params[1].items, (std::vector<std::string>{"S1", "G5", "G6"}));
  EXPECT_EQ(line.params[1].selected, 1) << "the position found at load";
  Editor().SelectParam(kPress, 0, 1, 0);
  // There is no zone at index 2, so neither column changes.
  Editor().SelectParam(kPress, 0, 0, 2);  // no third zone: nothing changes
  EXPECT_EQ(line.params[1].selected, 0);
  EXPECT_EQ(line.params[0].selected, 1);
}

TEST_F(UserInterfaceEditorTest, AlarmSendSelcallSurvivesWithZonesOffAndOn) {
  AddChannels();
  AddContacts();
  // The same editor is reused; each ValidateAndStore reloads with the zone setting of its pass.
  for (bool zonesOn : {false, true}) {
    SCOPED_TRACE(zonesOn);
    Zones(zonesOn);
    // Alarm Send Selcall is list position 3 in both zone modes, so the entry must be stored back
    // unchanged.
    Entry(kPress, 5, {12, 1, 1, 0, 3, 0, 1, 0});
    ASSERT_TRUE(Editor().ValidateAndStore());
    EXPECT_EQ(EntryBytes(kPress, 5), Words({12, 1, 1, 0, 3, 0, 1, 0}));
    const KeyLine& line = Editor().Line(kPress, 5);
    // Alarm Send Selcall is the last item of the last column in both modes.
    EXPECT_EQ(line.params.back().items.back(), "Alarm Send Selcall");
  }
  EXPECT_TRUE(dialogs_.Prompts().empty());
}

TEST_F(UserInterfaceEditorTest, RowsFollowTheRadioSettingsAndGpioHoldsAreDropped) {
  // GPIO 1 is a function key, GPIO 0 is not.
  builder_.Field(ImageField::AuxConfigWord, 1u << 11);
  // Bits carried unchanged by the store; the test looks only at the key rows.
  builder_.Field(ImageField::AlarmInPinOptions, 0).Field(ImageField::CustomLogoEnabled, 0);
  builder_.Field(ImageField::AlarmInPinUse, 1);
  // Function 3 on press 14 and on hold 15: the press row is disabled but keeps its code, while the
  // hold row drops its function with one message.
  Entry(kPress, 14, {3});
  Entry(kHold, 15, {3});
  dialogs_.ExpectMessage("Found unsupported GPIO Hold Function in current configuration");
  Editor().Show();
  EXPECT_FALSE(Editor().Line(kPress, 14).enabled);
  EXPECT_EQ(Editor().Line(kPress, 14).Code(), 3) << "the stored function is still loaded";
  EXPECT_TRUE(Editor().Line(kHold, 15).enabled);
  EXPECT_FALSE(Editor().Line(kPress, 17).enabled);
  EXPECT_EQ(Editor().Line(kHold, 15).function, 0);
  // Ok writes the dropped hold as 0 and the disabled press row as it was loaded.
  ASSERT_TRUE(Editor().Ok());
  EXPECT_EQ(EntryBytes(kHold, 15), Words({0}));
  EXPECT_EQ(EntryBytes(kPress, 14), Words({3}));
}

TEST_F(UserInterfaceEditorTest, SaveTargetsNeedARecallFunction) {
  // 0x06EC = 1772, the address that the existing comment calls "Call - hold", which holds Recall
  // PRI (45), so the target is valid.
  Entry(kPress, 0, {32, 0, 0, 0, 0xEC, 0x06});  // F1 press saves to "Call - hold" (1772)
  Entry(kHold, 0, {32, 0, 0, 0, 0xEC, 0x06});   // F1 hold, the same row: the CALL press
  Entry(kPress, 13, {45});                      // Recall PRI
  Entry(kHold, 13, {45});
  // Both lines pass the check, but only the press line is stored back with its loaded address.
  ASSERT_TRUE(Editor().ValidateAndStore());
  EXPECT_EQ(EntryBytes(kPress, 0), Words({32, 0, 0, 0, 0xEC, 0x06}));
  // The hold line's target is written back as 192 (0xC0) even though both lines loaded 1772.
  EXPECT_EQ(EntryBytes(kHold, 0), Words({32, 0, 0, 0, 0xC0, 0x00})) << "192";
  // A target that itself saves is refused, though its name holds "Recall".
  Entry(kHold, 13, {32, 0, 0, 0, 0xC0, 0x00});
  // Hold 13 now holds a save-to-key function itself, so F1 press's target no longer counts as a
  // recall.
  dialogs_.ExpectMessage("F1 (RH) save to key must specify key with a recall function\r\n");
  EXPECT_FALSE(Editor().ValidateAndStore());
}

TEST_F(UserInterfaceEditorTest, RecallListsHoldAnalogChannelsAndGroups) {
  AddChannels();
  // Each call chooses the function again on F1 press and returns the items of one column.
  auto items = [this](int code, int column) {
    Choose(kPress, 0, static_cast<uint8_t>(code));
    return Editor().Line(kPress, 0).params[static_cast<size_t>(column)].items;
  };
  ZonesOff();
  Editor().Show();
  // With zones off, Recall lists every analog channel, X1 from the disabled zone included, then
  // both groups; P1 is left out.
  EXPECT_EQ(items(kFunctionRecall, 0), (std::vector<std::string>{"N1", "N2", "S1", "X1", "G5", "G6"}));
  // Recall - DTMF leaves out G6, the group with a P25 member.
  EXPECT_EQ(items(kFunctionRecallDtmf, 0), (std::vector<std::string>{"N1", "N2", "S1", "X1", "G5"}));
  ZonesOn();
  Editor().Show();
  // With zones on, column 0 lists only the enabled zones.
  EXPECT_EQ(items(kFunctionRecall, 0), (std::vector<std::string>{"North", "South"}));
  EXPECT_EQ(items(kFunctionRecallDtmf, 1), (std::vector<std::string>{"N1", "N2"}));
  // South lists S1 and G5 for Recall - DTMF; G6 is left out here as well.
  Editor().SelectParam(kPress, 0, 0, 1);
  EXPECT_EQ(Editor().Line(kPress, 0).params[1].items, (std::vector<std::string>{"S1", "G5"}));
}

TEST_F(UserInterfaceEditorTest, AnAlphaTextWithoutTerminatorEndsAtItsField) {
  // Set before AddContacts, which reads the flag while building the list.
  unterminatedAlpha_ = true;
  AddContacts();
  Editor().Show();
  ASSERT_EQ(Editor().SelcallItems().size(), 3u);
  // The text of the third contact stops at the end of its alpha field, though no terminator byte
  // follows it.
  EXPECT_EQ(Editor().SelcallItems()[2], "12345678 : AAAAAAAAAAAA");
}

TEST_F(UserInterfaceEditorTest, SelcallIdsThatWouldRaiseAnAlarmAreMarkedOnDiallingKeysOnly) {
  AddContacts();
  // With an ident length of 4, a contact matches an alarm ident when their last four digits agree.
  builder_.Field(ImageField::SelcallIdentFormat, 0x40);  // ident length 4
  // Alarm send ident 0000ABCD (entry 3), alarm monitor 11115678 (entry 2).
  builder_.SelcallIdent(editors::SelcallIdentAlarmSend, {0x00, 0x00, 0xAB, 0xCD});
  // Contact Base, 12345678, ends in 5678 like this alarm monitor ident, so it is marked.
  builder_.SelcallIdent(editors::SelcallIdentAlarmMonitor, {0x11, 0x11, 0x56, 0x78});
  builder_.SelcallIdent(editors::SelcallIdentRadio, {0x12, 0x34, 0x00, 0x00});  // the radio's own ident counts not
  Editor().Show();
  // Only dialling keys are judged, so Dial selcall is chosen first.
  Choose(kPress, 0, kFunctionDialSelcall);
  Editor().SelectParam(kPress, 0, 0, 1);  // 0000ABCD : Car
  EXPECT_TRUE(Editor().IsAlarmIdentChoice(kPress, 0, 0));
  Editor().SelectParam(kPress, 0, 0, 0);  // 12345678 : Base, last four digits 5678
  EXPECT_TRUE(Editor().IsAlarmIdentChoice(kPress, 0, 0));
  // Show reloads the idents, so after the change only Car still matches an alarm ident.
  builder_.SelcallIdent(editors::SelcallIdentAlarmMonitor, {0x11, 0x11, 0x56, 0x79});
  Editor().Show();
  Choose(kPress, 0, kFunctionDialSelcall);
  // The selection is still position 0 (Base) after the reload.
  EXPECT_FALSE(Editor().IsAlarmIdentChoice(kPress, 0, 0)) << "5678 is no longer an alarm ident";
  Editor().SelectParam(kPress, 0, 0, 3);  // Alarm Send Selcall
  EXPECT_FALSE(Editor().IsAlarmIdentChoice(kPress, 0, 0));
  // Choosing the separator leaves column 0 with no choice.
  Editor().SelectParam(kPress, 0, 0, 2);  // the separator chooses nothing
  EXPECT_EQ(Editor().Line(kPress, 0).params[0].selected, -1);
  // A DTMF dialling key is never marked, whatever its column holds.
  Choose(kPress, 0, kFunctionDialDtmf);
  EXPECT_FALSE(Editor().IsAlarmIdentChoice(kPress, 0, 0));
}

TEST_F(UserInterfaceEditorTest, EachLoadReplacesTheListsItBuilt) {
  ZonesOff();
  AddChannels();
  Editor().Show();
  // Six items: the four analog channels and both groups; the P25 record is not among them.
  EXPECT_EQ(Editor().AllChannels().size(), 6u);
  // The editor reads the feature at each load through the fixture's callback.
  analog_ = false;  // the configuration's radio has no analog channels now
  Editor().Show();
  // The second load replaces the list rather than adding to it.
  EXPECT_TRUE(Editor().AllChannels().empty());
  // Repeated loads must simply complete; nothing further is checked here.
  for (int i = 0; i < 20; ++i) Editor().Show();
}

TEST_F(UserInterfaceEditorTest, AListWithoutAChoiceChangesNothingAndOnlySelcallIdsAreJudged) {
  ZonesOn();
  AddChannels();
  AddContacts();
  // Ident length 2 compares only the last two digits.
  builder_.Field(ImageField::SelcallIdentFormat, 0x20);  // ident length 2: a name ending in "N1" could pass for one
  builder_.SelcallIdent(editors::SelcallIdentAlarmSend, {0x00, 0x00, 0x00, 0x01});
  Editor().Show();
  Choose(kPress, 0, kFunctionRecallDialSelcall);
  // Zone North and channel N1 are chosen before trying an index of -1.
  Editor().SelectParam(kPress, 0, 0, 0);
  Editor().SelectParam(kPress, 0, 1, 0);  // N1
  const std::vector<std::string> channels = Editor().Line(kPress, 0).params[1].items;
  // An index of -1 keeps the zone and leaves the channel column and its choice unchanged.
  Editor().SelectParam(kPress, 0, 0, -1);
  EXPECT_EQ(Editor().Line(kPress, 0).params[0].selected, 0);
  EXPECT_EQ(Editor().Line(kPress, 0).params[1].items, channels);
  EXPECT_EQ(Editor().Line(kPress, 0).params[1].selected, 0);
  // A function index of -1 leaves the key's code as it was.
  Editor().SelectFunction(kPress, 0, -1);
  EXPECT_EQ(Editor().Line(kPress, 0).Code(), kFunctionRecallDialSelcall);
  // Columns 0 and 1 hold a zone and a channel, not selcall IDs, so neither is judged as an alarm
  // ident, whatever its name.
  for (int column : {0, 1}) EXPECT_FALSE(Editor().IsAlarmIdentChoice(kPress, 0, column)) << column;
}

}  // namespace
}  // namespace editors
