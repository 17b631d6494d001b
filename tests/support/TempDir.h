#pragma once
// A temporary folder removed with everything in it at the end of its scope.
// ScopedEnv sets an environment variable for a scope, ScopedCurrentFolder
// the current folder (programs look for their templates there).
// ProgramFolders gives a program under test its own settings, COM port and
// current folders, so it neither reads nor leaves anything of the user's.

#include <filesystem>
#include <optional>
#include <string>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class ScopedEnv {
 public:
  ScopedEnv(const std::string& name, const std::string& value);
  ~ScopedEnv();

 private:
  std::string name_;
  std::optional<std::string> old_;
};

class ScopedCurrentFolder {
 public:
  explicit ScopedCurrentFolder(const std::string& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~ScopedCurrentFolder() { std::filesystem::current_path(old_); }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

 private:
  std::filesystem::path old_;
};

// A fixture base: the folders are made before the fixture's own members,
// which may already look for ports or settings.
class ProgramFolders {
 protected:
  TempDir config_;  // $XDG_CONFIG_HOME
  TempDir ports_;   // $KT_COMPORT_DIR
  TempDir work_;    // the current folder

 private:
  ScopedEnv xdg_{"XDG_CONFIG_HOME", config_.Path()};
  ScopedEnv comPorts_{"KT_COMPORT_DIR", ports_.Path()};
  ScopedCurrentFolder cwd_{work_.Path()};
};

}  // namespace testing_support
