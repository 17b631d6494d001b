#pragma once
// Shows a DataTable in a QTableView: one column per chosen field, the
// table's visible rows in their order. Boolean fields show as check boxes,
// float fields with a fixed number of decimals; editable columns write
// through the table (edit, set, post). The model follows every change of the
// table through the table's listener.

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <vector>

#include "editors/common/DataTable.h"

namespace editors {

struct DataTableColumn {
  using Display = std::function<QString(const FieldValue&)>;
  DataTableColumn(int field, QString caption, bool editable = false, int decimals = 5, int maxLength = 0,
                  Display display = {})
      : field(field),
        caption(std::move(caption)),
        editable(editable),
        decimals(decimals),
        maxLength(maxLength),
        display(std::move(display)) {}

  int field;
  QString caption;
  bool editable;
  int decimals;   // float fields
  int maxLength;  // text typed into the column is cut to this (0: the field's size)
  // Display text in place of the value (a lookup), when set.
  Display display;
};

class DataTableModel : public QAbstractTableModel {
 public:
  // Every field, read-only, captioned with its name, when columns is empty.
  DataTableModel(DataTable& table, std::vector<DataTableColumn> columns = {}, QObject* parent = nullptr);
  ~DataTableModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  DataTable& Table() { return table_; }

 private:
  DataTable& table_;
  std::vector<DataTableColumn> columns_;
  int listener_ = 0;
  bool settingData_ = false;
  bool changedBySetData_ = false;
};

}  // namespace editors
