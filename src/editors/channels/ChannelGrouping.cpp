/*
 * Splits the channel table's rows into groups, either one per Zone value or a single group of all
 * rows, and finds a channel's neighbour inside its group. Each neighbour lookup regroups the whole
 * table.
 */
#include "editors/channels/ChannelGrouping.h"

#include <algorithm>
#include <map>

namespace editors {

std::vector<ChannelGroup> GroupChannelRows(const DataTable& channels, bool byZone) {
  std::vector<ChannelGroup> groups;
  if (!byZone) {
    // The single ungrouped group keeps zone 0.
    groups.push_back({});
    for (int row = 0; row < channels.RowCount(); ++row) groups.front().rows.push_back(row);
    return groups;
  }
  const int zoneField = channels.FieldIndex("Zone");
  // std::map keeps the groups ascending by Zone and each group's rows in table order. For example,
  // Zones 2, 1, 2 in rows 0 to 2 give {1: [1]} and {2: [0, 2]}.
  std::map<int64_t, std::vector<int>> byValue;
  for (int row = 0; row < channels.RowCount(); ++row)
    byValue[DataTable::AsInt(channels.ValueAt(row, zoneField))].push_back(row);
  groups.reserve(byValue.size());
  for (auto& [zone, rows] : byValue) groups.push_back({zone, std::move(rows)});
  return groups;
}

int NeighbourChannel(const DataTable& channels, bool byZone, int number, bool up) {
  const int indexField = channels.FieldIndex("Index");
  for (const ChannelGroup& group : GroupChannelRows(channels, byZone)) {
    const auto at = std::find_if(group.rows.begin(), group.rows.end(), [&](int row) {
      return DataTable::AsInt(channels.ValueAt(row, indexField)) == number;
    });
    if (at == group.rows.end()) continue;
    // Row 2 is last in {2: [0, 2]}, so asking below it gives 0, while asking above gives row 0's
    // Index.
    if (up ? at == group.rows.begin() : at + 1 == group.rows.end()) return 0;
    return static_cast<int>(DataTable::AsInt(channels.ValueAt(up ? *(at - 1) : *(at + 1), indexField)));
  }
  return 0;
}

}  // namespace editors
