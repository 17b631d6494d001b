/*
 * Adds and edits single channel records for the zones-and-channels editor, through the dialog
 * callbacks held in dialogs_. Adding picks a target zone and offers the channel ids still free in
 * it. It fills the editor's persistent analog or group template, shows the dialog, and on OK
 * writes the record into the channel model, checking the id again against the zone the dialog left
 * it in. Editing loads the record by type into a local copy and writes it back on OK. Both end by
 * reloading the grid with the record to reselect, or by going back to the remembered row.
 */
#include "editors/channels/ChannelAdd.h"

#include <algorithm>

#include "editors/channels/ZonesChannelsEditor.h"
#include "image/ImageLayout.h"
#include "image/KeyFilters.h"
#include "platform/Dialogs.h"

namespace editors {

namespace {

void Warn(const std::string& text, const std::string& caption) {
  platform::ShowMessage(text, caption, platform::DialogIcon::Warning, platform::kButtonOk);
}

}  // namespace

ChannelAdd::ChannelAdd(ZonesChannelsEditor& editor, ChannelEditorDialogs dialogs)
    : editor_(editor), dialogs_(std::move(dialogs)) {}

// zone is zero-based, as TargetZone returns it. The result lists ids 1..kHighestChannelId in
// ascending order that no record in the zone uses; ids above the highest are ignored.
std::vector<int> ChannelAdd::FreeIdsInZone(int zone) const {
  // One pass over the records instead of one per id.
  std::vector<bool> used(kHighestChannelId + 1, false);
  const image::ChData& channels = editor_.Channels();
  for (int i = 0; i < channels.Count(); ++i) {
    image::ch_record_struct record;
    channels.GetRaw(i, record);
    if (record.data[image::kChZoneByte] == zone && record.id <= kHighestChannelId) used[record.id] = true;
  }
  std::vector<int> free;
  for (int id = 1; id <= kHighestChannelId; ++id)
    if (!used[static_cast<size_t>(id)]) free.push_back(id);
  return free;
}

void ChannelAdd::AddAtFirstFree(int type) {
  // FindFirstFree gives -1 when every record is taken.
  const int first = editor_.Channels().FindFirstFree();
  if (first < 0) {
    Warn("Channel memory is full.", "Add Channel");
    return;
  }
  // Type 0 means the user is asked for the type first.
  if (type == 0)
    AskTypeAndAddChannel(first);
  else
    AddChannel(first, type);
}

void ChannelAdd::AskTypeAndAddChannel(int index) {
  // With no chooser, or when the chooser returns no type, nothing is added.
  if (!dialogs_.chooseType) return;
  const std::optional<int> type = dialogs_.chooseType();
  if (type) AddChannel(index, *type);
}

// Returns a zero-based zone. The current channel row's zone is used when it is in range (zone 3
// gives 2); otherwise the current zone row's number is used, at least 1, so a missing row or a
// number of 0 gives 0.
int ChannelAdd::TargetZone() const {
  DataTable& zones = editor_.ZoneRows();
  const DataTable& rows = editor_.ChannelRows();
  const int64_t rowZone = rows.CurrentRow() >= 0 ? rows.GetInt("Zone") : 0;
  if (rowZone >= 1 && rowZone <= ZonesChannelsEditor::kZoneRowCount) return static_cast<int>(rowZone) - 1;
  const int64_t zoneNumber = zones.CurrentRow() >= 0 ? zones.GetInt("ZoneNumber") : 1;
  return static_cast<int>(std::max<int64_t>(zoneNumber, 1)) - 1;
}

void ChannelAdd::PrepareAnalog(int index, const std::vector<int>& ids, int selected, const std::string& caption,
                               image::ch_analog_struct& record) {
  AnalogChannelEdit& analog = *dialogs_.analog;
  // The caption ends with the 1-based record number: index 4 gives "#5".
  analog.FillChannelIdList(ids, selected);
  analog.zonesEnabled = editor_.Options().enableZones;
  analog.SetEditData(index, &editor_.Channels(), &editor_.Zones(), &record);
  analog.SetCaption(caption + std::to_string(index + 1));
  analog.SetLongNames(editor_.Options().enableExtendedNames);
}

void ChannelAdd::PrepareGroup(int index, const std::vector<int>& ids, int selected, const std::string& caption,
                              image::ch_group_struct& record) {
  GroupChannelEdit& group = *dialogs_.group;
  group.FillChannelIdList(ids, selected);
  group.zonesEnabled = editor_.Options().enableZones;
  group.SetCaption(caption + std::to_string(index + 1));
  group.SetEditData(index, &editor_.Channels(), &editor_.Zones(), &record);
  group.SetLongNames(editor_.Options().enableExtendedNames);
  // The group dialog also gets the analog feature setting and whether zones are switched off.
  group.analogFeature = editor_.Context().analogFeature;
  group.zonesSwitchedOff = zonesSwitchedOff;
}

bool ChannelAdd::AddChannel(int index, int type) {
  // P25 types are refused before any table is touched.
  if (type == image::ChTypeP25Conventional || type == image::ChTypeP25Trunked) {
    Warn("P25 channels are not supported by this software", "Add Channel");
    return false;
  }
  DataTable& zones = editor_.ZoneRows();
  zones.Post();
  // When the current zone row is disabled, the current row moves to the first enabled one; if none
  // is enabled it stays where it was.
  if (zones.CurrentRow() >= 0 && !zones.GetBool("IsZoneEnabled")) {
    const int enabled = zones.FieldIndex("IsZoneEnabled");
    for (int row = 0; row < zones.RowCount(); ++row)
      if (DataTable::AsBool(zones.ValueAt(row, enabled))) {
        zones.GoTo(row);
        break;
      }
  }
  // The ids offered are those free in the zone the channel is filed in, so
  // that no two channels of a zone share one.
  const int zone = TargetZone();
  // listFreeIds, when set, replaces the scan of the records.
  const std::vector<int> ids = listFreeIds ? listFreeIds(zone) : FreeIdsInZone(zone);
  if (ids.empty()) {
    Warn("No free channel IDs in zone", "Zone full");
    return false;
  }
  editor_.StoreZoneRows(false);
  const DataTable& rows = editor_.ChannelRows();
  // Remembered so that a cancelled dialog returns the grid to the same channel.
  const int remembered = rows.CurrentRow() >= 0 ? static_cast<int>(rows.GetInt("Index")) : editor_.channelToReselect;

  bool stored = false;
  image::ChData& channels = editor_.Channels();
  if (type == image::ChTypeAnalog && dialogs_.analog != nullptr) {
    // The template lives in the editor, so values carry over from one add to the next; only zone
    // and name are reset each time.
    image::ch_analog_struct& t = editor_.AnalogChannelTemplate;
    t.zone = static_cast<uint16_t>(zone);
    t.name = "ANALOG CH";
    // If either frequency is zero, both are set to the band's default frequency.
    if (t.txFrequency == 0 || t.rxFrequency == 0) {
      const int band = editor_.BandIndex();
      t.txFrequency = t.rxFrequency = image::BandLimitTable[image::BandDefaultFrequency][band];
    }
    PrepareAnalog(index, ids, 0, "Add Analog Channel #", t);
    if (dialogs_.showAnalog && dialogs_.showAnalog()) {
      t.id = IdFreeInZone(t.id, t.zone);
      channels.SetAnalog(index, t);
      channels.GetAnalog(index, t);  // the next one starts from this one
      stored = true;
    }
  } else if (type == image::ChTypeGroup && dialogs_.group != nullptr) {
    image::ch_group_struct& t = editor_.GroupChannelTemplate;
    t.zone = static_cast<uint16_t>(zone);
    t.name = "GROUP CH";
    // Members are cleared so that no earlier member list reaches the new group.
    t.members.fill(image::kNoChannel);
    PrepareGroup(index, ids, 0, "Add Group Channel #", t);
    if (dialogs_.showGroup && dialogs_.showGroup()) {
      t.id = IdFreeInZone(t.id, t.zone);
      // When SetGroup does not return 1, the record is cleared and a warning shown; stored still
      // becomes true, so the grid reloads.
      if (channels.SetGroup(index, t) != 1) {
        channels.Clear(index);
        Warn("Unable to add Group Channel.  Insufficient spare channels.", "Group Channel Add");
      }
      // Clears the members again before reading the stored group back into the template.
      t.members.fill(image::kNoChannel);
      channels.GetGroup(index, t);
      stored = true;
    }
  }
  if (stored) {
    // channelToReselect holds the 1-based record number.
    editor_.channelToReselect = index + 1;
    editor_.LoadChannelRows();
  } else {
    editor_.channelToReselect = remembered;
    editor_.LocateCurrentChannel();
  }
  return stored;
}

// Keeps id when it is free in zone or when nothing is free there; otherwise takes the lowest free
// id: id 7 with free ids {2, 5} gives 2.
uint16_t ChannelAdd::IdFreeInZone(uint16_t id, int zone) const {
  // The ids were offered for the zone the channel started in; one chosen in
  // the dialog (or one the dialog moved it to, away from a disabled zone)
  // may already be taken there.
  const std::vector<int> free = listFreeIds ? listFreeIds(zone) : FreeIdsInZone(zone);
  if (free.empty() || std::find(free.begin(), free.end(), id) != free.end()) return id;
  return static_cast<uint16_t>(free.front());
}

bool ChannelAdd::EditChannel(int index) {
  image::ChData& channels = editor_.Channels();
  image::ch_record_struct raw;
  channels.GetRaw(index, raw);
  std::vector<int> ids;
  // Editing offers every id, not only the free ones.
  for (int id = 1; id <= kHighestChannelId; ++id) ids.push_back(id);
  // selected is a zero-based list item: id 7 gives 6, and an id out of range gives 0.
  const int selected = raw.id >= 1 && raw.id <= kHighestChannelId ? raw.id - 1 : 0;
  editor_.StoreZoneRows(false);

  bool stored = false;
  switch (raw.type) {
    case image::ChTypeUnused:
    case image::ChTypeEmpty:
      AskTypeAndAddChannel(index);
      // An empty record is handled as an add; true is returned whether or not anything was added.
      return true;
    case image::ChTypeAnalog: {
      if (dialogs_.analog == nullptr) break;
      image::ch_analog_struct channel;
      channels.GetAnalog(index, channel);
      PrepareAnalog(index, ids, selected, "Edit Analog Channel #", channel);
      if (dialogs_.showAnalog && dialogs_.showAnalog()) {
        channels.SetAnalog(index, channel);
        stored = true;
      }
      break;
    }
    case image::ChTypeGroup: {
      if (dialogs_.group == nullptr) break;
      image::ch_group_struct group;
      channels.GetGroup(index, group);
      PrepareGroup(index, ids, selected, "Edit Group Channel #", group);
      if (dialogs_.showGroup && dialogs_.showGroup()) {
        if (channels.SetGroup(index, group) == 1)
          stored = true;
        else
          Warn("Unable to edit Group Channel.  Insufficient spare channels.", "Group Channel Edit");
        // The template is refreshed from the stored record whether SetGroup succeeded or not.
        channels.GetGroup(index, editor_.GroupChannelTemplate);
      }
      break;
    }
    default:
      Warn("Editing unsupported channel type.", "Error");
      break;
  }
  if (stored) {
    editor_.channelToReselect = index + 1;
    editor_.LoadChannelRows();
  }
  return stored;
}

void ChannelAdd::EditSelected(const std::vector<int>& selectedNumbers) {
  // selectedNumbers are 1-based record numbers; only exactly one is accepted.
  if (selectedNumbers.size() != 1) {
    platform::ShowMessage("Please select one channel to edit - multiple channel edit is not supported.");
    return;
  }
  EditChannel(selectedNumbers.front() - 1);
}

// Drops characters below space and those that FilterNameKey maps to 0.
std::string FilterNameText(const std::string& text) {
  std::string kept;
  for (char c : text)
    if (c >= ' ' && image::FilterNameKey(c) != 0) kept += c;
  return kept;
}

std::string ChannelNameLengthWarning(const std::string& name, int maximumLength) {
  // An empty string means the name fits; the length is counted in bytes.
  if (static_cast<int>(name.size()) <= maximumLength) return {};
  return "Warning: Programmed channel name is " + std::to_string(name.size()) +
         " characters long, but the maximum enabled length is " + std::to_string(maximumLength) + " characters.";
}

}  // namespace editors
