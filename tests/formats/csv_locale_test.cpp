// The CSV table must read and write numbers the same way under any locale:
// Qt sets the process locale from the user's environment, and a German user
// must still get "476.425000" and have it read back.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestFiles.h"
#include "formats/CsvTable.h"

// glibc's newlocale keeps the LOCPATH search list (built by argz_add_sep) for a locale
// compiled into a temporary folder; that is the C library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace formats {
namespace {

using testing_support::TempDir;

// A decimal comma and '.' grouping, as in German.
class CommaNumpunct : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// Installs a locale for the scope and restores the C and C++ locales after.
class ScopedLocale {
 public:
  ScopedLocale() : cxx_(std::locale()), c_(std::setlocale(LC_ALL, nullptr)) {}
  ~ScopedLocale() {
    std::locale::global(cxx_);
    std::setlocale(LC_ALL, c_.c_str());
  }

 private:
  std::locale cxx_;
  std::string c_;
};

// Writes one row and reads it back; the bytes written and the values read.
void WriteAndReadBack(std::string& bytes, int32_t& index, double& freq) {
  TempDir dir;
  TCSVobj out;
  ASSERT_EQ(out.SetColumnCount(2), kCsvOk);
  ASSERT_EQ(out.SetColumn(0, "Index", kCsvInteger), kCsvOk);
  ASSERT_EQ(out.SetColumn(1, "TxFreq", kCsvDouble), kCsvOk);
  out.SetRowCount(1);
  ASSERT_EQ(out.SetInt(0, 0, 1234567), kCsvOk);
  ASSERT_EQ(out.SetDouble(0, 1, 476.425), kCsvOk);
  ASSERT_EQ(out.WriteFile(dir.File("out.csv")), kCsvOk);
  bytes = formats_test::ReadBytes(dir.File("out.csv"));

  formats_test::WriteBytes(dir.File("in.csv"), "Index,TxFreq\r\n1234567,476.425\r\n");
  TCSVobj in;
  ASSERT_EQ(in.SetColumnCount(2), kCsvOk);
  ASSERT_EQ(in.SetColumn(0, "Index", kCsvInteger), kCsvOk);
  ASSERT_EQ(in.SetColumn(1, "TxFreq", kCsvDouble), kCsvOk);
  ASSERT_EQ(in.ReadFile(dir.File("in.csv")), kCsvOk) << in.GetErrorText();
  ASSERT_EQ(in.GetInt(0, 0, index), kCsvOk);
  ASSERT_EQ(in.GetDouble(0, 1, freq), kCsvOk);
}

void ExpectLocaleFree() {
  std::string bytes;
  int32_t index = 0;
  double freq = 0;
  WriteAndReadBack(bytes, index, freq);
  EXPECT_EQ(bytes, "Index,TxFreq\r\n1234567,476.425000\r\n");
  EXPECT_EQ(index, 1234567);
  EXPECT_EQ(freq, 476.425);
}

TEST(CsvLocale, DecimalCommaInTheCxxLocaleChangesNothing) {
  ScopedLocale restore;
  std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
  std::ostringstream probe;  // new streams take the global locale
  probe << 476.425 << ' ' << 1234567;
  ASSERT_EQ(probe.str(), "476,425 1.234.567") << "the comma locale is not in force";
  ExpectLocaleFree();
}

// Runs the check under the C library's locales with a decimal comma: those
// the machine has, else a German one compiled into a temporary folder from
// the system's locale sources (nothing is installed).
TEST(CsvLocale, DecimalCommaInTheCLocaleChangesNothing) {
  const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8",  "de_DE",       "de_DE@euro",  "fr_FR.UTF-8", "fr_FR.utf8",
                              "nl_NL.UTF-8", "ru_RU.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8", "pt_BR.UTF-8"};
  auto isCommaLocale = [](const char* name) {
    ScopedLocale restore;
    return std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",";
  };
  std::vector<std::string> names;
  for (const char* name : candidates) {
    if (isCommaLocale(name)) names.push_back(name);
  }

  TempDir localeDir;
  std::optional<testing_support::ScopedEnv> locpath;
  if (names.empty() && formats_test::HasProgram("localedef") &&
      std::filesystem::exists("/usr/share/i18n/locales/de_DE")) {
    formats_test::RunCommand("localedef -i de_DE -f ISO-8859-1 " + formats_test::ShellQuote(localeDir.File("de_DE")) +
                             " >/dev/null 2>&1");
    locpath.emplace("LOCPATH", localeDir.Path());
    if (isCommaLocale("de_DE")) names.push_back("de_DE");
  }
  FORMATS_NEED(!names.empty(), "no C locale with a decimal comma on this machine");

  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ScopedLocale restore;
    // LC_NUMERIC alone, then the C++ global locale following it as well.
    ASSERT_NE(std::setlocale(LC_NUMERIC, name.c_str()), nullptr);
    char probe[32];
    std::snprintf(probe, sizeof probe, "%f", 476.425);
    ASSERT_STREQ(probe, "476,425000") << "the comma locale is not in force";
    ExpectLocaleFree();
    std::locale::global(std::locale(name.c_str()));
    ExpectLocaleFree();
  }
}

}  // namespace
}  // namespace formats
