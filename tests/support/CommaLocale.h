#pragma once
// C library locales with a decimal comma, for the checks that numbers in
// files do not follow the user's locale: the ones the machine has, else a
// German one compiled from the system's locale sources (Debian's `locales`)
// into a temporary folder that LOCPATH names while the object lives.
// Nothing is installed.

#include <clocale>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"

namespace testing_support {

class CommaLocales {
 public:
  CommaLocales();
  // Names to give setlocale; empty when the machine has none and none can
  // be compiled.
  const std::vector<std::string>& Names() const { return names_; }

 private:
  TempDir dir_;
  std::optional<ScopedEnv> locpath_;
  std::vector<std::string> names_;
};

// Puts back the C and C++ global locales at the end of its scope.
class ScopedLocale {
 public:
  ScopedLocale() : cxx_(std::locale()), c_(std::setlocale(LC_ALL, nullptr)) {}
  ~ScopedLocale() {
    std::locale::global(cxx_);
    std::setlocale(LC_ALL, c_.c_str());
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  std::locale cxx_;
  std::string c_;
};

}  // namespace testing_support
