#pragma once
// Replacing a file without ever leaving a damaged one behind: the bytes go to
// a new file in the same folder, are flushed to the disk, and only then is the
// new file renamed over the old one. Any failure removes the new file and
// leaves the old one exactly as it was.

#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <string>

namespace image {

enum class SafeWriteResult {
  Ok,
  CreateFailed,  // the new file could not be made (missing folder, no rights)
  WriteFailed,   // writing, flushing or the final rename failed
};

// Writes `size` bytes to `path`, replacing an existing file of that name.
// An existing file keeps its permission bits and, as far as the caller may
// give it, its owner. A file that may not be written is not replaced: one
// the user may not write, and one marked read-only for everybody (no write
// bit at all), which stays protected from an administrator too. A symbolic
// link keeps pointing at its target, which is what gets replaced.
SafeWriteResult WriteFileSafely(const std::string& path, const uint8_t* data, size_t size);

// Stand-ins for the system calls WriteFileSafely makes, so that tests can
// make the folder refuse the new file, the disk fill up part-way or the
// flush to disk fail, whoever runs them (an administrator ignores
// permissions). A null member uses the system's own call.
using CreateSyscall = int (*)(const char* path, int flags, mode_t mode);
using WriteSyscall = ssize_t (*)(int fd, const void* buffer, size_t count);
using FlushSyscall = int (*)(int fd);
struct FileSystemCalls {
  CreateSyscall create = nullptr;  // open(2) of the new file
  WriteSyscall write = nullptr;    // write(2)
  FlushSyscall flush = nullptr;    // fsync(2) of the new file, then of its folder
};
void SetFileSystemCallsForTesting(const FileSystemCalls& calls);
// Replaces only the write stand-in; nullptr restores write(2).
void SetWriteSyscallForTesting(WriteSyscall write);

}  // namespace image
