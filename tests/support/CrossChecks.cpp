#include "CrossChecks.h"

#include <cstdlib>

namespace testing_support {

bool HasProgram(const std::string& program) {
  std::string quoted = "'";
  for (char c : program) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  return std::system(("command -v " + quoted + " >/dev/null 2>&1").c_str()) == 0;
}

bool CrossChecksRequired() {
  const char* value = std::getenv("KT_REQUIRE_CROSS_CHECKS");
  return value != nullptr && std::string(value) == "1";
}

}  // namespace testing_support
