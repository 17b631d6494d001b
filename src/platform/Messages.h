#pragma once
// Window messages between threads and windows. A message target receives
// posted messages; the Qt target delivers them on the GUI thread, the plain
// queue target is pumped by its owner (tests, console code).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace platform {

struct Message {
  unsigned id = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  // When PostMessage posted it: a monitor stamps its lines with the moment
  // the traffic happened, not the later moment the GUI thread drew them.
  std::chrono::system_clock::time_point posted{};
};

class MessageTarget {
 public:
  virtual ~MessageTarget() = default;
  // Safe from any thread; never blocks on the receiver.
  virtual void Post(const Message& message) = 0;
};

// Posts to target; a null target drops the message (no window registered).
bool PostMessage(MessageTarget* target, unsigned id, uintptr_t wParam, intptr_t lParam);

// A target that keeps messages until its owner takes them.
class QueueMessageTarget : public MessageTarget {
 public:
  void Post(const Message& message) override;
  std::optional<Message> Take();                   // next message, if any
  std::optional<Message> WaitTake(int timeoutMs);  // waits for the next one
  // Hands every waiting message to `handler`, in order; returns how many.
  size_t Pump(const std::function<void(const Message&)>& handler);
  size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Message> queue_;
};

// A thread's message queue: post, get with a message range, quit.
class ThreadMessageQueue {
 public:
  void Post(unsigned id, uintptr_t wParam, intptr_t lParam);
  // Waits for the first message whose id lies in [minId, maxId] (both 0: any).
  // False when Quit was called (the quit code is in message.wParam).
  bool Get(Message& message, unsigned minId = 0, unsigned maxId = 0);
  // Like Get but waits at most timeoutMs; returns nullopt on time-out.
  std::optional<bool> GetFor(Message& message, int timeoutMs, unsigned minId = 0, unsigned maxId = 0);
  void Quit(int code);

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Message> queue_;
  bool quit_ = false;
  int quitCode_ = 0;
};

}  // namespace platform
