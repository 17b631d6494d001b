#pragma once
// A stand-in for what the serial device layer asks of the system to lower a
// port's latency: the serial flags of the two requests and a folder of the
// test's own in place of sysfs. Install it with
// platform::ScopedSerialTuningSystem.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/SerialLatency.h"

namespace testing_support {

// The adapter's serial flags are kept in a file of the test's folder, so a
// forked child's changes are seen by the test; file access stays
// async-signal-safe, as the signal path needs.
class FakeAdapter : public platform::SerialTuningSystem {
 public:
  explicit FakeAdapter(const std::string& root) : root_(root), flagsFile_(root + "/serial_flags") {}

  // No flags file: the device answers ENOTTY, as a pseudo-terminal does.
  void SetFlags(const serial_struct& info) { Store(info); }
  serial_struct Flags() const {
    serial_struct info{};
    const int fd = open(flagsFile_.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(pread(fd, &info, sizeof info, 0), static_cast<ssize_t>(sizeof info));
    close(fd);
    return info;
  }
  int Sets() const { return sets_; }

  // Puts a latency timer holding `text` where sysfs has the adapter of
  // `devicePath`, read-only unless `writable`; answers the timer's path.
  std::string AddLatencyTimer(const std::string& devicePath, const std::string& text, bool writable) const {
    struct stat st {};
    EXPECT_EQ(stat(devicePath.c_str(), &st), 0) << devicePath;
    const std::string device =
        root_ + "/dev/char/" + std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev)) + "/device";
    std::filesystem::create_directories(device);
    const std::string timer = device + "/latency_timer";
    std::filesystem::remove(timer);
    std::ofstream(timer) << text;
    std::filesystem::permissions(timer, writable ? std::filesystem::perms(0644) : std::filesystem::perms(0444));
    return timer;
  }

  int GetSerial(int, serial_struct& info) override {
    const int fd = open(flagsFile_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      errno = ENOTTY;
      return -1;
    }
    const ssize_t n = pread(fd, &info, sizeof info, 0);
    close(fd);
    return n == static_cast<ssize_t>(sizeof info) ? 0 : -1;
  }
  int SetSerial(int, const serial_struct& info) override {
    ++sets_;
    return Store(info) ? 0 : -1;
  }
  // Tests may run as root, whom file modes do not stop: a timer without
  // its owner's write permission is refused as the kernel refuses a user.
  int OpenSysfsFile(const std::string& path, int flags) override {
    struct stat st {};
    if ((flags & O_ACCMODE) != O_RDONLY && stat(path.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR)) {
      errno = EACCES;
      return -1;
    }
    return SerialTuningSystem::OpenSysfsFile(path, flags);
  }
  std::string SysfsRoot() const override { return root_; }

 private:
  bool Store(const serial_struct& info) {
    const int fd = open(flagsFile_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = pwrite(fd, &info, sizeof info, 0) == static_cast<ssize_t>(sizeof info);
    close(fd);
    return ok;
  }

  std::string root_;
  std::string flagsFile_;
  std::atomic<int> sets_{0};
};

}  // namespace testing_support
