// The alignment form's handling of what users type and of radios that
// refuse: channel numbers, calibration edits, PTT without a power level,
// failed steps, the squelch button, the read-outs and the wizard's launch.

#include <string>

#include "AlignTestSupport.h"

namespace align_test {
namespace {

using service::EditColour;
using testing_support::KeepReplyWaits;
using testing_support::ShortenReplyWaits;

// Channels go out as a 16-bit number one below what was typed, high byte first: 5 is sent as 0x00
// 0x04, and 2000 as 0x07 0xCF (1999).
TEST_F(AlignOnPty, TypedChannelNumbers) {
  UseRadio(kUhfHigh25W, 4);
  device().SetChannel(3);
  Show();
  struct Case {
    const char* text;
    Requests sent;
    const char* field;
  };
  // The cases run in order against one form. Each refused entry shows "5" because the first case
  // left channel 5 selected. An empty field is taken as channel 1 and sends 0x00 0x00.
  const Case cases[] = {
      {"5", {{0x24, 0x00, 0x04}}, "5"},
      {"abc", {}, "5"},  // not a number: nothing happens
      {"0", {}, "5"},    // outside 1..2000: refused, the current channel shows again
      {"2001", {}, "5"},
      {"-3", {}, "5"},
      {"", {{0x24, 0x00, 0x00}}, "1"},
      {"2000", {{0x24, 0x07, 0xCF}}, "2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Sent([&] { form().ChannelEnter(c.text, false); }), c.sent);
    EXPECT_EQ(view().channelField, c.field);
  }
  // The arrow button sends the channel once more.
  EXPECT_EQ(Sent([&] { form().ChannelEnter("9", true); }), (Requests{{0x24, 0x00, 0x08}, {0x24, 0x00, 0x08}}));
  EXPECT_TRUE(form().ChannelMode());
}

// Each address has its own range and byte encoding, as the cases show. Addresses 20 and 993 take
// 0..255 as is. Address 936 stores the shown value plus 63, so -63..64 becomes 0..127. Address 16
// clamps to -32..80 and stores a negative n as its ones' complement (-1 as 0xFE, -32 as 0xDF).
// Address 980 clamps to -127..127 in two's complement (-127 as 0x81).
TEST_F(AlignOnPty, CalibrationEditsClampAndDiscard) {
  UseRadio(kUhfHigh25W, 4);
  Show();
  struct Case {
    int32_t address;
    const char* text;
    const char* shown;
    int written;  // -1: nothing written
  };
  const Case cases[] = {
      {20, "130", "130", 130}, {20, "abc", "abc", -1},  // not 0: a stray letter must not detune the radio
      {20, "", "0", 0},        {20, "300", "255", 255},   {20, "-5", "0", 0},          {2, "-5", "0", 0},
      {2, "12%", "12%", -1},   {993, "256", "255", 255},  {26, "7", "7", 7},           {936, "70", "64", 127},
      {936, "0", "0", 63},     {936, "-99", "-63", 0},    {16, "-40", "-32", 0xDF},    {16, "100", "80", 80},
      {16, "-1", "-1", 0xFE},  {980, "128", "127", 0x7F}, {980, "-128", "-127", 0x81}, {980, "-1", "-1", 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.address) + " " + c.text);
    // The 0x55 seed shows that a refused entry left the image byte alone rather than writing zero.
    image().WriteByte(c.address, 0x55, false);
    const Requests sent = Sent([&] { EXPECT_EQ(form().EditEnter(c.address, c.text), c.shown); });
    if (c.written < 0) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(ImageByte(c.address), 0x55);
    } else {
      ASSERT_EQ(sent.size(), 1u);
      // The written value is the last byte of the single write request, and both the image and the
      // radio must hold it afterwards.
      EXPECT_EQ(sent[0].back(), c.written);
      EXPECT_EQ(ImageByte(c.address), c.written);
      EXPECT_EQ(RadioByte(c.address), c.written);
    }
  }
  // Scales take words up to 65535.
  EXPECT_EQ(Sent([&] { EXPECT_EQ(form().EditEnter(944, "70000"), "65535"); }),
            (Requests{{0x22, 0x03, 0xB0, 0xFF, 0xFF}}));
  // Word writes carry the address high byte first (944 is 0x03 0xB0), then the value, here clamped
  // to 0 or 65535.
  EXPECT_EQ(Sent([&] { EXPECT_EQ(form().EditEnter(944, "-2"), "0"); }), (Requests{{0x22, 0x03, 0xB0, 0x00, 0x00}}));
}

// At address 20 an empty field reads as 0, but these fields report any text that is not a whole
// number and leave the field and the radio untouched.
TEST_F(AlignOnPty, BalanceAndModulationRefuseText) {
  UseRadio(kUhfHigh25W, 4);
  Show();
  for (const char* text : {"abc", "-", ""}) {
    dialogs_.ExpectMessage(std::string("'") + text + "' is not a valid integer value");
    EXPECT_TRUE(Sent([&] { EXPECT_EQ(form().EditEnter(16, text), text); }).empty());
  }
  dialogs_.ExpectMessage("'x' is not a valid integer value");
  EXPECT_TRUE(Sent([&] { form().EditEnter(981, "x"); }).empty());
  // The keys an edit lets through follow its range: the signed balance at 16 takes '-', the byte
  // at 20 takes '%' but no letters, and 26 takes letters.
  EXPECT_TRUE(form().EditAcceptsKey(16, '-'));
  EXPECT_FALSE(form().EditAcceptsKey(20, '-'));
  EXPECT_TRUE(form().EditAcceptsKey(20, '%'));
  EXPECT_FALSE(form().EditAcceptsKey(20, 'a'));
  EXPECT_TRUE(form().EditAcceptsKey(26, 'a'));
}

// With layout word 3 the balance at 16 loses its negative half, so a typed -4 clamps to 0; a VHF
// radio on layout 4 gets the signed range back.
TEST_F(AlignOnPty, OlderLayoutBalanceStaysPositive) {
  UseRadio(kUhfHigh25W, 3);
  Show();
  EXPECT_EQ(form().UpDownRange(16), (std::pair<int, int>{0, 32}));
  EXPECT_FALSE(form().EditAcceptsKey(16, '-'));
  EXPECT_EQ(form().EditEnter(16, "-4"), "0");
  EXPECT_EQ(ImageByte(16), 0);
  // Calling UseRadio and Show again on the same form switches its radio type and layout within one
  // fixture.
  UseRadio(kVhf25W, 4);
  Show();
  EXPECT_EQ(form().UpDownRange(16), (std::pair<int, int>{-32, 32}));
}

TEST_F(AlignOnPty, PttWithoutAPowerLevelStaysInReceive) {
  // The older VHF layout has no power adjust at the third frequency.
  UseRadio(kVhf25W, 3);
  Show();
  form().SelectAlignFrequency(2);
  // A power output of -1 means this frequency has no power level, so PTT sends no request, logs
  // the problem and leaves the receive state and the arrows as they were.
  EXPECT_EQ(view().powerOutput, -1);
  EXPECT_EQ(view().powerAdjustCaptions[2], "174 MHz");
  EXPECT_TRUE(Sent([&] { form().PttClick(); }).empty());
  EXPECT_EQ(view().log.back(), "Invalid power index?");
  EXPECT_FALSE(view().pttOn);
  EXPECT_EQ(view().txRxPanel, "RECEIVE");
  EXPECT_TRUE(view().arrowsEnabled);
  EXPECT_FALSE(device().Transmitting());
  // The fourth frequency adjusts power in the third column.
  form().SelectAlignFrequency(3);
  // At the fourth frequency the power level is 0 and the adjustment sits in column index 2, not 3.
  EXPECT_EQ(view().powerOutput, 0);
  EXPECT_TRUE(view().powerAdjustEnabled[2]);
  EXPECT_FALSE(view().powerAdjustEnabled[3]);
}

TEST_F(AlignOnPty, PowerLevelTheRadioDidNotTakeIsLogged) {
  UseRadio(kUhfLow5W, 4);
  Show();
  EXPECT_EQ(view().powerOutputItems, (std::vector<std::string>{"5W", "1W"}));
  // A 5 W UHF radio offers only 5W and 1W.
  form().SelectPowerOutput(1);  // 1 W: selects the second alignment frequency
  EXPECT_EQ(view().alignFrequency, 1);
  EXPECT_TRUE(view().powerRowEnabled[0]);
  EXPECT_FALSE(view().powerAdjustEnabled[1]);
  // The overridden power reply gives a level other than the one asked for. The mismatch is only
  // logged and the radio still keys up. The overrides are cleared so that the second click unkeys
  // it normally.
  device().OverrideReply(0x34, {0x93, 0x01});
  form().PttClick();
  device().ClearOverrides();
  const auto& log = view().log;
  EXPECT_NE(std::find(log.begin(), log.end(), "Set to 1W power... "), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "fail [req= 0/ret=1]"), log.end());
  EXPECT_TRUE(device().Transmitting());
  form().PttClick();
  EXPECT_FALSE(device().Transmitting());
}

// Holding an arrow sends 0x29 (up) or 0x2A (down) once, waits 500 ms before the first repeat, then
// repeats every 100 ms. A NACKed step sets the timer to 0, so later ticks send nothing.
TEST_F(AlignOnPty, KeyRepeatStopsWhenAStepFails) {
  UseRadio(kUhfHigh25W, 4);
  Show();
  EXPECT_EQ(Sent([&] { form().ArrowPressed(true); }), (Requests{{0x29}}));
  EXPECT_EQ(view().keyTimerMs, 500);
  form().KeyTimerTick();
  EXPECT_EQ(view().keyTimerMs, 100);
  device().SetFault(0x29, {emulators::ReplyFault::Nack});
  form().KeyTimerTick();
  EXPECT_EQ(view().keyTimerMs, 0);
  EXPECT_TRUE(Sent([&] { form().KeyTimerTick(); }).empty());
  device().ClearFaults();
  EXPECT_EQ(Sent([&] { form().ArrowPressed(false); }), (Requests{{0x2A}}));
  form().ArrowReleased();
  EXPECT_EQ(view().keyTimerMs, 0);
}

TEST_F(AlignOnPty, SquelchButtonAndReadOuts) {
  UseRadio(kUhfHigh25W, 4);
  Show();
  // Each squelch click puts the 0x34 0x86 toggle, 1 to open and 0 to close, between two 0x05
  // requests, and the busy indicator follows it.
  EXPECT_EQ(Sent([&] { form().SquelchClick(); }), (Requests{{0x05}, {0x34, 0x86, 0x01}, {0x05}}));
  EXPECT_TRUE(view().busyVisible);
  EXPECT_EQ(Sent([&] { form().SquelchClick(); }), (Requests{{0x05}, {0x34, 0x86, 0x00}, {0x05}}));
  EXPECT_FALSE(view().busyVisible);

  // ADC input 5 feeds the noise read-out and input 4 the RSSI; once the radio refuses sub-command
  // 0x08, both show "-".
  device().SetAdcValue(5, 33);
  device().SetAdcValue(4, 44);
  form().RssiTimerTick();
  EXPECT_EQ(view().noiseVolts, "33");
  EXPECT_EQ(view().rssi, "44");
  device().SetAlignmentFault(0x08, emulators::EmulatedRadio::SubFault::Refused);
  form().RssiTimerTick();
  EXPECT_EQ(view().rssi, "-");
  EXPECT_EQ(view().noiseVolts, "-");
  dialogs_.ExpectMessage("RSSI calibration not complete", platform::DialogResult::Ok, "Error");
  // With 0x08 still refused, setting S-meter point 1 sends 0x34 0x08 0x04, reports that RSSI
  // calibration is not complete and keeps its button enabled.
  EXPECT_EQ(Sent([&] { form().SetSMeterPoint(1); }), (Requests{{0x34, 0x08, 0x04}}));
  EXPECT_TRUE(view().setS1Enabled);

  // The frequency error shows as a signed number and falls back to "----" once sub-command 0x8C is
  // refused.
  device().SetFrequencyError(-120);
  form().FreqErrorTimerTick();
  EXPECT_EQ(view().freqError, "-120");
  device().SetAlignmentFault(0x8C, emulators::EmulatedRadio::SubFault::Refused);
  form().FreqErrorTimerTick();
  EXPECT_EQ(view().freqError, "----");

  // Squelch levels 0 and 10 are rejected without a request; 9 goes out as 0x27 0x09.
  EXPECT_FALSE(form().SquelchLevelChanging(0));
  EXPECT_FALSE(form().SquelchLevelChanging(10));
  EXPECT_EQ(Sent([&] { EXPECT_TRUE(form().SquelchLevelChanging(9)); }), (Requests{{0x27, 0x09}}));
}

// Refusals of 0x88 (set frequency) and 0x8D (band and options) each raise a message box and leave
// a log line; frequency index 3 of this UHF radio is 520 MHz.
TEST_F(AlignOnPty, FrequencyTheRadioRefusesIsReported) {
  UseRadio(kUhfHigh25W, 4);
  Show();
  device().SetAlignmentFault(0x88, emulators::EmulatedRadio::SubFault::Refused);
  dialogs_.ExpectMessage("Failed to set frequency on radio");
  form().SelectAlignFrequency(3);
  const auto& log = view().log;
  EXPECT_NE(std::find(log.begin(), log.end(), "Failed: Set freq (x12.5kHz) 520 MHz"), log.end());
  device().SetAlignmentFault(0x8D, emulators::EmulatedRadio::SubFault::Refused);
  dialogs_.ExpectMessage("Failed to set radio band/options");
  form().SelectNarrowWide(1);
  EXPECT_EQ(view().log.back(), "Unable to set options (0x06)");
}

// The last hardware-info byte decides: 1 is too old for this layout-3 form and 3 too new. Only 2
// goes on, and then a frequency must be chosen; a NACK on 0x07 stops the read of the calibration
// data.
TEST_F(AlignOnPty, CalibrateChecksTheRadiosMethod) {
  UseRadio(kUhfHigh25W, 3);
  Show();
  device().SetHardwareInfo({2, 6, 1, 1});
  dialogs_.ExpectMessage(
      "Your radio does not support this method of modulation calibration.\nPlease update your firmware or use an older "
      "version of the programmer.");
  form().CalibrateClick();
  device().SetHardwareInfo({2, 6, 1, 3});
  dialogs_.ExpectMessage(
      "Your radio supports a newer method of modulation calibration.\nPlease update your programmer.");
  form().CalibrateClick();
  device().SetHardwareInfo({2, 6, 1, 2});
  dialogs_.ExpectMessage("Please select an Alignment Frequency");
  form().CalibrateClick();
  device().SetFault(0x07, {emulators::ReplyFault::Nack});
  dialogs_.ExpectMessage(
      "Unable to retrieve modulation calibration data from radio.\nPlease update your firmware or use an older version "
      "of the programmer.");
  form().CalibrateClick();
  device().ClearFaults();

  // A wizard whose writes the radio refused leaves the value red.
  form().SelectAlignFrequency(1);
  int calledBand = 0, calledFrequency = -1;
  wizard_ = [&](int band, int frequency) -> std::optional<bool> {
    calledBand = band;
    calledFrequency = frequency;
    image().WriteByte(981, 0xF6, false);
    return false;
  };
  form().CalibrateClick();
  // The band comes from bits 5-6 of type 0xE0, which is 3; the frequency is the selected index 1.
  EXPECT_EQ(calledBand, 3);
  EXPECT_EQ(calledFrequency, 1);
  EXPECT_EQ(view().log.back(), "Write byte @981 : 246 fail");
  EXPECT_EQ(view().colour.at(981), EditColour::Red);
  // 0xF6 read as a signed byte is -10, the position the up-down control takes.
  EXPECT_EQ(form().UpDownPosition(981), -10);
}

}  // namespace
}  // namespace align_test

namespace align_test {
namespace {

TEST_F(AlignOnPty, SilentAndShortRepliesAreFailures) {
  UseRadio(kUhfHigh25W, 4);
  Show();
  // No reply to a write: the value is red and the close marks nothing.
  ShortenReplyWaits(radio(), {&TRadioTimeouts::command});
  device().SetFault(0x21, {emulators::ReplyFault::Silent});
  EXPECT_FALSE(form().WriteCalByte(22, 22, 40));
  EXPECT_EQ(view().log.back(), "Write byte @22 : 40 fail");
  EXPECT_EQ(view().colour.at(22), service::EditColour::Red);
  EXPECT_FALSE(form().CalibrationWritten());
  device().ClearFaults();
  KeepReplyWaits(radio());

  // A power-level reply without the level reads as level 0.
  form().SelectAlignFrequency(0);
  // While the short-reply fault stays set, the RSSI read-out also shows "-".
  device().SetDataFault(0x34, emulators::DataFault::ShortReply);
  form().PttClick();
  const auto& log = view().log;
  EXPECT_NE(std::find(log.begin(), log.end(), "fail [req= 3/ret=0]"), log.end());
  form().RssiTimerTick();
  EXPECT_EQ(view().rssi, "-");
  device().SetDataFault(0x34, emulators::DataFault::None);
  form().PttClick();
  EXPECT_FALSE(device().Transmitting());
}

}  // namespace
}  // namespace align_test
