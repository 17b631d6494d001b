/*
 * Carries out delete, cut, copy and paste on the editor's channel model through a single clipboard
 * that holds a raw record, plus the group data when the record is a group channel. Callers pass
 * 1-based channel numbers and the model takes 0-based records, hence the n - 1 throughout. Delete
 * and cut refuse any channel that HeldChannelReport finds tied to a group. Cut and copy fill the
 * clipboard and set pasteEnabled_, while ClearClipboard empties both. Each operation that changes
 * something reloads the channel rows from the model, and cut, copy and paste also set the row to
 * reselect.
 */
#include "editors/channels/ZonesChannelsOperations.h"

#include <string>

#include "editors/channels/ZonesChannelsEditor.h"
#include "platform/Dialogs.h"

namespace editors {

namespace {

void Warn(const std::string& text, const std::string& caption) {
  platform::ShowMessage(text, caption, platform::DialogIcon::Warning, platform::kButtonOk);
}

// Why a channel may not leave its record: it is a group's extension, or a
// group channel lists it. Empty when it may.
std::string HeldChannelReport(const image::ChData& channels, int number, const std::string& verb) {
  uint16_t id = 0;
  // A group extension is reported on its own line and is not checked for group membership.
  if (channels.GetType(number - 1, id) == image::ChTypeGroupExtension)
    return "Can't " + verb + " channel " + std::to_string(number) +
           " as it is a Group Extension Channel (internally managed).\n";
  std::vector<int> groups;
  channels.FindGroupsContaining(number - 1, groups);
  if (groups.empty()) return {};
  std::string report = "Unable to " + verb + " Channel # " + std::to_string(number) +
                       ".\nChannel is used in the following Group Channels:\n";
  // Group indexes come back 0-based and are shown 1-based: groups {4, 9} print as "5 10 ".
  for (int group : groups) report += std::to_string(group + 1) + " ";
  return report;
}

// The 0-based indexes of free records, in ascending order, offered to the paste chooser.
std::vector<int> FreeRecords(const image::ChData& channels) {
  std::vector<int> free;
  for (int i = 0; i < channels.Count(); ++i)
    if (channels.IsFree(i)) free.push_back(i);
  return free;
}

}  // namespace

void ZonesChannelsOperations::ClearClipboard() {
  pasteEnabled_ = false;
  clipboard_ = {};
}

// Scans every channel record in raw form and matches the stored zone byte and record id. Returns
// true at the first match and false when none matches.
bool ZonesChannelsOperations::IsChannelIdUsedInZone(int id, int zone) const {
  for (int i = 0; i < ZonesChannelsEditor::kChannelCount; ++i) {
    image::ch_record_struct record;
    editor_.Channels().GetRaw(i, record);
    if (record.data[image::kChZoneByte] == zone && record.id == id) return true;
  }
  return false;
}

void ZonesChannelsOperations::DeleteChannels(const std::vector<int>& numbers) {
  if (numbers.empty()) {
    platform::ShowMessage(
        "Select 1 or more channels to delete.\nUse control-click to select multiple, or shift-click to select a "
        "range.");
    return;
  }
  std::string question = "Do you really want to delete " + std::to_string(numbers.size()) + " channel" +
                         (numbers.size() == 1 ? "" : "s") + "?\n[ ";
  for (int n : numbers) question += std::to_string(n) + " ";
  question += "]";
  if (platform::ShowMessage(question, "Channel delete", platform::DialogIcon::Warning,
                            platform::kButtonOk | platform::kButtonCancel) != platform::DialogResult::Ok)
    return;
  image::ChData& model = editor_.Channels();
  std::string report;
  // Each number is checked on its own: free numbers are cleared and held ones are only reported.
  // Selecting 3 and 5, with 5 in group 12, clears 3 and warns about 5.
  for (int n : numbers) {
    const std::string held = HeldChannelReport(model, n, "delete");
    if (held.empty())
      model.Clear(n - 1);
    else
      report += held;
  }
  if (!report.empty()) Warn(report, "Delete channel(s)");
  // The rows are reloaded even when every channel was refused.
  editor_.LoadChannelRows();
}

void ZonesChannelsOperations::CutChannel(const std::vector<int>& numbers) {
  image::ChData& model = editor_.Channels();
  if (numbers.size() != 1) {
    platform::ShowMessage("Please select one channel to cut - multiple channel cut is not supported.");
    return;
  }
  const int n = numbers.front();
  const std::string report = HeldChannelReport(model, n, "cut");
  if (!report.empty()) {
    Warn(report, "Cut channel");
    return;
  }
  // The record and its group data are read before Clear, which would otherwise leave nothing to
  // paste. Group data is read only for group channels.
  model.GetRaw(n - 1, clipboard_.record);
  if (clipboard_.record.type == image::ChTypeGroup) model.GetGroup(n - 1, clipboard_.group);
  pasteEnabled_ = true;
  model.Clear(n - 1);
  // The reselected number is now an empty record.
  editor_.channelToReselect = n;
  editor_.LoadChannelRows();
}

void ZonesChannelsOperations::CopyChannel(const std::vector<int>& numbers) {
  image::ChData& model = editor_.Channels();
  if (numbers.size() != 1) {
    platform::ShowMessage("Please select one channel to copy - multiple channel copy is not supported.");
    return;
  }
  const int n = numbers.front();
  uint16_t id = 0;
  // Only group extensions are refused; a group member may be copied because the original stays
  // where it is.
  if (model.GetType(n - 1, id) == image::ChTypeGroupExtension) {
    Warn("Can't copy channel " + std::to_string(n) + " as it is a Group Extension Channel (internally managed).\n",
         "Copy Channel");
    return;
  }
  model.GetRaw(n - 1, clipboard_.record);
  const uint8_t type = clipboard_.record.type;
  if (type == image::ChTypeP25Conventional || type == image::ChTypeP25Trunked) {
    Warn("P25 channels are not supported by this software.", "Copy Channel");
    return;
  }
  if (type == image::ChTypeGroup) model.GetGroup(n - 1, clipboard_.group);
  pasteEnabled_ = true;
  editor_.channelToReselect = n;
  editor_.LoadChannelRows();
}

void ZonesChannelsOperations::PasteChannel(const ChannelChooser& choose) {
  image::ChData& model = editor_.Channels();
  DataTable& rows = editor_.ChannelRows();
  // Checked before the chooser, so the user is never asked to choose when no record is free.
  if (model.FindFirstFree() < 0) {
    Warn("Channel memory is full.", "Add Channel");
    return;
  }
  image::ch_record_struct& record = clipboard_.record;
  if (record.type == image::ChTypeP25Conventional || record.type == image::ChTypeP25Trunked) {
    Warn("P25 channels are not supported by this software.", "Paste Channel");
    return;
  }
  // The chooser gets 0-based free indexes; nullopt leaves the model unchanged.
  const std::optional<int> chosen = choose(FreeRecords(model));
  if (!chosen) return;
  const int d = *chosen;
  // The current row's zone only when it names one: an empty row (or no row)
  // would give the copy zone byte 0xFF, a zone of no zone.
  const int64_t currentZone = rows.CurrentRow() >= 0 ? rows.GetInt("Zone") : 0;
  // A current row in Zone 3 writes zone byte 2; only rows naming a zone from 1 to kZoneRowCount
  // qualify.
  const bool zoneNamed = currentZone >= 1 && currentZone <= ZonesChannelsEditor::kZoneRowCount;
  // Otherwise the copy keeps the zone it had when it was cut or copied. The change is made on the
  // clipboard itself, so it carries into later pastes.
  if (editor_.Options().enableZones && image::ChData::HasZone(record.type) && zoneNamed) {
    const int zone = static_cast<int>(currentZone) - 1;
    record.data[image::kChZoneByte] = static_cast<uint8_t>(zone);
    clipboard_.group.zone = static_cast<uint16_t>(zone);
  }
  // The group data goes in first; if SetGroup does not return 1, the raw record is never written.
  if (record.type == image::ChTypeGroup && model.SetGroup(d, clipboard_.group) != 1) {
    Warn("Insufficient channel memory for Group Channel.", "Add Channel");
    return;
  }
  model.SetRaw(d, record);
  // Converts the 0-based record back to its 1-based channel number.
  editor_.channelToReselect = d + 1;
  editor_.LoadChannelRows();
}

}  // namespace editors
