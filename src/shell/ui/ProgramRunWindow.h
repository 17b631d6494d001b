#pragma once
// A modal window that runs an outside program and shows its output as it
// comes, the line still being printed included, so a long run (a control-head
// update takes minutes) neither freezes the window nor looks like a hang. Its
// Cancel button, Escape and the close box end the program, once the program
// writes its device only after the user said Yes; the window closes itself
// when the program has ended.

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "platform/Shell.h"
#include "shell/ProgramRunLogic.h"

class QLabel;
class QPlainTextEdit;
class QProcess;
class QPushButton;

namespace shell {

class ProgramRunWindow : public QDialog {
  Q_OBJECT
 public:
  // `title` is the window's caption, `waitingText` what it says it waits for.
  ProgramRunWindow(const QString& title, const QString& waitingText, QWidget* parent = nullptr);
  ~ProgramRunWindow() override;

  // Starts the program (standard input empty, standard error merged into
  // standard output), shows the window until it ends, and returns what it
  // printed, its exit code, or why it could not start.
  platform::ProgramResult Run(const ProgramRunRequest& request);

  // The lines shown so far, the one still being printed last.
  QStringList Lines() const;
  bool IsRunning() const;

 public slots:
  // Ends the program (asked to stop first, killed when it does not), once
  // the user agreed where the program writes its device.
  void Cancel();
  void reject() override;

 private:
  void ReadOutput();
  void ShowOutput();
  void Finish();

  QLabel* lblWaiting_ = nullptr;
  QPlainTextEdit* memOutput_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
  QProcess* process_ = nullptr;
  std::unique_ptr<ProgramRunLogic> logic_;
  platform::ProgramResult result_;
  size_t linesShown_ = 0;  // ended lines shown; the line being printed follows them
  bool finished_ = false;
};

// Runs the request's program in a ProgramRunWindow over the active window.
platform::ProgramResult RunProgramInWindow(const QString& title, const QString& waitingText,
                                           const ProgramRunRequest& request);

}  // namespace shell
