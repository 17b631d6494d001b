#pragma once
// A manual- or auto-reset event with timed waits, and a wait for the first of
// several events. Auto-reset events are reset by the wait that they release.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

constexpr int kWaitForever = -1;

class Event {
 public:
  explicit Event(bool manualReset, bool initiallySet = false);
  ~Event();
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Set();
  void Reset();
  bool IsSet() const;
  // True when the event was (or became) set within timeoutMs.
  bool Wait(int timeoutMs = kWaitForever);

  // Index of the first set event, in index order, or -1 on time-out. An
  // auto-reset event that is returned is reset; the others are not touched.
  static int WaitAny(const std::vector<Event*>& events, int timeoutMs = kWaitForever);

 private:
  struct Waiter;
  bool TryConsumeLocked();
  void Notify();

  const bool manualReset_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool set_;
  std::vector<std::shared_ptr<Waiter>> waiters_;  // WaitAny callers
};

}  // namespace platform
