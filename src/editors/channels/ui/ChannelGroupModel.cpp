/*
 * Shows the editor's channel table as a Qt item model, either as zone groups with channel children
 * or as a flat list. Rebuild regroups the channel rows and resets the model, and the channel-table
 * listener runs it on every change. The zone-table listener only repaints the group captions. An
 * index's internal id is kTopLevel for any top-level row; a channel row under a group stores that
 * group's position in groups_, which parent, ZoneOf and TableRow read back. In flat mode the rows
 * of the first group are the top-level rows. Cell values come from the channel table through the
 * current view's columns.
 */
#include "editors/channels/ui/ChannelGroupModel.h"

#include <QBrush>
#include <QColor>

#include "platform/ui/Latin1.h"

namespace editors {

namespace {
// Internal id of a top-level row; a channel row below a group carries its
// group's position.
constexpr quintptr kTopLevel = ~quintptr{0};
// A name the remote head cannot show whole.
const QColor kLongNameColour(255, 182, 193);
}  // namespace

ChannelGroupModel::ChannelGroupModel(ZonesChannelsEditor& editor, QObject* parent)
    : QAbstractItemModel(parent), editor_(editor) {
  // The listener ids are kept so the destructor can remove both listeners, and the lambdas holding
  // this are not called after the model is gone.
  channelListener_ = editor_.ChannelRows().AddListener([this] { Rebuild(); });
  // The group captions carry the zone names.
  zoneListener_ = editor_.ZoneRows().AddListener([this] {
    // Only column 0 of the group rows is announced, since captions appear nowhere else. Nothing is
    // sent in flat mode or when there are no groups.
    if (grouped_ && !groups_.empty()) emit dataChanged(index(0, 0), index(static_cast<int>(groups_.size()) - 1, 0));
  });
  Rebuild();
}

ChannelGroupModel::~ChannelGroupModel() {
  editor_.ChannelRows().RemoveListener(channelListener_);
  editor_.ZoneRows().RemoveListener(zoneListener_);
}

void ChannelGroupModel::SetView(ChannelView view) {
  view_ = view;
  Rebuild();
}

const ChannelViewColumn& ChannelGroupModel::Column(int column) const {
  return ChannelViewColumns(view_).at(static_cast<size_t>(column));
}

void ChannelGroupModel::Rebuild() {
  beginResetModel();
  grouped_ = editor_.GroupedByZone();
  groups_ = GroupChannelRows(editor_.ChannelRows(), grouped_);
  // A flat list with no channel rows leaves groups_ empty, which rowCount, TableRow and
  // IndexOfChannel all treat as no rows.
  if (!grouped_ && !groups_.empty() && groups_.front().rows.empty()) groups_.clear();
  endResetModel();
}

bool ChannelGroupModel::IsGroupRow(const QModelIndex& index) const {
  return index.isValid() && grouped_ && index.internalId() == kTopLevel;
}

// A group row's own row number, or a channel row's stored group position, selects the group. A
// flat model or an out-of-range group answers 0.
int64_t ChannelGroupModel::ZoneOf(const QModelIndex& index) const {
  if (!index.isValid() || !grouped_) return 0;
  const size_t group = index.internalId() == kTopLevel ? static_cast<size_t>(index.row()) : index.internalId();
  return group < groups_.size() ? groups_[group].zone : 0;
}

// In flat mode every row belongs to group 0. Example: grouped, with internal id 2 and row 3, the
// answer is groups_[2].rows[3]. Out-of-range positions give -1.
int ChannelGroupModel::TableRow(const QModelIndex& index) const {
  if (!index.isValid() || IsGroupRow(index) || groups_.empty()) return -1;
  const size_t group = grouped_ ? index.internalId() : 0;
  if (group >= groups_.size()) return -1;
  const auto& rows = groups_[group].rows;
  return index.row() < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index.row())] : -1;
}

int ChannelGroupModel::ChannelNumber(const QModelIndex& index) const {
  const int row = TableRow(index);
  if (row < 0) return 0;
  const DataTable& t = editor_.ChannelRows();
  return static_cast<int>(DataTable::AsInt(t.ValueAt(row, t.FieldIndex("Index"))));
}

// Linear search over all shown rows, comparing the "Index" field with number. A flat row gets
// kTopLevel so parent reports it as top-level.
QModelIndex ChannelGroupModel::IndexOfChannel(int number) const {
  const DataTable& t = editor_.ChannelRows();
  const int indexField = t.FieldIndex("Index");
  for (size_t g = 0; g < groups_.size(); ++g) {
    const auto& rows = groups_[g].rows;
    for (size_t r = 0; r < rows.size(); ++r)
      if (DataTable::AsInt(t.ValueAt(rows[r], indexField)) == number)
        return createIndex(static_cast<int>(r), 0, grouped_ ? static_cast<quintptr>(g) : kTopLevel);
  }
  return {};
}

// Top-level indexes carry kTopLevel. Children exist only under group rows and carry the parent's
// row number, so flat rows never have children.
QModelIndex ChannelGroupModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= columnCount()) return {};
  if (!parent.isValid()) {
    if (row >= rowCount()) return {};
    return createIndex(row, column, kTopLevel);
  }
  if (!IsGroupRow(parent) || row >= rowCount(parent)) return {};
  return createIndex(row, column, static_cast<quintptr>(parent.row()));
}

// A channel row's parent is the group row whose row number is stored in the child's internal id.
QModelIndex ChannelGroupModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kTopLevel) return {};
  return createIndex(static_cast<int>(child.internalId()), 0, kTopLevel);
}

// Only column 0 of a group row has children; every other index answers 0.
int ChannelGroupModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) {
    if (grouped_) return static_cast<int>(groups_.size());
    return groups_.empty() ? 0 : static_cast<int>(groups_.front().rows.size());
  }
  if (parent.column() != 0 || !IsGroupRow(parent)) return 0;
  return static_cast<int>(groups_[static_cast<size_t>(parent.row())].rows.size());
}

int ChannelGroupModel::columnCount(const QModelIndex&) const {
  return static_cast<int>(ChannelViewColumns(view_).size());
}

// Group rows show only their caption, in column 0. A check column answers only CheckStateRole, and
// an empty value shows no box at all. The Name cell turns light red when extended names are off
// and the row is flagged as a long name.
QVariant ChannelGroupModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (IsGroupRow(index)) {
    if (role == Qt::DisplayRole && index.column() == 0)
      return platform::FromLatin1(editor_.Moves().ZoneGroupCaption(groups_[static_cast<size_t>(index.row())].zone));
    return {};
  }
  const int row = TableRow(index);
  if (row < 0) return {};
  const DataTable& t = editor_.ChannelRows();
  const ChannelViewColumn& column = Column(index.column());
  const FieldValue& value = t.ValueAt(row, t.FieldIndex(column.field));
  if (column.text == ColumnText::Check) {
    if (role == Qt::CheckStateRole && !std::holds_alternative<std::monostate>(value))
      return DataTable::AsBool(value) ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  if (role == Qt::DisplayRole) return platform::FromLatin1(ColumnDisplayText(column.text, value));
  if (role == Qt::BackgroundRole && std::string(column.field) == "Name" && !editor_.Options().enableExtendedNames &&
      DataTable::AsBool(t.ValueAt(row, t.FieldIndex("IsLongName"))))
    return QBrush(kLongNameColour);
  return {};
}

QVariant ChannelGroupModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) return {};
  return platform::FromLatin1(Column(section).caption);
}

Qt::ItemFlags ChannelGroupModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // A zone group row is not a channel: it can be neither selected nor moved.
  if (IsGroupRow(index)) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace editors
