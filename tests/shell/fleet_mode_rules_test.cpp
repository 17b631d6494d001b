/*
 * Tests the rules behind the fleet-mode form. These cover how many start-up prefix characters
 * remain once the unit-ID digits are reserved, the entry pattern and sample string built from
 * that, the key filters for the start-up and selcall prefix fields, and the help lookup that
 * answers only when the pointer moves to another control. Every case calls free functions with
 * plain values, except the help test, which keeps a HelpFocus whose remembered control decides
 * each next answer.
 */
#include "shell/FleetModeRules.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// The limit is eleven minus the digits. One digit leaves 10 prefix characters, five leave 6 and
// eight leave 3, and the pattern's upper repeat bound follows the same number.
TEST(FleetModeRules, PrefixRoomShrinksWithTheDigits) {
  const struct {
    int digits;
    int limit;
    const char* pattern;
  } cases[] = {
      {1, 10, "[A-Z\\s\\d\\-+*_]{0,10}"},
      {5, 6, "[A-Z\\s\\d\\-+*_]{0,6}"},
      {8, 3, "[A-Z\\s\\d\\-+*_]{0,3}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StartupPrefixLimit(c.digits), c.limit);
    EXPECT_EQ(StartupPrefixPattern(c.digits), c.pattern);
    // Prefix and unit ID always fit in the 11-character start-up string.
    const std::string longest = FitStartupPrefix("ABCDEFGHIJKL", c.digits);
    // FitStartupPrefix cuts the 12-letter prefix to the limit, so prefix plus zero-padded ID comes
    // to 11 characters in every row, for example 6 + 5.
    EXPECT_EQ(static_cast<int>(longest.size()), c.limit);
    EXPECT_EQ(StartupStringSample(longest, c.digits).size(), 11u);
  }
}

TEST(FleetModeRules, SampleAndShownDigits) {
  // The ID 1 is zero-padded to the digit count and appended straight after the prefix, with no
  // separator, so "CAR" with 8 digits gives CAR00000001.
  EXPECT_EQ(StartupStringSample("MOB ", 5), "MOB 00001");
  EXPECT_EQ(StartupStringSample("", 1), "1");
  EXPECT_EQ(StartupStringSample("CAR", 8), "CAR00000001");
  // 11 and 300 both come back as 5, while 10 and 3 are returned unchanged.
  EXPECT_EQ(DigitsShown(11), 5);
  EXPECT_EQ(DigitsShown(300), 5);
  EXPECT_EQ(DigitsShown(10), 10);
  EXPECT_EQ(DigitsShown(3), 3);
}

TEST(FleetModeRules, KeyFilters) {
  EXPECT_EQ(StartupPrefixKey('m'), 'M');
  EXPECT_EQ(StartupPrefixKey('M'), 'M');
  EXPECT_EQ(StartupPrefixKey('-'), '-');
  const struct {
    char typed;
    std::optional<char> result;
  } selcall[] = {{'c', 'C'},          {'C', 'C'},          {'a', 'A'},          {'f', 'F'},
                 {'7', '7'},          {'\b', '\b'},        {'d', std::nullopt}, {'E', std::nullopt},
                 {'z', std::nullopt}, {' ', std::nullopt}, {'-', std::nullopt}};
  // Lower-case letters come back upper-cased and backspace passes so the field can be edited. d,
  // E, z, space and '-' are refused with nullopt, even though a, c and f pass.
  for (const auto& c : selcall) EXPECT_EQ(SelcallPrefixKey(c.typed), c.result) << int{c.typed};
}

TEST(FleetModeRules, HelpIgnoresARepeatFromTheSameControl) {
  editors::HelpFocus help(FleetModeHelp());
  const auto first = help.Enter("cxMaskEdit_StartupStringPrefix");
  ASSERT_TRUE(first);
  ASSERT_EQ(first->size(), 2u);
  EXPECT_EQ((*first)[0], "Prefix for the Radio Startup String.");
  // A second Enter from the same control gives an empty optional rather than the lines again.
  EXPECT_FALSE(help.Enter("cxMaskEdit_StartupStringPrefix"));
  // Its label shares the lines but is another control.
  EXPECT_EQ(help.Enter("cxLabel_StartupStringPrefix"), first);
  // A control without help text gives an engaged but empty list, unlike the empty optional of a
  // repeat.
  EXPECT_EQ(help.Enter("pnlButtons"), std::vector<std::string>{});
  EXPECT_EQ(help.Enter("cxMaskEdit_SelcallPrefix"),
            std::vector<std::string>{"Prefix for the Radio Selcall Own Ident (this is the fleet code portion)."});
}

}  // namespace
}  // namespace shell
