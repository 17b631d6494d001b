// The scripted dialog layer that every other test relies on must fail a test
// when a prompt shows up that the script did not expect.

#include "ScriptedDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using platform::DialogResult;
using testing_support::ScriptedDialogs;

namespace {

// Every scripted prompt is answered with its queued reply, and each shown prompt is recorded with
// what the code asked for.
TEST(ScriptedDialogsTest, ExpectedPromptsAreAnsweredAndRecorded) {
  ScriptedDialogs dialogs;
  // Each Expect call queues one prompt with its answer and returns the object for chaining.
  // Prompts are matched in the order queued.
  dialogs.ExpectMessage("Unable to open COM3", DialogResult::Ok, std::string("Error"))
      .ExpectMessage("Overwrite?", DialogResult::No)
      .ExpectInput("Serial number:", std::string("1234"))
      .ExpectSaveFile(std::string("/tmp/a.zyc"));
  EXPECT_EQ(platform::ShowMessage("Unable to open COM3", "Error", platform::DialogIcon::Error), DialogResult::Ok);
  // The Yes/No box is shown with No as default, and the scripted answer No is returned.
  EXPECT_EQ(platform::ShowMessage("Overwrite?", "", platform::DialogIcon::Question,
                                  platform::kButtonYes | platform::kButtonNo, DialogResult::No),
            DialogResult::No);
  // CurrentDialogs reaches the layer that ScriptedDialogs installed. Input returns the scripted
  // "1234", not the preset "0001".
  EXPECT_EQ(platform::CurrentDialogs().Input({"Fleet", "Serial number:", "0001"}), "1234");
  EXPECT_EQ(platform::CurrentDialogs().SaveFile({"Save As", "*.zyc", "", "zyc", ""}), "/tmp/a.zyc");
  EXPECT_EQ(dialogs.Pending(), 0u);
  // Prompts keeps the request details (icon, buttons, default, caption, preset value, file
  // extension), so tests can check what was asked and not only what was answered.
  ASSERT_EQ(dialogs.Prompts().size(), 4u);
  EXPECT_EQ(dialogs.Prompts()[0].icon, platform::DialogIcon::Error);
  EXPECT_EQ(dialogs.Prompts()[1].buttons, platform::kButtonYes | platform::kButtonNo);
  EXPECT_EQ(dialogs.Prompts()[1].defaultButton, DialogResult::No);
  EXPECT_EQ(dialogs.Prompts()[2].caption, "Fleet");
  EXPECT_EQ(dialogs.Prompts()[2].value, "0001");
  EXPECT_EQ(dialogs.Prompts()[3].file.defaultExt, "zyc");
}

TEST(ScriptedDialogsTest, AnUnexpectedPromptFailsTheTest) {
  // EXPECT_NONFATAL_FAILURE passes only if the block raises a non-fatal failure whose text
  // contains the given message.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs dialogs;
        platform::ShowMessage("Radio not responding");
      },
      "unexpected message box: \"Radio not responding\"");
}

// A prompt is checked against the next expectation by its text and by its kind.
TEST(ScriptedDialogsTest, APromptWithOtherTextOrOfAnotherKindFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs dialogs;
        dialogs.ExpectMessage("Unable to open COM1");
        platform::ShowMessage("Unable to open COM2");
      },
      "expected message box text \"Unable to open COM1\", got \"Unable to open COM2\"");
  // An open-file expectation met by a message box fails on the kind alone.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(std::string("/tmp/x.zeb"));
        platform::ShowMessage("Done");
      },
      "expected open-file dialog");
}

// An expectation still pending when the object goes out of scope fails the test, quoting its text.
TEST(ScriptedDialogsTest, APromptThatNeverCameFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs dialogs;
        dialogs.ExpectMessage("Write complete");
      },
      "never shown: \"Write complete\"");
}

TEST(ScriptedDialogsTest, WithoutALayerEveryPromptIsRefused) {
  { ScriptedDialogs dialogs; }  // installs and restores
  // Once the scope has ended, prompts get refusing answers: Cancel for a Yes/No/Cancel box and no
  // value from OpenFile.
  EXPECT_EQ(platform::ShowMessage("Save changes?", "", platform::DialogIcon::Question,
                                  platform::kButtonYes | platform::kButtonNo | platform::kButtonCancel),
            DialogResult::Cancel);
  EXPECT_FALSE(platform::CurrentDialogs().OpenFile({}).has_value());
}

}  // namespace
