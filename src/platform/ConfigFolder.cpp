/*
 * Works out the user's configuration folder from the environment, and falls back to the account
 * database when HOME is not set.
 */
#include "platform/ConfigFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (home.empty()) {
    // When getpwuid also fails, home stays empty and ConfigFolder yields "/.config".
    if (const struct passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) home = pw->pw_dir;
  }
  return home;
}

}  // namespace

std::string ConfigFolder() {
  // Trailing slashes are stripped afterwards, so "/a/cfg//" becomes "/a/cfg", but a lone "/" is
  // kept.
  std::string folder = Env("XDG_CONFIG_HOME");
  // Relative values are invalid for XDG variables and are ignored.
  if (folder.empty() || folder[0] != '/') folder = HomeFolder() + "/.config";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace platform
