/*
 * Maps the filter radio group's items to filter kind codes and turns a kind into a predicate on
 * the channel table's Type column. Offer fills the item-to-kind table that FilterKind and
 * ApplyChannelFilter read. ApplyChannelFilter stores the kind and its view, then sets the rows'
 * filter. Reapply later sets that stored kind's filter again.
 */
#include "editors/channels/ZonesChannelsFilters.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "editors/channels/ZonesChannelsEditor.h"

namespace editors {

void ZonesChannelsFilters::Offer(bool analogFeature) {
  // Unfilled slots stay -1, so they map to no kind; with the analog feature items 0 to 3 get codes
  // 0, 1, 4, 5, and without it items 0 to 2 get 0, 4, 5.
  filterKinds_.fill(-1);
  int item = 0;
  for (int code = 0; code < static_cast<int>(ChannelFilterTexts.size()); ++code) {
    if (code == 2 || code == 3) continue;  // P25 channels are not edited here
    if (code == 1 && !analogFeature) continue;
    filterKinds_[static_cast<size_t>(item++)] = code;
  }
}

int ZonesChannelsFilters::FilterKind(int item) const {
  return (item >= 0 && item < static_cast<int>(filterKinds_.size())) ? filterKinds_[static_cast<size_t>(item)] : -1;
}

int ZonesChannelsFilters::FilterItemOfKind(int code) const {
  for (size_t i = 0; i < filterKinds_.size(); ++i)
    if (filterKinds_[i] == code) return static_cast<int>(i);
  return -1;
}

int ZonesChannelsFilters::FilterItemCount() const {
  // Offered items are exactly the slots Offer filled, since the rest hold -1.
  return static_cast<int>(std::count_if(filterKinds_.begin(), filterKinds_.end(), [](int k) { return k >= 0; }));
}

bool ZonesChannelsFilters::FilterForKind(int kind, DataTable::Filter& filter) const {
  const size_t type = static_cast<size_t>(editor_.ChannelRows().FieldIndex("Type"));
  // The type list is captured by value, so the returned filter keeps working after this call
  // returns.
  auto typeIn = [type](std::vector<int64_t> types) -> DataTable::Filter {
    return [type, types](const DataTable::Record& r) {
      return std::find(types.begin(), types.end(), DataTable::AsInt(r[type])) != types.end();
    };
  };
  switch (kind) {
    case 0:
      filter = editor_.Context().analogFeature ? typeIn({image::ChTypeAnalog, image::ChTypeGroup})
                                               : typeIn({image::ChTypeGroup});
      return true;
    case 1:
      filter = typeIn({image::ChTypeAnalog});
      return true;
    case 4:
      filter = typeIn({image::ChTypeGroup});
      return true;
    case 5:
      filter = nullptr;
      return true;
    default:
      return false;
  }
}

void ZonesChannelsFilters::ApplyChannelFilter(int item) {
  DataTable::Filter filter;
  const int kind = FilterKind(item);
  if (FilterForKind(kind, filter)) {
    filterKind_ = kind;
    ViewOfFilterKind(kind, view_);
    editor_.ChannelRows().SetFilter(std::move(filter));
  }
  // Runs even for an item without a kind, so every click reselects channelToReselect.
  editor_.LocateCurrentChannel();
}

void ZonesChannelsFilters::Reapply() {
  DataTable::Filter filter;
  // Before any kind is chosen filterKind_ is -1, which has no filter, so nothing is set.
  if (FilterForKind(filterKind_, filter)) editor_.ChannelRows().SetFilter(std::move(filter));
}

}  // namespace editors
