// Channel moves in the grid's order, moving channels into another zone, and
// choosing or removing a zone's priority channel. The moves change the
// editor's channel and zone models and rebuild the rows from them.

#include <string>

#include "editors/channels/ChannelGrouping.h"
#include "editors/channels/ZonesChannelsEditor.h"
#include "editors/channels/ZonesChannelsMoves.h"
#include "platform/Dialogs.h"

namespace editors {

std::string ZonesChannelsMoves::ZoneGroupCaption(int64_t zoneNumber) const {
  DataTable& zones = editor_.ZoneRows();
  std::string name;
  const int nameField = zones.FieldIndex("ZoneName");
  const int numberField = zones.FieldIndex("ZoneNumber");
  for (int i = 0; i < zones.RecordCount(); ++i) {
    const DataTable::Record& r = zones.RecordValues(i);
    if (DataTable::AsInt(r[static_cast<size_t>(numberField)]) == zoneNumber) {
      name = DataTable::AsString(r[static_cast<size_t>(nameField)]);
      break;
    }
  }
  return "Zone " + std::to_string(zoneNumber) + " : " + name;
}

int ZonesChannelsMoves::MoveChannel(bool up, const std::vector<int>& numbers) {
  DataTable& zones = editor_.ZoneRows();
  image::ChData& model = editor_.Channels();
  if (numbers.size() != 1) {
    platform::ShowMessage("Please select one channel to move");
    return 0;
  }
  editor_.ChannelRows().Post();
  const int number = numbers.front();
  const int other = NeighbourChannel(editor_.ChannelRows(), editor_.GroupedByZone(), number, up);
  if (other == 0 || other == number) return 0;
  const int a = number - 1;
  const int b = other - 1;
  if (!up && editor_.Options().enableZones && model.GetZone(a) != model.GetZone(b)) return 0;

  // The exchange of priority channels works on the zone model, which the
  // zone rows are rebuilt from afterwards: take the user's unsaved zone-row
  // edits into it first.
  editor_.StoreZoneRows(false);
  const int zoneRow = zones.CurrentRow();
  SwapGroupMembers(a, b);
  SwapChannelRecords(a, b);
  SwapPriorityChannels(a, b);

  editor_.channelToReselect = other;
  editor_.LoadChannelRows();
  editor_.LoadZoneRows(false);
  // The zone rows are appended afresh in zone order: the same position is
  // the same zone.
  if (zoneRow >= 0) zones.GoTo(zoneRow);
  return other;
}

std::vector<std::pair<int, std::string>> ZonesChannelsMoves::MoveToZoneItems() const {
  DataTable& zones = editor_.ZoneRows();
  std::vector<std::pair<int, std::string>> items;
  for (int row = 0; row < zones.RowCount(); ++row) {
    if (!DataTable::AsBool(zones.ValueAt(row, zones.FieldIndex("IsZoneEnabled")))) continue;
    const int number = static_cast<int>(DataTable::AsInt(zones.ValueAt(row, zones.FieldIndex("ZoneNumber"))));
    const std::string name = DataTable::AsString(zones.ValueAt(row, zones.FieldIndex("ZoneName")));
    items.emplace_back(number, "Zone " + std::to_string(number) + ": " + name);
  }
  return items;
}

bool ZonesChannelsMoves::MoveToZone(int zoneNumber, const std::vector<int>& numbers, int focused) {
  if (numbers.empty()) {
    platform::ShowMessage(
        "Select 1 or more channels to move.\nUse control-click to select multiple, or shift-click to select a "
        "range.");
    return false;
  }
  if (zoneNumber < 1 || zoneNumber > ZonesChannelsEditor::kZoneRowCount) return false;
  std::string question = "Do you really want to move " + std::to_string(numbers.size()) + " channel" +
                         (numbers.size() == 1 ? "" : "s") + " to zone " + std::to_string(zoneNumber) + "?\n[ ";
  for (int n : numbers) question += std::to_string(n) + " ";
  question += "]";
  if (platform::ShowMessage(question, "Channel move", platform::DialogIcon::Warning,
                            platform::kButtonOk | platform::kButtonCancel) != platform::DialogResult::Ok)
    return false;
  // Empty records and group extensions keep their zone byte: the model
  // changes the zone of channels only.
  for (int n : numbers) editor_.Channels().SetZone(n - 1, zoneNumber - 1);
  if (focused > 0) editor_.channelToReselect = focused;
  editor_.LoadChannelRows();
  return true;
}

void ZonesChannelsMoves::SelectZoneOfChannelRow(int64_t zoneNumber) {
  DataTable& zones = editor_.ZoneRows();
  if (zoneNumber < 1 || zoneNumber > ZonesChannelsEditor::kZoneRowCount) return;
  zones.Locate(zones.FieldIndex("ZoneNumber"), FieldValue(zoneNumber));
}

void ZonesChannelsMoves::SetCurrentZonePriority(int channelNumber) {
  DataTable& zones = editor_.ZoneRows();
  if (zones.CurrentRow() < 0) return;
  zones.SetInt("ZonePriChannel", channelNumber);
  zones.Post();
}

void ZonesChannelsMoves::ZonesPageShown() {
  DataTable& zones = editor_.ZoneRows();
  zones.Post();
  if (zones.CurrentRow() >= 0 && !zones.GetBool("IsZoneEnabled")) {
    const int enabledField = zones.FieldIndex("IsZoneEnabled");
    for (int row = 0; row < zones.RowCount(); ++row) {
      if (DataTable::AsBool(zones.ValueAt(row, enabledField))) {
        zones.GoTo(row);
        break;
      }
    }
  }
  zones.SetOrder("ZoneNumber");
}

}  // namespace editors
