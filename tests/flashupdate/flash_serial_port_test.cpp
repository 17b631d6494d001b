// The flash tool's port: named "COM<n>", 1024-byte write chunks, port-state
// notices to the byte monitor.

#include <gtest/gtest.h>

#include <vector>

#include "FlashTestSupport.h"
#include "flashupdate/FlashMessages.h"
#include "flashupdate/FlashProg.h"

namespace {

using flash_test::Bytes;
using flash_test::WaitUntil;

class FlashSerialPortTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so dir_ exists before env_ reads its path. COM3 and
  // COM12 both lead to the emulator's slave end.
  FlashSerialPortTest() : env_("KT_COMPORT_DIR", dir_.Path()) {
    EXPECT_TRUE(platform::LinkComPort(3, device_.SlavePath()));
    EXPECT_TRUE(platform::LinkComPort(12, device_.SlavePath()));
    flashupdate::ConfigureFlashToolPort(port_);
  }
  testing_support::TempDir dir_;
  testing_support::ScopedEnv env_;
  emulators::DspicBootloaderEmulator device_{emulators::DspicBootloaderConfig{.baudRate = 0}};
  SerialPort port_;
};

TEST_F(FlashSerialPortTest, OpensByNameOnly) {
  struct Case {
    std::string name;
    bool opens;
  } cases[] = {
      {"COM3", true},
      {"com3", true},
      {"COM12", true},
      {"COM4", false},  // no link
      {"COM0", false},
      {"COM03", false},
      {"COM", false},
      {"COM3x", false},
      {"LPT1", false},
      {"COM257", false},
      {std::string(24, 'C'), false},
  };
  for (const Case& c : cases) {
    // Each case that opens is closed again, so the next case starts from a closed port.
    EXPECT_EQ(port_.Open(c.name, 9600), c.opens) << c.name;
    if (!c.opens) {
      EXPECT_FALSE(port_.LastError().empty()) << c.name;
      continue;
    }
    EXPECT_TRUE(port_.IsOpen());
    // A second Open on an open port fails and leaves the rate at 9600.
    EXPECT_FALSE(port_.Open("COM3", 19200)) << "already open";
    EXPECT_EQ(port_.BaudRate(), 9600u) << "and left as it was";
    EXPECT_TRUE(port_.IsOpen());
    EXPECT_TRUE(port_.Close());
  }
  EXPECT_FALSE(port_.Purge()) << "nothing to purge on a closed port";
}

TEST_F(FlashSerialPortTest, MonitorSeesOpenRateChangeAndClose) {
  platform::QueueMessageTarget monitor;
  port_.SetMonitorWindow(&monitor, kWmFlashSerialMonitor);
  ASSERT_TRUE(port_.Open("COM3", 9600));
  ASSERT_TRUE(port_.SetBaudRate(57600));
  ASSERT_TRUE(port_.Purge());
  ASSERT_TRUE(port_.Close());
  std::vector<std::pair<uintptr_t, intptr_t>> notices;
  while (auto m = monitor.Take()) {
    EXPECT_EQ(m->id, kWmFlashSerialMonitor);
    notices.emplace_back(m->wParam, m->lParam);
  }
  // Four calls produce three notices, all with wParam 2; the purge adds none.
  const std::vector<std::pair<uintptr_t, intptr_t>> expected = {{2, 1}, {2, 2}, {2, 0}};
  EXPECT_EQ(notices, expected);
}

TEST_F(FlashSerialPortTest, LongWritesArriveWhole) {
  ASSERT_TRUE(port_.Open("COM3", 9600));
  const Bytes data = flash_test::Pattern(1500, 7);
  ASSERT_TRUE(port_.Write(data.data(), data.size()));
  ASSERT_TRUE(WaitUntil([&] { return device_.ReceivedBytes().size() >= data.size(); }));
  EXPECT_EQ(device_.ReceivedBytes(), data);
  // 1500 bytes take two chunks, 1024 then 476. The emulator must get them whole and in order.
  EXPECT_EQ(port_.Variant().writeChunkBytes, 1024u);
}

}  // namespace
