#include "formats/MemImportVersion.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionIsLower, MajorFirstThenMinor) {
  struct Case {
    int a, b, c, d;
    bool lower;
  };
  const Case cases[] = {
      {1, 9, 2, 0, true},                        // a lower major wins whatever the minors
      {2, 0, 1, 9, false},                       // a higher major is never lower
      {2, 3, 2, 4, true},  {2, 4, 2, 4, false},  // equal versions are not lower
      {2, 5, 2, 4, false}, {0, 0, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << "." << c.b << " vs " << c.c << "." << c.d);
    EXPECT_EQ(VersionIsLower(c.a, c.b, c.c, c.d), c.lower);
  }
}

}  // namespace
