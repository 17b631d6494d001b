/*
 * Tests the flash tool's settings. ParseFlashCommandLine turns slash options into a
 * FlashCommandLine. LoadFlashPortSettings reads the INI file at FlashIniPath and lets the given
 * command-line values override it. SaveFlashPortSettings writes the [SerialPort] section back,
 * making any missing folders on the way. Saving and loading are checked as a round trip.
 */
#include "flashupdate/FlashToolSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "TestFiles.h"

namespace flashupdate {
namespace {

using testing_support::ReadBytes;
using testing_support::WriteBytes;

// The option letter is the second character, matched in either case, and the rest is the value:
// "/b57600" gives a rate of 57600, while "/x" and the bare "abc" change nothing.
TEST(FlashCommandLine, EachOptionByItsFirstTwoCharacters) {
  const FlashCommandLine a = ParseFlashCommandLine({"/C3", "/b57600", "/fimage.zeb", "/x", "abc"}, "/opt/kt/");
  EXPECT_EQ(a.port, 3);
  EXPECT_EQ(a.maxBaud, 57600);
  EXPECT_EQ(a.file, "/opt/kt/image.zeb");
  EXPECT_FALSE(a.debugMode);

  // The file name is joined to the folder as plain text, so a leading slash yields the double
  // slash of "/opt/kt//etc/passwd".
  const FlashCommandLine b = ParseFlashCommandLine({"/c", "/cabc", "/D", "/f/etc/passwd"}, "/opt/kt/");
  EXPECT_EQ(b.port, 0) << "not a number: not given";
  EXPECT_TRUE(b.debugMode);
  EXPECT_EQ(b.file, "/opt/kt//etc/passwd") << "always inside the program's folder";

  EXPECT_EQ(ParseFlashCommandLine({"/c3", "/c12"}, "/").port, 12) << "the later one wins";
}

TEST(FlashSettingsFile, DefaultsFileValuesAndTheCommandLine) {
  testing_support::TempDir dir;
  const std::string ini = FlashIniPath(dir.Path());
  EXPECT_EQ(ini, dir.Path() + "/ZYL/KT7719/KT70Flash.ini");

  // With no file yet, port 1 and 115200 baud are the defaults.
  FlashPortSettings none = LoadFlashPortSettings(ini, {});
  EXPECT_EQ(none.portNumber, 1);
  EXPECT_EQ(none.maxBaudRate, 115200);

  ASSERT_EQ(SaveFlashPortSettings(dir.Path(), none), FlashIniSaveResult::Ok);
  EXPECT_EQ(ReadBytes(ini), "[SerialPort]\nPortNumber=1\nMaxBaudRate=115200\n");

  // Sections other than [SerialPort] must survive a later save unchanged, as the check after the
  // second save shows.
  WriteBytes(ini, "[Other]\nKeep=1\n[SerialPort]\nPortNumber=2\nMaxBaudRate=38400\n");
  FlashPortSettings stored = LoadFlashPortSettings(ini, {});
  EXPECT_EQ(stored.portNumber, 2);
  EXPECT_EQ(stored.maxBaudRate, 38400);

  // Only the port is given, so the rate still comes from the file as 38400.
  FlashCommandLine c5;
  c5.port = 5;
  const FlashPortSettings given = LoadFlashPortSettings(ini, c5);
  EXPECT_EQ(given.portNumber, 5);
  EXPECT_EQ(given.maxBaudRate, 38400);
  ASSERT_EQ(SaveFlashPortSettings(dir.Path(), given), FlashIniSaveResult::Ok);
  EXPECT_EQ(ReadBytes(ini), "[Other]\nKeep=1\n[SerialPort]\nPortNumber=5\nMaxBaudRate=38400\n");
}

TEST(FlashSettingsFile, UnusableRatesAndPortsReadAsDefaults) {
  testing_support::TempDir dir;
  const std::string ini = dir.File("KT70Flash.ini");
  // Each unusable rate is written together with the unusable port "x". Zero, negative, non-numeric
  // and empty values all fall back to the defaults.
  for (const char* rate : {"0", "-9600", "fast", ""}) {
    WriteBytes(ini, std::string("[SerialPort]\nPortNumber=x\nMaxBaudRate=") + rate + "\n");
    const FlashPortSettings s = LoadFlashPortSettings(ini, {});
    EXPECT_EQ(s.maxBaudRate, 115200) << rate;
    EXPECT_EQ(s.portNumber, 1) << rate;
  }
}

// A configuration folder that does not exist yet is made with the rest of
// the path, and the settings are kept.
TEST(FlashSettingsFile, TheWholeFolderPathIsMade) {
  testing_support::TempDir dir;
  const std::string config = dir.File("home/.config");
  FlashPortSettings given;
  given.portNumber = 7;
  given.maxBaudRate = 57600;
  ASSERT_EQ(SaveFlashPortSettings(config, given), FlashIniSaveResult::Ok);
  const FlashPortSettings read = LoadFlashPortSettings(FlashIniPath(config), {});
  EXPECT_EQ(read.portNumber, 7);
  EXPECT_EQ(read.maxBaudRate, 57600);
}

TEST(FlashSettingsFile, AFolderThatCannotBeMadeSavesNothing) {
  testing_support::TempDir dir;
  // A plain file named ZYL blocks the first folder. In the second case ZYL is made and a file
  // named KT7719 blocks the next level, so the result names the level that failed.
  WriteBytes(dir.File("ZYL"), "a file where the folder should be");
  EXPECT_EQ(SaveFlashPortSettings(dir.Path(), {}), FlashIniSaveResult::ZylFolderFailed);
  testing_support::TempDir other;
  std::filesystem::create_directory(other.File("ZYL"));
  WriteBytes(other.File("ZYL/KT7719"), "a file");
  EXPECT_EQ(SaveFlashPortSettings(other.Path(), {}), FlashIniSaveResult::KT7719FolderFailed);
}

}  // namespace
}  // namespace flashupdate
