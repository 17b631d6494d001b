#pragma once
// The flasher's console: formatted output to a stream, and the key wait at the
// end of a run. The key functions can be replaced (tests run in-process).

#include <cstdarg>
#include <functional>
#include <ostream>
#include <string>

namespace morflash {

class Console {
 public:
  struct Keys {
    std::function<void()> waitForKey;       // one key press, not echoed
    std::function<void()> dropPendingKeys;  // keys typed before the run needs them
  };

  // Keys default to the process's own terminal (see WaitForConsoleKey).
  explicit Console(std::ostream& out, Keys keys = {});

  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void VPrintf(const char* format, va_list args);
  // The text followed by a line end.
  void Line(const std::string& text);
  void WaitForKey();
  // Whether WaitForKey waits for a person at all (keys given in place of
  // the terminal's always do): a prompt for a key is printed only then.
  bool WaitsForKeys() const;
  void DropPendingKeys();

 private:
  std::ostream& out_;
  Keys keys_;
  bool terminalKeys_ = false;
};

// Reads one key without echo when standard input is a terminal; returns at
// once when it is not (a pipe, a file, /dev/null), so scripted runs never hang.
void WaitForConsoleKey();
// Whether WaitForConsoleKey waits: standard input is a terminal.
bool ConsoleKeysWait();
// Discards keys already typed on a terminal standard input.
void DropConsoleKeys();

}  // namespace morflash
