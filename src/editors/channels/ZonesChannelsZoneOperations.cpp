// Zone moves, the zone priority choice from the channel grid and the
// extended channel names switch of the zones and channels editor.

#include <string>

#include "editors/channels/ZonesChannelsEditor.h"
#include "image/ImageFields.h"
#include "platform/Dialogs.h"

namespace editors {

void ZonesChannelsEditor::SwapChannelZones(int a, int b) {
  for (int i = 0; i < ChannelCount; ++i) {
    ch_record_struct record;
    channelModel_.GetRaw(i, record);
    if (!ChData::HasZone(record.type)) continue;
    const int zone = record.data[ChZoneByte];
    if (zone == a) record.data[ChZoneByte] = static_cast<uint8_t>(b);
    else if (zone == b) record.data[ChZoneByte] = static_cast<uint8_t>(a);
    else continue;
    channelModel_.SetRaw(i, record);
  }
}

void ZonesChannelsEditor::MoveZone(bool up) {
  StoreZoneRows(false);
  const int row = zones_.CurrentRow();
  if (row < 0) return;
  const int z = static_cast<int>(zones_.GetInt("ZoneNumber"));
  if (up ? z <= 1 : z >= ZoneRowCount) return;
  const int neighbour = up ? row - 1 : row + 1;
  if (!zones_.GoTo(neighbour)) return;
  const int y = static_cast<int>(zones_.GetInt("ZoneNumber"));
  SwapChannelZones(z - 1, y - 1);
  zoneModel_.Swap(z - 1, y - 1);
  LoadZoneRows(false);
  LoadChannelRows();
  zones_.GoTo(neighbour);  // the moved zone stays the current one
}

void ZonesChannelsEditor::SetAsZonePriority(const std::vector<int>& numbers) {
  if (!options_.enableZones) {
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
  ch_record_struct record;
  channelModel_.GetRaw(number - 1, record);
  const int zoneNumber = record.data[ChZoneByte] + 1;
  if (!zones_.Locate(zones_.FieldIndex("ZoneNumber"), FieldValue(int64_t{zoneNumber}))) return;
  zones_.SetInt("ZonePriChannel", number);
  zones_.Post();
}

void ZonesChannelsEditor::ExtendedNamesClicked(bool ticked) {
  options_.enableExtendedNames = ticked;
  if (!ticked) {
    CheckLongNamesForTruncation();
  } else if (image::FieldIn(image::ImageField::ExtendedNamesEnabled, loadedByte40_) == 0) {
    // Only when the names were off in the configuration as loaded.
    platform::ShowMessage("Note: Extended channel names are only supported by the VOK head device. On Remote Head "
                          "they will be truncated to " +
                              std::to_string(ExtendedNameLength) + " characters.",
                          "Extended Names Enabled", platform::DialogIcon::Warning);
    channelModel_.FixNameTerminators();
    LoadChannelRows();
  }
}

bool ZonesChannelsEditor::CheckLongNamesForEnabling() {
  const size_t n = LongNameRows().size();
  if (n == 0) return false;
  const std::string limit = std::to_string(ExtendedNameLength);
  const std::string text =
      "Note: There are " + std::to_string(n) + " channels with extended names currently configured.  These will be "
      "truncated to " + limit + " characters when displayed on the radio if extended channel name support is left "
      "disabled.\n\n Do you wish to enable extended channel name support?\n\n(Extended channel names are only "
      "supported by the VOK head device. On Remote Head they will be truncated to " + limit + " characters.)";
  if (platform::ShowMessage(text, "Enable Extended Names?", platform::DialogIcon::None,
                            platform::kButtonYes | platform::kButtonNo) == platform::DialogResult::Yes) {
    ExtendedNamesClicked(true);
    return true;
  }
  longNamePromptArmed = true;
  return false;
}

}  // namespace editors
