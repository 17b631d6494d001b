#include "platform/ui/LogFollow.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace platform {

LogFollow::LogFollow(QAbstractScrollArea& view) : QObject(&view), bar_(view.verticalScrollBar()) {
  // Only the user's own scrolling (wheel, keys, the bar's arrows and pages,
  // dragging) decides whether the view follows; a range that grows or
  // shrinks under the text does not.
  connect(bar_, &QScrollBar::actionTriggered, this, [this] { follow_ = bar_->sliderPosition() >= bar_->maximum(); });
  connect(bar_, &QScrollBar::sliderMoved, this, [this](int position) { follow_ = position >= bar_->maximum(); });
  connect(bar_, &QScrollBar::rangeChanged, this, [this](int, int maximum) {
    if (follow_) bar_->setValue(maximum);
  });
}

}  // namespace platform
