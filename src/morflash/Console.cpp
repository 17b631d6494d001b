/*
 * Formats output into a stream and flushes it after each write, and supplies key handling through
 * replaceable functions. When no key-wait function is given, the constructor fills in the terminal
 * ones, and WaitsForKeys then depends on standard input being a terminal. Key functions passed in
 * are trusted to wait, so WaitsForKeys is true for them.
 */
#include "morflash/Console.h"

#include <termios.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace morflash {

// Only the default wait is marked as terminal-backed, so WaitsForKeys asks isatty just for that
// case.
Console::Console(std::ostream& out, Keys keys) : out_(out), keys_(std::move(keys)) {
  if (!keys_.waitForKey) {
    keys_.waitForKey = WaitForConsoleKey;
    terminalKeys_ = true;
  }
  if (!keys_.dropPendingKeys) keys_.dropPendingKeys = DropConsoleKeys;
}

void Console::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VPrintf(format, args);
  va_end(args);
}

void Console::VPrintf(const char* format, va_list args) {
  // Measuring the length uses up a va_list, so it runs on a copy and the original stays intact for
  // the real formatting.
  va_list copy;
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // A zero or negative length, from an empty result or a format error, writes nothing, but the
  // flush still happens.
  if (needed > 0) {
    std::vector<char> text(static_cast<size_t>(needed) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    out_.write(text.data(), needed);
  }
  // Progress marks must show while the run goes on.
  out_.flush();
}

void Console::Line(const std::string& text) {
  out_ << text << '\n';
  out_.flush();
}

void Console::WaitForKey() {
  out_.flush();
  keys_.waitForKey();
}

bool Console::WaitsForKeys() const { return !terminalKeys_ || ConsoleKeysWait(); }

void Console::DropPendingKeys() { keys_.dropPendingKeys(); }

bool ConsoleKeysWait() { return isatty(STDIN_FILENO) != 0; }

void WaitForConsoleKey() {
  if (!ConsoleKeysWait()) return;
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios raw = saved;
  // Turning off canonical mode and echo with VMIN 1 lets a single unechoed key end the read,
  // without waiting for Enter.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  char key = 0;
  [[maybe_unused]] ssize_t got = read(STDIN_FILENO, &key, 1);
  // The saved settings are restored even when the read fails.
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

void DropConsoleKeys() {
  if (isatty(STDIN_FILENO)) tcflush(STDIN_FILENO, TCIFLUSH);
}

}  // namespace morflash
