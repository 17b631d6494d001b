// The report's rich-text file: escaping of whatever bytes the image holds,
// saving through the safe writer and its failures, and what a word
// processor nobody here wrote reads back from the file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CrossChecks.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "service/ReportRtf.h"

namespace {

using platform::DialogResult;
using testing_support::ReadBytes;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

// Returns the text between the paragraph-reset marker and the closing "}\n", so each case compares
// only the escaped report body; for "a\r" that body is a\par followed by a line feed.
std::string Body(const std::string& rtf) {
  const std::string marker = "\\pard\\f0\\fs20\n";
  const size_t at = rtf.find(marker);
  EXPECT_NE(at, std::string::npos);
  EXPECT_EQ(rtf.substr(rtf.size() - 2), "}\n");
  return rtf.substr(at + marker.size(), rtf.size() - at - marker.size() - 2);
}

TEST(ReportRtf, EachLineIsAParagraphAndNoByteCanBreakTheFile) {
  struct Case {
    std::string text;
    std::string body;
  };
  // Each carriage return ends a paragraph, and a last line without one still gets its \par: "a\rb"
  // and "a\r" both end in one \par, so a trailing return adds no empty paragraph, and empty text
  // gives an empty body.
  const std::vector<Case> cases = {
      {"a\rb", "a\\par\nb\\par\n"},
      {"a\r", "a\\par\n"},
      {"\r\r-", "\\par\n\\par\n-\\par\n"},
      {"\tName 'x'", "\\tab Name 'x'\\par\n"},
      {"{\\rtf1 \\b evil}", "\\{\\\\rtf1 \\\\b evil\\}\\par\n"},
      {std::string("caf\xE9 \xFF\x80", 7), "caf\\'e9 \\'ff\\'80\\par\n"},
      {std::string("a\x01\x1F\x7F\nb\0c", 9), "abc\\par\n"},  // control bytes and a stray line feed dropped
      {"", ""},
  };
  // Braces and backslashes are escaped so report text cannot open a group or a control word, bytes
  // 0x80 and up become \'hh in lowercase hex, other control bytes, NUL and line feeds are dropped,
  // and a tab becomes \tab plus a space so the next word is not read as part of the control word.
  for (const Case& c : cases) EXPECT_EQ(Body(service::ReportRtf(c.text)), c.body) << c.text;
  // The header names code page 1252, so a \'e9 in the body reads back as é, as the word-processor
  // check below shows.
  EXPECT_EQ(service::ReportRtf("x").rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
}

TEST(ReportRtf, SavingWritesTheFileAndAFailedSaveSaysSoAndKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("report.rtf");
  {
    // The script is scoped to these two successful saves, and none of them expects a message.
    ScriptedDialogs dialogs;
    ASSERT_TRUE(service::SaveReportRtf(path, "first"));
    EXPECT_EQ(ReadBytes(path), service::ReportRtf("first"));
    ASSERT_TRUE(service::SaveReportRtf(path, "second")) << "an existing file is replaced";
    EXPECT_EQ(ReadBytes(path), service::ReportRtf("second"));
  }

  // locked.rtf is first saved normally and then made read-only, so the later save cannot replace
  // it and its old content must survive.
  const std::string readOnly = dir.File("locked.rtf");
  ASSERT_TRUE(service::SaveReportRtf(readOnly, "kept"));
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  // A directory standing where the report should go gives the third failure.
  std::filesystem::create_directory(dir.File("folder"));
  struct Failure {
    std::string path;
    std::string text;
  };
  const std::vector<Failure> failures = {
      {dir.File("missing/report.rtf"), "Cannot create file \"" + dir.File("missing/report.rtf") + "\"."},
      {readOnly, "Cannot create file \"" + readOnly + "\"."},
      {dir.File("folder"), ""},  // the text depends on where the writer stops; it must say something
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.path);
    ScriptedDialogs dialogs;
    // Each failure expects one Error message answered Ok; where the exact text is left open, the
    // generic write message is scripted.
    if (!f.text.empty())
      dialogs.ExpectMessage(f.text, DialogResult::Ok, "Error");
    else
      dialogs.ExpectMessage("Unable to write file \"" + f.path + "\".", DialogResult::Ok, "Error");
    EXPECT_FALSE(service::SaveReportRtf(f.path, "new"));
  }
  // The failed saves left the read-only file's first content and the directory in place.
  EXPECT_EQ(ReadBytes(readOnly), service::ReportRtf("kept"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
}

// LibreOffice reads the saved file back as the report's text, and converts
// it to PDF.
TEST(ReportRtfCrossCheck, AWordProcessorReadsTheReportLines) {
  // The check runs only when soffice is installed.
  CROSS_CHECK_NEEDS(testing_support::HasProgram("soffice"), "LibreOffice (soffice) is not installed");
  TempDir dir;
  const std::string report =
      std::string("ZYL KT70 Series Radio\r----\rName '{x}\\y'\r\tId = 1234\tAlpha = Caf\xE9\r") + std::string(50, '-');
  ScriptedDialogs dialogs;
  ASSERT_TRUE(service::SaveReportRtf(dir.File("report.rtf"), report));
  // A fresh LibreOffice profile under the temp directory keeps the run independent of any user
  // profile.
  const std::string profile = "-env:UserInstallation=file://" + dir.File("profile");
  // Converts to UTF-8 text for the comparison and then to PDF; the chain stops at the first
  // failing command, and system() then returns nonzero.
  const std::string convert =
      "cd '" + dir.Path() + "' && soffice " + profile +
      " --headless --convert-to 'txt:Text (encoded):UTF8' report.rtf >/dev/null 2>&1 && soffice " + profile +
      " --headless --convert-to pdf report.rtf >/dev/null 2>&1";
  ASSERT_EQ(std::system(convert.c_str()), 0);
  std::string text = ReadBytes(dir.File("report.txt"));
  // Drops a UTF-8 byte order mark that the text export may put first.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  // The 1252 byte 0xE9 comes back as the UTF-8 pair C3 A9, and the report's carriage returns come
  // back as line ends.
  std::string expected = std::string("ZYL KT70 Series Radio\n----\nName '{x}\\y'\n\tId = 1234\tAlpha = Caf\xC3\xA9\n") +
                         std::string(50, '-') + "\n";
  // Line ends are normalised to \n and extra trailing blank lines trimmed, and a missing final
  // line end is added when the text is exactly one character short.
  for (auto& c : text)
    if (c == '\r') c = '\n';
  while (text.size() > expected.size() && text.back() == '\n') text.pop_back();
  if (text.size() + 1 == expected.size()) text += '\n';
  EXPECT_EQ(text, expected);
  EXPECT_GT(std::filesystem::file_size(dir.File("report.pdf")), 0u);
}

}  // namespace
