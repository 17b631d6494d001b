#pragma once
// A grid view that says so when it has no rows: the text is painted in the
// middle of the empty view ("<No channels in this zone>").

#include <QPaintEvent>
#include <QPainter>
#include <QString>

template <typename View>
class EmptyTextView : public View {
 public:
  using View::View;

  void SetEmptyText(const QString& text) {
    emptyText_ = text;
    this->viewport()->update();
  }
  const QString& EmptyText() const { return emptyText_; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    View::paintEvent(event);
    if (emptyText_.isEmpty() || !this->model() || this->model()->rowCount(this->rootIndex()) > 0) return;
    QPainter painter(this->viewport());
    painter.setPen(this->palette().color(QPalette::PlaceholderText));
    painter.drawText(this->viewport()->rect(), Qt::AlignCenter, emptyText_);
  }

 private:
  QString emptyText_;
};
