// What the window that runs an outside program shows and decides: the line
// being printed shows as it grows, texts show by the names the user knows,
// and a stop asks first only while the program writes its device.
#include "shell/ProgramRunLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "shell/ProgramOutputLog.h"

namespace shell {
namespace {

using platform::DialogResult;
using testing_support::ScriptedDialogs;
using Lines = std::vector<std::string>;

TEST(ProgramOutputLog, EndedLinesAndTheLineBeingPrinted) {
  struct Case {
    const char* what;
    std::vector<std::string> chunks;
    Lines lines;
    std::string lastLine;
    Lines linesAtTheEnd;
  };
  const Case cases[] = {
      {"a dot per block", {"-> Programming\n", ".", ".", "."}, {"-> Programming"}, "...", {"-> Programming", "..."}},
      {"cut anywhere",
       {"Targ", "et is R8C\nVer", "ify: Y"},
       {"Target is R8C"},
       "Verify: Y",
       {"Target is R8C", "Verify: Y"}},
      {"empty lines kept", {"\n\nDone.\n"}, {"", "", "Done."}, "", {"", "", "Done."}},
      {"carriage returns dropped", {"a\r\nb\r", "\n"}, {"a", "b"}, "", {"a", "b"}},
      {"several lines in one chunk", {"1\n2\n3"}, {"1", "2"}, "3", {"1", "2", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramOutputLog log;
    for (const std::string& chunk : c.chunks) log.Take(chunk);
    EXPECT_EQ(log.Lines(), c.lines);
    EXPECT_EQ(log.LastLine(), c.lastLine);
    log.End();
    EXPECT_EQ(log.Lines(), c.linesAtTheEnd);
    EXPECT_EQ(log.LastLine(), "");
  }
}

// A private copy's path shows as the file the user chose, also when the
// output cuts the path in two.
TEST(ProgramOutputLog, TextsShowByTheNamesTheUserKnows) {
  ProgramOutputLog log(std::vector<ShownName>{{"/tmp/kt-vok-x1/fw.mot", "/home/tech/builds/fw.mot"}});
  log.Take("Opened '/tmp/kt-v");
  log.Take("ok-x1/fw.mot' for input\nLast modified: 8:30:42, 15-06-2019\nerror in /tmp/kt-vok-x1/fw.mot");
  EXPECT_EQ(log.Lines(), (Lines{"Opened '/home/tech/builds/fw.mot' for input", "Last modified: 8:30:42, 15-06-2019"}));
  EXPECT_EQ(log.LastLine(), "error in /home/tech/builds/fw.mot");

  struct Case {
    std::string text;
    std::vector<ShownName> names;
    std::string shown;
  };
  const Case cases[] = {
      {"a/b a/b", {{"a/b", "C"}}, "C C"},
      {"x", {{"x", "xx"}}, "xx"},  // a name that holds its own text is replaced once
      {"keep", {{"", "never"}}, "keep"},
      {"one two", {{"one", "1"}, {"two", "2"}}, "1 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithShownNames(c.text, c.names), c.shown) << c.text;
}

ProgramRunRequest WritingProgram() {
  ProgramRunRequest request;
  request.program = "/opt/flasher";
  request.writeMarks = {"-> Erasing ...", "-> Programming"};
  request.stopQuestion = "The device is left empty.\nStop?";
  request.stopCaption = "Stop Writing?";
  return request;
}

// Writing begins with the first line that opens with a mark, the moment the
// mark is printed, and ends with the program.
TEST(ProgramRunLogic, WritingFromTheFirstWriteMarkUntilTheProgramEnds) {
  struct Case {
    const char* what;
    std::vector<std::string> chunks;
    bool writing;
  };
  const Case cases[] = {
      {"before the erase", {"Target is R8C\n", "-unlock device Ok\n"}, false},
      {"an erase under way, its line not ended", {"Target is R8C\n-> Erasing ..."}, true},
      {"a mark cut in two", {"Opened COM5\n-> Era", "sing ... Ok\n"}, true},
      {"programming", {"-> Erasing ... Ok\n-> Programming\n", "..."}, true},
      {"programming, the mark among other lines", {"-> Programming\n.\n... Ok\nDone?\n"}, true},
      {"a mark within a line", {"unknown step -> Erasing ...\n"}, false},
      {"a failure before the device", {"error: can not open 'x.mot' for input.\n"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRunLogic logic(WritingProgram(), platform::CurrentDialogs());
    for (const std::string& chunk : c.chunks) logic.TakeOutput(chunk);
    EXPECT_EQ(logic.Writing(), c.writing);
    logic.Ended();
    EXPECT_FALSE(logic.Writing());
  }
}

// Before the program writes and after it ended a stop needs no answer (an
// unexpected prompt fails the test); while it writes the user is asked, No
// being the default, and only Yes stops it.
TEST(ProgramRunLogic, AStopAsksFirstOnlyWhileTheProgramWrites) {
  ScriptedDialogs dialogs;
  ProgramRunLogic logic(WritingProgram(), dialogs);
  logic.TakeOutput("Opened COM5\n");
  EXPECT_TRUE(logic.ConfirmStop());

  logic.TakeOutput("-> Erasing ...");
  dialogs.ExpectMessage("The device is left empty.\nStop?", DialogResult::No, "Stop Writing?");
  EXPECT_FALSE(logic.ConfirmStop());
  dialogs.ExpectMessage("The device is left empty.\nStop?", DialogResult::Yes, "Stop Writing?");
  EXPECT_TRUE(logic.ConfirmStop());
  ASSERT_EQ(dialogs.Prompts().size(), 2u);
  const testing_support::RecordedPrompt& asked = dialogs.Prompts().front();
  EXPECT_EQ(asked.icon, platform::DialogIcon::Warning);
  EXPECT_EQ(asked.buttons, platform::kButtonYes | platform::kButtonNo);
  EXPECT_EQ(asked.defaultButton, DialogResult::No);

  logic.Ended();
  EXPECT_TRUE(logic.ConfirmStop());
  EXPECT_EQ(dialogs.Prompts().size(), 2u);
}

// A program that ends while "stop?" is up closes the question, and the Yes
// the user may still give stops nothing: the exit status tells how it went.
TEST(ProgramRunLogic, AnEndWhileAskingClosesTheQuestionAndStopsNothing) {
  ScriptedDialogs dialogs;
  ProgramRunLogic logic(WritingProgram(), dialogs);
  logic.TakeOutput("-> Programming\n...");
  dialogs.ExpectMessage("The device is left empty.\nStop?", DialogResult::Yes, "Stop Writing?").WhileShown([&] {
    logic.TakeOutput(". Ok\nDone.\n");
    logic.Ended();
  });
  EXPECT_FALSE(logic.ConfirmStop());
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_TRUE(dialogs.Prompts()[0].closedUnanswered);
}

}  // namespace
}  // namespace shell
