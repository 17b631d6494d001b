#pragma once
// Keeps a log view's last line in sight, as a terminal does: while the user
// has not scrolled up, every added line and every resize that rewraps the
// text leaves the view at its end. Scrolling back to the end follows again.

#include <QObject>

class QAbstractScrollArea;
class QScrollBar;

namespace platform {

class LogFollow : public QObject {
 public:
  // Follows `view`'s vertical scroll bar; owned by the view.
  explicit LogFollow(QAbstractScrollArea& view);
  bool Following() const { return follow_; }

 private:
  QScrollBar* bar_;
  bool follow_ = true;
};

}  // namespace platform
