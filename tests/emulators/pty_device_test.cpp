// The device harness: rate checks, recording, pacing and the fault switches.

#include "emulators/PtyDevice.h"

#include <gtest/gtest.h>

#include <future>

#include "PtyTestHelpers.h"
#include "platform/SerialDevice.h"

using platform::SerialDevice;
using platform::SerialError;
using pty_test::Pattern;
using pty_test::ReadBytes;
using pty_test::WaitUntil;

namespace {

// Answers every chunk with the same bytes, after the reply delay.
class EchoDevice : public emulators::PtyDevice {
 public:
  EchoDevice() { Start(); }
  ~EchoDevice() override { Stop(); }

 protected:
  void OnReceive(const uint8_t* data, size_t count) override {
    std::this_thread::sleep_for(ReplyDelay());
    Send(std::vector<uint8_t>(data, data + count));
  }
};

// Answers once a whole request of `size` bytes is in, with as many bytes.
class WholeRequestDevice : public emulators::PtyDevice {
 public:
  explicit WholeRequestDevice(size_t size) : size_(size) {}
  ~WholeRequestDevice() override { Stop(); }

 protected:
  void OnReceive(const uint8_t* data, size_t count) override {
    request_.insert(request_.end(), data, data + count);
    if (request_.size() < size_) return;
    Send(Pattern(size_, 77));
    request_.clear();
  }

 private:
  const size_t size_;
  std::vector<uint8_t> request_;
};

// Hangs up as soon as it hears anything.
class HangUpOnFirstByte : public emulators::PtyDevice {
 public:
  HangUpOnFirstByte() { Start(); }
  ~HangUpOnFirstByte() override { Stop(); }

 protected:
  void OnReceive(const uint8_t*, size_t) override { HangUp(); }
};

// When the program had each count of bytes in hand.
struct Arrival {
  size_t total;
  emulators::Clock::time_point when;
};

std::vector<Arrival> ReadTimed(SerialDevice& port, size_t count) {
  std::vector<Arrival> arrivals;
  size_t total = 0;
  uint8_t buffer[256];
  while (total < count) {
    const long n = port.Read(buffer, sizeof buffer, 5000);
    if (n <= 0) break;
    total += static_cast<size_t>(n);
    arrivals.push_back({total, emulators::Clock::now()});
  }
  return arrivals;
}

TEST(PtyDeviceTest, SlaveIsRawSoBytesComeBackUnchangedAndUnechoed) {
  EchoDevice device;
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 250000));
  // Line ends, control characters and 0xFF pass as they are.
  const std::vector<uint8_t> frame = {'\r', '\n', 0x03, 0x11, 0x13, 0x7F, 0xFF, 0x00, 0x1A};
  ASSERT_TRUE(port.WriteAll(frame.data(), frame.size(), 1000));
  EXPECT_EQ(ReadBytes(port, frame.size(), 2000), frame);
  EXPECT_EQ(device.ReceivedBytes(), frame);
}

TEST(PtyDeviceTest, BytesAtAnotherRateAreDroppedNotRecorded) {
  emulators::PtyDevice device;
  device.SetDeviceBaudRate(125000);
  device.Start();
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 9600));
  const auto wrong = Pattern(20, 0);
  ASSERT_TRUE(port.WriteAll(wrong.data(), wrong.size(), 1000));
  EXPECT_TRUE(WaitUntil([&] { return device.DroppedBytes() == wrong.size(); }));
  EXPECT_TRUE(device.ReceivedBytes().empty());

  ASSERT_TRUE(port.SetBaudRate(125000));
  const auto right = Pattern(8, 50);
  ASSERT_TRUE(port.WriteAll(right.data(), right.size(), 1000));
  EXPECT_TRUE(WaitUntil([&] { return device.ReceivedBytes().size() == right.size(); }));
  EXPECT_EQ(device.ReceivedBytes(), right);
  EXPECT_EQ(device.DroppedBytes(), wrong.size());

  // A device rate of 0 takes whatever rate the program uses.
  device.SetDeviceBaudRate(0);
  ASSERT_TRUE(port.SetBaudRate(38400));
  ASSERT_TRUE(port.WriteAll(wrong.data(), wrong.size(), 1000));
  EXPECT_TRUE(WaitUntil([&] { return device.ReceivedBytes().size() == right.size() + wrong.size(); }));
}

TEST(PtyDeviceTest, ReceivedBytesCarryTimeStampsInOrder) {
  emulators::PtyDevice device;
  device.Start();
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 9600));
  const auto before = emulators::Clock::now();
  const uint8_t first = 1, second = 2;
  ASSERT_TRUE(port.WriteAll(&first, 1, 1000));
  ASSERT_TRUE(WaitUntil([&] { return device.Received().size() == 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(port.WriteAll(&second, 1, 1000));
  ASSERT_TRUE(WaitUntil([&] { return device.Received().size() == 2; }));

  const auto log = device.Received();
  EXPECT_EQ(log[0].value, 1);
  EXPECT_EQ(log[1].value, 2);
  EXPECT_GE(log[0].when, before);
  EXPECT_GE(log[1].when - log[0].when, std::chrono::milliseconds(15));

  device.ClearReceived();
  EXPECT_TRUE(device.Received().empty());
}

TEST(PtyDeviceTest, PacedOutputTakesTheLineTime) {
  emulators::PtyDevice device;
  device.SetDeviceBaudRate(9600);
  device.SetPacing(true);
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 9600));
  // 96 bytes of 10 bits at 9600 baud: 100 ms on the line.
  const auto bytes = Pattern(96, 7);
  auto reader = std::async(std::launch::async, [&] { return ReadBytes(port, bytes.size()); });
  const auto start = emulators::Clock::now();
  ASSERT_TRUE(device.Send(bytes));
  EXPECT_GE(emulators::Clock::now() - start, std::chrono::milliseconds(99));
  EXPECT_EQ(reader.get(), bytes);
}

TEST(PtyDeviceTest, PacedInputReachesTheDeviceAfterItsLineTime) {
  emulators::PtyDevice device;
  device.SetDeviceBaudRate(9600);
  device.SetInputPacing(true);
  device.Start();
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 9600));
  // Two writes of 48 bytes one after the other: together 100 ms on the line.
  const auto bytes = Pattern(48, 3);
  const auto start = emulators::Clock::now();
  ASSERT_TRUE(port.WriteAll(bytes.data(), bytes.size(), 1000));
  ASSERT_TRUE(port.WriteAll(bytes.data(), bytes.size(), 1000));
  ASSERT_TRUE(WaitUntil([&] { return device.Received().size() == 96; }));
  EXPECT_GE(device.Received().back().when - start, std::chrono::milliseconds(99));
}

// No byte reaches the program before the line has carried it, whether the
// device sends on its own or answers a request (which it can only do once
// the request has crossed the line): over the plain line, whose replies go
// out in slices, and behind an adapter, which only ever holds bytes back.
// Each reply is several slices long. Only a lower bound is checked: a
// loaded machine delivers late, never early.
TEST(PtyDeviceTest, NoByteReachesTheProgramBeforeTheLineCarriedIt) {
  const struct {
    const char* name;
    uint32_t rate;
    size_t bytes;
    std::chrono::milliseconds adapterLatency;
  } cases[] = {
      {"plain line at 9600 baud", 9600, 48, std::chrono::milliseconds(0)},
      {"plain line at 250000 baud", 250000, 175, std::chrono::milliseconds(0)},
      {"adapter at 1 ms, 9600 baud", 9600, 48, std::chrono::milliseconds(1)},
      {"adapter at 1 ms, 250000 baud", 250000, 175, std::chrono::milliseconds(1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto byteTime = std::chrono::nanoseconds(int64_t{10} * 1000000000 / c.rate);
    {
      emulators::PtyDevice device;
      device.SetDeviceBaudRate(c.rate);
      device.SetPacing(true);
      device.SetAdapterLatency(c.adapterLatency);
      SerialDevice port;
      ASSERT_TRUE(port.Open(device.SlavePath(), c.rate));
      auto reader = std::async(std::launch::async, [&] { return ReadTimed(port, c.bytes); });
      const auto sent = emulators::Clock::now();
      ASSERT_TRUE(device.Send(Pattern(c.bytes, 4)));
      const auto arrivals = reader.get();
      ASSERT_FALSE(arrivals.empty());
      EXPECT_EQ(arrivals.back().total, c.bytes);
      for (const Arrival& a : arrivals) EXPECT_GE(a.when, sent + byteTime * a.total) << a.total << " bytes";
    }
    {
      WholeRequestDevice device(c.bytes);
      device.SetDeviceBaudRate(c.rate);
      device.SetPacing(true);
      device.SetInputPacing(true);
      device.SetAdapterLatency(c.adapterLatency);
      device.Start();
      SerialDevice port;
      ASSERT_TRUE(port.Open(device.SlavePath(), c.rate));
      auto reader = std::async(std::launch::async, [&] { return ReadTimed(port, c.bytes); });
      const auto request = Pattern(c.bytes, 5);
      const auto written = emulators::Clock::now();
      ASSERT_TRUE(port.WriteAll(request.data(), request.size(), 1000));
      const auto arrivals = reader.get();
      ASSERT_FALSE(arrivals.empty());
      EXPECT_EQ(arrivals.back().total, c.bytes);
      for (const Arrival& a : arrivals) {
        EXPECT_GE(a.when, written + byteTime * (c.bytes + a.total)) << a.total << " bytes";
      }
    }
  }
}

TEST(PtyDeviceTest, SilentDeviceSendsNothingButGarbageStillArrives) {
  EchoDevice device;
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 9600));
  device.SetSilent(true);
  const uint8_t ping = 0x42;
  ASSERT_TRUE(port.WriteAll(&ping, 1, 1000));
  EXPECT_TRUE(WaitUntil([&] { return device.ReceivedBytes().size() == 1; }));
  uint8_t buffer[64];
  EXPECT_EQ(port.Read(buffer, sizeof buffer, 30), 0);

  device.SendGarbage(16);
  EXPECT_EQ(ReadBytes(port, 16, 2000).size(), 16u);

  device.SetSilent(false);
  ASSERT_TRUE(port.WriteAll(&ping, 1, 1000));
  EXPECT_EQ(ReadBytes(port, 1, 2000), std::vector<uint8_t>{0x42});
}

TEST(PtyDeviceTest, ReplyDelayHoldsTheAnswerBack) {
  EchoDevice device;
  device.SetReplyDelay(std::chrono::milliseconds(40));
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 9600));
  const uint8_t ping = 0x42;
  const auto start = emulators::Clock::now();
  ASSERT_TRUE(port.WriteAll(&ping, 1, 1000));
  EXPECT_EQ(ReadBytes(port, 1, 2000), std::vector<uint8_t>{0x42});
  EXPECT_GE(emulators::Clock::now() - start, std::chrono::milliseconds(40));
}

TEST(PtyDeviceTest, HangUpFromTheDevicesOwnThreadReachesTheProgram) {
  HangUpOnFirstByte device;
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 9600));
  const uint8_t ping = 0x42;
  ASSERT_TRUE(port.WriteAll(&ping, 1, 1000));
  uint8_t buffer[4];
  EXPECT_EQ(port.Read(buffer, sizeof buffer, 5000), -1);
  EXPECT_EQ(port.LastErrorKind(), SerialError::HungUp);
  EXPECT_TRUE(device.IsHungUp());
  EXPECT_EQ(device.ProgramBaudRate(), 0u);
}

TEST(PtyDeviceTest, StopAndHangUpAreSafeInAnyOrder) {
  {
    emulators::PtyDevice device;
    device.Start();
    device.HangUp();
    device.HangUp();
    device.Stop();
  }
  {
    emulators::PtyDevice device;
    device.Start();
    device.Stop();
    device.HangUp();
    EXPECT_FALSE(device.Send({1}));
  }
  {
    emulators::PtyDevice device;  // never started
    device.HangUp();
  }
}

}  // namespace

// The FTDI-like adapter between the device and the program: a tail shorter
// than a USB packet waits for the latency timer, which starts again with
// every packet; full packets go at once; nothing is lost or reordered.
TEST(PtyDeviceAdapterTest, AShortTailWaitsForTheLatencyTimer) {
  emulators::PtyDevice device;
  device.SetAdapterLatency(std::chrono::milliseconds(150));
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 9600));
  const auto bytes = Pattern(62 + 10, 5);
  const auto sent = emulators::Clock::now();
  ASSERT_TRUE(device.Send(bytes));
  EXPECT_EQ(ReadBytes(port, bytes.size()), bytes);
  // The 62 went as one packet at once; the timer started then, and the ten
  // left could only follow when it ran out.
  EXPECT_GE(emulators::Clock::now() - sent, std::chrono::milliseconds(150));
}

TEST(PtyDeviceAdapterTest, FullPacketsDoNotWaitForTheTimer) {
  emulators::PtyDevice device;
  device.SetDeviceBaudRate(250000);
  device.SetPacing(true);
  device.SetAdapterLatency(std::chrono::seconds(20));
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 250000));
  const auto bytes = Pattern(3 * 62, 9);
  const auto sent = emulators::Clock::now();
  auto reader = std::async(std::launch::async, [&] { return ReadBytes(port, bytes.size(), 30000); });
  ASSERT_TRUE(device.Send(bytes));
  EXPECT_EQ(reader.get(), bytes);
  EXPECT_LT(emulators::Clock::now() - sent, std::chrono::seconds(20));
}

TEST(PtyDeviceAdapterTest, OrderHoldsAcrossSendsAndWhenTheAdapterGoes) {
  emulators::PtyDevice device;
  device.SetDeviceBaudRate(250000);
  device.SetPacing(true);
  device.SetAdapterLatency(std::chrono::milliseconds(3));
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 250000));
  const auto first = Pattern(700, 1), second = Pattern(5, 2), third = Pattern(300, 3);
  std::vector<uint8_t> all = first;
  all.insert(all.end(), second.begin(), second.end());
  all.insert(all.end(), third.begin(), third.end());
  auto reader = std::async(std::launch::async, [&] { return ReadBytes(port, all.size()); });
  ASSERT_TRUE(device.Send(first));
  ASSERT_TRUE(device.Send(second));
  device.SetAdapterLatency(std::chrono::milliseconds(0));  // what it held goes first
  ASSERT_TRUE(device.Send(third));
  EXPECT_EQ(reader.get(), all);
}
