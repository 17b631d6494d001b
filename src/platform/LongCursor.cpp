#include "platform/LongCursor.h"

#include <atomic>

namespace platform {

namespace {
// Written once at start-up, read on the GUI thread; atomics keep a guard on
// another thread from racing the installation.
std::atomic<void (*)()> g_show{nullptr};
std::atomic<void (*)()> g_restore{nullptr};
}  // namespace

BusyCursorHooks SetBusyCursorHooks(BusyCursorHooks hooks) {
  BusyCursorHooks previous{g_show.exchange(hooks.show), g_restore.exchange(hooks.restore)};
  return previous;
}

LongCursor::LongCursor() {
  auto show = g_show.load();
  auto restore = g_restore.load();
  if (show && restore) {
    show();
    restore_ = restore;
  }
}

LongCursor::~LongCursor() {
  if (restore_) restore_();
}

}  // namespace platform
