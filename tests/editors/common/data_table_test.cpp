/*
 * Tests DataTable, an in-memory table of typed fields with a current row and Browse, Edit and
 * Insert states. MakeTable builds five fields, including an auto-increment Id and a Name cut to
 * five characters. AddRow appends a row, sets Number then Name, and posts. Numbers reads the
 * Number column of the rows in their current filter and order. The tests cover state changes, text
 * truncation, cancel, stable ordering, filtering with Locate, id allocation, change hooks and
 * listeners, null reads, and misspelt field names.
 */
#include "editors/common/DataTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using editors::DataTable;
using editors::FieldType;
using editors::FieldValue;

namespace {

DataTable MakeTable() {
  // The size 5 on Name is what the truncation test cuts to.
  return DataTable({{"Id", FieldType::AutoInc},
                    {"Number", FieldType::Integer},
                    {"Name", FieldType::String, 5},
                    {"On", FieldType::Boolean},
                    {"MHz", FieldType::Float}});
}

// Sets Number before Name; the hook test relies on onFieldChange firing in that order.
void AddRow(DataTable& t, int number, const std::string& name) {
  t.Append();
  t.SetInt("Number", number);
  t.SetString("Name", name);
  t.Post();
}

std::vector<int64_t> Numbers(const DataTable& t) {
  std::vector<int64_t> out;
  const int f = t.FieldIndex("Number");
  // RowCount and ValueAt see only the visible rows in view order; the filter test depends on this.
  for (int r = 0; r < t.RowCount(); ++r) out.push_back(DataTable::AsInt(t.ValueAt(r, f)));
  return out;
}

}  // namespace

TEST(DataTable, OperationsChangeRowsAndCurrentRowAsExpected) {
  // Each step: an operation on the table, then the rows and current row it must leave.
  struct Step {
    const char* what;
    void (*op)(DataTable&);
    std::vector<int64_t> rows;
    // A current value of -1 means there is no current row.
    int current;
    DataTable::State state;
  };
  // All steps share one table, so each starts from the rows, current row and state the previous
  // step left.
  const Step steps[] = {
      {"append posts at the end",
       [](DataTable& t) {
         AddRow(t, 10, "a");
         AddRow(t, 20, "b");
       },
       {10, 20},
       1,
       DataTable::State::Browse},
      {"append without post is not a row yet",
       [](DataTable& t) {
         // Append enters Insert. Until Post the new row is neither counted nor current, so the
         // rows stay {10, 20} and the current row stays 1.
         t.Append();
         t.SetInt("Number", 30);
       },
       {10, 20},
       1,
       DataTable::State::Insert},
      {"cancel drops the appended row", [](DataTable& t) { t.Cancel(); }, {10, 20}, 1, DataTable::State::Browse},
      {"set in browse starts an edit of the current row",
       [](DataTable& t) {
         t.First();
         // Setting a field while in Browse starts an edit of the current row without an explicit
         // Edit call.
         t.SetInt("Number", 11);
       },
       {10, 20},
       0,
       DataTable::State::Edit},
      {"moving posts the pending edit", [](DataTable& t) { t.Next(); }, {11, 20}, 1, DataTable::State::Browse},
      {"going past the end keeps the row",
       [](DataTable& t) { EXPECT_FALSE(t.Next()); },
       {11, 20},
       1,
       DataTable::State::Browse},
      {"delete the last row moves to the new last",
       [](DataTable& t) { t.Delete(); },
       {11},
       0,
       DataTable::State::Browse},
      {"delete the only row leaves no current row", [](DataTable& t) { t.Delete(); }, {}, -1, DataTable::State::Browse},
      {"delete with no row refuses", [](DataTable& t) { EXPECT_FALSE(t.Delete()); }, {}, -1, DataTable::State::Browse},
  };
  // One table for the whole sequence; the steps are not independent.
  DataTable t = MakeTable();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.op(t);
    EXPECT_EQ(Numbers(t), s.rows);
    EXPECT_EQ(t.CurrentRow(), s.current);
    EXPECT_EQ(t.GetState(), s.state);
  }
}

TEST(DataTable, LongTextsAreCutToTheFieldSize) {
  DataTable t = MakeTable();
  AddRow(t, 1, "abcdefgh");
  EXPECT_EQ(t.GetString("Name"), "abcde");
  AddRow(t, 2, "abc");
  EXPECT_EQ(t.GetString("Name"), "abc");
  // Numbers given to a text field become text and are cut too.
  t.Set("Name", FieldValue(int64_t{1234567}));
  // The integer is turned into the text "1234567" and then cut to five characters, giving "12345".
  EXPECT_EQ(t.GetString("Name"), "12345");
}

TEST(DataTable, CancelRestoresTheValuesBeforeTheEdit) {
  DataTable t = MakeTable();
  AddRow(t, 1, "one");
  t.SetBool("On", true);
  t.SetFloat("MHz", 476.425);
  t.Post();
  t.Edit();
  t.SetString("Name", "two");
  t.SetBool("On", false);
  EXPECT_EQ(t.GetString("Name"), "two");  // reads come from the buffer while editing
  // Cancel restores every field of the row, including On and MHz, which were set before the
  // earlier Post.
  t.Cancel();
  EXPECT_EQ(t.GetString("Name"), "one");
  EXPECT_TRUE(t.GetBool("On"));
  EXPECT_DOUBLE_EQ(t.GetFloat("MHz"), 476.425);
}

TEST(DataTable, OrderingIsStableAndKeepsTheCurrentRecord) {
  DataTable t = MakeTable();
  const std::pair<int, const char*> rows[] = {{3, "c1"}, {1, "a"}, {3, "c2"}, {2, "b"}, {3, "c3"}};
  for (auto [n, name] : rows) AddRow(t, n, name);
  t.GoTo(2);  // "c2"
  // Sorting keeps rows with equal Number in append order (c1, c2, c3), and the current row follows
  // c2 to its new position.
  t.SetOrder("Number");
  std::vector<std::string> names;
  for (t.First();;) {
    names.push_back(t.GetString("Name"));
    if (!t.Next()) break;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c1", "c2", "c3"}));
  t.GoTo(3);
  EXPECT_EQ(t.GetString("Name"), "c2");

  // An edited row moves to its place in the order and stays current.
  t.SetInt("Number", 0);
  // Posting re-sorts the table: Number 0 moves c2 to the front, and it stays the current row.
  t.Post();
  EXPECT_EQ(t.CurrentRow(), 0);
  EXPECT_EQ(t.GetString("Name"), "c2");

  // Back to append order.
  t.SetOrder(-1);
  // Append order again: c2 is back in third place, now with Number 0.
  EXPECT_EQ(Numbers(t), (std::vector<int64_t>{3, 1, 0, 2, 3}));
  EXPECT_EQ(t.GetString("Name"), "c2");
}

TEST(DataTable, FilterShowsOnlyMatchingRowsAndLocateFindsAmongThem) {
  DataTable t = MakeTable();
  for (int n = 1; n <= 6; ++n) AddRow(t, n, "x");
  const int number = t.FieldIndex("Number");
  // The predicate sees the raw record and keeps only even Numbers.
  t.SetFilter([number](const DataTable::Record& r) { return DataTable::AsInt(r[number]) % 2 == 0; });
  EXPECT_EQ(Numbers(t), (std::vector<int64_t>{2, 4, 6}));
  // RecordCount counts all six records; RowCount and Numbers see only the three that pass the
  // filter.
  EXPECT_EQ(t.RecordCount(), 6);
  // Locate searches only visible rows, so the filtered-out 3 is not found.
  EXPECT_FALSE(t.Locate(number, FieldValue(int64_t{3})));
  ASSERT_TRUE(t.Locate(number, FieldValue(int64_t{4})));
  // The position within the filtered view: 4 is the second visible row.
  EXPECT_EQ(t.CurrentRow(), 1);
  t.ClearFilter();
  EXPECT_EQ(t.RowCount(), 6);
  EXPECT_EQ(t.GetInt("Number"), 4);  // the current record survives the filter change
}

TEST(DataTable, AutoIncrementIdIsNeverReused) {
  DataTable t = MakeTable();
  AddRow(t, 1, "a");
  AddRow(t, 2, "b");
  EXPECT_EQ(t.GetInt("Id"), 2);
  t.Delete();
  t.Append();  // a cancelled append uses up its number as well
  t.Cancel();
  AddRow(t, 3, "c");
  // Worked ids: rows get 1 and 2, id 2 is deleted, the cancelled append takes 3, so the new row
  // gets 4.
  EXPECT_EQ(t.GetInt("Id"), 4);
  t.Clear();
  AddRow(t, 4, "d");
  // Clear does not reset the counter, so the next row gets 5.
  EXPECT_EQ(t.GetInt("Id"), 5);
  EXPECT_FALSE(t.SetInt("Id", 1));  // nor can it be set by hand
  EXPECT_EQ(t.GetInt("Id"), 5);
}

TEST(DataTable, HooksAndListenersFire) {
  DataTable t = MakeTable();
  std::vector<int> changedFields;
  int deletes = 0, notifications = 0;
  t.onFieldChange = [&](int f) { changedFields.push_back(f); };
  t.afterDelete = [&] { ++deletes; };
  const int handle = t.AddListener([&] { ++notifications; });

  // While controls are disabled, listeners receive nothing; EnableControls then sends a single
  // notification.
  t.DisableControls();
  for (int n = 0; n < 100; ++n) AddRow(t, n, "x");
  EXPECT_EQ(notifications, 0);
  t.EnableControls();
  EXPECT_EQ(notifications, 1);  // one refresh for the whole fill

  // Two field sets per row over 100 rows give 200 calls; onFieldChange is not held back by
  // DisableControls.
  EXPECT_EQ(changedFields.size(), 200u);
  EXPECT_EQ(changedFields[0], t.FieldIndex("Number"));
  EXPECT_EQ(changedFields[1], t.FieldIndex("Name"));
  t.Delete();
  EXPECT_EQ(deletes, 1);
  // After removal the handle's callback gets no more notifications.
  t.RemoveListener(handle);
  const int before = notifications;
  t.Delete();
  EXPECT_EQ(notifications, before);
}

TEST(DataTable, NullsReadAsZero) {
  DataTable t = MakeTable();
  EXPECT_EQ(t.GetInt("Number"), 0);  // no row at all
  t.Append();
  t.Post();
  EXPECT_EQ(t.GetInt("Number"), 0);
  EXPECT_EQ(t.GetString("Name"), "");
  EXPECT_FALSE(t.GetBool("On"));
}

// A misspelt field name must stop the caller, not read or write a silent 0.
TEST(DataTable, UnknownFieldNamesFailLoudly) {
  DataTable t = MakeTable();
  AddRow(t, 7, "seven");
  const std::vector<std::function<void()>> uses = {
      [&] { t.FieldIndex("Nmae"); },
      [&] { t.GetInt("Numbr"); },
      [&] { t.GetFloat("Mhz"); },
      [&] { t.GetBool("on"); },
      [&] { t.GetString(""); },
      [&] { t.SetInt("NoSuchField", 1); },
      [&] { t.SetString("NoSuchField", "x"); },
      [&] { t.SetOrder("NoSuchField"); },
  };
  // Matching is exact and case-sensitive ("on" for "On", "Mhz" for "MHz"), and an empty name is
  // unknown too. SetOrder checks the name as well.
  for (size_t i = 0; i < uses.size(); ++i) EXPECT_THROW(uses[i](), editors::UnknownField) << "use " << i;
  // Nothing was started or changed on the way.
  EXPECT_EQ(t.GetState(), DataTable::State::Browse);
  EXPECT_EQ(t.GetInt("Number"), 7);
  try {
    t.GetInt("Numbr");
  } catch (const editors::UnknownField& e) {
    // The exception text quotes the misspelt name.
    EXPECT_NE(std::string(e.what()).find("'Numbr'"), std::string::npos);
  }
}
