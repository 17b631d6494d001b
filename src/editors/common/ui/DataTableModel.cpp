/*
 * Adapts a DataTable to Qt's table-model interface. Rows are the table's rows, and columns are the
 * chosen DataTableColumns, each pointing at a field index. Reads go through ValueAt, while a write
 * moves the table to the row, sets the field, and then posts or cancels. The constructor registers
 * a listener, removed in the destructor, that turns each table change into a model reset. During
 * setData, settingData_ and changedBySetData_ let that change be reported as one row's change
 * instead.
 */
#include "editors/common/ui/DataTableModel.h"

#include "platform/ui/Latin1.h"

namespace editors {

using platform::FromLatin1;
using platform::ToLatin1;

DataTableModel::DataTableModel(DataTable& table, std::vector<DataTableColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns)) {
  // Default columns put field f in column f, captioned with the field's name: read-only, 5
  // decimals, no length cut, no display function.
  if (columns_.empty())
    for (int f = 0; f < table_.FieldCount(); ++f)
      columns_.push_back({f, FromLatin1(table_.Field(f).name), false, 5, 0, {}});
  // The table changes under the view in whole steps (a fill, a post, a new
  // order): a reset is the simple, always-correct answer.
  listener_ = table_.AddListener([this] {
    // During setData the reset is left to setData, which decides after the post or cancel how to
    // report the change.
    if (settingData_) {
      changedBySetData_ = true;
      return;
    }
    beginResetModel();
    endResetModel();
  });
}

DataTableModel::~DataTableModel() { table_.RemoveListener(listener_); }

// A flat table: only the invalid root index has rows and columns.
int DataTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.RowCount(); }

int DataTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.column() >= columnCount()) return {};
  const DataTableColumn& column = columns_[static_cast<size_t>(index.column())];
  const FieldValue& v = table_.ValueAt(index.row(), column.field);
  const FieldType type = table_.Field(column.field).type;
  // Boolean fields answer only the check-state role, so the cell shows a check box and no text;
  // every other role gets an empty QVariant.
  if (type == FieldType::Boolean) {
    if (role == Qt::CheckStateRole) return DataTable::AsBool(v) ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  // A display function replaces only the shown text, empty values included; the edit role still
  // gets the raw value below.
  if (role == Qt::DisplayRole && column.display) return column.display(v);
  // An empty field (monostate) is a blank cell in both roles.
  if (std::holds_alternative<std::monostate>(v)) return {};
  switch (type) {
    case FieldType::Float:
      // The editor gets the unrounded number; only the shown text is cut to column.decimals, e.g.
      // 1.23456789 with 5 decimals shows as 1.23457.
      if (role == Qt::EditRole) return DataTable::AsFloat(v);
      // 'f' formatting of QString::number is locale-free.
      return QString::number(DataTable::AsFloat(v), 'f', column.decimals);
    case FieldType::String:
      return FromLatin1(DataTable::AsString(v));
    default:
      // Every other field type is handed out as a 64-bit integer.
      return static_cast<qlonglong>(DataTable::AsInt(v));
  }
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Row headers count from 1.
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= columnCount()) return {};
  return columns_[static_cast<size_t>(section)].caption;
}

Qt::ItemFlags DataTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (!index.isValid() || index.column() >= columnCount()) return f;
  const DataTableColumn& column = columns_[static_cast<size_t>(index.column())];
  const bool boolean = table_.Field(column.field).type == FieldType::Boolean;
  // A boolean cell is user-checkable only in an editable column: the flag set here is taken away
  // again below when the column is read-only.
  if (boolean) f |= Qt::ItemIsUserCheckable;
  if (column.editable)
    f |= boolean ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
  else if (boolean)
    f &= ~Qt::ItemIsUserCheckable;
  return f;
}

bool DataTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() >= columnCount()) return false;
  const DataTableColumn& column = columns_[static_cast<size_t>(index.column())];
  if (!column.editable) return false;
  // SetValue writes to the table's current row, so the cursor must reach this row first; if GoTo
  // fails, the edit is rejected.
  if (!table_.GoTo(index.row())) return false;
  FieldValue v;
  switch (table_.Field(column.field).type) {
    case FieldType::Boolean:
      if (role != Qt::CheckStateRole) return false;
      // A check box edit arrives as a check-state number, and only Qt::Checked counts as true.
      v = value.toInt() == Qt::Checked;
      break;
    case FieldType::Float:
      if (role != Qt::EditRole) return false;
      v = value.toDouble();
      break;
    case FieldType::String:
      if (role != Qt::EditRole) return false;
      v = ToLatin1(value.toString());
      // A maxLength of 0 keeps the text as typed; with 8, typing "ABCDEFGHIJ" stores "ABCDEFGH".
      if (column.maxLength > 0 && static_cast<int>(std::get<std::string>(v).size()) > column.maxLength)
        std::get<std::string>(v).resize(static_cast<size_t>(column.maxLength));
      break;
    default:
      if (role != Qt::EditRole) return false;
      v = static_cast<int64_t>(value.toLongLong());
      break;
  }
  // The view commits this value from inside its editor: a reset now would
  // take the editor away under it (and with it the rest of the edit), so a
  // change that keeps the row where it was is reported as that row's change.
  const int64_t record = table_.RecordIdOfRow(index.row());
  const int rows = table_.RowCount();
  settingData_ = true;
  changedBySetData_ = false;
  // A rejected value is cancelled rather than left pending; either way the listener only sets
  // changedBySetData_ here.
  bool stored = table_.SetValue(column.field, v);
  if (stored)
    table_.Post();
  else
    table_.Cancel();
  settingData_ = false;
  if (changedBySetData_) {
    // Same row count and the record still at this row: only this row's cells changed, from column
    // 0 to the last. Any other outcome resets the model.
    if (table_.RowCount() == rows && table_.RowOfRecordId(record) == index.row()) {
      emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    } else {
      beginResetModel();
      endResetModel();
    }
  }
  return stored;
}

}  // namespace editors
