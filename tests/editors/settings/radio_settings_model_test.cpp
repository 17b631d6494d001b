/*
 * Drives RadioSettingsModel against an EEbuffer image and an MSM database held by the fixture.
 * Each test fills or writes image bytes, builds a model with Loaded, edits fields through Set,
 * calls Ok to store, and reads bytes or database items back. For the length of a test, dialogs are
 * replaced by ScriptedDialogs, which scripts and records prompts, or by AcceptingDialogs, which
 * answers every message with OK. Several tests load a second time to prove that values survive a
 * store. Refusal tests compare the whole image before and after Ok.
 */
#include "editors/settings/RadioSettingsModel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "editors/settings/SelcallIdents.h"
#include "image/EEbuffer.h"
#include "image/ImageFields.h"
#include "image/ImageLayout.h"
#include "msm/MsmDatabase.h"

namespace {

using editors::FieldValue;
using editors::RadioSettingsModel;
using image::ImageField;
using testing_support::ScriptedDialogs;

// Passed as the final flag to every image read, write and fill in these tests, so the setup and
// the checks all use the same setting.
constexpr bool kWorking = false;

// Answers every prompt with OK and keeps the texts, for images whose
// content makes the load announce repairs.
class AcceptingDialogs : public platform::Dialogs {
 public:
  // Installs itself as the process-wide handler and keeps the one it replaced. The destructor puts
  // that one back, so nested instances must end in the reverse order of their creation.
  AcceptingDialogs() : previous_(platform::SetDialogs(this)) {}
  ~AcceptingDialogs() override { platform::SetDialogs(previous_); }
  platform::DialogResult Message(const platform::MessageRequest& request) override {
    texts.push_back(request.text);
    return platform::DialogResult::Ok;
  }
  // Text prompts and file choosers answer as cancelled; only messages are answered and recorded.
  std::optional<std::string> Input(const platform::InputRequest&) override { return std::nullopt; }
  std::optional<std::string> OpenFile(const platform::FileRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const platform::FileRequest&) override { return std::nullopt; }
  std::vector<std::string> texts;

 private:
  platform::Dialogs* previous_;
};

// Copies the whole image out for byte-by-byte comparison. The length that GetImage reports is
// ignored because the vector is already sized from Size().
std::vector<uint8_t> Bytes(const image::EEbuffer& image) {
  std::vector<uint8_t> bytes(static_cast<size_t>(image.Size()));
  int32_t length = 0;
  image.GetImage(bytes.data(), length, kWorking);
  return bytes;
}

class RadioSettingsModelTest : public ::testing::Test {
 protected:
  // Every test starts from an image whose bytes are all 255, the erased state that several tests
  // treat as the source of the defaults.
  RadioSettingsModelTest() { image.Fill(255, kWorking); }

  // The context points at the fixture's image and database, so the model reads and writes those
  // very objects. watts selects the power list: a later test checks for 2 items below 25 W and 4
  // items from 25 W up.
  RadioSettingsModel Model(int watts = 25) {
    editors::RadioSettingsContext context;
    context.image = &image;
    context.msmDatabase = &database;
    context.radioWatts = watts;
    return RadioSettingsModel(context);
  }
  // Every test uses a model only after Load has read the image and the database into its fields.
  RadioSettingsModel Loaded(int watts = 25) {
    RadioSettingsModel model = Model(watts);
    model.Load();
    return model;
  }

  image::EEbuffer image{image::ImageSize};
  msm::TES_MSMDatabase database;
};

TEST_F(RadioSettingsModelTest, AnErasedImageShowsTheDocumentedDefaults) {
  ScriptedDialogs dialogs;  // no message: erased values are repaired silently
  RadioSettingsModel model = Loaded();
  // Each value has the type the model returns for that field: int64_t for spins, combos and scroll
  // bars, bool for check and radio boxes, std::string for edits. udTxTimeout and edtDtmfTonePeriod
  // come back as text. The tap-in combos at -1 have no item chosen.
  const std::map<std::string, FieldValue> expected = {
      {"udSqlLevel", int64_t{9}},
      {"udMuteDebounce", int64_t{255}},
      {"udMuteOpen", int64_t{2550}},
      {"udCTCSS_RPK", int64_t{30}},
      {"udCTCSS_SilentTail", int64_t{100}},
      {"udAlertDuration", int64_t{60}},
      {"udTxTimeout", std::string("255")},
      {"cbMaxTxPower", int64_t{3}},
      {"udBeepToneVolume", int64_t{3}},
      {"udMinSpeakerVolume", int64_t{2}},
      {"udEmergBeepVolSetVol", int64_t{9}},
      {"rbEmergBeepVolSetVol", true},
      {"udFrontMicGain", int64_t{-1}},
      {"udAuxRxSpeakerLevel", int64_t{-1}},
      {"udAuxTxMicGain", int64_t{-1}},
      {"udAuxBeepLeadDelay", int64_t{0}},
      {"ud_CTCSS_Hz_WB", int64_t{600}},
      {"ud_DCS_Hz_WB", int64_t{600}},
      {"ud_CTCSS_Hz_NB", int64_t{300}},
      {"ud_DCS_Hz_NB", int64_t{300}},
      {"comboTonePeriod", int64_t{2}},
      {"cmbSelcallToneset", int64_t{0}},
      {"cxSpinEdit_NumDispTones", int64_t{5}},
      {"cxSpinEdit_PauseP_NP", int64_t{80}},
      {"udLeadInDelay", int64_t{80}},
      {"udPTT_ANI_Leadin_Delay", int64_t{80}},
      {"cxSpinEdit_IdentLength", int64_t{8}},
      {"cxSpinEdit_ANILength", int64_t{5}},
      {"hsbAlarmInLeadDelay", int64_t{8}},
      {"hsbAlarmInRepeats", int64_t{1}},
      {"hsbAlarmRepeats", int64_t{0}},
      {"udAlarmOnTime", int64_t{0}},
      {"udAlarmOffTime", int64_t{0}},
      {"edtDtmfTonePeriod", std::string("100")},
      {"udLockoutTime", int64_t{10}},
      {"chkEnablePIN", false},
      {"edtPIN", std::string()},
      {"edtStartupMsg", std::string("- ZYL  KT -")},
      {"cbBootChannel", int64_t{0}},
      {"cbPageChannel", int64_t{0}},
      {"cbATInterfaceRouting", int64_t{0}},
      {"udIgnSenseTurnOffDelay", int64_t{240}},
      {"cmb2ndSubtone", int64_t{0}},
      {"cbAuxTapInGainLevel", int64_t{-1}},
      {"cbAuxModTapIn", int64_t{-1}},
      {"edtRadioIdent", std::string("FFFFFFFF")},
      {"edtRadioIdentAlpha", std::string()},
      {"udATP25DataMTU", int64_t{254}},
      {"chkATtxNAC", true},
      {"chkATrxNAC", true},
      {"udATEscGuard", int64_t{1000}},
      {"udATAutoConnDelay", int64_t{180}},
      {"cbATFlowControl", int64_t{0}},
      {"cbATBaudRate", int64_t{3}},
      {"edtATEscChar", std::string("+")},
      {"chkATAutoAnswer", false},
      {"chkATExtendedResultCodes", true},
      {"cxMaskEdit_ATInitString", std::string()},
      {"chkFSRadioInhModeState", false},
  };
  // FieldValue is compared as a variant, so the right number held in the wrong type also fails.
  for (const auto& [field, value] : expected) EXPECT_EQ(model.Get(field), value) << field;
  // An erased image offers a single page channel, and the startup list begins with the last used
  // channel.
  EXPECT_EQ(model.PageChannels().size(), 1u);
  EXPECT_EQ(model.PageChannels()[0].text, "Current Channel");
  EXPECT_EQ(model.StartupChannels()[0].text, "Last Used Channel");
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(RadioSettingsModelTest, UntouchedOkOnAnErasedImageWritesTheDefaults) {
  ScriptedDialogs dialogs;
  RadioSettingsModel model = Loaded();
  // Ok on an untouched model writes every shown value back, so the erased image ends up holding
  // the defaults listed below.
  ASSERT_TRUE(model.Ok());
  // clang-format off
  const std::map<int32_t, int> expected = {
      {32, 9},    {33, 255},  {48, 255},  {49, 255},  {60, 240},  {61, 0},    {62, 0xF0}, {63, 2},
      {64, 60},   {65, 3},    {66, 0},    {67, 9},    {72, 3},    {78, 30},   {79, 100},  {90, 0xFF},
      {91, 0xE1}, {92, 255},  {93, 255},  {94, 255},  {100, 255}, {101, 0},   {106, 255}, {108, 60},
      {109, 60},  {110, 255}, {112, 30},  {113, 30},  {114, 0},   {116, 0},   {117, 0},   {118, 0},
      {119, 0},   {264, '-'}, {274, '-'}, {275, 0},   {478, 255}, {479, 255}, {480, 255}, {481, 255},
      {482, 255}, {483, 255}, {510, 8},   {512, 0},   {513, 0},   {515, 40},  {516, 8},   {517, 0x85},
      {518, 8},   {519, 255}, {520, 0},   {521, 5},   {522, 1},   {524, 80},  {530, 0},   {531, 0},
      {532, 0},   {533, 0},   {534, 0},   {536, 100}, {537, 0},   {540, 255}, {543, 255}, {544, 0},
      {555, 0},   {1002, 0},  {1003, 0},  {1100, 255}, {1355, 255}, {1364, 0}, {1373, 0},  {1374, 0},
      {1375, 1},  {1376, 10}, {1377, 0}, {1378, 0}, {1379, 255}, {2000, 0}, {2127, 0},  {804, 254},
      {806, 0x00}, {807, 0x10}, {808, 0x00}, {809, 0x10}, {810, 0}, {850, 0}, {852, '+'}, {860, 180},
      {861, 0},   {863, 100}, {864, 0x80}, {865, 0x25}, {866, 0}, {875, 0xFF},
      // Option bytes: every unnamed bit carried as erased; the PTT ANI bits
      // as the window shows them, "Leading Edge" (bit 3 alone).
      {30, 255},  {34, 255},  {35, 255},  {36, 255},  {37, 255},  {38, 255},  {39, 255},  {40, 255},
      {41, 255},  {42, 255},  {43, 255},  {500, 255}, {501, 255}, {502, 0xEF}, {503, 255}, {504, 255},
      {505, 255}, {525, 255},
  };
  // clang-format on
  for (const auto& [address, value] : expected) EXPECT_EQ(image.ReadByte(address, kWorking), value) << address;
  // The transmit time-out is also kept in the MSM database at 1000 times byte 33: the erased 255
  // becomes 255000.
  uint32_t timeout = 0;
  ASSERT_TRUE(database.GetItemValue(editors::kTxTimeoutMsmItem, timeout));
  EXPECT_EQ(timeout, 255000u);
  // 99 differs from both values the inhibit item can hold, and the box is off, so the item must
  // read 0.
  uint32_t inhibit = 99;
  ASSERT_TRUE(database.GetItemValue(211, inhibit));
  EXPECT_EQ(inhibit, 0u);
  uint32_t callTimeout = 0;
  ASSERT_TRUE(database.GetItemValue(205, callTimeout));
  EXPECT_EQ(callTimeout, 8000u);
  EXPECT_TRUE(dialogs.Prompts().empty());
}

// Six random images each go through load and Ok twice. The second pass must write the same bytes
// and MSM items as the first, which shows that a load followed by a store settles after one round.
TEST_F(RadioSettingsModelTest, StoreOfALoadIsAFixedPointForRandomImages) {
  AcceptingDialogs dialogs;
  // A fixed seed keeps the random images the same from one run to the next.
  std::mt19937 random(20261212);
  for (int round = 0; round < 6; ++round) {
    std::vector<uint8_t> bytes(image::ImageSize);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    image.SetImage(bytes.data(), image::ImageSize, kWorking);
    // A fresh database for each round keeps items from an earlier round out of the comparison.
    database = msm::TES_MSMDatabase();
    RadioSettingsModel first = Loaded();
    if (!first.ValidationMessages().empty()) {
      // A random routing and flow control may conflict; mend it as a user would.
      first.Set("cbATFlowControl", int64_t{0});
      first.Set("chkEnablePIN", false);
      first.Set("cxMaskEdit_ATInitString", std::string());
    }
    // ValidationMessages is streamed so that a failure shows the texts that refused the store.
    ASSERT_TRUE(first.Ok()) << first.ValidationMessages();
    const std::vector<uint8_t> once = Bytes(image);
    // The database is copied here because the second Ok overwrites the fixture's copy.
    const msm::TES_MSMDatabase databaseOnce = database;
    RadioSettingsModel second = Loaded();
    ASSERT_TRUE(second.Ok()) << second.ValidationMessages();
    const std::vector<uint8_t> twice = Bytes(image);
    for (size_t i = 0; i < once.size(); ++i) {
      // A second subtone without an item is stored as 255, which the next
      // load shows as "OFF": the one byte that settles on the second OK.
      if (i == 114 && once[i] == 255) {
        EXPECT_EQ(twice[i], 0);
        continue;
      }
      ASSERT_EQ(twice[i], once[i]) << "round " << round << " byte " << i;
    }
    for (const editors::MsmEmergencyItem& item : editors::kMsmEmergencyItems) {
      uint32_t a = 0, b = 0;
      databaseOnce.GetItemValue(item.id, a);
      database.GetItemValue(item.id, b);
      EXPECT_EQ(a, b) << item.name;
    }
    uint32_t timeoutOnce = 0, timeoutTwice = 0;
    ASSERT_TRUE(databaseOnce.GetItemValue(editors::kTxTimeoutMsmItem, timeoutOnce));
    ASSERT_TRUE(database.GetItemValue(editors::kTxTimeoutMsmItem, timeoutTwice));
    EXPECT_EQ(timeoutTwice, timeoutOnce);
    // For example, a random byte 33 of 17 must give an item of 17000.
    EXPECT_EQ(timeoutOnce, once[33] * 1000u) << "the time-out in the database follows byte 33";
  }
}

// One edit for the set-store-reload test: a control name and the value passed to Set, which Get
// must return after a reload.
struct SetCase {
  const char* field;
  FieldValue value;
};

// Set through the model, store, load again: the same value. One table per
// page.
TEST_F(RadioSettingsModelTest, EveryFieldSurvivesSetStoreAndReload) {
  // Most values differ from the erased defaults, so a field that fails to store reads back
  // differently and fails the check.
  const std::map<std::string, std::vector<SetCase>> pages = {
      {"Auxiliary Connector",
       {{"chkAuxPTTEnabled", true},
        {"cbAuxPTTMicSelect", int64_t{1}},
        {"cbAuxBusyLevel", int64_t{1}},
        {"cbAuxTxAudioInputLevel", int64_t{1}},
        {"cbAuxTxLineOption", int64_t{1}},
        {"cbAuxRxAudio", int64_t{1}},
        {"cbGPIO0Options", int64_t{1}},
        {"cbGPIO1Options", int64_t{2}},
        {"cbGPIO0Polarity", int64_t{1}},
        {"cbGPIO1Polarity", int64_t{0}},
        {"chkAuxTonesEna", false},
        {"cbAnalogBusyInd", int64_t{0}},
        {"chkAuxBusyMute", false},
        {"udAuxRxSpeakerLevel", int64_t{-7}},
        {"udAuxTxMicGain", int64_t{9}},
        {"udAuxBeepLeadDelay", int64_t{1230}},
        {"cbAuxTapInGainLevel", int64_t{2}},
        {"cbAuxModTapIn", int64_t{3}},
        {"cbAuxTapOutGainLevel", int64_t{0}},
        {"cbAuxDemodTapOut", int64_t{0}},
        {"chkMuteAuxAudioOnStartup", true}}},
      {"General Options",
       {{"chkScanPdMem", false},
        {"edtStartupMsg", std::string("HELLO")},
        {"edtDtmfTonePeriod", std::string("4095")},
        {"chkFSRadioInhModeState", true},
        {"chkInternalSpeaker", false},
        {"chkBeepVOKSpeaker", false},
        {"udFrontMicGain", int64_t{-12}},
        {"udBeepToneVolume", int64_t{0}},
        {"udMinSpeakerVolume", int64_t{8}},
        {"rbEmergBeepVolUseBeepVol", true},
        {"chkSavePowerWhileSilent", true},
        {"edtPIN", std::string("123456")},
        {"chkEnablePIN", true},
        {"udLockoutTime", int64_t{2}},
        {"chkLockOnBoot", true},
        {"rgWhileLocked", int64_t{2}},
        {"udTxTimeout", std::string("0")},
        {"cbMaxTxPower", int64_t{2}},
        {"udIgnSenseTurnOffDelay", int64_t{1440}},
        {"chkTurnOffDelayPowerOn", true}}},
      {"CTCSS/DCS",
       {{"chkSubtonesEnabled", false},
        {"chkBLOverrideWithSubtone", false},
        {"chkNarrowBandCTCSS", false},
        {"ud_CTCSS_Hz_WB", int64_t{300}},
        {"ud_DCS_Hz_WB", int64_t{800}},
        {"ud_CTCSS_Hz_NB", int64_t{150}},
        {"ud_DCS_Hz_NB", int64_t{500}},
        {"cmb2ndSubtone", int64_t{50}},
        {"chkEnableRPK", false},
        {"udCTCSS_RPK", int64_t{0}},
        {"chkEnableSilentTail", false},
        {"udCTCSS_SilentTail", int64_t{7}}}},
      {"Selcall",
       {{"cxSpinEdit_IdentLength", int64_t{6}},
        {"edtRadioIdent", std::string("12ABCF")},
        {"edtAlarmMonitor", std::string("000001")},
        {"edtRadioIdentAlpha", std::string("Base One")},
        {"cxSpinEdit_ANILength", int64_t{4}},
        {"cxSpinEdit_NumDispTones", int64_t{3}},
        {"cxSpinEdit_MDCIdentOffset", int64_t{2}},
        {"comboTxGrpSize", int64_t{3}},
        {"comboRxGrpSize", int64_t{2}},
        {"cbPTT_ANI", int64_t{2}},
        {"comboTonePeriod", int64_t{5}},
        {"cmbSelcallToneset", int64_t{6}},
        {"cxSpinEdit_PauseP_NP", int64_t{0}},
        {"udLeadInDelay", int64_t{2540}},
        {"udPTT_ANI_Leadin_Delay", int64_t{10}},
        {"chkMuteWhileRxSelcall", true},
        {"chkSelcallRxEna", false},
        {"cbEmergPTTAction", int64_t{1}},
        {"RadioGroup_EmergDeact", int64_t{0}},
        {"hsbAlarmInLeadDelay", int64_t{1}},
        {"hsbAlarmInRepeats", int64_t{0}},
        {"hsbPageRepeats", int64_t{0}},
        {"chkMDCEnMessageAck", false},
        {"chkSendAlarmSelcallID", true}}},
      {"Squelch", {{"udSqlLevel", int64_t{1}}, {"udMuteDebounce", int64_t{0}}, {"udMuteOpen", int64_t{10}}}},
      {"Emergency Services",
       {{"udAlarmOnTime", int64_t{99}},
        {"udAlarmOffTime", int64_t{65400}},
        {"hsbAlarmRepeats", int64_t{10}},
        {"cbAlarmInPinOptions", int64_t{2}},
        {"cbAlarmInPinPolarity", int64_t{0}},
        {"chkClearEmergPwrOn", true}}},
      {"AT Interface",
       {{"cxMaskEdit_ATInitString", std::string("ATV1; +GMR?; D2002")},
        {"cbATInterfaceRouting", int64_t{1}},
        {"cbATFlowControl", int64_t{1}},
        {"cbATBaudRate", int64_t{7}},
        {"udATP25DataMTU", int64_t{7}},
        {"chkATtxNAC", false},
        {"edtATtxNAC", std::string("255")},
        {"chkATrxNACAll", true},
        {"udATEscGuard", int64_t{2540}},
        {"udATAutoConnDelay", int64_t{255}},
        {"chkATAutoAnswer", true},
        {"edtATEscChar", std::string("#")},
        {"chkATExtendedResultCodes", false}}},
      {"System", {{"cbRecovery", int64_t{2}}}},
  };
  for (const auto& [page, cases] : pages) {
    SCOPED_TRACE(page);
    // Each page starts from a freshly erased image, so the edits on one page cannot rely on values
    // from another page.
    image.Fill(255, kWorking);
    ScriptedDialogs dialogs;
    RadioSettingsModel model = Loaded();
    // Edits are applied in table order. Order matters where one field limits another, as with the
    // ident length set before the ident and the ANI length.
    for (const SetCase& c : cases) model.Set(c.field, c.value);
    ASSERT_TRUE(model.Ok()) << model.ValidationMessages();
    // A second model loaded from the stored image proves that the values came from the bytes, not
    // from the first model.
    RadioSettingsModel reloaded = Loaded();
    for (const SetCase& c : cases) EXPECT_EQ(reloaded.Get(c.field), c.value) << c.field;
  }
}

TEST_F(RadioSettingsModelTest, BitsNoControlNamesSurviveAStore) {
  AcceptingDialogs dialogs;  // the zeroed AT page is announced and repaired
  // A zeroed image clears every option bit, so bits that no control names can be told apart from
  // the bits the edits set.
  image.Fill(0, kWorking);
  image::WriteField(image, ImageField::TransmitAudioOptions, 0xF7, kWorking);  // all but the ALC bit
  image::WriteField(image, ImageField::SelcallAlarmOptions, 0x80, kWorking);
  image::WriteField(image, ImageField::BusyOptions, 0xFC, kWorking);
  image::WriteField(image, ImageField::RingToneFlags, 0xFC, kWorking);
  image::WriteField(image, ImageField::ZoneOptions, 0x55, kWorking);
  image::WriteField(image, ImageField::AtInterfaceRouting, 0x00, kWorking);
  RadioSettingsModel model = Loaded();
  // Each edit changes one named bit. Every other bit of each byte must come back exactly as it was
  // written.
  model.Set("chkALCP25Tx", false);
  model.Set("chkSelcallTxEna", true);
  model.Set("chkRingToneServiceUp", true);
  ASSERT_TRUE(model.Ok());
  // 0xF7 becomes 0xFF because clearing chkALCP25Tx sets bit 3; that box is stored inverted.
  EXPECT_EQ(image.ReadByte(34, kWorking), 0xFF);
  // 0x80 gains bit 2 for chkSelcallTxEna, giving 0x84.
  EXPECT_EQ(image.ReadByte(503, kWorking), 0x84);
  // No edit touched the busy byte, so it keeps 0xFC.
  EXPECT_EQ(image.ReadByte(482, kWorking), 0xFC);
  // 0xFC gains bit 0 for chkRingToneServiceUp, giving 0xFD.
  EXPECT_EQ(image.ReadByte(93, kWorking), 0xFD);
  EXPECT_EQ(image.ReadByte(35, kWorking), 0x55);
}

// Bit combinations no choice writes are shown as one choice; OK stores that
// choice, so the radio does what the window showed.
TEST_F(RadioSettingsModelTest, OkWritesTheChoiceTheWindowShows) {
  // One row holds the byte written before load, the item Get must show, and the byte Ok must store
  // for that item.
  struct Case {
    const char* field;
    int32_t address;
    uint8_t loaded;
    int64_t shown;
    uint8_t stored;
  };
  const Case cases[] = {
      {"cbPTT_ANI", 502, 0x18, 1, 0x08},                  // both edges: "Leading Edge"
      {"cbPTT_ANI", 502, 0xFF, 1, 0xEF},                  // erased
      {"cbRecovery", 40, 0x04, 0, 0x00},                  // bit 2 without bit 1
      {"cxSpinEdit_MDCIdentOffset", 505, 0x00, 0, 0x06},  // not in use, bits 1-2 clear
      {"cxSpinEdit_MDCIdentOffset", 505, 0xFA, 0, 0xFE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " loaded as " + std::to_string(c.loaded));
    image.Fill(255, kWorking);
    // Only the tested byte differs from the erased image, so every other field loads its default.
    image.WriteByte(c.address, c.loaded, kWorking);
    RadioSettingsModel model = Loaded();
    // For example, 0x18 at 502 has both edge bits set and is shown as item 1. Ok then stores 0x08,
    // which a reload also shows as item 1.
    ASSERT_EQ(model.Get(c.field), FieldValue(c.shown));
    ASSERT_TRUE(model.Ok());
    EXPECT_EQ(image.ReadByte(c.address, kWorking), c.stored);
    // The stored byte reloads as the same choice, so what the window showed and what the radio
    // does agree.
    EXPECT_EQ(Loaded().Get(c.field), FieldValue(c.shown));
  }
}

TEST_F(RadioSettingsModelTest, PowerListFollowsTheConfigurationRadio) {
  ScriptedDialogs dialogs;
  // Each tuple holds the radio's watts, the stored limit, the item shown and the byte Ok writes
  // back. A stored value beyond the list is shown as its top item: 2, 3 or 7 on a 5 W radio shows
  // item 1, and 7 on a 25 W radio shows item 3.
  for (auto [watts, stored, shown, back] : std::vector<std::tuple<int, int, int, int>>{
           {5, 2, 1, 1}, {5, 3, 1, 1}, {5, 0x07, 1, 1}, {25, 0x07, 3, 3}, {25, 2, 2, 2}, {10, 0, 0, 0}}) {
    image.Fill(255, kWorking);
    image::WriteField(image, ImageField::PowerLimitIndex, static_cast<uint32_t>(stored), kWorking);
    RadioSettingsModel model = Loaded(watts);
    EXPECT_EQ(model.PowerItemCount(), watts < 25 ? 2 : 4);
    EXPECT_EQ(model.Get("cbMaxTxPower"), FieldValue(int64_t{shown})) << watts << " W, stored " << stored;
    ASSERT_TRUE(model.Ok());
    // Byte 72 holds the limit, so the item shown is the value the radio receives.
    EXPECT_EQ(image.ReadByte(72, kWorking), back);
  }
}

// One refused Ok: the edits that break a rule and the exact text of the warning box.
struct RefusalCase {
  const char* name;
  std::vector<SetCase> edits;
  std::string text;
};

TEST_F(RadioSettingsModelTest, RefusedOkWritesNothingAndShowsEveryTextInOneBox) {
  // The all-at-once case shows several texts joined in one box, each ending with a newline, in the
  // order listed.
  const std::vector<RefusalCase> cases = {
      {"short ident",
       {{"cxSpinEdit_IdentLength", int64_t{5}}, {"edtRadioIdent", std::string("1234")}},
       "Radio Ident value error, must be 5 digits\n"},
      {"AT conflict",
       {{"cbATInterfaceRouting", int64_t{1}}, {"cbATFlowControl", int64_t{2}}},
       "'Peripheral Device Interface' does not support 'Hardware Flow Control'\n"},
      {"DTMF period", {{"edtDtmfTonePeriod", std::string("5000")}}, "DTMF Tone Period is out of range (0..4095 ms)\n"},
      {"short PIN",
       {{"chkEnablePIN", true}, {"edtPIN", std::string("123")}},
       "Passcode is invalid - please enter 4-10 digits,\nor uncheck 'Enable passcode' to allow no passcode\n"},
      {"long AT string",
       {{"cxMaskEdit_ATInitString", std::string(128, 'A')}},
       "AT Init String is too long, must be less than 128 characters\n"},
      {"unprintable AT string",
       {{"cxMaskEdit_ATInitString", std::string("ATZ\x7F")}},
       "AT Init String may only hold printable characters (32..126)\n"},
      {"AT string below space",
       {{"cxMaskEdit_ATInitString", std::string("AT\tZ")}},
       "AT Init String may only hold printable characters (32..126)\n"},
      {"all at once",
       {{"edtDtmfTonePeriod", std::string("x")},
        {"chkEnablePIN", true},
        {"edtPIN", std::string("12a4")},
        {"edtAlarmSendSelcall", std::string("1")},
        {"cbATInterfaceRouting", int64_t{1}},
        {"cbATFlowControl", int64_t{2}}},
       "DTMF Tone Period is out of range (0..4095 ms)\n"
       "Passcode is invalid - please enter 4-10 digits,\nor uncheck 'Enable passcode' to allow no passcode\n"
       "Alarm Send Selcall Ident value error, must be 8 digits\n"
       "'Peripheral Device Interface' does not support 'Hardware Flow Control'\n"},
  };
  std::mt19937 random(7);
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes(image::ImageSize);
    // Random bytes give each case a differently filled image, so the refusal must hold whatever
    // the other fields contain.
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    image.SetImage(bytes.data(), image::ImageSize, kWorking);
    // Routing and flow control are written before load so that the loaded pair is not itself
    // refused and only the case's edits cause the refusal.
    image::WriteField(image, ImageField::AtInterfaceRouting, 0xF0, kWorking);
    image::WriteField(image, ImageField::AtFlowControl, 0, kWorking);
    database = msm::TES_MSMDatabase();
    // One item is placed in the database. Its count is checked after the refused Ok to show that
    // no item was added.
    database.SetItemValue(211, 0, 1);
    // The load runs under AcceptingDialogs in its own scope. Any repair messages are accepted, and
    // that handler is gone before the scripted one is installed.
    RadioSettingsModel model = [&] {
      AcceptingDialogs loading;
      return Loaded();
    }();
    for (const SetCase& edit : c.edits) model.Set(edit.field, edit.value);
    const std::vector<uint8_t> before = Bytes(image);
    ScriptedDialogs dialogs;
    // Exactly one message is expected, with this text and the title Radio Settings, and the checks
    // below also require a warning icon.
    dialogs.ExpectMessage(c.text, platform::DialogResult::Ok, "Radio Settings");
    EXPECT_FALSE(model.Ok());
    // The refused Ok must leave every byte as it was, compared over the whole image.
    EXPECT_TRUE(Bytes(image) == before) << "the image changed";
    EXPECT_EQ(database.Table0Items.size(), 1u) << "the MSM database changed";
    ASSERT_EQ(dialogs.Prompts().size(), 1u);
    EXPECT_EQ(dialogs.Prompts()[0].icon, platform::DialogIcon::Warning);
  }
}

// A conflict stored in the image is announced during load. The other fields still load, and the
// stored choice is kept until the user mends it.
TEST_F(RadioSettingsModelTest, StoredAtConflictLoadsEverythingAndRefusesUntilMended) {
  image::WriteField(image, ImageField::AtInterfaceRouting, 0xF1, kWorking);
  image::WriteField(image, ImageField::AtFlowControl, 2, kWorking);
  image::WriteField(image, ImageField::SquelchLevel, 4, kWorking);  // loaded after the AT page in the old order
  ScriptedDialogs dialogs;
  // The first message comes from the load and has no trailing newline. The second is the box of
  // the refused Ok, whose lines each end with one.
  dialogs.ExpectMessage("'Peripheral Device Interface' does not support 'Hardware Flow Control'");
  dialogs.ExpectMessage("'Peripheral Device Interface' does not support 'Hardware Flow Control'\n");
  RadioSettingsModel model = Loaded();
  EXPECT_EQ(model.Get("udSqlLevel"), FieldValue(int64_t{4}));
  EXPECT_EQ(model.Get("cbATFlowControl"), FieldValue(int64_t{2})) << "the stored choice is kept";
  EXPECT_FALSE(model.Ok());
  // Flow control item 1 does not conflict, so Ok now succeeds and byte 810 holds 1.
  model.Set("cbATFlowControl", int64_t{1});
  EXPECT_TRUE(model.Ok());
  EXPECT_EQ(image.ReadByte(810, kWorking), 1);
}

TEST_F(RadioSettingsModelTest, IdentsEditTheirLastDigitsAndKeepOtherNibbles) {
  ScriptedDialogs dialogs;
  const uint8_t ident[4] = {0x12, 0x34, 0x56, 0x78};
  image.WriteBlock(editors::SelcallIdentAddress(editors::SelcallIdentRadio), ident, kWorking, 4);
  // The alarm monitor ident is never edited, so its bytes must come through Ok unchanged.
  const uint8_t odd[4] = {0xDE, 0xDE, 0xDE, 0xDE};
  image.WriteBlock(editors::SelcallIdentAddress(editors::SelcallIdentAlarmMonitor), odd, kWorking, 4);
  image::WriteField(image, ImageField::SelcallIdentFormat, 0x55, kWorking);
  // Twelve letters with no terminator fill the alpha field, and Get shows all twelve.
  const char alpha[12] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L'};
  image.WriteBlock(editors::SelcallIdentAddress(editors::SelcallIdentAlarmSend) + editors::kSelcallIdentAlphaOffset,
                   reinterpret_cast<const uint8_t*>(alpha), kWorking, 12);
  RadioSettingsModel model = Loaded();
  EXPECT_EQ(model.Get("edtRadioIdent"), FieldValue(std::string("45678")));
  EXPECT_EQ(model.Get("edtAlarmSendSelcallAlpha"), FieldValue(std::string("ABCDEFGHIJKL")));
  // The ident bytes 12 34 56 78 read as 12345678. At the erased length the model shows only the
  // last five digits, 45678. Setting 99999 replaces those five nibbles, giving 12399999, which is
  // stored from byte 540 as 0x12 0x39 0x99 0x99.
  model.Set("edtRadioIdent", std::string("99999"));
  ASSERT_TRUE(model.Ok());
  EXPECT_EQ(image.ReadByte(540, kWorking), 0x12);
  EXPECT_EQ(image.ReadByte(541, kWorking), 0x39);
  EXPECT_EQ(image.ReadByte(542, kWorking), 0x99);
  EXPECT_EQ(image.ReadByte(543, kWorking), 0x99);
  EXPECT_EQ(image.ReadByte(572, kWorking), 0xDE) << "D and E nibbles are kept";
  // On store, the alpha keeps its eleventh letter and a 0 replaces the twelfth.
  EXPECT_EQ(image.ReadByte(544 + 48 + 10, kWorking), 'K');
  EXPECT_EQ(image.ReadByte(544 + 48 + 11, kWorking), 0);
  // Raising the length to 8 shows the full ident again, including the upper digits that were kept.
  model.Set("cxSpinEdit_IdentLength", int64_t{8});
  EXPECT_EQ(model.Get("edtRadioIdent"), FieldValue(std::string("12399999")));
  // Lower-case hex digits are accepted and shown in upper case. Ok then stores AB and CF in the
  // last two bytes.
  model.Set("edtRadioIdent", std::string("1234abcf"));
  EXPECT_EQ(model.Get("edtRadioIdent"), FieldValue(std::string("1234ABCF")));
  ASSERT_TRUE(model.Ok());
  EXPECT_EQ(image.ReadByte(542, kWorking), 0xAB);
  EXPECT_EQ(image.ReadByte(543, kWorking), 0xCF);
}

// The ident length caps the ANI length at itself, the displayed tones at the smaller of itself and
// 5, and the MDC offset at the length minus 4. ANI is enabled from length 3, and the offset only
// above length 4. For example, at length 6 an ANI of 8 becomes 6, tones of 5 stay 5, and an offset
// of 4 becomes 2.
TEST_F(RadioSettingsModelTest, IdentLengthLimitsTheDependentSpins) {
  ScriptedDialogs dialogs;
  RadioSettingsModel model = Loaded();
  struct Case {
    int64_t length, ani, tones, offset;
    bool aniEnabled, offsetEnabled;
  };
  for (const Case& c : std::vector<Case>{
           {3, 3, 3, 0, true, false}, {2, 2, 2, 0, false, false}, {8, 3, 3, 0, true, true}, {6, 3, 3, 0, true, true}}) {
    // Large values are set both before and after the length, so each check sees the cap applied
    // when the length changes and when the dependent spin itself is set.
    model.Set("cxSpinEdit_ANILength", int64_t{8});
    model.Set("cxSpinEdit_NumDispTones", int64_t{5});
    model.Set("cxSpinEdit_IdentLength", c.length);
    model.Set("cxSpinEdit_ANILength", int64_t{8});
    model.Set("cxSpinEdit_NumDispTones", int64_t{5});
    model.Set("cxSpinEdit_MDCIdentOffset", int64_t{4});
    EXPECT_EQ(model.Get("cxSpinEdit_ANILength"), FieldValue(c.length)) << c.length;
    EXPECT_EQ(model.Get("cxSpinEdit_NumDispTones"), FieldValue(std::min<int64_t>(c.length, 5))) << c.length;
    EXPECT_EQ(model.Get("cxSpinEdit_MDCIdentOffset"), FieldValue(c.length >= 4 ? c.length - 4 : 0)) << c.length;
    EXPECT_EQ(model.Enabled("cxSpinEdit_ANILength"), c.aniEnabled) << c.length;
    EXPECT_EQ(model.Enabled("cxSpinEdit_MDCIdentOffset"), c.length > 4) << c.length;
  }
}

// chkTurnOffDelayIgnSense is derived: it is true when either cbGPIO1Options or cbAlarmInPinOptions
// is item 2, and it is never enabled.
TEST_F(RadioSettingsModelTest, IgnitionSenseUnderTheTurnOffDelayFollowsTheLists) {
  ScriptedDialogs dialogs;
  RadioSettingsModel model = Loaded();
  model.Set("cbGPIO1Options", int64_t{0});
  model.Set("cbAlarmInPinOptions", int64_t{0});
  EXPECT_EQ(model.Get("chkTurnOffDelayIgnSense"), FieldValue(false));
  EXPECT_FALSE(model.Enabled("chkTurnOffDelayIgnSense")) << "an indicator the user cannot tick";
  model.Set("chkTurnOffDelayIgnSense", true);
  EXPECT_EQ(model.Get("chkTurnOffDelayIgnSense"), FieldValue(false)) << "a tick of its own would be lost at OK";
  for (const char* list : {"cbGPIO1Options", "cbAlarmInPinOptions"}) {
    model.Set(list, int64_t{2});
    EXPECT_EQ(model.Get("chkTurnOffDelayIgnSense"), FieldValue(true)) << list;
    EXPECT_FALSE(model.Enabled("chkTurnOffDelayIgnSense")) << list;
    model.Set(list, int64_t{1});
    EXPECT_EQ(model.Get("chkTurnOffDelayIgnSense"), FieldValue(false)) << list;
  }
}

// A tap-in or tap-out level or point with no item shows -1. Choosing direct modulation or
// demodulated audio picks item 0 for each one that has none and keeps any choice already made.
TEST_F(RadioSettingsModelTest, DirectModulationAndDemodulatedAudioTakeATapWhenNoneIsChosen) {
  ScriptedDialogs dialogs;
  image::WriteField(image, ImageField::AuxTapInLevel, 9, kWorking);   // no item
  image::WriteField(image, ImageField::AuxTapInPoint, 2, kWorking);   // item 1
  image::WriteField(image, ImageField::AuxTapOutLevel, 7, kWorking);  // no item
  image::WriteField(image, ImageField::AuxTapOutPoint, 0, kWorking);  // no item
  RadioSettingsModel model = Loaded();
  model.Set("cbAuxTxLineOption", int64_t{0});
  model.Set("cbAuxRxAudio", int64_t{0});
  EXPECT_EQ(model.Get("cbAuxTapInGainLevel"), FieldValue(int64_t{-1}));
  EXPECT_FALSE(model.Enabled("cbAuxTapInGainLevel"));
  EXPECT_FALSE(model.Enabled("cbAuxDemodTapOut"));
  EXPECT_TRUE(model.Enabled("udAuxTxMicGain"));
  EXPECT_TRUE(model.Enabled("udAuxRxSpeakerLevel"));

  // Setting the transmit line to item 1 enables the tap-in choices and disables the ordinary
  // transmit audio controls.
  model.Set("cbAuxTxLineOption", int64_t{1});
  EXPECT_EQ(model.Get("cbAuxTapInGainLevel"), FieldValue(int64_t{0}));
  EXPECT_EQ(model.Get("cbAuxModTapIn"), FieldValue(int64_t{1})) << "a choice already made stays";
  EXPECT_TRUE(model.Enabled("cbAuxModTapIn"));
  EXPECT_FALSE(model.Enabled("cbAuxTxAudioInputLevel"));
  EXPECT_FALSE(model.Enabled("udAuxTxMicGain"));
  EXPECT_EQ(model.Get("cbAuxTapOutGainLevel"), FieldValue(int64_t{-1})) << "the receive side is left alone";

  // The receive side follows the same rule when cbAuxRxAudio becomes item 1.
  model.Set("cbAuxRxAudio", int64_t{1});
  EXPECT_EQ(model.Get("cbAuxTapOutGainLevel"), FieldValue(int64_t{0}));
  EXPECT_EQ(model.Get("cbAuxDemodTapOut"), FieldValue(int64_t{0}));
  EXPECT_TRUE(model.Enabled("cbAuxDemodTapOut"));
  EXPECT_FALSE(model.Enabled("udAuxRxSpeakerLevel"));

  ASSERT_TRUE(model.Ok());
  EXPECT_EQ(image.ReadByte(478, kWorking), 0);
  EXPECT_EQ(image.ReadByte(479, kWorking), 2);
  EXPECT_EQ(image.ReadByte(480, kWorking), 0);
  EXPECT_EQ(image.ReadByte(481, kWorking), 1);
}

TEST_F(RadioSettingsModelTest, StartupTextKeepsOnlyWhatTheRadioShows) {
  ScriptedDialogs dialogs;
  // Characters the radio cannot show are dropped, control codes and bytes above 127 are removed,
  // and the text is cut to 11 characters. For example, '!' goes from AB!C-d, and 16 hex digits
  // keep only their first 11.
  for (auto [entered, kept] : std::vector<std::pair<std::string, std::string>>{{"AB!C-d", "ABC-d"},
                                                                               {"a.b_c*d+e f", "a.b_c*d+e f"},
                                                                               {"0123456789ABCDEF", "0123456789A"},
                                                                               {"\x03X\x08Y\x16Z\x18", "XYZ"},
                                                                               {"\xC4\xD6", ""}}) {
    image.Fill(255, kWorking);
    RadioSettingsModel model = Loaded();
    model.Set("edtStartupMsg", entered);
    EXPECT_EQ(model.Get("edtStartupMsg"), FieldValue(kept));
    ASSERT_TRUE(model.Ok());
    EXPECT_EQ(Loaded().Get("edtStartupMsg"), FieldValue(kept)) << "the text survives a reload";
  }
}

TEST_F(RadioSettingsModelTest, TurnOffDelayOutsideItsRangeOrNotANumberBecomesTheLongest) {
  ScriptedDialogs dialogs;
  RadioSettingsModel model = Loaded();
  // Both text and numbers are accepted. Anything outside 0-1440, or anything that is not a number,
  // becomes 1440, while in-range values such as 90 are kept.
  for (auto [entered, shown] : std::vector<std::pair<FieldValue, int64_t>>{{std::string("2000"), 1440},
                                                                           {std::string("abc"), 1440},
                                                                           {std::string("-5"), 1440},
                                                                           {int64_t{1441}, 1440},
                                                                           {std::string("0"), 0},
                                                                           {std::string("1440"), 1440},
                                                                           {int64_t{90}, 90}}) {
    model.Set("udIgnSenseTurnOffDelay", entered);
    EXPECT_EQ(model.Get("udIgnSenseTurnOffDelay"), FieldValue(shown));
  }
  ASSERT_TRUE(model.Ok());
  // The delay is stored as a word at 60, so the last value set, 90, is the one the radio receives.
  EXPECT_EQ(image.ReadWord(60, kWorking), 90);
}

TEST_F(RadioSettingsModelTest, RadioInhibitComesFromTheImageOrTheMsmItemAndGoesToBoth) {
  ScriptedDialogs dialogs;
  // The box is ticked when byte 66 holds 170 or item 211 holds 1; 255 and 0 both read as off. Ok
  // writes 170 or 0 to the byte and 1 or 0 to the item, whichever source ticked it.
  for (auto [byte66, item211, shown] :
       std::vector<std::tuple<int, uint32_t, bool>>{{170, 0, true}, {0, 1, true}, {0, 0, false}, {255, 0, false}}) {
    image::WriteField(image, ImageField::RadioInhibitState, static_cast<uint32_t>(byte66), kWorking);
    database = msm::TES_MSMDatabase();
    database.SetItemValue(211, item211, 1);
    RadioSettingsModel model = Loaded();
    EXPECT_EQ(model.Get("chkFSRadioInhModeState"), FieldValue(shown)) << byte66 << " " << item211;
    ASSERT_TRUE(model.Ok());
    uint32_t stored = 9;
    database.GetItemValue(211, stored);
    EXPECT_EQ(stored, shown ? 1u : 0u);
    EXPECT_EQ(image.ReadByte(66, kWorking), shown ? 170 : 0);
  }
}

TEST_F(RadioSettingsModelTest, PinRulesOnLoadAndStore) {
  ScriptedDialogs dialogs;
  // A 16-byte PIN block at 1364 holds digits ended by a 0, with offset 13 holding 0x5A. The 'x'
  // makes the PIN invalid, so it loads as disabled, and Ok clears both the first byte and offset
  // 13.
  const uint8_t block[16] = {'1', '2', 'x', '4', 0, 0, 0, 0, 0, 0, 0, 1, 20, 0x5A, 0, 0};
  image.WriteBlock(1364, block, kWorking, 16);
  RadioSettingsModel model = Loaded();
  EXPECT_EQ(model.Get("chkEnablePIN"), FieldValue(false));
  ASSERT_TRUE(model.Ok());
  EXPECT_EQ(image.ReadByte(1364, kWorking), 0);
  EXPECT_EQ(image.ReadByte(1377, kWorking), 0) << "an empty PIN clears offset 13";

  // Three digits, then a terminator, then a stray digit. That is too short for a PIN, so it loads
  // empty, and Ok also clears the digit after the terminator.
  const uint8_t three[16] = {'1', '2', '3', 0, '5', 0, 0, 0, 0, 0, 0, 1, 20, 0x5A, 0, 0};
  image.WriteBlock(1364, three, kWorking, 16);
  RadioSettingsModel threeDigits = Loaded();
  EXPECT_EQ(threeDigits.Get("chkEnablePIN"), FieldValue(false)) << "three digits are no PIN";
  EXPECT_EQ(threeDigits.Get("edtPIN"), FieldValue(std::string()));
  ASSERT_TRUE(threeDigits.Ok());
  EXPECT_EQ(image.ReadByte(1364, kWorking), 0);
  EXPECT_EQ(image.ReadByte(1368, kWorking), 0) << "nothing after the terminator survives";
  EXPECT_EQ(image.ReadByte(1377, kWorking), 0);

  // Four digits make a valid PIN. It loads as 1234, and Ok keeps offset 13 at 0x5A.
  const uint8_t good[16] = {'1', '2', '3', '4', 0, 0, 0, 0, 0, 0, 0, 1, 20, 0x5A, 0, 0};
  image.WriteBlock(1364, good, kWorking, 16);
  RadioSettingsModel same = Loaded();
  EXPECT_EQ(same.Get("edtPIN"), FieldValue(std::string("1234")));
  ASSERT_TRUE(same.Ok());
  EXPECT_EQ(image.ReadByte(1377, kWorking), 0x5A) << "the PIN as loaded keeps offset 13";
}

// ImportUserStorage asks for a file and reports the outcome in a message. A missing path, a folder
// or a named pipe fails and leaves the buffer as loaded. A readable file fills the 256-byte buffer
// with its bytes and zeroes the rest, and a longer file is truncated.
TEST_F(RadioSettingsModelTest, UserStorageImportCountsOnlyTheBytesRead) {
  testing_support::TempDir folder;
  // Writes a file whose byte i holds i + 1, so each imported byte shows its own position.
  const auto write = [&](const std::string& name, size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
    testing_support::WriteBytes(folder.File(name), bytes);
    return folder.File(name);
  };
  ::mkfifo(folder.File("fifo").c_str(), 0600);
  struct Case {
    std::string path;
    std::string message;
    size_t kept;  // bytes of the file in the buffer; -1: nothing imported
    bool imported;
  };
  const std::vector<Case> cases = {
      {folder.File("missing"), "Can't open file", 0, false},
      {folder.Path(), "Can't open file\n'" + folder.Path() + "' is a folder, not a file.", 0, false},
      {folder.File("fifo"), "Can't open file\n'" + folder.File("fifo") + "' is a named pipe, not a file.", 0, false},
      {write("empty", 0), "Read User Storage file ok: 0 bytes", 0, true},
      {write("ten", 10), "Read User Storage file ok: 10 bytes", 10, true},
      {write("full", 256), "Read User Storage file ok: 256 bytes", 256, true},
      {write("long", 300), "User Storage file is longer than expected (300 > 256 bytes)\nTruncating data.", 256, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    image.Fill(255, kWorking);
    ScriptedDialogs dialogs;
    RadioSettingsModel model = Loaded();
    dialogs.ExpectOpenFile(c.path).ExpectMessage(c.message);
    model.ImportUserStorage();
    EXPECT_EQ(model.UserStorageImported(), c.imported);
    for (size_t i = 0; i < 256; ++i) {
      // Worked example: the ten-byte file gives the values 1 to 10 in positions 0-9 and 0 from
      // position 10 on. A failed import leaves 255 everywhere, from the erased image.
      const int expected = !c.imported ? 255 : (i < c.kept ? static_cast<int>((i + 1) & 0xFF) : 0);
      ASSERT_EQ(model.UserStorage()[i], expected) << i;
    }
    ASSERT_TRUE(model.Ok());
    EXPECT_EQ(model.StoredImportedUserStorage(), c.imported);
    // Offset 9 of the block stored at 1100 is 10 when the file had at least ten bytes, 0 for a
    // shorter import, and 255 when nothing was imported.
    EXPECT_EQ(image.ReadByte(1100 + 9, kWorking), c.imported ? (c.kept >= 10 ? 10 : 0) : 255);
  }
  image.Fill(255, kWorking);
  ScriptedDialogs dialogs;
  RadioSettingsModel model = Loaded();
  // A cancelled file chooser imports nothing. The hex view then lists the erased bytes, sixteen to
  // a line, each followed by a space.
  dialogs.ExpectOpenFile(std::nullopt);
  model.ImportUserStorage();
  EXPECT_FALSE(model.UserStorageImported());
  EXPECT_EQ(model.UserStorageHexLines()[0], "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF ");
}

}  // namespace
