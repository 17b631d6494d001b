// Which reply time-out each command waits with.
#include <chrono>
#include <functional>

#include "RadioTestSupport.h"

namespace {

using radio_test::Bytes;
using radio_test::RadioOnPty;
using namespace std::chrono_literals;

TEST(RadioTimeouts, TheProgramsValues) {
  const TRadioTimeouts t;
  EXPECT_EQ(t.probeVersion, 100);
  EXPECT_EQ(t.readVersion, 400);
  EXPECT_EQ(t.pollVersion, 100);
  EXPECT_EQ(t.command, 400);
  EXPECT_EQ(t.readBytes, 500);
  EXPECT_EQ(t.writeBytes, 1000);
  EXPECT_EQ(t.selectChannel, 1000);
  EXPECT_EQ(t.squelchLevel, 1000);
  EXPECT_EQ(t.stepChannel, 1000);
  EXPECT_EQ(t.exitProgMode, 1000);
  EXPECT_EQ(t.headRate, 400);
  EXPECT_EQ(t.msmOpenClose, 8000);
  EXPECT_EQ(t.msmSubCommand3, 1000);
}

class Timeouts : public RadioOnPty {};

// Every time-out but the one under test is cut to a few milliseconds, and the
// radio answers late: the command succeeds only when it waits with its own.
TEST_F(Timeouts, EachCommandWaitsWithItsOwnTimeOut) {
  // kShort (5) and kLong (3000) sit on either side of the 100 ms delay the device adds. A command
  // that waited with any cut field would give up about 95 ms before the reply came. Only the one
  // field raised to kLong, or a kLong argument, lets the late answer arrive in time.
  constexpr int kShort = 5;
  constexpr int kLong = 3000;
  constexpr auto kLate = 100ms;
  const uint8_t data[4] = {1, 2, 3, 4};
  // Each case ties a command byte, which tells the emulated device which reply to delay, to the
  // TRadioTimeouts field the call should wait with and to a lambda that makes the call and reports
  // success as a bool.
  struct Case {
    const char* what;
    uint8_t command;
    int TRadioTimeouts::*timeout;  // null: the time-out is the call's argument
    std::function<bool(TRadio&)> run;
  };
  using T = TRadioTimeouts;
  const Case cases[] = {
      {"version probe", 0x00, &T::probeVersion, [](TRadio& r) { return r.ProbeVersion(); }},
      {"version read", 0x00, &T::readVersion, [](TRadio& r) { return r.ReadVersion(); }},
      {"version read with its own wait", 0x00, nullptr, [](TRadio& r) { return r.ReadVersion(kLong); }},
      {"read byte", 0x01, &T::command,
       [](TRadio& r) {
         uint8_t v;
         return r.ReadByte(0x10, v);
       }},
      {"hardware info", 0x07, &T::command,
       [](TRadio& r) {
         TRadioHardwareInfo i;
         return r.ReadHardwareInfo(i);
       }},
      {"write word", 0x22, &T::command, [](TRadio& r) { return r.WriteWord(0x10, 0x1234); }},
      {"keep-alive", 0x08, &T::command, [](TRadio& r) { return r.KeepAlive(); }},
      {"volume", 0x2F, &T::command, [](TRadio& r) { return r.SetVolume(3); }},
      {"ADC", 0x34, &T::command,
       [](TRadio& r) {
         int v;
         return r.ReadAdcChannel(4, v);
       }},
      {"rate", 0x3B, &T::command, [](TRadio& r) { return r.SetBaudRate(9600); }},
      {"block read", 0x0B, &T::readBytes,
       [](TRadio& r) {
         uint8_t b[4];
         // ReadBytes returns a count, so this case passes only when all 4 requested bytes came
         // back.
         return r.ReadBytes(4, 0x10, b) == 4;
       }},
      {"wide block read", 0x30, &T::readBytes,
       [](TRadio& r) {
         uint8_t b[4];
         return r.ReadBytesWide(4, 0x10010, b) == 4;
       }},
      {"block write", 0x2B, &T::writeBytes, [&data](TRadio& r) { return r.WriteBytes(4, 0x10, data); }},
      {"wide block write", 0x30, &T::writeBytes, [&data](TRadio& r) { return r.WriteBytesWide(4, 0x10010, data); }},
      {"select channel", 0x24, &T::selectChannel, [](TRadio& r) { return r.SelectChannel(2); }},
      {"squelch", 0x27, &T::squelchLevel, [](TRadio& r) { return r.SetSquelchLevel(4); }},
      {"step up", 0x29, &T::stepChannel,
       [](TRadio& r) {
         int c;
         return r.StepChannel(1, c);
       }},
      {"step down", 0x2A, &T::stepChannel,
       [](TRadio& r) {
         int c;
         return r.StepChannel(-1, c);
       }},
      {"leave programming mode", 0x3F, &T::exitProgMode, [](TRadio& r) { return r.ExitProgMode(true); }},
      {"control head rate", 0x35, &T::headRate,
       [this](TRadio& r) {
         // The 0x35 reply is replaced with a fixed four bytes before the call, so SendVokBaudRate
         // sees that reply rather than the device's usual one for that command.
         device().OverrideReply(0x35, {0x06, 0x00, 0xE1, 0x00});
         return r.SendVokBaudRate(57600);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh TRadioTimeouts for each case keeps one case's raised field from carrying into the
    // next.
    TRadioTimeouts t;
    // These are the 13 fields the first test pins. A field left off this list would keep its
    // default here and could cover the late reply for a command that waits with the wrong field.
    for (int T::*field : {&T::probeVersion, &T::readVersion, &T::pollVersion, &T::command, &T::readBytes,
                          &T::writeBytes, &T::selectChannel, &T::squelchLevel, &T::stepChannel, &T::exitProgMode,
                          &T::headRate, &T::msmOpenClose, &T::msmSubCommand3}) {
      t.*field = kShort;
    }
    // For the ReadVersion(kLong) case the pointer is null, so every field stays at kShort and the
    // call can succeed only by waiting with its argument.
    if (c.timeout != nullptr) t.*(c.timeout) = kLong;
    radio().SetTimeouts(t);
    // Timeouts are installed before the fault and the call, so the radio already holds the cut
    // values when the command goes out. The fault is set anew for each case, including the cases
    // that share 0x00 or 0x30.
    device().SetFault(c.command, {emulators::ReplyFault::Late, kLate, 1});
    EXPECT_TRUE(c.run(radio()));
  }
}

}  // namespace
