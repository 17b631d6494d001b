/*
 * Runs the transfer fakes: the progress fake pumps the queue into the engine until the run ends,
 * the poll fake retries the radio's version read, and the unit-ID fake builds its answer with the
 * shell's own unit-ID and ANI rules. Report boxes are captured by briefly wrapping the scripted
 * dialog layer.
 */
#include "FakeTransferViews.h"

#include <algorithm>
#include <chrono>

#include "image/SelcallAni.h"
#include "link/Radio.h"
#include "platform/Dialogs.h"
#include "shell/FleetModeWrite.h"
#include "shell/TransferEngine.h"

namespace transfer_test {

namespace {

// Upper bound on one modal loop; passing it records a failure instead of hanging the test run.
constexpr auto kModalLimit = std::chrono::seconds(45);

// Passes every prompt on to the dialog layer it replaced (the test's scripted
// one), keeping the text of each message box: what the progress dialog
// reports at the end of a run.
class ReportRecorder : public platform::Dialogs {
 public:
  explicit ReportRecorder(std::vector<std::string>& reports)
      : reports_(reports), previous_(platform::SetDialogs(this)) {}
  ~ReportRecorder() override { platform::SetDialogs(previous_); }
  ReportRecorder(const ReportRecorder&) = delete;
  ReportRecorder& operator=(const ReportRecorder&) = delete;

  platform::DialogResult Message(const platform::MessageRequest& request) override {
    reports_.push_back(request.text);
    return previous_ ? previous_->Message(request) : platform::DialogResult::None;
  }
  std::optional<std::string> Input(const platform::InputRequest& request) override {
    return previous_ ? previous_->Input(request) : std::nullopt;
  }
  std::optional<std::string> OpenFile(const platform::FileRequest& request) override {
    return previous_ ? previous_->OpenFile(request) : std::nullopt;
  }
  std::optional<std::string> SaveFile(const platform::FileRequest& request) override {
    return previous_ ? previous_->SaveFile(request) : std::nullopt;
  }

 private:
  std::vector<std::string>& reports_;
  platform::Dialogs* previous_;
};

}  // namespace

bool FakeProgress::HasLine(const std::string& line) const {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void FakeProgress::SetRunState(int state) {
  runStates.push_back(state);
  ended_ = state == shell::kRunFinished;
  if (!ended_) {
    logic_.SetRunState(state);
    return;
  }
  // The recorder lives only for this call, so only the message boxes raised while the logic
  // handles the finished state land in reports.
  ReportRecorder recorder(reports);
  logic_.SetRunState(state);
}

int FakeProgress::ShowModal() {
  ++shows;
  EXPECT_EQ(depth_, 0) << "a progress dialog shown inside another";
  ++depth_;
  closeRequested_ = false;
  const auto deadline = std::chrono::steady_clock::now() + kModalLimit;
  while (!closeRequested_) {
    // Takes with a bounded wait, so the ended check and the deadline are looked at even when no
    // message comes.
    if (std::optional<platform::Message> message = queue_.WaitTake(20)) {
      engine_->Dispatch(*message);
      if (onMessage) onMessage(*this);
    }
    // Leaves once the run is finished and the queue is drained, even if the logic never asked to
    // close.
    if (ended_ && queue_.Size() == 0) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the transfer did not end";
      break;
    }
  }
  closedBeforeEnd = !ended_;
  if (closeWith == CloseWith::WriteNext && writeNextVisible) {
    logic_.btnWriteNextClick();
    // The closing dialog's loop may still see the posted message.
    queue_.Pump([this](const platform::Message& m) { engine_->Dispatch(m); });
  }
  --depth_;
  return shell::kModalOk;
}

int FakePoll::ShowModal() {
  ++shows;
  if (cancel) return shell::kModalCancel;
  // Up to ten version reads, each with the radio's pollVersion wait; the first success answers Ok,
  // ten failures answer Cancel.
  for (int tick = 0; tick < 10; ++tick) {
    if (radio_.ReadVersion(radio_.Timeouts().pollVersion)) return shell::kModalOk;
  }
  return shell::kModalCancel;
}

shell::FleetDialogResult FakeUnitId::GetFleetData() const {
  const shell::UnitIdCheck check =
      shell::CheckUnitId(typedUnitId, data_.writeStartupString, data_.startupStringPrefix, data_.unitIdDigits);
  // A negative value from UnitIdValue becomes 0 for the ANI build, while the typed text is still
  // returned as typed.
  const int64_t value = shell::UnitIdValue(typedUnitId);
  const image::AniResult ident =
      image::BuildAniFromUnitId(data_.selcallOwnIdent, data_.identUnitIdDigits, data_.identLength,
                                value < 0 ? 0u : static_cast<uint32_t>(value), data_.selcallPrefix);
  return {typedUnitId, check.startupString, ident.text};
}

}  // namespace transfer_test
