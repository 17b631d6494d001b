// The RadioEmulator program end to end: it is started as a process, the real
// TRadio talks to it over the COM number it printed, and it is stopped by a
// signal.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PtyTestHelpers.h"
#include "RadioTestSupport.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "WaitUntil.h"
#include "image/ImageLayout.h"
#include "image/ZycFile.h"
#include "platform/ComPorts.h"

extern char** environ;

namespace {

using testing_support::WriteBytes;
using Serial = std::array<uint8_t, TRadio::kSerialNumberBytes>;

// Builds the serial number field a radio should report: the text's bytes first, every byte after
// them 0xFF. For example, "DUMP-42" fills 7 bytes and leaves the rest 0xFF.
Serial SerialOf(const std::string& text) {
  Serial serial;
  serial.fill(0xFF);
  std::copy(text.begin(), text.end(), serial.begin());
  return serial;
}

// The emulator as a child process with its output on pipes.
class EmulatorProcess {
 public:
  // Both output pipes are made before spawning. In the child, the write ends replace stdout and
  // stderr and the read ends are closed. If a pipe can't be made, pid_ stays -1, so Started()
  // reports false.
  explicit EmulatorProcess(const std::vector<std::string>& args) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    std::vector<std::string> all = {RADIO_EMULATOR_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The char pointers point into `all`, which must stay alive until posix_spawn has copied the
    // arguments.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // environ passes the test's environment to the child, including KT_COMPORT_DIR set by the
    // fixture, so the emulator makes its COM links in the test's temporary directory.
    if (posix_spawn(&pid_, RADIO_EMULATOR_PATH, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its copies of the write ends. Otherwise a read on out_ or err_ would
    // never see end-of-file after the child exits, and ErrorOutput would block for good.
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }

  // A child that Wait() has already reaped has exitCode_ set, so it is neither killed nor waited
  // for a second time. Any other live child is killed and reaped here, so no process outlives the
  // test.
  ~EmulatorProcess() {
    if (pid_ > 0 && !exitCode_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
  }

  bool Started() const { return pid_ > 0; }

  // The first line of output; empty when the program ends or stays silent.
  std::string ReadLine() { return pty_test::ReadLineFrom(out_); }

  // Everything written to the error output until the program ended.
  std::string ErrorOutput() {
    // Reads until end-of-file, which comes only when the child closes its error output, normally
    // by exiting. On a running emulator this call blocks.
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(err_, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    return text;
  }

  void Signal(int signal) { kill(pid_, signal); }

  // The exit code, waiting generously; empty when it did not end normally.
  std::optional<int> Wait() {
    // Polls with WNOHANG every 10 ms for up to 30 s, so a child that never ends fails the test
    // instead of hanging it. On timeout exitCode_ stays empty and the destructor kills the child.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      const pid_t done = waitpid(pid_, &status, WNOHANG);
      // A child ended by a signal is recorded as -1 only to mark it reaped. The caller still gets
      // nullopt, so it cannot be mistaken for exit code 0.
      if (done == pid_) {
        if (WIFEXITED(status))
          exitCode_ = WEXITSTATUS(status);
        else
          exitCode_ = -1;
        return WIFEXITED(status) ? exitCode_ : std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::optional<int> exitCode_;
};

// The link itself, dangling or not.
bool LinkLeft(const testing_support::TempDir& dir, unsigned n) {
  // Uses is_symlink rather than exists, so a link the emulator leaves behind counts even when its
  // target is gone.
  return std::filesystem::is_symlink(dir.File("COM" + std::to_string(n)));
}

// dir_ is declared before env_ and so is built first, which env_ needs for dir_.Path(). Each test
// gets a fresh directory, and the variable is set only for the test's lifetime.
class RadioEmulatorProgram : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  testing_support::ScopedEnv env_{"KT_COMPORT_DIR", dir_.Path()};
};

struct Identity {
  uint16_t productId;
  uint8_t type;
  uint8_t options;
  std::string serial;
  uint16_t sizeKb;
};

// Talks to the radio on COM<port> and checks what it says about itself.
void ExpectRadioOnPort(unsigned port, const Identity& expected) {
  SerialPort serial;
  serial.SetTimings(link_test::FastTimings());
  ASSERT_TRUE(serial.Open(port, 9600));
  image::EEbuffer image(radio_test::kImageBytes);
  TRadio radio(&image, serial);
  // The emulator is a process of its own, pacing its replies at the line
  // rate: a loaded machine may keep it waiting, so its replies get the
  // stretched waits of an answering device.
  radio.SetTimeouts(radio_test::ReplyTimeouts());

  uint16_t productId = 0;
  ASSERT_TRUE(radio.ReadProductId(productId));
  EXPECT_EQ(productId, expected.productId);
  // options starts at 0xAA, so a read that left it untouched could not pass for an expected 0x00.
  uint8_t type = 0, options = 0xAA;
  ASSERT_TRUE(radio.ReadProductConfig(type));
  EXPECT_EQ(type, expected.type);
  ASSERT_TRUE(radio.ReadProductOptions(options));
  EXPECT_EQ(options, expected.options);
  Serial number{};
  ASSERT_TRUE(radio.ReadSerialNumber(number));
  EXPECT_EQ(number, SerialOf(expected.serial));
  uint16_t sizeKb = 0;
  uint8_t format = 0, supported = 0;
  ASSERT_TRUE(radio.ReadEeInfo(sizeKb, format, supported));
  EXPECT_EQ(sizeKb, expected.sizeKb);
}

TEST_F(RadioEmulatorProgram, DefaultRadioIsANewKt30ConfigurationUntilTerminated) {
  EmulatorProcess emulator({"--com", "7"});
  ASSERT_TRUE(emulator.Started());
  const std::string line = emulator.ReadLine();
  // Looked up after the first output line has been read, when the emulator has created the COM7
  // link the line names.
  const auto device = platform::ComPortDevice(7);
  ASSERT_TRUE(device.has_value()) << line << emulator.ErrorOutput();
  EXPECT_EQ(line, "Emulated radio on COM7 (" + *device + ")");

  ExpectRadioOnPort(7, {0x3900, 0xE0, 0x00, "EMU0000001", 128});

  // The memory holds the default configuration of a new KT30.
  {
    SerialPort serial;
    serial.SetTimings(link_test::FastTimings());
    ASSERT_TRUE(serial.Open(7, 9600));
    TRadio radio(nullptr, serial);
    radio.SetTimeouts(radio_test::ReplyTimeouts());
    uint8_t format = 0;
    ASSERT_TRUE(radio.ReadByte(image::kConfigFormatVersionAddr, format));
    EXPECT_EQ(format, image::kCurrentConfigFormatVersion);
    std::vector<uint8_t> text(image::kFleetStartupStringSize);
    ASSERT_EQ(radio.ReadBytes(image::kFleetStartupStringSize, image::kFleetStartupStringAddr, text.data()),
              image::kFleetStartupStringSize);
    // The last byte of the field is left out of the compared text.
    EXPECT_EQ(std::string(text.begin(), text.end() - 1), "- ZYL  KT -");
  }

  emulator.Signal(SIGTERM);
  // After SIGTERM the emulator should exit with 0 and remove its COM7 link.
  EXPECT_EQ(emulator.Wait(), 0);
  EXPECT_FALSE(LinkLeft(dir_, 7));
}

// A try-out shows the transfer times a real cable gives: the replies take at
// least their time on the line (10 bits a byte). Only the lower bound is
// checked, which a slow machine cannot break.
TEST_F(RadioEmulatorProgram, RepliesArePacedAtTheLineRateUnlessTurnedOff) {
  // The same transfer runs once paced and once with --no-pacing. Only the paced run is held to the
  // line-time lower bound.
  for (const bool paced : {true, false}) {
    SCOPED_TRACE(paced ? "paced" : "--no-pacing");
    EmulatorProcess emulator(paced ? std::vector<std::string>{"--com", "3"}
                                   : std::vector<std::string>{"--com", "3", "--no-pacing"});
    ASSERT_TRUE(emulator.Started());
    const std::string line = emulator.ReadLine();
    ASSERT_EQ(line.rfind("Emulated radio on COM3 (", 0), 0u) << line << emulator.ErrorOutput();
    {
      SerialPort serial;
      serial.SetTimings(link_test::FastTimings());
      ASSERT_TRUE(serial.Open(3, 9600));
      TRadio radio(nullptr, serial);
      radio.SetTimeouts(radio_test::ReplyTimeouts());
      constexpr int kChunk = 32;
      constexpr int kChunks = 16;
      std::vector<uint8_t> bytes(kChunk);
      const auto start = std::chrono::steady_clock::now();
      for (int k = 0; k < kChunks; ++k) ASSERT_EQ(radio.ReadBytes(kChunk, k * kChunk, bytes.data()), kChunk);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // 16 reads of 32 bytes make 512 bytes, at 10 bits each: 5120 bits at 9600 baud is about
      // 0.533 s.
      const double lineSeconds = kChunk * kChunks * 10.0 / 9600;
      if (paced) {
        EXPECT_GE(seconds, lineSeconds);
      }

      // A transfer's switch to a higher rate, as Read Radio makes it.
      ASSERT_TRUE(radio.SetBaudRate(125000));
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      ASSERT_TRUE(serial.SetBaudRate(125000));
      // The second round at 125000 baud only has to succeed, which shows both ends agree on the
      // new rate. Its time is neither measured nor printed.
      for (int k = 0; k < kChunks; ++k) ASSERT_EQ(radio.ReadBytes(kChunk, k * kChunk, bytes.data()), kChunk);
      std::printf("%s: %d bytes read in %.3f s (%.3f s on the line)\n", paced ? "paced" : "not paced", kChunk * kChunks,
                  seconds, lineSeconds);
    }
    emulator.Signal(SIGTERM);
    EXPECT_EQ(emulator.Wait(), 0);
  }
}

TEST_F(RadioEmulatorProgram, RadioFromARawImageKeepsItsIdentityAndSize) {
  // A 64 KB raw image, so the expected size is 64. The type byte at 950 (0x80), the options byte
  // at 952 (0x00) and the serial at 960 are the values ExpectRadioOnPort must read back.
  std::vector<uint8_t> memory(0x10000, 0xFF);
  memory[0] = 0x00;  // product id 0x3700, low byte first
  memory[1] = 0x37;
  memory[950] = 0x80;
  memory[952] = 0x00;
  const std::string serial = "DUMP-42";
  std::copy(serial.begin(), serial.end(), memory.begin() + 960);
  WriteBytes(dir_.File("radio.bin"), memory);

  EmulatorProcess emulator({"--image", dir_.File("radio.bin")});
  ASSERT_TRUE(emulator.Started());
  const std::string line = emulator.ReadLine();
  ASSERT_EQ(line.rfind("Emulated radio on COM1 (", 0), 0u) << line << emulator.ErrorOutput();

  ExpectRadioOnPort(1, {0x3700, 0x80, 0x00, "DUMP-42", 64});

  // SIGINT must end the emulator as cleanly as SIGTERM: exit code 0 and no link left.
  emulator.Signal(SIGINT);
  EXPECT_EQ(emulator.Wait(), 0);
  EXPECT_FALSE(LinkLeft(dir_, 1));
}

TEST_F(RadioEmulatorProgram, SmallConfigurationFileInALargeRadioGetsTheEmulatorSerial) {
  // No serial is written at 960 here, so the radio is expected to report the emulator's own
  // "EMU0000001". Its size is 128, taken from --size, not from the 64 KB section.
  std::vector<uint8_t> memory(0x10000, 0xFF);
  memory[0] = 0x00;
  memory[1] = 0x39;
  memory[950] = 0xA0;
  memory[952] = 0x00;
  image::TZYCFile file;
  ASSERT_EQ(file.SetSection(image::kZycSectionEeprom, memory.size(), memory.data()), image::kZycSuccess);
  uint64_t written = 0;
  ASSERT_EQ(file.WriteFile(dir_.File("config.zyc"), written), image::kZycSuccess);

  // The port is given as a positional "COM12" rather than through --com.
  EmulatorProcess emulator({"COM12", "--image", dir_.File("config.zyc"), "--size", "128"});
  ASSERT_TRUE(emulator.Started());
  const std::string line = emulator.ReadLine();
  ASSERT_EQ(line.rfind("Emulated radio on COM12 (", 0), 0u) << line << emulator.ErrorOutput();

  ExpectRadioOnPort(12, {0x3900, 0xA0, 0x00, "EMU0000001", 128});

  emulator.Signal(SIGTERM);
  EXPECT_EQ(emulator.Wait(), 0);
  EXPECT_FALSE(LinkLeft(dir_, 12));
}

TEST_F(RadioEmulatorProgram, RefusesBadCommandLinesAndUnusableImagesWithoutTakingAPort) {
  // Unusable inputs: an image too short, one larger than the --size given, and a .zyc of zeros
  // that is not a valid file.
  WriteBytes(dir_.File("short.bin"), std::vector<uint8_t>(1000, 0xFF));
  WriteBytes(dir_.File("large.bin"), std::vector<uint8_t>(0x20000, 0xFF));
  WriteBytes(dir_.File("broken.zyc"), std::vector<uint8_t>(0x10000, 0x00));
  // COM4 is taken by a link to /dev/null, and COM5 is a dangling link. Both must survive every
  // refused run.
  ASSERT_TRUE(platform::LinkComPort(4, "/dev/null"));
  ASSERT_TRUE(platform::LinkComPort(5, dir_.File("unplugged-adapter")));  // no device behind it

  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  // Exit code 2 marks a command line the emulator rejects; 1 marks a missing or unusable image, or
  // a COM port already taken.
  const Case cases[] = {
      {{"--size", "32"}, 2},
      {{"--com", "0"}, 2},
      {{"--com", "COM257"}, 2},
      {{"--com"}, 2},
      {{"5", "--com", "6"}, 2},
      {{"--verbose"}, 2},
      {{"--no-pacing", "--pacing"}, 2},
      {{"--image", dir_.File("missing.bin")}, 1},
      {{"--image", dir_.File("short.bin")}, 1},
      {{"--image", dir_.File("large.bin"), "--size", "64"}, 1},
      {{"--image", dir_.File("broken.zyc")}, 1},
      {{"--com", "4"}, 1},
      {{"--com", "5"}, 1},
  };
  for (const Case& c : cases) {
    std::string what;
    for (const std::string& a : c.args) what += a + " ";
    SCOPED_TRACE(what);
    EmulatorProcess emulator(c.args);
    ASSERT_TRUE(emulator.Started());
    EXPECT_EQ(emulator.Wait(), c.exitCode);
    EXPECT_FALSE(emulator.ErrorOutput().empty());
    // After each refusal only COM4 is listed, so no run created a link. The dangling COM5 is not
    // listed, so it is checked separately to show it was not removed or redirected.
    EXPECT_EQ(platform::ListComPorts(), std::vector<unsigned>{4});
    EXPECT_EQ(std::filesystem::read_symlink(dir_.File("COM5")), dir_.File("unplugged-adapter"));
  }
}

}  // namespace
