#pragma once
// A modal window that runs an outside program and shows its output lines as
// they come, so a long run (a control-head update takes minutes) neither
// freezes the window nor looks like a hang. Its Cancel button, Escape and
// the close box end the program; the window closes itself when the program
// has ended.

#include <QDialog>
#include <string>
#include <vector>

#include "platform/Shell.h"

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
  platform::ProgramResult Run(const std::string& program, const std::vector<std::string>& arguments);

  // The lines shown so far.
  QStringList Lines() const;
  bool IsRunning() const;

 public slots:
  // Ends the program: asked to stop first, killed when it does not.
  void Cancel();
  void reject() override;

 private:
  void ReadOutput();
  void ShowLine(const std::string& line);
  void Finish();

  QLabel* lblWaiting_ = nullptr;
  QPlainTextEdit* memOutput_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
  QProcess* process_ = nullptr;
  platform::ProgramResult result_;
  std::string partialLine_;
  bool finished_ = false;
};

// Runs `program` in a ProgramRunWindow over the active window.
platform::ProgramResult RunProgramInWindow(const QString& title, const QString& waitingText, const std::string& program,
                                           const std::vector<std::string>& arguments);

}  // namespace shell
