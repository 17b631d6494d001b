// Read Radio against a radio that misbehaves: each case ends the way the
// user needs (a report, the working image as it was, the radio out of
// programming mode and the port closed), or completes when it should.
#include <functional>

#include "TransferFixture.h"

namespace transfer_test {
namespace {

using platform::DialogResult;
using shell::StatusPanel;
using testing_support::ShortenReplyWaits;

// Failure texts shared by several rows of the tables below.
const std::string kTimeoutFailure = "Timeout occurred while reading from the radio";
const std::string kMsmFailure = "Radio has an MSM P25 Module installed, please use the ZYL KT70 Series P25 Programmer.";

// One row of the read-fault table. arrange prepares the emulated radio, the scripted dialogs or
// the progress fake before the read starts. completes says whether the working image must end
// equal to the radio's, failures gives the expected report list in order, and radioHearsExit says
// whether the radio can still receive the programming-mode exit at the end.
struct FaultCase {
  const char* name;
  std::function<void(TransferTest&, emulators::EmulatedRadio&, testing_support::ScriptedDialogs&, FakeProgress&)>
      arrange;
  bool completes;                     // the working image becomes the radio's
  std::vector<std::string> failures;  // the report's list; empty: no report
  bool radioHearsExit = true;         // false: the line is gone before the end
};

class ReadFaults : public TransferTest, public ::testing::WithParamInterface<FaultCase> {};

// Every row runs one read of a 0x20000-byte image. Whatever ends it, the shared checks require a
// closed port, link speed back at 9600, a "Resetting radio" log line, COM3 in the port panel, and
// a progress window that was not closed before the end.
TEST_P(ReadFaults, EndAsTheUserNeeds) {
  const FaultCase& c = GetParam();
  const std::vector<uint8_t> radioImage = MakeConfigImage(0x20000, 7);
  LoadRadio(radioImage);
  const std::vector<uint8_t> before = Working();
  c.arrange(*this, device(), dialogs_, *progress_);
  // A report is expected only when the row lists failures, and it must list them in the given
  // order.
  if (!c.failures.empty()) dialogs_.ExpectMessage(FailureReport(c.failures), DialogResult::Ok, "Operation Failed");

  engine().btnReadRadio_Click();

  if (c.completes) {
    EXPECT_EQ(Working(), radioImage);
  } else {
    EXPECT_EQ(WithoutIdentity(Working()), WithoutIdentity(before)) << "the working image is unchanged";
  }
  if (c.failures.empty()) {
    EXPECT_TRUE(progress_->reports.empty());
  }
  // Every end goes through EndTransfer.
  EXPECT_FALSE(port_->IsOpen());
  EXPECT_EQ(engine().Connection().LinkSpeed, 9600);
  EXPECT_TRUE(progress_->HasLine("Resetting radio"));
  EXPECT_EQ(host_.panels[StatusPanel::Port], "COM3");
  // The exit checks apply only while the line is still up: the last request must be 0x3F, and the
  // radio must be out of programming mode at 9600 baud.
  if (c.radioHearsExit) {
    EXPECT_FALSE(device().InProgMode());
    EXPECT_EQ(RequestCommands().back(), 0x3F) << "the radio was told to leave programming mode";
    EXPECT_EQ(device().DeviceBaudRate(), 9600u);
  }
  EXPECT_FALSE(progress_->closedBeforeEnd);
}

// Block request 0x30 going unanswered five times still completes the read, while the sixth silence
// ends it with the timeout report. Shortened readBytes waits keep each lost reply from costing the
// full wait.
const FaultCase kReadFaults[] = {
    {"BlockDroppedFiveTimes",
     [](auto& test, auto& radio, auto&, auto&) {
       ShortenReplyWaits(test.radio(), {&TRadioTimeouts::readBytes});
       radio.SetFault(0x30, {emulators::ReplyFault::Silent, {}, 5});
     },
     true,
     {}},
    {"BlockDroppedSixTimes",
     [](auto& test, auto& radio, auto&, auto&) {
       ShortenReplyWaits(test.radio(), {&TRadioTimeouts::readBytes});
       radio.SetFault(0x30, {emulators::ReplyFault::Silent, {}, 6});
     },
     false,
     {kTimeoutFailure}},
    // A reply that comes after the request's time-out, or a reply sent twice,
    // arrives while the program already waits for the retry or the next
    // block: it must not be taken for that one's answer.
    {"BlockReplyLate",
     [](auto& test, auto& radio, auto&, auto&) {
       ShortenReplyWaits(test.radio(), {&TRadioTimeouts::readBytes});
       radio.SetFault(0x30, {emulators::ReplyFault::Late, std::chrono::milliseconds(700), 1});
     },
     true,
     {}},
    {"BlockRepliesSentTwice",
     [](auto&, auto& radio, auto&, auto&) {
       // Three replies arrive twice, and no reply is lost, so the waits are left at full length.
       radio.SetFault(0x30, {emulators::ReplyFault::Twice, {}, 3});
     },
     true,
     {}},
    {"BlockReplyForAnotherAddress",
     [](auto& test, auto& radio, auto&, auto&) {
       ShortenReplyWaits(test.radio(), {&TRadioTimeouts::readBytes});
       // A reply that echoes another address, or carries too many bytes, is never taken as the
       // answer. It runs out the wait like silence, and the read ends with the timeout report.
       radio.SetDataFault(0x30, emulators::DataFault::WrongAddress);
     },
     false,
     {kTimeoutFailure}},
    {"BlockReplyWithTooManyBytes",
     [](auto& test, auto& radio, auto&, auto&) {
       ShortenReplyWaits(test.radio(), {&TRadioTimeouts::readBytes});
       radio.SetDataFault(0x30, emulators::DataFault::WrongCount);
     },
     false,
     {kTimeoutFailure}},
    {"RateChangeRefusedContinueAtDefault",
     [](auto&, auto& radio, auto& dialogs, auto&) {
       // Request 0x3B is refused once, and a box asks whether to go on at the default rate. OK
       // lets the read complete. Cancel, in the next row, ends it with a report naming the 250000
       // rate.
       radio.SetFault(0x3B, {emulators::ReplyFault::Nack, {}, 1});
       dialogs.ExpectMessage("Unable to increase radio baudrate.\nContinue at default baud-rate?", DialogResult::Ok,
                             "Set baudrate");
     },
     true,
     {}},
    {"RateChangeRefusedCancel",
     [](auto&, auto& radio, auto& dialogs, auto&) {
       radio.SetFault(0x3B, {emulators::ReplyFault::Nack, {}, 1});
       dialogs.ExpectMessage("Unable to increase radio baudrate.\nContinue at default baud-rate?", DialogResult::Cancel,
                             "Set baudrate");
     },
     false,
     {"Unable to increase radio baudrate to 250000"}},
    {"RadioWithMsm", [](auto&, auto& radio, auto&, auto&) { radio.SetOptions(0x01); }, false, {kMsmFailure}},
    {"IncompatibleConfigurationFormat",
     [](auto&, auto& radio, auto&, auto&) { radio.Poke(44, {7}); },
     false,
     {"Radio config version (v7) is incompatible with programmer config version (v6).\r\nPlease upgrade your "
      "programmer."}},
    {"HangUpDuringTheTransfer",
     [](auto& test, auto& radio, auto&, auto& progress) {
       // The reads before the hang-up are answered: only from the hang-up on
       // do the waits run out.
       progress.onMessage = [&test, &radio](FakeProgress& p) {
         // Runs on every progress message. Once the position reaches 0x4000 it shortens the read,
         // command and exit waits and hangs the radio up; the IsHungUp check makes this happen
         // only once. The exit request cannot reach a hung-up radio, so radioHearsExit is false.
         if (p.position >= 0x4000 && !radio.IsHungUp()) {
           ShortenReplyWaits(test.radio(),
                             {&TRadioTimeouts::readBytes, &TRadioTimeouts::command, &TRadioTimeouts::exitProgMode});
           radio.HangUp();
         }
       };
     },
     false,
     {kTimeoutFailure},
     false},
};

// Each instance is named after its row's name field.
INSTANTIATE_TEST_SUITE_P(Table, ReadFaults, ::testing::ValuesIn(kReadFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Presses Cancel once, on the first progress message at or past half the maximum. A maximum of 0
// or 1 is skipped. A full read would send 0x20000 / 128 = 1024 block requests, so fewer than 1024
// shows the read stopped early, and it still ends with the exit request and a closed port.
TEST_F(TransferTest, CancelAtHalfWayEndsTheReadCleanly) {
  const std::vector<uint8_t> radioImage = MakeConfigImage(0x20000, 8);
  LoadRadio(radioImage);
  const std::vector<uint8_t> before = Working();
  bool cancelled = false;
  progress_->onMessage = [&cancelled](FakeProgress& p) {
    if (!cancelled && p.maximum > 1 && p.position >= p.maximum / 2) {
      p.PressCancel();
      cancelled = true;
    }
  };
  engine().btnReadRadio_Click();
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(WithoutIdentity(Working()), WithoutIdentity(before));
  EXPECT_TRUE(progress_->reports.empty());
  EXPECT_EQ(progress_->messages.back(), "Operation cancelled");
  EXPECT_TRUE(progress_->HasLine("Reading from radio cancelled"));
  EXPECT_LT(progress_->position, progress_->maximum);
  const auto commands = RequestCommands();
  EXPECT_LT(std::count(commands.begin(), commands.end(), 0x30), 1024);
  EXPECT_EQ(commands.back(), 0x3F);
  EXPECT_FALSE(port_->IsOpen());
  EXPECT_EQ(engine().Connection().LinkSpeed, 9600);
  EXPECT_EQ(host_.fileNameClears, 1) << "a read's end clears the file name whatever the result";
  EXPECT_FALSE(abort_.IsSet()) << "the worker took the cancel";
}

// Programming-mode request 0x39 gets no reply. It is sent five times in all, the box titled "Read
// radio" appears before any progress window is shown, and the exit 0x3F is still sent and the port
// closed.
TEST_F(TransferTest, NoAnswerToProgrammingMode) {
  ShortenReplyWaits(radio(), {&TRadioTimeouts::command});
  device().SetFault(0x39, {emulators::ReplyFault::Silent});
  dialogs_.ExpectMessage("Unable to communicate with radio (Prog Mode).", DialogResult::Ok, "Read radio");
  engine().btnReadRadio_Click();
  const auto commands = RequestCommands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), 0x39), 5);
  EXPECT_EQ(commands.back(), 0x3F);
  EXPECT_EQ(progress_->shows, 0);
  EXPECT_FALSE(port_->IsOpen());
}

// The radio's EEPROM information is refused before any block request: first the unsupported box,
// then the failure report, in that order.
TEST_F(TransferTest, UnsupportedEepromInformationStopsBeforeTheTransfer) {
  device().SetHardwareInfo({7, 7, 2, 2});
  LoadRadio(MakeConfigImage(0x20000, 9));
  dialogs_.ExpectMessage(
      "Unsupported radio EE info (128kB, current format version 7, supported format version 7)\nUnable to "
      "read/write radio EEPROM.\nPlease upgrade your programmer");
  dialogs_.ExpectMessage(FailureReport({"Configuration format not compatible."}), DialogResult::Ok, "Operation Failed");
  engine().btnReadRadio_Click();
  const auto commands = RequestCommands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), 0x30), 0);
  // A handshake failure leaves the connection as it is.
  EXPECT_TRUE(device().InProgMode());
  EXPECT_TRUE(port_->IsOpen());
}

// A radio that cannot be identified: the reason goes to the log, the report
// says the handshake failed, and the radio is left in programming mode with
// the port open (nothing was raised that must be put back).
struct HandshakeCase {
  const char* name;
  std::function<void(emulators::EmulatedRadio&)> arrange;
  std::string logLine;
  // Pointer to the TRadioTimeouts member to shorten, or nullptr when the radio answers and no wait
  // runs out.
  int TRadioTimeouts::*unanswered = nullptr;  // the wait the radio lets run out, if any
};

class HandshakeFaults : public TransferTest, public ::testing::WithParamInterface<HandshakeCase> {};

TEST_P(HandshakeFaults, EndTheReadButKeepTheConnection) {
  LoadRadio(MakeConfigImage(0x20000, 11));
  // Only the wait that the row lets run out is shortened.
  if (GetParam().unanswered != nullptr) ShortenReplyWaits(radio(), {GetParam().unanswered});
  GetParam().arrange(device());
  const std::vector<uint8_t> before = Working();
  dialogs_.ExpectMessage(FailureReport({"Unable to handshake with the radio."}), DialogResult::Ok, "Operation Failed");
  engine().btnReadRadio_Click();
  // The specific cause appears only in the log, while the box always says the handshake failed. No
  // block read and no rate change is sent, and because the read leaves the port open the test
  // closes it itself.
  EXPECT_TRUE(progress_->HasLine(GetParam().logLine));
  EXPECT_EQ(progress_->runStates.back(), shell::kRunFinished);
  const auto commands = RequestCommands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), 0x30), 0);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), 0x3B), 0);
  EXPECT_TRUE(device().InProgMode());
  EXPECT_TRUE(port_->IsOpen());
  EXPECT_EQ(WithoutIdentity(Working()), WithoutIdentity(before));
  port_->Close();
}

const HandshakeCase kHandshakeFaults[] = {
    {"ProductIdUnanswered", [](auto& radio) { radio.SetFault(0x02, {emulators::ReplyFault::Silent}); },
     "Radio Response Timeout Reading Product ID", &TRadioTimeouts::command},
    {"EepromInformationUnanswered", [](auto& radio) { radio.SetFault(0x07, {emulators::ReplyFault::Silent}); },
     "Radio Response Timeout Reading Configuration Version", &TRadioTimeouts::command},
    {"UnknownProduct", [](auto& radio) { radio.SetProductId(0x1234); },
     "Unexpected radio type or options.\n(Type = 1234, Options = 00)"},
};

INSTANTIATE_TEST_SUITE_P(Table, HandshakeFaults, ::testing::ValuesIn(kHandshakeFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The options byte says nothing of an MSM, but the probe on the MSM channel
// finds one: refused after the rate was raised, which is then put back.
class RadioWithUndeclaredMsm : public TransferTest {
 protected:
  RadioWithUndeclaredMsm() : TransferTest(emulators::EmulatedRadio::k128K, true) {}
};

// The module is refused only after the rate was raised: 0x3B goes out twice, up and back down. The
// module channel is closed, and the radio leaves programming mode at 9600 before the port closes.
TEST_F(RadioWithUndeclaredMsm, IsRefusedAndTheLinkPutBack) {
  LoadRadio(MakeConfigImage(0x20000, 12));
  const std::vector<uint8_t> before = Working();
  dialogs_.ExpectMessage(FailureReport({kMsmFailure}), DialogResult::Ok, "Operation Failed");
  engine().btnReadRadio_Click();
  const auto commands = RequestCommands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), 0x30), 0);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), 0x3B), 2) << "raised, then put back";
  EXPECT_EQ(commands.back(), 0x3F);
  EXPECT_FALSE(device().MsmChannelOpen());
  EXPECT_FALSE(device().InProgMode());
  EXPECT_EQ(device().DeviceBaudRate(), 9600u);
  EXPECT_FALSE(port_->IsOpen());
  EXPECT_EQ(WithoutIdentity(Working()), WithoutIdentity(before));
}

// A launcher that returns false means the worker thread never starts. The read still goes through
// its normal end: the image is unchanged, the exit request goes out and the port closes.
TEST_F(TransferTest, AWorkerThatCannotStartEndsTheTransfer) {
  LoadRadio(MakeConfigImage(0x20000, 10));
  const std::vector<uint8_t> before = Working();
  engine().Worker().SetLauncher([](std::thread&, std::function<void()>) { return false; });
  dialogs_.ExpectMessage(FailureReport({"Unable to start the transfer"}), DialogResult::Ok, "Operation Failed");
  engine().btnReadRadio_Click();
  EXPECT_EQ(WithoutIdentity(Working()), WithoutIdentity(before));
  EXPECT_EQ(RequestCommands().back(), 0x3F);
  EXPECT_FALSE(port_->IsOpen());
}

}  // namespace
}  // namespace transfer_test
