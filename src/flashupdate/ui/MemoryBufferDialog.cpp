/*
 * Shows the controller's memory image as a fixed window of kMemoryViewRows rows, each an address
 * label beside one line of a read-only text box, with a vertical scroll bar that picks the first
 * view line. Opening the dialog, moving the scroll bar, or using go or Enter in the offset box
 * sets line_ and calls Redraw. Redraw rebuilds the labels, the rows' text and the offset box from
 * memory_, then moves the scroll bar with its signals blocked so that the move does not call back.
 * Erase and fill change memory_ itself, only when the mayChange_ callback, if set, agrees, and
 * then redraw.
 */
#include "flashupdate/ui/MemoryBufferDialog.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"

namespace flashupdate {

using platform::FromLatin1;

// Builds a label column, the text box and the scroll bar side by side, with the offset, erase and
// fill controls below them; labels_ keeps the labels in row order for Redraw.
TfrmMemoryBuffer::TfrmMemoryBuffer(FlashMem& memory, QWidget* parent) : QDialog(parent), memory_(memory) {
  setObjectName(QStringLiteral("frmMemoryBuffer"));
  setWindowTitle(QStringLiteral("Memory Buffer"));
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

  labelsLayout_ = new QVBoxLayout;
  QVBoxLayout* labels = labelsLayout_;
  labels->setSpacing(0);
  for (int row = 0; row < kMemoryViewRows; ++row) {
    auto* label = new QLabel(this);
    // Names are two uppercase hex digits after the prefix, so row 10 is named "lblAddr0A".
    label->setObjectName(QStringLiteral("lblAddr") + QStringLiteral("%1").arg(row, 2, 16, QLatin1Char('0')).toUpper());
    label->setFont(fixed);
    labels->addWidget(label);
    labels_[static_cast<size_t>(row)] = label;
  }
  labels->addStretch();
  mmoData_ = platform::Named(new QPlainTextEdit(this), "mmoData");
  mmoData_->setReadOnly(true);
  mmoData_->setFont(fixed);
  mmoData_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The text only ever holds the visible rows, so its own scroll bar is hidden and sbMemoryScroll_
  // does all the scrolling.
  mmoData_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mmoData_->installEventFilter(this);
  // Wide enough for a whole row of words.
  const int rowWidth =
      QFontMetrics(fixed).horizontalAdvance(QStringLiteral(" 00FFFFFF").repeated(static_cast<int>(kWordsPerViewLine)));
  // Adds the frame and the document margin on both sides, plus 8 pixels of slack, so that a full
  // row does not get clipped.
  mmoData_->setMinimumWidth(rowWidth + 2 * mmoData_->frameWidth() +
                            2 * static_cast<int>(mmoData_->document()->documentMargin()) + 8);
  sbMemoryScroll_ = platform::Named(new QScrollBar(Qt::Vertical, this), "sbMemoryScroll");
  // A page click moves the view by exactly one screen of rows.
  sbMemoryScroll_->setPageStep(kMemoryViewRows);
  sbMemoryScroll_->setSingleStep(1);
  connect(sbMemoryScroll_, &QScrollBar::valueChanged, this, &TfrmMemoryBuffer::sbMemoryScrollChange);

  edtOffset_ = platform::Named(new QLineEdit(QStringLiteral("000000"), this), "edtOffset");
  connect(edtOffset_, &QLineEdit::returnPressed, this, &TfrmMemoryBuffer::btnRefreshClick);
  QPushButton* refresh = platform::NamedButton(this, "btnRefresh", "go");
  QPushButton* erase = platform::NamedButton(this, "btnErase", "erase");
  edtFill_ = platform::Named(new QLineEdit(QStringLiteral("12345678"), this), "edtFill");
  edtFill_->setMaxLength(8);
  QPushButton* fill = platform::NamedButton(this, "btnFill", "fill");
  connect(refresh, &QPushButton::clicked, this, &TfrmMemoryBuffer::btnRefreshClick);
  connect(erase, &QPushButton::clicked, this, &TfrmMemoryBuffer::btnEraseClick);
  connect(fill, &QPushButton::clicked, this, &TfrmMemoryBuffer::btnFillClick);
  lblMaxOffset_ = platform::Named(new QLabel(this), "lblMaxOffset");
  lblCurrentOffsetIndex_ = platform::Named(new QLabel(this), "lblCurrentOffsetIndex");
  lblScrollBarPos_ = platform::Named(new QLabel(this), "lblScrollBarPos");
  // These labels are kept up to date but never shown.
  for (QLabel* hidden : {lblMaxOffset_, lblCurrentOffsetIndex_, lblScrollBarPos_}) hidden->hide();

  auto* view = new QHBoxLayout;
  view->addLayout(labels);
  view->addWidget(mmoData_, 1);
  view->addWidget(sbMemoryScroll_);
  auto* tools = new QHBoxLayout;
  tools->addWidget(edtOffset_);
  tools->addWidget(refresh);
  tools->addStretch();
  tools->addWidget(erase);
  tools->addWidget(edtFill_);
  tools->addWidget(fill);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(view, 1);
  layout->addLayout(tools);
}

void TfrmMemoryBuffer::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The program end is shown as six zero-padded hex digits; QString::arg writes hex in lowercase,
  // so 0x1FFF shows as "001fff".
  lblMaxOffset_->setText(QStringLiteral("%1").arg(memory_.ProgramEnd(), 6, 16, QLatin1Char('0')));
  // Opens the view at the line that holds the operation's start address.
  line_ = memory_.OperationStart() / kAddressesPerViewLine;
  {
    // Without the blocker, setValue(minimum) would emit valueChanged, and sbMemoryScrollChange
    // would reset line_ to that minimum; Redraw moves the bar to line_ afterwards.
    const QSignalBlocker block(sbMemoryScroll_);
    sbMemoryScroll_->setRange(0, static_cast<int>(LastViewLine(memory_.ProgramEnd())));
    sbMemoryScroll_->setValue(sbMemoryScroll_->minimum());
  }
  // AlignAddresses must run after Redraw because it measures the first block of the text that
  // Redraw has just filled.
  Redraw();
  AlignAddresses();
}

void TfrmMemoryBuffer::Redraw() {
  edtOffset_->setText(FromLatin1(MemoryViewOffsetText(line_)));
  QStringList rows;
  for (int row = 0; row < kMemoryViewRows; ++row) {
    const uint32_t line = line_ + static_cast<uint32_t>(row);
    labels_[static_cast<size_t>(row)]->setText(FromLatin1(MemoryViewLabel(line)));
    rows << FromLatin1(MemoryViewRow(memory_, line));
  }
  // The rows are joined without a trailing LF, so the text has exactly one block per row.
  mmoData_->setPlainText(rows.join(QLatin1Char('\n')));
  // Blocking stops valueChanged from calling sbMemoryScrollChange, which would call Redraw again.
  const QSignalBlocker block(sbMemoryScroll_);
  sbMemoryScroll_->setValue(static_cast<int>(line_));
}

void TfrmMemoryBuffer::AlignAddresses() {
  // Each address label stands level with its row: the column starts where
  // the first row does and each label is one row high.
  const QRect first = mmoData_->cursorRect(QTextCursor(mmoData_->document()->firstBlock()));
  const int top = mmoData_->viewport()->mapTo(mmoData_, first.topLeft()).y();
  labelsLayout_->setContentsMargins(0, top, 0, 0);
  for (QLabel* label : labels_) {
    // Each label is as tall as one text row, so the labels step down in line with the rows, which
    // share the same fixed font.
    label->setFixedHeight(first.height());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
}

bool TfrmMemoryBuffer::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses on the rows are intercepted.
  if (watched == mmoData_ && event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Keys that type no character (arrows, shift) move through the rows.
    if (!text.isEmpty()) {
      // Shows the code of the first character typed, so "a" shows "97". Returning true swallows
      // the key.
      platform::ShowMessage(std::to_string(text.at(0).unicode()), "DataKeyPress");
      return true;
    }
  }
  // All other events, including keys that type no character, pass on to the text box as usual.
  return QDialog::eventFilter(watched, event);
}

void TfrmMemoryBuffer::btnRefreshClick() {
  // An offset that does not parse gives an empty optional; a warning is shown and the view stays
  // where it was.
  const std::optional<uint32_t> offset = ParseViewOffset(edtOffset_->text().toStdString());
  if (!offset) {
    platform::ShowMessage(kInvalidAddressText, kInvalidAddressCaption, platform::DialogIcon::Warning);
    return;
  }
  line_ = ViewLineForOffset(*offset, memory_.ProgramEnd());
  Redraw();
}

void TfrmMemoryBuffer::sbMemoryScrollChange(int position) {
  // The scroll bar's range is set in view lines, so its position is used directly as the first
  // line.
  line_ = static_cast<uint32_t>(position);
  lblCurrentOffsetIndex_->setText(QString::number(line_));
  lblScrollBarPos_->setText(QString::number(position));
  Redraw();
}

void TfrmMemoryBuffer::btnEraseClick() {
  // When no callback is set, erasing is always allowed.
  if (mayChange_ && !mayChange_()) return;
  memory_.Erase();
  Redraw();
}

void TfrmMemoryBuffer::btnFillClick() {
  // Permission is checked before parsing, so a refused fill shows no warning about the value.
  if (mayChange_ && !mayChange_()) return;
  const std::optional<uint32_t> value = ParseFillValue(edtFill_->text().toStdString());
  if (!value) {
    platform::ShowMessage(kInvalidFillText, kInvalidFillCaption, platform::DialogIcon::Warning);
    return;
  }
  memory_.Fill(*value);
  Redraw();
}

}  // namespace flashupdate
