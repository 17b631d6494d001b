/*
 * Checks how AT init strings are built and validated. AppendATCommand adds one command's text to
 * an existing string and returns the new string, whether anything was added, and an error.
 * ATInitStringBuilder keeps a table of commands by key and judges whole strings, leaving the
 * reason in GetValidationMessage.
 */
#include "link/AtInitString.h"

#include <gtest/gtest.h>

using namespace radiolink;

namespace {

// Passed as the prompt, and quoted back in the error when a parameter is missing.
constexpr const char* kNPrompt = "Value for <n>";

TEST(ATInitString, AppendingCommands) {
  struct Case {
    const char* initString;
    const char* appendText;
    bool parameterShown;
    const char* parameter;
    const char* expected;
  };
  // AT goes in front only when the string is empty. Otherwise a semicolon joins the new text and
  // {XXX} becomes the parameter. A leading space of the old string is dropped while a trailing one
  // stays, so ' ATE0 ' plus E1 gives 'ATE0 ;E1'.
  const Case cases[] = {
      {"", "E0", false, "", "ATE0"},
      {"ATE0", "+GMR", false, "", "ATE0;+GMR"},
      {"ATE0", "+WGSCTR={XXX}", true, "1", "ATE0;+WGSCTR=1"},
      // A blank string counts as empty; what the user typed is upper-cased.
      {"  ", "E1", false, "", "ATE1"},
      {"ate0", "+gsn", false, "", "ATE0;+GSN"},
      {" ATE0 ", "E1", false, "", "ATE0 ;E1"},
      // Anything after the marker is dropped.
      {"", "+X={XXX}tail", true, "42", "AT+X=42"},
      // A shown parameter without a marker in the command changes nothing.
      {"ATE0", "E1", true, "7", "ATE0;E1"},
  };
  for (const Case& c : cases) {
    const ATAppendOutcome outcome =
        AppendATCommand(c.initString, c.appendText, c.parameterShown, c.parameter, kNPrompt);
    EXPECT_TRUE(outcome.added) << c.initString << " + " << c.appendText;
    EXPECT_EQ(outcome.initString, c.expected) << c.initString << " + " << c.appendText;
    EXPECT_EQ(outcome.error, "");
  }
}

TEST(ATInitString, EmptyParameterAddsNothingAndAsksForIt) {
  // A blank parameter counts as empty: nothing is added and the error names the prompt.
  for (const char* parameter : {"", "   "}) {
    const ATAppendOutcome outcome = AppendATCommand("ATE0", "+WGSCTR={XXX}", true, parameter, kNPrompt);
    EXPECT_FALSE(outcome.added);
    EXPECT_EQ(outcome.initString, "ATE0");
    EXPECT_EQ(outcome.error, "Please provide \"Value for <n>\"");
  }
}

TEST(ATInitString, StandardCommandList) {
  ATInitStringBuilder builder;
  builder.AddStandardCommands();
  const auto& table = builder.CommandTable();
  // Keys run 0 to 5 in the order added, and only key 5 takes a parameter. Unknown keys such as 6
  // and -1 give empty text or nullptr.
  ASSERT_EQ(table.size(), 6u);
  const char* commands[] = {"ATE0", "ATE1", "AT+GMR?", "AT+GOI?", "AT+GSN?", "AT+WGSCTR=<n>"};
  const char* appends[] = {"E0", "E1", "+GMR", "+GOI", "+GSN", "+WGSCTR={XXX}"};
  int key = 0;
  for (const auto& [k, command] : table) {
    EXPECT_EQ(k, key);
    EXPECT_EQ(command.command, commands[key]);
    EXPECT_EQ(command.appendText, appends[key]);
    EXPECT_EQ(command.hasParameter, key == 5);
    EXPECT_EQ(command.prompt, key == 5 ? kNPrompt : "");
    ++key;
  }
  EXPECT_EQ(table.at(0).description, "Set echo off.");
  EXPECT_EQ(table.at(4).description, "Request the radio serial number.");
  EXPECT_EQ(table.at(5).description,
            "Log received selcall digits, where <n> is 1 - \"log received selcall digits\", 0 - \"don't log\".");
  EXPECT_EQ(builder.GetAppendText(2), "+GMR");
  EXPECT_EQ(builder.GetAppendText(6), "");
  EXPECT_EQ(builder.GetAppendText(-1), "");
  EXPECT_EQ(builder.Find(6), nullptr);
}

TEST(ATInitString, AddedCommandTakesNextKeyAndItsOwnTextWhenAppendIsBlank) {
  ATInitStringBuilder builder;
  builder.AddStandardCommands();
  // A blank append text falls back to the command, so key 6 appends ATS0. The command given a
  // prompt and a {XXX} marker is marked as taking a parameter.
  builder.AddCommand("ATS0", "Zero.", "", "  ");
  builder.AddCommand("AT+P=<p>", "P.", "Value for <p>", "+P={XXX}");
  ASSERT_NE(builder.Find(6), nullptr);
  EXPECT_EQ(builder.Find(6)->appendText, "ATS0");
  EXPECT_FALSE(builder.Find(6)->hasParameter);
  ASSERT_NE(builder.Find(7), nullptr);
  EXPECT_TRUE(builder.Find(7)->hasParameter);
}

TEST(ATInitString, Validation) {
  struct Case {
    const char* text;
    bool valid;
    const char* message;
  };
  // A string must start with AT, in any case, once leading spaces are removed. It may hold only
  // one + command, and no part after a semicolon may start with AT again.
  const Case cases[] = {
      {" ate0", true, ""},
      {"ATE0;+GMR", true, ""},
      {"AT+WGSCTR=1", true, ""},
      {"E0", false, kATMustStartWithAT},
      {"", false, kATMustStartWithAT},
      {"A T", false, kATMustStartWithAT},
      {"AT+GMR;+GSN", false, kATOnlyOneExtended},
      {"ATE0;ATE1", false, kATNoRepeatedAT},
      {"ATE0;at+GMR", false, kATNoRepeatedAT},
  };
  // One builder checks every case, so the message must also return to empty after a valid string.
  ATInitStringBuilder builder;
  for (const Case& c : cases) {
    EXPECT_EQ(builder.ValidateATString(c.text), c.valid) << c.text;
    EXPECT_EQ(builder.GetValidationMessage(), c.message) << c.text;
  }
}

}  // namespace
