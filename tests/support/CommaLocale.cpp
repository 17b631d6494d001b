#include "CommaLocale.h"

#include <filesystem>

#include "TestFiles.h"

// glibc's newlocale keeps the LOCPATH search list (built by argz_add_sep) for a locale
// compiled into a temporary folder; that is the C library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace testing_support {

namespace {

bool IsCommaLocale(const std::string& name) {
  ScopedLocale restore;
  return std::setlocale(LC_ALL, name.c_str()) && std::string(std::localeconv()->decimal_point) == ",";
}

}  // namespace

CommaLocales::CommaLocales() {
  const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8",  "de_DE",       "de_DE@euro",  "fr_FR.UTF-8", "fr_FR.utf8",
                              "nl_NL.UTF-8", "ru_RU.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8", "pt_BR.UTF-8"};
  for (const char* name : candidates) {
    if (IsCommaLocale(name)) names_.push_back(name);
  }
  if (!names_.empty() || !HasProgram("localedef") || !std::filesystem::exists("/usr/share/i18n/locales/de_DE")) return;
  RunCommand("localedef -i de_DE -f UTF-8 " + ShellQuote(dir_.File("de_DE.UTF-8")) + " >/dev/null 2>&1");
  locpath_.emplace("LOCPATH", dir_.Path());
  if (IsCommaLocale("de_DE.UTF-8")) names_.push_back("de_DE.UTF-8");
}

}  // namespace testing_support
