// The HeadEmulator program as a person tries the VOK update with it: the
// build's demo firmware file, the emulated head on a COM number, Morflash
// run with the programming application's options against it, and its line
// taking a cable's time.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "PtyTestHelpers.h"
#include "TempDir.h"
#include "morflash/Bootloader.h"
#include "morflash/Slip.h"
#include "platform/ComPorts.h"
#include "platform/SerialDevice.h"
#include "platform/Shell.h"

extern char** environ;

namespace {

// The emulator running until it is told to stop, its output on a pipe.
class RunningEmulator {
 public:
  explicit RunningEmulator(std::vector<std::string> args) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::string program = HEAD_EMULATOR_PATH;
    std::vector<char*> argv = {program.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, HEAD_EMULATOR_PATH, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    out_ = out[0];
  }
  ~RunningEmulator() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }
  // The first line it printed; empty when it ended or stayed silent.
  std::string FirstLine() { return pty_test::ReadLineFrom(out_); }
  // Stops it as Ctrl+C would; its exit code, or -1.
  int Stop() {
    kill(pid_, SIGINT);
    int status = 0;
    const pid_t done = waitpid(pid_, &status, 0);
    pid_ = -1;
    return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

TEST(HeadEmulatorProgram, TheDemoFirmwareUpdatesTheEmulatedHeadAsTheProgrammingApplicationRunsMorflash) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv ports("KT_COMPORT_DIR", dir.Path());
  const std::string firmware = dir.File("demo-head.mot");
  const platform::ProgramResult written = platform::RunProgram(HEAD_EMULATOR_PATH, {"--srec", firmware});
  ASSERT_EQ(written.exitCode, 0) << written.output;
  std::string first;
  std::getline(std::ifstream(firmware), first);
  EXPECT_EQ(first.rfind("S", 0), 0u) << first;

  RunningEmulator head({"--com", "7"});
  const std::string line = head.FirstLine();
  EXPECT_EQ(line.rfind("Emulated VOK control head on COM7 (", 0), 0u) << line;
  ASSERT_TRUE(std::filesystem::is_symlink(dir.File("COM7")));

  // Tools / Upgrade VOK Firmware's command line.
  const platform::ProgramResult update =
      platform::RunProgram(MORFLASH_PATH, {"/b4", "/dR8C", "/c7", "/x", "/z", firmware});
  EXPECT_EQ(update.exitCode, 0) << update.output;
  EXPECT_NE(update.output.find("Done."), std::string::npos) << update.output;

  EXPECT_EQ(head.Stop(), 0);
  EXPECT_FALSE(std::filesystem::is_symlink(dir.File("COM7"))) << "the COM link goes with the emulator";
}

// Like the emulated radio's, the head's line takes a cable's time both ways
// at the rate in use: the echo of a baud command comes no sooner than half a
// second of zeros (which the head's normal mode passes over), the update
// command, the baud command and the echo have crossed the line at 9600 baud.
// Only that lower bound is checked, which a slow machine cannot break.
TEST(HeadEmulatorProgram, ItsLineTakesACablesTimeBothWays) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv ports("KT_COMPORT_DIR", dir.Path());
  RunningEmulator head({"--com", "8"});
  const std::string line = head.FirstLine();
  ASSERT_EQ(line.rfind("Emulated VOK control head on COM8 (", 0), 0u) << line;
  const std::optional<std::string> device = platform::ComPortDevice(8);
  ASSERT_TRUE(device);
  platform::SerialDevice port;
  const morflash::BaudRateEntry& rate = morflash::kBaudRateTable[0];
  ASSERT_TRUE(port.Open(*device, rate.baud));

  std::vector<uint8_t> request(rate.baud / 10 / 2, 0x00);
  const std::vector<uint8_t> update = morflash::HeadCommandFrame(morflash::command::kVokFlashUpdate);
  request.insert(request.end(), update.begin(), update.end());
  const std::vector<uint8_t> baudCommand = morflash::SlipEncodeWithCrc(&rate.command, 1);
  request.insert(request.end(), baudCommand.begin(), baudCommand.end());
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(port.WriteAll(request.data(), request.size(), 5000));
  std::vector<uint8_t> echo, payload;
  while (morflash::SlipDecodeWithCrc(echo.data(), echo.size(), payload) == morflash::SlipResult::Incomplete) {
    uint8_t buffer[64];
    const long n = port.Read(buffer, sizeof buffer, 10000);
    ASSERT_GT(n, 0) << "no echo of the baud command";
    echo.insert(echo.end(), buffer, buffer + n);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(payload, std::vector<uint8_t>{rate.command});
  EXPECT_GE(seconds, static_cast<double>(request.size() + echo.size()) * 10.0 / rate.baud);

  port.Close();
  EXPECT_EQ(head.Stop(), 0);
}

}  // namespace
