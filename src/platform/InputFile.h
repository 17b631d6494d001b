#pragma once
// Opening a file the user named, to read it whole. Such a name may point at
// anything: a named pipe that would keep the program waiting for a writer
// for ever, a device such as /dev/zero that never ends, a folder, or a file
// of hundreds of megabytes. Every loader opens its input here, so each one
// refuses those at once, before a byte is read, and says why.

#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace platform {

enum class InputFileError {
  None,
  NotFound,        // no such file, or a folder on the way is missing
  NoPermission,    // the file or a folder on the way may not be read
  NotRegularFile,  // a folder, pipe, device or socket
  TooLarge,        // more bytes than the caller's format can hold
  ReadFailed,      // it opened, but reading it failed part-way
};

class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens `path` for reading. Nothing but a regular file is opened: the
  // name is looked at before it is opened (opening a serial device would
  // already change its modem lines), the open itself does not wait, and the
  // opened file is checked once more in case the name was swapped between.
  bool Open(const std::string& path);

  // The whole file, when it holds at most `maxBytes`; a file that grows
  // past that while it is read is refused too.
  bool ReadAll(uint64_t maxBytes, std::vector<uint8_t>& bytes);
  // The first `count` bytes at most, however long the file is.
  bool ReadStart(size_t count, std::vector<uint8_t>& bytes);

  // The size and modification time found when the file was opened.
  uint64_t Size() const { return size_; }
  time_t ModificationTime() const { return modified_; }

  InputFileError Error() const { return error_; }
  // Why the file was refused, as a sentence for the user; empty when it
  // was not. It names the file by the path it was opened with.
  const std::string& ErrorText() const { return errorText_; }
  // The reason as a line to add under a loader's own refusal text; empty
  // for a missing file, which that text already says.
  std::string ReasonLine() const {
    return error_ == InputFileError::None || error_ == InputFileError::NotFound ? std::string() : "\n" + errorText_;
  }

 private:
  bool Fail(InputFileError error, const std::string& text);
  // One read(), retried when a signal cut it short; -1 after it failed,
  // with the file closed and the failure kept.
  ssize_t ReadSome(uint8_t* into, size_t count);
  void Close();

  int fd_ = -1;
  std::string path_;
  uint64_t size_ = 0;
  time_t modified_ = 0;
  InputFileError error_ = InputFileError::None;
  std::string errorText_;
};

// Open and ReadAll in one: false with `error` (and `errorText` when given)
// set when the file is refused.
bool ReadInputFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& bytes, InputFileError& error,
                   std::string* errorText = nullptr);

}  // namespace platform
