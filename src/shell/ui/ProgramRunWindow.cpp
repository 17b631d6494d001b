#include "shell/ui/ProgramRunWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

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
  buttons->addWidget(btnCancel_);
  layout->addLayout(buttons);
  connect(btnCancel_, &QPushButton::clicked, this, &ProgramRunWindow::Cancel);

  process_ = new QProcess(this);
  process_->setProcessChannelMode(QProcess::MergedChannels);
  process_->setStandardInputFile(QProcess::nullDevice());
  connect(process_, &QProcess::readyReadStandardOutput, this, &ProgramRunWindow::ReadOutput);
  connect(process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
    result_.exitCode = status == QProcess::NormalExit ? exitCode : -1;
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

platform::ProgramResult ProgramRunWindow::Run(const std::string& program, const std::vector<std::string>& arguments) {
  result_ = {};
  result_.started = true;
  finished_ = false;
  partialLine_.clear();
  memOutput_->clear();
  btnCancel_->setEnabled(true);
  QStringList args;
  for (const std::string& argument : arguments) args << platform::PathFromBytes(argument);
  process_->start(platform::PathFromBytes(program), args);
  if (!finished_) exec();
  return result_;
}

QStringList ProgramRunWindow::Lines() const {
  QStringList lines = memOutput_->toPlainText().split('\n');
  if (lines.size() == 1 && lines.front().isEmpty()) lines.clear();
  return lines;
}

bool ProgramRunWindow::IsRunning() const { return process_->state() != QProcess::NotRunning; }

void ProgramRunWindow::Cancel() {
  if (finished_ || result_.cancelled) return;
  result_.cancelled = true;
  btnCancel_->setEnabled(false);
  lblWaiting_->setText("Ending the program...");
  process_->terminate();
  QTimer::singleShot(kTerminateGraceMs, process_, [process = process_] {
    if (process->state() != QProcess::NotRunning) process->kill();
  });
}

// Escape and the close box cancel; the window stays until the program ended.
void ProgramRunWindow::reject() {
  if (finished_) {
    QDialog::reject();
    return;
  }
  Cancel();
}

void ProgramRunWindow::ReadOutput() {
  const QByteArray bytes = process_->readAllStandardOutput();
  result_.output.append(bytes.constData(), static_cast<size_t>(bytes.size()));
  partialLine_.append(bytes.constData(), static_cast<size_t>(bytes.size()));
  size_t end = 0;
  while ((end = partialLine_.find('\n')) != std::string::npos) {
    std::string line = partialLine_.substr(0, end);
    partialLine_.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ShowLine(line);
  }
}

void ProgramRunWindow::ShowLine(const std::string& line) {
  memOutput_->appendPlainText(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
}

void ProgramRunWindow::Finish() {
  if (finished_) return;
  ReadOutput();
  if (!partialLine_.empty()) {
    ShowLine(partialLine_);
    partialLine_.clear();
  }
  finished_ = true;
  btnCancel_->setEnabled(false);
  if (isVisible()) accept();
}

platform::ProgramResult RunProgramInWindow(const QString& title, const QString& waitingText, const std::string& program,
                                           const std::vector<std::string>& arguments) {
  ProgramRunWindow window(title, waitingText, QApplication::activeWindow());
  return window.Run(program, arguments);
}

}  // namespace shell
