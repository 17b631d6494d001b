/*
 * Tests QtSettings, the typed key-value store the programs keep their settings in. The fixture
 * points XDG_CONFIG_HOME at a fresh temporary folder, so OpenProgrammerSettings resolves to
 * Zyl/KT70.conf inside it, and no test touches a real user folder. Values reach the file on Sync,
 * and Ok reports whether writing succeeded. Typed reads return nullopt for a missing key, for a
 * value stored as another type and for text that does not parse as the type asked for; strings
 * come back byte for byte.
 */
#include "platform/ui/QtSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"

namespace platform {
namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

class QtSettingsTest : public testing::Test {
 protected:
  TempDir dir_;
  // Declared after dir_, so dir_ already holds its path when config_ is built from it.
  ScopedEnv config_{"XDG_CONFIG_HOME", dir_.Path()};
};

TEST_F(QtSettingsTest, ProgrammerSettingsLiveInTheUsersConfigFolder) {
  // The path is checked before anything is written; the file exists only after the write and Sync
  // below.
  EXPECT_EQ(ProgrammerSettingsPath(), dir_.Path() + "/Zyl/KT70.conf");
  {
    auto settings = QtSettings::OpenProgrammerSettings();
    settings->WriteInteger("ComPort", 3);
    settings->Sync();
    EXPECT_TRUE(settings->Ok());
  }
  EXPECT_TRUE(std::filesystem::exists(dir_.Path() + "/Zyl/KT70.conf"));
}

TEST_F(QtSettingsTest, ValuesSurviveAReopenWithTheirTypes) {
  // Mixes a lone E9 byte, which is not valid UTF-8, with a valid UTF-8 pair, so no decoding on the
  // way in or out may change either.
  const std::string latin1 = "caf\xE9 /home/u/M\xC3\xBCller.zyc";  // bytes come back as they went in
  {
    auto settings = QtSettings::OpenProgrammerSettings();
    settings->WriteInteger("ComPort", 17);
    settings->WriteInteger("Negative", -250000);
    settings->WriteBool("FleetModeEnabled", true);
    settings->WriteBool("EnableUnsupportedFeatures", false);
    settings->WriteString("StartupStringPrefix", "MOB ");
    settings->WriteString("DefaultZYCFile", latin1);
    settings->WriteString("Empty", "");
    settings->Sync();
  }
  for (int pass = 0; pass < 2; ++pass) {
    // Pass 0 reads a fresh file; pass 1 reads within the run that wrote.
    auto settings = QtSettings::OpenProgrammerSettings();
    // Rewriting ComPort with the same value on this handle must leave every key, ComPort included,
    // reading as first written.
    if (pass == 1) settings->WriteInteger("ComPort", 17);
    EXPECT_EQ(settings->ReadInteger("ComPort"), 17);
    EXPECT_EQ(settings->ReadInteger("Negative"), -250000);
    EXPECT_EQ(settings->ReadBool("FleetModeEnabled"), true);
    EXPECT_EQ(settings->ReadBool("EnableUnsupportedFeatures"), false);
    EXPECT_EQ(settings->ReadString("StartupStringPrefix"), "MOB ");
    EXPECT_EQ(settings->ReadString("DefaultZYCFile"), latin1);
    EXPECT_EQ(settings->ReadString("Empty"), "");
    // Contains tells an empty string apart from a key that was never written.
    EXPECT_TRUE(settings->Contains("Empty"));
    EXPECT_FALSE(settings->Contains("Missing"));
  }
}

TEST_F(QtSettingsTest, AWrongTypeReadsAsMissing) {
  auto settings = QtSettings::OpenProgrammerSettings();
  settings->WriteInteger("Number", 5);
  settings->WriteBool("Flag", true);
  settings->WriteString("Text", "MOB ");
  settings->Sync();
  auto reopened = QtSettings::OpenProgrammerSettings();
  // The same checks run on the writing handle and on one opened after Sync, so the typing holds
  // whether a value is read from memory or from the file.
  for (QtSettings* s : {settings.get(), reopened.get()}) {
    EXPECT_EQ(s->ReadBool("Number"), std::nullopt);
    EXPECT_EQ(s->ReadInteger("Flag"), std::nullopt);
    EXPECT_EQ(s->ReadInteger("Text"), std::nullopt);
    EXPECT_EQ(s->ReadBool("Text"), std::nullopt);
    EXPECT_EQ(s->ReadInteger("Missing"), std::nullopt);
    EXPECT_EQ(s->ReadBool("Missing"), std::nullopt);
    EXPECT_EQ(s->ReadString("Missing"), std::nullopt);
    // Every present value has a text.
    EXPECT_EQ(s->ReadString("Number"), "5");
  }
}

// Worked examples: '12abc' is refused for its trailing text, ' 57600 ' is read with its spaces
// ignored, a 23-digit number is too large and reads as missing, 'TRUE' reads as true, 'yes' is
// refused and '+4' reads as 4.
TEST_F(QtSettingsTest, HandEditedValuesAreReadStrictly) {
  std::filesystem::create_directories(dir_.Path() + "/Zyl");
  std::ofstream(dir_.Path() + "/Zyl/KT70.conf") << "[General]\n"
                                                   "ComPort=12abc\n"
                                                   "MaxBdRate= 57600 \n"
                                                   "Huge=99999999999999999999999\n"
                                                   "Flag=TRUE\n"
                                                   "Other=yes\n"
                                                   "Plus=+4\n";
  auto settings = QtSettings::OpenProgrammerSettings();
  EXPECT_EQ(settings->ReadInteger("ComPort"), std::nullopt);
  EXPECT_EQ(settings->ReadInteger("MaxBdRate"), 57600);
  EXPECT_EQ(settings->ReadInteger("Huge"), std::nullopt);
  EXPECT_EQ(settings->ReadBool("Flag"), true);
  EXPECT_EQ(settings->ReadBool("Other"), std::nullopt);
  EXPECT_EQ(settings->ReadInteger("Plus"), 4);
}

TEST_F(QtSettingsTest, AnIniFileIsMadeOnlyWhenWritten) {
  // An explicit path that does not depend on XDG_CONFIG_HOME, inside folders that do not exist
  // yet.
  const std::string path = dir_.Path() + "/ZYL/KT7719/KT70Flash.ini";
  {
    auto settings = std::make_unique<QtSettings>(path);
    EXPECT_EQ(settings->ReadInteger("SerialPort/PortNumber"), std::nullopt);
    settings->Sync();
  }
  // A read and a Sync with nothing written create neither the file nor its folders.
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() + "/ZYL"));
  {
    auto settings = std::make_unique<QtSettings>(path);
    settings->WriteInteger("SerialPort/PortNumber", 4);
    settings->WriteInteger("SerialPort/MaxBaudRate", 115200);
    settings->Sync();
    EXPECT_TRUE(settings->Ok());
  }
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[SerialPort]"), std::string::npos) << text;
  EXPECT_NE(text.find("PortNumber=4"), std::string::npos) << text;
  // A separate object opened on the path reads the value back from the file.
  EXPECT_EQ(QtSettings(path).ReadInteger("SerialPort/MaxBaudRate"), 115200);
}

TEST_F(QtSettingsTest, AFolderThatCannotBeMadeIsReported) {
  // A file where the folder should be stops even root from making it.
  std::ofstream(dir_.File("blocker")) << "x";
  // blocker is a file, so blocker/sub cannot be created; after the write, Sync fails and Ok turns
  // false.
  QtSettings settings(dir_.Path() + "/blocker/sub/file.ini");
  settings.WriteInteger("A", 1);
  settings.Sync();
  EXPECT_FALSE(settings.Ok());
}

}  // namespace
}  // namespace platform
