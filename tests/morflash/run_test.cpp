// Whole runs of the flasher against the emulated bootloader on a
// pseudo-terminal: in-process through RunMorflash, and as the real program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "TempDir.h"
#include "WaitUntil.h"
#include "emulators/HeadBootloaderEmulator.h"
#include "morflash/CommandLine.h"
#include "morflash/Crc.h"
#include "morflash/Run.h"
#include "morflash/SRecord.h"
#include "platform/ComPorts.h"

namespace morflash {
namespace {

using Bytes = std::vector<uint8_t>;
using emulators::HeadBootloaderEmulator;

// Fixed pauses shortened: the emulator answers at once, but a loaded machine
// may take a few milliseconds to run its thread.
constexpr double kTestScale = 0.4;
// Short reply waits (the 50 ms baud echo) lengthened: a reply ends its wait
// as soon as it is complete, so only the runs that expect silence take longer.
constexpr int kMinReplyWaitMs = 1000;
// COM port number the emulator's terminal is linked under. Every "/c5" argument and every "COM5"
// in the expected output depend on it staying 5.
constexpr unsigned kPort = 5;

// Start of flash for each device. WriteImage places a page at base + offset, so offset 0x100 on
// the M16C becomes 0x0C0100. The expected program command then carries that address as the bytes
// 0x01, 0x0C.
constexpr uint32_t kR8CBase = 0x004000;
constexpr uint32_t kM16CBase = 0x0C0000;

// An image of whole pages: page offset -> contents.
struct Page {
  // Offset from the device base, not an absolute address. The emulator's Flash() and ReadBackFile
  // both index from the same base, so tests compare pages at flash.begin() + offset.
  uint32_t offset;
  Bytes data;
};

// Builds 256 bytes from an mt19937 seeded with `seed`. The same seed always gives the same page,
// so a test can rebuild its expected pages without storing them.
Bytes PatternPage(unsigned seed) {
  Bytes b(256);
  std::mt19937 random(seed);
  for (auto& x : b) x = static_cast<uint8_t>(random());
  b[0] = 0xC0;  // framing must escape these
  b[1] = 0xDB;
  return b;
}

// Each test runs inside a fresh temporary folder, which is both the working directory and the COM
// port folder named by KT_COMPORT_DIR. StartEmulator links an emulator there as COM5. Run calls
// RunMorflash in-process with shortened pauses and counts the key waits.
class MorflashRun : public ::testing::Test {
 protected:
  // Output names are short (19 characters), so runs write into the temporary folder.
  void SetUp() override {
    // getcwd fails when the path does not fit in 4096 bytes. The ASSERT then ends SetUp before the
    // directory is changed, so TearDown never returns to a bogus path.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldCwd_ = cwd;
    // Relative output names such as out.mot and myTarget.mot then land in the temporary folder.
    // ReadBackFile opens them by those same relative names.
    ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
  }
  void TearDown() override {
    // The emulator is destroyed before the working directory is restored. The chdir result is
    // deliberately dropped, since teardown has no way to report it.
    emulator_.reset();
    [[maybe_unused]] int ignored = chdir(oldCwd_.c_str());
  }

  void StartEmulator(emulators::HeadBootloaderConfig config) {
    emulator_ = std::make_unique<HeadBootloaderEmulator>(config);
    // The link is made under the port folder set by ports_. A failed ASSERT inside this helper
    // only returns from the helper, so the calling test still continues after the recorded
    // failure.
    ASSERT_TRUE(platform::LinkComPort(kPort, emulator_->SlavePath()));
  }

  // Writes the pages as an S-record file for a device at `base`.
  std::string WriteImage(const std::vector<Page>& pages, uint32_t base, const std::string& name = "image.mot") {
    // The name is taken inside the temporary folder. A second call with the same name overwrites
    // the earlier image.
    const std::string path = dir_.File(name);
    std::ofstream out(path);
    // One fixed S0 header line and one fixed S8 end record frame all the pages. Only data records
    // are taken from each page's own output.
    out << "S0030000FC\n";
    for (const Page& p : pages) {
      std::ostringstream records;
      // The end address is inclusive. A 256-byte page at offset 0x100 on the M16C is therefore
      // written as 0xC0100 through 0xC01FF.
      WriteSRecordFile(records, p.data.data(), base + p.offset,
                       base + p.offset + static_cast<uint32_t>(p.data.size()) - 1);
      // Keep only the data records of each page.
      std::istringstream lines(records.str());
      // rfind(prefix, 0) == 0 is a prefix test. Every other record kind WriteSRecordFile writes is
      // dropped, so several pages can share the single header and end record.
      for (std::string line; std::getline(lines, line);)
        if (line.rfind("S2", 0) == 0) out << line << "\n";
    }
    out << "S804000000FB\n";
    return path;
  }

  // exitCode is RunMorflash's return value and output is everything written to its console.
  // keyWaits counts how often the run called its first key callback.
  struct Outcome {
    int exitCode;
    std::string output;
    int keyWaits;
  };

  // argv[0] is the fixed name "Morflash". The remaining pointers point into `args`, which outlives
  // the RunMorflash call. The second key callback does nothing.
  Outcome Run(const std::vector<std::string>& args, double scale = kTestScale) {
    std::vector<const char*> argv = {"Morflash"};
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out;
    int keyWaits = 0;
    RunOptions options;
    options.timeScale = scale;
    // With kMinReplyWaitMs, a short reply wait lasts at least 1000 ms. A reply that completes
    // sooner still ends its wait at once.
    options.minReplyWaitMs = kMinReplyWaitMs;
    options.keys = {[&keyWaits] { ++keyWaits; }, [] {}};
    const int code = RunMorflash(static_cast<int>(argv.size()), argv.data(), out, options);
    return {code, out.str(), keyWaits};
  }

  // The output from the settings echo on (the file's time stamp line varies).
  static std::string FromEcho(const std::string& output) {
    // When the echo line is missing, the whole output is returned. A comparison then fails and
    // shows everything that was printed.
    const size_t at = output.find("Target is ");
    return at == std::string::npos ? output : output.substr(at);
  }

  // Joins the parts in the order given. The tests use it to build the expected command packets
  // from a prefix and a page.
  static Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }

  testing_support::TempDir dir_;
  // Members are built in declaration order, so dir_ already exists when its File() names the port
  // folder. KT_COMPORT_DIR points there for the whole life of the fixture.
  testing_support::ScopedEnv ports_{"KT_COMPORT_DIR", dir_.File("ports")};
  std::unique_ptr<HeadBootloaderEmulator> emulator_;
  std::string oldCwd_;
};

// The emulator takes the last bytes of a run on its own thread, maybe after
// the run has returned.
using testing_support::WaitUntil;

// Reads a file the run wrote, using the program's own S-record reader into a FlashImage. Console
// messages go to a discarded stream. An empty result means the file did not open or did not parse,
// and callers check for that with ASSERT_FALSE(empty()).
Bytes ReadBackFile(const std::string& path, int device) {
  std::ifstream in(path);
  std::ostringstream sink;
  Console console(sink, {[] {}, [] {}});
  auto image = std::make_unique<FlashImage>();
  if (!in || ReadSRecordFile(in, DeviceAt(device), false, *image, console) != 0) return {};
  // Returns the whole flash array, indexed from the device base. Byte 0x1000 of the result is the
  // device's offset 0x1000.
  return Bytes(image->flash.begin(), image->flash.end());
}

// --- Plain program and verify ------------------------------------------------

TEST_F(MorflashRun, ProgramsAndVerifiesAnM16C) {
  StartEmulator(HeadBootloaderEmulator::M16C());
  // No page is written at offset 0x200. That gap must stay erased (0xFF) after the run, which the
  // check after the run confirms.
  const std::vector<Page> pages = {{0x000, PatternPage(1)}, {0x100, PatternPage(2)}, {0x300, PatternPage(3)}};
  const std::string file = WriteImage(pages, kM16CBase);

  // /b57600 asks for the rate shown as "change speed to 57600 bd". No /s is given, so the run ends
  // with the single key wait checked next.
  const Outcome r = Run({"/c5", "/b57600", file});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.keyWaits, 1);
  EXPECT_EQ(FromEcho(r.output),
            "Target is M16C\n"
            "SLIP encap plus CRC-8: N\n"
            "Verify: Y\n"
            "Reset at end: N\n"
            "Opened COM5\n"
            "\n"
            "-establish comms at 9600 bd [0]\n"
            "-change speed to 57600 bd...confirmed\n"
            "-bootloader version \"VER.1.00\"\n"
            "-unlock device (00)...Ok\n"
            "-> Erasing ... Ok\n"
            "-> Programming\n"
            "... Ok\n"
            "-> Verifying\n"
            "!!! Ok (3 pages)\n"
            "\n"
            "Done.\n"
            "Press a key to exit...");
  // The printed range runs from the first page's start to the last page's end, 0xc0000 to 0xc03ff,
  // and so includes the gap.
  EXPECT_NE(r.output.find("Flash range: 0xc0000...0xc03ff\n"), std::string::npos);

  // The bytes on the line: 18 sync zeros first, then the commands.
  const Bytes received = emulator_->ReceivedBytes();
  ASSERT_GE(received.size(), 19u);
  EXPECT_EQ(Bytes(received.begin(), received.begin() + 18), Bytes(18, 0x00));
  // Byte 18 is the first byte after the sync zeros. It is the same 0xB0 that opens the expected
  // command list.
  EXPECT_EQ(received[18], 0xB0);

  // The command is 0x41, then address bits 8 to 15, then bits 16 to 23, then the page. The low
  // address byte is not sent, and every page here starts at a multiple of 0x100. For example,
  // 0x0C0300 becomes 0x41, 0x03, 0x0C.
  auto program = [](uint32_t address, const Bytes& data) {
    return Cat({{0x41, static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address >> 16)}, data});
  };
  // The emulator records each command as one unit, and this list is the entire exchange in order.
  // The two 0xB3 bytes follow the 57600 choice, since the head run with /b4 sends 0xB4 instead.
  // The 0xFF commands carry the address bytes of the three written pages only; the blank 0x200
  // page is skipped. The last 0xB0 matches BaudCode() returning to 0.
  const std::vector<Bytes> expected = {
      {0xB0},
      {0xB3},
      {0xB3},
      {0xFB},
      {0x50},
      {0xF5, 0xDF, 0xFF, 0x0F, 0x07, 0, 0, 0, 0, 0, 0, 0},
      {0x70},
      {0x50},
      {0xA7, 0xD0},
      {0x70},
      {0x50},
      program(0x0C0000, pages[0].data),
      {0x70},
      {0x50},
      program(0x0C0100, pages[1].data),
      {0x70},
      {0x50},
      program(0x0C0300, pages[2].data),
      {0x70},
      {0xFF, 0x00, 0x0C},
      {0xFF, 0x01, 0x0C},
      {0xFF, 0x03, 0x0C},
      {0xB0},
  };
  // Waits for the full command count first, so a list that is still growing is not compared too
  // early. The EXPECT below shows any shortfall once the wait has run out.
  WaitUntil([&] { return emulator_->Commands().size() >= expected.size(); });
  EXPECT_EQ(emulator_->Commands(), expected);

  const Bytes flash = emulator_->Flash();
  for (const Page& p : pages) EXPECT_TRUE(std::equal(p.data.begin(), p.data.end(), flash.begin() + p.offset));
  EXPECT_EQ(flash[0x200], 0xFF);
  EXPECT_EQ(emulator_->BaudCode(), 0);  // sent back to 9600 at the end
}

// A port that does not open says what the user can set right.
TEST_F(MorflashRun, APortThatDoesNotOpenSaysWhy) {
  const std::string folder = dir_.File("ports");
  // No link named COM9 exists in the port folder. The run ends with exit code 2 and names the
  // folder it looked in.
  Outcome r = Run({"/c9"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("Error opening COM9\nCOM9 has no link in the COM port folder " + folder +
                          "\nPress a key to exit..."),
            std::string::npos)
      << r.output;

  // A link to something that is no serial device.
  const std::string notADevice = dir_.File("not-a-device");
  // A plain file opens without error but is not a serial device. It must fail with the same exit
  // code 2 and a different reason.
  std::ofstream(notADevice) << "x";
  ASSERT_TRUE(platform::LinkComPort(9, notADevice));
  r = Run({"/c9"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("Error opening COM9\n" + folder + "/COM9 does not lead to a serial device\nPress a key"),
            std::string::npos)
      << r.output;
}

// A file whose lines end in a lone CR, as some tools write them, programs
// every record, not only the first.
TEST_F(MorflashRun, ProgramsEveryRecordOfAFileWithCarriageReturnLineEnds) {
  StartEmulator(HeadBootloaderEmulator::M16C());
  const std::vector<Page> pages = {{0x000, PatternPage(31)}, {0x100, PatternPage(32)}};
  const std::string path = WriteImage(pages, kM16CBase);
  std::string text;
  {
    std::ifstream in(path);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Every '\n' becomes '\r', so a reader that splits only on '\n' would see the whole file as one
  // line.
  std::replace(text.begin(), text.end(), '\n', '\r');
  std::ofstream(path, std::ios::trunc) << text;

  const Outcome r = Run({"/c5", "/t", path});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Two '!' marks, one per page, show that both data records reached the device and passed the
  // verify.
  EXPECT_NE(r.output.find("-> Verifying\n!! Ok\n"), std::string::npos) << r.output;
  const Bytes flash = emulator_->Flash();
  for (const Page& p : pages) EXPECT_TRUE(std::equal(p.data.begin(), p.data.end(), flash.begin() + p.offset));
}

// A record that goes on past its checksum never reaches the device.
TEST_F(MorflashRun, ARecordLongerThanItsCountIsRefusedBeforeTheDevice) {
  StartEmulator(HeadBootloaderEmulator::M16C());
  // The count 05 covers the address 0C0000, the data byte 01 and the checksum ED. The checksum is
  // the ones' complement of 05+0C+00+00+01 = 0x12. The trailing 0 lies past the counted bytes.
  const std::string line = "S2050C000001ED0";
  const std::string path = dir_.File("long.mot");
  std::ofstream(path) << "S0030000FC\n" << line << "\nS804000000FB\n";
  const Outcome r = Run({"/c5", "/t", path});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find(line + "\nerror: S-record is longer than its size field.\n"), std::string::npos) << r.output;
  // The file is refused while it is being read, so not one byte, not even a sync zero, reaches the
  // port.
  EXPECT_TRUE(emulator_->ReceivedBytes().empty());
}

TEST_F(MorflashRun, FindsABootloaderLeftAtAnotherRate) {
  auto config = HeadBootloaderEmulator::M16C();
  // Left at code 3, the bootloader answers only at 57600. The search tries 9600 three times, then
  // numbers each higher rate's tries from 1, and succeeds on 57600's first try.
  config.initialBaudCode = 3;
  StartEmulator(config);
  const Outcome r = Run({"/c5", "/b3", "/s", "/q"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(FromEcho(r.output).find("\n"
                                    "-failed to establish comms at 9600 [0:no reply]\n"
                                    "-failed to establish comms at 9600 [1:no reply]\n"
                                    "-failed to establish comms at 9600 [2:no reply]\n"
                                    "-failed to establish comms at 19200 [1:no reply]\n"
                                    "-failed to establish comms at 19200 [2:no reply]\n"
                                    "-failed to establish comms at 38400 [1:no reply]\n"
                                    "-failed to establish comms at 38400 [2:no reply]\n"
                                    "-establish comms at 57600 bd [1]\n"
                                    "-change speed to 57600 bd...confirmed\n"
                                    "-unlock device (00)...Ok\n"),
            std::string::npos)
      << r.output;
}

TEST_F(MorflashRun, LockedChipOpensWithItsId) {
  auto config = HeadBootloaderEmulator::M16C();
  // The seven ID bytes match the fourteen hex digits given with /id. The unlock therefore passes
  // only on its third attempt, shown as (ID).
  config.id = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
  StartEmulator(config);
  const Outcome r = Run({"/c5", "/s", "/id11223344556677"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("-unlock device (00)...(ff)...(ID)...Ok\n"), std::string::npos) << r.output;
  int idChecks = 0;
  // Counts the commands that begin with 0xF5. There are three, one for each unlock attempt shown
  // as (00), (ff) and (ID).
  for (const auto& c : emulator_->Commands()) idChecks += c[0] == 0xF5;
  EXPECT_EQ(idChecks, 3);
}

TEST_F(MorflashRun, VerifyOnlyComparesWithoutErasing) {
  StartEmulator(HeadBootloaderEmulator::M16C());
  const std::vector<Page> pages = {{0x400, PatternPage(71)}, {0x500, PatternPage(72)}};
  // The device already holds the file's pages, so a comparison without erase or program has to
  // succeed.
  for (const Page& p : pages) emulator_->LoadFlash(p.offset, p.data);
  const Outcome r = Run({"/c5", "/t", "/v", WriteImage(pages, kM16CBase)});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("-> Verifying\n!! Ok\nPress a key to exit..."), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Erasing"), std::string::npos);
  EXPECT_EQ(emulator_->EraseCount(), 0);
  EXPECT_EQ(emulator_->ProgrammedPageCount(), 0);
}

// --- Head mode -----------------------------------------------------------------

TEST_F(MorflashRun, HeadModeUpdateAsTheProgrammingApplicationRunsIt) {
  StartEmulator(HeadBootloaderEmulator::R8CHead());
  // The pages lie far apart, up to offset 0x1F00. The expected program packets and the running CRC
  // both follow them in file order.
  const std::vector<Page> pages = {{0x000, PatternPage(4)}, {0x100, PatternPage(5)}, {0x1F00, PatternPage(6)}};
  const std::string file = WriteImage(pages, kR8CBase);

  // /x turns on "Reset at end", as the mismatch test without /x expects no reset. /z is given in
  // every run that shows "SLIP encap plus CRC-8: Y".
  const Outcome r = Run({"/b4", "/dR8C", "/c5", "/x", "/z", file});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.keyWaits, 0);  // a finished head update ends at once
  EXPECT_EQ(FromEcho(r.output),
            "Target is R8C\n"
            "SLIP encap plus CRC-8: Y\n"
            "Verify: Y\n"
            "Reset at end: Y\n"
            "Opened COM5\n"
            "\n"
            "-establish comms at 9600 bd [0]\n"
            "-change speed to 115200 bd...confirmed\n"
            "-bootloader version \"VER.1.00\"\n"
            "-unlock device (00)...Ok\n"
            "-> Erasing ... Ok\n"
            "-> Programming\n"
            "... Ok\n"
            "-> Reading\n"
            "...OK\n"
            "-> Waiting for VOK to update ...Ok\n"
            "\n"
            "Done.\n");

  // The head command frame goes first, unframed, then the 18 sync zeros,
  // then framed packets.
  const Bytes received = emulator_->ReceivedBytes();
  // The same eight bytes are expected from HeadCommandFrame(command::kVokFlashUpdate) in the CRC
  // tests.
  const Bytes headFrame = {0x7E, 0x02, 0x03, 0x35, 0x91, 0x4F, 0x14, 0x7F};
  // There are 8 frame bytes, then 18 zeros at indices 8 to 25, then the first SLIP packet at 26 to
  // 29. That packet is the delimiter, 0xB0, its CRC-8, and the delimiter again.
  ASSERT_GE(received.size(), 30u);
  EXPECT_EQ(Bytes(received.begin(), received.begin() + 8), headFrame);
  EXPECT_EQ(Bytes(received.begin() + 8, received.begin() + 26), Bytes(18, 0x00));
  const uint8_t b0 = 0xB0;
  EXPECT_EQ(Bytes(received.begin() + 26, received.begin() + 30), (Bytes{0xC0, 0xB0, Crc8(&b0, 1), 0xC0}));

  // The CRC-32 runs over each page's two address bytes and its data, excluding the 0x41, in page
  // order, starting from 0. Each call carries the previous value forward, so it equals one CRC
  // over all the bodies joined.
  uint32_t crc = 0;
  std::vector<Bytes> programs;
  for (const Page& p : pages) {
    const uint32_t address = kR8CBase + p.offset;
    const Bytes body = Cat({{static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address >> 16)}, p.data});
    crc = Crc32MsbUpdate(body.data(), body.size(), crc);
    programs.push_back(Cat({{0x41}, body}));
  }
  // The frame bytes appear as the first recorded command. The read-back sends a lone 0xFF for each
  // page, unlike the M16C verify. The closing command sends the CRC-32 with its most significant
  // byte first.
  const std::vector<Bytes> expected = {
      headFrame,
      {0xB0},
      {0xB4},
      {0xB4},
      {0xFB},
      {0x50},
      {0xF5, 0xDF, 0xFF, 0x00, 0x07, 0, 0, 0, 0, 0, 0, 0},
      {0x70},
      {0x50},
      {0xA7, 0xD0},
      {0x70},
      {0x50},
      programs[0],
      {0x70},
      {0x50},
      programs[1],
      {0x70},
      {0x50},
      programs[2],
      {0x70},
      {0x50},
      {0xFF},
      {0xFF},
      {0xFF},
      {0x42, static_cast<uint8_t>(crc >> 24), static_cast<uint8_t>(crc >> 16), static_cast<uint8_t>(crc >> 8),
       static_cast<uint8_t>(crc)},
  };
  EXPECT_EQ(emulator_->Commands(), expected);
  EXPECT_TRUE(emulator_->UpdateAccepted());
  EXPECT_EQ(emulator_->ResetCount(), 0);  // a finished update ends before the reset request
  EXPECT_EQ(emulator_->FramingFailures(), 0);
  const Bytes flash = emulator_->Flash();
  for (const Page& p : pages) EXPECT_TRUE(std::equal(p.data.begin(), p.data.end(), flash.begin() + p.offset));
}

// --- Read mode -------------------------------------------------------------------

TEST_F(MorflashRun, ReadWritesTheDevicesContents) {
  StartEmulator(HeadBootloaderEmulator::M16C());
  // Device pages at offsets 0x1000 and 0x1200 hold patterns, while 0x1100 holds no pattern. The
  // read must reproduce exactly this layout.
  const Bytes device0 = PatternPage(7), device2 = PatternPage(8);
  emulator_->LoadFlash(0x1000, device0);
  emulator_->LoadFlash(0x1200, device2);
  // The file says which pages to read: 0x1000..0x12FF with a blank page between.
  const std::string file = WriteImage({{0x1000, Bytes(256, 0)}, {0x1200, Bytes(256, 0)}}, kM16CBase);

  // /rout.mot names the output file out.mot, which is written into the temporary working folder.
  const Outcome r = Run({"/c5", "/rout.mot", file});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("-> Reading\n!! Ok (2 pages)\nWriting to output file [out.mot] ... lo = 0xc1000, "
                          "hi = 0xc12ff\nOk\n"),
            std::string::npos)
      << r.output;
  // No erase and no program in read mode.
  EXPECT_EQ(emulator_->EraseCount(), 0);
  EXPECT_EQ(emulator_->ProgrammedPageCount(), 0);

  // The file is read back as an M16C image, so offset 0x1000 in the result is address 0xc1000, as
  // the reported lo value shows.
  const Bytes image = ReadBackFile("out.mot", kDeviceM16C);
  ASSERT_FALSE(image.empty());
  EXPECT_TRUE(std::equal(device0.begin(), device0.end(), image.begin() + 0x1000));
  EXPECT_TRUE(std::equal(device2.begin(), device2.end(), image.begin() + 0x1200));
  EXPECT_EQ(image[0x1100], 0xFF);  // the page not asked for stays blank
}

TEST_F(MorflashRun, ReadWithoutAFileReadsTheWholeDevice) {
  StartEmulator(emulators::HeadBootloaderConfig());
  // 0x20000 bytes from base 0x4000 give the reported range 0x4000 to 0x23fff, which is 0x4000 +
  // 0x20000 - 1.
  Bytes contents(0x20000);
  std::mt19937 random(11);
  for (auto& b : contents) b = static_cast<uint8_t>(random());
  emulator_->LoadFlash(0, contents);

  // No image file and no name after /r: the whole device is read and written to myTarget.mot.
  const Outcome r = Run({"/c5", "/dR8C", "/r", "/t"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find(" Ok\nWriting to output file [myTarget.mot] ... lo = 0x4000, hi = 0x23fff\nOk\n"),
            std::string::npos)
      << r.output;
  const Bytes image = ReadBackFile("myTarget.mot", kDeviceR8C);
  ASSERT_FALSE(image.empty());
  EXPECT_TRUE(std::equal(contents.begin(), contents.end(), image.begin()));
}

// --- Every way a run ends ------------------------------------------------------

enum class Target { None, M16C, LockedM16C, R8CHead };

// With Target::None, no emulator is started and COM5 has no link. A null `fault` leaves the
// emulator unchanged. `keyWaits` is the exact number of key waits the run must make.
struct EndCase {
  const char* name;
  Target target;
  void (*fault)(HeadBootloaderEmulator&);
  std::vector<std::string> args;  // "@" stands for the image file
  int exitCode;
  std::string text;  // must appear in the output
  int keyWaits;
};

// Test names show the case, not its bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// Reuses MorflashRun's folder, port link and Run helper for each row of the table below.
class MorflashEnds : public MorflashRun, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MorflashEnds, ExitCodeAndMessage) {
  const EndCase& c = GetParam();
  if (c.target != Target::None) {
    auto config = c.target == Target::R8CHead ? HeadBootloaderEmulator::R8CHead() : HeadBootloaderEmulator::M16C();
    // The locked chip's ID is never given with /id in any row, so a run that reaches the unlock
    // always fails there.
    if (c.target == Target::LockedM16C) config.id = {1, 2, 3, 4, 5, 6, 7};
    StartEmulator(config);
    if (c.fault) c.fault(*emulator_);
  }
  // Target::None falls back to the M16C base. That image is never sent, because those rows stop
  // before any port opens.
  const uint32_t base = c.target == Target::R8CHead ? kR8CBase : kM16CBase;
  // Three consecutive pages make up every image. Faults at page 1 therefore hit the second of
  // three, which matches the "2/3" and "1/3" counts in the table.
  const std::string file =
      WriteImage({{0x000, PatternPage(21)}, {0x100, PatternPage(22)}, {0x200, PatternPage(23)}}, base);
  std::vector<std::string> args;
  // Every "@" becomes the image path. All other arguments pass through unchanged.
  for (const auto& a : c.args) args.push_back(a == "@" ? file : a);

  const Outcome r = Run(args);
  EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
  EXPECT_NE(r.output.find(c.text), std::string::npos) << r.output;
  EXPECT_EQ(r.keyWaits, c.keyWaits);
}

// kPlain is a default run on COM5. kHead repeats the head update's options from the head-mode
// test.
const std::vector<std::string> kPlain = {"/c5", "@"};
const std::vector<std::string> kHead = {"/b4", "/dR8C", "/c5", "/x", "/z", "@"};

// The table ties each ending to its exit code. Help gives 0, a bad option or unreadable file gives
// 1, a port error 2, no version 3, an ID mismatch 4, an erase failure 5, a program timeout 7, a
// program error 8, a verify or read mismatch 9, and a lost rate, speed change or refused head CRC
// gives -99. Only the help rows end without a key wait.
INSTANTIATE_TEST_SUITE_P(
    Table, MorflashEnds,
    ::testing::Values(
        // Help that was asked for is a success and needs no key to end.
        EndCase{"HelpOption",
                Target::None,
                nullptr,
                {"/h"},
                0,
                std::string("ZYL VOK Flash Utility v1.00\n") + kUsageText,
                0},
        EndCase{"QuestionMarkOption",
                Target::None,
                nullptr,
                {"/?"},
                0,
                std::string("ZYL VOK Flash Utility v1.00\n") + kUsageText,
                0},
        EndCase{"LongHelpOption",
                Target::None,
                nullptr,
                {"--help", "/c5"},
                0,
                std::string("ZYL VOK Flash Utility v1.00\n") + kUsageText,
                0},
        EndCase{"WrongOption",
                Target::None,
                nullptr,
                {"/c5", "--verbose", "@"},
                1,
                std::string("ZYL VOK Flash Utility v1.00\n") + kUsageText + "Press a key to exit...",
                1},
        EndCase{"UnreadableFile",
                Target::None,
                nullptr,
                {"/c5", "missing.mot"},
                1,
                "error: can not open 'missing.mot' for input.\nPress a key to exit...",
                1},
        EndCase{"PortMissing",
                Target::None,
                nullptr,
                {"/c9", "@"},
                2,
                "Error opening COM9\nCOM9 has no link in the COM port folder ",
                1},
        EndCase{"NoVersion", Target::M16C, [](HeadBootloaderEmulator& e) { e.SetNoVersionReply(true); }, kPlain, 3,
                "confirmed\nerror: timeout waiting for bootloader version.\nPress a key to exit...", 1},
        EndCase{"IdMismatch", Target::LockedM16C, nullptr, kPlain, 4,
                "-unlock device (00)...(ff)...(ID)...\nerror: security ID does not match.\nPress a key", 1},
        EndCase{"EraseFails", Target::M16C, [](HeadBootloaderEmulator& e) { e.SetEraseFails(true); }, kPlain, 5,
                "-> Erasing ...\nerror: can not erase device.\nPress a key", 1},
        EndCase{"ProgramTimeout", Target::M16C, [](HeadBootloaderEmulator& e) { e.SetStatusSilentFromPage(1); }, kPlain,
                7, "-> Programming\n..\nerror: timeout while programming flash array.\nPress a key", 1},
        // A program error still lets the verify show the damage.
        EndCase{"ProgramError",
                Target::M16C,
                [](HeadBootloaderEmulator& e) { e.SetProgramErrorAtPage(1); },
                {"/c5", "/q", "@"},
                8,
                "..\nerror: can not program flash array.\n\nDone.\nPress a key",
                1},
        // A program error still lets the verify show the damage; its mismatch decides the code.
        EndCase{
            "ProgramErrorThenVerify", Target::M16C, [](HeadBootloaderEmulator& e) { e.SetProgramErrorAtPage(1); },
            kPlain, 9,
            "..\nerror: can not program flash array.\n-> Verifying\n!?? Failed (2/3 pages did not match)\n\nDone.\n",
            1},
        EndCase{"VerifyMismatch", Target::M16C, [](HeadBootloaderEmulator& e) { e.SetWrongPageOnReadBack(1); }, kPlain,
                9, "-> Verifying\n!?! Failed (1/3 pages did not match)\n\nDone.\nPress a key", 1},
        EndCase{"NoEchoAtAnyRate", Target::M16C,
                [](HeadBootloaderEmulator& e) {
                  // Codes 0 through 4 cover every rate the search tries, ending at 115200. No rate
                  // ever echoes.
                  for (int code = 0; code < 5; ++code) e.SetNoEchoAtBaudCode(code, true);
                },
                kPlain, -99,
                "-failed to establish comms at 115200 [2:no reply]\nerror: can not establish initial comms with "
                "device.\nPress a key",
                1},
        EndCase{"NoEchoAtTheWantedRate",
                Target::M16C,
                [](HeadBootloaderEmulator& e) { e.SetNoEchoAtBaudCode(4, true); },
                {"/c5", "/b4", "@"},
                -99,
                "-establish comms at 9600 bd [0]\nerror: can not change speed to 115200 bd\nPress a key",
                1},
        EndCase{"HeadRefusesTheCrc", Target::R8CHead, [](HeadBootloaderEmulator& e) { e.SetRefuseCrc(true); }, kHead,
                -99,
                "-> Reading\n...OK\n-> Waiting for VOK to update ...Programming ERROR!!...\nSending reset request to "
                "bootloader\nPress a key to exit...",
                1},
        // Every ID check arrives garbled; the status says so each time.
        EndCase{
            "HeadReportsGarbledPackets", Target::R8CHead, [](HeadBootloaderEmulator& e) { e.SetGarbledCommand(0xF5); },
            kHead, 4,
            "-unlock device (00)...Target reported SLIP encap failure\n(ff)...Target reported SLIP encap "
            "failure\n(ID)...Target reported SLIP encap failure\n\nerror: security ID does not match.\nSending reset",
            1},
        EndCase{"ReadFailsOnAPage",
                Target::M16C,
                [](HeadBootloaderEmulator& e) { e.SetNoReplyToPageRead(1); },
                {"/c5", "/rback.mot", "@"},
                9,
                "-> Reading\n!error: timeout waiting for read page bytes\n?! Failed (1/3 pages could not be read)\n",
                1}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// --- Faults mended ---------------------------------------------------------------

TEST_F(MorflashRun, HeadProgramErrorDoesNotAskForTheUpdate) {
  StartEmulator(HeadBootloaderEmulator::R8CHead());
  // The program error falls on the second of the two pages. The checks that follow show no CRC
  // command is sent and the update is never accepted.
  emulator_->SetProgramErrorAtPage(1);
  const std::string file = WriteImage({{0x000, PatternPage(31)}, {0x100, PatternPage(32)}}, kR8CBase);
  const Outcome r = Run({"/b4", "/dR8C", "/c5", "/x", "/z", file});
  EXPECT_EQ(r.exitCode, 8) << r.output;
  EXPECT_NE(r.output.find("..\nerror: can not program flash array.\nSending reset request to bootloader\nPress a key"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("Done."), std::string::npos);
  EXPECT_EQ(r.keyWaits, 1);
  // 0x42 is the command that carries the CRC in the head run, and none may be sent after the
  // program error.
  for (const auto& c : emulator_->Commands()) EXPECT_NE(c[0], 0x42) << "update requested";
  EXPECT_FALSE(emulator_->UpdateAccepted());
  // The reset request comes from /x. It is checked with WaitUntil because the emulator may take it
  // after RunMorflash has returned.
  EXPECT_TRUE(WaitUntil([&] { return emulator_->ResetCount() == 1; }));
}

TEST_F(MorflashRun, HeadReadBackMismatchDoesNotAskForTheUpdate) {
  StartEmulator(HeadBootloaderEmulator::R8CHead());
  // The emulator's read-back of page 1 is wrong at byte 17. The first printed value is that byte
  // XOR 0x5A and the second is the file's byte, so a file byte 0x10 is reported as 0x4a, 0x10.
  emulator_->SetWrongPageOnReadBack(1);
  const Bytes second = PatternPage(42);
  const std::string file = WriteImage({{0x000, PatternPage(41)}, {0x100, second}}, kR8CBase);
  const Outcome r = Run({"/b4", "/dR8C", "/c5", "/z", file});
  EXPECT_EQ(r.exitCode, -99) << r.output;
  // The text is about 70 fixed characters plus two values of at most two hex digits each, so 128
  // bytes hold it.
  char expected[128];
  std::snprintf(expected, sizeof expected, "-> Reading\n.(2)Fail in Page addr = 0x4100 (addr 100)19, 0x%x, 0x%x\n.",
                second[17] ^ 0x5A, second[17]);
  EXPECT_NE(r.output.find(expected), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Waiting for VOK"), std::string::npos);
  EXPECT_FALSE(emulator_->UpdateAccepted());
  EXPECT_EQ(emulator_->ResetCount(), 0);  // no /x
}

TEST_F(MorflashRun, AFileWithoutDataNeverReachesTheDevice) {
  StartEmulator(HeadBootloaderEmulator::M16C());
  // The file is only a header and an end record. The run must refuse it with exit code 1 before
  // opening any link to the device.
  std::ofstream("empty.mot") << "S0030000FC\nS804000000FB\n";
  const Outcome r = Run({"/c5", "empty.mot"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("MOT file holds no data - nothing to program!\nPress a key to exit..."), std::string::npos);
  EXPECT_TRUE(emulator_->ReceivedBytes().empty());
}

TEST_F(MorflashRun, FramedRepliesAreCompleteAtTheirClosingDelimiter) {
  // A page of 0xC0 bytes doubles in size when framed. Paced at the line
  // rate, its reply trickles in: the first 258 bytes are not the packet.
  StartEmulator(HeadBootloaderEmulator::R8CHead());
  emulator_->SetPacing(true);
  // Both pages consist only of bytes that need escaping, 0xC0 and 0xDB. Each framed page and each
  // framed read reply is therefore more than twice 256 bytes.
  const std::string file = WriteImage({{0x000, Bytes(256, 0xC0)}, {0x100, Bytes(256, 0xDB)}}, kR8CBase);
  const Outcome r = Run({"/b4", "/dR8C", "/c5", "/z", file});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("-> Reading\n..OK\n"), std::string::npos) << r.output;
}

TEST_F(MorflashRun, DebugPausesPromptAndWait) {
  StartEmulator(HeadBootloaderEmulator::M16C());
  const std::string file = WriteImage({{0x000, PatternPage(51)}}, kM16CBase);
  // /_DEBUG adds a prompt before each listed step. Each prompt is answered through the counting
  // key callback.
  const Outcome r = Run({"/c5", "/_DEBUG", file});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* text :
       {"Debug pauses enabled\n", "*** target to send baud-rate ack (1), then press a key\n\n",
        "\n*** target to send baud-rate ack (3), then press a key\n\n",
        "*** target to send version string, then press a key\n\n", "(00)...\n*** Unlock device (00):\n",
        "get_status: OK received 2 bytes, status=80 0c\n", "\n*** Erase: \n", "erase_flash: SUCCESS\n",
        "\n*** Program page:\n\n", "\n*** target to send read data, then press a key\n\n"}) {
    EXPECT_NE(r.output.find(text), std::string::npos) << text;
  }
  // Baud acks 1, 3 and 4, the version, every status read and the page read, then the exit.
  EXPECT_GE(r.keyWaits, 8);
}

TEST_F(MorflashRun, DebugPausesInTheRateSearchTheLaterIdChecksAndAFailedErase) {
  auto config = HeadBootloaderEmulator::M16C();
  // Left at code 1, the bootloader ignores 9600 and is found at 19200. The ID given matches, so
  // only the failing erase ends the run, with code 5.
  config.initialBaudCode = 1;
  config.id = {9, 8, 7, 6, 5, 4, 3};
  StartEmulator(config);
  emulator_->SetEraseFails(true);
  const Outcome r = Run({"/c5", "/s", "/id09080706050403", "/_DEBUG", WriteImage({{0, PatternPage(52)}}, kM16CBase)});
  EXPECT_EQ(r.exitCode, 5) << r.output;
  for (const char* text :
       {"*** Set new baud 9600\n*** target to send baud-rate ack (2), then press a key\n\n-failed to establish comms "
        "at 9600 [1:no reply]\n",
        "*** Set new baud 19200\n*** target to send baud-rate ack (2), then press a key\n\n-establish comms at 19200 "
        "bd [1]\n",
        "\n*** target to send baud-rate ack (4), then press a key\n\nconfirmed\n", "(ff)...\n*** Unlock device (ff):\n",
        "(ID)...\n*** Unlock device (id):\n",
        "\n*** Erase: \n\n*** target to send status, then press a key\n\nget_status: OK received 2 bytes, status=a0 "
        "0c\nerase_flash: get_status returned 0\nerase_flash: FAILED\n\nerror: can not erase device.\n"}) {
    EXPECT_NE(r.output.find(text), std::string::npos) << text << "\n---\n" << r.output;
  }
}

// --- The real program --------------------------------------------------------------

struct ProcessResult {
  int exitCode;
  std::string output;
};

// Runs the program with standard input from /dev/null: nothing may wait for a key.
ProcessResult RunProgram(const std::string& args) {
  // The binary's path is single-quoted and `args` is left to the shell to split. Standard input
  // comes from /dev/null, so any key wait would read end of file instead of blocking.
  const std::string command = std::string("'") + MORFLASH_BINARY + "' " + args + " < /dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  // -1000 cannot be a shell exit status (0 to 255). It marks a failed popen or a program killed by
  // a signal.
  if (!pipe) return {-1000, ""};
  std::string output;
  char buffer[4096];
  // Reads until end of file, which comes when the program closes its output by exiting.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1000, output};
}

// Without a terminal nothing waits for a key, so nothing asks for one.
// Help ends with success, a wrong option with the command-line failure; the
// shell sees either code.
TEST_F(MorflashRun, ProgramEndsWithoutAKeyWhenInputIsNoTerminal) {
  // Each option is single-quoted so the shell passes "/?" as typed instead of expanding it as a
  // file pattern. The two wrong spellings must end with code 1 and the same usage text.
  const struct {
    const char* option;
    int exitCode;
  } cases[] = {{"/h", 0}, {"/?", 0}, {"--help", 0}, {"--hlep", 1}, {"-h", 1}};
  for (const auto& c : cases) {
    const ProcessResult r = RunProgram(std::string("'") + c.option + "'");
    EXPECT_EQ(r.exitCode, c.exitCode) << c.option;
    EXPECT_EQ(r.output, std::string("ZYL VOK Flash Utility v1.00\n") + kUsageText) << c.option;
  }
}

// The program with a pseudo-terminal as its standard input, as a user's
// console; its standard output goes to a pipe. `earlyKeys` are typed before
// it starts.
class ProgramAtATerminal {
 public:
  // Early keys are written to the master before fork, so they wait in the terminal's input queue
  // when the program starts. Any early return leaves pid_ at -1, and Started() then reports false.
  ProgramAtATerminal(const std::vector<std::string>& args, const std::string& earlyKeys) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    // ptsname returns a shared buffer, so the name is copied before any other call.
    const std::string slave = ptsname(master_);
    // Keeps the terminal alive while the program opens and closes it.
    slave_ = open(slave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    Type(earlyKeys);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    // argv is built before fork, so the child makes only system calls between fork and execv.
    std::vector<char*> argv = {const_cast<char*>(MORFLASH_BINARY)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      // The child's terminal descriptor has no O_CLOEXEC, so it stays open as standard input
      // across execv. If the open, a dup2 or the exec fails, the child exits with 127.
      const int in = open(slave.c_str(), O_RDWR | O_NOCTTY);
      if (in < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out[1], STDOUT_FILENO) < 0) _exit(127);
      execv(argv[0], argv.data());
      _exit(127);
    }
    // Closing the parent's write end lets reads from the pipe see end of file once the child
    // exits.
    close(out[1]);
    output_ = out[0];
  }
  // A program still running is killed and reaped before the descriptors close, so no child
  // outlives the test.
  ~ProgramAtATerminal() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (int fd : {master_, slave_, output_})
      if (fd >= 0) close(fd);
  }

  bool Started() const { return pid_ > 0 && slave_ >= 0 && output_ >= 0; }
  // Types on the terminal's keyboard.
  void Type(const std::string& keys) {
    if (!keys.empty()) {
      EXPECT_EQ(write(master_, keys.data(), keys.size()), ssize_t(keys.size()));
    }
  }
  // Reads the program's output until `text` has come (or it ends, or 60 s pass).
  bool OutputUntil(const std::string& text) {
    // Waits up to 10 ms for data on each pass. The output accumulates in text_ across calls, so a
    // later search also sees earlier output.
    return Poll([&] {
      char buffer[4096];
      pollfd p{output_, POLLIN, 0};
      if (poll(&p, 1, 10) > 0) {
        const ssize_t n = read(output_, buffer, sizeof buffer);
        if (n > 0) text_.append(buffer, static_cast<size_t>(n));
      }
      return text_.find(text) != std::string::npos;
    });
  }
  // The slave and the master are one terminal. These settings are the ones the program left on its
  // standard input.
  bool Echoes() const {
    termios t{};
    return tcgetattr(slave_, &t) == 0 && (t.c_lflag & ECHO);
  }
  // Whether the running program has set its terminal to hand over single
  // keys without echo; false when the program ended instead.
  bool WaitsForSingleKeysUnechoed() {
    // Both ECHO and ICANON must be off. A program that exits while the settings are raw still
    // gives false.
    bool raw = false;
    Poll([&] {
      termios t{};
      raw = tcgetattr(slave_, &t) == 0 && !(t.c_lflag & (ECHO | ICANON));
      return raw || !Running();
    });
    return raw && Running();
  }
  // Reaps at most once and remembers the status. A second waitpid on a reaped child would fail and
  // lose the exit code.
  bool Running() {
    if (exited_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) Ended(status);
    return !exited_;
  }
  // The exit code once the program has ended, -1000 when it did not within 60 s.
  int ExitCode() {
    Poll([&] { return !Running(); });
    return exited_ ? exitCode_ : -1000;
  }
  // What the terminal showed on its screen (echoed keys).
  std::string Screen() {
    std::string shown;
    char buffer[256];
    pollfd p{master_, POLLIN, 0};
    while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      shown.append(buffer, static_cast<size_t>(n));
    }
    return shown;
  }
  const std::string& Output() const { return text_; }

 private:
  // Checks every 2 ms until `done` holds or 60 s pass. A condition that is already true at the
  // deadline still returns true.
  template <typename Done>
  static bool Poll(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  void Ended(int status) {
    exited_ = true;
    // A signal death is also recorded as -1000.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
  }

  // A value of -1 means the descriptor or process was never created. The destructor skips those.
  int master_ = -1;
  int slave_ = -1;
  int output_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int exitCode_ = -1000;
  std::string text_;
};

TEST_F(MorflashRun, AtATerminalTheProgramWaitsForOneKeyNotEchoed) {
  StartEmulator(HeadBootloaderEmulator::M16C());
  // A key typed before the port opens must not end the run's final wait.
  ProgramAtATerminal program({"/c5", "/s", "/q"}, "a");
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.OutputUntil("Press a key to exit...")) << program.Output();
  ASSERT_TRUE(program.WaitsForSingleKeysUnechoed()) << "no unechoed key wait, or the early key ended it";
  // The program must still be waiting 200 ms later. If the queued "a" were taken as the key, it
  // would have exited by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(program.Running()) << "the early key ended the wait";
  // Drains the echo of "a", made while the terminal still echoed. The later check for "k" then
  // sees only newer output.
  program.Screen();  // what the early key showed

  program.Type("k");
  EXPECT_EQ(program.ExitCode(), 0) << program.Output();
  EXPECT_NE(program.Output().find("\nDone.\nPress a key to exit..."), std::string::npos) << program.Output();
  EXPECT_EQ(program.Screen().find('k'), std::string::npos) << "the key was echoed";
  // Echo must be back on after exit, so the terminal settings were restored as they were before
  // the wait.
  EXPECT_TRUE(program.Echoes()) << "the terminal was not given back as it was";
}

TEST_F(MorflashRun, ProgramUpdatesAHeadAtRealTimings) {
  StartEmulator(HeadBootloaderEmulator::R8CHead());
  emulator_->SetPacing(true);
  const std::vector<Page> pages = {{0x000, PatternPage(61)}, {0x100, PatternPage(62)}};
  const std::string file = WriteImage(pages, kR8CBase);
  // No time scale applies here, so the run uses the program's own pauses against a paced emulator.
  const ProcessResult r = RunProgram("/b4 /dR8C /c5 /x /z " + file);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("-> Waiting for VOK to update ...Ok\n\nDone.\n"), std::string::npos) << r.output;
  EXPECT_TRUE(emulator_->UpdateAccepted());
  const Bytes flash = emulator_->Flash();
  for (const Page& p : pages) EXPECT_TRUE(std::equal(p.data.begin(), p.data.end(), flash.begin() + p.offset));
}

TEST_F(MorflashRun, ProgramFailureCodeMinus99ReachesTheShellAs157) {
  StartEmulator(HeadBootloaderEmulator::M16C());
  for (int code = 0; code < 5; ++code) emulator_->SetNoEchoAtBaudCode(code, true);
  const ProcessResult r = RunProgram("/c5 /s");
  // An exit status keeps only the low 8 bits, so -99 reaches the shell as 256 - 99 = 157.
  EXPECT_EQ(r.exitCode, 157) << r.output;
  // Nobody is at the console: the run ends without asking for a key.
  EXPECT_TRUE(r.output.size() > 0 && r.output.substr(r.output.rfind('\n', r.output.size() - 2) + 1) ==
                                         "error: can not establish initial comms with device.\n")
      << r.output;
}

}  // namespace
}  // namespace morflash
