#pragma once
// "Communicating with radio": the modal dialog shown while the program reads
// or writes a radio. It has no title-bar buttons; it closes through its own
// buttons, or Enter and Esc, and only once the operation has ended (see
// RWProgLogic).

#include <QDialog>

#include "shell/RWProgLogic.h"
#include "shell/TransferViews.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace shell {

class TfrmRWProg : public QDialog, public TransferProgressView, private RWProgSurface {
  Q_OBJECT
 public:
  explicit TfrmRWProg(QWidget* parent = nullptr);

  // TransferProgressView
  void SetCancelEvent(platform::Event* event) override;
  void SetNotifyWindow(platform::MessageTarget* window, unsigned message, uintptr_t wParam) override;
  void SetRunState(int state) override;
  int RunState() const override;
  void AddLine(const std::string& text) override;
  void AddFailure(const std::string& text) override;
  void AddEvent(const std::string& text) override;
  void ClearLog() override;
  void SetMessage(const std::string& text) override;
  void SetProgressRange(int minimum, int maximum) override;
  void SetProgressPosition(int position) override;
  void SetCancelCaption(const std::string& caption) override;
  void SetWriteNextVisible(bool visible) override;
  // Runs the dialog's own event loop: messages posted to the main window are
  // handled inside it. Answers kModalCancel after Close, kModalOk after
  // "Write Next Radio".
  int ShowModal() override;

  const RWProgLogic& Logic() const { return logic_; }

 public slots:
  void btnCancelClick();
  void btnWriteNextClick();
  // Esc: closes once the operation has ended, as Enter does.
  void reject() override;

 protected:
  // The window manager's close is refused.
  void closeEvent(QCloseEvent* event) override;
  // Enter closes once the operation has ended; the dialog has no default
  // button, so that Enter never presses "Cancel" while it runs.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // RWProgSurface
  void AppendLogLine(const std::string& text) override;
  void SetLogColour(uint32_t windowsColour) override;
  void SetCancelButton(const std::string& caption, bool enabled) override;
  void CloseDialog(int modalResult) override;

  QLabel* lblMessage_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QProgressBar* pbProgress_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
  QPushButton* btnWriteNext_ = nullptr;
  RWProgLogic logic_;
  bool closing_ = false;
};

}  // namespace shell
