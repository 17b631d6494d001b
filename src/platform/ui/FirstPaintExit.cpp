#include "platform/ui/FirstPaintExit.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

class FirstPaintWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // The line goes out once the whole first frame is painted, not at its
      // first widget.
      QTimer::singleShot(0, [] {
        std::printf("%s\n", kFirstPaintLine);
        std::fflush(stdout);
        std::_Exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace

void ExitAtFirstPaintIfAsked(QWidget& window) {
  if (std::getenv(kFirstPaintVariable) == nullptr) return;
  window.installEventFilter(new FirstPaintWatch(&window));
}

}  // namespace platform
