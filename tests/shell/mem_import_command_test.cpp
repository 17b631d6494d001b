// File / "&Import RB52x0/54x0 config...": base configuration, file choice,
// messages and data state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemImportFixture.h"
#include "link/RadioInfo.h"
#include "shell/MemImportCommand.h"
#include "shell/NewConfigChoices.h"

using namespace memimport_test;
using platform::DialogIcon;
using shell::DataEvent;
using testing_support::RecordedPrompt;

namespace {

// The closing text of the success message, appended after the OS/GS warning in
// ImportIntoTheChosenBand.
constexpr const char* kImportedText =
    "\r\nYour RB52x0/54x0 configuration has been imported.\r\nPlease check that this configuration meets your "
    "requirements as not all features may translate directly from your RB52x0/54x0 configuration.";

// The main window as far as the command sees it: the document with its
// hooks, the radio information its caption refresh keeps, and the
// new-configuration dialog answered with a type (or cancelled).
struct MainWindow {
  // The whole configuration image, sized image::ImageSize; the document, the caption hook and
  // Bytes() all read or write it.
  image::EEPROM image{image::ImageSize};
  // Loaded with the default database in the constructor before the first configuration is created.
  msm::TES_MSMDatabase working;
  msm::TES_MSMDatabase received;
  shell::ConfigDocument document{image, working, received};
  // Rebuilt by the updateModelCaption hook from four bytes of the image each time the document
  // calls that hook.
  TradioInfo configRadioInfo;
  // Each data-state event the document reports, in order; cleared once construction ends so tests
  // see only what Run caused.
  std::vector<DataEvent> dataEvents;
  // Caption, prompt and warning the new-configuration dialog was shown with; stays empty if the
  // command never asked.
  std::vector<std::string> dialogTexts;
  int chosenType = -1;  // -1: the dialog is cancelled
  // Serves both as the templates path for ApplyNewConfigChoice and as the folder the tests write
  // MEM files into.
  testing_support::TempDir templates;

  MainWindow() {
    msm::LoadDefaultDatabase(working);
    document.hooks.setDataState = [this](DataEvent event) { dataEvents.push_back(event); };
    document.hooks.updateModelCaption = [this] {
      // The word and three bytes are read with the same false flag as Bytes() uses, so the radio
      // information follows whatever the image holds at that moment.
      configRadioInfo.SetAll(static_cast<uint16_t>(image.ReadWord(image::kRadioTypeCodeAddr, false)),
                             static_cast<uint8_t>(image.ReadByte(image::kRadioTypeByteAddr, false)),
                             static_cast<uint8_t>(image.ReadByte(image::kRadioOptionsByteAddr, false)),
                             static_cast<uint8_t>(image.ReadByte(image::kConfigFormatVersionAddr, false)), "");
    };
    // The configuration before the command: a UHF radio.
    document.CreateNewConfig(0x3900, 0xE0, 0, "");
    // Drops the events CreateNewConfig raised, so an empty list later means the command itself
    // reported nothing.
    dataEvents.clear();
  }

  // Returns what ImportMemConfig returns; the lambda plays the base-configuration dialog, and file
  // and message dialogs come from the ScriptedDialogs a test sets up.
  bool Run() {
    return shell::ImportMemConfig(
        document, image, working, configRadioInfo,
        [this](const std::string& caption, const std::string& prompt, const std::string& warning) {
          // Recorded before answering, so a cancelled dialog still leaves its texts to check.
          dialogTexts = {caption, prompt, warning};
          if (chosenType < 0) return false;
          // The dialog's answer is whether applying the chosen type succeeded.
          return shell::ApplyNewConfigChoice(document, chosenType, templates.Path());
        });
  }
  // A full copy of the image, compared whole to show that nothing changed.
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> bytes(image::ImageSize);
    image.ReadBlock(0, bytes.data(), false, image::ImageSize);
    return bytes;
  }
};

TEST(MemImportCommand, CancelledBaseConfigurationChangesNothing) {
  MainWindow window;
  const std::vector<uint8_t> before = window.Bytes();
  testing_support::ScriptedDialogs dialogs;  // no file dialog, no message
  EXPECT_FALSE(window.Run());
  EXPECT_EQ(window.dialogTexts,
            (std::vector<std::string>{"Base configuration for RB52x0/54x0 import",
                                      "Please select radio model and type for the new configuration.",
                                      "WARNING: This will erase the current configuration."}));
  EXPECT_EQ(window.Bytes(), before);
  EXPECT_TRUE(window.dataEvents.empty());
}

// Type 2 is accepted, then the file dialog is cancelled: the new base stays but nothing is
// imported.
TEST(MemImportCommand, CancelledFileChoiceKeepsTheNewBase) {
  MainWindow window;
  window.chosenType = 2;  // 25 W VHF
  testing_support::ScriptedDialogs dialogs;
  dialogs.ExpectOpenFile(std::nullopt);
  EXPECT_FALSE(window.Run());
  // Only the file dialog counts here; the base-configuration dialog is the lambda, not a scripted
  // prompt.
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  const platform::FileRequest& request = dialogs.Prompts()[0].file;
  EXPECT_EQ(request.filter, "ZYL RB52x0/54x0 MEM-file (*.mem)|*.mem");
  EXPECT_EQ(request.defaultExt, "mem");
  EXPECT_EQ(request.defaultName, "");
  // 0xA0 is the type byte of the chosen base, where the constructor wrote 0xE0.
  EXPECT_EQ(window.image.ReadByte(image::kRadioTypeByteAddr, false), 0xA0);
  EXPECT_EQ(window.dataEvents, std::vector<DataEvent>{DataEvent::NewConfig});
}

TEST(MemImportCommand, ImportIntoTheChosenBand) {
  MainWindow window;
  window.chosenType = 2;  // 25 W VHF: the VHF words decode in the VHF band
  // A name set before the import must be cleared by it (checked below).
  window.document.SetSuggestedFileName("stale");
  MemFile file;
  // Key code 6 at offset 141 is the one that yields the OS/GS warning in the report, as the key
  // table tests also show.
  file.Channel(BlockA(0), 0x2EE0, 0x2EE0, 50, 50, 0x01, 0).Set(141, {6});
  const std::string path = file.WriteTo(window.templates, "radio.mem");

  testing_support::ScriptedDialogs dialogs;
  // Order matters: the size message comes first, then the summary with the warning and
  // kImportedText.
  dialogs.ExpectOpenFile(path)
      .ExpectMessage("Opened file ok - 2048 bytes")
      .ExpectMessage(std::string("Import complete:\r\nImported 1 commercial channel\r\n") +
                     formats::kMemImportOsGsWarning + kImportedText);
  EXPECT_TRUE(window.Run());
  EXPECT_EQ(window.dataEvents, (std::vector<DataEvent>{DataEvent::NewConfig, DataEvent::MemImported}));
  EXPECT_EQ(window.document.SuggestedFileName(), "");
  const int32_t record = image::ChannelRecordAddress(0);
  // 1 | 1 << 4 = 17: the record's first word carries channel number 1 above a set low bit.
  EXPECT_EQ(window.image.ReadWord(record, false), 1 | 1 << 4);
  // The expected triple is 150000000 / 50 = 3000000.
  EXPECT_EQ(window.image.ReadTriple(record + 2 + 21, false), 150000000 / 50);
}

TEST(MemImportCommand, RefusedFileIsReportedAndKeepsTheBase) {
  MainWindow window;
  window.chosenType = 0;
  // 2047 bytes, one short of the 2048 the success message reports for a small file.
  const std::string path = MemFile(2047).WriteTo(window.templates, "short.mem");
  testing_support::ScriptedDialogs dialogs;
  dialogs.ExpectOpenFile(path).ExpectMessage("Import failed:\r\nMEM-file is not of correct size: 2047 bytes??",
                                             platform::DialogResult::Ok, std::string("RB52x0/54x0 import"));
  EXPECT_FALSE(window.Run());
  // The refusal is shown as a warning with only an OK button.
  EXPECT_EQ(dialogs.Prompts().back().icon, DialogIcon::Warning);
  EXPECT_EQ(dialogs.Prompts().back().buttons, platform::kButtonOk);
  EXPECT_EQ(window.dataEvents, std::vector<DataEvent>{DataEvent::NewConfig});

  // What the new-configuration step built is what stays.
  MainWindow fresh;
  // Built the same way type 0 builds its base, so the comparison shows the refused import wrote
  // nothing on top of that base.
  fresh.document.CreateNewConfig(0x3900, 0xE0, 0, "");
  EXPECT_EQ(window.Bytes(), fresh.Bytes());
}

}  // namespace
