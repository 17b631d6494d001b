/*
 * Looks a program up through the shell's command -v with its output discarded, and reads whether
 * the environment requires cross-checks.
 */
#include "CrossChecks.h"

#include <cstdlib>

#include "TestFiles.h"

namespace testing_support {

bool HasProgram(const std::string& program) {
  return std::system(("command -v " + ShellQuote(program) + " >/dev/null 2>&1").c_str()) == 0;
}

bool CrossChecksRequired() {
  const char* value = std::getenv("KT_REQUIRE_CROSS_CHECKS");
  return value != nullptr && std::string(value) == "1";
}

}  // namespace testing_support
