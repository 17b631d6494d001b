#pragma once
// The user's configuration folder, where the programs keep their settings
// and the COM port links.

#include <string>

namespace platform {

// $XDG_CONFIG_HOME when it is an absolute path, else <home>/.config; no
// trailing '/'. <home> is $HOME, or the account's home folder when HOME is unset.
std::string ConfigFolder();

}  // namespace platform
