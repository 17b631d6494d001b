// The bootloader client against an emulated dsPIC over a pseudo-terminal:
// exact request bytes, reply checks, the acknowledge handshake, the frame
// history and every fault ending with a plain false.

#include "LineSettled.h"
#include "flashupdate/FlashProg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FlashTestSupport.h"
#include "ParamName.h"

namespace {

using flash_test::BootloaderRig;
using flash_test::Bytes;
using flash_test::WaitUntil;

class FlashProgTest : public ::testing::Test {
 protected:
  platform::QueueMessageTarget monitor;  // outlives the programmer that posts to it
  BootloaderRig rig;
  FlashProg& prog = rig.prog();
  emulators::DspicBootloaderEmulator& device = rig.device();
};

Bytes Block400() { return flash_test::Pattern(400, 0x50); }

TEST_F(FlashProgTest, EveryCommandSendsItsExactBytesAndTakesItsReply) {
  ASSERT_TRUE(rig.Open());
  // Two words at program address 0x200 are byte addresses 0x400..0x407.
  device.LoadProgram(0x400, {0x11, 0x22, 0x33, 0x00, 0x44, 0x55, 0x66, 0x00});

  uint8_t major = 0, minor = 0;
  ASSERT_TRUE(prog.ReadVersion(major, minor));
  EXPECT_EQ(rig.TakeReceived(), (Bytes{0x55, 0x55, 0x00, 0x02, 0xFD, 0x04}));
  EXPECT_EQ(major, 1);
  EXPECT_EQ(minor, 7);

  Bytes words;
  ASSERT_TRUE(prog.ReadWords(1, 0x000200, words));
  EXPECT_EQ(rig.TakeReceived(), (Bytes{0x55, 0x55, 0x01, 0x01, 0x00, 0x02, 0x00, 0xFB, 0x04}));
  EXPECT_EQ(words, (Bytes{0x11, 0x22, 0x33, 0x00}));
  ASSERT_TRUE(prog.ReadWords(2, 0x000200, words));
  rig.TakeReceived();
  EXPECT_EQ(words, (Bytes{0x11, 0x22, 0x33, 0x00, 0x44, 0x55, 0x66, 0x00}));

  ASSERT_TRUE(prog.SetBaudRate(9600));
  EXPECT_EQ(rig.TakeReceived(), (Bytes{0x55, 0x55, 0x0A, 0x80, 0x25, 0x50, 0x04}));

  ASSERT_TRUE(prog.Erase());
  EXPECT_EQ(rig.TakeReceived(), (Bytes{0x55, 0x55, 0x09, 0xF6, 0x04}));
  EXPECT_EQ(device.EraseCount(), 1);

  const Bytes block = Block400();
  ASSERT_TRUE(prog.WriteEncryptedBlock(block.data(), block.size()));
  Bytes sent = rig.TakeReceived();
  Bytes payload = {0x82, 0x80};
  payload.insert(payload.end(), block.begin(), block.end());
  EXPECT_EQ(device.Commands().back(), payload);
  EXPECT_EQ(sent, flashupdate::dspic_frame::Encode(payload));
  EXPECT_EQ(device.WrittenBlocks(), block);

  uint16_t crc = 0;
  ASSERT_TRUE(prog.ReadCrc(crc));
  EXPECT_EQ(rig.TakeReceived(), (Bytes{0x55, 0x55, 0x08, 0xF7, 0x04}));
  EXPECT_EQ(crc, emulators::DspicBootloaderEmulator::ImageCrc(block));

  ASSERT_TRUE(prog.WriteConfigByte(0xF80004, 0xFC));
  EXPECT_EQ(rig.TakeReceived(), (Bytes{0x55, 0x55, 0x07, 0x01, 0x05, 0x04, 0x00, 0xF8, 0xFC, 0xFF, 0x04}));
  EXPECT_EQ(device.ConfigBytes().at(0xF80004), 0xFC);

  ASSERT_TRUE(prog.Run());
  ASSERT_TRUE(WaitUntil([&] { return device.RunCount() == 1; }));
  EXPECT_EQ(rig.TakeReceived(), (Bytes{0x55, 0x55, 0xFF, 0x00, 0x00, 0x04}));
  EXPECT_FALSE(device.InBootloader());
}

TEST_F(FlashProgTest, RawStringsGoOutUnframed) {
  ASSERT_TRUE(rig.Open());
  struct Case {
    const char* what;
    std::function<bool()> send;
    Bytes wire;
  } cases[] = {
      {"sync", [&] { return prog.SendSyncBytes(); }, {0x55, 0x55, 0x55, 0x55, 0x55}},
      {"connect", [&] { return prog.SendConnectFrame(); }, {0x7E, 0x02, 0x01, 0xBF, 0x40, 0x7F}},
      {"boot mode", [&] { return prog.SendBootModeRequest(); }, {0x7E, 0x02, 0x01, 0xBE, 0x41, 0x7F}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.send()) << c.what;
    ASSERT_TRUE(WaitUntil([&] { return device.ReceivedBytes().size() >= c.wire.size(); })) << c.what;
    EXPECT_EQ(rig.TakeReceived(), c.wire) << c.what;
  }
}

TEST_F(FlashProgTest, RefusedRequestsSendNothing) {
  ASSERT_TRUE(rig.Open());
  Bytes words;
  const Bytes short399(399, 1), long401(401, 1);
  EXPECT_FALSE(prog.ReadWords(65, 0, words)) << "more words than a row of 64";
  EXPECT_FALSE(prog.WriteEncryptedBlock(short399.data(), short399.size()));
  EXPECT_FALSE(prog.WriteEncryptedBlock(long401.data(), long401.size()));
  EXPECT_FALSE(prog.SetBaudRate(115200)) << "the rate travels as 16 bits";
  const Bytes hugePayload(600, 0x55);  // escaped, twice its size: more than a frame holds
  EXPECT_FALSE(prog.SendFrame(hugePayload.data(), hugePayload.size()));
  uint8_t major, minor;
  ASSERT_TRUE(prog.ReadVersion(major, minor)) << "a probe that does get through";
  EXPECT_EQ(rig.TakeReceived(), (Bytes{0x55, 0x55, 0x00, 0x02, 0xFD, 0x04})) << "nothing before the probe";

  prog.SetRowSize(128);
  EXPECT_EQ(prog.RowBytesOnWire(), 384u);
  EXPECT_EQ(prog.RowBytesInImage(), 512u);
  EXPECT_EQ(prog.RowProgramAddresses(), 256u);
  ASSERT_TRUE(prog.ReadWords(128, 0, words));
  EXPECT_EQ(words.size(), 512u);
  EXPECT_FALSE(prog.ReadWords(129, 0, words));
}

TEST_F(FlashProgTest, AClosedPortFailsAtOnce) {
  const Bytes block = Block400();
  uint8_t major, minor;
  uint16_t crc;
  Bytes words;
  EXPECT_FALSE(prog.Ping());
  EXPECT_FALSE(prog.SendSyncBytes());
  EXPECT_FALSE(prog.SendConnectFrame());
  EXPECT_FALSE(prog.SendBootModeRequest());
  EXPECT_FALSE(prog.SetBaudRate(9600));
  EXPECT_FALSE(prog.ReadVersion(major, minor));
  EXPECT_FALSE(prog.Run());
  EXPECT_FALSE(prog.ReadWords(1, 0x200, words));
  EXPECT_FALSE(prog.Erase());
  EXPECT_FALSE(prog.WriteEncryptedBlock(block.data(), block.size()));
  EXPECT_FALSE(prog.ReadCrc(crc));
  EXPECT_FALSE(prog.WriteConfigByte(0xF80004, 0xFC));
  EXPECT_FALSE(prog.SetPortBaud(19200));
  Bytes reply;
  EXPECT_FALSE(prog.WaitReply(reply, 100, 1000)) << "does not wait on a closed port";
  EXPECT_TRUE(device.ReceivedBytes().empty());
}

// Each fault makes each command it touches return false, within its time-out,
// and the conversation goes on once the fault clears. A test per fault and
// command: each waits out its time-outs, and together they take longer than a
// test's limit on a loaded machine.
enum class Fault { kSilence, kBadChecksum, kErrorReply, kWrongEcho, kShortReply, kHangUp };

struct FaultCase {
  Fault fault;
  std::string what;
  std::function<bool(FlashProg&)> run;
};

std::vector<FaultCase> FaultCases() {
  struct Command {
    const char* name;
    std::function<bool(FlashProg&)> run;
    std::vector<Fault> failsUnder;
  };
  const std::vector<Fault> everyFault = {Fault::kSilence,   Fault::kBadChecksum, Fault::kErrorReply,
                                         Fault::kWrongEcho, Fault::kShortReply,  Fault::kHangUp};
  const std::vector<Fault> allButEcho = {Fault::kSilence, Fault::kBadChecksum, Fault::kErrorReply, Fault::kShortReply,
                                         Fault::kHangUp};
  const std::vector<Command> commands = {
      {"version",
       [](FlashProg& p) {
         uint8_t a, b;
         return p.ReadVersion(a, b);
       },
       everyFault},
      {"read words",
       [](FlashProg& p) {
         Bytes w;
         return p.ReadWords(2, 0x200, w);
       },
       everyFault},
      {"crc",
       [](FlashProg& p) {
         uint16_t c;
         return p.ReadCrc(c);
       },
       allButEcho},
      {"config write", [](FlashProg& p) { return p.WriteConfigByte(0xF80004, 0xFC); }, allButEcho},
      {"block",
       [](FlashProg& p) {
         const Bytes block = Block400();
         return p.WriteEncryptedBlock(block.data(), block.size());
       },
       allButEcho},
      {"baud rate", [](FlashProg& p) { return p.SetBaudRate(9600); }, allButEcho},
      {"erase", [](FlashProg& p) { return p.Erase(); }, {Fault::kSilence, Fault::kBadChecksum, Fault::kHangUp}},
  };
  const char* names[] = {"silence", "bad checksum", "error reply", "wrong echo", "short reply", "hang-up"};
  std::vector<FaultCase> cases;
  for (const Fault f : everyFault) {
    for (const Command& command : commands) {
      if (std::find(command.failsUnder.begin(), command.failsUnder.end(), f) == command.failsUnder.end()) continue;
      cases.push_back({f, std::string(names[static_cast<int>(f)]) + " " + command.name, command.run});
    }
  }
  return cases;
}

// Names the case in the test's output instead of dumping its bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class FlashProgFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FlashProgFault, EndsInFalse) {
  const FaultCase& c = GetParam();
  flashupdate::DspicBootloaderTimeouts fast = flash_test::FaultTimeouts();
  fast.setBaudRateMs = fast.readVersionMs = fast.readWordsBaseMs = fast.eraseMs = fast.encryptedBlockMs =
      fast.readCrcMs = fast.configWriteMs = 100;
  BootloaderRig fresh;
  fresh.prog().SetTimeouts(fast);
  ASSERT_TRUE(fresh.Open());
  auto& d = fresh.device();
  switch (c.fault) {
    case Fault::kSilence:
      d.SetSilent(true);
      break;
    case Fault::kBadChecksum:
      d.SetBadChecksum(true);
      break;
    case Fault::kErrorReply:
      d.SetErrorReplies(true);
      break;
    case Fault::kWrongEcho:
      d.SetWrongEcho(true);
      break;
    case Fault::kShortReply:
      d.SetShortReplies(true);
      break;
    case Fault::kHangUp:
      d.HangUp();
      break;
  }
  const size_t commandsBefore = d.Commands().size();
  const testing_support::LineMark mark(d, fresh.port());
  EXPECT_FALSE(c.run(fresh.prog()));
  if (c.fault == Fault::kHangUp) return;
  // A loaded machine may time the request out before the bootloader has even
  // read it: the fault must stay until the bootloader has answered (or
  // ignored) that request, and its late answer must have arrived before the
  // next request goes out.
  ASSERT_TRUE(WaitUntil([&] { return d.Commands().size() > commandsBefore; }));
  ASSERT_TRUE(mark.WaitSettled());
  // The conversation goes on once the fault clears.
  d.SetSilent(false);
  d.SetBadChecksum(false);
  d.SetErrorReplies(false);
  d.SetWrongEcho(false);
  d.SetShortReplies(false);
  // The bootloader's own waits: a loaded machine may be slow to answer.
  testing_support::KeepReplyWaits(fresh.prog());
  uint8_t a, b;
  EXPECT_TRUE(fresh.prog().ReadVersion(a, b));
}

INSTANTIATE_TEST_SUITE_P(EachCommand, FlashProgFault, ::testing::ValuesIn(FaultCases()),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           return testing_support::ParamName(info.param.what);
                         });

// A program slowed by a loaded machine pings after the radio's window has
// run out by the clock: its first byte since the restart still holds the
// bootloader.
TEST(FlashProgBootWindow, APingThatIsTheFirstByteSinceARestartHoldsTheBootloaderHoweverLate) {
  emulators::DspicBootloaderConfig config;
  config.radioApplication = true;
  config.startInBootloader = false;
  config.bootWindow = std::chrono::milliseconds(20);
  config.bootWindowAwaitsProgram = true;
  BootloaderRig rig(config);
  ASSERT_TRUE(rig.Open());
  rig.device().PowerCycle();
  std::this_thread::sleep_for(config.bootWindow * 5);  // the program reacts late, on purpose
  FlashProg& p = rig.prog();
  p.SetAckWait(true);
  ASSERT_TRUE(WaitUntil([&] { return p.Ping(); }));
  EXPECT_TRUE(rig.device().InBootloader());
  ASSERT_TRUE(p.SendSyncBytes());
  uint8_t major = 0, minor = 0;
  EXPECT_TRUE(p.ReadVersion(major, minor));
}

TEST_F(FlashProgTest, AcknowledgeHandshakeWakesTheBootloader) {
  BootloaderRig app(emulators::DspicBootloaderConfig{.startInBootloader = false});
  ASSERT_TRUE(app.Open());
  FlashProg& p = app.prog();
  EXPECT_FALSE(p.Ping()) << "the radio's application does not answer pings";

  p.ResetAckEvent();
  p.SetAckWait(true);
  ASSERT_TRUE(p.SendConnectFrame());
  ASSERT_TRUE(WaitUntil([&] { return p.Ping(); }));
  EXPECT_FALSE(p.AckWait()) << "the first 0xA5 clears the flag";
  EXPECT_EQ(app.device().BootRequests(), 1);
  EXPECT_TRUE(app.device().InBootloader());

  // After the greeting the bootloader talks in frames.
  ASSERT_TRUE(p.SendSyncBytes());
  ASSERT_TRUE(p.SetBaudRate(9600));
  uint8_t a, b;
  EXPECT_TRUE(p.ReadVersion(a, b));
}

TEST_F(FlashProgTest, WhileWaitingForTheAcknowledgeFramesAreIgnored) {
  ASSERT_TRUE(rig.Open());
  uint8_t a, b;
  // The bootloader greets every 0x55 until its first frame; past that, a
  // frame's start bytes get no 0xA5.
  ASSERT_TRUE(prog.ReadVersion(a, b));
  prog.SetAckWait(true);
  testing_support::ShortenReplyWaits(prog, {&flashupdate::DspicBootloaderTimeouts::readVersionMs});
  EXPECT_FALSE(prog.ReadVersion(a, b)) << "the reply frame is not parsed";
  EXPECT_TRUE(prog.AckWait()) << "no 0xA5 came";
  prog.SetAckWait(false);
  testing_support::KeepReplyWaits(prog);
  EXPECT_TRUE(prog.ReadVersion(a, b));
}

TEST_F(FlashProgTest, APingThatGoesUnansweredFails) {
  ASSERT_TRUE(rig.Open());
  device.SetNoAck(true);
  prog.SetAckWait(true);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(prog.Ping());
  EXPECT_TRUE(prog.AckWait());
  EXPECT_EQ(device.AcksSent(), 0);
}

TEST_F(FlashProgTest, RateChangeMovesBothEnds) {
  ASSERT_TRUE(rig.Open());
  ASSERT_TRUE(prog.SetBaudRate(57600));
  ASSERT_TRUE(prog.SetPortBaud(57600));
  uint8_t a, b;
  EXPECT_TRUE(prog.ReadVersion(a, b));
  EXPECT_EQ(device.DroppedBytes(), 0u);
}

// On a paced line the reply takes its line time at the old rate, and the
// bootloader listens at the new rate by the time the program has it. At
// 1200 baud a byte takes 8 ms, long enough for a bootloader that moved only
// once its reply had left the line to be caught at the old rate.
TEST(FlashProgRate, ARateChangeIsAnsweredAtTheOldRateByABootloaderAlreadyAtTheNewOne) {
  BootloaderRig rig(emulators::DspicBootloaderConfig{.baudRate = 1200});
  ASSERT_TRUE(rig.Open(1200));
  rig.device().SetPacing(true);
  const Bytes reply = {0x55, 0x55, 0x0A, 0xF5, 0x04};
  const auto began = std::chrono::steady_clock::now();
  ASSERT_TRUE(rig.prog().SetBaudRate(57600));
  const auto took = std::chrono::steady_clock::now() - began;
  EXPECT_EQ(rig.device().DeviceBaudRate(), 57600u);
  // Every byte of the reply but the last has crossed the line at 1200 baud
  // (at 57600 the whole reply would take under a millisecond).
  EXPECT_GE(took, std::chrono::microseconds(static_cast<int64_t>(reply.size() - 1) * 10 * 1000000 / 1200));
}

TEST_F(FlashProgTest, TheMonitorSeesEveryFrameAndTimeOut) {
  ASSERT_TRUE(rig.Open());
  prog.SetMonitorWindow(&monitor);
  uint8_t a, b;
  ASSERT_TRUE(prog.ReadVersion(a, b));
  device.SetSilent(true);
  testing_support::ShortenReplyWaits(prog, {&flashupdate::DspicBootloaderTimeouts::readVersionMs});
  EXPECT_FALSE(prog.ReadVersion(a, b));

  // The receive thread posts a reply's notice after it has woken the
  // waiter, so the next request's notice may come first; each kind in order.
  std::vector<platform::Message> sent, received, timeouts;
  ASSERT_TRUE(WaitUntil([&] {
    while (auto m = monitor.Take()) {
      if (m->id == WM_FLASHPROG_SENT) sent.push_back(*m);
      if (m->id == WM_FLASHPROG_RECEIVED) received.push_back(*m);
      if (m->id == WM_FLASHPROG_TIMEOUT) timeouts.push_back(*m);
    }
    return sent.size() + received.size() + timeouts.size() >= 4;
  }));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].wParam, 0u);
  EXPECT_EQ(sent[0].lParam, 2);
  EXPECT_EQ(sent[1].wParam, 1u);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].wParam, 0u);
  EXPECT_EQ(received[0].lParam, 4);
  ASSERT_EQ(timeouts.size(), 1u);
  EXPECT_EQ(timeouts[0].wParam, 1u);
  EXPECT_EQ(timeouts[0].lParam, 0);

  uint8_t frame[8] = {};
  ASSERT_TRUE(prog.ReadSentFrame(frame, 2, 0));
  EXPECT_EQ(Bytes(frame, frame + 2), (Bytes{0x00, 0x02}));
  ASSERT_TRUE(prog.ReadReceivedFrame(frame, 4, 0));
  EXPECT_EQ(Bytes(frame, frame + 4), (Bytes{0x00, 0x02, 1, 7}));
  EXPECT_FALSE(prog.ReadSentFrame(frame, 2, 32)) << "there are 32 slots";

  prog.ClearMonitorWindow();
  device.SetSilent(false);
  testing_support::KeepReplyWaits(prog);
  ASSERT_TRUE(prog.ReadVersion(a, b));
  EXPECT_EQ(monitor.Size(), 0u) << "nothing after the monitor is cleared";
}

TEST_F(FlashProgTest, TheThirtyThirdFrameReusesSlotZero) {
  ASSERT_TRUE(rig.Open());
  prog.SetMonitorWindow(&monitor);
  for (uint8_t i = 0; i < 33; ++i) {
    const uint8_t payload[] = {static_cast<uint8_t>(0x10 + i)};
    ASSERT_TRUE(prog.SendFrame(payload, 1));
  }
  std::vector<uintptr_t> slots;
  while (auto m = monitor.Take()) {
    if (m->id == WM_FLASHPROG_SENT) slots.push_back(m->wParam);
  }
  ASSERT_EQ(slots.size(), 33u);
  EXPECT_EQ(slots[31], 31u);
  EXPECT_EQ(slots[32], 0u);
  uint8_t b = 0;
  ASSERT_TRUE(prog.ReadSentFrame(&b, 1, 0));
  EXPECT_EQ(b, 0x10 + 32);

  prog.SetMonitorWindow(&monitor);  // showing the monitor again starts over
  const uint8_t payload[] = {0x77};
  ASSERT_TRUE(prog.SendFrame(payload, 1));
  std::optional<platform::Message> m;
  while ((m = monitor.Take()) && m->id != WM_FLASHPROG_SENT) {
  }
  ASSERT_TRUE(m);
  EXPECT_EQ(m->wParam, 0u);
}

}  // namespace
