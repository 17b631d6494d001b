#include "link/SerialPort.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <ctime>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

#include "LineSettled.h"
#include "LinkTestSupport.h"
#include "emulators/PtyDevice.h"
#include "link/ZylIIProtocol.h"
#include "link/ZylIProtocol.h"

namespace {

using link_test::WaitUntil;
using Bytes = std::vector<uint8_t>;

// A far end that only records what it receives.
class Line : public emulators::PtyDevice {
 public:
  Line() { Start(); }
  ~Line() override { Stop(); }
};

class SerialPortTest : public ::testing::Test {
 protected:
  link_test::PortOnPty<Line> pty;
  SerialPort& port = pty.port();
  Line& line = pty.device();
};

Bytes Pattern(size_t count) {
  Bytes b(count);
  for (size_t i = 0; i < count; ++i) b[i] = static_cast<uint8_t>(i * 13 + i / 256);
  return b;
}

TEST_F(SerialPortTest, OpensByNumberOnceAndCloses) {
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(port.Close());
  EXPECT_FALSE(port.Write(Bytes{1}.data(), 1)) << "a closed port queues nothing";
  EXPECT_FALSE(port.SetBaudRate(19200));
  EXPECT_FALSE(port.Open(pty.kPortNumber + 1, 9600)) << "no link for that number";

  ASSERT_TRUE(pty.Open(9600));
  EXPECT_TRUE(port.IsOpen());
  EXPECT_TRUE(port.IsPresent());
  EXPECT_EQ(port.PortName(), "COM3");
  EXPECT_EQ(port.BaudRate(), 9600u);
  EXPECT_FALSE(port.Open(pty.kPortNumber, 19200)) << "already open";
  EXPECT_EQ(port.BaudRate(), 9600u);
  EXPECT_TRUE(port.ReaderRunning());

  EXPECT_TRUE(port.Close());
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(port.ReaderRunning());
  EXPECT_TRUE(pty.Open(9600)) << "a port can be opened again";
}

TEST_F(SerialPortTest, ListenerTableHoldsEight) {
  std::vector<std::unique_ptr<platform::Event>> events;
  for (int i = 0; i < SerialPort::kMaxListeners; ++i) {
    events.push_back(std::make_unique<platform::Event>(true));
    EXPECT_EQ(port.AddListener(events.back().get()), i);
  }
  platform::Event extra(true);
  EXPECT_EQ(port.AddListener(&extra), -1);
  port.RemoveListener(5);
  EXPECT_EQ(port.AddListener(&extra), 5) << "a withdrawn listener's slot is free again";
  uint8_t buffer[4];
  EXPECT_EQ(port.ReadListener(buffer, 4, 8), 0);
  EXPECT_EQ(port.ReadListener(buffer, 4, -1), 0);
}

TEST_F(SerialPortTest, ReceivedBytesReachEveryListener) {
  platform::Event first(true), second(true);
  const int a = port.AddListener(&first);
  const int b = port.AddListener(&second);
  ASSERT_TRUE(pty.Open());

  const Bytes sent = Pattern(300);
  ASSERT_TRUE(line.Send(sent));
  for (auto [index, event] : {std::pair{a, &first}, std::pair{b, &second}}) {
    Bytes got;
    ASSERT_TRUE(WaitUntil([&] {
      uint8_t buffer[SerialPort::kChunkBytes];
      const int n = port.ReadListener(buffer, 100, index);
      got.insert(got.end(), buffer, buffer + n);
      // The event stays set while bytes wait, and is reset with the last.
      if (n == 100 && got.size() < sent.size()) {
        EXPECT_TRUE(event->IsSet());
      }
      return got.size() >= sent.size();
    }));
    EXPECT_EQ(got, sent);
    EXPECT_FALSE(event->IsSet());
  }
}

// A test that waits for the line to go quiet compares the device's count of
// bytes sent with the port's count of bytes received, each raised on its own
// thread. The device's count must never lag: the port may take bytes in the
// moment they reach the line, before the device's write has even returned.
TEST_F(SerialPortTest, ThePortNeverCountsMoreBytesThanTheDeviceSent) {
  ASSERT_TRUE(pty.Open());
  constexpr int kBytes = 4000;
  std::thread sender([this] {
    for (int i = 0; i < kBytes; ++i) line.Send(Bytes{static_cast<uint8_t>(i)});
  });
  int64_t worst = 0;
  const auto deadline = std::chrono::steady_clock::now() + testing_support::kConditionLimit;
  while (port.BytesReceived() < kBytes && std::chrono::steady_clock::now() < deadline) {
    // The port's count first: what it has by then the device had sent.
    const auto received = static_cast<int64_t>(port.BytesReceived());
    const auto sent = static_cast<int64_t>(line.BytesSent());
    worst = std::max(worst, received - sent);
    if (worst > 0) break;
  }
  sender.join();
  EXPECT_EQ(worst, 0) << "the port counted bytes the device had not yet counted as sent";
  EXPECT_TRUE(WaitUntil([&] { return port.BytesReceived() == kBytes; }));
  EXPECT_EQ(line.BytesSent(), static_cast<uint64_t>(kBytes));
}

TEST_F(SerialPortTest, CloseEmptiesListenerQueues) {
  platform::Event event(true);
  const int index = port.AddListener(&event);
  ASSERT_TRUE(pty.Open());
  ASSERT_TRUE(line.Send({1, 2, 3}));
  ASSERT_TRUE(event.Wait(5000));
  EXPECT_TRUE(port.Close());
  uint8_t buffer[8];
  EXPECT_EQ(port.ReadListener(buffer, 8, index), 0);
}

TEST_F(SerialPortTest, WritesEveryByteEvenBeyondTheQueue) {
  ASSERT_TRUE(pty.Open());
  // Several times the transmit queue: Write waits for room, nothing is lost.
  for (size_t size : {size_t{300}, size_t{5000}}) {
    line.ClearReceived();
    const Bytes data = Pattern(size);
    ASSERT_TRUE(port.Write(data.data(), data.size()));
    ASSERT_TRUE(WaitUntil([&] { return line.ReceivedBytes().size() >= size; })) << size;
    EXPECT_EQ(line.ReceivedBytes(), data) << size;
  }
}

// A far end that stops reading fills the line and then the transmit queue:
// Write then answers false once its time-out passes instead of claiming bytes
// it could not queue, and the port carries bytes again once the far end reads.
TEST_F(SerialPortTest, WriteFailsWhenTheQueueStaysFull) {
  ASSERT_TRUE(pty.Open());
  line.Stop();
  const Bytes block = Pattern(MTdeque::kCapacity);
  bool refused = false;
  for (int i = 0; i < 2000 && !refused; ++i) refused = !port.Write(block.data(), block.size());
  EXPECT_TRUE(refused) << "the line and the queue never filled";

  line.Start();
  const Bytes marker = {0xA5, 0x5A, 0xC3};
  ASSERT_TRUE(port.Write(marker.data(), marker.size()));
  ASSERT_TRUE(WaitUntil(
      [&] {
        const Bytes got = line.ReceivedBytes();
        return got.size() >= 3 && Bytes(got.end() - 3, got.end()) == marker;
      },
      std::chrono::seconds(20)));
}

TEST_F(SerialPortTest, MonitorNoticesOnlyWhileRegistered) {
  platform::Event event(true);
  const int listener = port.AddListener(&event);
  ASSERT_GE(listener, 0);
  // The port outlives this test's event: hand the slot back first.
  struct HandBack {
    SerialPort& port;
    int index;
    ~HandBack() { port.RemoveListener(index); }
  } handBack{port, listener};
  ASSERT_TRUE(pty.Open());
  const Bytes out = {0x10, 0x20, 0x30};

  ASSERT_TRUE(port.Write(out.data(), out.size()));
  ASSERT_TRUE(line.Send({0x41}));
  ASSERT_TRUE(event.Wait(5000));
  ASSERT_TRUE(WaitUntil([&] { return line.ReceivedBytes().size() == 3; }));
  uint8_t buffer[16];
  EXPECT_EQ(port.ReadMonitorTx(buffer, 16), 0);
  EXPECT_EQ(port.ReadMonitorRx(buffer, 16), 0);

  platform::QueueMessageTarget monitor;
  port.SetMonitorWindow(&monitor, WM_SERIAL_MONITOR);
  ASSERT_TRUE(port.Write(out.data(), out.size()));
  auto message = monitor.WaitTake(5000);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->id, WM_SERIAL_MONITOR);
  EXPECT_EQ(message->wParam, kSerialMonitorSent);
  EXPECT_EQ(message->lParam, 3);
  EXPECT_EQ(port.ReadMonitorTx(buffer, 16), 3);
  EXPECT_EQ(Bytes(buffer, buffer + 3), out);

  ASSERT_TRUE(line.Send({0x42, 0x43}));
  // The two bytes may be read in one piece or two: a notice for each read.
  intptr_t received = 0;
  while (received < 2) {
    message = monitor.WaitTake(5000);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->wParam, kSerialMonitorReceived);
    received += message->lParam;
  }
  EXPECT_EQ(received, 2);
  EXPECT_EQ(port.ReadMonitorRx(buffer, 16), 2);
  EXPECT_EQ(buffer[1], 0x43);

  // A rate change purges the line: let the bytes above arrive first (the
  // sent notice only says they were queued).
  ASSERT_TRUE(WaitUntil([&] { return line.ReceivedBytes().size() == 6; }));
  ASSERT_TRUE(port.SetBaudRate(19200));
  EXPECT_EQ(port.BaudRate(), 19200u);
  EXPECT_EQ(line.ProgramBaudRate(), 19200u);
  message = monitor.WaitTake(5000);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->wParam, kSerialMonitorBaudRate);
  EXPECT_EQ(message->lParam, 19200);

  port.ClearMonitorWindow();
  ASSERT_TRUE(port.Write(out.data(), out.size()));
  ASSERT_TRUE(WaitUntil([&] { return line.ReceivedBytes().size() == 9; }));
  EXPECT_EQ(monitor.Size(), 0u);
}

TEST_F(SerialPortTest, HangUpStopsTheReaderAndMarksThePortGone) {
  platform::Event event(true);
  port.AddListener(&event);
  ASSERT_TRUE(pty.Open());
  ASSERT_TRUE(port.IsPresent());

  line.HangUp();
  ASSERT_TRUE(WaitUntil([&] { return !port.ReaderRunning(); }));
  EXPECT_FALSE(port.IsPresent());
  EXPECT_TRUE(port.IsOpen()) << "the port stays open until someone checks";
  EXPECT_FALSE(port.Write(Bytes{1}.data(), 1));
  // Closes the gone port and answers with Close's result; callers look at
  // IsOpen afterwards.
  EXPECT_TRUE(port.CheckStillPresent());
  EXPECT_FALSE(port.IsOpen());
}

// CPU time of the whole process, all threads.
double ProcessCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// An open port with nobody talking must sleep: the reader blocks until bytes
// arrive, the writer until there is something to send, and the two protocol
// objects' receive threads until their listener queues fill.
TEST_F(SerialPortTest, IdleOpenPortUsesNoMeasurableCpu) {
  zylI_Protocol zylI(port);
  zylII_Protocol zylII(port);
  ASSERT_TRUE(pty.Open());
  const double before = ProcessCpuSeconds();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double used = ProcessCpuSeconds() - before;
  std::printf("CPU seconds used in one idle second: %.4f\n", used);
  EXPECT_LT(used, 0.1) << "CPU seconds used in one idle second";
}

// Every rate change purges the port. A purge that empties the driver between
// the reader's wake-up and its read leaves it nothing to read: that is not
// the device going away, and a port that took it so would fail every later
// request at once (a radio told of a new rate would never hear it).
TEST_F(SerialPortTest, APurgeWhileBytesArriveLeavesTheDevicePresent) {
  ASSERT_TRUE(pty.Open());
  std::atomic<bool> done{false};
  std::thread sender([&] {
    while (!done) line.Send(Bytes{1, 2, 3});
  });
  // A port that takes a purge for a hang-up meets one within a few thousand
  // purges; many times that keeps the test short on a loaded machine.
  constexpr int kPurges = 20000;
  int purges = 0;
  for (; purges < kPurges && port.IsPresent(); ++purges) ASSERT_TRUE(port.Purge());
  done = true;
  sender.join();
  EXPECT_EQ(purges, kPurges) << "the port took a purge for a hang-up";
  EXPECT_TRUE(port.ReaderRunning());
}

// A line mark counts what is really on the line: a request the device has
// not read yet, and a reply an adapter still holds back, keep it unsettled.
TEST_F(SerialPortTest, ALineMarkWaitsForBytesNotYetReadOrHeldBack) {
  ASSERT_TRUE(pty.Open());
  {
    SCOPED_TRACE("a request the device's thread has not read");
    const testing_support::LineMark mark(line, port);
    line.Stop();  // the request stays on the line, as under a late wake-up
    const Bytes request = {0x11, 0x22, 0x33};
    ASSERT_TRUE(port.Write(request.data(), request.size()));
    ASSERT_TRUE(port.WaitWritten());
    EXPECT_FALSE(mark.WaitSettled(std::chrono::milliseconds(100)));
    line.Start();
    EXPECT_TRUE(mark.WaitSettled());
    EXPECT_EQ(line.ReceivedBytes(), request);
  }
  {
    SCOPED_TRACE("a reply an adapter holds back");
    line.SetAdapterLatency(std::chrono::milliseconds(300));
    const testing_support::LineMark mark(line, port);
    const uint64_t before = port.BytesReceived();
    ASSERT_TRUE(line.Send(Bytes{1, 2, 3, 4}));
    EXPECT_TRUE(mark.WaitSettled());
    EXPECT_EQ(port.BytesReceived(), before + 4) << "settled before the reply was out";
  }
}

// Bytes that cross while a mark reads its two counts must not leave it
// owing less than is on the line: such a mark could never settle.
TEST_F(SerialPortTest, BytesCrossingAMarksReadingLeaveItSettling) {
  ASSERT_TRUE(pty.Open());
  const uint64_t before = port.BytesReceived();
  const testing_support::LineMark mark(line, port, [&] {
    ASSERT_TRUE(line.Send(Bytes{9, 9}));
    ASSERT_TRUE(WaitUntil([&] { return port.BytesReceived() == before + 2; }));
  });
  ASSERT_EQ(port.BytesReceived(), before + 2) << "the bytes did not cross the reading";
  ASSERT_TRUE(line.Send(Bytes{1, 2, 3, 4}));
  EXPECT_TRUE(mark.WaitSettled());
  EXPECT_EQ(port.BytesReceived(), before + 6);
}

// A monitor window that holds the port's reader at each bytes-received post
// until let go: the reader then has bytes off the line that it has not yet
// counted, as when it is descheduled between its read and its count.
class HoldingMonitor : public platform::MessageTarget {
 public:
  void Post(const platform::Message&) override {
    std::unique_lock lock(mutex_);
    ++held_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return passes_ > 0; });
    --passes_;
  }
  int Held() const {
    std::lock_guard lock(mutex_);
    return held_;
  }
  void LetOneGo() {
    std::lock_guard lock(mutex_);
    ++passes_;
    changed_.notify_all();
  }
  void LetAllGo() {
    std::lock_guard lock(mutex_);
    passes_ = 1 << 20;
    changed_.notify_all();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int held_ = 0;
  int passes_ = 0;
};

// Bytes the port has read but not yet counted are still on their way: a mark
// taken then would owe them for good (and settle the next reply's as many
// bytes early), and a mark waiting for a reply must not settle on them.
TEST_F(SerialPortTest, BytesTheReaderHoldsUncountedKeepAMarkWaiting) {
  ASSERT_TRUE(pty.Open());
  HoldingMonitor monitor;
  port.SetMonitorWindow(&monitor, 1);
  struct LetGo {
    SerialPort& port;
    HoldingMonitor& monitor;
    ~LetGo() {
      monitor.LetAllGo();
      port.ClearMonitorWindow();
    }
  } letGo{port, monitor};
  const uint64_t before = port.BytesReceived();

  ASSERT_TRUE(line.Send(Bytes{1, 2, 3, 4}));
  ASSERT_TRUE(WaitUntil([&] { return monitor.Held() == 1; }));
  std::future<std::unique_ptr<testing_support::LineMark>> marking =
      std::async(std::launch::async, [&] { return std::make_unique<testing_support::LineMark>(line, port); });
  EXPECT_EQ(marking.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
      << "a mark was taken while the port held four bytes uncounted";
  monitor.LetOneGo();
  const std::unique_ptr<testing_support::LineMark> mark = marking.get();
  ASSERT_EQ(port.BytesReceived(), before + 4);

  ASSERT_TRUE(line.Send(Bytes{5, 6, 7, 8}));
  ASSERT_TRUE(WaitUntil([&] { return monitor.Held() == 2; }));
  EXPECT_FALSE(mark->WaitSettled(std::chrono::milliseconds(100))) << "settled on bytes the port had not counted";
  monitor.LetOneGo();
  EXPECT_TRUE(mark->WaitSettled());
  EXPECT_EQ(port.BytesReceived(), before + 8);
}

}  // namespace
