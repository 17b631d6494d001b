/*
 * Holds the helpers the fuzz targets share. Broken prints a failed check to stderr and aborts.
 * ScratchFile reserves a unique temporary file when it is built, overwrites it for each input and
 * removes it when destroyed. ReadBytes loads a whole file through the platform reader.
 * QuietDialogs answers every prompt itself and registers with the platform once per process.
 */
#include "FuzzSupport.h"

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include "platform/InputFile.h"

namespace fuzz {

void Broken(const char* target, const std::string& what) {
  std::fprintf(stderr, "\n*** %s: broken promise: %s\n", target, what.c_str());
  std::fflush(stderr);
  std::abort();
}

ScratchFile::ScratchFile() {
  const char* dir = std::getenv("TMPDIR");
  // TMPDIR is used only when it is set and not empty; otherwise /tmp. mkstemp replaces the six X
  // characters with a unique suffix.
  std::string pattern = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/kt-fuzz-input-XXXXXX";
  // mkstemp edits the name in place, so it needs a writable buffer that ends in a zero.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) Broken("fuzz support", "cannot create a temporary input file under " + pattern);
  ::close(fd);
  path_ = name.data();
}

ScratchFile::~ScratchFile() { ::unlink(path_.c_str()); }

const std::string& ScratchFile::Write(const uint8_t* data, size_t size) {
  // O_TRUNC makes sure a short input leaves none of the previous, longer input behind.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) Broken("fuzz support", "cannot rewrite " + path_);
  size_t done = 0;
  // write may store fewer bytes than asked, so the loop goes on from where the last call stopped.
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) Broken("fuzz support", "cannot write " + path_);
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return path_;
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path) {
  // The targets' files are their own and small; the cap only bounds a
  // writer gone wrong.
  constexpr uint64_t kMaxBytes = 64u << 20;
  std::vector<uint8_t> bytes;
  platform::InputFileError error = platform::InputFileError::None;
  if (!platform::ReadInputFile(path, kMaxBytes, bytes, error)) return std::nullopt;
  return bytes;
}

platform::DialogResult QuietDialogs::Message(const platform::MessageRequest& request) {
  // The caller's default wins. Otherwise the order below picks the button: Yes with No gives Yes,
  // and Retry with Cancel gives Retry.
  if (request.defaultButton != platform::DialogResult::None) return request.defaultButton;
  using platform::DialogResult;
  // The first button of the set, as a message box would focus it.
  if (request.buttons & platform::kButtonOk) return DialogResult::Ok;
  if (request.buttons & platform::kButtonYes) return DialogResult::Yes;
  if (request.buttons & platform::kButtonAbort) return DialogResult::Abort;
  if (request.buttons & platform::kButtonRetry) return DialogResult::Retry;
  return DialogResult::Cancel;
}

std::optional<std::string> QuietDialogs::Input(const platform::InputRequest&) { return std::nullopt; }
std::optional<std::string> QuietDialogs::OpenFile(const platform::FileRequest&) { return std::nullopt; }
std::optional<std::string> QuietDialogs::SaveFile(const platform::FileRequest&) { return std::nullopt; }

void QuietDialogs::Install() {
  static QuietDialogs dialogs;
  // A function-local static is set up only once, so SetDialogs runs a single time however often
  // Install is called.
  static const bool kInstalled = (platform::SetDialogs(&dialogs), true);
  (void)kInstalled;
}

}  // namespace fuzz
