#include "LineSettled.h"
#include "link/ZylIIProtocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "LinkTestSupport.h"
#include "emulators/RadioLinkEmulator.h"
#include "link/ZylIProtocol.h"

namespace {

using emulators::Bytes;
using emulators::FaultSwitch;
using emulators::ReplyFault;
using link_test::WaitUntil;
using namespace std::chrono_literals;

ZYL_PACKET_STRUCT Request(const Bytes& payload) {
  ZYL_PACKET_STRUCT r;
  r.length = static_cast<uint32_t>(payload.size());
  std::copy(payload.begin(), payload.end(), r.data);
  return r;
}

Bytes Payload(const ZYL_PACKET_STRUCT& p) { return Bytes(p.data, p.data + p.length); }

// Both protocol objects on one port, linked as the radio object links them.
class ZylIIProtocolTest : public ::testing::Test {
 protected:
  ZylIIProtocolTest() {
    EXPECT_TRUE(pty.Open());
    zylI.SetPartnerEvent(zylII.zylI_activity_event());
    zylII.set_partner_event(zylI.HistoryResetEvent());
  }
  // Each object's thread sets the other's event: unlink before either goes.
  ~ZylIIProtocolTest() override {
    zylI.SetPartnerEvent(nullptr);
    zylII.set_partner_event(nullptr);
  }

  platform::QueueMessageTarget monitor;  // outlives the protocols that post to it
  link_test::PortOnPty<emulators::RadioLinkEmulator> pty;
  emulators::RadioLinkEmulator& radio = pty.device();
  SerialPort& port = pty.port();
  zylI_Protocol zylI{port};
  zylII_Protocol zylII{port};
};

TEST_F(ZylIIProtocolTest, SendsRequestsByteForByte) {
  struct Case {
    const char* what;
    Bytes request;
    Bytes wire;
  } cases[] = {
      {"version probe", {0x00}, {0x7E, 0x02, 0x01, 0x80, 0x7F, 0x7F}},
      {"read byte", {0x01, 0x12, 0x34}, {0x7E, 0x02, 0x03, 0x81, 0x12, 0x34, 0x58, 0x7F}},
      {"0x35 goes out unflagged", {0x35, 0x01}, {0x7E, 0x02, 0x02, 0x35, 0x01, 0xCB, 0x7F}},
      {"write byte with escapes",
       {0x21, 0x7D, 0x7E, 0x7F},
       {0x7E, 0x02, 0x04, 0xA1, 0x7D, 0x5D, 0x7D, 0x5E, 0x7D, 0x5F, 0x22, 0x7F}},
  };
  for (const auto& c : cases) {
    radio.ClearReceived();
    EXPECT_TRUE(zylII.send_and_wait(Request(c.request), nullptr, 0)) << c.what;
    EXPECT_TRUE(WaitUntil([&] { return radio.ReceivedBytes().size() >= c.wire.size(); }));
    EXPECT_EQ(radio.ReceivedBytes(), c.wire) << c.what;
  }
  EXPECT_EQ(radio.MalformedFrames(), 0u);
}

TEST_F(ZylIIProtocolTest, RefusesPayloadsThatCannotBeFramed) {
  ZYL_PACKET_STRUCT reply;
  ZYL_PACKET_STRUCT empty = Request({});
  EXPECT_FALSE(zylII.send_and_wait(empty, &reply, 100));
  ZYL_PACKET_STRUCT tooLong = Request(Bytes(256, 0x7E));
  tooLong.data[0] = 0x2B;
  EXPECT_FALSE(zylII.send_and_wait(tooLong, &reply, 100));
  ZYL_PACKET_STRUCT huge = Request({0x2B});
  huge.length = 100000;
  EXPECT_FALSE(zylII.send_and_wait(huge, &reply, 100));
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(radio.ReceivedBytes().empty());

  // The largest frame, every payload byte escaped, goes out whole.
  Bytes largest(255, 0x7E);
  largest[0] = 0x2B;
  ASSERT_TRUE(zylII.send_and_wait(Request(largest), &reply, 2000));
  largest[0] = 0xAB;
  ASSERT_EQ(radio.Requests().size(), 1u);
  EXPECT_EQ(radio.Requests()[0].payload, largest);
  Bytes echoed(255, 0x7E);
  echoed[0] = 0x2B;
  EXPECT_EQ(Payload(reply), echoed);
}

TEST_F(ZylIIProtocolTest, DecodesEscapedReplies) {
  radio.SetReply(0x03, {0x7E, 0x7D, 0x7F, 0x11, 0x7E});
  ZYL_PACKET_STRUCT reply;
  ASSERT_TRUE(zylII.send_and_wait(Request({0x03, 0x00, 0x10}), &reply, 2000));
  EXPECT_EQ(Payload(reply), (Bytes{0x03, 0x7E, 0x7D, 0x7F, 0x11, 0x7E}));
}

TEST_F(ZylIIProtocolTest, ReplyFaults) {
  zylII.set_monitor_window(&monitor);
  struct Case {
    const char* what;
    FaultSwitch fault;
    bool ok;
    uintptr_t notice;  // 0: none
  } cases[] = {
      {"refused", {ReplyFault::Nack}, false, kZylIIEventNack},
      {"silent", {ReplyFault::Silent}, false, kZylIIEventTimeout},
      {"bad check byte", {ReplyFault::BadChecksum}, false, kZylIIEventTimeout},
      {"split across a pause", {ReplyFault::Split, 40ms}, true, 0},
      {"answered twice", {ReplyFault::Twice}, true, 0},
      {"answered in time", {ReplyFault::Late, 30ms}, true, 0},
  };
  constexpr int kTimeoutMs = 250;
  for (const auto& c : cases) {
    radio.SetFault(0x02, c.fault);
    ZYL_PACKET_STRUCT reply;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(zylII.send_and_wait(Request({0x02, 0x01, 0x00}), &reply, kTimeoutMs), c.ok) << c.what;
    const auto took = std::chrono::steady_clock::now() - start;
    if (c.ok) {
      EXPECT_EQ(Payload(reply), (Bytes{0x02, 0x01, 0x00})) << c.what;
    }
    // Everything the radio sends (the replies' frames among them) is
    // noticed by now; only the failure notices are of interest here.
    std::optional<platform::Message> notice;
    while (auto m = monitor.Take()) {
      if (m->id == WM_ZYLII_MONITOR_EVENT) notice = m;
    }
    if (c.notice == 0) {
      EXPECT_FALSE(notice) << c.what;
    } else {
      ASSERT_TRUE(notice) << c.what;
      EXPECT_EQ(notice->wParam, c.notice) << c.what;
      EXPECT_EQ(notice->lParam, 0) << c.what;
    }
    if (c.notice == kZylIIEventTimeout) {
      EXPECT_GE(took, std::chrono::milliseconds(kTimeoutMs)) << c.what;
    }
    if (c.notice == kZylIIEventNack) {
      EXPECT_LT(took, std::chrono::milliseconds(kTimeoutMs)) << c.what;
    }
  }
}

TEST_F(ZylIIProtocolTest, ALateReplyIsNotTakenForTheNextRequest) {
  // Read byte echoes its address: 01 aH aL.
  auto sameAddress = [](const ZYL_PACKET_STRUCT& request) {
    return [request](const ZYL_PACKET_STRUCT& reply) {
      return reply.length >= 3 && reply.data[1] == request.data[1] && reply.data[2] == request.data[2];
    };
  };
  ZYL_PACKET_STRUCT reply;

  // The late reply lands while the next request waits: the command layer's
  // check of the echoed address skips it.
  radio.SetFault(0x01, {ReplyFault::Late, 150ms, 1});
  const ZYL_PACKET_STRUCT first = Request({0x01, 0x00, 0x10});
  EXPECT_FALSE(zylII.send_and_wait(first, &reply, 50, sameAddress(first)));
  const ZYL_PACKET_STRUCT second = Request({0x01, 0x00, 0x20});
  ASSERT_TRUE(zylII.send_and_wait(second, &reply, 2000, sameAddress(second)));
  EXPECT_EQ(Payload(reply), (Bytes{0x01, 0x00, 0x20}));

  // The late reply lands before the next request goes out: it is dropped
  // with the reply queue, even without a check.
  radio.SetFault(0x01, {ReplyFault::Late, 60ms, 1});
  const testing_support::LineMark mark(radio, port);
  EXPECT_FALSE(zylII.send_and_wait(first, &reply, 20));
  ASSERT_TRUE(radio.WaitForRequests(3, 2s));
  ASSERT_TRUE(mark.WaitSettled());
  ASSERT_TRUE(zylII.send_and_wait(second, &reply, 2000));
  EXPECT_EQ(Payload(reply), (Bytes{0x01, 0x00, 0x20}));
}

// Bytes that reached the port before a request went out are routed first:
// an application packet among them is handed on, a reply among them is
// dropped with the reply queue. With the receive thread held back, such
// bytes still wait in the listener queue when the request is sent.
TEST_F(ZylIIProtocolTest, BytesWaitingBeforeARequestAreNeverItsReply) {
  std::atomic<int> packets{0};
  zylII.set_app_packet_handler([&](const TPacket&) { ++packets; });
  ASSERT_TRUE(zylII.stop());

  // A listener of our own sees each chunk once zylII's queue holds it.
  platform::Event seen(true);
  const int watcher = port.AddListener(&seen);
  ASSERT_GE(watcher, 0);
  const Bytes staleReply = emulators::radio_wire::EncodeZylII({0x01, 0x00, 0x10, 0x99});
  const Bytes packet = emulators::radio_wire::EncodeZylII({0x12, 0x00, 0x01, 0x42});
  Bytes wire = staleReply;
  wire.insert(wire.end(), packet.begin(), packet.end());
  ASSERT_TRUE(radio.Send(wire));
  size_t received = 0;
  ASSERT_TRUE(WaitUntil([&] {
    uint8_t buffer[SerialPort::kChunkBytes];
    received += static_cast<size_t>(port.ReadListener(buffer, sizeof buffer, watcher));
    return received >= wire.size();
  }));
  port.RemoveListener(watcher);

  ZYL_PACKET_STRUCT reply;
  EXPECT_FALSE(zylII.send_and_wait(Request({0x01, 0x00, 0x10}), &reply, 100));
  EXPECT_EQ(packets, 1);
  zylII.set_app_packet_handler({});
}

// A frame may be part-way in when a request goes out (the MSM sends its
// application packets whenever it likes). It is left to complete: an
// application packet reaches its handler whole, and a late reply is never
// taken for the reply to the new request, which follows it.
TEST_F(ZylIIProtocolTest, AFramePartWayInWhenARequestGoesOut) {
  struct Case {
    const char* what;
    Bytes frame;
    size_t packets;
  } cases[] = {
      {"application packet", {0x12, 0x00, 0x02, 0x42, 0x43}, 1},
      {"late reply to the same command", {0x01, 0x00, 0x10, 0x99}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::mutex lock;
    std::vector<Bytes> packets;
    zylII.set_app_packet_handler([&](const TPacket& packet) {
      std::lock_guard<std::mutex> guard(lock);
      packets.push_back(packet.Data());
    });
    const size_t requestsBefore = radio.Requests().size();
    radio.SetFault(0x01, {ReplyFault::Silent, {}, 1});

    // The first half reaches the port before the request is sent.
    const Bytes wire = emulators::radio_wire::EncodeZylII(c.frame);
    const size_t half = wire.size() / 2;
    platform::Event seen(true);
    const int watcher = port.AddListener(&seen);
    ASSERT_GE(watcher, 0);
    ASSERT_TRUE(radio.Send(Bytes(wire.begin(), wire.begin() + static_cast<std::ptrdiff_t>(half))));
    size_t received = 0;
    const bool arrived = WaitUntil([&] {
      uint8_t buffer[SerialPort::kChunkBytes];
      received += static_cast<size_t>(port.ReadListener(buffer, sizeof buffer, watcher));
      return received >= half;
    });
    port.RemoveListener(watcher);
    ASSERT_TRUE(arrived);

    // The rest comes once the request is out, then the real reply.
    std::thread rest([&] {
      ASSERT_TRUE(radio.WaitForRequests(requestsBefore + 1, 2s));
      Bytes tail(wire.begin() + static_cast<std::ptrdiff_t>(half), wire.end());
      const Bytes reply = emulators::radio_wire::EncodeZylII({0x01, 0x00, 0x10, 0x55});
      tail.insert(tail.end(), reply.begin(), reply.end());
      radio.Send(tail);
    });
    ZYL_PACKET_STRUCT reply;
    const bool ok = zylII.send_and_wait(Request({0x01, 0x00, 0x10}), &reply, 2000);
    rest.join();
    ASSERT_TRUE(ok);
    EXPECT_EQ(Payload(reply), (Bytes{0x01, 0x00, 0x10, 0x55}));
    if (c.packets > 0) {
      ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard<std::mutex> guard(lock);
        return packets.size() == c.packets;
      }));
      std::lock_guard<std::mutex> guard(lock);
      EXPECT_EQ(packets[0], Bytes(c.frame.begin() + 1, c.frame.end()));
    }
    zylII.set_app_packet_handler({});
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(packets.size(), c.packets);
  }
}

TEST_F(ZylIIProtocolTest, OtherFramesDoNotEndTheWait) {
  radio.SetFault(0x01, {ReplyFault::Late, 100ms, 1});
  std::thread other([&] {
    ASSERT_TRUE(radio.WaitForRequests(1, 2s));
    radio.SendFrame({0x02, 0x00, 0x10, 0x55});  // a reply to another command
    radio.SendFrame({0x81, 0x00, 0x10});        // an echo of the request
  });
  ZYL_PACKET_STRUCT reply;
  const bool ok = zylII.send_and_wait(Request({0x01, 0x00, 0x10}), &reply, 2000);
  other.join();
  ASSERT_TRUE(ok);
  EXPECT_EQ(Payload(reply), (Bytes{0x01, 0x00, 0x10}));
}

TEST_F(ZylIIProtocolTest, MatchesRepliesByCommand) {
  struct Case {
    uint8_t replyCommand, requestCommand;
    zylII_Protocol::Match match;
  } cases[] = {
      {0x01, 0x81, zylII_Protocol::Match::Yes},  {0x02, 0x81, zylII_Protocol::Match::No},
      {0x81, 0x81, zylII_Protocol::Match::No},   {0xA9, 0xA9, zylII_Protocol::Match::Yes},
      {0x85, 0x85, zylII_Protocol::Match::Yes},  {0xAA, 0xAA, zylII_Protocol::Match::Yes},
      {0x41, 0x81, zylII_Protocol::Match::Nack}, {0x35, 0x35, zylII_Protocol::Match::Yes},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zylII.match_reply(&c.replyCommand, 1, c.requestCommand), c.match)
        << std::hex << int(c.replyCommand) << " for " << int(c.requestCommand);
  }
}

TEST_F(ZylIIProtocolTest, RoutesApplicationPacketsStatusReportsAnd35Frames) {
  std::mutex mutex;
  std::vector<Bytes> packets;
  zylII.set_app_packet_handler([&](const TPacket& p) {
    std::lock_guard<std::mutex> guard(mutex);
    packets.push_back(p.Data());
  });
  platform::Event packetEvent(true);
  zylII.set_packet_event(&packetEvent);
  struct Report {
    unsigned word;
    int flag;
    double value;
  };
  std::vector<Report> reports;
  zylII.set_status_report_hook([&](int kind, unsigned word, int flag, double value) {
    std::lock_guard<std::mutex> guard(mutex);
    EXPECT_EQ(kind, 0);
    reports.push_back({word, flag, value});
  });
  zylII.set_monitor_window(&monitor);

  radio.SendFrame({0x12, 0x7E, 0x01, 0x02});
  ASSERT_TRUE(packetEvent.Wait(5000));
  {
    std::lock_guard<std::mutex> guard(mutex);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], (Bytes{0x7E, 0x01, 0x02}));
  }

  radio.SendFrame({0x3C, 0x00, 0x04, 0x02, 25, 3, 0x34, 0x12});
  radio.SendFrame({0x3C, 0x00, 0x04, 0x02, 7, 0xFF, 0x34, 0x12, 0x00});
  radio.SendFrame({0x3C, 0x00, 0x04, 0x02, 50});  // short: missing bytes read as 0
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard<std::mutex> guard(mutex);
    return reports.size() == 3;
  }));
  std::unique_lock<std::mutex> reportsLock(mutex);
  EXPECT_EQ(reports[0].word, 0x1234u);
  EXPECT_EQ(reports[0].flag, 0);
  EXPECT_DOUBLE_EQ(reports[0].value, 3.25);
  EXPECT_EQ(reports[1].word, 0u);
  EXPECT_EQ(reports[1].flag, 7);
  EXPECT_DOUBLE_EQ(reports[1].value, 0);
  EXPECT_EQ(reports[2].flag, 1);
  EXPECT_DOUBLE_EQ(reports[2].value, 0.5);
  reportsLock.unlock();

  // Each frame reached the monitor, in order, with its bytes in its slot.
  std::vector<platform::Message> rx;
  ASSERT_TRUE(WaitUntil([&] {
    while (auto m = monitor.Take()) rx.push_back(*m);
    return rx.size() >= 4;
  }));
  for (size_t i = 0; i < rx.size(); ++i) {
    EXPECT_EQ(rx[i].id, WM_ZYLII_MONITOR_RX);
    EXPECT_EQ(rx[i].wParam, i);
  }
  EXPECT_EQ(rx[0].lParam, 4);
  uint8_t entry[4];
  ASSERT_TRUE(zylII.get_rx_monitor_entry(entry, 4, 0));
  EXPECT_EQ(Bytes(entry, entry + 4), (Bytes{0x12, 0x7E, 0x01, 0x02}));
  EXPECT_FALSE(zylII.get_rx_monitor_entry(entry, 4, 32));
  zylII.clear_monitor_window();

  // A 0x35 frame is a reply only when its second byte is 6.
  ZYL_PACKET_STRUCT reply;
  radio.SetReply(0x35, {0x05});
  EXPECT_FALSE(zylII.send_and_wait(Request({0x35, 0x01}), &reply, 100));
  radio.SetReply(0x35, {0x06});
  ASSERT_TRUE(zylII.send_and_wait(Request({0x35, 0x01}), &reply, 2000));
  EXPECT_EQ(Payload(reply), (Bytes{0x35, 0x06}));
  // Status reports never answer a request for their command.
  radio.SetFault(0x3C, {ReplyFault::Silent});
  const size_t requestsSoFar = radio.Requests().size();
  std::thread report([&] {
    radio.WaitForRequests(requestsSoFar + 1, 2s);
    radio.SendFrame({0x3C, 0x00, 0x04, 0x02, 1, 1, 1, 1});
  });
  EXPECT_FALSE(zylII.send_and_wait(Request({0x3C, 0x00}), &reply, 150));
  report.join();
  EXPECT_EQ(monitor.Size(), 0u) << "no notices without a monitor";
  // The hooks and the event are this test's own.
  zylII.set_status_report_hook({});
  zylII.set_app_packet_handler({});
  zylII.set_packet_event(nullptr);
}

TEST_F(ZylIIProtocolTest, HangUpDuringARequest) {
  radio.SetFault(0x00, {ReplyFault::HangUp});
  ZYL_PACKET_STRUCT reply;
  EXPECT_FALSE(zylII.send_and_wait(Request({0x00}), &reply, 200));
  ASSERT_TRUE(WaitUntil([&] { return !port.ReaderRunning(); }));
  EXPECT_FALSE(port.IsPresent());
  EXPECT_FALSE(zylII.send_and_wait(Request({0x00}), &reply, 200)) << "the write is refused";
}

// The radio's enquiries are answered by the program on its own.
TEST_F(ZylIIProtocolTest, AnswersZylIEnquiries) {
  zylI.SetMonitorWindow(&monitor);
  for (uint8_t command : {0x09, 0x49}) {
    const size_t before = radio.EnquiryAnswers();
    radio.SendEnquiry(command);
    emulators::Clock::duration took{};
    ASSERT_TRUE(radio.WaitForEnquiryAnswers(before + 1, 2s, &took)) << int(command);
    EXPECT_LT(took, 200ms) << int(command);
  }
  // Frames that are no enquiry, or spoilt ones, get no answer.
  const size_t answers = radio.EnquiryAnswers();
  radio.SendZylIFrame({1, 2, 3, 4}, 0x03, 0xAA);
  radio.Send({0x01, 0x00, 0x00, 0x00, 0xF0, 0x09, 0xAA});  // wrong check byte
  EXPECT_FALSE(radio.WaitForEnquiryAnswers(answers + 1, 150ms));

  // Monitor: received frames in wire order, and the answers sent. The
  // reader posts a frame only once it has taken it in, which a busy machine
  // may leave until after the wait above.
  std::vector<platform::Message> rx, tx;
  ASSERT_TRUE(WaitUntil([&] {
    while (auto m = monitor.Take()) (m->id == WM_ZYLI_MONITOR_RX ? rx : tx).push_back(*m);
    return rx.size() >= 3 && tx.size() >= 2;
  }));
  ASSERT_EQ(rx.size(), 3u);
  ASSERT_EQ(tx.size(), 2u);
  EXPECT_EQ(tx[1].id, WM_ZYLI_MONITOR_TX);
  EXPECT_EQ(tx[1].wParam, 1u);
  EXPECT_EQ(tx[1].lParam, 7);
  uint8_t entry[7];
  ASSERT_TRUE(zylI.GetRxMonitorEntry(entry, 7, static_cast<unsigned>(rx[2].wParam)));
  EXPECT_EQ(Bytes(entry, entry + 7), (Bytes{1, 2, 3, 4, 0xF5, 0x03, 0xAA}));
  ASSERT_TRUE(zylI.GetTxMonitorEntry(entry, 7, 0));
  EXPECT_EQ(Bytes(entry, entry + 7), (Bytes{0x03, 0x03, 0x01, 0x00, 0xF8, 0x49, 0xCC}));
  EXPECT_FALSE(zylI.GetTxMonitorEntry(entry, 101, 0));
}

// A marginal line can put a stray start byte just before a frame.
TEST_F(ZylIIProtocolTest, AStrayStartByteBeforeAFrameLosesNothing) {
  zylII.set_monitor_window(&monitor);
  radio.Send({0x7E, 0x7E, 0x02, 0x01, 0x02, 0xFD, 0x7F});
  const auto received = monitor.WaitTake(5000);
  ASSERT_TRUE(received);
  EXPECT_EQ(received->id, WM_ZYLII_MONITOR_RX);
  EXPECT_EQ(received->lParam, 1);
  uint8_t entry[1] = {};
  ASSERT_TRUE(zylII.get_rx_monitor_entry(entry, 1, static_cast<unsigned>(received->wParam)));
  EXPECT_EQ(entry[0], 0x02);
}

TEST_F(ZylIIProtocolTest, AZylIIFrameClearsTheZylIHistory) {
  platform::QueueMessageTarget zylIFrames;
  zylI.SetMonitorWindow(&zylIFrames);
  zylII.set_monitor_window(&monitor);
  const Bytes frame = emulators::radio_wire::EncodeZylII({0x30, 0x01, 0x02});
  const Bytes tail(frame.end() - 4, frame.end());
  const Bytes enquiry = emulators::radio_wire::EncodeZylI(tail, 0x09, 0xAA);
  const Bytes closing = {1, 2, 3, 4, 0xF5, 0x03, 0xAA};
  struct Case {
    const char* what;
    Bytes after;  // three bytes sent after the ZYL-II frame
  } cases[] = {
      {"they would close an enquiry over the frame's last four bytes", Bytes(enquiry.end() - 3, enquiry.end())},
      {"they would close an enquiry over the zeros of a cleared history", {0xFF, 0x09, 0xAA}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    radio.Send(frame);
    // The ZYL-II object sets the history-reset event before it posts the frame.
    ASSERT_TRUE(monitor.WaitTake(5000));
    // The ZYL-I object reads its waiting bytes before it takes a reset, so
    // once the event is taken the frame's bytes lie behind the clear.
    ASSERT_TRUE(WaitUntil([&] { return !zylI.HistoryResetEvent()->IsSet(); }));
    radio.Send(c.after);
    // A frame that is no enquiry closes the case: it must be the first frame
    // the ZYL-I object recognised, however slowly the bytes were taken.
    radio.Send(closing);
    const auto first = zylIFrames.WaitTake(5000);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->lParam, 7);
    uint8_t entry[7];
    ASSERT_TRUE(zylI.GetRxMonitorEntry(entry, 7, static_cast<unsigned>(first->wParam)));
    EXPECT_EQ(Bytes(entry, entry + 7), closing);
    EXPECT_EQ(zylIFrames.Size(), 0u);
  }
  EXPECT_EQ(radio.EnquiryAnswers(), 0u);
  zylI.ClearMonitorWindow();
}

// Protocol objects come and go while the radio talks: each withdraws its
// listener before its events go.
TEST_F(ZylIIProtocolTest, ProtocolObjectsComeAndGoUnderTraffic) {
  std::atomic<bool> done{false};
  std::thread chatter([&] {
    while (!done) {
      radio.SendEnquiry(0x09);
      radio.SendFrame({0x12, 0x01});
      std::this_thread::sleep_for(1ms);
    }
  });
  for (int i = 0; i < 20; ++i) {
    zylI_Protocol one(port);
    zylII_Protocol two(port);
    one.SetPartnerEvent(two.zylI_activity_event());
    two.set_partner_event(one.HistoryResetEvent());
    std::this_thread::sleep_for(2ms);
    one.SetPartnerEvent(nullptr);
    two.set_partner_event(nullptr);
  }
  done = true;
  chatter.join();
  platform::Event spare[6]{platform::Event(true), platform::Event(true), platform::Event(true),
                           platform::Event(true), platform::Event(true), platform::Event(true)};
  int indexes[6];
  for (int i = 0; i < 6; ++i) {
    indexes[i] = port.AddListener(&spare[i]);
    EXPECT_GE(indexes[i], 0) << "listener slots were given back";
  }
  // The reader thread may still fan bytes out to these events: hand the
  // slots back before the events go.
  for (int index : indexes) {
    if (index >= 0) port.RemoveListener(index);
  }
}

}  // namespace
