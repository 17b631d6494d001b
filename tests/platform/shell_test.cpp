/*
 * Tests RunProgram, which starts a program with an argument list and an optional working folder.
 * It reports whether the program started, its exit code, the combined output, and the reason it
 * could not start. The file also checks the folder helpers: the temp folder from TMPDIR, the
 * folder fixed at startup, new private temp folders, and file copies that replace targets and keep
 * the modification time.
 */
#include "platform/Shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "TestFiles.h"

using testing_support::ReadBytes;
using testing_support::ScopedEnv;
using testing_support::TempDir;

namespace {

TEST(RunProgramTest, CapturesOutputAndErrorsAndTheExitCode) {
  // Standard output and standard error land in one output string in the order written. The error
  // field stays empty because the program did start, despite exit code 3.
  auto result = platform::RunProgram("sh", {"-c", "echo out; echo err >&2; exit 3"});
  EXPECT_TRUE(result.started) << result.error;
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.output, "out\nerr\n");
  EXPECT_TRUE(result.error.empty());
}

TEST(RunProgramTest, ArgumentsReachTheProgramUntouched) {
  // Arguments go to the program one by one with no shell in between: $HOME, * and ; arrive
  // literally, and the empty argument prints [].
  auto result = platform::RunProgram("printf", {"[%s]", "a b", "\"quoted\"", "$HOME", "*", "semi;colon", ""});
  ASSERT_TRUE(result.started) << result.error;
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "[a b][\"quoted\"][$HOME][*][semi;colon][]");
}

TEST(RunProgramTest, InputIsEmptyAndTheWorkingFolderIsUsed) {
  TempDir dir;
  // cat ends at once with no output, so the child's standard input is empty rather than the test's
  // own.
  auto cat = platform::RunProgram("cat", {});  // would wait for ever on a terminal
  EXPECT_TRUE(cat.started);
  EXPECT_EQ(cat.exitCode, 0);
  EXPECT_EQ(cat.output, "");

  // pwd -P resolves symlinks, so the expected value is the canonical form of the temp path.
  auto pwd = platform::RunProgram("pwd", {"-P"}, dir.Path());
  ASSERT_TRUE(pwd.started);
  EXPECT_EQ(pwd.output, std::filesystem::canonical(dir.Path()).string() + "\n");
}

TEST(RunProgramTest, AProgramThatCannotStartSaysWhy) {
  TempDir dir;
  std::ofstream(dir.File("notes.txt")) << "not a program";
  struct Case {
    std::string program;
    std::string workingDir;
    std::string error;
  } cases[] = {
      {"/nonexistent/Tools/Morflash", "", "Unable to run /nonexistent/Tools/Morflash: No such file or directory"},
      {"kt-no-such-program", "", "Unable to run kt-no-such-program: No such file or directory"},
      {dir.File("notes.txt"), "", "Unable to run " + dir.File("notes.txt") + ": Permission denied"},
      {"true", dir.File("missing"), "Unable to run true: the folder " + dir.File("missing") + " does not exist."},
  };
  // Each failure gives started false, exitCode -1 and "Unable to run <program>: " plus the system
  // reason. A missing working folder gets its own text instead.
  for (const auto& c : cases) {
    auto result = platform::RunProgram(c.program, {}, c.workingDir);
    EXPECT_FALSE(result.started) << c.program;
    EXPECT_EQ(result.exitCode, -1);
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(ShellFoldersTest, TempFolderEndsInASlash) {
  struct Case {
    const char* tmpdir;
    const char* expected;
  } cases[] = {{"/var/tmp", "/var/tmp/"}, {"/scratch/", "/scratch/"}, {"", "/tmp/"}};
  for (const auto& c : cases) {
    ScopedEnv env("TMPDIR", c.tmpdir);
    EXPECT_EQ(platform::TempFolder(), c.expected);
  }
}

TEST(ShellFoldersTest, StartupFolderStaysWhenTheCurrentFolderChanges) {
  const std::string startup = platform::StartupFolder();
  EXPECT_EQ(startup, std::filesystem::current_path().string());
  TempDir dir;
  // Changing the current folder must not move StartupFolder. The test changes back so later tests
  // run where they began.
  ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  EXPECT_EQ(platform::StartupFolder(), startup);
  ASSERT_EQ(chdir(startup.c_str()), 0);
}

TEST(ShellFoldersTest, PrivateTempFoldersAreNewAndOnlyTheUsers) {
  TempDir temp;
  ScopedEnv env("TMPDIR", temp.Path());
  std::string error;
  // Two calls with the same prefix give different folders under TMPDIR, each with mode 0700 and
  // owned by the effective user.
  const std::string first = platform::MakePrivateTempFolder("kt-test-", error);
  const std::string second = platform::MakePrivateTempFolder("kt-test-", error);
  ASSERT_FALSE(first.empty()) << error;
  ASSERT_FALSE(second.empty()) << error;
  EXPECT_NE(first, second);
  EXPECT_EQ(first.rfind(temp.Path() + "/kt-test-", 0), 0u) << first;
  struct stat st {};
  ASSERT_EQ(stat(first.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, geteuid());

  // A temporary folder that cannot hold a folder: the reason, no path. (A
  // file stands in for it, since root writes into any folder.)
  std::ofstream(temp.File("plain-file")) << "x";
  ScopedEnv broken("TMPDIR", temp.File("plain-file"));
  error.clear();
  // Failure returns an empty string, and the error holds only the system reason, without the path.
  EXPECT_EQ(platform::MakePrivateTempFolder("kt-test-", error), "");
  EXPECT_EQ(error, "Not a directory");
}

TEST(ShellFoldersTest, CopyFileToReplacesTheTargetAndReportsFailures) {
  TempDir dir;
  std::ofstream(dir.File("firmware.mot")) << "S0030000FC\n";
  std::ofstream(dir.File("old.mot")) << "a much longer previous content\n";
  // The longer old content is fully replaced with no leftover tail. A new target is created, and
  // copying a file onto itself leaves it intact.
  EXPECT_TRUE(platform::CopyFileTo(dir.File("firmware.mot"), dir.File("old.mot")));
  EXPECT_EQ(ReadBytes(dir.File("old.mot")), "S0030000FC\n");
  EXPECT_TRUE(platform::CopyFileTo(dir.File("firmware.mot"), dir.File("new.mot")));
  EXPECT_EQ(ReadBytes(dir.File("new.mot")), "S0030000FC\n");
  EXPECT_TRUE(platform::CopyFileTo(dir.File("firmware.mot"), dir.File("firmware.mot")));
  EXPECT_EQ(ReadBytes(dir.File("firmware.mot")), "S0030000FC\n");

  // A missing source, a missing target folder, or a folder as source all return false.
  EXPECT_FALSE(platform::CopyFileTo(dir.File("missing.mot"), dir.File("x.mot")));
  EXPECT_FALSE(platform::CopyFileTo(dir.File("firmware.mot"), dir.File("no/such/folder.mot")));
  EXPECT_FALSE(platform::CopyFileTo(dir.Path(), dir.File("folder-copy")));
}

// A copy made now still carries the time the file was last changed, also
// when it replaces a newer file.
TEST(ShellFoldersTest, CopyKeepsTheModificationTime) {
  TempDir dir;
  std::ofstream(dir.File("firmware.mot")) << "S0030000FC\n";
  std::ofstream(dir.File("old.mot")) << "x";
  // Setting the source 400 days back makes its time clearly differ from the time of the copy. Both
  // the new and the existing target must take it.
  const auto built = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  std::filesystem::last_write_time(dir.File("firmware.mot"), built);
  for (const char* target : {"new.mot", "old.mot"}) {
    ASSERT_TRUE(platform::CopyFileTo(dir.File("firmware.mot"), dir.File(target)));
    EXPECT_EQ(std::filesystem::last_write_time(dir.File(target)), built) << target;
  }
}

}  // namespace
