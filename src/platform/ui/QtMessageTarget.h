#pragma once
// A message target whose messages are handled on the GUI thread: Post() may
// be called from any thread and queues an event; the GUI thread's event loop
// hands each message to the handler, in the order posted. Messages still
// queued when the target is destroyed are dropped.

#include <QObject>
#include <functional>
#include <mutex>

#include "platform/Messages.h"

namespace platform {

class QtMessageTarget : public MessageTarget {
 public:
  using Handler = std::function<void(const Message&)>;

  // Create on the GUI thread (or any thread; the receiver moves to the GUI thread).
  explicit QtMessageTarget(Handler handler);
  ~QtMessageTarget() override;
  QtMessageTarget(const QtMessageTarget&) = delete;
  QtMessageTarget& operator=(const QtMessageTarget&) = delete;

  void Post(const Message& message) override;

 private:
  class Receiver;
  std::mutex mutex_;  // guards receiver_ against a Post racing the destructor
  Receiver* receiver_ = nullptr;
};

}  // namespace platform
