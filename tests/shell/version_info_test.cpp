/*
 * Checks fixed texts: the exact version text, the shape of the build date, the support mail link
 * and the window caption built from a path. It also checks the link rate table and the membership
 * test IsLinkRate.
 */
#include "shell/VersionInfo.h"

#include <gtest/gtest.h>

#include <regex>

#include "shell/LinkRates.h"

namespace shell {
namespace {

TEST(VersionInfo, VersionAndBuildTexts) {
  // The trailing space is part of the expected text.
  EXPECT_EQ(VersionText(), "RF5518.1.22 ");
  // "Apr 12 2024 09:37:44" (a day below 10 is padded with a space).
  EXPECT_TRUE(
      std::regex_match(BuildDateText(), std::regex("[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}")))
      << BuildDateText();
  EXPECT_EQ(SupportMailLink(),
            std::string("mailto:") + kSupportMailAddress + "?subject=ZYL KT20,KT30 Programmer software support");
}

// The tail is the text after the last '\\', '/' or ':', with '*' in front when the file is
// modified. "D:d.zyc" gives "d.zyc", and a path ending in '/' gives no tail.
TEST(VersionInfo, WindowCaptionShowsTheFileNamePart) {
  const std::string prefix = "ZYL KT20,KT30 Programmer 1.22  - ";
  const struct {
    const char* path;
    bool modified;
    const char* tail;
  } cases[] = {
      {"", false, ""},
      {"C:\\cfg\\a.zyc", true, "*a.zyc"},
      {"/home/user/cfg/b.zyc", false, "b.zyc"},
      {"/home/user/mixed\\c.zyc", false, "c.zyc"},
      {"D:d.zyc", false, "d.zyc"},
      {"plain.zyc", true, "*plain.zyc"},
      {"/home/user/cfg/", false, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildWindowCaption(c.path, c.modified), prefix + c.tail) << c.path;
}

TEST(VersionInfo, LinkRateTable) {
  EXPECT_EQ(kLinkRates, (std::array<int, 6>{9600, 19200, 38400, 57600, 125000, 250000}));
  EXPECT_EQ(kDefaultMaxBdRate, 125000);
  EXPECT_EQ(kStartupLinkSpeed, 9600);
  EXPECT_TRUE(IsLinkRate(250000));
  // Only rates in the table pass: 115200 is absent, and 0 is refused.
  EXPECT_FALSE(IsLinkRate(115200));
  EXPECT_FALSE(IsLinkRate(0));
}

}  // namespace
}  // namespace shell
