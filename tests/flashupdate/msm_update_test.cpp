// The MSM half of an update through the updater against the emulated KT70
// and its MSM: the link set-up at Start, the upload at 125000 baud, the
// radio restored and reset, the version check; the radio's failures, the
// faults that end it early, and the cancels.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "ParamName.h"
#include "ScriptedDialogs.h"
#include "UpdaterRig.h"

namespace {

using flash_test::Bytes;
using flash_test::Kt70Rig;
using testing_support::ScriptedDialogs;
using testing_support::ShortenReplyWaits;
using testing_support::WaitUntil;

const Bytes kMsmImage = flash_test::Pattern(1000, 9);  // five blocks
const Bytes kDsPicImage = flash_test::Pattern(1200, 3);

class MsmUpdate {
 public:
  explicit MsmUpdate(const emulators::Kt70MsmConfig& msm = flash_test::QuickMsm(), const Bytes& msmImage = kMsmImage,
                     const std::string& msmVersion = "v4.3.0", const Bytes& dsPicImage = {})
      : rig(flash_test::Kt70MsmConfig(), msm) {
    flashupdate::FlashCommandLine commandLine;
    commandLine.file = flash_test::WriteMsmRelease(rig.dir(), dsPicImage, msmImage, msmVersion);
    rig.updater().SetCommandLine(commandLine);
  }
  // The radio as an update must leave it: back at 9600 baud, out of
  // programming mode, the MSM channel closed, the port closed.
  void ExpectRadioRestored() {
    EXPECT_EQ(rig.device().DeviceBaudRate(), 9600u);
    EXPECT_FALSE(rig.device().InProgMode());
    EXPECT_FALSE(rig.device().MsmChannelOpen());
    EXPECT_FALSE(rig.port().IsOpen());
  }
  size_t Count(const std::string& line) {
    const auto log = PlainLog();
    return static_cast<size_t>(std::count(log.begin(), log.end(), line));
  }
  // The log without the red mark of the lines after a failure.
  std::vector<std::string> PlainLog() {
    std::vector<std::string> log = rig.view().Log();
    for (auto& line : log) {
      if (line.rfind("[red] ", 0) == 0) line.erase(0, 6);
    }
    return log;
  }
  // In order on the plain log; an expected line need only begin its log line.
  ::testing::AssertionResult PlainLogHasInOrder(const std::vector<std::string>& expected) {
    return flash_test::LinesInOrder(PlainLog(), expected, true);
  }

  ScriptedDialogs dialogs;
  Kt70Rig rig;
};

TEST(MsmUpdate, AnMsmOnlyReleaseUploadsCommitsAndChecksTheNewVersion) {
  MsmUpdate u;
  u.rig.RunUpdate();
  EXPECT_TRUE(u.rig.view().LogHasInOrder({
      "MSM detected",
      "Radio MSM Firmware: v4.2.17",
      "About to update:",
      " - MSM firmware",
      "Initialising",
      "Need to change baud from 9600 to 125000",
      "Set radio baudrate, about to set PC baudrate to match",
      "Sent open channel request to MSM",
      "Opened channel to MSM",
      "RCI established OK",
      "RCI Link Establish initiated...",
      "\tSoftware version: v4.2.17",
      "Writing MSM flash",
      "Init: In progress",
      "Setup, numBlocks = 0",
      "Setup, numBlocks = 5",
      "Verify: Update verify",
      "Committing",
      "Commit complete: ",
      "\tWriting MSM flash complete: ",
      "Sent close channel request to MSM",
      "Reverting radio baudrate",
      "Resetting radio... waiting for it to restart",
      "Waiting for radio to reset...",
      "MSM detected",
      "MSM firmware successfully updated to v4.3.0",
      "===================================",
  }));
  // The closing line names the upload's result before its time.
  const std::regex complete(R"(Write MSM complete: SUCCESS, \d\d/\d\d/\d{4} \d\d:\d\d:\d\d)");
  const std::vector<std::string> log = u.PlainLog();
  EXPECT_EQ(
      std::count_if(log.begin(), log.end(), [&](const std::string& line) { return std::regex_match(line, complete); }),
      1);
  EXPECT_TRUE(u.rig.updater().MsmUpdateOk());
  EXPECT_EQ(u.rig.updater().RadioMsmVersion(), "v4.3.0");
  EXPECT_EQ(u.rig.device().MsmImage(), kMsmImage);
  EXPECT_TRUE(u.rig.view().Failures().empty());
  EXPECT_TRUE(u.rig.device().BlockCount() == 0) << "the bootloader is never touched";
  u.ExpectRadioRestored();
}

TEST(MsmUpdate, BothImagesUpdateTheControllerThenTheMsm) {
  MsmUpdate u(flash_test::QuickMsm(), kMsmImage, "v4.3.0", kDsPicImage);
  // No control head on the back port answers the rate's probe.
  ShortenReplyWaits(u.rig.radio(), {&TRadioTimeouts::headRate});
  u.rig.RunUpdate();
  EXPECT_TRUE(
      u.rig.view().LogHasInOrder({" - dsPIC firmware", " - MSM firmware", "Write complete OK",
                                  "Resetting radio from bootloader", "Waiting for radio to reset...", "Initialising",
                                  "RCI established OK", "MSM firmware successfully updated to v4.3.0"}));
  EXPECT_EQ(u.rig.device().WrittenBlocks(), kDsPicImage);
  EXPECT_EQ(u.rig.device().MsmImage(), kMsmImage);
  EXPECT_TRUE(u.rig.view().Failures().empty());
  u.ExpectRadioRestored();
}

TEST(MsmUpdate, AModuleStillOnItsOldVersionIsReported) {
  emulators::Kt70MsmConfig msm = flash_test::QuickMsm();
  msm.updateTakesEffect = false;
  MsmUpdate u(msm);
  u.rig.RunUpdate();
  EXPECT_EQ(u.Count("Expected v4.3.0, MSM has v4.2.17"), 1u);
  EXPECT_EQ(u.rig.view().Failures(),
            std::vector<std::string>{
                "The following failure(s) occurred during the operation:\n  * Unable to update the MSM firmware.\n"});

  // A module that moved, but not to the file's version.
  emulators::Kt70MsmConfig other = flash_test::QuickMsm();
  other.newVersion[1] = 5;
  MsmUpdate v(other);
  v.rig.RunUpdate();
  EXPECT_EQ(v.Count("Was 'v4.2.17', is now 'v4.5.0', expected 'v4.3.0'"), 1u);
}

struct RadioFailure {
  const char* name;
  void (*configure)(emulators::Kt70MsmConfig&);
  std::vector<std::string> lines;                          // in this order in the log
  int radiolink::MsmUploadTimings::*unanswered = nullptr;  // the upload's wait the MSM leaves to run out
};

// Each failure is a test of its own: a whole update under a thread sanitizer
// on a loaded machine takes several seconds.
const RadioFailure kRadioFailures[] = {
    {"four refusals", [](auto& c) { c.refusals = 4; }, {"\tWriting MSM flash complete: Failed Image Update Confirm"}},
    {"a failed verify",
     [](auto& c) { c.verifyMismatch = true; },
     {"\tWriting MSM flash complete: MSM replied Failure in image verify cnf",
      "Verify FAIL: Correct image type: 0; Correct image length: 1000; Mismatched CRC: expected "}},
    {"a failed commit", [](auto& c) { c.commitCause = 0xBEEF; }, {"\tWriting MSM flash complete: Commit fail"}},
    {"a failed commit with its flag",
     [](auto& c) {
       c.commitCause = 0x12;
       c.commitFailureFlag = 1;
     },
     {"\tWriting MSM flash complete: Commit fail", "Commit Fail: Cause=0x00000012, ItemID=7, SubItemID=1, FieldID=2"}},
    {"a wrong block number",
     [](auto& c) { c.wrongNumberAtBlock = 2; },
     {"\tWriting MSM flash complete: Failed image block download confirm"}},
    {"silence after six sends of a block",
     [](auto& c) { c.silentBlock = 3; },
     {"\tWriting MSM flash complete: Timeout waiting for MSM reply"},
     &radiolink::MsmUploadTimings::blockConfirmMs},
};

class MsmUpdateRadioFailure : public testing::TestWithParam<RadioFailure> {};

TEST_P(MsmUpdateRadioFailure, EndsWithTheCodesTextAndTheRadioRestored) {
  const RadioFailure& c = GetParam();
  emulators::Kt70MsmConfig msm = flash_test::QuickMsm();
  c.configure(msm);
  MsmUpdate u(msm);
  // Silence is waited for with a short wait.
  if (c.unanswered != nullptr) ShortenReplyWaits(u.rig.updater(), {c.unanswered});
  u.rig.RunUpdate();
  // Each expected line starts a log line (the verify text goes on with
  // the CRCs).
  std::vector<std::string> expected = {"Writing MSM flash"};
  for (const std::string& line : c.lines) expected.push_back(line);
  expected.insert(expected.end(), {"Sent close channel request to MSM", "Reverting radio baudrate",
                                   "Resetting radio... waiting for it to restart"});
  EXPECT_TRUE(u.PlainLogHasInOrder(expected));
  EXPECT_EQ(u.rig.view().Failures(),
            std::vector<std::string>{"The following failure(s) occurred during the operation:\n  * Unable to "
                                     "program the MSM firwmare.\n"});
  EXPECT_FALSE(u.rig.updater().MsmUpdateOk());
  EXPECT_EQ(u.Count("MSM detected"), 1u) << "no version check after a failed upload";
  u.ExpectRadioRestored();
}

INSTANTIATE_TEST_SUITE_P(RadioSide, MsmUpdateRadioFailure, testing::ValuesIn(kRadioFailures),
                         [](const testing::TestParamInfo<RadioFailure>& info) {
                           return testing_support::ParamName(info.param.name);
                         });

TEST(MsmUpdate, AnEmptyMsmImageSendsNothingToTheModule) {
  MsmUpdate u(flash_test::QuickMsm(), Bytes{});
  u.rig.RunUpdate();
  // The release is refused as it is read, before the radio is asked for anything.
  EXPECT_EQ(u.Count("WARNING: MSM Flash binary section is invalid, too short, 13 bytes"), 1u);
  EXPECT_EQ(u.Count("Error verifying the MSM firmware section."), 1u);
  const auto messages = u.rig.device().MsmMessages();
  EXPECT_EQ(std::count_if(messages.begin(), messages.end(), [](const Bytes& m) { return !m.empty() && m[0] == 0xFF; }),
            0);
  EXPECT_FALSE(u.rig.view().HasLine("Need to change baud from 9600 to 125000"));
  u.ExpectRadioRestored();
}

TEST(MsmUpdate, AnMsmThatDoesNotAnswerTheLink) {
  emulators::Kt70MsmConfig msm = flash_test::QuickMsm();
  msm.linkAnswers = 1;  // Start reads the version over the link; then the MSM falls silent
  MsmUpdate u(msm);
  ShortenReplyWaits(u.rig.appLayer(), {&AppLayerTimings::linkConfirmTimeoutMs});
  u.rig.RunUpdate();
  EXPECT_TRUE(
      u.PlainLogHasInOrder({" - MSM firmware", "Initialising", "Unable to establish communication with the MSM.",
                            "Could not establish connection with the MSM.", "Sent close channel request to MSM",
                            "Reverting radio baudrate"}));
  EXPECT_EQ(u.Count("Writing MSM flash"), 0u);
  u.ExpectRadioRestored();
}

TEST(MsmUpdate, AnMsmSilentAtStartIsAQuestion) {
  emulators::Kt70MsmConfig msm = flash_test::QuickMsm();
  msm.linkAnswers = 0;
  const std::string question =
      "Unable to communicate with MSM.  Continue anyway?\nNOTE: If this persists, try power-cycling the radio before "
      "re-trying.";
  {
    MsmUpdate u(msm);
    ShortenReplyWaits(u.rig.appLayer(), {&AppLayerTimings::linkConfirmTimeoutMs});
    u.dialogs.ExpectMessage(question, platform::DialogResult::No, "Failed to talk to MSM");
    u.rig.RunUpdate();
    EXPECT_TRUE(u.rig.view().LogHasInOrder({"MSM detected", "ERROR: Unable to communicate with MSM",
                                            "Radio MSM Firmware: ", "==================================="}));
    EXPECT_FALSE(u.rig.view().HasLine("Read ZEB file requested..."));
    EXPECT_FALSE(u.rig.device().MsmChannelOpen());
  }
  {
    // Yes goes on; the module stays silent, so the MSM half cannot link.
    MsmUpdate u(msm);
    ShortenReplyWaits(u.rig.appLayer(), {&AppLayerTimings::linkConfirmTimeoutMs});
    u.dialogs.ExpectMessage(question, platform::DialogResult::Yes, "Failed to talk to MSM");
    u.rig.RunUpdate();
    EXPECT_EQ(u.Count("Could not establish connection with the MSM."), 1u);
    u.ExpectRadioRestored();
  }
}

TEST(MsmUpdate, ARadioRefusingTheFastRateIsUpdatedAtNineThousandSixHundred) {
  MsmUpdate u;
  u.rig.device().SetApplicationSilent(0x3B, true);
  ShortenReplyWaits(u.rig.radio(), {&TRadioTimeouts::command});
  u.rig.RunUpdate();
  EXPECT_TRUE(u.rig.view().LogHasInOrder({"Need to change baud from 9600 to 125000",
                                          "Unable to increase radio baudrate. Continuing at default baud-rate?",
                                          "MSM firmware successfully updated to v4.3.0"}));
  EXPECT_EQ(u.rig.device().MsmImage(), kMsmImage);
}

TEST(MsmUpdate, ANewerModuleIsDowngradedOnlyAfterTheWarning) {
  const std::string warning =
      "Downgrading MSM, first back up the current radio configuration and re-write it to the radio once MSM firmware "
      "flashing is complete";
  {
    MsmUpdate u(flash_test::QuickMsm(), kMsmImage, "v4.1.9");
    u.dialogs.ExpectMessage(warning, platform::DialogResult::Cancel);
    u.rig.RunUpdate();
    EXPECT_TRUE(u.rig.view().HasLine("Cancel update"));
    EXPECT_FALSE(u.rig.view().HasLine("Initialising"));
  }
  {
    // The patch number does not count: v4.2.0 against the module's v4.2.17.
    emulators::Kt70MsmConfig msm = flash_test::QuickMsm();
    msm.newVersion[1] = 2;
    MsmUpdate u(msm, kMsmImage, "v4.2.0");
    u.rig.RunUpdate();
    EXPECT_TRUE(u.rig.view().HasLine("MSM firmware successfully updated to v4.2.0"));
  }
}

TEST(MsmUpdate, ACancelWithUploadStatusesQueuedRunsTheEndOnce) {
  emulators::Kt70MsmConfig msm = flash_test::QuickMsm();
  msm.silentBlock = 4;
  MsmUpdate u(msm);
  // The radio has just restarted when the run ends: leaving programming mode
  // goes unanswered.
  ShortenReplyWaits(u.rig.radio(), {&TRadioTimeouts::exitProgMode});
  u.rig.updater().Start();
  ASSERT_TRUE(WaitUntil([&] { return u.rig.view().HasLine("Setup, numBlocks = 5"); }, std::chrono::seconds(20)));
  // Statuses the upload posts after the cancel, and late ones of its own
  // codes, must not pass for the worker's events 10 and 12.
  u.rig.updater().Cancel();
  for (uintptr_t code : {12u, 13u, 20u, 21u}) u.rig.updater().OnMsmUpdateStatus(code, 0);
  ASSERT_TRUE(u.rig.updater().WaitWorkerEnded(20000));
  EXPECT_EQ(u.Count("Reverting radio baudrate"), 1u);
  EXPECT_EQ(u.Count("Resetting radio... waiting for it to restart"), 1u);
  EXPECT_EQ(u.Count("MSM detected"), 1u) << "no version check";
  EXPECT_FALSE(u.rig.updater().MsmUpdateOk());
  u.ExpectRadioRestored();
}

TEST(MsmUpdate, ACancelDuringTheRestartWaitAfterTheControllerHalfStartsNoMsmHalf) {
  MsmUpdate u(flash_test::QuickMsm(), kMsmImage, "v4.3.0", kDsPicImage);
  // No control head on the back port answers the rate's probe.
  ShortenReplyWaits(u.rig.radio(), {&TRadioTimeouts::headRate});
  flashupdate::UpdateTimings timings = flash_test::ShortTimings();
  timings.radioRestartMs = 20000;
  u.rig.updater().SetTimings(timings);
  u.rig.updater().Start();
  ASSERT_TRUE(
      WaitUntil([&] { return u.rig.view().HasLine("Waiting for radio to reset..."); }, std::chrono::seconds(20)));
  const auto before = std::chrono::steady_clock::now();
  u.rig.updater().Cancel();
  ASSERT_TRUE(u.rig.updater().WaitWorkerEnded(20000));
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10)) << "the wait ends at once";
  EXPECT_FALSE(u.rig.view().HasLine("Initialising"));
  EXPECT_EQ(u.rig.device().WrittenBlocks(), kDsPicImage);
  EXPECT_TRUE(u.rig.device().MsmMessages().size() <= 2u) << "only Start's link set-up";
  u.ExpectRadioRestored();
}

}  // namespace
