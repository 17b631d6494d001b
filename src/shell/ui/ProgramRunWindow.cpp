#include "shell/ui/ProgramRunWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <string_view>

#include "platform/Dialogs.h"
#include "platform/ui/DialogMapping.h"
#include "platform/ui/LogFollow.h"

namespace shell {

namespace {

// How long a program may take to end after it was asked to, before it is
// killed.
constexpr int kTerminateGraceMs = 2000;

}  // namespace

ProgramRunWindow::ProgramRunWindow(const QString& title, const QString& waitingText, QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmProgramRun");
  setWindowTitle(title);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  lblWaiting_ = new QLabel(waitingText, this);
  lblWaiting_->setObjectName("lblWaiting");
  lblWaiting_->setWordWrap(true);
  layout->addWidget(lblWaiting_);
  memOutput_ = new QPlainTextEdit(this);
  memOutput_->setObjectName("memOutput");
  memOutput_->setReadOnly(true);
  memOutput_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memOutput_->setMinimumSize(560, 300);
  new platform::LogFollow(*memOutput_);
  layout->addWidget(memOutput_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnCancel_ = new QPushButton("Cancel", this);
  btnCancel_->setObjectName("btnCancel");
  // Not a default button: Enter anywhere in the window would stop the
  // program, before a write without a question. Cancel is the mouse's and
  // Escape's.
  btnCancel_->setAutoDefault(false);
  btnCancel_->setDefault(false);
  buttons->addWidget(btnCancel_);
  layout->addLayout(buttons);
  connect(btnCancel_, &QPushButton::clicked, this, &ProgramRunWindow::Cancel);

  process_ = new QProcess(this);
  process_->setProcessChannelMode(QProcess::MergedChannels);
  process_->setStandardInputFile(QProcess::nullDevice());
  connect(process_, &QProcess::readyReadStandardOutput, this, &ProgramRunWindow::ReadOutput);
  connect(process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
    result_.exitCode = status == QProcess::NormalExit ? exitCode : -1;
    // A stop that reached a program which had already ended well stopped
    // nothing: its exit status tells how the run went.
    if (result_.exitCode == 0) result_.cancelled = false;
    Finish();
  });
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    result_.started = false;
    result_.error =
        "Unable to run " + platform::PathToBytes(process_->program()) + ": " + process_->errorString().toStdString();
    Finish();
  });
}

ProgramRunWindow::~ProgramRunWindow() {
  // A window torn down while its program runs does not leave it behind.
  if (process_->state() != QProcess::NotRunning) {
    process_->kill();
    process_->waitForFinished(kTerminateGraceMs);
  }
}

platform::ProgramResult ProgramRunWindow::Run(const ProgramRunRequest& request) {
  result_ = {};
  result_.started = true;
  finished_ = false;
  logic_ = std::make_unique<ProgramRunLogic>(request, platform::CurrentDialogs());
  linesShown_ = 0;
  memOutput_->clear();
  btnCancel_->setEnabled(true);
  QStringList args;
  for (const std::string& argument : request.arguments) args << platform::PathFromBytes(argument);
  process_->start(platform::PathFromBytes(request.program), args);
  if (!finished_) exec();
  return result_;
}

QStringList ProgramRunWindow::Lines() const {
  QStringList lines = memOutput_->toPlainText().split('\n');
  // The view's last line is the one being printed; there is none between lines.
  if (lines.back().isEmpty()) lines.removeLast();
  return lines;
}

bool ProgramRunWindow::IsRunning() const { return process_->state() != QProcess::NotRunning; }

void ProgramRunWindow::Cancel() {
  if (!logic_ || finished_ || result_.cancelled) return;
  if (!logic_->ConfirmStop()) return;
  // The program may have ended, or been stopped, while the question was up.
  if (finished_ || result_.cancelled) return;
  result_.cancelled = true;
  btnCancel_->setEnabled(false);
  lblWaiting_->setText("Ending the program...");
  process_->terminate();
  QTimer::singleShot(kTerminateGraceMs, process_, [process = process_] {
    if (process->state() != QProcess::NotRunning) process->kill();
  });
}

// Escape and the close box are Cancel; the window stays until the program
// ended.
void ProgramRunWindow::reject() {
  if (finished_) {
    QDialog::reject();
    return;
  }
  Cancel();
}

void ProgramRunWindow::ReadOutput() {
  const QByteArray bytes = process_->readAllStandardOutput();
  if (bytes.isEmpty()) return;
  result_.output.append(bytes.constData(), static_cast<size_t>(bytes.size()));
  logic_->TakeOutput(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  ShowOutput();
}

// The view's last line is always the line being printed: it is replaced by
// the lines ended since, followed by the line being printed now.
void ProgramRunWindow::ShowOutput() {
  const ProgramOutputLog& log = logic_->Log();
  std::string text;
  for (; linesShown_ < log.Lines().size(); ++linesShown_) text += log.Lines()[linesShown_] + '\n';
  text += log.LastLine();
  QTextCursor cursor(memOutput_->document());
  cursor.movePosition(QTextCursor::End);
  cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void ProgramRunWindow::Finish() {
  if (finished_) return;
  ReadOutput();
  logic_->Ended();
  ShowOutput();
  finished_ = true;
  btnCancel_->setEnabled(false);
  if (isVisible()) accept();
}

platform::ProgramResult RunProgramInWindow(const QString& title, const QString& waitingText,
                                           const ProgramRunRequest& request) {
  ProgramRunWindow window(title, waitingText, QApplication::activeWindow());
  return window.Run(request);
}

}  // namespace shell
