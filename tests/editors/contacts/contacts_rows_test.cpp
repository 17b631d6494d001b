// Adding, deleting and ordering the rows of the contacts editor's pages.
#include <gtest/gtest.h>

#include "ContactsTestImage.h"
#include "ScriptedDialogs.h"
#include "editors/contacts/ContactsEditor.h"
#include "image/ImageFields.h"

namespace editors {
namespace {

using image::ImageField;
using testing_support::ConfigBuilder;
using testing_support::ScriptedDialogs;

// Every test starts from the same written and loaded radio lists, with empty contact pages and the
// two recent lists. dialogs_ stays alive for the whole test, so expected messages can be queued at
// any point.
class ContactsRows : public testing::Test {
 protected:
  void SetUp() override {
    auto lists = contacts_test::RadioLists();
    builder_.Lists(*lists, 2);
    editor_.LoadLists();
  }
  // The page's Alpha texts in Index order.
  std::vector<std::string> Alphas(ContactsPage page) {
    DataTable& rows = editor_.Rows(page);
    std::vector<std::string> out;
    for (int r = 0; r < rows.RowCount(); ++r) {
      EXPECT_EQ(DataTable::AsInt(rows.ValueAt(r, rows.FieldIndex("Index"))), r + 1) << "Index runs 1..n";
      out.push_back(DataTable::AsString(rows.ValueAt(r, rows.FieldIndex("Alpha"))));
    }
    return out;
  }
  // Messages named "1".."n" with ids 1..n.
  void Named(int n) {
    for (int i = 1; i <= n; ++i) {
      ASSERT_TRUE(editor_.AddEntry(ContactsPage::Messages));
      DataTable& rows = editor_.Rows(ContactsPage::Messages);
      rows.GoTo(i - 1);
      rows.SetString("Alpha", std::to_string(i));
      rows.Post();
    }
  }
  // Converts a 1-based shown Index to the record id at that position. .at throws if the index is
  // past the end, which fails the test.
  int64_t IdOf(int index) {
    return editor_.RecordIdsInOrder(ContactsPage::Messages).at(static_cast<size_t>(index - 1));
  }

  ConfigBuilder builder_;
  ContactsEditor editor_{builder_.Image()};
  ScriptedDialogs dialogs_;
};

using Texts = std::vector<std::string>;

// Selcall and DTMF rows get the id "12345678" and the page name as Alpha. Message and status
// Alphas carry the new entry's number. The recent calls page refuses Add.
TEST_F(ContactsRows, AddFillsThePageDefaults) {
  for (ContactsPage page : {ContactsPage::Selcall, ContactsPage::Dtmf, ContactsPage::Messages, ContactsPage::Status})
    ASSERT_TRUE(editor_.AddEntry(page));
  EXPECT_EQ(editor_.Rows(ContactsPage::Selcall).GetString("SelcallId"), "12345678");
  EXPECT_EQ(Alphas(ContactsPage::Selcall), Texts{"Selcall"});
  EXPECT_EQ(editor_.Rows(ContactsPage::Dtmf).GetString("DTMFId"), "12345678");
  EXPECT_EQ(Alphas(ContactsPage::Dtmf), Texts{"DTMF"});
  EXPECT_EQ(Alphas(ContactsPage::Messages), Texts{"Message 1"});
  EXPECT_EQ(Alphas(ContactsPage::Status), Texts{"Status 1"});
  EXPECT_FALSE(editor_.AddEntry(ContactsPage::RecentCalls));
}

// The lowest unused id from 1 up is returned. An empty page gives 1, {2, 3} gives 1, and {4, 1, 2,
// 3} gives 5. A duplicated 1 in {1, 1, 2} still gives 3, and {65537} gives 2.
TEST_F(ContactsRows, NextFreeIdTakesTheLowestGap) {
  struct Case {
    std::vector<int64_t> ids;
    uint32_t next;
  } cases[] = {{{}, 1}, {{2, 3}, 1}, {{4, 1, 2, 3}, 5}, {{1, 1, 2}, 3}, {{65537}, 2}, {{1, 2, 4}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.ids));
    DataTable& rows = editor_.Rows(ContactsPage::Messages);
    // Clears the table directly between cases, so each case's ids are the only ones NextFreeId
    // sees.
    rows.Clear();
    for (int64_t id : c.ids) {
      rows.Append();
      rows.SetInt("Index", rows.RowCount() + 1);
      rows.SetInt("MessageId", id);
      rows.Post();
    }
    EXPECT_EQ(editor_.NextFreeId(ContactsPage::Messages), c.next);
  }
  // The last case leaves ids 1, 2 and 4, so Add takes the gap 3, and the default Alpha follows the
  // new id: "Message 3".
  ASSERT_TRUE(editor_.AddEntry(ContactsPage::Messages));
  EXPECT_EQ(Alphas(ContactsPage::Messages).back(), "Message 3");
}

// Ids are handed out from 1, so 255 entries take 1..255 and the 256th Add is refused without
// adding a row. Deleting the 100th row frees id 100, and the next Add takes it.
TEST_F(ContactsRows, StatusAddWithEveryIdTakenIsRefused) {
  DataTable& rows = editor_.Rows(ContactsPage::Status);
  for (int id = 1; id <= 255; ++id) ASSERT_TRUE(editor_.AddEntry(ContactsPage::Status)) << id;
  EXPECT_EQ(rows.GetInt("StatusId"), 255);
  dialogs_.ExpectMessage("No room to add another Status entry to list");
  EXPECT_FALSE(editor_.AddEntry(ContactsPage::Status));
  EXPECT_EQ(rows.RowCount(), 255);
  // A freed id is given again.
  editor_.DeleteRows(ContactsPage::Status, {editor_.RecordIdsInOrder(ContactsPage::Status).at(99)});
  ASSERT_TRUE(editor_.AddEntry(ContactsPage::Status));
  EXPECT_EQ(rows.GetInt("StatusId"), 100);
}

// The selcall steps show the cost per row: the ninth costs 17 bytes and the tenth 16 (33 - 17).
TEST_F(ContactsRows, AddStopsAtTheLimitTheWriteAccepts) {
  // The eighth selcall row fills a bitmap byte: the ninth needs 17 bytes.
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(editor_.AddEntry(ContactsPage::Selcall));
  const uint32_t eight = editor_.ListMemoryUsed();
  ASSERT_TRUE(editor_.AddEntry(ContactsPage::Selcall));
  EXPECT_EQ(editor_.ListMemoryUsed(), eight + 17);
  ASSERT_TRUE(editor_.AddEntry(ContactsPage::Selcall));
  EXPECT_EQ(editor_.ListMemoryUsed(), eight + 33);

  // Fill with DTMF rows until Add refuses; every accepted state is written.
  int added = 0;
  for (;;) {
    const uint32_t before = editor_.ListMemoryUsed();
    const int n = editor_.Rows(ContactsPage::Dtmf).RowCount();
    // Predicts the cost of the next DTMF Add: 5 for the first row, 1 more when a new bitmap byte
    // starts (rows 0, 8, 16 and so on), and 29 per record. For example, n = 0 needs 35, n = 8
    // needs 30 and n = 9 needs 29.
    const uint32_t need = (n == 0 ? 5u : 0u) + (n % 8 == 0 ? 1u : 0u) + 29u;
    // Add must refuse exactly when the prediction passes the limit, and not earlier.
    if (before + need > image::kListsLayoutLimit) {
      dialogs_.ExpectMessage("No room to add another DTMF entry to list");
      EXPECT_FALSE(editor_.AddEntry(ContactsPage::Dtmf));
      break;
    }
    ASSERT_TRUE(editor_.AddEntry(ContactsPage::Dtmf));
    ++added;
  }
  EXPECT_GT(added, 700);
  // Top up with status rows (15 bytes) to come as close to the limit as possible.
  while (editor_.ListMemoryUsed() + 16 <= image::kListsLayoutLimit) ASSERT_TRUE(editor_.AddEntry(ContactsPage::Status));
  EXPECT_LE(editor_.ListMemoryUsed(), image::kListsLayoutLimit);
  ASSERT_TRUE(editor_.StoreLists());
  // The estimate used by Add must equal the layout actually computed at store, or Add could accept
  // rows that OK then refuses.
  EXPECT_EQ(editor_.Lists().ComputeLayout().Total(), editor_.ListMemoryUsed()) << "the estimate is the layout";
  EXPECT_TRUE(editor_.Ok()) << "what Add accepted, OK stores";
}

TEST_F(ContactsRows, MemoryReportFollowsTheRows) {
  // Header, and both recent lists of twenty with their index words.
  EXPECT_EQ(editor_.ListMemoryUsed(), 4u + 670u + 650u);
  EXPECT_EQ(editor_.ListMemoryText(), "List memory used = 1324, total available = 22000");
  ASSERT_TRUE(editor_.AddEntry(ContactsPage::Messages));
  // The first message adds 21 bytes: 1324 + 21 = 1345.
  EXPECT_EQ(editor_.ListMemoryText(), "List memory used = 1345, total available = 22000");
  editor_.DeleteAll(ContactsPage::Messages);
  // Deleting the last message also frees that list's own overhead, returning to exactly 1324.
  EXPECT_EQ(editor_.ListMemoryUsed(), 1324u);
  // Stops while more than 100 bytes are still free. No warning is expected at that point; the
  // warning only appears once the list is filled close to the limit.
  while (editor_.ListMemoryUsed() + 30 <= image::kListsLayoutLimit - 100)
    ASSERT_TRUE(editor_.AddEntry(ContactsPage::Dtmf));
  EXPECT_EQ(editor_.ListMemoryText().find("WARNING"), std::string::npos);
  while (editor_.ListMemoryUsed() + 30 <= image::kListsLayoutLimit) ASSERT_TRUE(editor_.AddEntry(ContactsPage::Dtmf));
  EXPECT_NE(editor_.ListMemoryText().find(" WARNING: limited space"), std::string::npos) << editor_.ListMemoryText();
}

// After the reversal, deleting by shown Index removes the rows shown there, and the rows that
// remain are renumbered 1..n in the shown order.
TEST_F(ContactsRows, DeleteRenumbersInTheShownOrder) {
  Named(5);
  ASSERT_TRUE(editor_.OrderByColumn(ContactsPage::Messages, "MessageId"));
  // Reverse the order by hand: drag each row to the top.
  for (int i = 2; i <= 5; ++i) ASSERT_TRUE(editor_.MoveRows(ContactsPage::Messages, {IdOf(i)}, IdOf(1)));
  EXPECT_EQ(Alphas(ContactsPage::Messages), (Texts{"5", "4", "3", "2", "1"}));
  editor_.DeleteRows(ContactsPage::Messages, {IdOf(2)});
  EXPECT_EQ(Alphas(ContactsPage::Messages), (Texts{"5", "3", "2", "1"}));
  // Both ids are taken before the call, so Index 4 means message "1" in the four-row order, not a
  // renumbered row.
  editor_.DeleteRows(ContactsPage::Messages, {IdOf(1), IdOf(4)});
  EXPECT_EQ(Alphas(ContactsPage::Messages), (Texts{"3", "2"}));
  editor_.DeleteAll(ContactsPage::Messages);
  EXPECT_TRUE(Alphas(ContactsPage::Messages).empty());
}

// Selected rows move as one block in shown order, whatever the selection order. The block lands
// before the target when its top row is below the target, and after the target otherwise. For
// example, 2 and 6 onto 4 gives 1 3 4 2 6 5 7.
TEST_F(ContactsRows, DraggingMovesTheSelectionAsOneBlock) {
  struct Case {
    const char* name;
    std::vector<int> selected;  // Indexes, in selection order
    int target;
    Texts order;
  } cases[] = {
      {"5 onto 2", {5}, 2, {"1", "5", "2", "3", "4", "6", "7"}},
      {"2 onto 5", {2}, 5, {"1", "3", "4", "5", "2", "6", "7"}},
      {"2 and 3 onto 6", {2, 3}, 6, {"1", "4", "5", "6", "2", "3", "7"}},
      {"3 and 2 onto 6", {3, 2}, 6, {"1", "4", "5", "6", "2", "3", "7"}},
      {"2 and 4 onto 6", {2, 4}, 6, {"1", "3", "5", "6", "2", "4", "7"}},
      {"4 and 6 onto 1", {4, 6}, 1, {"4", "6", "1", "2", "3", "5", "7"}},
      {"2 and 6 onto 4", {2, 6}, 4, {"1", "3", "4", "2", "6", "5", "7"}},
      {"onto the last", {1}, 7, {"2", "3", "4", "5", "6", "7", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing and adding again gives ids 1..7 each time, because the lowest free id on an empty
    // page is 1.
    editor_.DeleteAll(ContactsPage::Messages);
    Named(7);
    std::vector<int64_t> selected;
    for (int index : c.selected) selected.push_back(IdOf(index));
    ASSERT_TRUE(editor_.MoveRows(ContactsPage::Messages, selected, IdOf(c.target)));
    EXPECT_EQ(Alphas(ContactsPage::Messages), c.order);
  }
  const Texts before = Alphas(ContactsPage::Messages);
  // A target inside the selection is refused, and the order stays as it was.
  EXPECT_FALSE(editor_.MoveRows(ContactsPage::Messages, {IdOf(2), IdOf(3)}, IdOf(3))) << "onto itself";
  EXPECT_EQ(Alphas(ContactsPage::Messages), before);
}

TEST_F(ContactsRows, HeaderClickOrdersByTheColumnAndRenumbers) {
  // Reloading after changing the format makes SelcallRep show the short forms that the case
  // comment lists.
  builder_.Field(ImageField::SelcallIdentFormat, 0x20).Field(ImageField::DigitalSelcallOptions, 0x00);
  editor_.LoadLists();
  DataTable& rows = editor_.Rows(ContactsPage::Selcall);
  const std::pair<const char*, const char*> entries[] = {{"00000391", "c"}, {"00000017", "a"}, {"00000205", "b"}};
  for (const auto& [id, alpha] : entries) {
    ASSERT_TRUE(editor_.AddEntry(ContactsPage::Selcall));
    rows.SetString("SelcallId", id);
    rows.SetString("Alpha", alpha);
    rows.Post();
  }
  struct Case {
    const char* column;
    Texts order;
  } cases[] = {{"SelcallId", {"a", "b", "c"}},
               {"Alpha", {"a", "b", "c"}},
               {"SelcallRep", {"b", "a", "c"}},  // 05, 17, 91
               {"MDCRep", {"a", "b", "c"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    ASSERT_TRUE(editor_.OrderByColumn(ContactsPage::Selcall, "Alpha"));
    // After the Alpha order, row 2 holds "c", and moving it up lands it before row 0, giving c a
    // b. No expected order equals this, so each header click must really reorder the rows.
    ASSERT_TRUE(editor_.MoveRows(ContactsPage::Selcall, {rows.RecordIdOfRow(2)}, rows.RecordIdOfRow(0)));
    ASSERT_TRUE(editor_.OrderByColumn(ContactsPage::Selcall, c.column));
    EXPECT_EQ(Alphas(ContactsPage::Selcall), c.order);
    EXPECT_EQ(rows.CurrentRow(), 0);
  }
  // Index is the running number itself, so ordering by it is refused.
  EXPECT_FALSE(editor_.OrderByColumn(ContactsPage::Selcall, "Index"));
}

}  // namespace
}  // namespace editors
