// The Align command up to the window: poll, identification, the calibration
// copy, the offline offer, the P25 refusal and the preparation's refusal,
// each closing the port when the window does not open.

#include <string>

#include "AlignTestSupport.h"
#include "emulators/StandaloneRadio.h"
#include "service/AlignLaunch.h"

namespace align_test {
namespace {

using platform::DialogResult;

// Drives LaunchAlignment with stub steps. Each step's result comes from a member flag the test
// sets, and releasePort counts its calls and really closes the pty port.
class AlignLaunch : public AlignOnPty {
 protected:
  service::AlignLaunchSteps Steps() {
    service::AlignLaunchSteps steps;
    // Opening succeeds just when the fixture's port is already open, so every later launch in a
    // test reopens it first.
    steps.openPort = [this] { return port().IsOpen(); };
    steps.pollRadio = [this] { return pollOk_; };
    // The error text is filled only on failure; it appears inside the offline offer's question.
    steps.identify = [this](std::string& error) {
      if (!identifyOk_) error = "Radio Response Timeout Reading Product ID";
      return identifyOk_;
    };
    steps.readEeInfo = [this] { return eeInfoOk_; };
    steps.detectMsm = [this] { return msm_; };
    steps.releasePort = [this] {
      ++releasedByLaunch_;
      port().Close();
    };
    // Waits do nothing, so the tests never sleep.
    steps.wait = [](int) {};
    return steps;
  }

  // info_ is the identified radio's record and configInfo_ the configuration's; which one the
  // launch uses depends on the path the test takes.
  bool Launch() { return service::LaunchAlignment(Steps(), session(), image(), info_, configInfo_, form()); }

  bool pollOk_ = true, identifyOk_ = true, eeInfoOk_ = true, msm_ = false;
  int releasedByLaunch_ = 0;
  TradioInfo configInfo_;
};

TEST_F(AlignLaunch, CopiesTheRadiosCalibration) {
  // A last argument of 0 keeps the P25 refusal out; the refusal test uses 0x01 there.
  info_.Set(0x3900, kUhfHigh25W, 0);
  std::vector<uint8_t> low(32), high(96);
  for (size_t i = 0; i < low.size(); ++i) low[i] = static_cast<uint8_t>(i + 1);
  for (size_t i = 0; i < high.size(); ++i) high[i] = static_cast<uint8_t>(0x80 + i);
  low[28] = 3;  // older layout
  low[29] = 0;
  // Bytes 28 and 29 hold 3 and 0 here, and the form later reports layout 3.
  device().Poke(0, low);
  device().Poke(900, high);
  device().Poke(110, {0x42});
  device().SetChannel(4);
  const Requests sent = Sent([&] { EXPECT_TRUE(Launch()); });
  // The calibration is read in 16-byte blocks: two from 0 and six from 900 (0x0384) up to 0x03D4.
  // Byte 110 (0x6E) follows, and then two more requests, the last carrying channel 4.
  EXPECT_EQ(sent, (Requests{{0x03, 0x00, 0x00},
                            {0x03, 0x00, 0x10},
                            {0x03, 0x03, 0x84},
                            {0x03, 0x03, 0x94},
                            {0x03, 0x03, 0xA4},
                            {0x03, 0x03, 0xB4},
                            {0x03, 0x03, 0xC4},
                            {0x03, 0x03, 0xD4},
                            {0x01, 0x00, 0x6E},
                            {0x04},
                            {0x24, 0x00, 0x04}}));
  // Image byte 5 is 6 because each low byte was poked as its index plus 1.
  EXPECT_EQ(ImageByte(5), 6);
  // 995 is the last of the 96 bytes poked at 900, and it is copied too, although the calibration
  // area ends at 994.
  EXPECT_EQ(ImageByte(995), static_cast<uint8_t>(0x80 + 95));
  EXPECT_EQ(ImageByte(110), 0x42);
  EXPECT_FALSE(form().OfflineMode());
  EXPECT_EQ(form().CalibrationLayout(), 3);
  // On success the port stays open for the window and the launch releases nothing.
  EXPECT_TRUE(port().IsOpen());
  EXPECT_EQ(releasedByLaunch_, 0);
}

TEST_F(AlignLaunch, PollCancelledLeavesProgrammingMode) {
  pollOk_ = false;
  // A cancelled poll sends only {0x3F} before the port is released.
  EXPECT_EQ(Sent([&] { EXPECT_FALSE(Launch()); }), (Requests{{0x3F}}));
  EXPECT_EQ(releasedByLaunch_, 1);
}

TEST_F(AlignLaunch, OfflineOffer) {
  const std::string question =
      "\nError retrieving radio calibration.\nRadio Response Timeout Reading Product ID\nContinue in offline mode?";
  identifyOk_ = false;
  // Cancel declines offline mode, so the launch fails and releases the port.
  dialogs_.ExpectMessage(question, DialogResult::Cancel, "Comms Error");
  EXPECT_FALSE(Launch());
  EXPECT_EQ(releasedByLaunch_, 1);

  // Offline after a failed identification: band and power come from the
  // configuration, not from a record nobody filled.
  ASSERT_TRUE(port().Open(link_test::PortOnPty<emulators::EmulatedRadio>::kPortNumber, 9600));
  info_.Set(0x3900, kUhfHigh25W, 0);
  // The radio record says UHF high and the configuration says VHF. Offline uses VHF band 1 and
  // writes the first VHF default, 10880, at 900, without a single request.
  configInfo_.Set(0x3900, kVhf25W, 0);
  dialogs_.ExpectMessage(question, DialogResult::Ok, "Comms Error");
  EXPECT_TRUE(Sent([&] { EXPECT_TRUE(Launch()); }).empty());
  EXPECT_TRUE(form().OfflineMode());
  EXPECT_EQ(form().AlignBandIndex(), 1);
  EXPECT_EQ(image().ReadWord(900, false), 10880);

  // Identified, but its EEPROM information is not supported: the radio's own
  // record stands.
  ASSERT_TRUE(port().Open(link_test::PortOnPty<emulators::EmulatedRadio>::kPortNumber, 9600));
  // This time identification succeeds but the EEPROM information is refused. The same offer comes
  // with a different reason, and accepting it keeps UHF high, band 3.
  identifyOk_ = true;
  eeInfoOk_ = false;
  dialogs_.ExpectMessage(
      "\nError retrieving radio calibration.\nConfiguration format not compatible.\nContinue in offline mode?",
      DialogResult::Ok, "Comms Error");
  EXPECT_TRUE(Launch());
  EXPECT_EQ(form().AlignBandIndex(), 3);
}

TEST_F(AlignLaunch, RefusalsCloseThePort) {
  info_.Set(0x3900, kUhfHigh25W, 0);
  // The fault on 0x03 requests makes the calibration copy fail.
  device().SetFault(0x03, {emulators::ReplyFault::Nack, {}, -1});
  dialogs_.ExpectMessage("Error reading radio calibration.", DialogResult::Ok, "Comms Error");
  EXPECT_FALSE(Launch());
  EXPECT_EQ(releasedByLaunch_, 1);
  device().ClearFaults();

  ASSERT_TRUE(port().Open(link_test::PortOnPty<emulators::EmulatedRadio>::kPortNumber, 9600));
  // A record flag of 0x01 brings the P25 refusal; the next block gets the same refusal from
  // detection through msm_.
  info_.Set(0x3900, kUhfHigh25W, 0x01);
  dialogs_.ExpectMessage("Radio has an MSM P25 Module installed, please use the ZYL KT70 Series P25 Programmer.",
                         DialogResult::Ok, "P25 Not Supported");
  EXPECT_FALSE(Launch());
  EXPECT_EQ(releasedByLaunch_, 2);

  ASSERT_TRUE(port().Open(link_test::PortOnPty<emulators::EmulatedRadio>::kPortNumber, 9600));
  info_.Set(0x3900, kUhfHigh25W, 0);
  msm_ = true;
  dialogs_.ExpectMessage("Radio has an MSM P25 Module installed, please use the ZYL KT70 Series P25 Programmer.",
                         DialogResult::Ok, "P25 Not Supported");
  EXPECT_FALSE(Launch());
  msm_ = false;

  // Stored alignment frequencies that are not valid.
  ASSERT_TRUE(port().Open(link_test::PortOnPty<emulators::EmulatedRadio>::kPortNumber, 9600));
  // Layout 4 in bytes 28 and 29 makes the stored frequencies count, and 37000 after 38160
  // descends, so the preparation refuses.
  device().Poke(28, {4, 0});
  StoreAlignFrequencies({36000, 38160, 37000, 41600});
  dialogs_.ExpectMessage(service::kInvalidCalFrequencies, DialogResult::Ok, "Alignment");
  EXPECT_FALSE(Launch());
  EXPECT_FALSE(port().IsOpen());
  // Four releases in all: the copy failure, two P25 refusals and the preparation's refusal.
  EXPECT_EQ(releasedByLaunch_, 4);
}

TEST_F(AlignLaunch, WarningOffersFieldService) {
  dialogs_.ExpectMessage(service::kAlignWarningText, DialogResult::Yes, "Alignment");
  // Yes chooses field service instead, so the function returns true.
  EXPECT_TRUE(service::AskFieldServiceInstead());
  dialogs_.ExpectMessage(service::kAlignWarningText, DialogResult::No, "Alignment");
  EXPECT_FALSE(service::AskFieldServiceInstead());
  // The warning offers exactly the Yes and No buttons.
  EXPECT_EQ(dialogs_.Prompts().back().buttons, platform::kButtonYes | platform::kButtonNo);
}

}  // namespace
}  // namespace align_test

namespace align_test {
namespace {

// The README's try-out radio aligns online: its calibration is complete and
// its alignment frequencies are valid for its band.
TEST_F(AlignOnPty, TheStandaloneRadioHasAPlausibleCalibration) {
  // The loader fills memory with the standalone radio's image, or error with its reason.
  std::vector<uint8_t> memory;
  std::string error;
  ASSERT_TRUE(emulators::LoadStandaloneImage({}, memory, error)) << error;
  device().Poke(0, memory);
  // Byte 950 of that image is passed as the radio type.
  UseRadio(memory[950], 4);
  EXPECT_EQ(form().PrepareCalibration(), "");
  EXPECT_EQ(form().CalibrationLayout(), 4);
  EXPECT_EQ(form().AlignFrequencies(), (std::array<uint16_t, 4>{36000, 38160, 40320, 41600}));
  form().FormShow();
  EXPECT_EQ(form().UpDownPosition(980), 2);
  EXPECT_EQ(form().UpDownPosition(936), 0);
  // The scale word at 942 shows "--", as after ResetDefaultScales in the online test.
  EXPECT_EQ(form().EditText(942), "--");
}

}  // namespace
}  // namespace align_test
