/*
 * Opens a named file for reading only after stat shows a regular file, then checks the opened
 * descriptor again, and reads the file whole or just its first bytes. A refusal closes the
 * descriptor and keeps an error kind plus a sentence that names the path. A successful ReadAll or
 * ReadStart also closes it, so each Open serves one read. ReadInputFile wraps Open and ReadAll for
 * callers that need only the bytes and the reason.
 */
#include "platform/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <system_error>

namespace platform {
namespace {

std::string SystemText(int error) { return std::error_code(error, std::generic_category()).message(); }

// What stands at a name that is no regular file, said to the user.
const char* NotAFileText(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file.";
  if (S_ISFIFO(mode)) return "is a named pipe, not a file.";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file.";
  if (S_ISSOCK(mode)) return "is a socket, not a file.";
  return "is not a regular file.";
}

}  // namespace

InputFile::~InputFile() { Close(); }

void InputFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Always returns false, so callers can write return Fail(...). The kept text reads like "'path'
// does not exist.".
bool InputFile::Fail(InputFileError error, const std::string& text) {
  Close();
  error_ = error;
  errorText_ = "'" + path_ + "' " + text;
  return false;
}

bool InputFile::Open(const std::string& path) {
  Close();
  path_ = path;
  size_ = 0;
  modified_ = 0;
  error_ = InputFileError::None;
  errorText_.clear();

  // ENOTDIR counts as not found: a path such as "a.txt/b" fails with it when a part along the way
  // is a file.
  auto openFailure = [this](int error) {
    if (error == ENOENT || error == ENOTDIR) return Fail(InputFileError::NotFound, "does not exist.");
    if (error == EACCES || error == EPERM)
      return Fail(InputFileError::NoPermission, "may not be read (no permission).");
    return Fail(InputFileError::ReadFailed, "could not be opened: " + SystemText(error) + ".");
  };
  auto notRegular = [this](mode_t mode) { return Fail(InputFileError::NotRegularFile, NotAFileText(mode)); };

  struct stat named {};
  // An empty path is refused as missing without calling stat.
  if (path.empty()) return openFailure(ENOENT);
  if (::stat(path.c_str(), &named) != 0) return openFailure(errno);
  if (!S_ISREG(named.st_mode)) return notRegular(named.st_mode);

  // O_NONBLOCK stops the open from waiting for a writer if a pipe was swapped in after stat, and
  // O_NOCTTY stops a terminal from becoming the controlling one.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) return openFailure(errno);
  struct stat opened {};
  if (::fstat(fd_, &opened) != 0)
    return Fail(InputFileError::ReadFailed, "could not be read: " + SystemText(errno) + ".");
  if (!S_ISREG(opened.st_mode)) return notRegular(opened.st_mode);
  // Reads of a regular file do not block anyway; clearing the flag keeps
  // file systems that honour it from answering "try again".
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  size_ = static_cast<uint64_t>(opened.st_size);
  modified_ = opened.st_mtime;
  return true;
}

ssize_t InputFile::ReadSome(uint8_t* into, size_t count) {
  for (;;) {
    const ssize_t n = ::read(fd_, into, count);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    // errno is saved before the message is built, since the string work may change it.
    const int error = errno;
    Fail(InputFileError::ReadFailed, "could not be read: " + SystemText(error) + ".");
    return -1;
  }
}

bool InputFile::ReadAll(uint64_t maxBytes, std::vector<uint8_t>& bytes) {
  // When the file is not open, or was already read and closed, this returns false without
  // recording a new error.
  if (fd_ < 0) return false;
  auto tooLarge = [this, maxBytes](uint64_t size) {
    return Fail(InputFileError::TooLarge,
                "is too large: " + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) + " expected.");
  };
  // The size from fstat is checked first, so an oversized file is refused before any byte is read;
  // with maxBytes 100 and a 150-byte file, the text says "150 bytes, at most 100 expected".
  if (size_ > maxBytes) return tooLarge(size_);
  bytes.clear();
  bytes.reserve(static_cast<size_t>(size_));
  uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ReadSome(chunk, sizeof chunk);
    if (n < 0) {
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    // A file that grows while it is read must not get past the limit.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      const uint64_t seen = bytes.size() + static_cast<size_t>(n);
      bytes.clear();
      return tooLarge(seen);
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  Close();
  return true;
}

bool InputFile::ReadStart(size_t count, std::vector<uint8_t>& bytes) {
  if (fd_ < 0) return false;
  // The buffer starts zero-filled at full size and is cut to what arrived, so a 10-byte file read
  // with count 64 ends with 10 bytes.
  bytes.assign(count, 0);
  size_t got = 0;
  while (got < count) {
    const ssize_t n = ReadSome(bytes.data() + got, count - got);
    if (n < 0) {
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  Close();
  return true;
}

bool ReadInputFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& bytes, InputFileError& error,
                   std::string* errorText) {
  InputFile file;
  const bool ok = file.Open(path) && file.ReadAll(maxBytes, bytes);
  error = file.Error();
  if (errorText) *errorText = file.ErrorText();
  return ok;
}

}  // namespace platform
