/*
 * Tests how ConfigDocument reads, saves and names configuration container files. Each prompt goes
 * through ScriptedDialogs, so every expected message, caption, icon and button set is checked in
 * order. Reading tests check what a good file replaces and that each container or configuration
 * error is reported with the path while leaving a snapshot taken beforehand unchanged. Saving
 * tests check section order, the byte count in the success message, the dropping of P25 channels,
 * the protect-user-storage question, and that a failed write keeps both the old file and the
 * configuration. The last tests cover the name the save dialog proposes.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cerrno>

#include "ConfigDocumentFixture.h"
#include "image/ChData.h"
#include "image/SafeFileWrite.h"

namespace config_test {
namespace {

using platform::DialogIcon;
using platform::DialogResult;
using testing_support::RecordedPrompt;
using testing_support::ScriptedDialogs;

// --- Reading ---

TEST_F(ConfigDocumentTest, ReadTakesTheFileOver) {
  const std::string path = dir_.File("radio.zyc");
  // Section 0 becomes the file header, section 1 the working bank after the upgrade and section 2
  // the database.
  WriteContainer(path, {{0, Bytes("Dealer 12345")}, {1, Kt30Image()}, {2, DefaultDatabaseImage()}});
  msm::LoadDefaultDatabase(working_);
  working_.SetItemValue(1, 99, 0);  // an edited database goes back to its defaults
  // A successful read clears this suggestion, as checked below.
  document_.SetSuggestedFileName("SN1");

  std::string report;
  ASSERT_TRUE(document_.ReadConfigFile(path, report));
  EXPECT_EQ(report, "Read file '" + path + "'\n");
  EXPECT_EQ(Bank(image_, false), Upgraded(Kt30Image()));
  // Proves the comparison above is not trivially equal because the migration changed nothing.
  EXPECT_NE(Upgraded(Kt30Image()), Kt30Image()) << "the real migration is wired";
  EXPECT_EQ(document_.FileHeader(), "Dealer 12345");
  EXPECT_EQ(document_.CurrentFileName(), path);
  EXPECT_TRUE(document_.LastFileReadOk());
  EXPECT_EQ(document_.SuggestedFileName(), "");
  EXPECT_EQ(DatabaseImage(working_), DefaultDatabaseImage());
  // A read raises exactly one state event and then one caption event, in that order.
  EXPECT_EQ(events_, (std::vector<std::string>{"state 2", "caption"}));
}

TEST_F(ConfigDocumentTest, A64KImageLeavesTheUpperHalfBlank) {
  std::vector<uint8_t> half = Kt30Image();
  half.resize(0x10000);
  // With no upgrade hook the working bank can be compared byte for byte with what was read.
  document_.hooks.upgradeConfigVersions = nullptr;  // the bytes as they were read
  const std::string path = dir_.File("64k.zyc");
  WriteContainer(path, {{1, half}});
  std::string report;
  ASSERT_TRUE(document_.ReadConfigFile(path, report)) << report;
  const std::vector<uint8_t> working = Bank(image_, false);
  EXPECT_TRUE(std::equal(half.begin(), half.end(), working.begin()));
  // A file of only 0x10000 bytes leaves the rest of the 0x20000 bank at 0xFF; with no section 0
  // the header is empty.
  EXPECT_TRUE(std::all_of(working.begin() + 0x10000, working.end(), [](uint8_t b) { return b == 0xFF; }));
  EXPECT_EQ(document_.FileHeader(), "");
}

TEST_F(ConfigDocumentTest, UpgradeSeesTheFormatAsTheFileHoldsIt) {
  std::vector<int> formats;
  document_.hooks.upgradeConfigVersions = [&](image::EEbuffer& image, std::string&, int sourceFormat) {
    formats.push_back(sourceFormat);
    // The hook sees the format byte from the file, but the image already holds 1 where the file
    // had 0xFF. So 0xFF arrives as sourceFormat 0xFF with image byte 1, while 3 and 6 arrive
    // unchanged.
    EXPECT_EQ(image.ReadByte(image::kConfigFormatVersionAddr, false), sourceFormat == 0xFF ? 1 : sourceFormat);
  };
  for (uint8_t format : {uint8_t{0xFF}, uint8_t{3}, uint8_t{6}}) {
    std::vector<uint8_t> bytes = Kt30Image();
    bytes[image::kConfigFormatVersionAddr] = format;
    const std::string path = dir_.File("f.zyc");
    WriteContainer(path, {{1, bytes}});
    std::string report;
    EXPECT_TRUE(document_.ReadConfigFile(path, report)) << report;
  }
  EXPECT_EQ(formats, (std::vector<int>{0xFF, 3, 6}));
}

// Every result code the container gives reaches the report with the path.
TEST_F(ConfigDocumentTest, ContainerErrorsAreReportedAndChangeNothing) {
  LoadStartingConfig();
  // One valid container is written and read back as raw bytes so each case can corrupt a copy.
  const std::vector<uint8_t> good = [&] {
    WriteContainer(dir_.File("good.zyc"), {{1, {1, 2, 3, 4}}});
    return ReadByteVector(dir_.File("good.zyc"));
  }();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // empty: no file at all
    std::string expected;        // code text and offset
  };
  std::vector<uint8_t> badMagic = good;
  // Flipping the first byte fails the magic check at offset 0, like the three-byte file below.
  badMagic[0] ^= 0xFF;
  std::vector<uint8_t> badCrc = good;
  // Flipping the last byte passes every earlier check and fails the CRC at offset 24; dropping it
  // instead runs out of file at offset 20.
  badCrc.back() ^= 0x01;
  std::vector<uint8_t> truncated = good;
  truncated.pop_back();
  const Case cases[] = {
      {"missing.zyc", {}, "Could not open file at index 0"},
      {"magic.zyc", badMagic, "Bad magic number at index 0"},
      {"short.zyc", {0xFE, 0xED, 0xBE}, "Bad magic number at index 0"},
      {"nocrc.zyc", {0xFE, 0xED, 0xBE, 0xCE, 0x00}, "Bad CRC at index 4"},
      {"crc.zyc", badCrc, "CRC fail at index 24"},
      {"cut.zyc", truncated, "Unexpected end of file at index 20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.File(c.name);
    // An empty case writes no file, so opening fails.
    if (!c.bytes.empty()) WriteBytes(path, c.bytes);
    const Snapshot before = Take();
    std::string report;
    EXPECT_FALSE(document_.ReadConfigFile(path, report));
    // A container failure gives only this line: path, result text and offset. There is no "Read
    // file" line before it.
    EXPECT_EQ(report, "Failed to read file '" + path + "' (" + c.expected + ")");
    // Compares with the snapshot taken before the read: a failed read must change nothing.
    ExpectUnchangedAfterFailedRead(before);
  }
}

TEST_F(ConfigDocumentTest, OpenShowsTheReportInTheRightBox) {
  LoadStartingConfig();
  const std::string good = dir_.File("good.zyc");
  WriteContainer(good, {{1, Kt30Image(0x22)}});
  const std::string missing = dir_.File("missing.zyc");
  {
    ScriptedDialogs dialogs;
    // Three open dialogs in turn: the missing file gets a Warning box captioned for the read
    // error, the good file gets its report with no icon, and the third is cancelled.
    dialogs.ExpectOpenFile(missing)
        .ExpectMessage("Failed loading file!\n\nFailed to read file '" + missing + "' (Could not open file at index 0)",
                       DialogResult::Ok, "Error Reading ZYC file")
        .ExpectOpenFile(good)
        .ExpectMessage("Read file '" + good + "'\n", DialogResult::Ok, "Read ZYC file")
        .ExpectOpenFile(std::nullopt);
    document_.UserStorageChanged = true;
    document_.OpenConfigFile();
    // A failed read keeps the user-storage flag; the successful read after it clears it.
    EXPECT_TRUE(document_.UserStorageChanged) << "a refused file keeps the edited user storage";
    document_.OpenConfigFile();
    EXPECT_FALSE(document_.UserStorageChanged);
    document_.OpenConfigFile();  // cancelled: nothing more

    const auto& prompts = dialogs.Prompts();
    // Five prompts: open, error, open, report, open. The cancelled open adds no message.
    ASSERT_EQ(prompts.size(), 5u);
    EXPECT_EQ(prompts[0].file.filter, "ZYL Config files (*.zyc)|*.zyc");
    EXPECT_EQ(prompts[0].file.defaultExt, "");
    // The first open dialog proposes the file the starting configuration came from.
    EXPECT_EQ(prompts[0].file.defaultName, dir_.File("start.zyc"));
    EXPECT_EQ(prompts[1].icon, DialogIcon::Warning);
    EXPECT_EQ(prompts[3].icon, DialogIcon::None);
    // After a successful read the next open proposes that file.
    EXPECT_EQ(prompts[4].file.defaultName, good);
  }
  // Only the good file's image, after the upgrade, is left in the working bank.
  EXPECT_EQ(Bank(image_, false), Upgraded(Kt30Image(0x22)));
}

// Files the container reads but whose configuration is refused.
TEST_F(ConfigDocumentTest, RefusedConfigurationsChangeNothing) {
  LoadStartingConfig();
  const std::vector<uint8_t> newer = Kt30Config().FormatVersion(7).Bytes();
  const std::vector<uint8_t> otherRadio = Kt30Config().Radio(0x3800, 0xE0, 0x04).Bytes();
  std::vector<uint8_t> p25 = Kt30Image();
  p25[image::ChannelTableAddr] = image::ChTypeP25Conventional;  // record 0: type 2, id 0
  std::vector<uint8_t> oversized = Kt30Image();
  // One byte over the image size; this is the 131073 the report names.
  oversized.push_back(0);
  std::vector<uint8_t> tiny = Kt30Image();
  tiny.resize(1000);

  struct Case {
    const char* name;
    std::vector<Section> sections;
    // Unlike container errors, a refused configuration still reports the "Read file" line first
    // and then this text.
    std::string reportAfterPath;
  };
  const std::vector<Case> cases = {
      {"noeeprom.zyc",
       {{0, Bytes("header")}, {2, DefaultDatabaseImage()}},
       " - couldn't read EEPROM section - Section not found"},
      {"newer.zyc",
       {{1, newer}},
       "\r\nFile config version (v7) is incompatible with programmer config version (v6).  "
       "Please upgrade your programmer."},
      {"other.zyc", {{1, otherRadio}}, " - unexpected radio type or options in file (Type = 3800, Options = 04)\n"},
      {"p25.zyc",
       {{1, p25}},
       " - file contains P25 channels which are not supported by this software, please use the ZYL KT70 "
       "Series P25 Programmer.\n"},
      {"oversized.zyc", {{1, oversized}}, " - error reading EE section - unexpected size of 131073 bytes\n"},
      {"tiny.zyc", {{1, tiny}}, " - error reading EE section - unexpected size of 1000 bytes\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.File(c.name);
    WriteContainer(path, c.sections);
    const Snapshot before = Take();
    std::string report;
    EXPECT_FALSE(document_.ReadConfigFile(path, report));
    EXPECT_EQ(report, "Read file '" + path + "'\n" + c.reportAfterPath);
    ExpectUnchangedAfterFailedRead(before);
  }
  // What the last refused reads left in the transfer image.
  WriteContainer(dir_.File("noeeprom.zyc"), {{2, DefaultDatabaseImage()}});
  std::string report;
  EXPECT_FALSE(document_.ReadConfigFile(dir_.File("noeeprom.zyc"), report));
  std::vector<uint8_t> expected(image::ImageSize, 0xFF);
  expected[0] = 0x00;
  expected[1] = 0x39;
  expected[image::kConfigFormatVersionAddr] = 1;
  EXPECT_EQ(Bank(image_, true), expected);
}

// --- Saving ---

TEST_F(ConfigDocumentTest, SaveAndReopenGiveTheSameConfiguration) {
  // Sections the program does not know keep their places; its own three
  // follow them.
  const std::string source = dir_.File("source.zyc");
  // Sections 7 and 42 are unknown to the program. Section 7 comes before and 42 after the known
  // ones, but the saved file puts both first in their original order, then 0, 1 and 2.
  WriteContainer(
      source,
      {{7, {7, 7}}, {0, Bytes("Header text!")}, {1, Kt30Image()}, {42, Bytes("future")}, {2, DefaultDatabaseImage()}});
  std::string report;
  ASSERT_TRUE(document_.ReadConfigFile(source, report)) << report;
  // A user-storage edit must survive the round trip below.
  image_.WriteByte(image::kUserStorageAddr + 5, 0x77, false);

  const std::string saved = dir_.File("saved.zyc");
  {
    ScriptedDialogs dialogs;
    // The size is 8 bytes plus 12 per section for five sections, plus the payloads: 2, 6, 12, the
    // image and the database.
    dialogs.ExpectSaveFile(saved).ExpectMessage(
        "Wrote file to disk, " +
            std::to_string(8 + 5 * 12 + 2 + 6 + 12 + image::ImageSize + DefaultDatabaseImage().size()) + " bytes",
        DialogResult::Ok, "Save file");
    document_.WriteConfigFile(true);
    EXPECT_EQ(dialogs.Prompts().back().icon, DialogIcon::None);
  }
  EXPECT_EQ(document_.CurrentFileName(), saved);
  const auto sections = ReadSections(saved);
  EXPECT_EQ(SectionIds(sections), (std::vector<uint32_t>{7, 42, 0, 1, 2}));
  EXPECT_EQ(sections[0].second, (std::vector<uint8_t>{7, 7}));
  EXPECT_EQ(sections[1].second, Bytes("future"));
  EXPECT_EQ(sections[2].second, Bytes("Header text!"));
  EXPECT_EQ(sections[3].second, Bank(image_, false));
  EXPECT_EQ(sections[4].second, DefaultDatabaseImage());

  image::EEPROM otherImage(image::ImageSize);
  msm::TES_MSMDatabase otherWorking, otherReceived;
  // A separate document with its own image and databases reads the saved file, so the round trip
  // does not rely on shared state.
  shell::ConfigDocument fresh(otherImage, otherWorking, otherReceived);
  ASSERT_TRUE(fresh.ReadConfigFile(saved, report)) << report;
  EXPECT_EQ(Bank(otherImage, false), Bank(image_, false));
  EXPECT_EQ(fresh.FileHeader(), "Header text!");
  EXPECT_EQ(otherImage.ReadByte(image::kUserStorageAddr + 5, false), 0x77);
}

TEST_F(ConfigDocumentTest, SaveWithoutAFileNameAsksForOne) {
  document_.CreateNewConfig(0x3900, 0xE0, 0, "");
  events_.clear();
  const std::string path = dir_.File("new.zyc");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectSaveFile(path).ExpectMessage(
        "Wrote file to disk, " + std::to_string(8 + 2 * 12 + image::ImageSize + DefaultDatabaseImage().size()) +
            " bytes",
        DialogResult::Ok, "Save file");
    document_.WriteConfigFile(false);
    const platform::FileRequest& request = dialogs.Prompts()[0].file;
    EXPECT_EQ(dialogs.Prompts()[0].caption, "Save radio config");
    EXPECT_EQ(request.filter, "ZYL Config files (*.zyc)|*.zyc");
    EXPECT_EQ(request.defaultExt, "zyc");
    // With no file and no suggestion, the dialog proposes the default series name.
    EXPECT_EQ(request.defaultName, "ZYL_KT_series.zyc");
  }
  EXPECT_EQ(SectionIds(ReadSections(path)), (std::vector<uint32_t>{1, 2})) << "no header of a new configuration";
  // The save raises a single state event, with no caption event.
  EXPECT_EQ(events_, (std::vector<std::string>{"state 2"}));

  // Save now goes to the same file without asking.
  image_.WriteByte(image::kUserStorageAddr, 0x42, false);
  {
    ScriptedDialogs dialogs;
    // Only the result message is expected: the path chosen before is reused without a save dialog.
    dialogs.ExpectMessage("Wrote file to disk, " +
                              std::to_string(8 + 2 * 12 + image::ImageSize + DefaultDatabaseImage().size()) + " bytes",
                          DialogResult::Ok, "Save file");
    document_.WriteConfigFile(false);
  }
  // With no header section, the image is section 0 of this file.
  EXPECT_EQ(ReadSections(path)[0].second, Bank(image_, false));
}

TEST_F(ConfigDocumentTest, SavingDropsP25ChannelsAndResetsTheDatabase) {
  LoadStartingConfig();
  image::ChData channels;
  image::ch_analog_struct analog;
  image::ResetAnalogChannel(analog);
  analog.name = "KEEP";
  channels.SetAnalog(0, analog);
  image::ch_record_struct p25;
  p25.type = image::ChTypeP25Conventional;
  p25.id = 1;
  p25.data.fill(0);
  channels.SetRaw(1, p25);
  p25.type = image::ChTypeP25Trunked;
  p25.id = 2;
  channels.SetRaw(2, p25);
  ASSERT_EQ(channels.WriteToImage(image_, working_), 1);
  working_.SetItemValue(1, 99, 0);

  uint64_t count = 0;
  std::string path;
  // No dialogs are scripted here: the file goes to the current file name, and count equals its
  // size on disk.
  ASSERT_TRUE(document_.BuildConfigFile(false, false, count, path, true));
  EXPECT_EQ(path, dir_.File("start.zyc"));
  EXPECT_EQ(count, ReadByteVector(path).size());

  image::ChData after;
  after.ReadFromImage(image_, working_);
  // Saving removes P25 channels from the image itself, keeps analog ones and resets the edited
  // database.
  EXPECT_EQ(after.CountP25Channels(), 0);
  EXPECT_EQ(after.GetName(0), "KEEP");
  EXPECT_EQ(DatabaseImage(working_), DefaultDatabaseImage());
  const auto sections = ReadSections(path);
  // The unknown section 9 keeps its place ahead of the program's own three.
  ASSERT_EQ(SectionIds(sections), (std::vector<uint32_t>{9, 0, 1, 2}));
  EXPECT_EQ(sections[2].second, Bank(image_, false));
  EXPECT_EQ(sections[3].second, DefaultDatabaseImage());
}

// A save that fails loses nothing: neither the previous file nor the
// configuration in memory (P25 channels and database included).
TEST_F(ConfigDocumentTest, AFailedSaveLeavesFileAndConfigurationAlone) {
  LoadStartingConfig();
  image::ch_record_struct p25;
  p25.type = image::ChTypeP25Conventional;
  p25.id = 1;
  p25.data.fill(0);
  image::ChData channels;
  channels.SetRaw(0, p25);
  ASSERT_EQ(channels.WriteToImage(image_, working_), 1);
  working_.SetItemValue(1, 99, 0);
  const std::string previous = dir_.File("start.zyc");
  const std::vector<uint8_t> previousBytes = ReadByteVector(previous);

  struct DiskFull {
    // Writes of more than 100 bytes are cut to 100 and any other write fails with ENOSPC, so the
    // save runs out of space partway through the file.
    static ssize_t Write(int fd, const void* buffer, size_t count) {
      if (count > 100) return ::write(fd, buffer, 100);
      errno = ENOSPC;
      return -1;
    }
  };
  struct Case {
    const char* what;
    bool saveAs;
    std::string target;
    bool diskFull;
    const char* message;
  };
  const Case cases[] = {
      {"disk full on Save", false, "", true, "Failed to write file: Error writing to file"},
      {"no such folder on Save As", true, dir_.File("missing/new.zyc"), false,
       "Failed to write file: Could not create new file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Snapshot before = Take();
    ScriptedDialogs dialogs;
    if (c.saveAs) dialogs.ExpectSaveFile(c.target);
    dialogs.ExpectMessage(c.message, DialogResult::Ok, "Save file");
    // The hook is installed for the disk-full case only and removed straight after, so later
    // writes go to the real call.
    if (c.diskFull) image::SetWriteSyscallForTesting(&DiskFull::Write);
    document_.WriteConfigFile(c.saveAs);
    image::SetWriteSyscallForTesting(nullptr);
    EXPECT_EQ(dialogs.Prompts().back().icon, DialogIcon::Warning);
    ExpectUnchanged(before);
    // Even Save, which targets this same file, must leave the old bytes in place.
    EXPECT_EQ(ReadByteVector(previous), previousBytes);
  }
  image::ChData after;
  after.ReadFromImage(image_, working_);
  // Unlike a successful save, the failed one left the P25 channel in memory.
  EXPECT_EQ(after.CountP25Channels(), 1);
}

TEST_F(ConfigDocumentTest, ProtectedUserStorageIsConfirmedBeforeSaving) {
  LoadStartingConfig();
  const std::string path = dir_.File("start.zyc");
  const std::vector<uint8_t> previousBytes = ReadByteVector(path);
  const std::string question =
      "The Protect User Storage option is selected  and you have modified the User Data Storage in the "
      "programmer.\nIf you proceed, the updated User Data will be written to the file.";
  image_.WriteByte(image::kUserStorageAddr, 0x01, false);
  document_.UserStorageChanged = true;
  document_.ProtectUserStorage = true;
  {
    ScriptedDialogs dialogs;
    // Cancelling the question writes nothing and raises no state event.
    dialogs.ExpectMessage(question, DialogResult::Cancel, "User Data Storage");
    document_.WriteConfigFile(false);
    EXPECT_EQ(dialogs.Prompts()[0].icon, DialogIcon::Warning);
    EXPECT_EQ(dialogs.Prompts()[0].buttons, platform::kButtonOk | platform::kButtonCancel);
  }
  EXPECT_EQ(ReadByteVector(path), previousBytes);
  EXPECT_TRUE(events_.empty());

  uint64_t count = 0;
  std::string written;
  // The count from this build is used for the messages below; the configuration does not change in
  // between, so the size stays the same.
  EXPECT_TRUE(document_.BuildConfigFile(false, false, count, written, true)) << "the question can be left out";

  {
    ScriptedDialogs dialogs;
    // Confirming the question leads to the normal save and its result message.
    dialogs.ExpectMessage(question, DialogResult::Ok, "User Data Storage")
        .ExpectMessage("Wrote file to disk, " + std::to_string(count) + " bytes", DialogResult::Ok, "Save file");
    document_.WriteConfigFile(false);
  }
  // Without the protect option there is nothing to confirm.
  document_.ProtectUserStorage = false;
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage("Wrote file to disk, " + std::to_string(count) + " bytes", DialogResult::Ok, "Save file");
    document_.WriteConfigFile(false);
  }
}

// --- The save dialog ---

TEST_F(ConfigDocumentTest, SaveDialogProposesTheRadiosSerialNumber) {
  document_.SetSuggestedFileName("KT-30/0042 x");
  // Dash, slash and space each become an underscore in the suggestion.
  EXPECT_EQ(document_.SuggestedFileName(), "KT_30_0042_x");
  const std::string chosen = dir_.File("KT_30_0042_x.zyc");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectSaveFile(chosen);
    EXPECT_EQ(document_.SelectSaveFileName("Save radio config", "zyc", shell::kConfigFileFilter), chosen);
    // The dialog proposes the suggestion with the extension asked for.
    EXPECT_EQ(dialogs.Prompts()[0].file.defaultName, "KT_30_0042_x.zyc");
  }
  // Taking the suggested name keeps it and records no typed name.
  EXPECT_EQ(document_.SuggestedFileName(), "KT_30_0042_x") << "taking the suggestion keeps it";
  EXPECT_EQ(document_.SaveDialogFileName(), "");

  const std::string typed = dir_.File("fleet car 7.cfg");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectSaveFile(typed);
    EXPECT_EQ(document_.SelectSaveFileName("Save radio config", "zyc", shell::kConfigFileFilter), typed);
  }
  // A different name replaces the suggestion and is remembered as the typed name.
  EXPECT_EQ(document_.SuggestedFileName(), "") << "a typed name drops the suggestion";
  EXPECT_EQ(document_.SaveDialogFileName(), typed);

  // Next time the dialog proposes the last name with the extension asked for
  // (a save names the configuration's file after the name chosen).
  document_.SetCurrentFileName(typed);
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectSaveFile(std::nullopt);
    EXPECT_EQ(document_.SelectSaveFileName("Save radio config", "zyc", shell::kConfigFileFilter), "");
    // The remembered name's .cfg becomes .zyc, and the dialog opens in that file's folder.
    EXPECT_EQ(dialogs.Prompts()[0].file.defaultName, "fleet car 7.zyc");
    EXPECT_EQ(dialogs.Prompts()[0].file.initialDir, dir_.Path());
  }
  // A cancelled dialog keeps the name typed before.
  EXPECT_EQ(document_.SaveDialogFileName(), typed);
}

// A configuration that has no file yet is never offered the name of a file it
// did not come from: a new one gets a name of its own, one read from a radio
// the radio's serial number, or that name of its own when the radio has none.
TEST_F(ConfigDocumentTest, AConfigurationWithoutAFileIsNotOfferedAnEarlierFilesName) {
  // Runs a Save As that is cancelled and returns the name the dialog proposed, or empty if no
  // dialog was shown.
  const auto proposed = [this] {
    ScriptedDialogs dialogs;
    dialogs.ExpectSaveFile(std::nullopt);
    EXPECT_FALSE(document_.WriteConfigFile(true));
    return dialogs.Prompts().empty() ? std::string() : dialogs.Prompts()[0].file.defaultName;
  };
  const std::string fleet = dir_.File("fleet.zyc");
  document_.CreateNewConfig(0x3900, 0xE0, 0, "");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectSaveFile(fleet);
    uint64_t bytes = 0;
    std::string path;
    // This build shows a save dialog, so the configuration now belongs to fleet.zyc.
    ASSERT_TRUE(document_.BuildConfigFile(false, true, bytes, path, true));
  }
  // Only the file name is proposed, not the folder.
  EXPECT_EQ(proposed(), "fleet.zyc") << "the file the configuration was saved to";

  document_.CreateNewConfig(0x3900, 0xE0, 0, "");
  EXPECT_EQ(proposed(), "ZYL_KT_series.zyc") << "a new configuration";

  std::string report;
  ASSERT_TRUE(document_.ReadConfigFile(fleet, report)) << report;
  EXPECT_EQ(proposed(), "fleet.zyc") << "a configuration with a file: the name last chosen";
  // A read from a radio drops the file name and suggests the serial number.
  document_.SetCurrentFileName("");
  document_.SetSuggestedFileName("GUI-0042");
  // The suggestion is cleaned like in SetSuggestedFileName, and .zyc is added.
  EXPECT_EQ(proposed(), "GUI_0042.zyc");
  document_.SetSuggestedFileName("");
  EXPECT_EQ(proposed(), "ZYL_KT_series.zyc") << "a radio without a serial number";
}

TEST_F(ConfigDocumentTest, AnExistingFileIsOnlyReplacedWhenConfirmed) {
  const std::string existing = dir_.File("there.zyc");
  WriteBytes(existing, {1, 2, 3});
  {
    ScriptedDialogs dialogs;
    // Declining the overwrite returns an empty name and records no typed name, so the caller
    // writes nothing.
    dialogs.ExpectSaveFile(existing).ExpectMessage("File already exists. Overwrite?", DialogResult::Cancel,
                                                   "Save radio config");
    EXPECT_EQ(document_.SelectSaveFileName("Save radio config", "zyc", shell::kConfigFileFilter), "");
    EXPECT_EQ(dialogs.Prompts()[1].icon, DialogIcon::Warning);
    EXPECT_EQ(dialogs.Prompts()[1].buttons, platform::kButtonOk | platform::kButtonCancel);
  }
  EXPECT_EQ(document_.SaveDialogFileName(), "");
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectSaveFile(existing).ExpectMessage("File already exists. Overwrite?", DialogResult::Ok,
                                                   "Save radio config");
    // Confirming the overwrite returns the existing path unchanged.
    EXPECT_EQ(document_.SelectSaveFileName("Save radio config", "zyc", shell::kConfigFileFilter), existing);
  }
}

}  // namespace
}  // namespace config_test
