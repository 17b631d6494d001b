#pragma once
// What every fuzz target shares: the check that turns a broken promise into
// a finding, a private file for the loaders that only read from a path, and
// a dialog layer that answers every prompt without a person.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

// The entry point libFuzzer calls, and the replay main feeds corpus files to.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// A crash is not the only fault: a parser that accepts what its writer
// cannot reproduce, or that changes its state on a refusal, has broken its
// promise. Aborting makes the fuzzer keep the input, like a crash.
[[noreturn]] void Broken(const char* target, const std::string& what);

inline void Require(bool holds, const char* target, const std::string& what) {
  if (!holds) Broken(target, what);
}

// A regular file of the process's own that holds the current input. The
// loaders under test only read from a path; rewriting one file keeps a run
// from touching the file system more than it must.
class ScratchFile {
 public:
  ScratchFile();
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Replaces the file's content; answers its path.
  const std::string& Write(const uint8_t* data, size_t size);
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The whole content of a file; nullopt when it cannot be read.
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);

// Answers every message with its default button and cancels every file
// dialog, so a loader that asks something does not stop the run. Installed
// for the process on first use.
class QuietDialogs : public platform::Dialogs {
 public:
  platform::DialogResult Message(const platform::MessageRequest& request) override;
  std::optional<std::string> Input(const platform::InputRequest& request) override;
  std::optional<std::string> OpenFile(const platform::FileRequest& request) override;
  std::optional<std::string> SaveFile(const platform::FileRequest& request) override;

  static void Install();
};

}  // namespace fuzz
