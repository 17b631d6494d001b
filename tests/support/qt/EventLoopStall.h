#pragma once
// Measures how long the GUI thread's event loop goes without running a
// timer: the longest time a window would not have painted. Start it before
// the work, read it once the work has ended.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace testing_support {

class EventLoopStall : public QObject {
 public:
  explicit EventLoopStall(int tickMs = 10) {
    timer_.setInterval(tickMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { longestMs_ = std::max(longestMs_, clock_.restart()); });
    clock_.start();
    timer_.start();
  }
  // The longest gap between two ticks so far, in milliseconds; the gap
  // still open counts too.
  qint64 LongestMs() const { return stopped_ ? longestMs_ : std::max(longestMs_, clock_.elapsed()); }
  void Stop() {
    longestMs_ = LongestMs();
    stopped_ = true;
    timer_.stop();
  }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longestMs_ = 0;
  bool stopped_ = false;
};

}  // namespace testing_support
