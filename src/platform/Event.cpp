#include "platform/Event.h"

#include <algorithm>
#include <chrono>

namespace platform {

// A WaitAny caller registers one of these with every event it waits on. Set()
// raises `signalled` after it has changed the event, so a waiter that clears
// the flag before it looks at the events cannot miss a Set in between.
struct Event::Waiter {
  std::mutex mutex;
  std::condition_variable wake;
  bool signalled = false;
};

namespace {

using Clock = std::chrono::steady_clock;

std::chrono::time_point<Clock> DeadlineAfter(int timeoutMs) {
  return Clock::now() + std::chrono::milliseconds(timeoutMs);
}

}  // namespace

Event::Event(bool manualReset, bool initiallySet) : manualReset_(manualReset), set_(initiallySet) {}

Event::~Event() = default;

void Event::Set() {
  {
    std::lock_guard lock(mutex_);
    set_ = true;
  }
  Notify();
}

void Event::Reset() {
  std::lock_guard lock(mutex_);
  set_ = false;
}

bool Event::IsSet() const {
  std::lock_guard lock(mutex_);
  return set_;
}

bool Event::TryConsumeLocked() {
  if (!set_) return false;
  if (!manualReset_) set_ = false;
  return true;
}

void Event::Notify() {
  std::vector<std::shared_ptr<Waiter>> waiters;
  {
    std::lock_guard lock(mutex_);
    waiters = waiters_;
    // Every plain waiter re-checks under the lock; an auto-reset event lets
    // only the first one through.
    changed_.notify_all();
  }
  for (auto& waiter : waiters) {
    std::lock_guard lock(waiter->mutex);
    waiter->signalled = true;
    waiter->wake.notify_all();
  }
}

bool Event::Wait(int timeoutMs) {
  std::unique_lock lock(mutex_);
  if (timeoutMs < 0) {
    changed_.wait(lock, [this] { return set_; });
  } else if (!changed_.wait_until(lock, DeadlineAfter(timeoutMs), [this] { return set_; })) {
    return false;
  }
  return TryConsumeLocked();
}

int Event::WaitAny(const std::vector<Event*>& events, int timeoutMs) {
  if (events.empty()) return -1;
  const auto deadline = DeadlineAfter(std::max(timeoutMs, 0));
  auto waiter = std::make_shared<Waiter>();
  for (Event* event : events) {
    std::lock_guard lock(event->mutex_);
    event->waiters_.push_back(waiter);
  }

  int found = -1;
  for (;;) {
    {
      std::lock_guard lock(waiter->mutex);
      waiter->signalled = false;
    }
    for (size_t i = 0; i < events.size() && found < 0; ++i) {
      std::lock_guard lock(events[i]->mutex_);
      if (events[i]->TryConsumeLocked()) found = static_cast<int>(i);
    }
    if (found >= 0) break;

    std::unique_lock lock(waiter->mutex);
    if (timeoutMs < 0) {
      waiter->wake.wait(lock, [&] { return waiter->signalled; });
    } else if (!waiter->wake.wait_until(lock, deadline, [&] { return waiter->signalled; })) {
      break;
    }
  }

  for (Event* event : events) {
    std::lock_guard lock(event->mutex_);
    auto& list = event->waiters_;
    auto it = std::find(list.begin(), list.end(), waiter);
    if (it != list.end()) list.erase(it);
  }
  return found;
}

}  // namespace platform
