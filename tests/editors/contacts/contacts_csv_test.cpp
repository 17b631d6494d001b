// CSV import and export of the contacts editor's pages, and a cross-check of
// the files with Python's csv module.
#include <gtest/gtest.h>

#include <filesystem>

#include "ContactsTestImage.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "editors/contacts/ContactsEditor.h"

namespace editors {
namespace {

using platform::DialogIcon;
using testing_support::ConfigBuilder;
using testing_support::ReadBytes;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;
using testing_support::WriteBytes;
using Texts = std::vector<std::string>;

// Each test starts from an image whose recent-call list holds two used records, loaded into the
// editor. ScriptedDialogs answers file and message dialogs in the order they are queued. TempDir
// holds the CSV files.
class ContactsCsv : public testing::Test {
 protected:
  void SetUp() override {
    auto lists = contacts_test::RadioLists();
    // The export test expects this record as "Incoming DTMF, ID '555' 'Smith, J'"; the comma in
    // the name forces the field to be quoted.
    image::rcm_eerom_recent_call call = image::kDefaultRecentCall;
    call.callType = 5;
    call.zone = 1;
    std::memcpy(call.callData, "555", 3);
    std::memcpy(call.callData + 17, "Smith, J", 8);
    lists->SetRecentCall(call, 0);
    lists->SetUsageBit(image::ListRecentCall, 0, true);
    call.callType = 8;
    // Zeroing callData keeps the first record's text out of the second. The alpha written at
    // offset 4 contains quotes, so the export must double them.
    std::memset(call.callData, 0, sizeof call.callData);
    const uint8_t ident[] = {0x21, 0x43, 0x65, 0x87};
    std::memcpy(call.callData, ident, 4);
    std::memcpy(call.callData + 4, "say \"hi\"", 8);
    lists->SetRecentCall(call, 1);
    lists->SetUsageBit(image::ListRecentCall, 1, true);
    builder_.Lists(*lists, 2);
    editor_.LoadLists();
  }
  // Reads every row of the page's table in row order and converts each value to text with
  // DataTable::AsString.
  Texts Column(ContactsPage page, const std::string& field) {
    DataTable& rows = editor_.Rows(page);
    Texts values;
    for (int r = 0; r < rows.RowCount(); ++r)
      values.push_back(DataTable::AsString(rows.ValueAt(r, rows.FieldIndex(field))));
    return values;
  }
  // Imports the content; a non-empty caption expects that message box.
  void Import(ContactsPage page, const std::string& content, const std::string& caption = "",
              const std::string& text = "") {
    // The open dialog answers with in.csv. A message is queued only for a non-empty caption, so an
    // unexpected box leaves the script unmatched.
    WriteBytes(dir_.File("in.csv"), content);
    dialogs_.ExpectOpenFile(dir_.File("in.csv"));
    if (!caption.empty()) dialogs_.ExpectMessage(text, platform::DialogResult::Ok, caption);
    editor_.Import(page);
  }
  // Queues the save answer and the success box, then returns the written bytes.
  std::string Export(ContactsPage page) {
    dialogs_.ExpectSaveFile(dir_.File("out.csv"));
    dialogs_.ExpectMessage("Successfully created and wrote CSV file", platform::DialogResult::Ok, "CSV Write");
    editor_.Export(page);
    return ReadBytes(dir_.File("out.csv"));
  }

  TempDir dir_;
  ConfigBuilder builder_;
  // Members are built in declaration order, so builder_ already exists when its image is handed to
  // the editor.
  ContactsEditor editor_{builder_.Image()};
  ScriptedDialogs dialogs_;
};

TEST_F(ContactsCsv, ExportWritesThePageInIndexOrderWithItsDialogTexts) {
  // A new Selcall entry exports as 12345678 with alpha "Selcall"; every record ends with CRLF.
  ASSERT_TRUE(editor_.AddEntry(ContactsPage::Selcall));
  EXPECT_EQ(Export(ContactsPage::Selcall), "SelcallId,Alpha\r\n12345678,Selcall\r\n");
  const auto& request = dialogs_.Prompts().at(0).file;
  EXPECT_EQ(request.title, "Select file to Export Selcall list to");
  EXPECT_EQ(request.defaultName, "exportSelcall.csv");
  EXPECT_EQ(request.filter, "CSV (comma separated variables)|*.csv");
  EXPECT_EQ(request.defaultExt, "csv");

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(editor_.AddEntry(ContactsPage::Status));
  // Moving the third record ahead of the first makes StatusId 3 come out first, so the export
  // follows the page's order and not ascending ids.
  editor_.MoveRows(ContactsPage::Status, {editor_.RecordIdsInOrder(ContactsPage::Status)[2]},
                   editor_.RecordIdsInOrder(ContactsPage::Status)[0]);
  EXPECT_EQ(Export(ContactsPage::Status), "StatusId,Alpha\r\n3,Status 3\r\n1,Status 1\r\n2,Status 2\r\n");
}

TEST_F(ContactsCsv, RecentExportsQuoteDetailsWithCommasOrQuotes) {
  // Fields holding commas or quotes are wrapped in double quotes, and each inner quote is doubled.
  // An empty recent list exports only its header.
  EXPECT_EQ(Export(ContactsPage::RecentCalls),
            "Details\r\n"
            "\"Zone 1, Channel 1, Incoming DTMF, ID '555' 'Smith, J'\"\r\n"
            "\"Zone 1, Channel 1, Outgoing Selcall, ID '12345678' 'say \"\"hi\"\"'\"\r\n");
  EXPECT_EQ(dialogs_.Prompts().at(0).file.title, "Select file to Export Recent Calls list to");
  EXPECT_EQ(Export(ContactsPage::RecentMessages), "Details\r\n");
}

TEST_F(ContactsCsv, ImportAppendsAfterTheLastIndex) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(editor_.AddEntry(ContactsPage::Selcall));
  // The three existing entries hold indexes 1 to 3, so the two imported rows take 4 and 5. "AB1"
  // is padded with leading zeros to eight characters.
  Import(ContactsPage::Selcall, "SelcallId,Alpha\r\n12345678,Selcall\r\nAB1,Short\r\n");
  EXPECT_EQ(Column(ContactsPage::Selcall, "Index"), (Texts{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(Column(ContactsPage::Selcall, "SelcallId").back(), "00000AB1");
  const auto& request = dialogs_.Prompts().at(0).file;
  EXPECT_EQ(request.title, "Select file to Import Selcall list from");
  EXPECT_EQ(request.defaultName, "importSelcall.csv");
  EXPECT_EQ(request.filter, "CSV (comma separated variables)|*.csv");
}

TEST_F(ContactsCsv, ImportProblemsAreReportedAndBadRowsSkipped) {
  struct Case {
    const char* name;
    ContactsPage page;
    std::string file;
    std::string caption;  // empty: no box
    std::string text;
    Texts ids;  // after the import
  } cases[] = {
      {"header warning",
       ContactsPage::Messages,
       "MsgId,Alpha\r\n7,Fire\r\n",
       "Warning: Importing Message list",
       "Field #0 header 'MsgId' does not match expected 'MessageId'.\r\n",
       {"7"}},
      {"extra field",
       ContactsPage::Messages,
       "MessageId,Alpha\r\n7,Fire,Extra\r\n8,Smoke\r\n",
       "Warning: Importing Message list",
       "Data row #1 does not have expected number of fields, 3 instead of 2. Ignoring row.\r\n",
       {"8"}},
      {"bad number",
       ContactsPage::Status,
       "StatusId,Alpha\r\nabc,Busy\r\n4,Free\r\n",
       "Warning: Importing Status list",
       "Data row #1 field #0 'abc' is not a valid integer. Ignoring row.\r\n",
       {"4"}},
      {"bad full ids",
       ContactsPage::Selcall,
       "SelcallId,Alpha\r\n12D4,A\r\n123456789,B\r\n00ab,C\r\n1F,D\r\n",
       "Warning: Importing Selcall list",
       "Full ID '12D4' is not valid. Ignoring row.\r\nFull ID '123456789' is not valid. Ignoring row.\r\n"
       "Full ID '00ab' is not valid. Ignoring row.\r\n",
       {"0000001F"}},
      {"bad dtmf",
       ContactsPage::Dtmf,
       "DTMFId,Alpha\r\n12E,A\r\n12345678901234567,B\r\n*#P0,C\r\n",
       "Warning: Importing DTMF list",
       "DTMF Id '12E' is not valid. Ignoring row.\r\nDTMF Id '12345678901234567' is not valid. Ignoring row.\r\n",
       {"*#P0"}},
      {"empty file", ContactsPage::Status, "", "Error: Importing Status list", "File is empty", {}},
      {"clean", ContactsPage::Dtmf, "DTMFId,Alpha\r\n99,Nine\r\n", "", "", {"99"}},
  };
  // Each case starts from an emptied page and checks the id column afterwards. Pending() of 0
  // shows that every queued dialog was used. Every case with a caption, including the empty file's
  // "Error:" one, must end on a warning icon.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor_.DeleteAll(c.page);
    Import(c.page, c.file, c.caption, c.text);
    EXPECT_EQ(Column(c.page, PageInfo(c.page).idField), c.ids);
    EXPECT_EQ(dialogs_.Pending(), 0u);
    if (!c.caption.empty()) {
      EXPECT_EQ(dialogs_.Prompts().back().icon, DialogIcon::Warning);
    }
  }
}

TEST_F(ContactsCsv, AFileThatCannotBeOpenedLeavesTheListAlone) {
  ASSERT_TRUE(editor_.AddEntry(ContactsPage::Messages));
  // A file that does not exist brings up the error box, and the single existing message remains.
  dialogs_.ExpectOpenFile(dir_.File("missing.csv"));
  dialogs_.ExpectMessage("Can't open, file may be open in another program", platform::DialogResult::Ok,
                         "Error: Importing Message list");
  editor_.Import(ContactsPage::Messages);
  EXPECT_EQ(Column(ContactsPage::Messages, "MessageId"), Texts{"1"});

  // A save path inside a folder that does not exist gets the same text, under the "CSV Write"
  // caption.
  dialogs_.ExpectSaveFile(dir_.File("no/such/folder/out.csv"));
  dialogs_.ExpectMessage("Can't open, file may be open in another program", platform::DialogResult::Ok, "CSV Write");
  editor_.Export(ContactsPage::Messages);

  // For a nullopt answer no message is queued, so import and export must show nothing further.
  dialogs_.ExpectOpenFile(std::nullopt);
  editor_.Import(ContactsPage::Messages);
  dialogs_.ExpectSaveFile(std::nullopt);
  editor_.Export(ContactsPage::Messages);
}

TEST_F(ContactsCsv, PythonsCsvModuleReadsEveryExportAndWritesAnImport) {
  // The cross-check runs only when python3 is found and otherwise gives this reason.
  CROSS_CHECK_NEEDS(testing_support::HasProgram("python3"), "python3 is not installed");
  ASSERT_TRUE(editor_.AddEntry(ContactsPage::Selcall));
  ASSERT_TRUE(editor_.AddEntry(ContactsPage::Dtmf));
  ASSERT_TRUE(editor_.AddEntry(ContactsPage::Messages));
  ASSERT_TRUE(editor_.AddEntry(ContactsPage::Status));
  // One Python run reads every export (each run of the interpreter is
  // costly beside a sanitizer build): each exported file into its own rows file.
  const char* script = R"(import csv, sys
for source, target in zip(sys.argv[1::2], sys.argv[2::2]):
    with open(source, encoding='latin-1', newline='') as f:
        rows = list(csv.reader(f))
    with open(target, 'w', encoding='latin-1', newline='') as f:
        f.write('|'.join('^'.join(row) for row in rows))
)";
  // The script reads each pair of arguments as export file, then rows file. Opening with
  // newline='' lets the csv module handle the CRLF endings and quoted fields itself. Rows are
  // joined with '|' and fields with '^'.
  WriteBytes(dir_.File("read.py"), script);
  struct Case {
    ContactsPage page;
    std::string rows;
  } cases[] = {
      {ContactsPage::Selcall, "SelcallId^Alpha|12345678^Selcall"},
      {ContactsPage::Dtmf, "DTMFId^Alpha|12345678^DTMF"},
      {ContactsPage::Messages, "MessageId^Alpha|1^Message 1"},
      {ContactsPage::Status, "StatusId^Alpha|1^Status 1"},
      {ContactsPage::RecentCalls,
       "Details|Zone 1, Channel 1, Incoming DTMF, ID '555' 'Smith, J'|"
       "Zone 1, Channel 1, Outgoing Selcall, ID '12345678' 'say \"hi\"'"},
  };
  std::string arguments;
  // Export always writes out.csv, so each file is renamed to out<i>.csv before the next export
  // overwrites it.
  for (size_t i = 0; i < std::size(cases); ++i) {
    Export(cases[i].page);
    const std::string exported = dir_.File("out" + std::to_string(i) + ".csv");
    std::filesystem::rename(dir_.File("out.csv"), exported);
    arguments += ' ' + testing_support::ShellQuote(exported) + ' ' +
                 testing_support::ShellQuote(dir_.File("rows" + std::to_string(i) + ".txt"));
  }
  ASSERT_EQ(testing_support::RunCommand("python3 " + testing_support::ShellQuote(dir_.File("read.py")) + arguments), 0);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(PageInfo(cases[i].page).caption);
    EXPECT_EQ(ReadBytes(dir_.File("rows" + std::to_string(i) + ".txt")), cases[i].rows);
  }

  const char* writer = R"(import csv, sys
with open(sys.argv[1], 'w', encoding='latin-1', newline='') as f:
    csv.writer(f).writerows([['MessageId', 'Alpha'], ['5', 'Fire'], ['6', 'Smoke, heat'], ['7', 'say "hi"']])
)";
  // Python's writer quotes "Smoke, heat" and doubles the quotes in 'say "hi"', and it ends rows
  // with CRLF by default.
  WriteBytes(dir_.File("write.py"), writer);
  ASSERT_EQ(testing_support::RunCommand("python3 " + testing_support::ShellQuote(dir_.File("write.py")) + " " +
                                        testing_support::ShellQuote(dir_.File("py.csv"))),
            0);
  editor_.DeleteAll(ContactsPage::Messages);
  dialogs_.ExpectOpenFile(dir_.File("py.csv"));
  // No message is queued, so any warning box would leave the dialog script unmatched. The rows
  // must arrive unquoted, in file order.
  editor_.Import(ContactsPage::Messages);  // no warning expected
  EXPECT_EQ(Column(ContactsPage::Messages, "Alpha"), (Texts{"Fire", "Smoke, heat", "say \"hi\""}));
}

}  // namespace
}  // namespace editors
