#include "platform/ui/QtMessageTarget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <atomic>

namespace platform {
namespace {

const QEvent::Type kMessageEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

class MessageEvent : public QEvent {
 public:
  explicit MessageEvent(const Message& message) : QEvent(kMessageEventType), message(message) {}
  const Message message;
};

}  // namespace

class QtMessageTarget::Receiver : public QObject {
 public:
  explicit Receiver(Handler handler) : handler_(std::move(handler)) {}

  bool event(QEvent* e) override {
    if (e->type() != kMessageEventType) return QObject::event(e);
    if (open_.load() && handler_) handler_(static_cast<MessageEvent*>(e)->message);
    return true;
  }
  void Close() { open_.store(false); }

 private:
  Handler handler_;
  std::atomic<bool> open_{true};
};

QtMessageTarget::QtMessageTarget(Handler handler) : receiver_(new Receiver(std::move(handler))) {
  if (QCoreApplication* app = QCoreApplication::instance(); app && receiver_->thread() != app->thread()) {
    receiver_->moveToThread(app->thread());
  }
}

QtMessageTarget::~QtMessageTarget() {
  Receiver* receiver = nullptr;
  {
    std::lock_guard lock(mutex_);
    std::swap(receiver, receiver_);
  }
  // Deleting the receiver also discards the events still queued for it. Off
  // the GUI thread the receiver may be handling a message right now, so it is
  // left for the GUI thread to delete; it hands on nothing more meanwhile.
  receiver->Close();
  if (receiver->thread() == QThread::currentThread())
    delete receiver;
  else
    receiver->deleteLater();
}

void QtMessageTarget::Post(const Message& message) {
  std::lock_guard lock(mutex_);
  if (receiver_) QCoreApplication::postEvent(receiver_, new MessageEvent(message));
}

}  // namespace platform
