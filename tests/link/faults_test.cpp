// A reply counts only when it answers the request, and a failed read leaves
// the caller's buffers as they were.
#include <cctype>
#include <chrono>
#include <string>
#include <vector>

#include "LineSettled.h"
#include "RadioTestSupport.h"

namespace {

using radio_test::Bytes;
using radio_test::RadioOnPty;
using testing_support::KeepReplyWaits;
using testing_support::ShortenReplyWaits;
using Clock = std::chrono::steady_clock;

// Fills buffers before a read, so any byte a failed read writes shows up as a difference.
constexpr uint8_t kSentinel = 0x11;

// One read command under test. command is the byte the emulator faults on. wait points at the
// TRadioTimeouts member that this command waits on, so only that wait is shortened. echoesAddress
// and carriesCount decide which data faults apply. run returns the read's success and copies its
// result into out.
struct ReadOp {
  const char* name;
  uint8_t command;
  int TRadioTimeouts::*wait;  // the reply wait of the command
  bool echoesAddress;
  bool carriesCount;
  std::function<bool(TRadio&, uint8_t* out)> run;
};

const ReadOp kReads[] = {
    {"ReadByte", 0x01, &TRadioTimeouts::command, true, false,
     [](TRadio& r, uint8_t* out) { return r.ReadByte(0x0100, out[0]); }},
    {"ReadWord", 0x02, &TRadioTimeouts::command, true, false,
     [](TRadio& r, uint8_t* out) {
       // Both bytes start as the sentinel (0x1111), so a read that leaves w alone copies 0x11,
       // 0x11 into out, low byte first.
       uint16_t w = kSentinel * 0x0101;
       const bool ok = r.ReadWord(0x0100, w);
       out[0] = static_cast<uint8_t>(w);
       out[1] = static_cast<uint8_t>(w >> 8);
       return ok;
     }},
    {"ReadBlock16", 0x03, &TRadioTimeouts::command, true, false,
     [](TRadio& r, uint8_t* out) { return r.ReadBlock16(0x0100, std::span<uint8_t, 16>(out, 16)); }},
    {"ReadBytes", 0x0B, &TRadioTimeouts::readBytes, true, true,
     [](TRadio& r, uint8_t* out) { return r.ReadBytes(128, 0x0100, out) > 0; }},
    {"ReadBytesWide", 0x30, &TRadioTimeouts::readBytes, true, true,
     [](TRadio& r, uint8_t* out) { return r.ReadBytesWide(128, 0x00010100, out) > 0; }},
    {"ReadMacAddress", 0x0D, &TRadioTimeouts::command, false, false,
     [](TRadio& r, uint8_t* out) {
       // Pre-filled for the same reason as the word above: an untouched array copies back as all
       // sentinel.
       std::array<uint8_t, 6> mac;
       mac.fill(kSentinel);
       const bool ok = r.ReadMacAddress(mac);
       std::copy(mac.begin(), mac.end(), out);
       return ok;
     }},
};

// Each row sets either a link fault or a data fault, never both.
struct FaultCase {
  const char* name;
  emulators::ReplyFault link = emulators::ReplyFault::None;
  emulators::DataFault data = emulators::DataFault::None;
};

const FaultCase kFaults[] = {
    {"silence", emulators::ReplyFault::Silent, emulators::DataFault::None},
    {"NACK", emulators::ReplyFault::Nack, emulators::DataFault::None},
    {"late", emulators::ReplyFault::Late, emulators::DataFault::None},
    {"short reply", emulators::ReplyFault::None, emulators::DataFault::ShortReply},
    {"wrong count", emulators::ReplyFault::None, emulators::DataFault::WrongCount},
    {"wrong address", emulators::ReplyFault::None, emulators::DataFault::WrongAddress},
};

// Every test here waits out time-outs on purpose: it shortens the waits it
// exhausts; the reads the radio answers keep the stretched ones.
class Faults : public RadioOnPty {};

// Every read with every fault it can meet: each case waits out real
// time-outs, so each runs as a case of its own.
struct FaultRead {
  // Both pointers point into the static tables above, which live for the whole run.
  const ReadOp* op;
  const FaultCase* fault;
};

// Pairs every read with every fault except WrongCount on reads that carry no count and
// WrongAddress on reads that echo no address. This gives 5 cases each for ReadByte, ReadWord and
// ReadBlock16, 6 each for the two ReadBytes variants, and 4 for ReadMacAddress: 31 in all.
std::vector<FaultRead> FaultReads() {
  std::vector<FaultRead> cases;
  for (const ReadOp& op : kReads) {
    for (const FaultCase& f : kFaults) {
      if (f.data == emulators::DataFault::WrongCount && !op.carriesCount) continue;
      if (f.data == emulators::DataFault::WrongAddress && !op.echoesAddress) continue;
      cases.push_back({&op, &f});
    }
  }
  return cases;
}

// Test names may hold only letters, digits and underscores. For example, "ReadBytes" with "short
// reply" becomes "ReadBytes_short_reply".
std::string FaultReadName(const ::testing::TestParamInfo<FaultRead>& info) {
  std::string name = std::string(info.param.op->name) + "_" + info.param.fault->name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class EveryFault : public Faults, public ::testing::WithParamInterface<FaultRead> {};

TEST_P(EveryFault, FailsTheReadAndLeavesTheBufferAlone) {
  const ReadOp& op = *GetParam().op;
  // Only the wait this command uses is shortened. The good read at the end restores the stretched
  // waits.
  ShortenReplyWaits(radio(), {op.wait});
  const int timeout = radio_test::FaultTimeouts().command;
  const FaultCase& f = *GetParam().fault;
  SCOPED_TRACE(std::string(op.name) + " / " + f.name);
  device().ClearOverrides();
  device().ClearFaults();
  // A late reply comes after the longest wait of these commands.
  if (f.link != emulators::ReplyFault::None) {
    // The late delay is three times the shortened command wait, so a late reply always misses the
    // wait of the failing read.
    device().SetFault(op.command, {f.link, std::chrono::milliseconds(3 * timeout), 1});
  }
  if (f.data != emulators::DataFault::None) device().SetDataFault(op.command, f.data);

  // 128 bytes covers the largest read in kReads. The whole buffer is compared afterwards, not just
  // the bytes the read would fill.
  Bytes buffer(128, kSentinel);
  // The mark is taken before the failing read so that WaitSettled can later wait until the radio's
  // delayed reply has gone out on the line.
  const testing_support::LineMark mark(device(), port());
  EXPECT_FALSE(op.run(radio(), buffer.data()));
  EXPECT_EQ(buffer, Bytes(128, kSentinel));

  // The same read without the fault works. (The radio answers nothing
  // else until its late reply is out.)
  device().ClearOverrides();
  if (f.link == emulators::ReplyFault::Late) {
    ASSERT_TRUE(mark.WaitSettled());
  }
  Bytes good(128, kSentinel);
  // The good read runs with the stretched waits, so it does not fail on a slow but correct reply.
  KeepReplyWaits(radio());
  EXPECT_TRUE(op.run(radio(), good.data()));
}

INSTANTIATE_TEST_SUITE_P(Faults, EveryFault, ::testing::ValuesIn(FaultReads()), FaultReadName);

TEST_F(Faults, AReplyForAnotherAddressIsIgnoredUntilTheTimeOut) {
  device().SetDataFault(0x01, emulators::DataFault::WrongAddress);
  // The command wait is shortened, and the elapsed time must reach at least that wait. A
  // mismatched reply must not end the read early.
  ShortenReplyWaits(radio(), {&TRadioTimeouts::command});
  uint8_t value = kSentinel;
  const auto start = Clock::now();
  EXPECT_FALSE(radio().ReadByte(0x0040, value));
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(radio().Timeouts().command));
  EXPECT_EQ(value, kSentinel);
}

TEST_F(Faults, ALateReplyForAnEarlierAddressDoesNotAnswerTheNextRead) {
  device().Poke(0x0010, {0xAA});
  device().Poke(0x0020, {0xBB});
  // The first read waits out a short wait; the second keeps the stretched
  // one, which outlasts the radio's late answer to the first by far.
  ShortenReplyWaits(radio(), {&TRadioTimeouts::command});
  // The shortened command wait. The late reply below is scheduled at 1.5 times this value.
  const int timeout = radio().Timeouts().command;
  // The answer to 0x0010 arrives while the read of 0x0020 waits.
  device().SetFault(0x01, {emulators::ReplyFault::Late, std::chrono::milliseconds(timeout * 3 / 2), 1});
  uint8_t value = 0;
  EXPECT_FALSE(radio().ReadByte(0x0010, value));
  KeepReplyWaits(radio());
  ASSERT_TRUE(radio().ReadByte(0x0020, value));
  EXPECT_EQ(value, 0xBB);
}

TEST_F(Faults, TheRadiosCountIsBelievedOnlyWithinTheRequestAndTheReply) {
  // Each reply begins with 0x01, 0x00, echoing the requested address 0x0100. It is followed by a
  // count, and then by data bytes or none.
  struct Case {
    const char* what;
    Bytes reply;  // to 0B 01 00 04
  };
  const Case cases[] = {
      {"more than asked, all sent", {0x01, 0x00, 0x05, 1, 2, 3, 4, 5}},
      {"more than sent", {0x01, 0x00, 0x04, 1, 2, 3}},
      {"a count of 0", {0x01, 0x00, 0x00}},
      {"no count at all", {0x01, 0x00}},
  };
  // Every case must return a count of 0 and leave the four-byte buffer untouched, whether the
  // count exceeds the request, exceeds the bytes sent, is zero or is missing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device().OverrideReply(0x0B, c.reply);
    Bytes buffer(4, kSentinel);
    EXPECT_EQ(radio().ReadBytes(4, 0x0100, buffer.data()), 0);
    EXPECT_EQ(buffer, Bytes(4, kSentinel));
  }
}

TEST_F(Faults, ShortRepliesFailInsteadOfReadingOldBytes) {
  // A good reply first, so stale bytes would be there to read.
  std::array<uint8_t, 6> mac{};
  // A full reply is read first, so a reader that reused its receive buffer would find earlier
  // bytes there.
  ASSERT_TRUE(radio().ReadMacAddress(mac));

  struct Case {
    const char* what;
    uint8_t command;
    Bytes reply;
    std::function<bool(TRadio&)> run;
  };
  // Each override replies with fewer bytes than its reader needs. For status flags and the MSM
  // channel the reply is empty.
  const Case cases[] = {
      {"status flags",
       0x05,
       {},
       [](TRadio& r) {
         uint8_t f = 0;
         return r.ReadStatusFlags(f);
       }},
      {"frequency error",
       0x34,
       {0x8C, 0xF6},
       [](TRadio& r) {
         int v = 0;
         return r.ReadFrequencyError(v);
       }},
      {"ADC",
       0x34,
       {0x00, 0x04},
       [](TRadio& r) {
         int v = 0;
         return r.ReadAdcChannel(4, v);
       }},
      {"modulation level",
       0x34,
       {0xA0, 0x01, 0x00},
       [](TRadio& r) {
         bool a = false;
         uint16_t v = 0;
         return r.SetModulationLevel(100, a, v);
       }},
      {"modulation step",
       0x34,
       {0xA1},
       [](TRadio& r) {
         uint8_t v = 0;
         return r.ReadModulationStep(1, v);
       }},
      {"baud rate echo", 0x3B, {0x00, 0x25}, [](TRadio& r) { return r.SetBaudRate(9600); }},
      {"MSM channel",
       0x11,
       {},
       [](TRadio& r) {
         uint8_t s = 0;
         return r.SendMsmChannelCommand(8, s);
       }},
      {"MAC address",
       0x0D,
       {1, 2, 3, 4, 5},
       [](TRadio& r) {
         std::array<uint8_t, 6> m{};
         return r.ReadMacAddress(m);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device().OverrideReply(c.command, c.reply);
    EXPECT_FALSE(c.run(radio()));
    // The override is dropped so the next case starts from the emulator's normal replies.
    device().ClearOverrides();
  }
}

// Once the port is closed, every call fails: ReadCurrentChannel reports -1 and the rest return
// false. All four together must finish in less than one command wait, which shows none of them
// waits for a reply.
TEST_F(Faults, AClosedPortFailsAtOnce) {
  ASSERT_TRUE(port().Close());
  const auto start = Clock::now();
  uint8_t value = kSentinel;
  EXPECT_FALSE(radio().ReadByte(0, value));
  EXPECT_FALSE(radio().ProbeVersion());
  EXPECT_EQ(radio().ReadCurrentChannel(), -1);
  const uint8_t message[] = {1, 2, 3};
  EXPECT_FALSE(radio().SendAppPacket(message, sizeof message));
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(radio().Timeouts().command));
  EXPECT_EQ(value, kSentinel);
}

}  // namespace
