/*
 * Builds the shared monitor window and its three variants. The base constructor lays out a
 * read-only, unwrapped, fixed-pitch memo above a row of start, pause, clear and close buttons.
 * Each derived constructor then creates its MonitorLogic with sinks that write into and clear that
 * memo, and passes it to SetLogic, which also creates the message target whose callback forwards
 * every message to that logic. An explicit show hands the target to the logic's Show, a close
 * calls its Close, and the Start and Pause buttons follow the logic's Paused state.
 */
#include "link/ui/MonitorForms.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/QtMessageTarget.h"

using platform::FromLatin1;
using platform::NamedButton;

namespace radiolink {

TMonitorForm::TMonitorForm(const char* objectName, const char* title, const ControlNames& names, QWidget* parent)
    : QDialog(parent) {
  setObjectName(FromLatin1(objectName));
  setWindowTitle(FromLatin1(title));
  setModal(false);

  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(FromLatin1(names.memo));
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // With TypeWriter as the style hint, Qt falls back to some fixed-pitch font when no family named
  // Monospace is installed.
  QFont fixed = memo_->font();
  fixed.setFamily(QStringLiteral("Monospace"));
  fixed.setStyleHint(QFont::TypeWriter);
  memo_->setFont(fixed);

  start_ = NamedButton(this, names.start, "start");
  pause_ = NamedButton(this, names.pause, "pause");
  clear_ = NamedButton(this, names.clear, "clear");
  close_ = NamedButton(this, names.close, "close");
  auto* buttons = new QHBoxLayout;
  buttons_ = buttons;
  buttons->addWidget(start_);
  buttons->addWidget(pause_);
  buttons->addWidget(clear_);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(memo_, 1);
  layout->addLayout(buttons);
  resize(640, 400);

  connect(start_, &QPushButton::clicked, this, &TMonitorForm::StartClick);
  connect(pause_, &QPushButton::clicked, this, &TMonitorForm::PauseClick);
  connect(clear_, &QPushButton::clicked, this, &TMonitorForm::ClearClick);
  connect(close_, &QPushButton::clicked, this, &TMonitorForm::CloseClick);
}

TMonitorForm::~TMonitorForm() {
  // The source must post nothing more before the target goes.
  if (logic_) logic_->Close();
  // The target goes first because its callback holds a raw pointer to the logic; freeing the logic
  // first would leave that callback pointing at a freed object.
  target_.reset();
  logic_.reset();
}

void TMonitorForm::SetLogic(std::unique_ptr<MonitorLogic> logic) {
  logic_ = std::move(logic);
  // The callback captures the object owned by logic_, not this, so moving the unique_ptr does not
  // invalidate it.
  MonitorLogic* handler = logic_.get();
  target_ = std::make_unique<platform::QtMessageTarget>(
      [handler](const platform::Message& message) { handler->HandleMessage(message); });
  UpdateButtons();
}

// The row holds start, pause, clear, stretch and close, so index 3 puts the option after clear and
// before the stretch, keeping close at the right.
void TMonitorForm::AddOption(QWidget* option) { buttons_->insertWidget(3, option); }

platform::MessageTarget* TMonitorForm::MessageTarget() const { return target_.get(); }

MonitorLogic::LineSink TMonitorForm::MemoAppender() {
  // These sinks capture this, and the logic that keeps them lives inside this window.
  return [this](const std::string& line) { memo_->appendPlainText(FromLatin1(line)); };
}

MonitorLogic::ClearSink TMonitorForm::MemoClearer() {
  return [this] { memo_->clear(); };
}

void TMonitorForm::UpdateButtons() {
  // Without a logic the window counts as paused, so only Start is enabled.
  const bool paused = logic_ ? logic_->Paused() : true;
  start_->setEnabled(paused);
  pause_->setEnabled(!paused);
}

void TMonitorForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Restoring a minimised window is no new show.
  if (event->spontaneous() || !logic_) return;
  logic_->Show(target_.get());
  UpdateButtons();
}

void TMonitorForm::closeEvent(QCloseEvent* event) {
  // CloseClick reaches here through close(), so on that path the logic's Close runs twice.
  if (logic_) logic_->Close();
  UpdateButtons();
  QDialog::closeEvent(event);
}

void TMonitorForm::StartClick() {
  // Dereferences logic_ without a check; each derived constructor calls SetLogic before any click
  // can arrive.
  logic_->Start();
  UpdateButtons();
}

void TMonitorForm::PauseClick() {
  logic_->Pause();
  UpdateButtons();
}

// Only the memo is emptied; the logic's running or paused state stays as it was.
void TMonitorForm::ClearClick() { memo_->clear(); }

void TMonitorForm::CloseClick() {
  logic_->Close();
  UpdateButtons();
  close();
}

}  // namespace radiolink

using radiolink::ByteMonitorLogic;
using radiolink::ZylIIMonitorLogic;
using radiolink::ZylIMonitorLogic;

TbyteMonitorForm::TbyteMonitorForm(SerialPort* port, QWidget* parent, const radiolink::ByteMonitorStyle& style)
    : TMonitorForm("byteMonitorForm", "Byte Monitor",
                   {"byteMonMemo", "byteMonStart", "byteMonPause", "byteMonClose", "btnClear"}, parent) {
  auto logic = std::make_unique<ByteMonitorLogic>(port, MemoAppender(), MemoClearer(), style);
  if (style.portStateLines) {
    auto* decode = new QCheckBox(QStringLiteral("Decode ASCII"), this);
    decode->setObjectName(QStringLiteral("cbDecodeASCII"));
    // The raw pointer is taken before the unique_ptr moves into SetLogic, and stays valid because
    // the move does not move the object.
    ByteMonitorLogic* handler = logic.get();
    connect(decode, &QCheckBox::toggled, this, [handler](bool on) { handler->SetDecodeAscii(on); });
    AddOption(decode);
  }
  SetLogic(std::move(logic));
}

TzylIIPacketMonitorForm::TzylIIPacketMonitorForm(zylII_Protocol* protocol, QWidget* parent)
    : TMonitorForm("zylIIPacketMonitorForm", "ZYL II Packet Monitor",
                   {"pktMonMemo", "startButton", "pauseButton", "closeButton", "btnClear"}, parent) {
  SetLogic(std::make_unique<ZylIIMonitorLogic>(protocol, MemoAppender(), MemoClearer()));
}

TzylIPacketMonitorForm::TzylIPacketMonitorForm(zylI_Protocol* protocol, QWidget* parent)
    : TMonitorForm("zylIPacketMonitorForm", "ZYL I Packet Monitor",
                   {"pktMonMemo", "startButton", "pauseButton", "closeButton", "btnClear"}, parent) {
  SetLogic(std::make_unique<ZylIMonitorLogic>(protocol, MemoAppender(), MemoClearer()));
}
