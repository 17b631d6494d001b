#include "editors/common/ui/DataTableModel.h"

#include <gtest/gtest.h>

using editors::DataTable;
using editors::DataTableModel;
using editors::FieldType;

TEST(DataTableModel, ShowsTheTableAndWritesEditsThroughIt) {
  DataTable t({{"Index", FieldType::Integer},
               {"Name", FieldType::String, 4},
               {"On", FieldType::Boolean},
               {"MHz", FieldType::Float}});
  DataTableModel model(t, {{1, "Name", true, 0}, {2, "On", true, 0}, {3, "MHz", false, 5}});
  t.Append();
  t.SetInt("Index", 1);
  t.SetString("Name", "ab");
  t.SetFloat("MHz", 476.425);
  t.Post();
  ASSERT_EQ(model.rowCount(), 1);
  ASSERT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Name");
  EXPECT_EQ(model.data(model.index(0, 2)).toString(), "476.42500");
  EXPECT_EQ(model.data(model.index(0, 1), Qt::CheckStateRole).toInt(), Qt::Unchecked);

  EXPECT_TRUE(model.setData(model.index(0, 0), "abcdef"));
  EXPECT_EQ(t.GetString("Name"), "abcd");  // cut by the field size
  EXPECT_TRUE(model.setData(model.index(0, 1), Qt::Checked, Qt::CheckStateRole));
  EXPECT_TRUE(t.GetBool("On"));
  EXPECT_FALSE(model.setData(model.index(0, 2), 1.0));  // read-only column
  EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);

  t.Clear();
  EXPECT_EQ(model.rowCount(), 0);
}

TEST(DataTableModel, AnEditReportsItsRowAndResetsOnlyWhenTheRowMoves) {
  DataTable t({{"Name", FieldType::String, 8}});
  DataTableModel model(t, {{0, "Name", true, 0}});
  for (const char* name : {"b", "d", "f"}) {
    t.Append();
    t.SetString("Name", name);
    t.Post();
  }
  int resets = 0;
  std::vector<int> changedRows;
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
  QObject::connect(&model, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& first, const QModelIndex&) { changedRows.push_back(first.row()); });

  // A view commits from inside its open editor: a reset would take the
  // editor away under it.
  EXPECT_TRUE(model.setData(model.index(1, 0), "e"));
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(changedRows, std::vector<int>{1});

  // Ordered by the name, the edited row moves: the rows are new.
  t.SetOrder("Name");
  resets = 0;
  EXPECT_TRUE(model.setData(model.index(0, 0), "z"));
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(model.data(model.index(2, 0)).toString(), "z");
  // Changes that are not edits through the model reset it as before.
  t.Clear();
  EXPECT_EQ(resets, 2);
}
