#pragma once
// Cross-checks against outside tools (a word processor, a PDF reader,
// Python's csv module, srec_cat, ImageMagick): where the full test command
// runs, it installed those tools and sets KT_REQUIRE_CROSS_CHECKS=1, and
// there a check that cannot run fails instead of skipping, so that a
// missing tool never hides that a check never ran.

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// True when `program` can be found on the PATH.
bool HasProgram(const std::string& program);
// True when KT_REQUIRE_CROSS_CHECKS=1.
bool CrossChecksRequired();

}  // namespace testing_support

// Skips the test when `available` is false, or fails it where the
// cross-checks are required. For test bodies and SetUp.
#define CROSS_CHECK_NEEDS(available, what)                                            \
  do {                                                                                \
    if (!(available)) {                                                               \
      if (testing_support::CrossChecksRequired())                                     \
        FAIL() << (what) << "; scripts/install-deps.sh installs what the tests need"; \
      GTEST_SKIP() << (what);                                                         \
    }                                                                                 \
  } while (false)
