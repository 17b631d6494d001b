#include "shell/ProgramRunLogic.h"

namespace shell {

ProgramRunLogic::ProgramRunLogic(const ProgramRunRequest& request, platform::Dialogs& dialogs)
    : request_(request), dialogs_(dialogs), log_(request.shownNames) {}

bool ProgramRunLogic::BeginsWithAWriteMark(const std::string& line) const {
  for (const std::string& mark : request_.writeMarks) {
    if (!mark.empty() && line.compare(0, mark.size(), mark) == 0) return true;
  }
  return false;
}

void ProgramRunLogic::TakeOutput(std::string_view bytes) {
  log_.Take(bytes);
  if (writing_) return;
  const std::vector<std::string>& lines = log_.Lines();
  for (; linesChecked_ < lines.size() && !writing_; ++linesChecked_)
    writing_ = BeginsWithAWriteMark(lines[linesChecked_]);
  // An erase starts right after its words, before the line is ended.
  if (!writing_) writing_ = BeginsWithAWriteMark(log_.LastLine());
}

void ProgramRunLogic::Ended() {
  log_.End();
  ended_ = true;
  // The question whether to stop it has nothing left to stop.
  if (asking_) dialogs_.CloseMessage();
}

bool ProgramRunLogic::ConfirmStop() {
  if (!Writing()) return true;
  platform::MessageRequest request;
  request.text = request_.stopQuestion;
  request.caption = request_.stopCaption;
  request.icon = platform::DialogIcon::Warning;
  request.buttons = platform::kButtonYes | platform::kButtonNo;
  request.defaultButton = platform::DialogResult::No;
  asking_ = true;
  const platform::DialogResult answer = dialogs_.Message(request);
  asking_ = false;
  // A program that ended while the question was up is not stopped: its exit
  // status tells how the write went, whatever the answer.
  return answer == platform::DialogResult::Yes && !ended_;
}

}  // namespace shell
