#pragma once
// Every prompt the programs show goes through this interface: message boxes,
// input queries and file dialogs. Texts are 8-bit (Latin-1) strings. The Qt
// implementation shows real dialogs; tests install a scripted one that records
// each prompt and answers from a script.

#include <optional>
#include <string>

namespace platform {

enum class DialogIcon { None, Information, Warning, Error, Question };

// Button sets, as flags.
enum DialogButton : unsigned {
  kButtonOk = 1u << 0,
  kButtonCancel = 1u << 1,
  kButtonYes = 1u << 2,
  kButtonNo = 1u << 3,
  kButtonAbort = 1u << 4,
  kButtonRetry = 1u << 5,
  kButtonIgnore = 1u << 6,
};

enum class DialogResult { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore };

struct MessageRequest {
  std::string text;
  std::string caption;
  DialogIcon icon = DialogIcon::None;
  unsigned buttons = kButtonOk;
  DialogResult defaultButton = DialogResult::None;  // None: the first button
};

struct InputRequest {
  std::string caption;
  std::string prompt;
  std::string value;  // initial value
};

struct FileRequest {
  std::string title;
  std::string filter;       // "Config files (*.zyc)|*.zyc|All files (*.*)|*.*"
  std::string defaultName;  // suggested file name
  std::string defaultExt;   // added when the user types none, without the dot
  std::string initialDir;
};

// A print job, by its title; the answer says where it goes: a printer of
// the system, or a PDF file.
struct PrintRequest {
  std::string title;
};
struct PrintTarget {
  std::string printerName;  // empty for the default printer
  std::string pdfFile;      // when not empty, the job becomes this PDF file
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual DialogResult Message(const MessageRequest& request) = 0;
  // The entered text, or nullopt when cancelled.
  virtual std::optional<std::string> Input(const InputRequest& request) = 0;
  // The chosen path, or nullopt when cancelled.
  virtual std::optional<std::string> OpenFile(const FileRequest& request) = 0;
  virtual std::optional<std::string> SaveFile(const FileRequest& request) = 0;
  // Where to print, or nullopt when cancelled. A layer that cannot print
  // refuses every job.
  virtual std::optional<PrintTarget> Print(const PrintRequest& request);
  // Closes the message box shown last that is still open, as though no
  // button was pressed: its Message call returns None. For a question that
  // events have made pointless (what it would stop has ended meanwhile). A
  // layer that shows nothing has nothing to close.
  virtual void CloseMessage() {}
};

// The process's dialog layer. Until one is installed, every prompt is refused
// (Cancel / nullopt) and written to standard error.
Dialogs& CurrentDialogs();
// Installs `dialogs` (not owned; null restores the refusing default) and
// returns the one it replaces.
Dialogs* SetDialogs(Dialogs* dialogs);

// Shorthands.
DialogResult ShowMessage(const std::string& text, const std::string& caption = "", DialogIcon icon = DialogIcon::None,
                         unsigned buttons = kButtonOk, DialogResult defaultButton = DialogResult::None);

}  // namespace platform
