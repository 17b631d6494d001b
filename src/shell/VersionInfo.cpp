/*
 * Builds the version text, build stamp, window caption and support mail link by joining the
 * constants of VersionInfo.h; none of them keeps state.
 */
#include "shell/VersionInfo.h"

namespace shell {

std::string VersionText() {
  return std::string(kPartNumber) + "." + kMajorVersion + "." + kMinorVersion + kVersionSuffix;
}

// __DATE__ and __TIME__ are fixed when this file is compiled, so the stamp changes only when this
// file is rebuilt.
std::string BuildDateText() { return std::string(__DATE__) + " " + __TIME__; }

std::string BuildWindowCaption(const std::string& path, bool modified) {
  // Paths of this system use "/", files made on other desks may carry "\".
  const size_t cut = path.find_last_of("\\/:");
  // With no separator, npos keeps the whole path; "C:\cfg\a.zyc" cuts at the last "\" and gives
  // "a.zyc".
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  return std::string(kAppTitle) + " " + kMajorVersion + "." + kMinorVersion + kVersionSuffix + " - " +
         (modified ? "*" : "") + name;
}

std::string SupportMailLink() {
  return std::string("mailto:") + kSupportMailAddress + "?subject=" + kAppTitle + " software support";
}

}  // namespace shell
