/*
 * Implements the fakes of the transfer dialogs, plus the image helpers and fixture that the
 * transfer tests share. FakeProgress records each call the engine makes. Failures and events are
 * collected from a non-finished run state until the finished one, which turns them into a single
 * report shown through platform::ShowMessage. Its ShowModal dispatches the main window's queue
 * into the engine until that finish. SetUp puts an emulated radio or MSM behind a linked COM port,
 * then builds a TRadio and an app layer with short timeouts. Last it builds a TransferEngine on
 * these fakes and hands it to FakeProgress, which must have it before ShowModal runs.
 */
#include "TransferFixture.h"

#include <chrono>
#include <random>

#include "RadioTestSupport.h"
#include "emulators/EmulatedMsm.h"
#include "image/SelcallAni.h"
#include "platform/ComPorts.h"
#include "platform/Dialogs.h"
#include "shell/ConfigMigration.h"
#include "shell/FleetModeWrite.h"
#include "shell/TransferEngine.h"

namespace transfer_test {

namespace {
// The bank selector the image calls take: false is the working bank, true the transfer bank, as
// Working() and TransferBank() read them.
constexpr bool kWorking = false;
constexpr bool kTransfer = true;
// How long FakeProgress::ShowModal waits for the engine to finish a run before it fails the test,
// so a stuck transfer cannot hang the suite.
constexpr auto kModalLimit = std::chrono::seconds(120);
}  // namespace

// ---------------------------------------------------------------------------
// FakeProgress

bool FakeProgress::HasLine(const std::string& line) const {
  // Matches whole log lines only; a line that merely contains the text does not count.
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Kept only so ShowModal can post this message when it closes with WriteNext.
void FakeProgress::SetNotifyWindow(platform::MessageTarget* window, unsigned message, uintptr_t wParam) {
  notifyWindow_ = window;
  notifyMessage_ = message;
  notifyParam_ = wParam;
}

// Each state is appended to runStates. Any state other than finished starts a new run: pending
// failures and events are dropped, ended_ clears and the caption goes back to Cancel.
void FakeProgress::SetRunState(int state) {
  runStates.push_back(state);
  state_ = state;
  if (state != shell::kRunFinished) {
    cancelCaption = "Cancel";
    failures_.reset();
    events_.reset();
    ended_ = false;
    return;
  }
  ended_ = true;
  cancelCaption = "Close";
  std::string text, caption;
  // Both kinds give the combined header and "Operation Failed". For example, failure "A" and event
  // "B" give the header, then "  * A\n  * B\n". Events alone get the information caption.
  if (failures_ && events_) {
    text = "The following failure(s)/events(s) occurred during the operation:\n" + *failures_ + *events_;
    caption = "Operation Failed";
  } else if (failures_) {
    text = "The following failure(s) occurred during the operation:\n" + *failures_;
    caption = "Operation Failed";
  } else if (events_) {
    text = "The following event(s) occurred during the operation:\n" + *events_;
    caption = "Operation Information";
  }
  // Cleared so a second finished state without a new run shows nothing.
  failures_.reset();
  events_.reset();
  // A clean run shows no box and leaves reports untouched.
  if (text.empty()) return;
  reports.push_back(text);
  // Sent through the dialog layer so a test can script and check it like any other message; the
  // icon is Error even for events alone.
  platform::ShowMessage(text, caption, platform::DialogIcon::Error, platform::kButtonOk);
}

// The optional tells "no failures this run" from an empty list. The first failure creates it, and
// each entry is "  * text\n", the same form FailureReport builds.
void FakeProgress::AddFailure(const std::string& text) {
  if (!failures_) failures_ = std::string();
  AddLine(text);
  *failures_ += "  * " + text + "\n";
}

// Same scheme as AddFailure, kept in a separate list so the report can tell events from failures.
void FakeProgress::AddEvent(const std::string& text) {
  if (!events_) events_ = std::string();
  AddLine(text);
  *events_ += "  * " + text + "\n";
}

// While writing, cancelling needs a Yes to the warning; any other answer changes nothing. While
// reading it cancels at once, and in any other state the press is ignored.
void FakeProgress::PressCancel() {
  if (state_ == shell::kRunWriting) {
    const auto answer = platform::ShowMessage(
        "Cancelling write operation is not recommended as it may result in the radio not functioning "
        "properly.\nDo you really want to interrupt writing to the radio?",
        "Cancel Write Operation?", platform::DialogIcon::Warning, platform::kButtonYes | platform::kButtonNo);
    if (answer != platform::DialogResult::Yes) return;
  } else if (state_ != shell::kRunReading) {
    return;
  }
  // The button reads "Close" but stays disabled until the engine ends the run.
  cancelCaption = "Close";
  // The engine's worker sees the cancel only through this event; before the engine has handed one
  // over, only the caption changes.
  if (cancelEvent != nullptr) cancelEvent->Set();
}

// Unless told to cancel, tries ReadVersion up to 10 times, each with the radio's pollVersion
// timeout, and reports OK on the first success.
int FakePoll::ShowModal() {
  ++shows;
  if (cancel) return shell::kModalCancel;
  for (int tick = 0; tick < 10; ++tick) {
    if (radio_.ReadVersion(radio_.Timeouts().pollVersion)) return shell::kModalOk;
  }
  return shell::kModalCancel;
}

int FakeProgress::ShowModal() {
  ++shows;
  // A nested progress dialog is recorded as a test failure but still runs.
  EXPECT_EQ(depth_, 0) << "a progress dialog shown inside another";
  ++depth_;
  const auto deadline = std::chrono::steady_clock::now() + kModalLimit;
  while (true) {
    // WaitTake returns nothing when the queue stays quiet, so the end and the deadline are still
    // checked between messages.
    if (std::optional<platform::Message> message = queue_.WaitTake(20)) {
      engine_->Dispatch(*message);
      if (onMessage) onMessage(*this);
    }
    // Leaves only once the run has finished and the queue is empty, so messages posted just before
    // the finish are still dispatched.
    if (ended_ && queue_.Size() == 0) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the transfer did not end";
      break;
    }
  }
  // True only when the deadline stopped the loop.
  closedBeforeEnd = !ended_;
  // Write Next is pressed only if the engine made it visible; otherwise the dialog closes plainly
  // even when WriteNext was asked for.
  if (closeWith == CloseWith::WriteNext && writeNextVisible) {
    platform::PostMessage(notifyWindow_, notifyMessage_, notifyParam_, 0);
    // The closing dialog's loop may still see the posted message.
    queue_.Pump([this](const platform::Message& m) { engine_->Dispatch(m); });
  }
  --depth_;
  return shell::kModalOk;
}

// The typed text goes through the same CheckUnitId and BuildAniFromUnitId calls as the real
// dialog. A negative UnitIdValue is passed as 0 to the ident builder.
shell::FleetDialogResult FakeUnitId::GetFleetData() const {
  const shell::UnitIdCheck check = shell::CheckUnitId(typedUnitId, data_.writeStartupString,
                                                      data_.startupStringPrefix, data_.unitIdDigits);
  const int64_t value = shell::UnitIdValue(typedUnitId);
  const AniResult ident = BuildAniFromUnitId(data_.selcallOwnIdent, data_.identUnitIdDigits, data_.identLength,
                                             value < 0 ? 0u : static_cast<uint32_t>(value), data_.selcallPrefix);
  return {typedUnitId, check.startupString, ident.text};
}

// ---------------------------------------------------------------------------
// Images

std::vector<uint8_t> MakeConfigImage(size_t size, uint32_t seed) {
  // Fills the first size bytes from a generator seeded with seed and the rest with 0xFF, so a seed
  // always gives the same image. It then stamps product, type and serial, runs the config upgrade
  // and cuts the result back to size bytes.
  EEbuffer image(0x20000);
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(0x20000, 0xFF);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(random());
  image.SetImage(bytes.data(), static_cast<int32_t>(bytes.size()), kWorking);
  image.WriteByte(44, 6, kWorking);
  image.WriteWord(0, kProductId, kWorking);
  image.WriteByte(950, kType25WUhf, kWorking);
  image.WriteByte(952, 0x00, kWorking);
  std::vector<uint8_t> serial(20, 0xFF);
  std::copy(kSerial.begin(), kSerial.end(), serial.begin());
  // The serial starts with kSerial and is padded with 0xFF to 20 bytes.
  image.WriteBlock(960, serial.data(), kWorking, 20);
  std::string log;
  // The upgrade runs on the stamped image so it matches what the program itself produces; its log
  // is discarded.
  UpgradeConfigVersions(image, log, 6);
  int32_t length = 0;
  image.GetImage(bytes.data(), length, kWorking);
  // Bytes past size are dropped, including any the upgrade wrote there.
  bytes.resize(size);
  return bytes;
}

// Zeroes the product word at 0 and 1 and the bytes at 950 and 952 that MakeConfigImage stamps.
std::vector<uint8_t> WithoutIdentity(std::vector<uint8_t> image) {
  for (size_t a : {0, 1, 950, 952}) image[a] = 0;
  return image;
}

// Builds the failures-only text of FakeProgress::SetRunState, so tests can compare reports. For
// example, {"A"} gives the header and then "  * A\n".
std::string FailureReport(const std::vector<std::string>& failures) {
  std::string text = "The following failure(s) occurred during the operation:\n";
  for (const std::string& f : failures) text += "  * " + f + "\n";
  return text;
}

// ---------------------------------------------------------------------------
// Fixture

TransferTest::TransferTest(size_t radioBytes, bool withMsm)
    : env_("KT_COMPORT_DIR", dir_.Path()), radioBytes_(radioBytes), withMsm_(withMsm) {}

// The constructor already pointed KT_COMPORT_DIR at the temp dir, so the port link below is made
// there.
void TransferTest::SetUp() {
  if (withMsm_) {
    device_ = std::make_unique<emu::EmulatedMsm>();
  } else {
    device_ = std::make_unique<emu::EmulatedRadio>(radioBytes_);
  }
  // A failed link ends SetUp through the fatal assert, so nothing below runs.
  ASSERT_TRUE(platform::LinkComPort(kComPort, device_->SlavePath()));
  device_->SetDeviceBaudRate(9600);
  // Format 6, accepts format 6 and lists version 2.
  device_->SetHardwareInfo({6, 6, 2, 2});
  image_ = std::make_unique<EEPROM>(0x20000);
  port_ = std::make_unique<SerialPort>();
  SerialPortTimings timings;
  timings.settleAfterOpen = std::chrono::milliseconds(1);
  timings.writeTimeout = std::chrono::milliseconds(500);
  port_->SetTimings(timings);
  // The radio needs the image and the port created just above; its timeouts are shortened so
  // failure paths finish quickly.
  radio_ = std::make_unique<TRadio>(image_.get(), *port_);
  radio_->SetTimeouts(radio_test::FastTimeouts());
  appLayer_ = std::make_unique<TES_AppLayer>(radio_.get());
  AppLayerTimings appTimings;
  appTimings.linkConfirmTimeoutMs = 1000;
  appLayer_->SetTimings(appTimings);

  host_.settings.comPort = static_cast<int>(kComPort);
  host_.settings.maxBdRate = kFastRate;
  configRadio_.Set(kProductId, kType25WUhf, 0x00);

  // FakeProgress reads the same mainWindow_ queue the engine is given below as its notify target,
  // so messages the engine posts reach the modal loop.
  progress_ = std::make_unique<FakeProgress>(mainWindow_);
  poll_ = std::make_unique<FakePoll>(*radio_);
  const shell::TransferObjects objects{*image_,        *port_,      *radio_, configRadio_, connectedRadio_,
                                       *appLayer_,     abort_,      &mainWindow_};
  engine_ = std::make_unique<shell::TransferEngine>(objects, shell::TransferDialogs{*progress_, *poll_, unitId_},
                                                    host_);
  // Set last because the engine needs the progress fake first, and ShowModal needs the engine.
  progress_->SetEngine(engine_.get());
}

void TransferTest::TearDown() {
  // Every busy cursor the engine set must have been put back by the end of the test.
  EXPECT_EQ(host_.busyDepth, 0) << "the busy cursor is put back";
}

void TransferTest::LoadRadio(const std::vector<uint8_t>& memory) {
  device_->Poke(0, memory);
}

// Dispatches queued messages until none arrives within one 50-unit wait.
void TransferTest::PumpMainWindow() {
  while (std::optional<platform::Message> message = mainWindow_.WaitTake(50)) engine_->Dispatch(*message);
}

// Copies the whole 0x20000-byte working bank; the length GetImage reports is not used.
std::vector<uint8_t> TransferTest::Working() const {
  std::vector<uint8_t> bytes(0x20000);
  int32_t length = 0;
  image_->GetImage(bytes.data(), length, kWorking);
  return bytes;
}

std::vector<uint8_t> TransferTest::TransferBank() const {
  std::vector<uint8_t> bytes(0x20000);
  int32_t length = 0;
  image_->GetImage(bytes.data(), length, kTransfer);
  return bytes;
}

// The command byte of each request the emulated device received, in arrival order.
std::vector<uint8_t> TransferTest::RequestCommands() const {
  std::vector<uint8_t> commands;
  for (const emu::RadioRequest& r : device_->Requests()) commands.push_back(r.command);
  return commands;
}

}  // namespace transfer_test
