// The alignment form against the emulated radio: preparation, the
// calibration writes, the show and close sequences and a whole online
// alignment, request by request.

#include <array>
#include <string>

#include "AlignTestSupport.h"

namespace align_test {
namespace {

using service::EditColour;

// The UHF high band's default alignment frequencies, in steps. The existing comment on the online
// test puts 36000 steps at 450 MHz, and the tables test formats 36004 as 450.05 MHz, so one step
// is 12.5 kHz.
constexpr std::array<uint16_t, 4> kUhfHighDefaults = {36000, 38160, 40320, 41600};

// Each case stores four words in the image, sets up a radio type, layout and mode, and checks one
// thing: does PrepareCalibration keep the stored words, fall back to the band defaults, or refuse?
TEST_F(AlignOnPty, PrepareCalibrationChoosesFrequencies) {
  // `stored` is written to the image before the call and `valid` says whether the preparation
  // should accept the result. `expected` is the list the form should end with; it is left empty
  // for refusals because it is never read then.
  struct Case {
    const char* name;
    uint8_t type;
    uint16_t layout;
    bool offline;
    std::array<uint16_t, 4> stored;
    bool valid;
    std::array<uint16_t, 4> expected;
  };
  // The VHF defaults, the same four values the tables test gets from DefaultAlignSteps for band 1.
  const std::array<uint16_t, 4> vhf = {10880, 12480, 13280, 13920};
  // Offline and layout 3 both ignore stored words even when they are in range. Layout 4 keeps them
  // only if all four lie inside the band and never descend; equal neighbours pass. The band edges
  // are probed one step out, 35999 and 41601.
  const Case cases[] = {
      {"offline ignores stored words", kUhfHigh25W, 3, true, {36004, 38160, 40320, 41600}, true, kUhfHighDefaults},
      {"older layout ignores stored words",
       kUhfHigh25W,
       3,
       false,
       {36004, 38160, 40320, 41600},
       true,
       kUhfHighDefaults},
      {"an unset word falls back", kUhfHigh25W, 4, false, {36004, 0xFFFF, 40320, 41600}, true, kUhfHighDefaults},
      {"stored words are kept",
       kUhfHigh25W,
       4,
       false,
       {36004, 38160, 40320, 41600},
       true,
       {36004, 38160, 40320, 41600}},
      {"equal neighbours", kUhfHigh25W, 4, false, {36000, 36000, 40320, 41600}, true, {36000, 36000, 40320, 41600}},
      {"descending", kUhfHigh25W, 4, false, {36000, 38160, 37600, 41600}, false, {}},
      {"below the band", kUhfHigh25W, 4, false, {35999, 38160, 40320, 41600}, false, {}},
      {"above the band", kUhfHigh25W, 4, false, {36000, 38160, 40320, 41601}, false, {}},
      {"zero words", kUhfHigh25W, 4, false, {0, 0, 0, 0}, false, {}},
      {"band bits 0 count as UHF high", 0x80, 4, false, {0xFFFF, 0, 0, 0}, true, kUhfHighDefaults},
      {"VHF defaults", kVhf25W, 2, false, {0, 0, 0, 0}, true, vhf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The words go to the image at 900, 902, 904 and 906, the same words the success branch reads
    // back.
    StoreAlignFrequencies(c.stored);
    UseRadio(c.type, c.layout, c.offline);
    const std::string result = form().PrepareCalibration();
    if (!c.valid) {
      // A refusal returns the shared message constant instead of an empty string.
      EXPECT_EQ(result, service::kInvalidCalFrequencies);
      // Nothing was written: the image still holds the stored words.
      EXPECT_EQ(image().ReadWord(900, false), c.stored[0]);
      continue;
    }
    EXPECT_EQ(result, "");
    // On success the chosen list is both reported by the form and written to the image as four
    // consecutive words from 900. So the fallback cases overwrite the stored words.
    EXPECT_EQ(form().AlignFrequencies(), c.expected);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(image().ReadWord(static_cast<int32_t>(900 + 2 * i), false), c.expected[i]);
    // Offline always reports layout 4, whatever layout the radio was set up with; online the
    // radio's layout is kept.
    EXPECT_EQ(form().CalibrationLayout(), c.offline ? 4 : c.layout);
  }
  // Preparation works only on the image: across every case, not one request reaches the emulated
  // radio.
  EXPECT_EQ(RequestCount(), 0u);
}

// Band index and power level count follow the radio type. The 5 W UHF low radio gives band 2 with
// two levels, and the 25 W VHF radio gives band 1 with four.
TEST_F(AlignOnPty, PowerLevelsAndBandFollowTheRadio) {
  UseRadio(kUhfLow5W, 4, true);
  ASSERT_EQ(form().PrepareCalibration(), "");
  EXPECT_EQ(form().AlignBandIndex(), 2);
  EXPECT_EQ(form().PowerLevelCount(), 2);
  UseRadio(kVhf25W, 4, true);
  ASSERT_EQ(form().PrepareCalibration(), "");
  EXPECT_EQ(form().AlignBandIndex(), 1);
  EXPECT_EQ(form().PowerLevelCount(), 4);
}

// Each write is traced through its request bytes, its log line, its edit colour and the value left
// in the radio and in the image.
TEST_F(AlignOnPty, CalibrationWritesLogAndColour) {
  UseRadio(kUhfHigh25W, 4);
  Show();
  // Written and acknowledged.
  EXPECT_EQ(Sent([&] { form().WriteCalByte(20, 20, 130); }), (Requests{{0x21, 0x00, 0x14, 0x82}}));
  EXPECT_EQ(view().log.back(), "Write byte @20 : 130 OK");
  EXPECT_EQ(view().colour.at(20), EditColour::White);
  EXPECT_EQ(RadioByte(20), 130);
  // The flag is set after an acknowledged write; the close test depends on it to decide whether
  // byte 31 is marked.
  EXPECT_TRUE(form().CalibrationWritten());

  // Refused by the radio: the image holds the value, the edit goes red.
  device().SetFault(0x21, {emulators::ReplyFault::Nack});
  // A NACK makes WriteCalByte return false and log "fail". The image already holds 77 but the
  // radio does not, so the two now differ at 26.
  EXPECT_FALSE(form().WriteCalByte(26, 26, 77));
  EXPECT_EQ(view().log.back(), "Write byte @26 : 77 fail");
  EXPECT_EQ(view().colour.at(26), EditColour::Red);
  EXPECT_EQ(ImageByte(26), 77);
  EXPECT_NE(RadioByte(26), 77);
  // Faults are cleared so the later writes in this test are acknowledged again.
  device().ClearFaults();

  // Outside the area: nothing written or sent.
  EXPECT_TRUE(Sent([&] { form().WriteCalByte(-1, 32, 5); }).empty());
  EXPECT_EQ(view().log.back(), "Write byte @32 : 5 => ERROR: address not in cal area");
  EXPECT_EQ(ImageByte(32), 0xFF);
  // The out-of-range word write raises this dialog, so it must be expected before that call.
  dialogs_.ExpectMessage("Internal error:  address out of range");
  // A word at 994 would cover 994 and 995, and 995 lies outside the high block, so the whole word
  // is refused. The log shows 0x1234 as 4660.
  EXPECT_TRUE(Sent([&] { form().WriteCalWord(-1, 994, 0x1234); }).empty());
  EXPECT_EQ(view().log.back(), "Write word @994 : 4660 => ERROR: address not in cal area");
  // Byte 995 is still 0xFF, and the write never reached the area.
  EXPECT_EQ(ImageByte(995), 0xFF);

  // A word wholly inside is written high byte first.
  EXPECT_EQ(Sent([&] { form().WriteCalWord(942, 942, 300); }), (Requests{{0x22, 0x03, 0xAE, 0x01, 0x2C}}));
  EXPECT_EQ(view().log.back(), "Write word @942 : 300 OK");
  // The image holds the same word, so it reads back as 300.
  EXPECT_EQ(image().ReadWord(942, false), 300);
}

// The show's requests are compared as one list, so any reordering fails the test.
TEST_F(AlignOnPty, ShowSendsItsRequestsInOrder) {
  UseRadio(kUhfHigh25W, 4);
  // The radio's channel 7 appears as 0x00 0x07 in the show's requests but as "8" in the channel
  // field.
  device().SetChannel(7);
  ASSERT_EQ(form().PrepareCalibration(), "");
  const Requests first = Sent([&] { form().FormShow(); });
  EXPECT_EQ(first,
            (Requests{{0x2F, 0x01}, {0x04}, {0x05}, {0x01, 0x00, 0x2B}, {0x24, 0x00, 0x07}, {0x34, 0x91, 0x00, 0x00}}));
  EXPECT_EQ(view().channelField, "8");
  EXPECT_EQ(view().txRxPanel, "RECEIVE");
  EXPECT_FALSE(view().offlineLabel);
  // Four power items for the 25 W UHF high radio, matching the four levels counted for a 25 W
  // radio earlier.
  EXPECT_EQ(view().powerOutputItems, (std::vector<std::string>{"25W", "10W", "5W", "1W"}));
  // The first caption is the first UHF high default, 36000 steps.
  EXPECT_EQ(view().frequencyCaptions[0], "450 MHz");
  EXPECT_TRUE(view().help.ends_with(service::kHelpNote));
  // Showing logs nothing; log lines come only from calibration writes.
  EXPECT_TRUE(view().log.empty());

  // Closing releases the port, so it is reopened before the second show.
  form().FormClose();
  ASSERT_TRUE(port().Open(link_test::PortOnPty<emulators::EmulatedRadio>::kPortNumber, 9600));
  // Volume and tone are where the show leaves them: not sent again.
  const Requests second = Sent([&] { form().FormShow(); });
  // Compared with the first show, only the opening {0x2F, 0x01} and the closing 0x34 0x91 request
  // drop out; the middle four are the same.
  EXPECT_EQ(second, (Requests{{0x04}, {0x05}, {0x01, 0x00, 0x2B}, {0x24, 0x00, 0x07}}));
}

// A full online session step by step, with every step's exact requests checked, ending in the
// radio and image state verified after FormClose.
TEST_F(AlignOnPty, WholeOnlineAlignment) {
  StoreAlignFrequencies(kUhfHighDefaults);
  device().Poke(32, {5});  // the radio's squelch level
  UseRadio(kUhfHigh25W, 4);
  // The radio enters programming mode before the form is shown; the close sequence ends with
  // {0x3F} and the radio is out of that mode afterwards.
  ASSERT_TRUE(radio().EnterProgMode());
  Show();
  const Bytes f1 = {0x34, 0x88, 0x8C, 0xA0};  // 36000 steps: 450 MHz
  // nb is sent before and after f1 when a frequency is selected, and again after f1 on each
  // key-up.
  const Bytes nb = {0x34, 0x8D, 0x00};

  // Selecting an alignment frequency leaves channel mode and resets the power selection to its
  // first item.
  EXPECT_EQ(Sent([&] { form().SelectAlignFrequency(0); }), (Requests{nb, f1, nb}));
  EXPECT_FALSE(form().ChannelMode());
  EXPECT_EQ(view().powerOutput, 0);
  EXPECT_TRUE(view().powerAdjustEnabled[0]);
  EXPECT_TRUE(view().modulationEnabled[0]);
  EXPECT_TRUE(view().calibrateEnabled);

  // Each power level: key up, adjust, key down.
  struct Level {
    int item;
    uint8_t code;
    int32_t address;
    uint8_t value;
  };
  // Each level pairs the list item with the code sent on key-up and the address its value is typed
  // into. Item 0 is code 3 at 988 and item 3 is code 0 at 992, so item and code run in opposite
  // order.
  const Level levels[] = {{0, 3, 988, 140}, {1, 2, 994, 120}, {2, 1, 993, 90}, {3, 0, 992, 40}};
  for (const Level& l : levels) {
    SCOPED_TRACE(l.item);
    // Choosing a level sends nothing; the level goes out only on key-up.
    EXPECT_TRUE(Sent([&] { form().SelectPowerOutput(l.item); }).empty());
    // Key-up sends the level code, repeats f1 and nb, then sends {0x26, 0x04}, after which the
    // radio transmits.
    EXPECT_EQ(Sent([&] { form().PttClick(); }), (Requests{{0x34, 0x93, l.code}, f1, nb, {0x26, 0x04}}));
    EXPECT_TRUE(device().Transmitting());
    EXPECT_EQ(view().txRxPanel, "TRANSMIT");
    EXPECT_EQ(view().log.back(), "Set options = 0x00");
    // The typed value goes out as a byte write to the level's address, high address byte first.
    EXPECT_EQ(Sent([&] { form().EditEnter(l.address, std::to_string(l.value)); }),
              (Requests{{0x21, static_cast<uint8_t>(l.address >> 8), static_cast<uint8_t>(l.address), l.value}}));
    // Key-down sends {0x26, 0x00} and {0x34, 0x82, 0x0F}, and the radio stops transmitting.
    EXPECT_EQ(Sent([&] { form().PttClick(); }), (Requests{{0x26, 0x00}, {0x34, 0x82, 0x0F}}));
    EXPECT_FALSE(device().Transmitting());
  }

  // Frequency, balance, modulation, receiver and S-meter values.
  EXPECT_EQ(Sent([&] { form().EditEnter(20, "130"); }), (Requests{{0x21, 0x00, 0x14, 0x82}}));
  // The byte sent for -1 is 0xFE, the ones' complement form that BalanceToByte gives.
  EXPECT_EQ(Sent([&] { form().UpDownClick(16, -1); }), (Requests{{0x21, 0x00, 0x10, 0xFE}}));
  // "-5" at 980 (0x03D4) goes out as 0xFB, the two's complement form that ModulationToByte gives.
  EXPECT_EQ(Sent([&] { form().EditEnter(980, "-5"); }), (Requests{{0x21, 0x03, 0xD4, 0xFB}}));
  // A positive 100 goes out unchanged as 0x64.
  EXPECT_EQ(Sent([&] { form().UpDownClick(5, 100); }), (Requests{{0x21, 0x00, 0x05, 0x64}}));
  // Sixteen ADC values are queued, and the S-meter point reads them with one request each.
  device().QueueAdcValues(4, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25});
  const Requests smeter = Sent([&] { form().SetSMeterPoint(1); });
  ASSERT_EQ(smeter.size(), 17u);
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(smeter[i], (Bytes{0x34, 0x08, 0x04}));
  EXPECT_EQ(smeter[16], (Bytes{0x21, 0x00, 0x16, 17}));  // (10 + ... + 25) / 16
  // The sum 10 + ... + 25 is 280; 280 / 16 is 17.5, truncated to 17, which is both written to 22
  // and shown there.
  EXPECT_EQ(form().UpDownPosition(22), 17);

  // The squelch page in and out, scales and their reset.
  EXPECT_EQ(Sent([&] { form().PageChanged(service::AlignPage::Squelch); }),
            (Requests{{0x01, 0x00, 0x20}, {0x27, 0x01}}));
  // Entering the squelch page reads byte 32 and sets the radio's squelch to 1, replacing the level
  // of 5 poked at the start.
  EXPECT_EQ(device().SquelchLevel(), 1);
  EXPECT_TRUE(view().rssiGroupVisible);
  // The word write at 942 sends 300 as 0x01 0x2C, high byte first.
  EXPECT_EQ(Sent([&] { form().EditEnter(942, "300"); }), (Requests{{0x22, 0x03, 0xAE, 0x01, 0x2C}}));
  // Resetting the scales writes 0xFFFF to the words at 942 (0x03AE) and 944 (0x03B0).
  EXPECT_EQ(Sent([&] { form().ResetDefaultScales(); }),
            (Requests{{0x22, 0x03, 0xAE, 0xFF, 0xFF}, {0x22, 0x03, 0xB0, 0xFF, 0xFF}}));
  // After the reset the edit at 942 shows "--" and the up-down at 944 sits at 20.
  EXPECT_EQ(form().EditText(942), "--");
  EXPECT_EQ(form().UpDownPosition(944), 20);
  // Leaving the page sends {0x27, 0x05}, putting back the level that was read on entry.
  EXPECT_EQ(Sent([&] { form().PageChanged(service::AlignPage::Frequency); }), (Requests{{0x27, 0x05}}));
  EXPECT_EQ(device().SquelchLevel(), 5);

  // Volume and test tone.
  EXPECT_EQ(Sent([&] { form().VolumeChanged(21); }), (Requests{{0x2F, 0x0A}}));
  EXPECT_EQ(view().volumeText, "10");
  // Test tone item 1 sends 0x00 0xC8; the close sequence later sends 0x00 0x00 in the same
  // request.
  EXPECT_EQ(Sent([&] { form().SelectTestTone(1); }), (Requests{{0x34, 0x91, 0x00, 0xC8}}));

  // Closing writes 3 to byte 31, sends the key-down pair and the tone request with 0x00 0x00, and
  // ends with {0x3F}, after which the radio is out of programming mode.
  EXPECT_EQ(Sent([&] { form().FormClose(); }), (Requests{{0x25, 0x00, 0x02},
                                                         {0x21, 0x00, 0x1F, 0x03},
                                                         {0x26, 0x00},
                                                         {0x34, 0x82, 0x0F},
                                                         {0x34, 0x91, 0x00, 0x00},
                                                         {0x24, 0x00, 0x00},
                                                         {0x3F}}));
  // After close, both calibration blocks in the radio, 0..31 and 900..994, must match the image
  // byte for byte.
  EXPECT_EQ(device().Peek(0, 32), ([&] {
              std::vector<uint8_t> bytes(32);
              image().ReadBlock(0, bytes.data(), false, 32);
              return bytes;
            }()));
  std::vector<uint8_t> high(95);
  image().ReadBlock(900, high.data(), false, 95);
  EXPECT_EQ(device().Peek(900, 95), high);
  // Byte 31 holds 3 after an online session on layout 4 with an acknowledged write.
  EXPECT_EQ(ImageByte(31), 3);
  EXPECT_FALSE(device().Transmitting());
  EXPECT_EQ(device().TestTone(), 15);
  EXPECT_FALSE(device().InProgMode());
  EXPECT_FALSE(port().IsOpen());
  // released_ counts port releases; the close releases the port exactly once.
  EXPECT_EQ(released_, 1);
}

// Byte 31 starts each round at 0xFF. It becomes 3 in radio and image only with layout 4 and an
// acknowledged write.
TEST_F(AlignOnPty, CloseMarksTheCalibrationOnlyAfterAWriteWithTheNewerLayout) {
  struct Case {
    uint16_t layout;
    bool write;
    bool marked;
  };
  for (const Case c : {Case{4, true, true}, Case{4, false, false}, Case{3, true, false}}) {
    // The trace label joins layout and write flag, so 41 means layout 4 with a write and 30 means
    // layout 3 without.
    SCOPED_TRACE(c.layout * 10 + c.write);
    // Each round's close shuts the port, so every round after the first reopens it.
    if (!port().IsOpen()) {
      ASSERT_TRUE(port().Open(link_test::PortOnPty<emulators::EmulatedRadio>::kPortNumber, 9600));
    }
    device().Poke(31, {0xFF});
    UseRadio(kUhfHigh25W, c.layout);
    Show();
    if (c.write) form().WriteCalByte(20, 20, 100);
    form().FormClose();
    EXPECT_EQ(RadioByte(31), c.marked ? 3 : 0xFF);
    EXPECT_EQ(ImageByte(31), c.marked ? 3 : 0xFF);
  }
}

// With offline mode on and the port closed, every action works on the image. The radio's memory
// must be unchanged and no request may be counted.
TEST_F(AlignOnPty, OfflineChangesOnlyTheImage) {
  UseRadio(kUhfHigh25W, 2, true);
  port().Close();
  const std::vector<uint8_t> before = device().Memory();
  Show();
  EXPECT_TRUE(view().offlineLabel);
  // Offline reports layout 4 although the radio was set up with layout 2.
  EXPECT_EQ(form().CalibrationLayout(), 4);
  EXPECT_EQ(view().channelField, "2");
  form().SelectAlignFrequency(1);
  form().SelectPowerOutput(0);
  form().PttClick();
  EXPECT_EQ(view().txRxPanel, "TRANSMIT");
  // Offline writes succeed, log without "OK" or "fail", and leave no colour on the edit.
  EXPECT_TRUE(form().WriteCalByte(989, 989, 200));
  EXPECT_EQ(view().log.back(), "Write byte @989 : 200");
  EXPECT_EQ(view().colour.count(989), 0u);
  EXPECT_EQ(ImageByte(989), 200);
  form().EditEnter(16, "-3");
  // -3 is stored as 0xFC, the same ones' complement form as BalanceToByte(-1) giving 0xFE.
  EXPECT_EQ(ImageByte(16), 0xFC);
  // SetSMeterPoint(2) raises this error dialog here, so it is expected before the call.
  dialogs_.ExpectMessage("RSSI calibration not complete", platform::DialogResult::Ok, "Error");
  form().SetSMeterPoint(2);
  // Offline stepping wraps at the ends.
  form().ChannelEnter("2000", false);
  form().ArrowPressed(true);
  EXPECT_EQ(view().channelField, "1");
  form().ArrowPressed(false);
  EXPECT_EQ(view().channelField, "2000");
  form().ArrowReleased();
  form().SquelchClick();
  EXPECT_TRUE(view().busyVisible);
  form().FormClose();
  EXPECT_EQ(device().Memory(), before);
  EXPECT_EQ(RequestCount(), 0u);
  // No write reached a radio, so CalibrationWritten stays false.
  EXPECT_FALSE(form().CalibrationWritten());
  EXPECT_EQ(released_, 1);
}

}  // namespace
}  // namespace align_test
