// Link speed, programming mode, the MSM channel and application packets.
#include <chrono>
#include <mutex>

#include "LineSettled.h"
#include "RadioTestSupport.h"
#include "platform/Crc8.h"
#include "platform/Event.h"

namespace {

using link_test::WaitUntil;
using radio_test::Bytes;
using radio_test::RadioOnPty;
using testing_support::KeepReplyWaits;
using testing_support::ShortenReplyWaits;
using Clock = std::chrono::steady_clock;

class LinkControl : public RadioOnPty {};

TEST_F(LinkControl, RateChangeIsAnsweredAtTheOldRateAndThenTakesEffect) {
  // A reply that does not echo the rate is no acceptance.
  device().OverrideReply(0x3B, {0x01, 0xE8, 0x49});
  EXPECT_FALSE(radio().SetBaudRate(125000));
  device().ClearOverrides();
  EXPECT_EQ(device().DeviceBaudRate(), 9600u);

  ASSERT_TRUE(radio().SetBaudRate(125000));
  EXPECT_EQ(LastRequest(), (Bytes{0x3B, 0x01, 0xE8, 0x48}));
  ASSERT_TRUE(WaitUntil([&] { return device().DeviceBaudRate() == 125000u; }));

  // Still at the old rate the program is not heard.
  uint8_t value = 0;
  ShortenReplyWaits(radio(), {&TRadioTimeouts::command});
  EXPECT_FALSE(radio().ReadByte(0, value));
  EXPECT_TRUE(WaitUntil([&] { return device().DroppedBytes() > 0; }));
  KeepReplyWaits(radio());

  ASSERT_TRUE(port().SetBaudRate(125000));
  ASSERT_TRUE(WaitUntil([&] { return device().ProgramBaudRate() == 125000u; }));
  EXPECT_TRUE(radio().ReadByte(0, value));

  // Back down, the same way.
  ASSERT_TRUE(radio().SetBaudRate(9600));
  ASSERT_TRUE(port().SetBaudRate(9600));
  ASSERT_TRUE(WaitUntil([&] { return device().DeviceBaudRate() == 9600u && device().ProgramBaudRate() == 9600u; }));
  EXPECT_TRUE(radio().ReadByte(0, value));

  const size_t before = RequestCount();
  EXPECT_FALSE(radio().SetBaudRate(0x1000000)) << "more than 24 bits";
  EXPECT_EQ(RequestCount(), before);
}

// On a paced line the answer takes its line time at the old rate, and the
// radio listens at the new rate by the time the program has it: a request
// (or a look at the radio) right after the answer never meets the old rate.
// At 1200 baud a byte takes 8 ms, long enough for a radio that moved only
// once its answer had left the line to be caught at the old rate.
TEST_F(LinkControl, ARateChangeIsAnsweredAtTheOldRateByARadioAlreadyAtTheNewOne) {
  device().SetDeviceBaudRate(1200);
  ASSERT_TRUE(port().SetBaudRate(1200));
  device().SetPacing(true);
  const Bytes answer = emulators::radio_wire::EncodeZylII({0x3B, 0x01, 0xE8, 0x48});
  const auto began = Clock::now();
  ASSERT_TRUE(radio().SetBaudRate(125000));
  const auto took = Clock::now() - began;
  EXPECT_EQ(device().DeviceBaudRate(), 125000u);
  // Every byte of the answer but the last has crossed the line at 1200 baud
  // (at 125000 the whole answer would take under a millisecond).
  EXPECT_GE(took, std::chrono::microseconds(static_cast<int64_t>(answer.size() - 1) * 10 * 1000000 / 1200));
}

TEST_F(LinkControl, ProgrammingModeInAndOut) {
  ASSERT_TRUE(radio().SendPrepareWrite(0));
  EXPECT_EQ(LastRequest(), (Bytes{0x38, 0x00}));
  EXPECT_EQ(device().PrepareWriteCount(), 1);

  ASSERT_TRUE(radio().EnterProgMode());
  EXPECT_EQ(LastRequest(), (Bytes{0x39}));
  EXPECT_TRUE(device().InProgMode());
  ASSERT_TRUE(radio().ExitProgMode(true));
  EXPECT_EQ(LastRequest(), (Bytes{0x3F}));
  EXPECT_FALSE(device().InProgMode());

  // Only a bare one-byte answer counts.
  device().OverrideReply(0x39, {0x00});
  EXPECT_FALSE(radio().EnterProgMode());
  device().OverrideReply(0x3F, {0x00});
  EXPECT_FALSE(radio().ExitProgMode(true));
  EXPECT_TRUE(radio().ExitProgMode(false));
  device().ClearOverrides();

  // Without the acknowledge flag silence is fine, but the wait runs its course.
  ShortenReplyWaits(radio(), {&TRadioTimeouts::exitProgMode});
  device().SetFault(0x3F, {emulators::ReplyFault::Silent});
  EXPECT_FALSE(radio().ExitProgMode(true));
  const auto start = Clock::now();
  EXPECT_TRUE(radio().ExitProgMode(false));
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(radio().Timeouts().exitProgMode));
}

TEST_F(LinkControl, MsmChannelSubCommands) {
  struct Case {
    const char* what;
    bool msmPresent;
    std::optional<Bytes> reply;  // in place of the radio's own
    uint8_t sub;
    bool ok;
    uint8_t status;
    bool openAfter;
  };
  const Case cases[] = {
      {"open with an MSM", true, {}, TRadio::kMsmOpenChannel, true, 0, true},
      {"close", true, {}, TRadio::kMsmCloseChannel, true, 0, false},
      {"ask for the MSM", true, {}, TRadio::kMsmQueryPresent, true, 0, false},
      {"open without an MSM", false, {}, TRadio::kMsmOpenChannel, false, 2, false},
      {"ask without an MSM", false, {}, TRadio::kMsmQueryPresent, false, 2, false},
      {"unknown sub-command", true, {}, 0x05, false, 1, false},
      {"two-byte reply", true, Bytes{0x01}, TRadio::kMsmOpenChannel, true, 0, false},
      {"echo in the low 5 bits", true, Bytes{0x21, 0x00}, TRadio::kMsmOpenChannel, true, 0, false},
      {"another sub-command echoed", true, Bytes{0x02}, TRadio::kMsmOpenChannel, false, 0, false},
      {"status 3", true, Bytes{0x02, 0x03}, TRadio::kMsmCloseChannel, false, 3, false},
      {"status keeps the low 4 bits", true, Bytes{0x02, 0xF4}, TRadio::kMsmCloseChannel, false, 4, false},
      {"four bytes: no status", true, Bytes{0x08, 0x03, 0x00}, TRadio::kMsmQueryPresent, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device().SetMsmPresent(c.msmPresent);
    device().ClearOverrides();
    if (c.reply) device().OverrideReply(0x11, *c.reply);
    uint8_t status = 0xEE;
    EXPECT_EQ(radio().SendMsmChannelCommand(c.sub, status), c.ok);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(LastRequest(), (Bytes{0x11, c.sub}));
    EXPECT_EQ(device().MsmChannelOpen(), c.openAfter);
  }
}

TEST_F(LinkControl, MsmChannelTimeOutsDependOnTheSubCommand) {
  // A reply 200 ms late is waited for only by the sub-commands with long
  // time-outs. Only the command wait is shorter than the reply is late; the
  // MSM channel waits keep the stretched ones, so that a loaded machine
  // still meets the late reply within them.
  TRadioTimeouts t = radio_test::ReplyTimeouts();
  t.command = 50;
  radio().SetTimeouts(t);
  device().SetMsmPresent(true);
  const uint8_t subs[] = {1, 2, 3, 8, 0x21};
  const bool waited[] = {true, true, true, false, true};
  for (size_t i = 0; i < std::size(subs); ++i) {
    SCOPED_TRACE(static_cast<int>(subs[i]));
    device().SetFault(0x11, {emulators::ReplyFault::Late, std::chrono::milliseconds(200), 1});
    const testing_support::LineMark mark(device(), port());
    uint8_t status = 0;
    const bool ok = radio().SendMsmChannelCommand(subs[i], status);
    if (subs[i] == 3) {
      EXPECT_FALSE(ok) << "answered, but as an unknown sub-command";
      EXPECT_EQ(status, 1);
    } else {
      EXPECT_EQ(ok, waited[i]);
    }
    // Let a reply that came too late go by before the next request.
    ASSERT_TRUE(mark.WaitSettled());
  }
}

TEST_F(LinkControl, ApplicationPacketsToTheRadio) {
  const Bytes message = {0x00, 0x05, 0x02, 0x7E, 0x7D};
  ASSERT_TRUE(radio().SendAppPacket(message.data(), message.size()));
  ASSERT_TRUE(WaitUntil([&] { return device().AppPackets().size() == 1; }));
  EXPECT_EQ(device().AppPackets()[0], message);
  Bytes sent = {0x12, 0x00, 0x05};
  sent.insert(sent.end(), message.begin(), message.end());
  EXPECT_EQ(LastRequest(), sent);

  const Bytes largest(TRadio::kMaxAppPacketBytes, 0x55);
  ASSERT_TRUE(radio().SendAppPacket(largest.data(), largest.size()));
  ASSERT_TRUE(WaitUntil([&] { return device().AppPackets().size() == 2; }));
  EXPECT_EQ(device().AppPackets()[1], largest);

  const Bytes tooLong(TRadio::kMaxAppPacketBytes + 1, 0x55);
  const size_t before = RequestCount();
  EXPECT_FALSE(radio().SendAppPacket(tooLong.data(), tooLong.size()));
  EXPECT_EQ(RequestCount(), before);
}

TEST_F(LinkControl, ApplicationPacketsFromTheRadioGoToTheHandler) {
  std::mutex lock;
  std::vector<Bytes> received;
  platform::Event event(true);
  radio().SetAppPacketHandler([&](const TPacket& packet) {
    std::lock_guard<std::mutex> guard(lock);
    received.push_back(packet.Data());
  });
  radio().SetAppPacketEvent(&event);

  device().SendAppPacket({0x01, 0x02, 0x03});
  ASSERT_TRUE(event.Wait(5000));
  {
    std::lock_guard<std::mutex> guard(lock);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (Bytes{0x00, 0x03, 0x01, 0x02, 0x03}));
  }

  // A packet in the middle of an exchange is handed on and does not answer it.
  device().Poke(0x0100, {0x77});
  uint8_t value = 0;
  device().SendAppPacket({0x09});
  ASSERT_TRUE(radio().ReadByte(0x0100, value));
  EXPECT_EQ(value, 0x77);
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard<std::mutex> guard(lock);
    return received.size() == 2;
  }));

  // Unlinked: nothing more arrives.
  radio().SetAppPacketHandler({});
  radio().SetAppPacketEvent(nullptr);
  event.Reset();
  device().SendAppPacket({0x04});
  ASSERT_TRUE(radio().ReadByte(0x0100, value));  // the packet went by before this reply
  EXPECT_FALSE(event.IsSet());
  std::lock_guard<std::mutex> guard(lock);
  EXPECT_EQ(received.size(), 2u);
}

}  // namespace

namespace {

TEST_F(LinkControl, ControlHeadRateTravelsWithItsCrcAndCountsOnlyWhenEchoed) {
  // No head on the back port: the radio's own echo is not a head's reply.
  // (A reply that is not the head's confirmation waits out the time-out.)
  ShortenReplyWaits(radio(), {&TRadioTimeouts::headRate});
  EXPECT_FALSE(radio().SendVokBaudRate(57600));
  const uint8_t checked[] = {0x05, 0x00, 0xE1, 0x00};
  EXPECT_EQ(LastRequest(), (Bytes{0x35, 0x05, 0x00, 0xE1, 0x00, platform::Crc8(checked, 4)}));

  KeepReplyWaits(radio());
  device().OverrideReply(0x35, {0x06, 0x00, 0xE1, 0x00});
  EXPECT_TRUE(radio().SendVokBaudRate(57600));
  ShortenReplyWaits(radio(), {&TRadioTimeouts::headRate});
  device().OverrideReply(0x35, {0x06, 0x00, 0x96, 0x00});
  EXPECT_FALSE(radio().SendVokBaudRate(57600)) << "the head took another rate";
  device().OverrideReply(0x35, {0x07, 0x00, 0xE1, 0x00});
  EXPECT_FALSE(radio().SendVokBaudRate(57600)) << "not a head's confirmation";
}

}  // namespace
