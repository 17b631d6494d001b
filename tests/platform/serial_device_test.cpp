// The serial device against the far end of a pseudo-terminal.

#include "platform/SerialDevice.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <thread>

#include "PtyTestHelpers.h"
#include "TempDir.h"
#include "emulators/PtyDevice.h"

using platform::SerialDevice;
using platform::SerialError;
using pty_test::Pattern;
using pty_test::ReadBytes;
using pty_test::WaitUntil;

namespace {

// Value-parameterised fixture: each instantiation below runs the streaming test at one baud rate.
class StreamAtRate : public ::testing::TestWithParam<uint32_t> {};

TEST_P(StreamAtRate, BytesFlowBothWaysAndTheRateIsSeenOnTheMasterSide) {
  const uint32_t rate = GetParam();
  emulators::PtyDevice device;
  // The emulator is told the device's rate before Start. ProgramBaudRate then reports the rate the
  // port set from its side of the pseudo-terminal.
  device.SetDeviceBaudRate(rate);
  device.Start();

  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), rate)) << port.LastError();
  EXPECT_EQ(port.BaudRate(), rate);
  EXPECT_EQ(device.ProgramBaudRate(), rate);

  // The second Pattern argument differs between the two directions, so bytes from one direction
  // cannot pass for the other.
  const auto toDevice = Pattern(3000, 1);
  ASSERT_TRUE(port.WriteAll(toDevice.data(), toDevice.size(), 5000)) << port.LastError();
  // The emulator receives asynchronously, so WaitUntil polls until all 3000 bytes are there before
  // comparing.
  EXPECT_TRUE(WaitUntil([&] { return device.ReceivedBytes().size() >= toDevice.size(); }));
  EXPECT_EQ(device.ReceivedBytes(), toDevice);
  // No byte may be lost at this rate.
  EXPECT_EQ(device.DroppedBytes(), 0u);

  const auto toProgram = Pattern(3000, 99);
  ASSERT_TRUE(device.Send(toProgram));
  // ReadBytes gathers across as many reads as needed to reach the full 3000 bytes.
  EXPECT_EQ(ReadBytes(port, toProgram.size()), toProgram);
}

// The rates run from a common speed up to 250000, so streaming is checked well above it as well.
INSTANTIATE_TEST_SUITE_P(Rates, StreamAtRate, ::testing::Values(9600u, 125000u, 250000u));

TEST(SerialDeviceTest, RateChangesOnAnOpenPortReachTheFarEnd) {
  emulators::PtyDevice device;
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 9600));
  // Each SetBaudRate on the open port must reach the far end, including steps down to lower rates.
  // Both sides must agree after every change.
  for (uint32_t rate : {250000u, 57600u, 125000u, 38400u}) {
    ASSERT_TRUE(port.SetBaudRate(rate)) << port.LastError();
    EXPECT_EQ(device.ProgramBaudRate(), rate);
    EXPECT_EQ(port.BaudRate(), rate);
  }
}

TEST(SerialDeviceTest, ASecondOpenOfALockedPortIsRefusedAsBusy) {
  emulators::PtyDevice device;
  SerialDevice first, second;
  ASSERT_TRUE(first.Open(device.SlavePath(), 9600));
  // Opening a path another SerialDevice holds fails with Busy, a message naming the path, and a
  // closed port.
  EXPECT_FALSE(second.Open(device.SlavePath(), 9600));
  EXPECT_EQ(second.LastErrorKind(), SerialError::Busy);
  EXPECT_EQ(second.LastError(), device.SlavePath() + " is in use by another program.");
  EXPECT_FALSE(second.IsOpen());

  // Once the first lets go, the port opens again (the exclusive flag is not
  // left behind on the terminal).
  first.Close();
  EXPECT_TRUE(second.Open(device.SlavePath(), 9600)) << second.LastError();
}

TEST(SerialDeviceTest, OpenFailuresSayWhatIsWrong) {
  testing_support::TempDir dir;
  // A regular file gives Open something that exists but is no terminal.
  std::ofstream(dir.File("plain")) << "not a device";

  SerialDevice port;
  // A missing path is reported as NotFound, with "does not exist" in the text.
  EXPECT_FALSE(port.Open(dir.File("ttyMissing"), 9600));
  EXPECT_EQ(port.LastErrorKind(), SerialError::NotFound);
  EXPECT_NE(port.LastError().find("does not exist"), std::string::npos);

  // A regular file and /dev/null both fail as Io with the same message form, so only a terminal is
  // accepted.
  EXPECT_FALSE(port.Open(dir.File("plain"), 9600));
  EXPECT_EQ(port.LastErrorKind(), SerialError::Io);
  EXPECT_EQ(port.LastError(), dir.File("plain") + " is not a serial device.");

  EXPECT_FALSE(port.Open("/dev/null", 9600));  // a character device, but no terminal
  EXPECT_EQ(port.LastError(), "/dev/null is not a serial device.");

  uint8_t byte = 0;
  // After the failed opens, Read returns -1 with NotOpen and WriteAll fails; neither call touches
  // a device.
  EXPECT_EQ(port.Read(&byte, 1, 0), -1);
  EXPECT_EQ(port.LastErrorKind(), SerialError::NotOpen);
  EXPECT_FALSE(port.WriteAll(&byte, 1, 0));
}

TEST(SerialDeviceTest, PermissionMessageNamesTheGroupThatOwnsTheDevice) {
  emulators::PtyDevice device;
  struct stat st {};
  ASSERT_EQ(stat(device.SlavePath().c_str(), &st), 0);
  // The expected group is looked up from the device's own gid, so the test holds whatever group
  // owns pseudo-terminals on the system.
  const struct group* owner = getgrgid(st.st_gid);
  ASSERT_NE(owner, nullptr);
  const std::string group = owner->gr_name;
  // The exact text names the path and the group, and gives the usermod command for that group.
  EXPECT_EQ(platform::SerialPermissionMessage(device.SlavePath()),
            "Permission denied opening " + device.SlavePath() + ". Add your user to the group \"" + group +
                "\" that owns the device (sudo usermod -a -G " + group + " $USER), then log out and log in again.");
}

TEST(SerialDeviceTest, APortTheUserMayNotOpenSaysHowToGetAccess) {
  // Permission bits do not stop root, so this case cannot fail for root.
  if (::geteuid() == 0) GTEST_SKIP() << "root opens any device";
  emulators::PtyDevice device;
  // Mode 0 removes all access, so Open must fail with Permission and the text
  // SerialPermissionMessage builds.
  ASSERT_EQ(chmod(device.SlavePath().c_str(), 0), 0);
  SerialDevice port;
  EXPECT_FALSE(port.Open(device.SlavePath(), 9600));
  EXPECT_EQ(port.LastErrorKind(), SerialError::Permission);
  EXPECT_EQ(port.LastError(), platform::SerialPermissionMessage(device.SlavePath()));
  EXPECT_FALSE(port.IsOpen());
}

TEST(SerialDeviceTest, ReadTimesOutAndCancelReadWakesABlockedRead) {
  emulators::PtyDevice device;
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 9600));
  uint8_t buffer[16];
  const auto start = std::chrono::steady_clock::now();
  // With no data, a 30 ms read returns 0 only after its timeout. The 25 ms bound allows for timer
  // slack.
  EXPECT_EQ(port.Read(buffer, sizeof buffer, 30), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25));

  // A timeout of -1 blocks with no limit. CancelRead from another thread must make the read return
  // 0 within 5 s.
  auto blocked = std::async(std::launch::async, [&] { return port.Read(buffer, sizeof buffer, -1); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  port.CancelRead();
  ASSERT_EQ(blocked.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(blocked.get(), 0);
  // The cancel was used up by that read.
  EXPECT_EQ(port.Read(buffer, sizeof buffer, 0), 0);
}

TEST(SerialDeviceTest, BytesWaitingCountsAndPurgeDiscards) {
  emulators::PtyDevice device;
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 19200));
  EXPECT_EQ(port.BytesWaiting(), 0);
  ASSERT_TRUE(device.Send(Pattern(10, 0)));
  // BytesWaiting counts received unread bytes; polling waits for all 10. Purge then discards them,
  // so the count is 0 and a 10 ms read finds nothing.
  EXPECT_TRUE(WaitUntil([&] { return port.BytesWaiting() == 10; }));
  EXPECT_TRUE(port.Purge());
  EXPECT_EQ(port.BytesWaiting(), 0);
  uint8_t buffer[16];
  EXPECT_EQ(port.Read(buffer, sizeof buffer, 10), 0);
}

TEST(SerialDeviceTest, ModemLinesOnAPseudoTerminalAreNotAnError) {
  emulators::PtyDevice device;
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 9600));
  // A pseudo-terminal has no real modem lines, yet setting them must not fail, in either state of
  // the first argument.
  EXPECT_TRUE(port.SetModemLines(false, true)) << port.LastError();
  EXPECT_TRUE(port.SetModemLines(true, true)) << port.LastError();
}

TEST(SerialDeviceTest, OpenDiscardsWhatWasWaitingAndAReopenWorks) {
  emulators::PtyDevice device;
  device.Start();
  // These 5 bytes arrive before Open. Open discards them, so BytesWaiting reads 0.
  ASSERT_TRUE(device.Send(Pattern(5, 0)));  // before the program opens
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 9600));
  EXPECT_EQ(port.BytesWaiting(), 0);
  port.Close();
  EXPECT_FALSE(port.IsOpen());
  // IsPresent turns false after Close and true again after the reopen, and the reopened port still
  // writes to the device.
  EXPECT_FALSE(port.IsPresent());

  ASSERT_TRUE(port.Open(device.SlavePath(), 9600)) << port.LastError();
  EXPECT_TRUE(port.IsPresent());
  const uint8_t ping = 0x5A;
  ASSERT_TRUE(port.WriteAll(&ping, 1, 1000));
  EXPECT_TRUE(WaitUntil([&] { return device.ReceivedBytes() == std::vector<uint8_t>{0x5A}; }));
}

TEST(SerialDeviceTest, AHangUpEndsABlockedReadWithAnError) {
  emulators::PtyDevice device;
  device.Start();
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 9600));
  uint8_t buffer[16];
  auto blocked = std::async(std::launch::async, [&] { return port.Read(buffer, sizeof buffer, -1); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // A hang-up during a blocked read ends it with -1 and HungUp, and the port then counts as
  // absent.
  device.HangUp();
  EXPECT_TRUE(device.IsHungUp());
  ASSERT_EQ(blocked.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(blocked.get(), -1);
  EXPECT_EQ(port.LastErrorKind(), SerialError::HungUp);
  EXPECT_FALSE(port.IsPresent());

  // Later calls fail at once instead of waiting out their time-outs.
  const auto start = std::chrono::steady_clock::now();
  // Both calls have 20 s timeouts. The 10 s bound below proves they fail at once on the hung-up
  // port.
  EXPECT_EQ(port.Read(buffer, sizeof buffer, 20000), -1);
  EXPECT_FALSE(port.WriteAll(buffer, 4, 20000));
  EXPECT_EQ(port.LastErrorKind(), SerialError::HungUp);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  // The emulator cannot send after the hang-up either.
  EXPECT_FALSE(device.Send({1, 2, 3}));
}

// The reader and writer threads of one port, as the link layer runs them.
TEST(SerialDeviceTest, ReaderAndWriterThreadsShareOnePort) {
  emulators::PtyDevice device;
  device.Start();
  SerialDevice port;
  ASSERT_TRUE(port.Open(device.SlavePath(), 250000));
  const auto fromDevice = Pattern(2000, 3);
  // The reader runs on its own thread while another thread writes twenty 100-byte chunks. Both
  // streams must arrive whole, so one SerialDevice serves concurrent reading and writing.
  auto reader = std::async(std::launch::async, [&] { return ReadBytes(port, fromDevice.size()); });
  const auto toDevice = Pattern(2000, 4);
  std::thread writer([&] {
    for (size_t i = 0; i < toDevice.size(); i += 100) port.WriteAll(toDevice.data() + i, 100, 5000);
  });
  ASSERT_TRUE(device.Send(fromDevice));
  writer.join();
  EXPECT_EQ(reader.get(), fromDevice);
  EXPECT_TRUE(WaitUntil([&] { return device.ReceivedBytes().size() >= toDevice.size(); }));
  EXPECT_EQ(device.ReceivedBytes(), toDevice);
}

}  // namespace
