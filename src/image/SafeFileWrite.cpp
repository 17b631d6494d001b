#include "image/SafeFileWrite.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace image {
namespace {

std::atomic<CreateSyscall> g_create{nullptr};
std::atomic<WriteSyscall> g_write{nullptr};
std::atomic<FlushSyscall> g_flush{nullptr};

int DoCreate(const char* path, int flags, mode_t mode) {
  CreateSyscall hook = g_create.load();
  return hook ? hook(path, flags, mode) : ::open(path, flags, mode);
}

ssize_t DoWrite(int fd, const void* buffer, size_t count) {
  WriteSyscall hook = g_write.load();
  return hook ? hook(fd, buffer, count) : ::write(fd, buffer, count);
}

int DoFlush(int fd) {
  FlushSyscall hook = g_flush.load();
  return hook ? hook(fd) : ::fsync(fd);
}

// Writes everything or reports failure; write(2) may take only part of a
// buffer, and a write that takes nothing without an error would loop forever.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = DoWrite(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file that really gets replaced: a symbolic link is followed so the
// link itself survives the save.
std::string ResolveTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  }
  return path;
}

// Opens a new, unused file in `folder`; its name goes to `tempPath`. The
// name is short and does not grow with the target's, so a target whose name
// is as long as a file name may be still gets saved. Process id, a counter
// and the clock keep concurrent saves apart; O_EXCL makes sure an existing
// file is never taken over.
int CreateTempIn(const std::string& folder, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 16; ++attempt) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    tempPath = folder + "/.ktsave" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
               std::to_string(ticks % 1000000) + ".tmp";
    int fd = DoCreate(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void SyncFolder(const std::string& folder) {
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return;
  ::fsync(dirFd);  // durability of the rename only; the data is already safe
  ::close(dirFd);
}

// A file nobody may write: the permission test alone would let an
// administrator replace it.
bool MarkedReadOnly(const std::string& target) {
  struct stat st {};
  return ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

}  // namespace

void SetFileSystemCallsForTesting(const FileSystemCalls& calls) {
  g_create.store(calls.create);
  g_write.store(calls.write);
  g_flush.store(calls.flush);
}

void SetWriteSyscallForTesting(WriteSyscall write) { g_write.store(write); }

SafeWriteResult WriteFileSafely(const std::string& path, const uint8_t* data, size_t size) {
  if (path.empty()) return SafeWriteResult::CreateFailed;
  const std::string target = ResolveTarget(path);
  // A file the user made read-only stays protected: writing it in place
  // would fail, so replacing it by rename must not get round that.
  if (::access(target.c_str(), F_OK) == 0 &&
      (::access(target.c_str(), W_OK) != 0 || MarkedReadOnly(target))) {
    return SafeWriteResult::CreateFailed;
  }

  const std::string folder = FolderOf(target);
  std::string tempPath;
  int fd = CreateTempIn(folder, tempPath);
  if (fd < 0) return SafeWriteResult::CreateFailed;

  // The new file takes the old one's place, so it takes its owner and
  // permissions too, as writing in place would have kept them: a file an
  // administrator saved for a user stays the user's. An owner that cannot
  // be given (only an administrator may) is left as it is.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // not permitted for an ordinary user giving the file away: keep ours
    }
    ::fchmod(fd, old.st_mode & 07777);  // after the owner: a new owner clears set-id bits
  }

  bool ok = WriteAll(fd, data, size) && DoFlush(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(tempPath.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(tempPath.c_str());
    return SafeWriteResult::WriteFailed;
  }
  SyncFolder(folder);
  return SafeWriteResult::Ok;
}

}  // namespace image
