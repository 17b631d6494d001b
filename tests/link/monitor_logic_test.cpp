/*
 * Tests the monitor logic that turns serial-port and protocol notices into display lines, running
 * it against a real serial port opened on a pseudo-terminal whose far end each test drives. The
 * base fixture owns the queue the port and protocols post to, the pty pair, and the lines and
 * clear calls captured from the logic's callbacks. Derived fixtures build a byte monitor on the
 * port, or a packet monitor on a ZYL-II or ZYL-I protocol, and pin the clock so every stamp is the
 * same. Tests send or write bytes, hand each posted message to the logic with HandleNext, then
 * compare the collected lines exactly.
 */
#include "link/MonitorLogic.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "LinkTestSupport.h"
#include "emulators/PtyDevice.h"
#include "link/SerialPort.h"
#include "link/ZylIFraming.h"
#include "link/ZylIIFraming.h"
#include "link/ZylIIProtocol.h"
#include "link/ZylIProtocol.h"

using namespace radiolink;

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// The fixed clock value every fixture uses; MonitorStamp renders it as kStamp, with two-digit
// hours, minutes and seconds and three-digit milliseconds.
constexpr MonitorTime kTime{9, 5, 3, 7};
const std::string kStamp = "[09:05:03.007] ";

// A far end that only sends what the test tells it to.
class Line : public emulators::PtyDevice {
 public:
  // The emulated device starts when built and stops when destroyed, so it is running for every
  // Send a test makes.
  Line() { Start(); }
  ~Line() override { Stop(); }
};

// BuildFrame writes into a buffer of the largest frame size and returns the count written; only
// that many bytes are copied out.
Bytes ZylIIFrame(const Bytes& payload) {
  std::array<uint8_t, radiolink::zyl2::kMaxFrameBytes> out{};
  const size_t n = radiolink::zyl2::BuildFrame(out, payload.data(), payload.size());
  return Bytes(out.begin(), out.begin() + static_cast<long>(n));
}

// Same as the ZYL-II helper, with the ZYL-I command and type bytes passed through to BuildFrame.
Bytes ZylIFrame(const Bytes& payload, uint8_t command, uint8_t type) {
  std::array<uint8_t, radiolink::zyl1::kMaxFrameBytes> out{};
  const size_t n = radiolink::zyl1::BuildFrame(out, payload.data(), payload.size(), command, type);
  return Bytes(out.begin(), out.begin() + static_cast<long>(n));
}

// Each byte becomes two upper-case hex digits and a space, e.g. {0x02, 0x7F} gives "02 7F ",
// matching the trailing space the monitor lines carry.
std::string Hex(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
    out += ' ';
  }
  return out;
}

class MonitorLogicTest : public ::testing::Test {
 protected:
  // SetUp runs after the derived fixtures' constructors, so the logic is already built on the port
  // object when the pty pair is opened; failure ends the test.
  void SetUp() override { ASSERT_TRUE(pty_.Open()); }

  // Hands the next posted message to `logic`; false when none came in time.
  bool HandleNext(MonitorLogic& logic, int timeoutMs = 3000) {
    const auto message = window_.WaitTake(timeoutMs);
    if (!message) return false;
    // A false return is reported with the message id, but HandleNext still returns true, so
    // callers' assertions only cover the message's arrival.
    EXPECT_TRUE(logic.HandleMessage(*message)) << message->id;
    return true;
  }
  // Hands on messages until none has come for a while.
  void HandleUntilQuiet(MonitorLogic& logic) {
    // A 150 ms quiet gap is taken to mean a burst of notices has all been handled.
    while (HandleNext(logic, 150)) {
    }
  }

  SerialPort& port() { return pty_.port(); }
  Line& device() { return pty_.device(); }

  // Outlives the port and the protocols, which post to it from their threads.
  platform::QueueMessageTarget window_;
  link_test::PortOnPty<Line> pty_;
  // Every line the logic emits, in order, via its line callback.
  Lines lines_;
  // Counts calls of the logic's clear callback; Show makes one each time.
  int clears_ = 0;
};

class ByteMonitorTest : public MonitorLogicTest {
 protected:
  ByteMonitorTest()
      : logic_(
            &port(), [this](const std::string& l) { lines_.push_back(l); }, [this] { ++clears_; }) {
    // Pinned clock, so lines handled by the fixture carry kStamp.
    logic_.SetClock([] { return kTime; });
  }
  // Close unregisters the logic before the base fixture's pty and queue are destroyed.
  ~ByteMonitorTest() override { logic_.Close(); }
  ByteMonitorLogic logic_;
};

TEST_F(ByteMonitorTest, ShowsReceivedSentAndRateChanges) {
  EXPECT_TRUE(logic_.Paused());
  logic_.Show(&window_);
  EXPECT_EQ(clears_, 1);
  EXPECT_FALSE(logic_.Paused());
  // Show clears once and leaves pause, emitting the running line.
  EXPECT_EQ(lines_, Lines{kMonitorRunningLine});  // no stamp on the byte monitor's state lines

  // Two bytes from the far end give one received notice; the line shows the count taken and the
  // count posted, both 2.
  ASSERT_TRUE(device().Send({0x02, 0x7F}));
  ASSERT_TRUE(HandleNext(logic_));
  const uint8_t out[] = {0x41, 0x42, 0x43};
  ASSERT_TRUE(port().Write(out, sizeof out));
  ASSERT_TRUE(HandleNext(logic_));
  // A rate change also arrives as a notice and gives its own stamped line.
  ASSERT_TRUE(port().SetBaudRate(19200));
  ASSERT_TRUE(HandleNext(logic_));

  const Lines expected = {kMonitorRunningLine, kStamp + "Rx[2:2] 02 7F ", kStamp + "Tx[3:3] 41 42 43 ",
                          kStamp + "Baud-rate changed to 19200"};
  EXPECT_EQ(lines_, expected);
}

TEST_F(ByteMonitorTest, TrafficWhilePausedIsDroppedNotShownLater) {
  logic_.Show(&window_);
  logic_.Pause();
  // Pause and Start each emit a state line only when the state actually changes.
  logic_.Pause();  // already paused: no second line
  ASSERT_TRUE(device().Send({0x01, 0x02, 0x03}));
  // The paused traffic's notice is still posted and handled, but gives no line.
  ASSERT_TRUE(HandleNext(logic_));
  // Drains any further notices from the paused traffic so none is still queued when Start is
  // called, which would make it show later.
  HandleUntilQuiet(logic_);
  logic_.Start();
  logic_.Start();
  ASSERT_TRUE(device().Send({0x55}));
  ASSERT_TRUE(HandleNext(logic_));

  const Lines expected = {kMonitorRunningLine, kMonitorPausedLine, kMonitorRunningLine, kStamp + "Rx[1:1] 55 "};
  EXPECT_EQ(lines_, expected);
}

TEST_F(ByteMonitorTest, ClosingStopsTheNoticesAndShowingAgainResumesThem) {
  logic_.Show(&window_);
  logic_.Close();
  // Close both pauses and unregisters, so received bytes post nothing within the 200 ms wait.
  EXPECT_TRUE(logic_.Paused());
  EXPECT_FALSE(logic_.Registered());
  ASSERT_TRUE(device().Send({0x01}));
  EXPECT_FALSE(window_.WaitTake(200).has_value());

  logic_.Show(&window_);
  // Showing again clears the view a second time and resumes notices.
  EXPECT_EQ(clears_, 2);
  ASSERT_TRUE(device().Send({0x02}));
  ASSERT_TRUE(HandleNext(logic_));
  EXPECT_EQ(lines_.back(), kStamp + "Rx[1:1] 02 ");
}

TEST_F(ByteMonitorTest, OtherMessagesAndNotices) {
  logic_.Show(&window_);
  // A ZYL-II notice is not the byte monitor's message, so it returns false.
  EXPECT_FALSE(logic_.HandleMessage({WM_ZYLII_MONITOR_RX, 0, 1}));
  EXPECT_TRUE(logic_.HandleMessage({WM_SERIAL_MONITOR, 7, 1}));  // unknown notice: ignored
  EXPECT_EQ(lines_.size(), 1u);

  // A logic with no port and an empty clear callback still shows and accepts a received notice.
  ByteMonitorLogic noPort(nullptr, [this](const std::string& l) { lines_.push_back(l); }, {});
  noPort.Show(&window_);
  EXPECT_TRUE(noPort.HandleMessage({WM_SERIAL_MONITOR, kSerialMonitorReceived, 4}));
  noPort.Close();
}

// A line carries the time its traffic was posted, however much later the
// window gets to draw it.
TEST_F(ByteMonitorTest, LinesAreStampedWhenTheTrafficWasPosted) {
  const auto before = std::chrono::system_clock::now();
  // PostMessage records the posting time, checked to fall between the two clock reads.
  ASSERT_TRUE(platform::PostMessage(&window_, WM_SERIAL_MONITOR, kSerialMonitorBaudRate, 19200));
  const auto after = std::chrono::system_clock::now();
  const auto posted = window_.Take();
  ASSERT_TRUE(posted.has_value());
  EXPECT_GE(posted->posted, before);
  EXPECT_LE(posted->posted, after);

  logic_.SetClock({});  // the real clock
  logic_.Show(&window_);
  // Sixty-one minutes and 250 ms in the past, far from the clock's current reading, so a match
  // proves the stamp comes from the message's posted time.
  const auto anHourAgo = std::chrono::system_clock::now() - std::chrono::minutes(61) - std::chrono::milliseconds(250);
  platform::Message late{WM_SERIAL_MONITOR, kSerialMonitorBaudRate, 9600, anHourAgo};
  ASSERT_TRUE(logic_.HandleMessage(late));
  EXPECT_EQ(lines_.back(), MonitorStamp(LocalMonitorTime(anHourAgo)) + "Baud-rate changed to 9600");
}

class ZylIIMonitorTest : public MonitorLogicTest {
 protected:
  // zylII_ is declared before logic_, so the protocol exists when the logic is given its address.
  ZylIIMonitorTest()
      : zylII_(port()),
        logic_(
            &zylII_, [this](const std::string& l) { lines_.push_back(l); }, [this] { ++clears_; }) {
    logic_.SetClock([] { return kTime; });
  }
  ~ZylIIMonitorTest() override { logic_.Close(); }
  zylII_Protocol zylII_;
  ZylIIMonitorLogic logic_;
};

TEST_F(ZylIIMonitorTest, ShowsReceivedFramesAndTimeouts) {
  logic_.Show(&window_);
  // Unlike the byte monitor, the packet monitor stamps its state lines.
  EXPECT_EQ(lines_, Lines{kStamp + kMonitorRunningLine});

  // A frame with the one-byte payload 0x00 shows as "Rx[1] 00 ".
  ASSERT_TRUE(device().Send(ZylIIFrame({0x00})));
  ASSERT_TRUE(HandleNext(logic_));

  ZYL_PACKET_STRUCT request;
  request.length = 1;
  request.data[0] = 0x01;
  ZYL_PACKET_STRUCT reply;
  // The far end never answers, so the 20 ms wait fails and the next handled message gives the
  // timeout line.
  EXPECT_FALSE(zylII_.send_and_wait(request, &reply, 20));
  ASSERT_TRUE(HandleNext(logic_));

  const Lines expected = {kStamp + kMonitorRunningLine, kStamp + "Rx[1] 00 ", kStamp + "* timeout *"};
  EXPECT_EQ(lines_, expected);
}

TEST_F(ZylIIMonitorTest, FramesWhilePausedGiveNoLines) {
  logic_.Show(&window_);
  logic_.Pause();
  ASSERT_TRUE(device().Send(ZylIIFrame({0x05, 0x06})));
  // The frame's message is handled but gives no line while paused.
  ASSERT_TRUE(HandleNext(logic_));
  logic_.Start();
  const Lines expected = {kStamp + kMonitorRunningLine, kStamp + kMonitorPausedLine, kStamp + kMonitorRunningLine};
  EXPECT_EQ(lines_, expected);
}

// A frame longer than a ring entry is posted with its full length; only the
// entry's bytes can be shown, and nothing is read past the entry.
TEST_F(ZylIIMonitorTest, LengthsAndSlotsOutsideTheRingAreSafe) {
  logic_.Show(&window_);
  lines_.clear();
  // Slot 0 with length 600: the bracket shows 600, but only kMonitorEntryBytes bytes follow, three
  // characters each, which the size check counts.
  EXPECT_TRUE(logic_.HandleMessage({WM_ZYLII_MONITOR_RX, 0, 600}));
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].rfind(kStamp + "Rx[600] 00 00 ", 0), 0u);
  EXPECT_EQ(lines_[0].size(), kStamp.size() + std::string("Rx[600] ").size() + 3 * zylII_Protocol::kMonitorEntryBytes);

  EXPECT_TRUE(logic_.HandleMessage({WM_ZYLII_MONITOR_TX, 0, 2}));
  EXPECT_EQ(lines_.back(), kStamp + "Tx[2] 00 00 ");
  // A negative length shows as 0 with no bytes.
  EXPECT_TRUE(logic_.HandleMessage({WM_ZYLII_MONITOR_RX, 0, -5}));
  EXPECT_EQ(lines_.back(), kStamp + "Rx[0] ");

  const size_t before = lines_.size();
  // Slot 40 lies outside the ring, so the message is accepted and no line is added.
  EXPECT_TRUE(logic_.HandleMessage({WM_ZYLII_MONITOR_RX, 40, 3}));
  EXPECT_EQ(lines_.size(), before);

  EXPECT_TRUE(logic_.HandleMessage({WM_ZYLII_MONITOR_EVENT, 2, 0}));
  EXPECT_TRUE(logic_.HandleMessage({WM_ZYLII_MONITOR_EVENT, 3, 0}));
  // Event codes 2 and 3 have texts; 9 falls back to "unknown".
  EXPECT_TRUE(logic_.HandleMessage({WM_ZYLII_MONITOR_EVENT, 9, 0}));
  const Lines tail(lines_.end() - 3, lines_.end());
  EXPECT_EQ(tail, (Lines{kStamp + "* NACK *", kStamp + "* Other protocol reset *", kStamp + "unknown"}));
  // Serial-port notices belong to the byte monitor, so the packet monitor returns false.
  EXPECT_FALSE(logic_.HandleMessage({WM_SERIAL_MONITOR, 0, 1}));
}

class ZylIMonitorTest : public MonitorLogicTest {
 protected:
  // Same member order as the ZYL-II fixture: the protocol is built before the logic that takes its
  // address.
  ZylIMonitorTest()
      : zylI_(port()),
        logic_(
            &zylI_, [this](const std::string& l) { lines_.push_back(l); }, [this] { ++clears_; }) {
    logic_.SetClock([] { return kTime; });
  }
  ~ZylIMonitorTest() override { logic_.Close(); }
  zylI_Protocol zylI_;
  ZylIMonitorLogic logic_;
};

TEST_F(ZylIMonitorTest, ShowsEnquiryAndItsAcknowledgement) {
  logic_.Show(&window_);
  // The device's four-byte enquiry yields two messages: its receipt and the protocol's
  // acknowledgement sent back. Both lines show whole seven-byte frames.
  const Bytes enquiry = ZylIFrame({0x01, 0x02, 0x03, 0x04}, 0x09, radiolink::zyl1::kTypeAA);
  ASSERT_TRUE(device().Send(enquiry));
  ASSERT_TRUE(HandleNext(logic_));
  ASSERT_TRUE(HandleNext(logic_));

  const Bytes ack = ZylIFrame({0x03, 0x03, 0x01, 0x00}, 0x49, radiolink::zyl1::kTypeCC);
  const Lines expected = {kStamp + kMonitorRunningLine, kStamp + "Rx[7] " + Hex(enquiry), kStamp + "Tx[7] " + Hex(ack)};
  EXPECT_EQ(lines_, expected);
}

TEST_F(ZylIMonitorTest, PausedDropsFramesButShowsEvents) {
  logic_.Show(&window_);
  logic_.Pause();
  ASSERT_TRUE(device().Send(ZylIFrame({0x01, 0x02, 0x03, 0x04}, 0x09, radiolink::zyl1::kTypeAA)));
  ASSERT_TRUE(HandleNext(logic_));
  ASSERT_TRUE(HandleNext(logic_));
  // Only the running and paused lines: both frame messages were dropped.
  EXPECT_EQ(lines_.size(), 2u);
  EXPECT_TRUE(logic_.HandleMessage({WM_ZYLI_MONITOR_EVENT, 1, 0}));
  // ZYL-I has texts only for event codes 1 and 2, so 3 is "unknown" even while paused.
  EXPECT_TRUE(logic_.HandleMessage({WM_ZYLI_MONITOR_EVENT, 3, 0}));
  const Lines tail(lines_.end() - 2, lines_.end());
  EXPECT_EQ(tail, (Lines{kStamp + "* timeout *", kStamp + "unknown"}));
}

}  // namespace
