/*
 * Tests the numbered serial-port folder: how its location is chosen from the environment, which
 * COMn links in it count as ports, how links are added, replaced and removed, and how present
 * serial devices are listed. Most tests run in a fresh temporary folder set through
 * KT_COMPORT_DIR. Pseudo-terminals serve as the devices the links lead to.
 */
#include "platform/ComPorts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "TempDir.h"
#include "emulators/PtyDevice.h"
#include "platform/SerialDevice.h"

using testing_support::ScopedEnv;
using testing_support::TempDir;

namespace {

// A non-empty KT_COMPORT_DIR wins, with its trailing slash dropped. Otherwise an absolute
// XDG_CONFIG_HOME gets the port subfolder appended, and failing that the subfolder goes under
// HOME/.config.
TEST(ComPortFolderTest, FolderComesFromTheEnvironment) {
  struct Case {
    const char* portDir;
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/run/ports", "/cfg", "/home/u", "/run/ports"},
      {"/run/ports/", "/cfg", "/home/u", "/run/ports"},
      {"", "/cfg", "/home/u", "/cfg/Zyl/ComPorts"},
      {"", "", "/home/u", "/home/u/.config/Zyl/ComPorts"},
      {"", "relative/cfg", "/home/u", "/home/u/.config/Zyl/ComPorts"},  // not a valid XDG value
  };
  for (const auto& c : cases) {
    ScopedEnv portDir("KT_COMPORT_DIR", c.portDir);
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(platform::ComPortFolder(), c.expected) << c.portDir << " / " << c.xdg;
  }
}

// dir_ is declared before env_, and members initialize in declaration order, so the temporary
// folder exists before its path goes into KT_COMPORT_DIR.
class ComPortsTest : public ::testing::Test {
 protected:
  TempDir dir_;
  ScopedEnv env_{"KT_COMPORT_DIR", dir_.Path()};
};

TEST_F(ComPortsTest, OnlyLinksToCharacterDevicesCountAsPorts) {
  emulators::PtyDevice radio, head;
  std::ofstream(dir_.File("plain.txt")) << "x";
  ASSERT_TRUE(platform::LinkComPort(3, radio.SlavePath()));
  ASSERT_TRUE(platform::LinkComPort(1, head.SlavePath()));
  ASSERT_TRUE(platform::LinkComPort(2, dir_.File("plain.txt")));            // not a device
  ASSERT_TRUE(platform::LinkComPort(4, dir_.File("unplugged")));            // points nowhere
  ASSERT_EQ(mkdir(dir_.File("COM5").c_str(), 0700), 0);                     // a folder
  std::filesystem::create_symlink(radio.SlavePath(), dir_.File("COM257"));  // beyond the range
  std::filesystem::create_symlink(radio.SlavePath(), dir_.File("COM0"));

  // Only 1 and 3 lead to character devices: 2 is a regular file, 4 points nowhere, COM5 is a
  // folder, and COM0 and COM257 fall outside 1 to 256. Numbers 1 to 5 are still taken, so the
  // first free one is 6.
  EXPECT_EQ(platform::ListComPorts(), (std::vector<unsigned>{1, 3}));
  EXPECT_EQ(platform::ComPortDevice(3), radio.SlavePath());
  EXPECT_EQ(platform::ComPortDevice(1), head.SlavePath());
  for (unsigned n : {0u, 2u, 4u, 5u, 6u, 257u}) {
    EXPECT_FALSE(platform::ComPortExists(n)) << n;
    EXPECT_FALSE(platform::ComPortDevice(n).has_value()) << n;
  }
  // Taken numbers include the broken links: an unplugged adapter keeps its number.
  EXPECT_EQ(platform::FirstFreeComPort(), 6u);
}

// Relinking 7 must change its target in place. The accepted numbers run from 1 to 256, and
// afterwards the folder may hold only the two links.
TEST_F(ComPortsTest, LinkingReplacesTheOldTargetAndRejectsNumbersOutOfRange) {
  emulators::PtyDevice first, second;
  ASSERT_TRUE(platform::LinkComPort(7, first.SlavePath()));
  ASSERT_TRUE(platform::LinkComPort(7, second.SlavePath()));
  EXPECT_EQ(platform::ComPortDevice(7), second.SlavePath());
  EXPECT_FALSE(platform::LinkComPort(0, first.SlavePath()));
  EXPECT_FALSE(platform::LinkComPort(257, first.SlavePath()));
  ASSERT_TRUE(platform::LinkComPort(256, first.SlavePath()));
  EXPECT_EQ(platform::ListComPorts(), (std::vector<unsigned>{7, 256}));
  EXPECT_EQ(platform::FirstFreeComPort(), 1u);
  // No leftovers from replacing the link.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_.Path())) ++entries;
  EXPECT_EQ(entries, 2u);
}

// Unlinking 4 is refused because its link now leads to the other device, and 5 was never linked.
TEST_F(ComPortsTest, UnlinkingRemovesANumberOnlyWhileItLeadsToTheDevice) {
  emulators::PtyDevice ours, theirs;
  ASSERT_TRUE(platform::LinkComPort(3, ours.SlavePath()));
  ASSERT_TRUE(platform::LinkComPort(4, ours.SlavePath()));
  ASSERT_TRUE(platform::LinkComPort(4, theirs.SlavePath()));  // someone took the number meanwhile
  platform::UnlinkComPort(3, ours.SlavePath());
  platform::UnlinkComPort(4, ours.SlavePath());
  platform::UnlinkComPort(5, ours.SlavePath());  // never linked: nothing happens
  EXPECT_FALSE(platform::ComPortExists(3));
  EXPECT_EQ(platform::ComPortDevice(4), theirs.SlavePath());
}

TEST_F(ComPortsTest, ARelativeLinkIsReadFromTheFolder) {
  emulators::PtyDevice radio;
  // SlavePath is absolute, so the run of .. climbs to the root from any folder depth, since .. at
  // the root stays there. The link reaches the device only when read relative to the folder.
  std::filesystem::create_symlink("../../../../../../../../.." + radio.SlavePath(), dir_.File("COM9"));
  EXPECT_EQ(platform::ComPortDevice(9), radio.SlavePath());
}

// The first open goes through the number's resolved device. Opening the COM2 link then reports
// Busy, so the lock follows the device, not the name used to reach it.
TEST_F(ComPortsTest, ThePortOpensThroughItsNumberAndIsLockedUnderBothNames) {
  emulators::PtyDevice radio;
  ASSERT_TRUE(platform::LinkComPort(2, radio.SlavePath()));
  platform::SerialDevice byNumber, byPath;
  ASSERT_TRUE(byNumber.Open(*platform::ComPortDevice(2), 19200)) << byNumber.LastError();
  EXPECT_EQ(radio.ProgramBaudRate(), 19200u);
  EXPECT_FALSE(byPath.Open(dir_.File("COM2"), 19200));
  EXPECT_EQ(byPath.LastErrorKind(), platform::SerialError::Busy);
}

// The fixture's folder already exists and is empty, so nothing may be added to it.
TEST_F(ComPortsTest, AnExistingFolderIsLeftAlone) {
  platform::EnsureComPortFolder();
  EXPECT_TRUE(std::filesystem::is_empty(dir_.Path()));
  EXPECT_TRUE(platform::ListComPorts().empty());
}

// A made-up /dev and /sys/class/tty whose device names lead to pseudo-terminals.
TEST(SerialDevicesPresentTest, StableNamesFirstThenByNumberAndOnlyRealUarts) {
  namespace fs = std::filesystem;
  TempDir root;
  const std::string dev = root.File("dev");
  const std::string sys = root.File("sys/class/tty");
  fs::create_directories(dev + "/serial/by-id");
  fs::create_directories(root.File("drivers/serial8250"));
  fs::create_directories(root.File("drivers/pl011"));

  std::vector<std::unique_ptr<emulators::PtyDevice>> ptys;
  // Each pseudo-terminal is kept in ptys so it stays open until the test ends, and it is linked
  // under dev with the given name.
  auto device = [&](const std::string& name) {
    ptys.push_back(std::make_unique<emulators::PtyDevice>());
    fs::create_symlink(ptys.back()->SlavePath(), dev + "/" + name);
  };
  // A UART as sysfs shows it: bound to `driver`, with the port type the
  // driver found (0: no chip behind the name); -1 writes no type file.
  auto uart = [&](const std::string& name, const char* driver, int type) {
    device(name);
    fs::create_directories(sys + "/" + name + "/device");
    if (driver) fs::create_symlink(root.File(std::string("drivers/") + driver), sys + "/" + name + "/device/driver");
    if (type >= 0) std::ofstream(sys + "/" + name + "/type") << type << "\n";
  };

  device("ttyUSB10");
  device("ttyUSB9");
  device("ttyUSB2");
  device("ttyACM0");
  device("ttyUSBx");                                  // no number
  std::ofstream(dev + "/ttyUSB3") << "not a device";  // no character device
  // The relative target resolves from dev/serial/by-id to dev/ttyUSB2, which is then listed only
  // under this stable name.
  fs::create_symlink("../../ttyUSB2", dev + "/serial/by-id/usb-FTDI_Cable_A1-if00-port0");
  uart("ttyS10", "serial8250", 4);  // a 16550A
  uart("ttyS1", "serial8250", 4);
  uart("ttyS0", "serial8250", 0);  // a placeholder without a chip
  uart("ttyS2", nullptr, 4);       // no driver bound
  uart("ttyS3", "pl011", -1);      // another driver, no type to read
  uart("ttyS4", "serial8250", -1);

  // Left out are ttyUSB2 (listed by its stable name), ttyUSBx with no number, ttyUSB3 as a plain
  // file, ttyS0 with type 0, ttyS2 with no driver, and ttyS4, a serial8250 port with no type file.
  // ttyS3 counts even though it has no type file either. Numbers sort numerically, so 9 comes
  // before 10.
  EXPECT_EQ(
      platform::SerialDevicesPresent(dev, sys),
      (std::vector<std::string>{dev + "/serial/by-id/usb-FTDI_Cable_A1-if00-port0", dev + "/ttyUSB9", dev + "/ttyUSB10",
                                dev + "/ttyACM0", dev + "/ttyS1", dev + "/ttyS3", dev + "/ttyS10"}));
}

// What a missing folder is filled with depends on the machine; whatever it
// is, it must be devices, numbered from COM1 without gaps.
TEST_F(ComPortsTest, AMissingFolderIsCreatedAndFilledWithDevicesFromCom1) {
  const std::string folder = dir_.File("config/Zyl/ComPorts");
  // Points KT_COMPORT_DIR at a folder that does not exist yet, inside the fixture's temporary
  // folder.
  ScopedEnv env("KT_COMPORT_DIR", folder);
  platform::EnsureComPortFolder();
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  const auto ports = platform::ListComPorts();
  // Ports must run 1, 2, 3 and so on without gaps, and the entry count shows that every entry in
  // the folder is a port.
  for (size_t i = 0; i < ports.size(); ++i) EXPECT_EQ(ports[i], i + 1);
  size_t links = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++links;
  EXPECT_EQ(links, ports.size());
}

}  // namespace
