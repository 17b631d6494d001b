#include "platform/ui/WindowFit.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>

namespace platform {

ContentScrollArea::ContentScrollArea(QWidget* parent) : QScrollArea(parent) {}

QSize ContentScrollArea::sizeHint() const {
  const int frame = 2 * frameWidth();
  QSize size(frame, frame);
  if (const QWidget* content = widget()) size += content->sizeHint().expandedTo(content->minimumSizeHint());
  // Room for a scroll bar, so that a content cut by the screen's limit is
  // not also cut by the bar that scrolls it.
  if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) size.rwidth() += verticalScrollBar()->sizeHint().width();
  return size;
}

QScrollArea* Scrolling(QWidget* content) {
  auto* area = new ContentScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(content);
  // The content shows on the page's own background, as if it did not scroll.
  content->setAutoFillBackground(false);
  area->viewport()->setAutoFillBackground(false);
  return area;
}

namespace {

// The width an edit takes to show `text` whole.
int EditWidthFor(const QLineEdit* edit, const QString& text) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  const QMargins margins = edit->textMargins();
  // QLineEdit keeps two pixels on either side of its text.
  const QSize size(edit->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 4 + 2,
                   edit->fontMetrics().height());
  return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, size, edit).width();
}

}  // namespace

void FitWidthTo(QLineEdit* edit, int characters) {
  const int width = EditWidthFor(edit, QString(characters, QLatin1Char('0')));
  edit->setMinimumWidth(width);
  edit->setMaximumWidth(width);
}

void FitWidthToText(QLineEdit* field) {
  field->setMinimumWidth(std::max(field->sizeHint().width(), EditWidthFor(field, field->text())));
}

void FitToScreen(QWidget& window) {
  window.resize(window.sizeHint().expandedTo(window.minimumSizeHint()).boundedTo(kLargestClientArea));
}

}  // namespace platform
