#pragma once
// The dialog layer on Qt: message boxes, input queries and file dialogs. A
// prompt raised off the GUI thread is shown on the GUI thread while the
// caller waits for the answer.

#include <vector>

#include "platform/Dialogs.h"
#include "platform/ui/FileDialogFolders.h"

namespace platform {

class QtDialogs : public Dialogs {
 public:
  // File dialogs with no folder of their own open in `home`, or in the
  // folder last chosen for the same kind of file (by default the user's
  // home folder).
  explicit QtDialogs(std::string home = {});

  DialogResult Message(const MessageRequest& request) override;
  std::optional<std::string> Input(const InputRequest& request) override;
  std::optional<std::string> OpenFile(const FileRequest& request) override;
  std::optional<std::string> SaveFile(const FileRequest& request) override;
  // The system's print dialog; a job sent to a PDF file names that file.
  // The PDF file it offers is named after the job in a folder the user can
  // write.
  std::optional<PrintTarget> Print(const PrintRequest& request) override;
  void CloseMessage() override;

 private:
  struct OpenBox;

  FileDialogFolders folders_;
  // The message boxes being shown, the last opened last (GUI thread only).
  std::vector<OpenBox*> openBoxes_;
};

}  // namespace platform
