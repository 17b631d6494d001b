#pragma once
// Small file and command helpers for the format tests.

#include <string>

namespace formats_test {

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

// True when `program` can be found on the PATH.
bool HasProgram(const std::string& program);
// Runs a shell command line and returns its exit status (-1 when it could
// not be run).
int RunCommand(const std::string& command);
// `text` quoted for the shell.
std::string ShellQuote(const std::string& text);

// True when the cross-checks against outside tools must run: the full test
// command installs those tools and sets KT_REQUIRE_CROSS_CHECKS=1, and there
// a skipped check would hide that it never ran.
bool CrossChecksRequired();

}  // namespace formats_test

// Skips the test when `available` is false, or fails it where the
// cross-checks are required. For test bodies and SetUp.
#define FORMATS_NEED(available, what)                                                    \
  do {                                                                                   \
    if (!(available)) {                                                                  \
      if (formats_test::CrossChecksRequired())                                           \
        FAIL() << (what) << "; scripts/install-deps.sh installs what the tests need";    \
      GTEST_SKIP() << (what);                                                            \
    }                                                                                    \
  } while (false)
