#include "image/SafeFileWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <string_view>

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

constexpr char kTempPrefix[] = ".ktsave";
constexpr char kTempSuffix[] = ".tmp";

// True for the names CreateTempIn gives, and only those:
// ".ktsave" <digits> "_" <digits> "_" <digits> ".tmp".
bool IsTempName(const char* name) {
  std::string_view rest(name);
  if (!rest.starts_with(kTempPrefix) || !rest.ends_with(kTempSuffix)) return false;
  rest.remove_prefix(sizeof kTempPrefix - 1);
  rest.remove_suffix(sizeof kTempSuffix - 1);
  for (int part = 0; part < 3; ++part) {
    size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    if (digits == 0) return false;
    rest.remove_prefix(digits);
    if (part < 2) {
      if (rest.empty() || rest.front() != '_') return false;
      rest.remove_prefix(1);
    }
  }
  return rest.empty();
}

// Whether `fd` still is the file named `path`: a cleaner in another program
// may have taken the name away before our lock was on it.
bool StillNamed(int fd, const std::string& path) {
  struct stat byName {
  }, byFd{};
  return ::stat(path.c_str(), &byName) == 0 && ::fstat(fd, &byFd) == 0 && byName.st_dev == byFd.st_dev &&
         byName.st_ino == byFd.st_ino;
}

// Opens a new, unused file in `folder`; its name goes to `tempPath`. The
// name is short and does not grow with the target's, so a target whose name
// is as long as a file name may be still gets saved. Process id, a counter
// and the clock keep concurrent saves apart; O_EXCL makes sure an existing
// file is never taken over. The file is locked for as long as the save runs:
// the lock is what tells a later save that it is in use, and it goes with
// the process, however that ends. A file system without locks leaves the
// file unlocked, and then no cleaner can take it either.
int CreateTempIn(const std::string& folder, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 16; ++attempt) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    tempPath = folder + "/" + kTempPrefix + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
               std::to_string(ticks % 1000000) + kTempSuffix;
    int fd = DoCreate(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return fd;
    }
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!locked && errno != EWOULDBLOCK) return fd;
    if (locked && StillNamed(fd, tempPath)) return fd;
    ::close(fd);  // a cleaner holds or has removed it: take another name
  }
  return -1;
}

// Removes the temporary files earlier saves left in `folder` when they were
// ended between writing and renaming (a crash, a kill, a power cut): each is
// as large as a whole file and nothing else would ever remove it. A file
// whose lock can be had belongs to no running save.
void RemoveStaleTempFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const struct dirent* entry = ::readdir(dir)) {
    if (!IsTempName(entry->d_name)) continue;
    const std::string path = folder + "/" + entry->d_name;
    // A lock needs an open file, and the new file took the old one's
    // permissions, which may allow writing only.
    constexpr int kFlags = O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | kFlags);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, path)) {
      ::unlink(path.c_str());
    }
    ::close(fd);
  }
  ::closedir(dir);
}

void SyncFolder(const std::string& folder) {
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return;
  DoFlush(dirFd);  // durability of the rename only; the data is already safe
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
  if (::access(target.c_str(), F_OK) == 0 && (::access(target.c_str(), W_OK) != 0 || MarkedReadOnly(target))) {
    return SafeWriteResult::CreateFailed;
  }

  const std::string folder = FolderOf(target);
  // First, so that the room they take is free for this save.
  RemoveStaleTempFiles(folder);
  std::string tempPath;
  int fd = CreateTempIn(folder, tempPath);
  if (fd < 0) return SafeWriteResult::CreateFailed;
  // The lock lives with the open file, not with this descriptor: the copy
  // keeps it until the rename is done, after the file itself is closed.
  const int lockFd = ::dup(fd);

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
  if (!ok) ::unlink(tempPath.c_str());
  if (lockFd >= 0) ::close(lockFd);
  if (!ok) return SafeWriteResult::WriteFailed;
  SyncFolder(folder);
  return SafeWriteResult::Ok;
}

}  // namespace image
