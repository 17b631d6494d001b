/*
 * Builds the modal read/write progress dialog and hands its behaviour to logic_, which is
 * constructed with a reference to this dialog. Every user action is forwarded to logic_ instead of
 * closing the dialog directly: the Close/Cancel button, Write Next Radio, Escape, Enter and the
 * close box. AppendLogLine, SetLogColour, SetCancelButton and CloseDialog are the calls that
 * change the widgets. CloseDialog sets the closing_ flag and ShowModal clears it; while it is
 * false, closeEvent refuses and reject and Enter go to the logic.
 */
#include "shell/ui/RWProgDialog.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"

namespace shell {
namespace {

using platform::FromLatin1;
using platform::Named;

// Windows colour values are 0x00BBGGRR.
QColor FromWindowsColour(uint32_t colour) {
  // For example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF; the top byte is ignored.
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace

TfrmRWProg::TfrmRWProg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), logic_(*this) {
  setObjectName(QStringLiteral("frmRWProg"));
  setWindowTitle(QStringLiteral("Communicating with radio"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  auto* panel = Named(new QGroupBox(QStringLiteral("Read/write progress"), this), "Panel5");
  auto* panelLayout = new QVBoxLayout(panel);
  auto* labels = new QHBoxLayout;
  lblMessage_ = Named(new QLabel(panel), "lblMessage");
  labels->addWidget(lblMessage_, 1);
  // Block counters: present but never shown.
  for (auto [name, text] : {std::pair{"lblBlockNum", "0"}, std::pair{"lblOf", "of"}, std::pair{"lblNumBlocks", "1"}}) {
    auto* label = Named(new QLabel(FromLatin1(text), panel), name);
    label->hide();
    labels->addWidget(label);
  }
  panelLayout->addLayout(labels);
  memo_ = Named(new QPlainTextEdit(panel), "memo");
  memo_->setReadOnly(true);
  memo_->setMinimumSize(420, 180);
  panelLayout->addWidget(memo_);
  pbProgress_ = Named(new QProgressBar(panel), "pbProgress");
  // With range 0..1 and value 0 the bar stays empty until SetProgressRange gives the real range.
  pbProgress_->setRange(0, 1);
  pbProgress_->setValue(0);
  panelLayout->addWidget(pbProgress_);
  layout->addWidget(panel);

  auto* buttons = new QHBoxLayout;
  // Enter on a focused "Write Next Radio" writes the next radio; anywhere
  // else it is the dialog's (keyPressEvent). "Cancel" does not take Enter
  // for itself, so that Enter never stops a running read.
  btnWriteNext_ = platform::NamedButton(this, "btnWriteNext", "Write Next Radio");
  // Stays hidden until SetWriteNextVisible(true).
  btnWriteNext_->hide();
  btnCancel_ = Named(new QPushButton(QStringLiteral("Close"), this), "btnCancel");
  // With autoDefault off, giving Cancel the focus does not make it the default button, so Enter
  // still reaches keyPressEvent.
  btnCancel_->setAutoDefault(false);
  buttons->addWidget(btnWriteNext_);
  buttons->addStretch();
  buttons->addWidget(btnCancel_);
  layout->addLayout(buttons);

  connect(btnCancel_, &QPushButton::clicked, this, &TfrmRWProg::btnCancelClick);
  connect(btnWriteNext_, &QPushButton::clicked, this, &TfrmRWProg::btnWriteNextClick);
}

void TfrmRWProg::SetCancelEvent(platform::Event* event) { logic_.SetCancelEvent(event); }

void TfrmRWProg::SetNotifyWindow(platform::MessageTarget* window, unsigned message, uintptr_t wParam) {
  logic_.SetNotifyWindow(window, message, wParam);
}

void TfrmRWProg::SetRunState(int state) { logic_.SetRunState(state); }
int TfrmRWProg::RunState() const { return logic_.RunState(); }
void TfrmRWProg::AddLine(const std::string& text) { logic_.AddLine(text); }
void TfrmRWProg::AddFailure(const std::string& text) { logic_.AddFailure(text); }
void TfrmRWProg::AddEvent(const std::string& text) { logic_.AddEvent(text); }
void TfrmRWProg::ClearLog() { memo_->clear(); }
void TfrmRWProg::SetMessage(const std::string& text) { lblMessage_->setText(FromLatin1(text)); }
void TfrmRWProg::SetProgressRange(int minimum, int maximum) { pbProgress_->setRange(minimum, maximum); }
void TfrmRWProg::SetProgressPosition(int position) { pbProgress_->setValue(position); }

void TfrmRWProg::SetCancelCaption(const std::string& caption) { btnCancel_->setText(FromLatin1(caption)); }

void TfrmRWProg::SetWriteNextVisible(bool visible) { btnWriteNext_->setVisible(visible); }

int TfrmRWProg::ShowModal() {
  // CloseDialog leaves closing_ set, so it is reset before each run; otherwise reject and
  // closeEvent would let the user close the next run.
  closing_ = false;
  return exec();
}

void TfrmRWProg::btnCancelClick() { logic_.btnCancelClick(); }
void TfrmRWProg::btnWriteNextClick() { logic_.btnWriteNextClick(); }

void TfrmRWProg::reject() {
  // A close already under way (done() may ask for it again) is left alone.
  if (!closing_) logic_.CloseKeyPressed();
}

void TfrmRWProg::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Only Return and Enter are taken over. Other keys go to QDialog, whose Escape handling calls
  // reject().
  if (key != Qt::Key_Return && key != Qt::Key_Enter) {
    QDialog::keyPressEvent(event);
    return;
  }
  // Accepting the event stops QDialog from pressing a default button, so Enter is handled exactly
  // like Escape.
  event->accept();
  if (!closing_) logic_.CloseKeyPressed();
}

// A close the logic did not start through CloseDialog is refused.
void TfrmRWProg::closeEvent(QCloseEvent* event) {
  if (closing_) {
    QDialog::closeEvent(event);
  } else {
    event->ignore();
  }
}

void TfrmRWProg::AppendLogLine(const std::string& text) { memo_->appendPlainText(FromLatin1(text)); }

void TfrmRWProg::SetLogColour(uint32_t windowsColour) {
  // The colour applies to the whole log.
  QPalette palette = memo_->palette();
  palette.setColor(QPalette::Text, FromWindowsColour(windowsColour));
  memo_->setPalette(palette);
}

void TfrmRWProg::SetCancelButton(const std::string& caption, bool enabled) {
  btnCancel_->setText(FromLatin1(caption));
  btnCancel_->setEnabled(enabled);
}

void TfrmRWProg::CloseDialog(int modalResult) {
  // Set before done() so that, if done() leads back into reject or closeEvent, the close is let
  // through instead of being passed to the logic again.
  closing_ = true;
  done(modalResult);
}

}  // namespace shell
