/*
 * Keeps the installed long-wait runner under a mutex and runs work through it, or at once when no
 * runner is set.
 */
#include "platform/LongWait.h"

#include <mutex>
#include <utility>

namespace platform {

namespace {
std::mutex g_mutex;
LongWaitRunner& Runner() {
  static LongWaitRunner runner;
  return runner;
}
}  // namespace

LongWaitRunner SetLongWaitRunner(LongWaitRunner runner) {
  std::lock_guard lock(g_mutex);
  return std::exchange(Runner(), std::move(runner));
}

void WaitFor(const std::string& what, const std::function<void()>& work) {
  // The runner is copied under the lock and called outside it, so a long wait never holds the
  // mutex.
  LongWaitRunner runner;
  {
    std::lock_guard lock(g_mutex);
    runner = Runner();
  }
  if (runner) {
    runner(what, work);
  } else {
    work();
  }
}

}  // namespace platform
