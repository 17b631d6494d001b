#pragma once
// Shows the busy cursor for a scope: made around file reads, radio transfers
// and other long work on the GUI thread, it puts back the cursor that was in
// force when it goes. Nested guards unwind in reverse order.
//
// The cursor itself belongs to the GUI toolkit, which installs the pair of
// hooks below; without them (console programs, headless tests) a guard does
// nothing.

namespace platform {

struct BusyCursorHooks {
  void (*show)() = nullptr;     // pushes the busy cursor
  void (*restore)() = nullptr;  // pops it again
};

// Installs the toolkit's hooks; answers the previous ones.
BusyCursorHooks SetBusyCursorHooks(BusyCursorHooks hooks);

class LongCursor {
 public:
  LongCursor();
  ~LongCursor();
  LongCursor(const LongCursor&) = delete;
  LongCursor& operator=(const LongCursor&) = delete;

 private:
  void (*restore_)() = nullptr;  // the hook that was in force when the guard was made
};

}  // namespace platform
