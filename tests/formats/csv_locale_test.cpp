// The CSV table must read and write numbers the same way under any locale:
// Qt sets the process locale from the user's environment, and a German user
// must still get "476.425000" and have it read back.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "CommaLocale.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "formats/CsvTable.h"

namespace formats {
namespace {

using testing_support::ScopedLocale;
using testing_support::TempDir;

// A decimal comma and '.' grouping, as in German.
class CommaNumpunct : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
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
  bytes = testing_support::ReadBytes(dir.File("out.csv"));

  testing_support::WriteBytes(dir.File("in.csv"), "Index,TxFreq\r\n1234567,476.425\r\n");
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

// Runs the check under the C library's locales with a decimal comma.
TEST(CsvLocale, DecimalCommaInTheCLocaleChangesNothing) {
  testing_support::CommaLocales locales;
  const std::vector<std::string>& names = locales.Names();
  CROSS_CHECK_NEEDS(!names.empty(), "no C locale with a decimal comma on this machine");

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
