#pragma once
// A contacts page's rows in its grid: the data table's model, with the Index
// column centred, the alarm idents in red and, on the pages whose rows can
// be reordered, rows that can be dragged.

#include <QColor>
#include <functional>

#include "editors/common/ui/DataTableModel.h"

namespace editors {

class ContactsTableModel : public DataTableModel {
 public:
  // Whether a cell's text shows in red.
  using RedCell = std::function<bool(int row, int column)>;

  ContactsTableModel(DataTable& table, std::vector<DataTableColumn> columns, bool draggable, RedCell red = {},
                     QObject* parent = nullptr)
      : DataTableModel(table, std::move(columns), parent), draggable_(draggable), red_(std::move(red)) {}

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
    if (role == Qt::TextAlignmentRole && index.column() == 0) return int(Qt::AlignCenter);
    if (role == Qt::ForegroundRole && red_ && red_(index.row(), index.column())) return QColor(Qt::red);
    return DataTableModel::data(index, role);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = DataTableModel::flags(index);
    if (draggable_ && index.isValid()) f |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return f;
  }
  Qt::DropActions supportedDropActions() const override {
    return draggable_ ? Qt::MoveAction | Qt::CopyAction : Qt::IgnoreAction;
  }

 private:
  bool draggable_;
  RedCell red_;
};

}  // namespace editors
