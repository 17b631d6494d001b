// The command line: every option, the file arguments and the settings echo.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "TempDir.h"
#include "TestFiles.h"
#include "morflash/CommandLine.h"

namespace morflash {
namespace {

// One parse's result code, settings, console text and image; the image sits behind a unique_ptr,
// so the Parsed can be returned by move while ParseCommandLine fills the FlashImage through a
// reference, and each Parse starts from a freshly constructed image.
struct Parsed {
  int result;
  RunSettings settings;
  std::string output;
  std::unique_ptr<FlashImage> image = std::make_unique<FlashImage>();
};

// Runs ParseCommandLine on fresh settings and image, with a Console that writes into a string
// stream and is given two empty callables; the text is taken only after the parse returns, so it
// holds everything printed, echo included.
Parsed Parse(const std::vector<std::string>& args) {
  Parsed p;
  std::ostringstream out;
  Console console(out, {[] {}, [] {}});
  p.result = ParseCommandLine(args, p.settings, *p.image, console);
  p.output = out.str();
  return p;
}

// The echo printed when no option is given: M16C target, no SLIP framing, verify on, no reset at
// end; EchoesTheSettings also expects it after the /r warning.
constexpr const char* kEchoDefaults = "Target is M16C\nSLIP encap plus CRC-8: N\nVerify: Y\nReset at end: N\n";

// Each case pairs the arguments with a check on the resulting settings. The option letter may
// differ in case only where a case shows it: /C3 leaves the port at com4 while /D and /ID work,
// and the device name itself must match in case (/dr8c stays M16C). When an option is repeated,
// the later value wins. /b takes either a code 0 to 4 or a rate (19200 gives 1, 38400 gives 2,
// 57600 gives 3, 250000 gives 4); 9600, 5 and -7 all give code 0.
TEST(MorflashCommandLine, OptionTable) {
  struct Case {
    std::vector<std::string> args;
    void (*check)(const RunSettings&);
  };
  const Case cases[] = {
      {{},
       [](const RunSettings& s) {
         EXPECT_EQ(s.portName, "com4");
         EXPECT_EQ(s.wantedBaudCode, 0);
         EXPECT_TRUE(s.verbose);
         EXPECT_EQ(s.device, kDeviceM16C);
         EXPECT_FALSE(s.readMode || s.verifyOnly || s.noVerify || s.skipVersion || s.resetAtEnd || s.slipFraming ||
                      s.vokMode || s.debugPauses);
       }},
      {{"/c12"}, [](const RunSettings& s) { EXPECT_EQ(s.portName, "COM12"); }},
      {{"/C3"}, [](const RunSettings& s) { EXPECT_EQ(s.portName, "com4"); }},
      {{"/dR8C"}, [](const RunSettings& s) { EXPECT_EQ(s.device, kDeviceR8C); }},
      {{"/DR8Cx"}, [](const RunSettings& s) { EXPECT_EQ(s.device, kDeviceR8C); }},
      {{"/dr8c"}, [](const RunSettings& s) { EXPECT_EQ(s.device, kDeviceM16C); }},
      {{"/dR8C", "/dM16C"}, [](const RunSettings& s) { EXPECT_EQ(s.device, kDeviceM16C); }},
      {{"/b57600"}, [](const RunSettings& s) { EXPECT_EQ(s.wantedBaudCode, 3); }},
      {{"/b3"}, [](const RunSettings& s) { EXPECT_EQ(s.wantedBaudCode, 3); }},
      {{"/b9600"}, [](const RunSettings& s) { EXPECT_EQ(s.wantedBaudCode, 0); }},
      {{"/b5"}, [](const RunSettings& s) { EXPECT_EQ(s.wantedBaudCode, 0); }},
      {{"/b-7"}, [](const RunSettings& s) { EXPECT_EQ(s.wantedBaudCode, 0); }},
      {{"/b4"}, [](const RunSettings& s) { EXPECT_EQ(s.wantedBaudCode, 4); }},
      {{"/b250000"}, [](const RunSettings& s) { EXPECT_EQ(s.wantedBaudCode, 4); }},
      {{"/b38400"}, [](const RunSettings& s) { EXPECT_EQ(s.wantedBaudCode, 2); }},
      {{"/b19200"}, [](const RunSettings& s) { EXPECT_EQ(s.wantedBaudCode, 1); }},
      {{"/id0102030405a0FF"},
       [](const RunSettings& s) {
         // Hex pairs fill idBytes in order; a shorter string such as ab12 leaves the remaining
         // bytes zero, and /ix is not taken as /id, so idBytes stays all zero.
         EXPECT_EQ(s.idBytes, (std::array<uint8_t, 7>{1, 2, 3, 4, 5, 0xA0, 0xFF}));
       }},
      {{"/IDab12"},
       [](const RunSettings& s) {
         EXPECT_EQ(s.idBytes, (std::array<uint8_t, 7>{0xAB, 0x12, 0, 0, 0, 0, 0}));
       }},
      {{"/ix0102030405a0FF"}, [](const RunSettings& s) { EXPECT_EQ(s.idBytes, (std::array<uint8_t, 7>{})); }},
      {{"/Q", "/S", "/X"}, [](const RunSettings& s) { EXPECT_TRUE(s.noVerify && s.skipVersion && s.resetAtEnd); }},
      {{"/t"}, [](const RunSettings& s) { EXPECT_FALSE(s.verbose); }},
      {{"/T"}, [](const RunSettings& s) { EXPECT_TRUE(s.verbose); }},
      {{"/Z"}, [](const RunSettings& s) { EXPECT_TRUE(s.slipFraming && s.vokMode); }},
      {{"/_DEBUG"}, [](const RunSettings& s) { EXPECT_TRUE(s.debugPauses); }},
      {{"/_debug"}, [](const RunSettings& s) { EXPECT_FALSE(s.debugPauses); }},
      {{"/rout.mot"},
       [](const RunSettings& s) {
         EXPECT_TRUE(s.readMode);
         EXPECT_EQ(s.outputName, "out.mot");
       }},
      {{"/R0123456789012345678901234"}, [](const RunSettings& s) { EXPECT_EQ(s.outputName, "0123456789012345678"); }},
      {{"/r/tmp/kt-out.mot"},
       [](const RunSettings& s) {
         // A name holding slashes is kept whole; a longer name, as in the /R case above, keeps
         // only its first 19 characters.
         EXPECT_TRUE(s.readMode);
         EXPECT_EQ(s.outputName, "/tmp/kt-out.mot");
       }},
      {{"/k", "/", "/9"}, [](const RunSettings& s) { EXPECT_EQ(s.portName, "com4"); }},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.args);
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front());
    // None of these arguments stops the run, not even /k, a bare / or /9, which leave the port at
    // com4.
    EXPECT_EQ(p.result, 0);
    c.check(p.settings);
  }
}

// /z, /q and /x flip the SLIP, Verify and Reset lines, and /_DEBUG adds a fifth line; /r without a
// name prints a warning first and falls back to myTarget.mot.
TEST(MorflashCommandLine, EchoesTheSettings) {
  EXPECT_EQ(Parse({}).output, kEchoDefaults);
  EXPECT_EQ(Parse({"/dR8C", "/z", "/q", "/x", "/_DEBUG"}).output,
            "Target is R8C\nSLIP encap plus CRC-8: Y\nVerify: N\nReset at end: Y\nDebug pauses enabled\n");
  EXPECT_EQ(Parse({"/r"}).output, std::string("Invalid output filename, setting to myTarget.mot\n") + kEchoDefaults);
  EXPECT_EQ(Parse({"/r"}).settings.outputName, "myTarget.mot");
}

// Help that was asked for ends the parse as such; a wrong option, a file that
// does not open and a verify without an image stop the run. Nothing after the
// stopping argument is read.
TEST(MorflashCommandLine, StopsTheRun) {
  // The output must equal the usage text exactly, so arguments read before the stop (/c3) produce
  // no echo. /h, /? and --help return kUsageAsked even with arguments after them; -h, a misspelt
  // --help and --version return -1. "-dR8C" is not an option, so it is refused with the usage
  // text, while "-" alone is tried as a file name.
  struct Case {
    std::vector<std::string> args;
    int result;
    std::string output;
  };
  const Case cases[] = {
      {{"/h"}, kUsageAsked, kUsageText},
      {{"/?"}, kUsageAsked, kUsageText},
      {{"--help"}, kUsageAsked, kUsageText},
      {{"/c3", "/h", "/c5"}, kUsageAsked, kUsageText},
      {{"/c3", "--help", "missing.mot"}, kUsageAsked, kUsageText},
      {{"-h"}, -1, kUsageText},
      {{"--hlep"}, -1, kUsageText},
      {{"/c3", "--version", "/h"}, -1, kUsageText},
      {{"-dR8C", "/tmp/no-such-dir-kt/missing.mot"}, -1, kUsageText},
      {{"/v"}, -1, "No image specified, but verify requested - invalid!\n"},
      {{"/tmp/no-such-dir-kt/missing.mot"}, -1, "error: can not open '/tmp/no-such-dir-kt/missing.mot' for input.\n"},
      {{"-"}, -1, "error: can not open '-' for input.\n"},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.args);
    EXPECT_EQ(p.result, c.result) << c.args.front();
    EXPECT_EQ(p.output, c.output) << c.args.front();
  }
  // The upper-case /H neither stops the run nor prints help.
  EXPECT_EQ(Parse({"/H"}).result, 0);  // only the lower-case letter asks for help
}

// Writes test files into a temporary folder; Write returns the full path so tests can pass it as
// an argument.
class MorflashCommandLineFiles : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_.File(name);
    testing_support::WriteBytes(path, text);
    return path;
  }
  testing_support::TempDir dir_;
};

// The file is parsed when it is met, so the device must already be chosen. The S1 record puts AA
// BB at 0x4000, which for R8C lands in flash[0]; the range covers two bytes, 0x04000 to 0x04001.
TEST_F(MorflashCommandLineFiles, ReadsTheFileWithTheDeviceChosenBeforeIt) {
  const std::string r8c = Write("r8c.mot", "S1054000AABB55\n");
  Parsed before = Parse({"/dR8C", r8c});
  ASSERT_EQ(before.result, 0) << before.output;
  EXPECT_TRUE(before.settings.imageParsed);
  EXPECT_EQ(before.image->flash[0], 0xAA);
  EXPECT_NE(before.output.find("Opened '" + r8c + "' for input\nLast modified: "), std::string::npos);
  EXPECT_NE(before.output.find("Flash range: 0x04000...0x04001\nTarget is R8C\n"), std::string::npos);

  // Given after the file, /dR8C does not make the M16C address check pass.
  Parsed after = Parse({r8c, "/dR8C"});
  // Parsed under the default M16C, the same record fails the address check before /dR8C is read.
  EXPECT_EQ(after.result, -1);
  EXPECT_NE(after.output.find("error: incorrect S-record address field.\nMOT file specified but failed to parse!\n"),
            std::string::npos);
}

TEST_F(MorflashCommandLineFiles, TerseRunOfABadFilePrintsOnlyTheReason) {
  const std::string bad = Write("bad.mot", "hello\n");
  // With /t the opened-file lines and the echo are left out: only the offending line and the two
  // error lines are printed.
  Parsed p = Parse({"/t", bad});
  EXPECT_EQ(p.result, -1);
  EXPECT_EQ(p.output, "hello\nerror: line is not an S-record.\nMOT file specified but failed to parse!\n");
}

TEST_F(MorflashCommandLineFiles, LastModifiedTimeOfTheFile) {
  const std::string path = Write("t.mot", "S0030000FC\nS2050C0000AA44\n");
  // Set to 9:05:33, the time is printed as 9:05:32 because the stamp holds seconds in two-second
  // steps.
  testing_support::SetModifiedTime(path, 2024, 3, 7, 9, 5, 33);
  Parsed p = Parse({path});
  ASSERT_EQ(p.result, 0) << p.output;
  // Seconds in the file-system date stamp's two-second steps.
  EXPECT_NE(p.output.find("Last modified:  9:05:32, 07-03-2024\n"), std::string::npos) << p.output;
}

TEST_F(MorflashCommandLineFiles, AFileWithoutDataIsRefused) {
  // Only a header and an end record: programming it would erase the chip and write nothing.
  const std::string empty = Write("empty.mot", "S0030000FC\nS9030000FC\n");
  // A header and an end record alone parse, yet the run is refused with result -1.
  Parsed p = Parse({"/t", empty});
  EXPECT_EQ(p.result, -1);
  EXPECT_EQ(p.output, "MOT file holds no data - nothing to program!\n");
}

// A file that holds a damaged record stops the run before anything is programmed.
TEST_F(MorflashCommandLineFiles, DamagedRecordsStopTheRun) {
  struct Case {
    const char* what;
    const char* text;
    const char* reason;
  } cases[] = {
      // Read as zero, the missing checksum would add up.
      {"checksum missing", "S2050C0000AA44\nS2050C0010DE\n", "error: S-record is shorter than its size field."},
      {"not hexadecimal", "S2050C00zzAA44\n", "error: S-record holds a digit that is not hexadecimal."},
      {"past the top of the flash", "S2070FFFFE010203E6\n", "error: incorrect S-record address field."},
  };
  // Each damaged file must fail with its own reason and leave imageParsed false. In the last case
  // a three-byte record at 0x0FFFFE would run past 0x0FFFFF.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Write("damaged.mot", c.text);
    Parsed p = Parse({"/t", path});
    EXPECT_EQ(p.result, -1);
    EXPECT_NE(p.output.find(std::string(c.reason) + "\nMOT file specified but failed to parse!\n"), std::string::npos)
        << p.output;
    EXPECT_FALSE(p.settings.imageParsed);
  }
}

// A firmware file whose name begins with '-' is read as the file it is, not
// taken for a wrong option.
TEST_F(MorflashCommandLineFiles, AnExistingFileWhoseNameBeginsWithADashIsRead) {
  Write("-new.mot", "S2050C0000AA44\n");
  // The file is named relative to the temporary folder, so the current folder is switched to it
  // for the parse.
  const testing_support::ScopedCurrentFolder inDir(dir_.Path());
  Parsed p = Parse({"/t", "-new.mot"});
  ASSERT_EQ(p.result, 0) << p.output;
  EXPECT_EQ(p.image->flash[0], 0xAA);
}

// Both records are S2 records at 0x0C0000 and 0x0C0100, so they land at flash[0] and flash[0x100].
// After the second file, flash[0] is back to 0xFF and lowestOffset is 0x100: the first file's data
// is dropped, not merged.
TEST_F(MorflashCommandLineFiles, ALaterFileReplacesTheImage) {
  const std::string first = Write("a.mot", "S2050C0000AA44\n");
  const std::string second = Write("b.mot", "S2050C0100BB32\n");
  Parsed p = Parse({"/t", first, second});
  ASSERT_EQ(p.result, 0) << p.output;
  EXPECT_EQ(p.image->flash[0], 0xFF);
  EXPECT_EQ(p.image->flash[0x100], 0xBB);
  EXPECT_EQ(p.image->lowestOffset, 0x100);
}

}  // namespace
}  // namespace morflash
