// The window's erase, verify and version steps: their log lines and reports.

#include "flashupdate/DspicSteps.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FlashTestSupport.h"

namespace {

using flash_test::BootloaderRig;
using flash_test::Bytes;
using Lines = std::vector<std::string>;
using testing_support::ShortenReplyWaits;
using Waits = flashupdate::DspicBootloaderTimeouts;

// Runs once with a device that answers and once with a silent one. The silent run shortens only
// the erase wait, so the failure comes from that timeout and the test stays quick.
TEST(DspicSteps, EraseSaysOkOrReportsTheFailure) {
  for (bool answers : {true, false}) {
    BootloaderRig rig;
    ASSERT_TRUE(rig.Open());
    rig.device().SetSilent(!answers);
    if (!answers) ShortenReplyWaits(rig.prog(), {&Waits::eraseMs});
    flash_test::RecordingLog log;
    EXPECT_EQ(flashupdate::EraseFlash(rig.prog(), log), answers);
    // A failed erase logs "Failed" and then its report. In the line list the report carries the
    // [report] prefix, right after the step's own line.
    const Lines expected =
        answers ? Lines{"Erasing...", "OK"} : Lines{"Erasing...", "Failed", "[report] Could not erase the Flash."};
    EXPECT_EQ(log.lines, expected);
  }
}

// The word check reads one word and rejects it if it looks erased or zeroed. Only then does the
// CRC check run, which compares the caller's image CRC with the one the bootloader returns.
TEST(DspicSteps, VerifyChecksTheFirstWordThenTheCrc) {
  // With nothing written since the start, the bootloader's CRC is that of no bytes.
  const uint16_t emptyCrc = emulators::DspicBootloaderEmulator::ImageCrc({});
  // silentCommand -1 leaves every command answered. A command byte makes the emulator ignore just
  // that command, so the step fails at that point and logs that stage's message.
  struct Case {
    const char* what;
    Bytes word;  // bytes 0..2 of the word at program address 0x200
    uint16_t imageCrc;
    bool debug;
    int silentCommand;
    bool ok;
    Lines lines;
  } cases[] = {
      {"erased word",
       {0xFF, 0xFF, 0xFF},
       emptyCrc,
       false,
       -1,
       false,
       {"Verify 1 ...", "incorrect", "[report] Could not verify the Flash."}},
      {"erased word, debug",
       {0xFF, 0xFF, 0xFF},
       emptyCrc,
       true,
       -1,
       false,
       {"Verify General Segment - read...", "Read location 0x200 = 0xFFFF", "GS verify read incorrect 0xFF 0xFF",
        "[report] Could not verify the Flash."}},
      {"zero word",
       {0x00, 0x00, 0x12},
       emptyCrc,
       false,
       -1,
       false,
       {"Verify 1 ...", "incorrect", "[report] Could not verify the Flash."}},
      {"one byte erased is programmed, CRC equal",
       {0xFF, 0x12, 0xFF},
       emptyCrc,
       false,
       -1,
       true,
       {"Verify 1 ...", "OK", "Verify 2 ...", "OK"}},
      {"CRC equal, debug",
       {0x12, 0xFF, 0x00},
       emptyCrc,
       true,
       -1,
       true,
       {"Verify General Segment - read...", "Read location 0x200 = 0x12FF", "GS verify read OK",
        "Verify General Segment - CRC...", "Image CRC = 0xFFFF, target CRC = 0xFFFF", "Target CRC pass"}},
      {"CRC different",
       {0x12, 0x34, 0x56},
       0x1234,
       false,
       -1,
       false,
       {"Verify 1 ...", "OK", "Verify 2 ...", "fail", "[report] Could not read the Flash."}},
      {"CRC different, debug",
       {0x12, 0x34, 0x56},
       0x0A05,
       true,
       -1,
       false,
       {"Verify General Segment - read...", "Read location 0x200 = 0x1234", "GS verify read OK",
        "Verify General Segment - CRC...", "Image CRC = 0x0A05, target CRC = 0xFFFF", "Target CRC fail",
        "[report] Could not read the Flash."}},
      {"word unreadable",
       {0x12, 0x34, 0x56},
       emptyCrc,
       false,
       0x01,
       false,
       {"Verify 1 ...", "failed", "[report] Could not verify the Flash."}},
      {"word unreadable, debug",
       {0x12, 0x34, 0x56},
       emptyCrc,
       true,
       0x01,
       false,
       {"Verify General Segment - read...", "GS verify failed to read", "[report] Could not verify the Flash."}},
      {"CRC unreadable",
       {0x12, 0x34, 0x56},
       emptyCrc,
       false,
       0x08,
       false,
       {"Verify 1 ...", "OK", "Verify 2 ...", "failed to read", "[report] Could not read the Flash."}},
  };
  // Asserted after the table because the table is built from emptyCrc. Every debug line with
  // "target CRC = 0xFFFF" depends on this value.
  ASSERT_EQ(emptyCrc, 0xFFFF);
  // The wait an unanswered command runs out (a word read's grows with the
  // words asked; one word here).
  static const std::map<int, int Waits::*> kWaitOf = {{0x01, &Waits::readWordsBaseMs}, {0x08, &Waits::readCrcMs}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BootloaderRig rig;
    ASSERT_TRUE(rig.Open());
    // Byte address 0x400 is program address 0x200 times two. In the debug line the first byte is
    // the high byte and the second the low one, so {0x12, 0xFF, 0x00} reads as 0x12FF and the
    // third byte never shows.
    rig.device().LoadProgram(0x400, c.word);
    rig.device().SetSilentCommand(c.silentCommand);
    // A table lookup with at() would throw for an unmapped command byte, so every silenced command
    // in the table must appear in kWaitOf.
    if (c.silentCommand >= 0) ShortenReplyWaits(rig.prog(), {kWaitOf.at(c.silentCommand)});
    flash_test::RecordingLog log;
    // The first debug line tells which mode ran: debug lines name the General Segment, and the
    // plain lines are "Verify 1 ..." and "Verify 2 ...".
    EXPECT_EQ(flashupdate::VerifyFlash(rig.prog(), c.imageCrc, c.debug, log), c.ok);
    EXPECT_EQ(log.lines, c.lines);
  }
}

// A config of 2.12 must print as "v2.12". The minor number is printed as its decimal value, not
// padded or in hex.
TEST(DspicSteps, BootloaderVersionLine) {
  BootloaderRig rig(emulators::DspicBootloaderConfig{.versionMajor = 2, .versionMinor = 12});
  ASSERT_TRUE(rig.Open());
  flash_test::RecordingLog log;
  uint8_t major = 0, minor = 0;
  EXPECT_TRUE(flashupdate::ReadBootloaderVersion(rig.prog(), log, &major, &minor));
  EXPECT_EQ(major, 2);
  EXPECT_EQ(minor, 12);
  // Once silent, the version read times out after its own shortened wait. The second call passes
  // no out-pointers, so it only checks the return and the log line.
  rig.device().SetSilent(true);
  ShortenReplyWaits(rig.prog(), {&Waits::readVersionMs});
  EXPECT_FALSE(flashupdate::ReadBootloaderVersion(rig.prog(), log));
  EXPECT_EQ(log.lines, (Lines{"Bootloader: v2.12", "Bootloader version ?"}));
  // The failed version read logs "Bootloader version ?" but raises no report, unlike the erase and
  // verify failures.
  EXPECT_TRUE(log.reports.empty());
}

}  // namespace
