/*
 * Tests the helpers that translate platform dialog types to Qt and back. They cover button flag
 * sets with their default button, results from the clicked Qt button, icons, pipe-separated file
 * filters, Latin-1 text, default extensions, and path bytes. Each helper is checked against a
 * table of cases.
 */
#include "platform/ui/DialogMapping.h"

#include <gtest/gtest.h>

#include "platform/ui/Latin1.h"

namespace platform {
namespace {

TEST(DialogMapping, ButtonSetsAndTheirDefaultButton) {
  struct Case {
    unsigned buttons;
    DialogResult wanted;
    QMessageBox::StandardButtons qtButtons;
    QMessageBox::StandardButton focused;
  };
  // An empty set becomes a single Ok. With no wanted default, focus goes to the set's first button
  // in the order Ok, Yes, Abort, Retry.
  const Case cases[] = {
      {kButtonOk, DialogResult::None, QMessageBox::Ok, QMessageBox::Ok},
      {0, DialogResult::None, QMessageBox::Ok, QMessageBox::Ok},
      {kButtonOk | kButtonCancel, DialogResult::None, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok},
      {kButtonOk | kButtonCancel, DialogResult::Cancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
      {kButtonYes | kButtonNo, DialogResult::None, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes},
      {kButtonYes | kButtonNo, DialogResult::No, QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
      {kButtonYes | kButtonNo | kButtonCancel, DialogResult::None,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes},
      {kButtonAbort | kButtonRetry | kButtonIgnore, DialogResult::Ignore,
       QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Ignore},
      {kButtonAbort | kButtonRetry | kButtonIgnore, DialogResult::None,
       QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort},
      {kButtonRetry | kButtonCancel, DialogResult::None, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry},
      // A default the set does not hold falls back to the first button.
      {kButtonYes | kButtonNo, DialogResult::Cancel, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    EXPECT_EQ(ToQtButtons(c.buttons), c.qtButtons);
    EXPECT_EQ(ToQtDefaultButton(c.buttons, c.wanted), c.focused);
  }
}

TEST(DialogMapping, ResultsAndIconsMapBothWays) {
  const std::pair<unsigned, DialogResult> buttons[] = {
      {kButtonOk, DialogResult::Ok},         {kButtonCancel, DialogResult::Cancel}, {kButtonYes, DialogResult::Yes},
      {kButtonNo, DialogResult::No},         {kButtonAbort, DialogResult::Abort},   {kButtonRetry, DialogResult::Retry},
      {kButtonIgnore, DialogResult::Ignore},
  };
  for (const auto& [flag, result] : buttons) {
    // The single Qt button of a one-button set maps back to its own result.
    EXPECT_EQ(FromQtButton(ToQtDefaultButton(flag, DialogResult::None)), result);
  }
  EXPECT_EQ(FromQtButton(QMessageBox::NoButton), DialogResult::None);

  EXPECT_EQ(ToQtIcon(DialogIcon::None), QMessageBox::NoIcon);
  EXPECT_EQ(ToQtIcon(DialogIcon::Information), QMessageBox::Information);
  EXPECT_EQ(ToQtIcon(DialogIcon::Warning), QMessageBox::Warning);
  // Error is the one icon whose Qt name differs: it maps to Critical.
  EXPECT_EQ(ToQtIcon(DialogIcon::Error), QMessageBox::Critical);
  EXPECT_EQ(ToQtIcon(DialogIcon::Question), QMessageBox::Question);
}

TEST(DialogMapping, FileFiltersBecomeQtFilters) {
  // Description and pattern alternate, separated by |. Each pair becomes "description (patterns)",
  // with ';' turned into spaces and *.* into *, and pairs are joined by ";;". A description's own
  // bracketed list is replaced, not doubled, and a trailing empty field is dropped.
  const std::pair<std::string, QString> cases[] = {
      {"ZYL Config files (*.zyc)|*.zyc", "ZYL Config files (*.zyc)"},
      {"Config files (*.zyc)|*.zyc|All files (*.*)|*.*", "Config files (*.zyc);;All files (*)"},
      // The patterns come from the pattern half, whatever the description shows.
      {"CSV files|*.csv", "CSV files (*.csv)"},
      {"Images (*.bmp;*.BMP)|*.bmp;*.BMP", "Images (*.bmp *.BMP)"},
      {"S-record|*.mot|", "S-record (*.mot)"},
      {"", ""},
  };
  for (const auto& [filter, qt] : cases) {
    EXPECT_EQ(ToQtFileFilter(filter), qt) << filter;
  }
}

TEST(DialogMapping, FilterTextsAreLatin1) {
  // A byte above 0x7F in the filter is read as Latin-1 and compares equal to the same character
  // given in UTF-8. ToLatin1 gives the original byte back.
  EXPECT_EQ(ToQtFileFilter("Fichiers \xE9t\xE9|*.txt"), QString::fromUtf8("Fichiers \xC3\xA9t\xC3\xA9 (*.txt)"));
  EXPECT_EQ(ToLatin1(FromLatin1("caf\xE9")), "caf\xE9");
}

TEST(DialogMapping, DefaultExtensionOnlyWhenTheNameHasNone) {
  const struct {
    const char* path;
    const char* ext;
    const char* result;
  } cases[] = {
      {"/home/u/radio", "zyc", "/home/u/radio.zyc"},
      {"/home/u/radio.zyc", "zyc", "/home/u/radio.zyc"},
      {"/home/u/radio.cfg", "zyc", "/home/u/radio.cfg"},
      {"/home/u.dir/radio", "zyc", "/home/u.dir/radio.zyc"},  // a dot in a folder is no extension
      {"/home/u/.radio", "zyc", "/home/u/.radio.zyc"},
      {"radio", ".csv", "radio.csv"},
      {"/home/u/radio", "", "/home/u/radio"},
  };
  // The extension is added only when the file name part has no dot. A name that only starts with a
  // dot gets one, a leading dot in the extension is not doubled, and an empty extension changes
  // nothing.
  for (const auto& c : cases) EXPECT_EQ(WithDefaultExtension(c.path, c.ext), c.result) << c.path;
}

TEST(DialogMapping, PathsKeepTheirFileSystemBytes) {
  const std::string utf8 = "/tmp/M\xC3\xBCller.zyc";
  // The UTF-8 bytes decode to the matching QString, and PathToBytes returns exactly the original
  // bytes.
  EXPECT_EQ(PathFromBytes(utf8), QString::fromUtf8("/tmp/M\xC3\xBCller.zyc"));
  EXPECT_EQ(PathToBytes(PathFromBytes(utf8)), utf8);
}

}  // namespace
}  // namespace platform
