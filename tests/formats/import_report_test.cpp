/*
 * Tests how import and CSV-write results become message boxes and a go-on-or-stop answer.
 * ScriptedDialogs is given each expected box up front and records every prompt shown, so each case
 * can count the boxes and check their icons. The last two tests go end to end: a real CSV or BMP
 * read feeds its result code and error text into ReportImportRead.
 */
#include <gtest/gtest.h>

#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "formats/CsvTable.h"
#include "formats/ImportReport.h"
#include "formats/LogoBitmap.h"

namespace formats {
namespace {

using platform::DialogIcon;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

// Only kCsvOk and kCsvOkWithWarnings let the import go on. Every box that is shown uses the
// warning icon, including the error boxes. The caption is "Warning: " or "Error: ", then
// "Importing ", then the name passed as the third argument.
TEST(ImportReport, ReadResultsShowTheRightBox) {
  struct Case {
    int result;
    bool goesOn;
    const char* caption;  // null: no box
  } cases[] = {
      {kCsvOk, true, nullptr},
      {kCsvOkWithWarnings, true, "Warning: Importing Message list"},
      {kCsvCantOpen, false, "Error: Importing Message list"},
      {kCsvFileEmpty, false, "Error: Importing Message list"},
      {kCsvRowOutOfRange, false, "Error: Importing Message list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    // Each case gets its own ScriptedDialogs, so prompts recorded in one case are not counted in
    // the next.
    ScriptedDialogs dialogs;
    if (c.caption) dialogs.ExpectMessage("the error text", platform::DialogResult::Ok, c.caption);
    EXPECT_EQ(ReportImportRead(c.result, "the error text", "Message list"), c.goesOn);
    if (c.caption) {
      ASSERT_EQ(dialogs.Prompts().size(), 1u);
      EXPECT_EQ(dialogs.Prompts()[0].icon, DialogIcon::Warning);
    } else {
      EXPECT_TRUE(dialogs.Prompts().empty());
    }
  }
}

// Unlike the read report, every write result shows a box, success included. All of them have the
// caption "CSV Write", and success is the only one without an icon.
TEST(ImportReport, WriteResultsShowTheCsvWriteBox) {
  struct Case {
    int result;
    const char* text;
    DialogIcon icon;
  } cases[] = {
      {kCsvOk, "Successfully created and wrote CSV file", DialogIcon::None},
      {kCsvCantOpen, "Can't open, file may be open in another program", DialogIcon::Warning},
      {kCsvCantWrite, "Can't write to file", DialogIcon::Warning},
      {kCsvNoFields, "No fields", DialogIcon::Warning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    ScriptedDialogs dialogs;
    dialogs.ExpectMessage(c.text, platform::DialogResult::Ok, "CSV Write");
    ReportCsvWrite(c.result);
    ASSERT_EQ(dialogs.Prompts().size(), 1u);
    EXPECT_EQ(dialogs.Prompts()[0].icon, c.icon);
  }
}

// A typing slip in a number column used to end the whole import; now the
// user is warned about that row and gets the others.
TEST(ImportReport, RowWithTextInANumberColumnIsAWarningNotTheEnd) {
  TempDir dir;
  // In the expected text, the 'abc' row is data row #2 with the header not counted, while its
  // field is #0. So data rows are counted from one and fields from zero.
  testing_support::WriteBytes(dir.File("messages.csv"), "MessageId,Alpha\r\n1,Fire\r\nabc,Smoke\r\n3,Flood\r\n");
  TCSVobj table;
  ASSERT_EQ(table.SetColumnCount(2), kCsvOk);
  ASSERT_EQ(table.SetColumn(0, "MessageId", kCsvInteger), kCsvOk);
  ASSERT_EQ(table.SetColumn(1, "Alpha", kCsvString), kCsvOk);

  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("Data row #2 field #0 'abc' is not a valid integer. Ignoring row.\r\n",
                        platform::DialogResult::Ok, "Warning: Importing Message list");
  EXPECT_TRUE(ReportImportRead(table.ReadFile(dir.File("messages.csv")), table.GetErrorText(), "Message list"));
  // Of the three data rows, the two valid ones around the bad row are kept.
  EXPECT_EQ(table.GetRowCount(), 2);
}

TEST(ImportReport, LogoReadErrorStopsTheImport) {
  TempDir dir;
  // An empty file makes ReadFile report "File is empty", and ReportImportRead treats this as an
  // error that stops the import.
  testing_support::WriteBytes(dir.File("logo.bmp"), "");
  TBMPobj bmp;
  std::array<uint8_t, kLogoBytes> pixels{};
  ScriptedDialogs dialogs;
  dialogs.ExpectMessage("File is empty", platform::DialogResult::Ok, "Error: Importing Custom Logo");
  EXPECT_FALSE(ReportImportRead(bmp.ReadFile(dir.File("logo.bmp"), pixels), bmp.GetErrorText(), "Custom Logo"));
}

}  // namespace
}  // namespace formats
