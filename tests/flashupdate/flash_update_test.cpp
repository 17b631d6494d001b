// A whole controller update through the updater against the emulated KT70:
// Start, the image choice, the bootloader connect, the rate, erase, every
// block, the rate back, verify and run; then the faults and cancels.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "ScriptedDialogs.h"
#include "UpdaterRig.h"

namespace {

using flash_test::Bytes;
using flash_test::Kt70Rig;
using testing_support::KeepReplyWaits;
using testing_support::ScriptedDialogs;
using testing_support::ShortenReplyWaits;
using testing_support::WaitUntil;

// Blocks are 400 bytes, as the 400 * kBlocks image of the paced cancel test shows, so 1200 bytes
// make three.
const Bytes kImage = flash_test::Pattern(1200, 3);  // three blocks

// Keeps, in the order sent, every command whose first byte is 0x0A, the bootloader's rate command
// silenced in the refused-rate case. Empty commands are skipped before c[0] is read.
std::vector<std::vector<uint8_t>> RateCommands(const std::vector<std::vector<uint8_t>>& commands) {
  std::vector<std::vector<uint8_t>> rates;
  for (const auto& c : commands) {
    if (!c.empty() && c[0] == 0x0A) rates.push_back(c);
  }
  return rates;
}

// Start reads the radio's versions, the scripted open dialog picks the release, and AcceptChoice
// takes the proposed defaults, so RunUpdate drives the whole dsPIC path without a person.
TEST(FlashUpdate, ControllerFirmwareEndToEnd) {
  Kt70Rig rig;
  // No control head on the back port answers the rate's probe.
  ShortenReplyWaits(rig.radio(), {&TRadioTimeouts::headRate});
  ScriptedDialogs dialogs;
  // Release returns the path of a release file that holds the image and names v2.05, and the open
  // dialog is scripted to return it.
  const std::string file = rig.Release(kImage, "v2.05");
  dialogs.ExpectOpenFile(file);
  rig.AcceptChoice();

  rig.RunUpdate();

  // The release's v2.05 is newer than the radio's v2.04, so the dsPIC half is proposed ticked. A
  // radio that reports no MSM leaves that half disabled.
  EXPECT_EQ(rig.defaults().dsPicRadio, "v2.04");
  EXPECT_EQ(rig.defaults().dsPicFile, "v2.05");
  EXPECT_TRUE(rig.defaults().dsPicTicked);
  EXPECT_FALSE(rig.defaults().msmEnabled) << "the MSM half is not offered";

  EXPECT_TRUE(rig.view().LogHasInOrder({
      "Radio: KT70",
      "Radio dsPIC Firmware: v2.04",
      "No MSM detected",
      "Radio MSM Firmware: ",
      "Read ZEB file requested...",
      "About to update:",
      " - dsPIC firmware",
      "Initialising connection to radio bootloader...",
      "Connected to radio bootloader",
      "Bootloader: v1.7",
      "Setting baud-rate to 57600",
      "Set dsPIC baud-rate OK",
      "Changed COM-port baud-rate OK",
      "Erasing dsPIC flash: OK",
      "Writing commenced...",
      "Started writing...",
      "Write complete OK",
      "Restoring default baud-rate: OK",
      "Verify 1 ...",
      "Verify 2 ...",
      "Resetting radio from bootloader",
      "===================================",
  }));
  EXPECT_TRUE(rig.view().Failures().empty());
  const auto captions = rig.view().Captions();
  EXPECT_NE(std::find(captions.begin(), captions.end(), "Updated dsPIC flash OK"), captions.end());

  // The emulator holds the image, runs it and answers at 9600 again.
  EXPECT_EQ(rig.device().WrittenBlocks(), kImage);
  EXPECT_EQ(rig.device().EraseCount(), 1);
  // The run gets no reply: the radio may take it in after the update has ended.
  EXPECT_TRUE(WaitUntil([&] { return rig.device().RunCount() == 1; }));
  EXPECT_TRUE(rig.device().ApplicationValid());
  // Two rate commands in order. The two bytes after 0x0A, low byte first, are 0xE100 = 57600, the
  // raised rate logged above, and then 0x2580 = 9600, the default put back.
  EXPECT_EQ(RateCommands(rig.device().Commands()),
            (std::vector<std::vector<uint8_t>>{{0x0A, 0x00, 0xE1}, {0x0A, 0x80, 0x25}}));
  EXPECT_TRUE(rig.updater().DsPicWriteOk());
  EXPECT_TRUE(rig.updater().DsPicVerifyOk());
  // After a good update the updater is back at 9600 with the port closed, Start enabled again and
  // Cancel disabled.
  EXPECT_EQ(rig.updater().CurrentBaud(), 9600u);
  EXPECT_FALSE(rig.port().IsOpen());
  EXPECT_TRUE(rig.view().Controls().start);
  EXPECT_FALSE(rig.view().Controls().cancel);
  // v2.04 to v2.05: the calibration format was upgraded first.
  EXPECT_EQ(rig.device().EepromWrites(), (std::map<uint16_t, uint8_t>{{0x001F, 2}}));
  // Waits until the run command has taken the radio out of its bootloader and into the new
  // application.
  EXPECT_TRUE(WaitUntil([&] { return !rig.device().InBootloader(); }));
}

// An image that names its version is reported by the radio once it runs, so
// the next Start sees it up to date; one that names none leaves the old
// version standing.
TEST(FlashUpdate, TheEmulatedRadioReportsTheVersionOfTheImageItRuns) {
  using Emulator = emulators::DspicBootloaderEmulator;
  const std::string mark = Emulator::kVersionMarker;
  // Builds a three-block image with the given text placed at byte 500, where the emulator's
  // version search must find it.
  auto image = [](const std::string& text) {
    Bytes bytes = flash_test::Pattern(1200, 3);
    std::copy(text.begin(), text.end(), bytes.begin() + 500);
    return bytes;
  };
  struct Case {
    std::string text;
    std::optional<std::string> version;
  };
  // The marker must be followed at once by "v", the major number, a dot and two minor digits.
  // "v12.31 more" keeps only "v12.31", while "v2.5", a missing "v" or a missing marker give no
  // version.
  const Case cases[] = {{mark + "v2.05", "v2.05"},
                        {mark + "v12.31 more", "v12.31"},
                        {mark + "v2.5", std::nullopt},
                        {mark + "2.05", std::nullopt},
                        {"KT70 v2.05", std::nullopt}};
  for (const Case& c : cases) {
    const auto found = Emulator::ImageVersion(image(c.text));
    // Only the version text is compared here; the parsed numbers are checked once, just below.
    EXPECT_EQ(found ? std::optional<std::string>(found->text) : std::nullopt, c.version) << c.text;
  }
  const auto parts = Emulator::ImageVersion(image(mark + "v12.31"));
  ASSERT_TRUE(parts.has_value());
  EXPECT_EQ(parts->major, 12);
  EXPECT_EQ(parts->minor, 31);

  Kt70Rig rig;
  // No control head on the back port answers the rate's probe.
  ShortenReplyWaits(rig.radio(), {&TRadioTimeouts::headRate});
  ScriptedDialogs dialogs;
  const std::string file = rig.Release(image(mark + "v2.05"), "v2.05");
  dialogs.ExpectOpenFile(file);
  rig.AcceptChoice();
  // Before the update the emulated radio still reports its own v2.04.
  EXPECT_EQ(rig.device().Identity().versionText, "v2.04");
  rig.RunUpdate();
  EXPECT_TRUE(rig.device().ApplicationValid());
  const emulators::Kt70Identity now = rig.device().Identity();
  // The running image's "v2.05" is reported both as text and as numbers, with the minor "05" read
  // as 5.
  EXPECT_EQ(now.versionText, "v2.05");
  EXPECT_EQ(now.versionMajor, 2);
  EXPECT_EQ(now.versionMinor, 5);
}

// Runs an update whose Start is answered from `dialogs`, choosing the
// dialog's defaults.
void StartAndWait(Kt70Rig& rig) {
  rig.AcceptChoice();
  rig.RunUpdate();
}

// Each case makes the run fail before anything is erased. Every case must end with the same
// one-entry failure report, no run command, and the radio back in its application.
TEST(FlashUpdate, BadInputEndsIdleWithNothingFlashed) {
  struct Case {
    const char* what;
    std::function<void(Kt70Rig&, ScriptedDialogs&)> arrange;
    std::vector<std::string> expectedLines;
    std::string failure;
  } cases[] = {
      {"a release file with a spoilt checksum",
       [](Kt70Rig& rig, ScriptedDialogs& dialogs) {
         const std::string file = rig.Release(kImage);
         // Overwrites one byte at offset 40 in place ("r+b" neither truncates nor appends), so the
         // release's checksum no longer matches its contents.
         std::FILE* f = std::fopen(file.c_str(), "r+b");
         std::fseek(f, 40, SEEK_SET);
         std::fputc(0x5A, f);
         std::fclose(f);
         dialogs.ExpectOpenFile(file);
       },
       {"[red] Unable to read data from the file.", "[red] (CRC fail)"},
       "  * Unable to read data from the file.\n"},
      {"a radio of another kind",
       [](Kt70Rig& rig, ScriptedDialogs&) {
         emulators::Kt70Identity id;
         id.typeText = "XY70";
         rig.device().SetApplicationIdentity(id);
       },
       {"Radio: XY70", "[red] Unable to determine the radio type.", "[red] (XY70)"},
       "  * Unable to determine the radio type.\n"},
      {"a foreign MAC address, not to be used",
       [](Kt70Rig& rig, ScriptedDialogs& dialogs) {
         emulators::Kt70Identity id;
         id.mac = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
         rig.device().SetApplicationIdentity(id);
         // The MAC bytes 01..06 appear in reverse order in the question, and answering No aborts
         // the update.
         dialogs.ExpectMessage("MAC address appears to be invalid - 06:05:04:03:02:01\n\rDo you wish to continue?",
                               platform::DialogResult::No, "Read MAC Address");
       },
       {"[red] Invalid MAC address - user abort."},
       "  * Invalid MAC address - user abort.\n"},
      {"no radio that answers, and no recovery wanted",
       [](Kt70Rig& rig, ScriptedDialogs& dialogs) {
         // With the application silent, entering programming mode times out and the recovery
         // question follows; answering No ends the run.
         ShortenReplyWaits(rig.radio(), {&TRadioTimeouts::command, &TRadioTimeouts::exitProgMode});
         rig.device().SetSilent(true);
         dialogs.ExpectMessage(flash_test::kRecoveryQuestion, platform::DialogResult::No, "Read radio type");
       },
       {"[red] Unable to put radio in prog mode."},
       "  * Unable to put radio in prog mode.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh rig for each case, so no case sees another case's radio state.
    Kt70Rig rig;
    {
      ScriptedDialogs dialogs;
      c.arrange(rig, dialogs);
      StartAndWait(rig);
    }
    EXPECT_TRUE(rig.view().LogHasInOrder(c.expectedLines));
    // The failure report is one string: the heading line followed by one "  * " entry per failure.
    EXPECT_EQ(rig.view().Failures(),
              (std::vector<std::string>{"The following failure(s) occurred during the operation:\n" + c.failure}));
    EXPECT_EQ(rig.device().EraseCount(), 0);
    EXPECT_EQ(rig.device().RunCount(), 0);
    EXPECT_TRUE(WaitUntil([&] { return !rig.device().InBootloader(); })) << "the radio runs its application";
    EXPECT_FALSE(rig.port().IsOpen());
    EXPECT_TRUE(rig.view().Controls().start);
  }
}

// Yes accepts the foreign MAC. The radio already runs v2.05, the release's own version, so the
// choice offers nothing and the run ends without erasing.
TEST(FlashUpdate, AForeignMacMayBeAcceptedAndAnEmptyChoiceFlashesNothing) {
  Kt70Rig rig;
  emulators::Kt70Identity id;
  id.mac = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
  id.versionText = "v2.05";
  rig.device().SetApplicationIdentity(id);
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("MAC address appears to be invalid - 06:05:04:03:02:01\n\rDo you wish to continue?",
                        platform::DialogResult::Yes, "Read MAC Address");
  dialogs.ExpectOpenFile(rig.Release(kImage, "v2.05"));
  StartAndWait(rig);
  EXPECT_FALSE(rig.defaults().dsPicTicked) << "the same version is not proposed";
  EXPECT_TRUE(rig.view().LogHasInOrder({"No firmware to update", "==================================="}));
  EXPECT_EQ(rig.device().EraseCount(), 0);
  EXPECT_TRUE(rig.view().Failures().empty());
}

// The first run loses the radio at block 1, so that block's reply wait runs out. The second run
// finds only the bootloader and recovers through it.
TEST(FlashUpdate, ARadioSilentMidWriteIsResetAndThenRecoveredWithTheSameProgram) {
  Kt70Rig rig;
  // The radio left in its bootloader does not answer leaving programming
  // mode, and no control head answers the rate's probe.
  ShortenReplyWaits(rig.prog(), {&flashupdate::DspicBootloaderTimeouts::encryptedBlockMs});
  ShortenReplyWaits(rig.radio(), {&TRadioTimeouts::exitProgMode, &TRadioTimeouts::headRate});
  const std::string file = rig.Release(kImage);
  rig.device().SetSilentAtBlock(1);
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectOpenFile(file);
    StartAndWait(rig);
  }
  EXPECT_TRUE(
      rig.view().LogHasInOrder({"[red] Timeout occurred when writing to the radio.",
                                "[red] Restoring default baud-rate: OK", "[red] Resetting radio from bootloader"}));
  EXPECT_EQ(rig.view().Failures(), (std::vector<std::string>{"The following failure(s) occurred during the operation:\n"
                                                             "  * Timeout occurred when writing to the radio.\n"}));
  EXPECT_TRUE(WaitUntil([&] { return rig.device().RunCount() == 1; })) << "the reset is still sent";
  EXPECT_FALSE(rig.updater().DsPicVerifyOk());
  EXPECT_TRUE(rig.device().InBootloader()) << "a broken image keeps the radio in its bootloader";
  // The last rate command still puts back 9600 even though the write failed.
  EXPECT_EQ(RateCommands(rig.device().Commands()).back(), (std::vector<uint8_t>{0x0A, 0x80, 0x25}));

  // Start again: no programming mode, the recovery question, the update.
  rig.device().SetSilentAtBlock(-1);
  KeepReplyWaits(rig.prog());
  ShortenReplyWaits(rig.radio(), {&TRadioTimeouts::command, &TRadioTimeouts::headRate});
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(flash_test::kRecoveryQuestion, platform::DialogResult::Yes, "Read radio type");
    dialogs.ExpectOpenFile(file);
    rig.RunUpdate();
  }
  EXPECT_TRUE(rig.view().Failures().size() == 1);
  EXPECT_TRUE(rig.updater().DsPicWriteOk());
  EXPECT_TRUE(rig.updater().DsPicVerifyOk());
  EXPECT_EQ(rig.device().WrittenBlocks(), kImage);
  EXPECT_TRUE(WaitUntil([&] { return !rig.device().InBootloader(); }));
  EXPECT_EQ(rig.updater().RadioDsPicVersion(), "") << "recovery reads no versions and keeps none from before";
}

TEST(FlashUpdate, ARecoveryWhoseBootloaderIsSilentAsksForAPowerCycle) {
  // The application hangs and the bootloader only runs after a power cycle.
  Kt70Rig rig;
  // Until the power cycle neither the application nor the bootloader
  // answers; no control head answers the rate's probe.
  ShortenReplyWaits(rig.radio(), {&TRadioTimeouts::command, &TRadioTimeouts::exitProgMode, &TRadioTimeouts::headRate});
  ShortenReplyWaits(rig.prog(), {&flashupdate::DspicBootloaderTimeouts::readVersionMs});
  // The application leaves commands 0x39 and 0x3F unanswered, so Start falls through to the
  // recovery question.
  for (uint8_t command : {0x39, 0x3F}) rig.device().SetApplicationSilent(command, true);
  const std::string file = rig.Release(kImage);

  // Plays the scripted dialogs. When the power-cycle prompt comes, it restores the bootloader's
  // waits and power-cycles the emulated radio before returning, so the updater reaches the
  // bootloader only after the cycle.
  class PowerCyclingDialogs : public ScriptedDialogs {
   public:
    explicit PowerCyclingDialogs(Kt70Rig& rig) : rig_(rig) {}
    platform::DialogResult Message(const platform::MessageRequest& request) override {
      const platform::DialogResult result = ScriptedDialogs::Message(request);
      if (request.text == "Turn radio off, click OK, then turn radio on again") {
        // Asked on the thread that talks to the bootloader, before the update's worker starts.
        KeepReplyWaits(rig_.prog());
        rig_.device().PowerCycle();
      }
      return result;
    }

   private:
    Kt70Rig& rig_;
  } dialogs(rig);
  dialogs.ExpectMessage(flash_test::kRecoveryQuestion, platform::DialogResult::Yes, "Read radio type");
  dialogs.ExpectOpenFile(file);
  // The expectations are met in this order: the recovery question, the file choice, and then the
  // power-cycle prompt.
  dialogs.ExpectMessage("Turn radio off, click OK, then turn radio on again");
  rig.RunUpdate();

  EXPECT_TRUE(rig.view().Failures().empty());
  EXPECT_TRUE(rig.updater().DsPicVerifyOk());
  EXPECT_EQ(rig.device().WrittenBlocks(), kImage);
}

TEST(FlashUpdate, ConnectAndRateFailuresStillResetTheRadio) {
  using Waits = flashupdate::DspicBootloaderTimeouts;
  // Each case leaves one bootloader wait unanswered. The wait is named by a pointer to its
  // DspicBootloaderTimeouts member and is shortened so the failure comes quickly.
  struct Case {
    const char* what;
    std::function<void(emulators::DspicBootloaderEmulator&)> arrange;
    int Waits::*unanswered;
    std::vector<std::string> failures;
  } cases[] = {
      {"a bootloader that never answers a ping",
       [](emulators::DspicBootloaderEmulator& d) { d.SetNoAck(true); },
       &Waits::pingMs,
       {"Timeout occurred when connecting to the radio.", "Timeout occurred when connecting to the bootloader."}},
      {"a bootloader that refuses the rate",
       [](emulators::DspicBootloaderEmulator& d) { d.SetSilentCommand(0x0A); },
       &Waits::setBaudRateMs,
       {"Failed to set dsPIC baud-rate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kt70Rig rig;
    // The case's wait is shortened on the bootloader side, and the head's probe wait on the radio
    // side.
    ShortenReplyWaits(rig.prog(), {c.unanswered});
    ShortenReplyWaits(rig.radio(), {&TRadioTimeouts::headRate});  // no control head answers the rate's probe
    c.arrange(rig.device());
    ScriptedDialogs dialogs;
    dialogs.ExpectOpenFile(rig.Release(kImage));
    StartAndWait(rig);
    std::string list;
    // Builds the expected bullet list, one "  * " line per failure, in order.
    for (const auto& f : c.failures) list += "  * " + f + "\n";
    EXPECT_EQ(rig.view().Failures(),
              (std::vector<std::string>{"The following failure(s) occurred during the operation:\n" + list}));
    EXPECT_EQ(rig.device().EraseCount(), 0);
    // The reset line may carry the red mark given to lines logged after a failure, so either form
    // is accepted.
    EXPECT_TRUE(rig.view().HasLine("Resetting radio from bootloader") ||
                rig.view().HasLine("[red] Resetting radio from bootloader"));
    EXPECT_TRUE(WaitUntil([&] { return !rig.device().InBootloader(); })) << "the radio runs its application again";
    EXPECT_FALSE(rig.port().IsOpen());
    EXPECT_FALSE(rig.prog().AckWait()) << "later bootloader replies must not be swallowed";
  }
}

// A head that follows the rate is told of each change. The VOK lines fall between the bootloader's
// rate change and the port's, both on the way up and on the way back to 9600.
TEST(FlashUpdate, AControlHeadOnTheBackPortFollowsBothRateChanges) {
  Kt70Rig rig;
  rig.device().SetControlHead(emulators::ControlHead::Follows);
  ScriptedDialogs dialogs;
  dialogs.ExpectOpenFile(rig.Release(kImage));
  StartAndWait(rig);
  EXPECT_TRUE(rig.view().LogHasInOrder({"VOK connection via VOK backport", "Set dsPIC baud-rate OK",
                                        "VOK baud-rate change ok", "Changed COM-port baud-rate OK",
                                        "Restoring default baud-rate: VOK OK", "Restoring default baud-rate: OK"}));
  EXPECT_EQ(rig.device().HeadRate(), 9600u);
  EXPECT_TRUE(rig.updater().DsPicVerifyOk());
  EXPECT_TRUE(rig.view().Failures().empty());
}

// The head is not heard at the new rate, so the updater takes the rate back and the whole write
// runs at 9600. No port change is logged, yet the image is written and verified.
TEST(FlashUpdate, AControlHeadThatIgnoresTheNewRateLeavesEverythingAt9600) {
  Kt70Rig rig;
  rig.device().SetControlHead(emulators::ControlHead::IgnoresNewRate);
  ShortenReplyWaits(rig.radio(), {&TRadioTimeouts::headRate});  // the head leaves the new rate unanswered
  ScriptedDialogs dialogs;
  dialogs.ExpectOpenFile(rig.Release(kImage));
  StartAndWait(rig);
  EXPECT_TRUE(rig.view().LogHasInOrder({"VOK connection via VOK backport", "Set dsPIC baud-rate OK",
                                        "No VOK detected now! restoring old baud-rate", "Erasing dsPIC flash: OK"}));
  EXPECT_FALSE(rig.view().HasLine("Changed COM-port baud-rate OK"));
  EXPECT_EQ(rig.device().EraseCount(), 1);
  EXPECT_EQ(rig.device().HeadRate(), 9600u);
  EXPECT_EQ(rig.device().WrittenBlocks(), kImage);
  EXPECT_TRUE(rig.updater().DsPicVerifyOk());
  EXPECT_TRUE(rig.view().Failures().empty());
}

const std::string kCancelQuestion =
    "Interrupting flashing of radio is not recommended and may result in a radio that cannot be recovered.\nDo you "
    "really want to interrupt flashing of radio?";

// Starts an update and cancels it, confirmed, once `when` holds.
void CancelWhen(Kt70Rig& rig, ScriptedDialogs& dialogs, const std::function<bool()>& when) {
  rig.AcceptChoice();
  rig.updater().Start();
  // Start returns while the worker runs, and the condition has up to ten seconds to reach the
  // phase to be cancelled.
  ASSERT_TRUE(WaitUntil(when, std::chrono::seconds(10)));
  // The confirmation must be scripted before the click, because CancelClicked asks the question
  // and Yes confirms it.
  dialogs.ExpectMessage(kCancelQuestion, platform::DialogResult::Yes, "Cancel");
  rig.updater().CancelClicked();
  // Allows up to 20000 for the worker to end. After that the updater must be idle with the port
  // closed.
  EXPECT_TRUE(rig.updater().WaitWorkerEnded(20000));
  EXPECT_EQ(rig.updater().ControlStateValue(), flashupdate::kStateIdle);
  EXPECT_FALSE(rig.port().IsOpen());
  EXPECT_TRUE(rig.view().HasLine("User requested cancel"));
}

TEST(FlashUpdate, CancelAtTheImageChoiceFlashesNothing) {
  Kt70Rig rig;
  ScriptedDialogs dialogs;
  dialogs.ExpectOpenFile(rig.Release(kImage));
  // A prompt that returns no choice cancels at the image choice. The radio is then neither run nor
  // left in its bootloader.
  rig.updater().SetImageChoicePrompt([](const flashupdate::ImageChoiceDefaults&) { return std::nullopt; });
  rig.updater().Start();
  EXPECT_TRUE(rig.view().LogHasInOrder({"Flashing cancelled", "==================================="}));
  EXPECT_FALSE(rig.port().IsOpen());
  EXPECT_EQ(rig.device().RunCount(), 0);
  EXPECT_TRUE(WaitUntil([&] { return !rig.device().InBootloader(); }));
}

TEST(FlashUpdate, CancelWhileConnectingLeavesTheRadioRunning) {
  Kt70Rig rig;
  ShortenReplyWaits(rig.prog(), {&flashupdate::DspicBootloaderTimeouts::pingMs});
  // The radio waits in its bootloader: leaving programming mode goes unanswered.
  ShortenReplyWaits(rig.radio(), {&TRadioTimeouts::exitProgMode});
  rig.device().SetNoAck(true);
  ScriptedDialogs dialogs;
  dialogs.ExpectOpenFile(rig.Release(kImage));
  // The bootloader has been asked for but has sent no acknowledgement, so the cancel lands while
  // the connect is still trying.
  CancelWhen(rig, dialogs, [&] { return rig.device().AcksSent() == 0 && rig.device().BootRequests() >= 1; });
  EXPECT_TRUE(rig.view().Failures().empty()) << "no time-out after the cancel";
  EXPECT_EQ(rig.device().RunCount(), 0);
  EXPECT_EQ(rig.device().EraseCount(), 0);
  EXPECT_TRUE(WaitUntil([&] { return !rig.device().InBootloader(); }));
}

TEST(FlashUpdate, CancelDuringTheEraseWritesNoBlockAndTheRadioIsRecoverable) {
  auto config = flash_test::Kt70Config();
  // A 150 ms erase gives the condition below time to see the erase begin, so the cancel arrives
  // during it.
  config.eraseTime = std::chrono::milliseconds(150);
  Kt70Rig rig(config);
  // No control head answers the rate's probe; the erased radio waits in its
  // bootloader, where it answers neither leaving nor entering programming mode.
  ShortenReplyWaits(rig.radio(), {&TRadioTimeouts::headRate, &TRadioTimeouts::exitProgMode, &TRadioTimeouts::command});
  const std::string file = rig.Release(kImage);
  {
    ScriptedDialogs dialogs;
    dialogs.ExpectOpenFile(file);
    CancelWhen(rig, dialogs, [&] { return rig.device().EraseCount() == 1; });
  }
  // No block was written and no write began. The radio is still reset and the rate put back to
  // 9600, yet the erased flash keeps the radio in its bootloader.
  EXPECT_EQ(rig.device().BlockCount(), 0);
  EXPECT_FALSE(rig.view().HasLine("Writing commenced..."));
  EXPECT_TRUE(WaitUntil([&] { return rig.device().RunCount() == 1; }))
      << "the radio is still reset out of its bootloader";
  EXPECT_EQ(RateCommands(rig.device().Commands()).back(), (std::vector<uint8_t>{0x0A, 0x80, 0x25}));
  EXPECT_TRUE(rig.device().InBootloader()) << "an erased radio waits in its bootloader";

  // The recovery path then writes the whole image into the erased radio.
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage(flash_test::kRecoveryQuestion, platform::DialogResult::Yes, "Read radio type");
  dialogs.ExpectOpenFile(file);
  rig.RunUpdate();
  EXPECT_TRUE(rig.updater().DsPicVerifyOk());
  EXPECT_TRUE(WaitUntil([&] { return !rig.device().InBootloader(); }));
}

TEST(FlashUpdate, CancelDuringTheWriteStopsAtTheNextBlockAndResetsTheRadio) {
  constexpr int kBlocks = 16;
  Kt70Rig rig(flash_test::Kt70Config(kBlocks));
  // No control head answers the rate's probe; the radio, left in its
  // bootloader by the broken write, does not answer leaving programming mode.
  ShortenReplyWaits(rig.radio(), {&TRadioTimeouts::headRate, &TRadioTimeouts::exitProgMode});
  rig.device().SetPacing(true);  // blocks take their line time
  ScriptedDialogs dialogs;
  // Sixteen blocks of 400 bytes, so a cancel after the second block leaves most of them still to
  // send.
  dialogs.ExpectOpenFile(rig.Release(flash_test::Pattern(400 * kBlocks, 5)));
  CancelWhen(rig, dialogs, [&] { return rig.device().BlockCount() >= 2; });
  EXPECT_TRUE(rig.view().LogHasInOrder(
      {"Started writing...", "Write cancelled", "Restoring default baud-rate: OK", "Resetting radio from bootloader"}));
  EXPECT_FALSE(rig.view().HasLine("Verify 1 ..."));
  // The write stops short of all 16 blocks, and the verify never starts.
  EXPECT_LT(rig.device().BlockCount(), kBlocks);
  EXPECT_TRUE(WaitUntil([&] { return rig.device().RunCount() == 1; }));
  EXPECT_TRUE(rig.view().Failures().empty());
}

TEST(FlashUpdate, AStatusCountsOnlyInThePhaseWhoseOperationPostsIt) {
  // Statuses share their numbers with events: 2 is "write ended" and
  // "connected", 12 "upload started" and "wait for the restart". Posted while
  // connecting, neither may act as the event of the same number.
  Kt70Rig rig;
  ShortenReplyWaits(rig.prog(), {&flashupdate::DspicBootloaderTimeouts::pingMs});
  // With no acknowledgement, the worker stays in its connect phase until the ping wait runs out.
  rig.device().SetNoAck(true);
  ScriptedDialogs dialogs;
  dialogs.ExpectOpenFile(rig.Release(kImage));
  rig.AcceptChoice();
  rig.updater().Start();
  ASSERT_TRUE(WaitUntil([&] { return rig.device().BootRequests() >= 1; }));
  // These statuses are posted while the worker is still connecting, and none may count as one of
  // its events.
  for (uintptr_t status : {2u, 12u, 1u, 0u}) rig.updater().OnMsmUpdateStatus(status, 0);
  EXPECT_TRUE(rig.updater().WaitWorkerEnded(20000));
  EXPECT_FALSE(rig.view().HasLine("Connected to radio bootloader"));
  EXPECT_FALSE(rig.view().HasLine("Write complete OK"));
  // The connect ends by its own timeout instead, logged as two red lines.
  EXPECT_TRUE(rig.view().LogHasInOrder({"[red] Timeout while attempting to connect to radio bootloader",
                                        "[red] Timeout occurred when connecting to the bootloader."}));
}

TEST(FlashUpdate, AControlHeadThatKeepsTheRaisedRateIsAFailureAndTheRadioIsStillReset) {
  Kt70Rig rig;
  rig.device().SetControlHead(emulators::ControlHead::StaysRaised);
  // The head at the raised rate answers nothing more, and the radio, reset
  // through it, does not answer leaving programming mode as it restarts.
  ShortenReplyWaits(rig.radio(), {&TRadioTimeouts::headRate, &TRadioTimeouts::exitProgMode});
  // The run goes out at the raised rate and must have crossed the line
  // before the port drops to 9600, however busy the machine.
  flashupdate::UpdateTimings timings = flash_test::ShortTimings();
  timings.afterRunMs = 400;
  rig.updater().SetTimings(timings);
  ScriptedDialogs dialogs;
  dialogs.ExpectOpenFile(rig.Release(kImage));
  StartAndWait(rig);
  // The head's failure to come back is the only failure, and it stops the run before the verify.
  EXPECT_EQ(rig.view().Failures(), (std::vector<std::string>{"The following failure(s) occurred during the operation:\n"
                                                             "  * Restoring default baud-rate: VOK fail\n"}));
  EXPECT_FALSE(rig.view().HasLine("Verify 1 ...")) << "no verify after the failure";
  EXPECT_TRUE(WaitUntil([&] { return rig.device().RunCount() == 1; }))
      << "the reset reaches the radio through the head";
  // The updater's own rate is back at 9600 despite the head staying raised.
  EXPECT_EQ(rig.updater().CurrentBaud(), 9600u);
  EXPECT_TRUE(WaitUntil([&] { return !rig.device().InBootloader(); }));
}

TEST(FlashUpdate, APortThatCannotBeOpenedEndsAtOnce) {
  Kt70Rig rig;
  flashupdate::FlashPortSettings settings;
  settings.portNumber = 7;  // linked to nothing
  rig.updater().SetPortSettings(settings);
  ScriptedDialogs dialogs;
  StartAndWait(rig);
  // The run ends at the failed open: one log line, an empty caption, the port panel showing COM7
  // and Start enabled, and nothing sent to the radio.
  EXPECT_EQ(rig.view().Log(), (std::vector<std::string>{"Unable to open serial port"}));
  EXPECT_EQ(rig.view().Captions().back(), "");
  EXPECT_EQ(rig.view().Panel(flashupdate::kPanelPort), "COM7");
  EXPECT_TRUE(rig.view().Controls().start);
  EXPECT_TRUE(rig.device().ApplicationCommands().empty());
}

}  // namespace
