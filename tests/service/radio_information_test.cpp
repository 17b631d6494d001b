// The radio information conversation against the emulated radio over a
// pseudo-terminal: every field, each failure that closes the window, the MSM
// check, and the Radio Info command's handling of the port.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "LinkTestSupport.h"
#include "RadioTestSupport.h"
#include "ScriptedDialogs.h"
#include "emulators/EmulatedMsm.h"
#include "emulators/EmulatedRadio.h"
#include "image/EEbuffer.h"
#include "link/AppLayer.h"
#include "link/Radio.h"
#include "link/RadioInfo.h"
#include "link/RadioSession.h"
#include "service/RadioInformation.h"

namespace {

using emulators::FaultSwitch;
using emulators::ReplyFault;
using platform::DialogIcon;
using platform::DialogResult;
using service::RadioInformation;
using service::RadioInformationTexts;
using testing_support::ScriptedDialogs;
using testing_support::ShortenReplyWaits;

// Session host that points the session at the pseudo-terminal's port number with a 9600 maximum
// rate. It records the latest text set for each panel so tests can read it back.
class QuietHost : public radiolink::SessionHost {
 public:
  std::map<radiolink::SessionPanel, std::string> panels;
  int ComPort() const override { return link_test::PortOnPty<emulators::EmulatedRadio>::kPortNumber; }
  int MaxLinkRate() const override { return 9600; }
  void SetPanelText(radiolink::SessionPanel panel, const std::string& text) override { panels[panel] = text; }
};

// Writes a 12-byte access stamp: eight filler bytes 1 through 8, then the 32-bit time, low byte
// first. A time of 0xFFFFFFFF is the empty stamp that the window shows as "-".
void PokeStamp(emulators::EmulatedRadio& device, uint16_t address, uint32_t time) {
  device.Poke(address,
              {1, 2, 3, 4, 5, 6, 7, 8, uint8_t(time), uint8_t(time >> 8), uint8_t(time >> 16), uint8_t(time >> 24)});
}

// The information window's conversation on a port that leads to `Device`.
template <typename Device>
struct InfoRig {
  // Settle delays are zeroed and the shared reply timeouts applied, so conversations run without
  // waits. Both stamps start empty, so only tests that poke a time see a date. The pseudo-terminal
  // opens last, once the emulated device is configured.
  InfoRig() {
    radio_.SetTimeouts(radio_test::ReplyTimeouts());
    radiolink::SessionTimings timings;
    timings.settleAfterProgMode = 0;
    session_.SetTimings(timings);
    service::RadioInformationTimings infoTimings;
    infoTimings.settleAfterProgMode = 0;
    info_.SetTimings(infoTimings);
    device().SetSerialNumber("EMU0000001");
    device().SetTypeText("KT30 UHF");
    PokeStamp(device(), 2200, 0xFFFFFFFF);
    PokeStamp(device(), 2212, 0xFFFFFFFF);
    EXPECT_TRUE(pty_.Open());
  }

  Device& device() { return pty_.device(); }
  // The commands the radio received, in order (low 6 bits).
  std::vector<uint8_t> Commands() {
    std::vector<uint8_t> commands;
    for (const auto& r : device().Requests()) commands.push_back(r.command);
    return commands;
  }
  // Returns the second payload byte of every 0x11 request, in order, which are the MSM
  // sub-commands the radio received.
  std::vector<uint8_t> MsmSubCommands() {
    std::vector<uint8_t> sub;
    for (const auto& r : device().Requests())
      if (r.command == 0x11) sub.push_back(r.payload.at(1));
    return sub;
  }

  // Members are built in declaration order. The pty and image come before radio_, which uses both,
  // and session_ and info_ follow everything they take references to. Moving a member above what
  // it uses would hand it an unconstructed object.
  link_test::PortOnPty<Device> pty_;
  image::EEbuffer image_{0x20000};
  TRadio radio_{&image_, pty_.port()};
  TES_AppLayer appLayer_{&radio_};
  TradioInfo connectedRadio_;
  QuietHost host_;
  radiolink::RadioSession session_{pty_.port(), radio_, connectedRadio_, appLayer_, host_};
  RadioInformation info_{radio_, session_, connectedRadio_};
};

class RadioInfo : public ::testing::Test, protected InfoRig<emulators::EmulatedRadio> {};

// The six MAC bytes come back reversed: 01..06 shows as 06:05:04:03:02:01. Version {3, 7, 'b'}
// shows as "v3.07b" with the minor number zero-padded, and the word at 28 gives PCB revision "0C".
// The stamp at 2212 set to 0 fills lastRead, while the empty stamp at 2200 leaves lastWrite "-".
TEST_F(RadioInfo, EveryFieldShowsWhatTheRadioSaysAndProgrammingModeIsLeft) {
  device().SetMacAddress({0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
  device().SetVersion({3, 7, 'b', 0, ""});
  device().SetHardwareInfo({2, 6});
  device().Poke(28, {0x0C, 0x00});
  PokeStamp(device(), 2212, 0);
  ScriptedDialogs dialogs;
  RadioInformationTexts texts;
  ASSERT_TRUE(info_.Gather(texts));
  EXPECT_EQ(texts.radioType, "KT30 UHF");
  EXPECT_EQ(texts.serialNumber, "EMU0000001");
  EXPECT_EQ(texts.macAddress, "06:05:04:03:02:01");
  EXPECT_EQ(texts.firmware, "v3.07b");
  EXPECT_EQ(texts.eeInfo, "128kB, format v2 (supports v6)");
  EXPECT_EQ(texts.productId, "3900");
  EXPECT_EQ(texts.pcbRevision, "0C");
  EXPECT_EQ(texts.lastRead, service::AccessStampText(0)) << "0 is a time, not an empty stamp";
  EXPECT_NE(texts.lastRead, "-");
  EXPECT_EQ(texts.lastWrite, "-");
  EXPECT_TRUE(dialogs.Prompts().empty());
  EXPECT_FALSE(device().InProgMode());
  // 0x3F is the last command sent, because programming mode is left at the end of gathering.
  EXPECT_EQ(Commands().back(), 0x3F);
  EXPECT_TRUE(MsmSubCommands().empty()) << "a radio without the MSM option never gets the MSM command";
}

TEST_F(RadioInfo, AnUnansweredEepromQueryShowsTheDefaults) {
  // Identification asks once; the window's own query is the second.
  ShortenReplyWaits(radio_, {&TRadioTimeouts::command});
  device().SetFault(0x07, FaultSwitch{ReplyFault::Silent, {}, -1, 1});
  ScriptedDialogs dialogs;
  RadioInformationTexts texts;
  // Only the window's own EEPROM query goes unanswered. The EEPROM text falls back to the 64 kB,
  // v1 defaults, and Gather still succeeds with the type read earlier.
  ASSERT_TRUE(info_.Gather(texts));
  EXPECT_EQ(texts.eeInfo, "64kB, format v1 (supports v1)");
  EXPECT_EQ(texts.radioType, "KT30 UHF");
}

TEST_F(RadioInfo, SerialNumbersEndAtTheFirstZeroOrErasedByte) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::string shown;
  };
  // Twenty erased bytes show "see radio label", and twenty non-zero bytes show all twenty.
  // Otherwise the text stops at the first 0 or 0xFF, even when more characters follow, as in "AB".
  const std::vector<Case> cases = {
      {std::vector<uint8_t>(20, 0xFF), "see radio label"},
      {std::vector<uint8_t>(20, 'A'), std::string(20, 'A')},  // unterminated: all 20
      {{'S',  'N',  '1',  0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       "SN1"},
      {{'A',  'B',  0,    'C',  0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       "AB"},
  };
  for (const Case& c : cases) {
    // The same rig is reused, and each case overwrites all 20 bytes, so no earlier case's text
    // survives.
    device().Poke(960, c.bytes);
    ScriptedDialogs dialogs;
    RadioInformationTexts texts;
    ASSERT_TRUE(info_.Gather(texts));
    EXPECT_EQ(texts.serialNumber, c.shown);
  }
}

TEST_F(RadioInfo, UnansweredDetailsShowTheirPlaceholders) {
  ShortenReplyWaits(radio_, {&TRadioTimeouts::command});
  // A silent 0x0D leaves the MAC as question marks. The failing 0x02 read loses only the last-read
  // stamp, so lastRead is "-" while lastWrite still shows 86400 and Gather succeeds.
  device().SetFault(0x0D, {ReplyFault::Silent});
  // A stamp read that fails half way: the product id and PCB revision words
  // come first, then the six words of the last-read stamp.
  PokeStamp(device(), 2212, 1000);
  PokeStamp(device(), 2200, 86400);
  device().SetFault(0x02, FaultSwitch{ReplyFault::Silent, {}, 1, 2 + 3});
  ScriptedDialogs dialogs;
  RadioInformationTexts texts;
  ASSERT_TRUE(info_.Gather(texts));
  EXPECT_EQ(texts.macAddress, "??:??:??:??:??:??");
  EXPECT_EQ(texts.lastRead, "-");
  EXPECT_EQ(texts.lastWrite, service::AccessStampText(86400));
}

TEST_F(RadioInfo, AShortMacReplyIsNotAnAddress) {
  // A three-byte reply is not six bytes, so the MAC falls back to the placeholder.
  device().OverrideReply(0x0D, {1, 2, 3});
  ScriptedDialogs dialogs;
  RadioInformationTexts texts;
  ASSERT_TRUE(info_.Gather(texts));
  EXPECT_EQ(texts.macAddress, "??:??:??:??:??:??");
}

TEST_F(RadioInfo, ASixteenCharacterTypeTextWithoutTerminatorIsShownWhole) {
  // Sixteen characters with no terminator fill the whole type field and are kept intact.
  device().OverrideReply(0x3A, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P'});
  ScriptedDialogs dialogs;
  RadioInformationTexts texts;
  ASSERT_TRUE(info_.Gather(texts));
  EXPECT_EQ(texts.radioType, "ABCDEFGHIJKLMNOP");
}

// Each failure that closes the window: its message and caption, programming
// mode left without waiting for the radio, and the fields filled before it.
TEST(RadioInfoFailures, EachFailureIsAnnouncedAndClosesTheWindow) {
  struct Case {
    uint8_t command;
    std::string text;
    std::string caption;
  };
  // Each case silences one command in a fresh rig. Gather returns false after exactly one warning
  // with that text and caption. Type and serial stay "-", and 0x3F is still the last command. A
  // silent 0x39 is tried five times before giving up.
  const std::vector<Case> cases = {
      {0x39, "Unable to communicate with radio (Prog Mode).", "Read radio"},
      {0x02, "Radio Response Timeout Reading Product ID", "Radio Info"},
      {0x3A, "Unable to read from radio", "Read Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    InfoRig<emulators::EmulatedRadio> rig;
    ShortenReplyWaits(rig.radio_, {&TRadioTimeouts::command});
    rig.device().SetFault(c.command, {ReplyFault::Silent});
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(c.text, DialogResult::Ok, c.caption);
    RadioInformationTexts texts;
    EXPECT_FALSE(rig.info_.Gather(texts));
    ASSERT_EQ(dialogs.Prompts().size(), 1u);
    EXPECT_EQ(dialogs.Prompts()[0].icon, DialogIcon::Warning);
    EXPECT_EQ(texts.radioType, "-");
    EXPECT_EQ(texts.serialNumber, "-");
    const std::vector<uint8_t> commands = rig.Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), 0x3F) << "programming mode is left";
    if (c.command == 0x39) {
      EXPECT_EQ(std::count(commands.begin(), commands.end(), 0x39), 5) << "five attempts";
    }
  }
}

TEST_F(RadioInfo, AnUnexpectedRadioNamesItsTypeAndOptions) {
  // An unknown product id makes Gather fail, and the message shows the id as four hex digits and
  // the options as two.
  device().SetProductId(0x1234);
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Unexpected radio type or options.\n(Type = 1234, Options = 00)", DialogResult::Ok,
                        "Radio Info");
  RadioInformationTexts texts;
  EXPECT_FALSE(info_.Gather(texts));
}

class RadioInfoMsm : public ::testing::Test, protected InfoRig<emulators::EmulatedMsm> {
 protected:
  // Option byte 0x01 marks the MSM as fitted, which makes the window send 0x11 sub-commands after
  // identification.
  RadioInfoMsm() { device().SetOptions(0x01); }
};

// An answering MSM gets sub-commands 1 then 2, the P25 message is shown and Gather returns false.
// The MSM channel is closed, programming mode is left, and the filled fields are not cleared.
TEST_F(RadioInfoMsm, ARadioWithAnAnsweringMsmIsSentToTheP25ProgrammerAndTheChannelClosed) {
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Radio has an MSM P25 Module installed.\n\rPlease use the ZYL KT70 Series P25 Programmer.",
                        DialogResult::Ok, "Radio Info");
  RadioInformationTexts texts;
  EXPECT_FALSE(info_.Gather(texts));
  EXPECT_EQ(texts.radioType, "KT30 UHF") << "the fields stay filled";
  EXPECT_EQ(MsmSubCommands(), (std::vector<uint8_t>{1, 2}));
  EXPECT_FALSE(device().MsmChannelOpen());
  EXPECT_EQ(Commands().back(), 0x3F);
}

// When the MSM never confirms the link, the same two sub-commands go out and the channel is still
// closed. No message is shown, and Gather returns true, so the window stays open.
TEST_F(RadioInfoMsm, AnMsmThatDoesNotAnswerTheLinkLeavesTheWindowOpen) {
  ShortenReplyWaits(appLayer_, {&AppLayerTimings::linkConfirmTimeoutMs});
  device().SetMsmFault(emulators::MsmFault::Silent);
  ScriptedDialogs dialogs;
  RadioInformationTexts texts;
  EXPECT_TRUE(info_.Gather(texts));
  EXPECT_EQ(MsmSubCommands(), (std::vector<uint8_t>{1, 2}));
  EXPECT_FALSE(device().MsmChannelOpen());
}

// The command around the window: the port is closed on every path past
// opening it; a port that does not open stops the command.
TEST_F(RadioInfo, TheCommandClosesThePortOnEveryPathPastOpeningIt) {
  // Each pass starts with the port closed. The show callback runs only when poll returns true, yet
  // the port ends closed and the port panel is set either way.
  for (const bool pollOk : {false, true}) {
    pty_.port().Close();
    int shown = 0;
    service::RunRadioInfoCommand(
        pty_.port(), session_, [&] { return pollOk; }, [&] { ++shown; });
    EXPECT_EQ(shown, pollOk ? 1 : 0);
    EXPECT_FALSE(pty_.port().IsOpen());
    EXPECT_EQ(host_.panels[radiolink::SessionPanel::Port], "COM3");
  }
  host_.panels.clear();
  ASSERT_TRUE(pty_.Open());
  bool polled = false;
  // The assignment expression yields true, so the poll both records that it ran and succeeds. The
  // port was already open, and it is still closed afterwards.
  service::RunRadioInfoCommand(
      pty_.port(), session_, [&] { return polled = true; }, [] {});
  EXPECT_TRUE(polled) << "an open port is used as it is";
  EXPECT_FALSE(pty_.port().IsOpen());
}

// The stamp texts against GNU date under several time zones.
TEST(AccessStampText, MatchesGnuDateInSeveralTimeZones) {
  // Saves the current TZ, including whether it was set at all, so the end of the test can restore
  // it for later tests.
  const char* previous = std::getenv("TZ");
  const std::string saved = previous ? previous : "";
  // The zones include a DST rule, a half-hour offset with DST and a 45-minute offset. tzset after
  // each setenv makes the local time conversions use the new zone.
  for (const char* zone : {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "ACST-9:30ACDT,M10.1.0,M4.1.0/3", "NPT-5:45"}) {
    setenv("TZ", zone, 1);
    tzset();
    // The times cover the epoch, the end of its first day, a mid value, the largest signed 32-bit
    // value and values past it. The last two show the stamp is read as unsigned.
    for (const uint32_t seconds : {0u, 1u, 86399u, 951782400u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu}) {
      // The expected text comes from the system date command in the same DD-Mon-YYYY HH:MM form.
      const std::string command = "date -d @" + std::to_string(seconds) + " '+%d-%b-%Y %H:%M'";
      FILE* pipe = popen(command.c_str(), "r");
      ASSERT_NE(pipe, nullptr);
      char line[128] = {};
      const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
      pclose(pipe);
      ASSERT_TRUE(read);
      std::string expected = line;
      // fgets keeps the trailing newline, which the stamp text does not have.
      if (!expected.empty() && expected.back() == '\n') expected.pop_back();
      EXPECT_EQ(service::AccessStampText(seconds), expected) << zone << " " << seconds;
    }
  }
  // 0xFFFFFFFF is the empty stamp and yields "-" rather than a date.
  EXPECT_EQ(service::AccessStampText(0xFFFFFFFFu), "-");
  if (previous) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
