#pragma once
// The channel grid's model: the editor's channel rows through the columns of
// the current view, grouped by zone when zones are enabled. Each zone group
// is a top-level row captioned "Zone n : name" with its channel rows below;
// without grouping the channel rows are the top-level rows. The model
// follows the channel and zone tables through their listeners.

#include <QAbstractItemModel>
#include <vector>

#include "editors/channels/ChannelGrouping.h"
#include "editors/channels/ZonesChannelsEditor.h"

namespace editors {

class ChannelGroupModel : public QAbstractItemModel {
 public:
  explicit ChannelGroupModel(ZonesChannelsEditor& editor, QObject* parent = nullptr);
  ~ChannelGroupModel() override;

  // The columns of the view; the rows are grouped again.
  void SetView(ChannelView view);
  ChannelView View() const { return view_; }
  const ChannelViewColumn& Column(int column) const;
  // Takes the rows, the grouping and the zone names afresh.
  void Rebuild();

  bool Grouped() const { return grouped_; }
  bool IsGroupRow(const QModelIndex& index) const;
  // The zone value of a group row (or of a channel row's group).
  int64_t ZoneOf(const QModelIndex& index) const;
  // The channel number of a channel row; 0 for a group row.
  int ChannelNumber(const QModelIndex& index) const;
  // The channel row of the number in column 0; invalid when not shown.
  QModelIndex IndexOfChannel(int number) const;
  // The table row behind a channel row; -1 for a group row.
  int TableRow(const QModelIndex& index) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  ZonesChannelsEditor& editor_;
  ChannelView view_ = ChannelView::AllTypes;
  std::vector<ChannelGroup> groups_;
  bool grouped_ = false;
  int channelListener_ = 0;
  int zoneListener_ = 0;
};

}  // namespace editors
