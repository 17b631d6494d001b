#pragma once
// Replacing a file without ever leaving a damaged one behind: the bytes go to
// a new file in the same folder, are flushed to the disk, and only then is the
// new file renamed over the old one. Any failure removes the new file and
// leaves the old one exactly as it was.

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace image {

enum class SafeWriteResult {
  Ok,
  CreateFailed,  // the new file could not be made (missing folder, no rights)
  WriteFailed,   // writing, flushing or the final rename failed
};

// Writes `size` bytes to `path`, replacing an existing file of that name.
// An existing file keeps its permission bits, and one that may not be
// written is not replaced; a symbolic link keeps pointing at its target,
// which is what gets replaced.
SafeWriteResult WriteFileSafely(const std::string& path, const uint8_t* data, size_t size);

// The low-level write used by WriteFileSafely, so tests can make the disk
// "fill up" part-way. nullptr restores the system's write(2).
using WriteSyscall = ssize_t (*)(int fd, const void* buffer, size_t count);
void SetWriteSyscallForTesting(WriteSyscall write);

}  // namespace image
