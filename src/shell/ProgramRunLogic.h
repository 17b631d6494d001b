#pragma once
// What the window that runs an outside program decides, without a screen:
// what its log shows, and whether a stop the user asks for (Cancel, Escape
// or the close box) stops the program at once or asks first. A program that
// is writing a device is not stopped on a single key: the device may be
// left unusable.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Dialogs.h"
#include "shell/ProgramOutputLog.h"

namespace shell {

struct ProgramRunRequest {
  std::string program;
  std::vector<std::string> arguments;
  // Texts of the output that show by another name.
  std::vector<ShownName> shownNames;
  // Beginnings of output lines with which the program starts to write a
  // device; from the first one on until the program ends, a stop asks
  // `stopQuestion` first.
  std::vector<std::string> writeMarks;
  std::string stopQuestion;
  std::string stopCaption;
};

class ProgramRunLogic {
 public:
  ProgramRunLogic(const ProgramRunRequest& request, platform::Dialogs& dialogs);

  // Output bytes as they come.
  void TakeOutput(std::string_view bytes);
  // The program has ended, or never started; a stop question still open
  // closes.
  void Ended();

  const ProgramOutputLog& Log() const { return log_; }
  // The program writes its device: it printed a write mark and has not ended.
  bool Writing() const { return writing_ && !ended_; }

  // The user asks to stop the program: true when it is to be stopped now.
  // While it writes, the user is asked first, with No as the default; an end
  // of the program while the question is up makes it false.
  bool ConfirmStop();

 private:
  bool BeginsWithAWriteMark(const std::string& line) const;

  const ProgramRunRequest request_;
  platform::Dialogs& dialogs_;
  ProgramOutputLog log_;
  size_t linesChecked_ = 0;
  bool writing_ = false;
  bool ended_ = false;
  bool asking_ = false;  // the stop question is up
};

}  // namespace shell
