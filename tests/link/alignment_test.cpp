// Channel, status, test and alignment commands.
#include "RadioTestSupport.h"

namespace {

using radio_test::Bytes;
using radio_test::RadioOnPty;
using testing_support::ShortenReplyWaits;

// device() gives the emulated radio and radio() the TRadio that sends requests to it; LastRequest
// and RequestCount report what reached the device.
class Alignment : public RadioOnPty {};

// Cases run in order on one fixture, so device state such as the channel carries from one case
// into the next. Each case prepares the emulator, makes one TRadio call, compares the exact
// request bytes and then checks state on both sides.
TEST_F(Alignment, EachCommandSendsItsRequestAndActsOnTheRadio) {
  struct Case {
    const char* what;
    std::function<void(emulators::EmulatedRadio&)> prepare;
    std::function<bool(TRadio&)> run;
    Bytes request;
    std::function<bool(emulators::EmulatedRadio&, TRadio&)> after;
  };
  using R = emulators::EmulatedRadio;
  // For cases whose device state needs no setting up.
  auto nothing = [](R&) {};
  // Multi-byte arguments are sent big-endian: channel 300 is 01 2C, tone frequency 1000 is 03 E8,
  // and fine frequency 9000000 is the three bytes 89 54 40.
  const Case cases[] = {
      {"read channel",
       [](R& d) { d.SetChannel(7); },
       [](TRadio& r) { return r.ReadCurrentChannel() == 7; },
       {0x04},
       [](R&, TRadio& r) { return r.CurrentChannel() == 7; }},
      {"read channel above 255",
       [](R& d) { d.SetChannel(300); },
       [](TRadio& r) { return r.ReadCurrentChannel() == 300; },
       {0x04},
       [](R&, TRadio& r) { return r.CurrentChannel() == 300; }},
      {"status flags",
       [](R& d) { d.SetStatusFlags(0x21); },
       [](TRadio& r) {
         // The flags come back through the out-parameter, and the return value only reports
         // whether the exchange succeeded.
         uint8_t f = 0;
         return r.ReadStatusFlags(f) && f == 0x21;
       },
       {0x05},
       [](R&, TRadio&) { return true; }},
      {"keep-alive",
       nothing,
       [](TRadio& r) { return r.KeepAlive(); },
       {0x08, 0x00},
       [](R& d, TRadio&) { return d.KeepAliveCount() == 1; }},
      {"select channel",
       nothing,
       [](TRadio& r) { return r.SelectChannel(300); },
       {0x24, 0x01, 0x2C},
       [](R& d, TRadio& r) { return d.Channel() == 300 && r.CurrentChannel() == 300; }},
      {"test mode",
       nothing,
       [](TRadio& r) { return r.SetTestMode(0, 2); },
       {0x25, 0x00, 0x02},
       [](R& d, TRadio&) { return d.TestMode() == std::pair<uint8_t, uint8_t>(0, 2); }},
      {"transmit on",
       nothing,
       [](TRadio& r) { return r.SetTransmit(true); },
       {0x26, 0x04},
       [](R& d, TRadio&) { return d.Transmitting(); }},
      {"transmit off",
       nothing,
       [](TRadio& r) { return r.SetTransmit(false); },
       {0x26, 0x00},
       [](R& d, TRadio&) { return !d.Transmitting(); }},
      {"squelch",
       nothing,
       [](TRadio& r) { return r.SetSquelchLevel(5); },
       {0x27, 0x05},
       [](R& d, TRadio&) { return d.SquelchLevel() == 5; }},
      {"step up",
       [](R& d) { d.SetChannel(3); },
       [](TRadio& r) {
         // The new channel comes back through c: 3 stepped up is 4, and the 0x29 request carries
         // no direction byte.
         int c = -1;
         return r.StepChannel(1, c) && c == 4;
       },
       {0x29},
       [](R& d, TRadio& r) { return d.Channel() == 4 && r.CurrentChannel() == 4; }},
      {"step with direction 0 goes up",
       [](R& d) { d.SetChannel(3); },
       [](TRadio& r) {
         // A direction of 0 counts as up and sends the same 0x29 as +1.
         int c = -1;
         return r.StepChannel(0, c) && c == 4;
       },
       {0x29},
       [](R&, TRadio&) { return true; }},
      {"step down",
       [](R& d) { d.SetChannel(3); },
       [](TRadio& r) {
         // A negative direction sends 0x2A instead, taking 3 down to 2.
         int c = -1;
         return r.StepChannel(-1, c) && c == 2;
       },
       {0x2A},
       [](R&, TRadio& r) { return r.CurrentChannel() == 2; }},
      {"volume",
       nothing,
       [](TRadio& r) { return r.SetVolume(20); },
       {0x2F, 0x14},
       [](R& d, TRadio&) { return d.Volume() == 20; }},
      {"ADC",
       [](R& d) { d.SetAdcValue(4, 0x55); },
       [](TRadio& r) {
         // The ADC read is 0x34 with sub-command 0x08 and the channel; the value is also kept for
         // later AdcValue calls.
         int v = 0;
         return r.ReadAdcChannel(4, v) && v == 0x55;
       },
       {0x34, 0x08, 0x04},
       [](R&, TRadio& r) { return r.AdcValue(4) == 0x55; }},
      {"test tone off",
       nothing,
       [](TRadio& r) { return r.SetTestTone(TRadio::kTestToneOff); },
       {0x34, 0x82, 0x0F},
       [](R& d, TRadio&) { return d.TestTone() == 15; }},
      {"monitor",
       nothing,
       [](TRadio& r) { return r.SetMonitor(1); },
       {0x34, 0x86, 0x01},
       [](R& d, TRadio&) { return d.Monitor() == 1; }},
      {"coarse frequency",
       nothing,
       [](TRadio& r) { return r.SetFrequencyCoarse(0x1234); },
       {0x34, 0x88, 0x12, 0x34},
       [](R& d, TRadio&) { return d.FrequencyCoarse() == 0x1234; }},
      {"frequency error",
       [](R& d) { d.SetFrequencyError(-10); },
       [](TRadio& r) {
         // The error is signed: the device's -10 arrives as -10 and is also kept for
         // FrequencyError().
         int v = 0;
         return r.ReadFrequencyError(v) && v == -10;
       },
       {0x34, 0x8C},
       [](R&, TRadio& r) { return r.FrequencyError() == -10; }},
      {"bandwidth",
       nothing,
       [](TRadio& r) { return r.SetBandwidthOption(6); },
       {0x34, 0x8D, 0x06},
       [](R& d, TRadio&) { return d.BandwidthOption() == 6; }},
      {"test tone frequency",
       nothing,
       [](TRadio& r) { return r.SetTestToneFrequency(1000); },
       {0x34, 0x91, 0x03, 0xE8},
       [](R& d, TRadio&) { return d.TestToneFrequency() == 1000; }},
      {"fine frequency",
       nothing,
       [](TRadio& r) { return r.SetFrequencyFine(9000000); },
       {0x34, 0x92, 0x89, 0x54, 0x40},
       [](R& d, TRadio&) { return d.FrequencyFine() == 9000000u; }},
      {"power level",
       nothing,
       [](TRadio& r) { return r.SetPowerLevel(3) == 3; },
       {0x34, 0x93, 0x03},
       [](R& d, TRadio&) { return d.PowerLevel() == 3; }},
      {"modulation level",
       nothing,
       [](TRadio& r) {
         // The return value reports the exchange, while accepted and v report whether the radio
         // took the level and which level it reports back. The request is 0xA0, a start flag of 1
         // and then the level big-endian; stopping sends three zero bytes.
         bool accepted = false;
         uint16_t v = 0;
         return r.SetModulationLevel(0x0123, accepted, v) && accepted && v == 0x0123;
       },
       {0x34, 0xA0, 0x01, 0x01, 0x23},
       [](R& d, TRadio&) { return d.ModulationTestRunning() && d.ModulationLevel() == 0x0123; }},
      {"stop modulation test",
       nothing,
       [](TRadio& r) { return r.StopModulationTest(); },
       {0x34, 0xA0, 0x00, 0x00, 0x00},
       [](R& d, TRadio&) { return !d.ModulationTestRunning(); }},
      {"modulation step",
       [](R& d) { d.SetModulationStep(2, 0x40); },
       [](TRadio& r) {
         // Step index 2 follows sub-command 0xA1, and the device returns the value set for it.
         uint8_t v = 0;
         return r.ReadModulationStep(2, v) && v == 0x40;
       },
       {0x34, 0xA1, 0x02},
       [](R&, TRadio&) { return true; }},
      {"modulation step without a value",
       nothing,
       [](TRadio& r) {
         // Step 9 has no value set in the emulator; the read still succeeds and yields 127.
         uint8_t v = 0;
         return r.ReadModulationStep(9, v) && v == 127;
       },
       {0x34, 0xA1, 0x09},
       [](R&, TRadio&) { return true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare(device());
    EXPECT_TRUE(c.run(radio()));
    // This is checked before after(), so a wrong request is reported even when the resulting state
    // happens to match.
    EXPECT_EQ(LastRequest(), c.request);
    EXPECT_TRUE(c.after(device(), radio()));
  }
}

// All four channel commands read their reply the same way. One payload byte is the channel, two
// bytes are a big-endian channel (01 2C is 300), and an empty or three-byte payload gives 0. The
// result also becomes CurrentChannel.
TEST_F(Alignment, ChannelReplyRule) {
  struct Case {
    Bytes reply;
    int channel;
  };
  const Case cases[] = {{{0x07}, 7}, {{0x01, 0x2C}, 300}, {{}, 0}, {{0x01, 0x02, 0x03}, 0}};
  const uint8_t commands[] = {0x04, 0x24, 0x29, 0x2A};
  for (const uint8_t command : commands) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "command " << int(command) << ", reply length " << c.reply.size() + 1);
      device().OverrideReply(command, c.reply);
      // Preset to -5 so that a 0 afterwards shows the reply was read and not left over.
      radio().SetCurrentChannel(-5);
      int channel = -1;
      // Each command yields the channel differently: ReadCurrentChannel returns it, SelectChannel
      // only stores it, and StepChannel fills its out-parameter.
      switch (command) {
        case 0x04:
          channel = radio().ReadCurrentChannel();
          break;
        case 0x24:
          ASSERT_TRUE(radio().SelectChannel(12));
          channel = radio().CurrentChannel();
          break;
        case 0x29:
          ASSERT_TRUE(radio().StepChannel(1, channel));
          break;
        case 0x2A:
          ASSERT_TRUE(radio().StepChannel(-1, channel));
          break;
      }
      EXPECT_EQ(channel, c.channel);
      EXPECT_EQ(radio().CurrentChannel(), c.channel);
    }
    // Within one command every case replaces the previous override, and they are cleared before
    // the next command.
    device().ClearOverrides();
  }
}

TEST_F(Alignment, FailuresKeepTheCurrentChannel) {
  // Shortened waits let the silent faults time out quickly.
  ShortenReplyWaits(radio(), {&TRadioTimeouts::command, &TRadioTimeouts::stepChannel});
  radio().SetCurrentChannel(9);
  // Both fault kinds make the calls fail: ReadCurrentChannel returns -1 and the others return
  // false. Neither the kept channel 9 nor the out-parameter 42 changes.
  device().SetFault(0x04, {emulators::ReplyFault::Silent});
  device().SetFault(0x24, {emulators::ReplyFault::Nack});
  device().SetFault(0x29, {emulators::ReplyFault::Silent});
  EXPECT_EQ(radio().ReadCurrentChannel(), -1);
  EXPECT_FALSE(radio().SelectChannel(3));
  int channel = 42;
  EXPECT_FALSE(radio().StepChannel(1, channel));
  EXPECT_EQ(channel, 42);
  EXPECT_EQ(radio().CurrentChannel(), 9);
}

// The 0x34 reply here is a status byte, a channel and a value. Status 0x01 means failure while
// 0x02 does not. The reported channel is taken modulo 8, so a reply naming channel 9 stores its
// value for channel 1.
TEST_F(Alignment, AdcReplies) {
  struct Case {
    const char* what;
    int channel;
    Bytes reply;
    bool ok;
    int value;
  };
  const Case cases[] = {
      {"failure bit", 4, {0x01, 0x04, 0x55}, false, -1},
      {"value for the channel", 4, {0x00, 0x04, 0x55}, true, 0x55},
      {"other status bits are no failure", 4, {0x02, 0x04, 0x56}, true, 0x56},
      // A value for another channel is kept for that channel; the caller
      // gets what is kept for the channel asked for.
      {"value for another channel", 4, {0x00, 0x05, 0x66}, true, 0x56},
      {"channel taken modulo 8", 1, {0x00, 0x09, 0x31}, true, 0x31},
  };
  // Order matters: the other-channel case expects 0x56 because the case before it stored that
  // value for channel 4.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device().OverrideReply(0x34, c.reply);
    int value = -1;
    EXPECT_EQ(radio().ReadAdcChannel(c.channel, value), c.ok);
    EXPECT_EQ(value, c.value);
  }
  // The 0x66 reply that named channel 5 was kept for channel 5.
  EXPECT_EQ(radio().AdcValue(5), 0x66);
  int value = -1;
  // Channel 8 is refused before anything is sent, so the request count does not move.
  const size_t before = RequestCount();
  EXPECT_FALSE(radio().ReadAdcChannel(8, value)) << "channels 0..7 only";
  EXPECT_EQ(RequestCount(), before);
}

TEST_F(Alignment, ValueReplies) {
  struct Case {
    const char* what;
    Bytes reply;  // to 0x34
    std::function<void(TRadio&)> check;
  };
  // Replies echo the sub-command first. The frequency error then comes signed and low byte first:
  // F6 FF is 0xFFF6, or -10, and 10 27 is 0x2710, or 10000. A power-level reply without its level
  // byte gives 0.
  const Case cases[] = {
      {"frequency error -10",
       {0x8C, 0xF6, 0xFF},
       [](TRadio& r) {
         int v = 0;
         EXPECT_TRUE(r.ReadFrequencyError(v));
         EXPECT_EQ(v, -10);
       }},
      {"frequency error 10000",
       {0x8C, 0x10, 0x27},
       [](TRadio& r) {
         int v = 0;
         EXPECT_TRUE(r.ReadFrequencyError(v));
         EXPECT_EQ(v, 10000);
       }},
      {"power level with a 1-byte reply", {}, [](TRadio& r) { EXPECT_EQ(r.SetPowerLevel(2), 0); }},
      {"power level without its byte", {0x93}, [](TRadio& r) { EXPECT_EQ(r.SetPowerLevel(2), 0); }},
      {"power level reported", {0x93, 0x01}, [](TRadio& r) { EXPECT_EQ(r.SetPowerLevel(2), 1); }},
      {"modulation level refused",
       {0xA0, 0x00, 0x00, 0x05},
       [](TRadio& r) {
         // accepted starts true, so its turning false shows that the 0x00 flag was read; v takes
         // the 00 05 the radio reported.
         bool accepted = true;
         uint16_t v = 0;
         EXPECT_TRUE(r.SetModulationLevel(7, accepted, v));
         EXPECT_FALSE(accepted);
         EXPECT_EQ(v, 5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device().OverrideReply(0x34, c.reply);
    c.check(radio());
  }
  // With no override and no reply to 0x34, a timed-out power-level request also gives 0.
  device().ClearOverrides();
  ShortenReplyWaits(radio(), {&TRadioTimeouts::command});
  device().SetFault(0x34, {emulators::ReplyFault::Silent});
  EXPECT_EQ(radio().SetPowerLevel(2), 0);
}

// Any byte after the acknowledge makes the volume command fail.
TEST_F(Alignment, VolumeWantsABareAcknowledge) {
  device().OverrideReply(0x2F, {0x14});
  EXPECT_FALSE(radio().SetVolume(20));
  device().ClearOverrides();
  EXPECT_TRUE(radio().SetVolume(0));
  EXPECT_EQ(LastRequest(), (Bytes{0x2F, 0x00})) << "the level is sent as given";
}

// A channel must fit in 0..0xFFFF and a fine frequency in 24 bits; anything else fails with no
// request sent.
TEST_F(Alignment, OutOfRangeArgumentsAreNotSent) {
  EXPECT_FALSE(radio().SelectChannel(0x10000));
  EXPECT_FALSE(radio().SelectChannel(-1));
  EXPECT_FALSE(radio().SetFrequencyFine(0x1000000));
  EXPECT_EQ(RequestCount(), 0u);
}

}  // namespace
