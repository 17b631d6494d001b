// Zone moves, the zone priority choice from the channel grid and the
// exchanges of records, group members, priority channels and zones that the
// moves are made of.

#include <string>

#include "editors/channels/ZonesChannelsEditor.h"
#include "editors/channels/ZonesChannelsMoves.h"
#include "platform/Dialogs.h"

namespace editors {

// Both records are read before either is written, so neither copy overwrites the other. The record
// of a ends up at b and that of b at a.
void ZonesChannelsMoves::SwapChannelRecords(int a, int b) {
  image::ChData& model = editor_.Channels();
  image::ch_record_struct ra, rb;
  model.GetRaw(a, ra);
  model.GetRaw(b, rb);
  model.SetRaw(a, rb);
  model.SetRaw(b, ra);
}

// Every group channel is visited, and each member reference equal to a or b is pointed at the
// other, so groups keep naming the same channels after their records trade places. The else-if
// keeps a member that was just changed to b from being changed back. Each group is written back
// whether or not it changed.
void ZonesChannelsMoves::SwapGroupMembers(int a, int b) {
  image::ChData& model = editor_.Channels();
  for (int i = 0; i < ZonesChannelsEditor::kChannelCount; ++i) {
    uint16_t id = 0;
    if (model.GetType(i, id) != image::ChTypeGroup) continue;
    image::ch_group_struct group;
    model.GetGroup(i, group);
    for (uint16_t& m : group.members) {
      if (m == a)
        m = static_cast<uint16_t>(b);
      else if (m == b)
        m = static_cast<uint16_t>(a);
    }
    model.SetGroup(i, group);
  }
}

// Each zone's priority channel that names a or b is pointed at the other. Zones naming neither
// keep their value.
void ZonesChannelsMoves::SwapPriorityChannels(int a, int b) {
  image::ZoneData& zoneModel = editor_.Zones();
  for (int z = 0; z < ZonesChannelsEditor::kZoneRowCount; ++z) {
    const int p = zoneModel.GetPriorityChannel(z);
    if (p == a)
      zoneModel.SetPriorityChannel(z, static_cast<uint16_t>(b));
    else if (p == b)
      zoneModel.SetPriorityChannel(z, static_cast<uint16_t>(a));
  }
}

// Only records whose type carries a zone are examined, and only those whose zone byte held a or b
// are written back. Zone values here are the zero-based bytes of the record.
void ZonesChannelsMoves::SwapChannelZones(int a, int b) {
  image::ChData& model = editor_.Channels();
  for (int i = 0; i < ZonesChannelsEditor::kChannelCount; ++i) {
    image::ch_record_struct record;
    model.GetRaw(i, record);
    if (!image::ChData::HasZone(record.type)) continue;
    const int zone = record.data[image::kChZoneByte];
    if (zone == a)
      record.data[image::kChZoneByte] = static_cast<uint8_t>(b);
    else if (zone == b)
      record.data[image::kChZoneByte] = static_cast<uint8_t>(a);
    else
      continue;
    model.SetRaw(i, record);
  }
}

// The grid rows are stored first so pending edits reach the model before the swap. z is the
// one-based zone number, so zone 1 cannot move up and the last zone cannot move down. Example:
// moving zone 3 up, with zone 2 on the row above, swaps zone bytes 2 and 1 in the channel records
// and then zones 2 and 1 in the zone data. Both grids are then reloaded.
void ZonesChannelsMoves::MoveZone(bool up) {
  DataTable& zones = editor_.ZoneRows();
  editor_.StoreZoneRows(false);
  const int row = zones.CurrentRow();
  if (row < 0) return;
  const int z = static_cast<int>(zones.GetInt("ZoneNumber"));
  if (up ? z <= 1 : z >= ZonesChannelsEditor::kZoneRowCount) return;
  const int neighbour = up ? row - 1 : row + 1;
  if (!zones.GoTo(neighbour)) return;
  const int y = static_cast<int>(zones.GetInt("ZoneNumber"));
  SwapChannelZones(z - 1, y - 1);
  editor_.Zones().Swap(z - 1, y - 1);
  editor_.LoadZoneRows(false);
  editor_.LoadChannelRows();
  zones.GoTo(neighbour);  // the moved zone stays the current one
}

// The zone is found from the channel's record. The zero-based zone byte plus one gives the zone
// number, so byte 4 means zone 5. If no zone row has that number, nothing is changed.
void ZonesChannelsMoves::SetAsZonePriority(const std::vector<int>& numbers) {
  DataTable& zones = editor_.ZoneRows();
  if (!editor_.Options().enableZones) {
    platform::ShowMessage("Zones are not enabled, please enable zones to set priority channel for zone scan.");
    return;
  }
  if (numbers.size() != 1) {
    platform::ShowMessage("Please select one channel as priority channel for a zone.");
    return;
  }
  // Not checked here: a channel that may not be a priority channel is
  // dropped with a message at OK.
  const int number = numbers.front();
  image::ch_record_struct record;
  editor_.Channels().GetRaw(number - 1, record);
  const int zoneNumber = record.data[image::kChZoneByte] + 1;
  if (!zones.Locate(zones.FieldIndex("ZoneNumber"), FieldValue(int64_t{zoneNumber}))) return;
  zones.SetInt("ZonePriChannel", number);
  zones.Post();
}

}  // namespace editors
