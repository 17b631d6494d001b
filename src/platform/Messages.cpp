#include "platform/Messages.h"

#include <chrono>

namespace platform {

bool PostMessage(MessageTarget* target, unsigned id, uintptr_t wParam, intptr_t lParam) {
  if (target == nullptr) return false;
  target->Post(Message{id, wParam, lParam, std::chrono::system_clock::now()});
  return true;
}

void QueueMessageTarget::Post(const Message& message) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(message);
  }
  arrived_.notify_all();
}

std::optional<Message> QueueMessageTarget::Take() {
  std::lock_guard lock(mutex_);
  if (queue_.empty()) return std::nullopt;
  Message message = queue_.front();
  queue_.pop_front();
  return message;
}

std::optional<Message> QueueMessageTarget::WaitTake(int timeoutMs) {
  std::unique_lock lock(mutex_);
  auto ready = [this] { return !queue_.empty(); };
  if (timeoutMs < 0) {
    arrived_.wait(lock, ready);
  } else if (!arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
    return std::nullopt;
  }
  Message message = queue_.front();
  queue_.pop_front();
  return message;
}

size_t QueueMessageTarget::Pump(const std::function<void(const Message&)>& handler) {
  // The handler runs without the lock, so it may post further messages;
  // those wait for the next Pump.
  std::deque<Message> taken;
  {
    std::lock_guard lock(mutex_);
    taken.swap(queue_);
  }
  for (const Message& message : taken) handler(message);
  return taken.size();
}

size_t QueueMessageTarget::Size() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void ThreadMessageQueue::Post(unsigned id, uintptr_t wParam, intptr_t lParam) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(Message{id, wParam, lParam});
  }
  arrived_.notify_all();
}

namespace {

bool InRange(unsigned id, unsigned minId, unsigned maxId) {
  if (minId == 0 && maxId == 0) return true;
  return id >= minId && id <= maxId;
}

}  // namespace

std::optional<bool> ThreadMessageQueue::GetFor(Message& message, int timeoutMs, unsigned minId, unsigned maxId) {
  std::unique_lock lock(mutex_);
  // Messages already posted are handed out before the quit, so a worker told
  // to stop still sees what was sent to it first. The quit stays in force:
  // every later Get returns false at once instead of blocking for ever.
  auto taken = [&]() -> std::optional<bool> {
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
      if (InRange(it->id, minId, maxId)) {
        message = *it;
        queue_.erase(it);
        return true;
      }
    }
    if (quit_) {
      message = Message{0, static_cast<uintptr_t>(quitCode_), 0};
      return false;
    }
    return std::nullopt;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    if (auto result = taken()) return result;
    if (timeoutMs < 0) {
      arrived_.wait(lock);
    } else if (arrived_.wait_until(lock, deadline) == std::cv_status::timeout) {
      return taken();
    }
  }
}

bool ThreadMessageQueue::Get(Message& message, unsigned minId, unsigned maxId) {
  return *GetFor(message, -1, minId, maxId);
}

void ThreadMessageQueue::Quit(int code) {
  {
    std::lock_guard lock(mutex_);
    if (!quit_) quitCode_ = code;
    quit_ = true;
  }
  arrived_.notify_all();
}

}  // namespace platform
