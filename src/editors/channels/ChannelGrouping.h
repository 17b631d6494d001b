#pragma once
// The order in which the channel grid shows the channel rows: with zones
// enabled one group per zone (by the rows' Zone value, ascending), each
// holding its rows in the table's order; otherwise one group of every row.
// The channel moves take their neighbour from this order, so a channel never
// moves across a zone group.

#include <string>
#include <vector>

#include "editors/common/DataTable.h"

namespace editors {

struct ChannelGroup {
  int64_t zone = 0;       // the rows' Zone value (zone index + 1); 0 when not set
  std::vector<int> rows;  // visible row numbers of the table
};

// The groups of the table's visible rows.
std::vector<ChannelGroup> GroupChannelRows(const DataTable& channels, bool byZone);

// The channel number of the row next to the channel `number` in the grouped
// order (above when `up`), within its group; 0 when there is none.
int NeighbourChannel(const DataTable& channels, bool byZone, int number, bool up);

}  // namespace editors
