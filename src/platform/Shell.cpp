/*
 * Starts outside programs without a shell and collects their combined output, and tells where
 * temporary files go and where the program started. RunProgram checks its inputs first. It then
 * spawns the child with standard input from /dev/null and both output streams on one pipe, reads
 * that pipe to its end, and only then reaps the child. The start-up folder is captured once during
 * static initialisation and returned unchanged after that.
 */
#include "platform/Shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace platform {
namespace {

std::string CurrentFolder() {
  // The error_code overload makes a deleted or unreadable current folder give an empty string
  // instead of an exception.
  std::error_code ec;
  std::string folder = std::filesystem::current_path(ec).string();
  return ec ? std::string() : folder;
}

const std::string& StartupFolderOnce() {
  // A function-local static is built on the first call only, so later calls return the same string
  // even if the process has changed folder since.
  static const std::string kFolder = CurrentFolder();
  return kFolder;
}

// Taken while static objects are built, before the program can change folder.
[[maybe_unused]] const bool kStartupFolderTaken = !StartupFolderOnce().empty();

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDir) {
  ProgramResult result;
  if (program.empty()) {
    result.error = "No program to run.";
    return result;
  }
  if (!workingDir.empty()) {
    struct stat st {};
    // The folder is checked before spawning so that a missing folder gives a readable message.
    if (stat(workingDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      result.error = "Unable to run " + program + ": the folder " + workingDir + " does not exist.";
      return result;
    }
  }

  int output[2];
  // O_CLOEXEC keeps both pipe ends from passing into the child as they are; the child gets the
  // write end only through the dup2 actions onto its descriptors 1 and 2.
  if (pipe2(output, O_CLOEXEC) != 0) {
    result.error = "Unable to run " + program + ": " + std::strerror(errno);
    return result;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
  if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());

  // argv[0] is the program name as given, then each argument verbatim, ending in the null pointer
  // that posix_spawnp requires.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  // posix_spawnp reports a program that cannot be executed as its result,
  // so "not found" is known here rather than as a child's exit code.
  const int spawnError = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end here; otherwise the read loop below would never see
  // end-of-file, because the parent would still hold the pipe open.
  close(output[1]);
  if (spawnError != 0) {
    close(output[0]);
    result.error = "Unable to run " + program + ": " + std::strerror(spawnError);
    return result;
  }
  result.started = true;

  char buffer[4096];
  // The pipe is drained before waitpid, because waiting first could hang once the child fills the
  // pipe and blocks on writing. A read error other than EINTR ends the loop just as end-of-file
  // does.
  for (;;) {
    const ssize_t n = read(output[0], buffer, sizeof buffer);
    if (n > 0) {
      result.output.append(buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(output[0]);

  int status = 0;
  // If waiting fails for a reason other than a signal, started stays true and exitCode keeps -1.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return result;
  }
  // A child ended by a signal leaves exitCode at -1.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

std::string TempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp. For example, TMPDIR=/var/tmp gives "/var/tmp/".
  std::string folder = (tmp != nullptr && tmp[0] != '\0') ? tmp : "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string MakePrivateTempFolder(const std::string& namePrefix, std::string& error) {
  // With the prefix "kt-" the pattern is "/tmp/kt-XXXXXX". mkdtemp rewrites the six X's in place,
  // so the string returned is the path it created.
  std::string pattern = TempFolder() + namePrefix + "XXXXXX";
  // mkdtemp makes the folder with mode 0700 and fails rather than reuse a
  // name that exists, whatever lies there.
  if (mkdtemp(pattern.data()) == nullptr) {
    error = std::strerror(errno);
    return {};
  }
  return pattern;
}

bool CopyFileTo(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(from, ec)) return false;
  // equivalent fails with ec set when `to` does not exist yet, and that case falls through to the
  // copy. When both paths name the same file, nothing is copied and the call succeeds.
  if (std::filesystem::equivalent(from, to, ec)) return true;
  if (!std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec) || ec) return false;
  // The modification time is copied after the contents; failing to read or set it still returns
  // true.
  const std::filesystem::file_time_type modified = std::filesystem::last_write_time(from, ec);
  if (!ec) std::filesystem::last_write_time(to, modified, ec);
  return true;
}

std::string StartupFolder() { return StartupFolderOnce(); }

}  // namespace platform
