#pragma once
// The channel filter of the zones and channels editor ("Filter" radio
// group): which kinds of channel the radio's features offer, the channel
// rows each kind shows, and the view that goes with it.

#include <array>

#include "editors/channels/ChannelViews.h"
#include "editors/common/DataTable.h"

namespace editors {

class ZonesChannelsEditor;

// Codes of the channel filter kinds ("Filter" radio group).
inline constexpr std::array<const char*, 6> ChannelFilterTexts = {
    "All types", "Analog", "P25 Conventional", "P25 Trunking", "Group", "Every channel",
};

class ZonesChannelsFilters {
 public:
  explicit ZonesChannelsFilters(ZonesChannelsEditor& editor) : editor_(editor) {}

  // The items offered: P25 channels are not edited here, analog channels
  // only with the analog feature.
  void Offer(bool analogFeature);
  int FilterKind(int item) const;  // -1 past the last item
  int FilterItemOfKind(int code) const;
  int FilterItemCount() const;
  // Filters the channel rows to the kind of the selected item and picks its
  // view; an item without a kind changes neither.
  void ApplyChannelFilter(int item);
  ChannelView CurrentView() const { return view_; }
  // The chosen kind's filter again, on rows built afresh.
  void Reapply();

 private:
  // The channel-row filter for a filter kind; false for a kind without one.
  bool FilterForKind(int kind, DataTable::Filter& filter) const;

  ZonesChannelsEditor& editor_;
  std::array<int, 6> filterKinds_{-1, -1, -1, -1, -1, -1};
  ChannelView view_ = ChannelView::AllTypes;
  int filterKind_ = -1;  // none chosen yet: every row
};

}  // namespace editors
