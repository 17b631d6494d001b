// Channel moves in the grid's order, moving channels into another zone, and
// choosing or removing a zone's priority channel. The moves change the
// editor's channel and zone models and rebuild the rows from them.

#include <string>

#include "editors/channels/ChannelGrouping.h"
#include "editors/channels/ZonesChannelsEditor.h"
#include "platform/Dialogs.h"

namespace editors {

std::string ZonesChannelsEditor::ZoneGroupCaption(int64_t zoneNumber) const {
  std::string name;
  const int nameField = zones_.FieldIndex("ZoneName");
  const int numberField = zones_.FieldIndex("ZoneNumber");
  for (int i = 0; i < zones_.RecordCount(); ++i) {
    const DataTable::Record& r = zones_.RecordValues(i);
    if (DataTable::AsInt(r[static_cast<size_t>(numberField)]) == zoneNumber) {
      name = DataTable::AsString(r[static_cast<size_t>(nameField)]);
      break;
    }
  }
  return "Zone " + std::to_string(zoneNumber) + " : " + name;
}

int ZonesChannelsEditor::MoveChannel(bool up, const std::vector<int>& numbers) {
  if (numbers.size() != 1) {
    platform::ShowMessage("Please select one channel to move");
    return 0;
  }
  channels_.Post();
  const int number = numbers.front();
  const int other = NeighbourChannel(channels_, GroupedByZone(), number, up);
  if (other == 0 || other == number) return 0;
  const int a = number - 1;
  const int b = other - 1;
  if (!up && options_.enableZones && channelModel_.GetZone(a) != channelModel_.GetZone(b)) return 0;

  // The exchange of priority channels works on the zone model, which the
  // zone rows are rebuilt from afterwards: take the user's unsaved zone-row
  // edits into it first.
  StoreZoneRows(false);
  const int zoneRow = zones_.CurrentRow();
  SwapGroupMembers(a, b);
  SwapChannelRecords(a, b);
  SwapPriorityChannels(a, b);

  channelToReselect = other;
  LoadChannelRows();
  LoadZoneRows(false);
  // The zone rows are appended afresh in zone order: the same position is
  // the same zone.
  if (zoneRow >= 0) zones_.GoTo(zoneRow);
  return other;
}

std::vector<std::pair<int, std::string>> ZonesChannelsEditor::MoveToZoneItems() const {
  std::vector<std::pair<int, std::string>> items;
  for (int row = 0; row < zones_.RowCount(); ++row) {
    if (!DataTable::AsBool(zones_.ValueAt(row, zones_.FieldIndex("IsZoneEnabled")))) continue;
    const int number = static_cast<int>(DataTable::AsInt(zones_.ValueAt(row, zones_.FieldIndex("ZoneNumber"))));
    const std::string name = DataTable::AsString(zones_.ValueAt(row, zones_.FieldIndex("ZoneName")));
    items.emplace_back(number, "Zone " + std::to_string(number) + ": " + name);
  }
  return items;
}

bool ZonesChannelsEditor::MoveToZone(int zoneNumber, const std::vector<int>& numbers, int focused) {
  if (numbers.empty()) {
    platform::ShowMessage(
        "Select 1 or more channels to move.\nUse control-click to select multiple, or shift-click to select a "
        "range.");
    return false;
  }
  if (zoneNumber < 1 || zoneNumber > ZoneRowCount) return false;
  std::string question = "Do you really want to move " + std::to_string(numbers.size()) + " channel" +
                         (numbers.size() == 1 ? "" : "s") + " to zone " + std::to_string(zoneNumber) + "?\n[ ";
  for (int n : numbers) question += std::to_string(n) + " ";
  question += "]";
  if (platform::ShowMessage(question, "Channel move", platform::DialogIcon::Warning,
                            platform::kButtonOk | platform::kButtonCancel) != platform::DialogResult::Ok)
    return false;
  // Empty records and group extensions keep their zone byte: the model
  // changes the zone of channels only.
  for (int n : numbers) channelModel_.SetZone(n - 1, zoneNumber - 1);
  if (focused > 0) channelToReselect = focused;
  LoadChannelRows();
  return true;
}

void ZonesChannelsEditor::SelectZoneOfChannelRow(int64_t zoneNumber) {
  if (zoneNumber < 1 || zoneNumber > ZoneRowCount) return;
  zones_.Locate(zones_.FieldIndex("ZoneNumber"), FieldValue(zoneNumber));
}

void ZonesChannelsEditor::SetCurrentZonePriority(int channelNumber) {
  if (zones_.CurrentRow() < 0) return;
  zones_.SetInt("ZonePriChannel", channelNumber);
  zones_.Post();
}

void ZonesChannelsEditor::ZonesPageShown() {
  zones_.Post();
  if (zones_.CurrentRow() >= 0 && !zones_.GetBool("IsZoneEnabled")) {
    const int enabledField = zones_.FieldIndex("IsZoneEnabled");
    for (int row = 0; row < zones_.RowCount(); ++row) {
      if (DataTable::AsBool(zones_.ValueAt(row, enabledField))) {
        zones_.GoTo(row);
        break;
      }
    }
  }
  zones_.SetOrder("ZoneNumber");
}

}  // namespace editors
