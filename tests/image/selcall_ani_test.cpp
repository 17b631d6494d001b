/*
 * Checks how BuildAniFromUnitId joins a prefix and a zero-padded unit id into a fixed-length
 * selcall ident, and that the fit warning is shown through the dialog layer. Each table case goes
 * through one call and is checked on both the text and the did-not-fit flag.
 */
#include "image/SelcallAni.h"

#include <gtest/gtest.h>

#include <string>

#include "ScriptedDialogs.h"

namespace {

TEST(BuildAniFromUnitId, ComposesPrefixAndUnitId) {
  struct Case {
    const char* name;
    bool enabled;
    int digits;  // P
    int length;  // T
    uint32_t unitId;
    std::string prefix;
    std::string text;
    bool didNotFit;
  };
  // Worked case: with 5 digits and length 8 the prefix gets 3 places, so "12" becomes "012" and
  // 123 becomes "00123", giving "01200123". A unit id wider than its digits keeps its leading
  // digits, as 1234567 gives "12345", and sets the flag.
  const Case cases[] = {
      {"empty prefix", true, 5, 8, 123, "", "00000123", false},
      {"short prefix padded", true, 5, 8, 123, "12", "01200123", false},
      {"prefix trimmed", true, 5, 8, 123, " \t12 ", "01200123", false},
      {"unit id too long", true, 5, 8, 1234567, "", "00012345", true},
      {"exact fit", true, 5, 8, 99999, "777", "77799999", false},
      {"disabled", false, 5, 8, 123, "12", "", false},
      {"all digits unit id", true, 8, 8, 42, "", "00000042", false},
      {"digits above length use what the prefix leaves", true, 9, 6, 42, "12", "120042", false},
      {"digits above length, prefix fills all", true, 8, 4, 7, "1234", "1234", true},
      {"short ident", true, 2, 2, 5, "", "05", false},
      // A prefix longer than its share would cut the unit id's digits and
      // give two radios one ident: reported like a unit id that is too long.
      {"long prefix cuts the unit id", true, 5, 8, 123, "12345", "12345001", true},
      {"long prefix hides the unit id", true, 3, 5, 123, "ABCDEFG", "ABCDE", true},
      {"prefix just fits", true, 5, 8, 123, "123", "12300123", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    image::AniResult result = image::BuildAniFromUnitId(c.enabled, c.digits, c.length, c.unitId, c.prefix);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(result.unitIdDidNotFit, c.didNotFit);
  }
}

// ScriptedDialogs answers the one expected message box with Ok, so the test can count the prompts
// and read back the icon used.
TEST(BuildAniFromUnitId, TheWarningGoesThroughTheDialogLayer) {
  testing_support::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Unable to fit 'Unit ID' into 'ANI'", platform::DialogResult::Ok, "Selcall Ident");
  image::ShowAniDoesNotFitWarning();
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].icon, platform::DialogIcon::Warning);
}

}  // namespace
