#pragma once
// Shows the busy cursor for a scope: made around file reads, radio transfers
// and other long work on the GUI thread, it puts back the cursor that was in
// force when it goes. Nested guards unwind in reverse order.

namespace shell {

class LongCursor {
 public:
  LongCursor();
  ~LongCursor();
  LongCursor(const LongCursor&) = delete;
  LongCursor& operator=(const LongCursor&) = delete;

 private:
  bool set_ = false;  // false without a GUI application (console tests)
};

}  // namespace shell
