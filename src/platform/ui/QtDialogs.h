#pragma once
// The dialog layer on Qt: message boxes, input queries and file dialogs. A
// prompt raised off the GUI thread is shown on the GUI thread while the
// caller waits for the answer.

#include "platform/Dialogs.h"

namespace platform {

class QtDialogs : public Dialogs {
 public:
  DialogResult Message(const MessageRequest& request) override;
  std::optional<std::string> Input(const InputRequest& request) override;
  std::optional<std::string> OpenFile(const FileRequest& request) override;
  std::optional<std::string> SaveFile(const FileRequest& request) override;
  // The system's print dialog; a job sent to a PDF file names that file.
  std::optional<PrintTarget> Print(const PrintRequest& request) override;
};

}  // namespace platform
