// The radio session on its own, against the emulated radio: opening the
// configured port, its caption, and the link-rate changes the transfer
// commands do not reach (the control-head step, a refused restore, a rate
// the PC cannot take), and the rate step the session shares with the flash
// tool.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LinkTestSupport.h"
#include "RadioTestSupport.h"
#include "ScriptedDialogs.h"
#include "emulators/EmulatedRadio.h"
#include "image/EEbuffer.h"
#include "link/AppLayer.h"
#include "link/LinkRateStep.h"
#include "link/Radio.h"
#include "link/RadioInfo.h"
#include "link/RadioSession.h"
#include "platform/LongWait.h"

namespace {

using platform::DialogIcon;
using platform::DialogResult;
using radiolink::RadioSession;
using testing_support::ScriptedDialogs;

class RecordingHost : public radiolink::SessionHost {
 public:
  int comPort = 3;
  int maxRate = 9600;
  std::map<radiolink::SessionPanel, std::string> panels;
  int linkStateChanges = 0;
  int identified = 0;
  // Called on every call that shows something.
  std::function<void()> watch;

  int ComPort() const override { return comPort; }
  int MaxLinkRate() const override { return maxRate; }
  void SetPanelText(radiolink::SessionPanel panel, const std::string& text) override {
    Watch();
    panels[panel] = text;
  }
  void RadioIdentified() override {
    Watch();
    ++identified;
  }
  void LinkStateChanged() override {
    Watch();
    ++linkStateChanges;
  }

 private:
  void Watch() {
    if (watch) watch();
  }
};

// A session on a serial port that leads to an emulated radio, just switched on.
struct SessionRig {
  SessionRig() {
    radio_.SetTimeouts(radio_test::ReplyTimeouts());
    radiolink::SessionTimings timings;
    timings.settleAfterProgMode = 0;
    timings.rateSwitch = 20;
    session_.SetTimings(timings);
  }

  // The rates of every 0x3B request the radio decoded, in order.
  std::vector<uint32_t> RateRequests() {
    std::vector<uint32_t> rates;
    for (const emulators::RadioRequest& r : pty_.device().Requests()) {
      if (r.command != 0x3B) continue;
      rates.push_back((uint32_t(r.payload[1]) << 16) | (uint32_t(r.payload[2]) << 8) | r.payload[3]);
    }
    return rates;
  }

  link_test::PortOnPty<emulators::EmulatedRadio> pty_;
  image::EEbuffer image_{0x20000};
  TRadio radio_{&image_, pty_.port()};
  TES_AppLayer appLayer_{&radio_};
  TradioInfo connectedRadio_;
  RecordingHost host_;
  RadioSession session_{pty_.port(), radio_, connectedRadio_, appLayer_, host_};
};

class Session : public ::testing::Test, protected SessionRig {};

TEST_F(Session, APortThatCannotBeOpenedIsNamedAndTheConfiguredOneOpensAtTheLinkRate) {
  {
    ScriptedDialogs dialogs;
    host_.comPort = 12;
    dialogs.ExpectMessage("Unable to open COM12", DialogResult::Ok, std::string("Error"));
    EXPECT_FALSE(session_.OpenComPort());
    ASSERT_EQ(dialogs.Prompts().size(), 1u);
    EXPECT_EQ(dialogs.Prompts()[0].icon, DialogIcon::Warning);
    EXPECT_FALSE(pty_.port().IsOpen());

    host_.comPort = 3;
    EXPECT_TRUE(session_.OpenComPort());
    EXPECT_EQ(dialogs.Prompts().size(), 1u) << "no prompt when it opens";
  }
  EXPECT_EQ(pty_.port().BaudRate(), 9600u);
  EXPECT_TRUE(host_.panels.empty()) << "opening leaves the caption to the caller";
}

TEST_F(Session, TheCaptionNamesTheConfiguredPortAndReleasingKeepsIt) {
  host_.comPort = 7;
  session_.UpdatePortCaption();
  EXPECT_EQ(host_.panels[radiolink::SessionPanel::Port], "COM7");
  EXPECT_EQ(host_.linkStateChanges, 1) << "the caption follows the link state";
  session_.ClearPortCaption();
  EXPECT_EQ(host_.panels[radiolink::SessionPanel::Port], "");

  host_.comPort = 3;
  ASSERT_TRUE(session_.OpenComPort());
  session_.ReleaseComPort();
  EXPECT_FALSE(pty_.port().IsOpen());
  EXPECT_EQ(host_.panels[radiolink::SessionPanel::Port], "COM3");
}

// Raising the link to the highest rate and bringing it back to 9600. A radio
// link rate reached from a PC rate (115200 -> 125000) is stepped through on
// the way back, so a control head on the line follows.
TEST(SessionLinkRate, TheLinkRateIsRaisedAndRestored) {
  struct Case {
    const char* what;
    int maxRate;
    int refusalsAfterRaise;       // rate requests the radio refuses once the rate is up
    std::vector<uint32_t> rates;  // what the radio received
    bool restored;
    std::vector<std::string> log;
    uint32_t radioRateAtEnd;
  };
  const std::vector<std::string> kHeadLines = {"If a VOK is connected it may not reset correctly",
                                               "Please reset the VOK manually"};
  const Case cases[] = {
      {"radio link rate", 250000, 0, {250000, 9600}, true, {}, 9600},
      {"head step", 115200, 0, {115200, 125000, 9600}, true, {}, 9600},
      // The radio stays at the PC rate, so the reset at 9600 never reaches it.
      {"head step refused",
       115200,
       1,
       {115200, 125000},
       false,
       {kHeadLines[0], kHeadLines[1], "Unable to reset radio baudrate"},
       115200},
      {"reset refused", 250000, 1, {250000, 9600}, false, {"Unable to reset radio baudrate"}, 250000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionRig s;
    ASSERT_TRUE(s.pty_.Open());
    s.host_.maxRate = c.maxRate;

    ASSERT_TRUE(s.session_.IncreaseBaudRate());
    EXPECT_EQ(s.session_.LinkSpeed, c.maxRate);
    EXPECT_EQ(s.pty_.port().BaudRate(), static_cast<uint32_t>(c.maxRate));
    EXPECT_EQ(s.host_.panels[radiolink::SessionPanel::Port], "COM3");

    if (c.refusalsAfterRaise != 0) {
      s.pty_.device().SetFault(0x3B, {emulators::ReplyFault::Nack, {}, c.refusalsAfterRaise});
    }
    std::vector<std::string> log;
    EXPECT_EQ(s.session_.RestoreBaudRate([&log](const std::string& line) { log.push_back(line); }), c.restored);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(s.RateRequests(), c.rates);
    EXPECT_EQ(s.session_.LinkSpeed, 9600);
    EXPECT_EQ(s.pty_.port().BaudRate(), 9600u);
    EXPECT_EQ(s.pty_.device().DeviceBaudRate(), c.radioRateAtEnd);
  }
}

// The radio hears of a rate change first and answers at the old rate; the PC
// follows after the pause only when it should, and whoever asked sees the
// answer while the PC still runs at the old rate.
TEST(LinkRateStep, TheRadioAnswersAtTheOldRateAndThePcFollows) {
  struct Case {
    const char* what;
    uint32_t lineRate;  // where the line runs before the change
    bool toStartRate;   // false: raised to 250000
    bool refused;
    bool portFollows;
    uint32_t portRateAtEnd;
    uint32_t radioRateAtEnd;
  };
  const Case cases[] = {
      {"raise", 9600, false, false, true, 250000, 250000},
      {"raise refused: the PC stays", 9600, false, true, false, 9600, 9600},
      {"return", 250000, true, false, true, 9600, 9600},
      // A radio that kept quiet may have switched all the same.
      {"return refused: the PC goes back anyway", 250000, true, true, true, 9600, 250000},
  };
  constexpr int kWaitMs = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionRig s;
    ASSERT_TRUE(s.pty_.Open());
    const radiolink::LinkRateStep step(s.pty_.port(), s.radio_, kWaitMs);
    if (c.lineRate != 9600) {
      ASSERT_TRUE(step.Raise(c.lineRate).portFollowed);
    }
    if (c.refused) s.pty_.device().SetFault(0x3B, {emulators::ReplyFault::Nack, {}, 1});

    std::vector<std::pair<bool, uint32_t>> answers;  // the answer, and the PC's rate when it came
    const auto answered = [&](bool confirmed) { answers.emplace_back(confirmed, s.pty_.port().BaudRate()); };
    const auto began = std::chrono::steady_clock::now();
    const radiolink::RateChange change =
        c.toStartRate ? step.ReturnToStartRate(answered) : step.Raise(250000, answered);
    const auto took = std::chrono::steady_clock::now() - began;

    EXPECT_EQ(change.radioConfirmed, !c.refused);
    EXPECT_EQ(change.portFollowed, c.portFollows);
    const std::vector<std::pair<bool, uint32_t>> expected = {{!c.refused, c.lineRate}};
    EXPECT_EQ(answers, expected);
    if (c.portFollows) {
      EXPECT_GE(took, std::chrono::milliseconds(kWaitMs)) << "the radio gets its time to switch";
    }
    EXPECT_EQ(s.pty_.port().BaudRate(), c.portRateAtEnd);
    EXPECT_EQ(s.pty_.device().DeviceBaudRate(), c.radioRateAtEnd);
  }
}

// Before the return to 9600 a line at a PC rate paired with one of the
// radio's own link rates moves to that link rate, so a control head follows
// the radio down; only a line that got there (or needed nothing) says so.
TEST(LinkRateStep, TheHeadStepMovesOnlyAPairedPcRate) {
  using radiolink::HeadStep;
  struct Case {
    const char* what;
    uint32_t lineRate;
    bool refused;
    bool portClosed;
    HeadStep step;
    uint32_t rateAfter;
    std::vector<uint32_t> requests;  // what the radio received for the step
  };
  const Case cases[] = {
      {"at the start rate", 9600, false, false, HeadStep::NotNeeded, 9600, {}},
      {"already at a link rate", 125000, false, false, HeadStep::NotNeeded, 125000, {}},
      {"115200 pairs with 125000", 115200, false, false, HeadStep::Stepped, 125000, {125000}},
      {"230400 pairs with 250000", 230400, false, false, HeadStep::Stepped, 250000, {250000}},
      {"the radio refuses: back to 9600", 115200, true, false, HeadStep::RadioRefused, 9600, {125000}},
      {"a closed port offers no link rate", 115200, false, true, HeadStep::PortLacksCustomRates, 115200, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionRig s;
    ASSERT_TRUE(s.pty_.Open());
    const radiolink::LinkRateStep step(s.pty_.port(), s.radio_, 20);
    if (c.lineRate != 9600) {
      ASSERT_TRUE(step.Raise(c.lineRate).portFollowed);
    }
    if (c.refused) s.pty_.device().SetFault(0x3B, {emulators::ReplyFault::Nack, {}, 1});
    if (c.portClosed) s.pty_.port().Close();
    const size_t before = s.RateRequests().size();

    const radiolink::HeadStepResult head = step.StepForHead(c.lineRate);

    EXPECT_EQ(head.step, c.step);
    EXPECT_EQ(head.rate, c.rateAfter);
    EXPECT_EQ(head.HeadFollows(), c.step == HeadStep::NotNeeded || c.step == HeadStep::Stepped);
    const std::vector<uint32_t> all = s.RateRequests();
    EXPECT_EQ(std::vector<uint32_t>(all.begin() + static_cast<long>(before), all.end()), c.requests);
    if (!c.portClosed) {
      EXPECT_EQ(s.pty_.port().BaudRate(), c.rateAfter);
    }
  }
}

// The handshake, the EEPROM information, the link-rate changes and the MSM
// probe ask the radio only inside the long wait, which a GUI program runs on
// a thread of its own, and show what they learnt on the caller's thread once
// it has ended.
TEST_F(Session, TheRadioIsAskedInsideTheLongWaitAndTheAnswersShownAfterIt) {
  pty_.device().SetSerialNumber("WAIT-0001");
  ASSERT_TRUE(pty_.Open());
  ASSERT_TRUE(radio_.EnterProgMode());
  host_.maxRate = 250000;

  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> waiting{false};
  std::vector<std::string> waits;
  size_t requestsInside = 0;
  int shownInside = 0;
  host_.watch = [&] {
    if (waiting || std::this_thread::get_id() != caller) ++shownInside;
  };
  const size_t requestsBefore = pty_.device().Requests().size();
  struct RunnerScope {
    explicit RunnerScope(platform::LongWaitRunner runner) : previous(platform::SetLongWaitRunner(std::move(runner))) {}
    ~RunnerScope() { platform::SetLongWaitRunner(previous); }
    platform::LongWaitRunner previous;
  } runner([&](const std::string& what, const std::function<void()>& work) {
    waits.push_back(what);
    // Every request gets its reply before the work goes on, so the radio
    // has seen it by the time the work ends.
    const size_t before = pty_.device().Requests().size();
    waiting = true;
    std::thread(work).join();
    waiting = false;
    requestsInside += pty_.device().Requests().size() - before;
  });

  std::string error;
  ASSERT_TRUE(session_.IdentifyRadio(error)) << error;
  EXPECT_TRUE(session_.ReadRadioEeInfo());
  EXPECT_TRUE(session_.IncreaseBaudRate());
  std::array<uint8_t, 3> msm{};
  EXPECT_FALSE(session_.DetectMsmModule(msm));
  EXPECT_TRUE(session_.RestoreBaudRate({}));

  EXPECT_EQ(waits, std::vector<std::string>(5, radiolink::kWaitingForRadioText));
  EXPECT_EQ(requestsInside, pty_.device().Requests().size() - requestsBefore);
  EXPECT_EQ(shownInside, 0);
  EXPECT_EQ(host_.panels[radiolink::SessionPanel::Serial], "S/N: WAIT-0001");
  EXPECT_EQ(host_.panels[radiolink::SessionPanel::Port], "COM3");
  EXPECT_EQ(host_.identified, 1);
  EXPECT_EQ(session_.LinkSpeed, 9600);
}

TEST_F(Session, ARateThePcCannotTakeIsNotOfferedToTheRadio) {
  ASSERT_TRUE(pty_.Open());
  host_.maxRate = 0;
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Unable to set PC serial port baud-rate.\nPlease try configuring a lower max baud-rate.",
                        DialogResult::Ok, std::string("Set baudrate"));
  EXPECT_FALSE(session_.IncreaseBaudRate());
  EXPECT_TRUE(RateRequests().empty());
  EXPECT_EQ(session_.LinkSpeed, 9600);
  EXPECT_EQ(pty_.port().BaudRate(), 9600u);
}

// A MAC address that cannot be read empties its panel at once, whether or not
// the caller shows the texts afterwards.
TEST_F(Session, AMacAddressThatCannotBeReadEmptiesItsPanel) {
  ASSERT_TRUE(pty_.Open());
  ASSERT_TRUE(session_.ReadMacText());
  session_.ShowSerialMacText();
  ASSERT_NE(host_.panels[radiolink::SessionPanel::Mac], radiolink::kNoMacText);

  pty_.port().Close();
  EXPECT_FALSE(session_.ReadMacText());
  EXPECT_EQ(session_.MacText, radiolink::kNoMacText);
  EXPECT_EQ(host_.panels[radiolink::SessionPanel::Mac], radiolink::kNoMacText);
}

}  // namespace
