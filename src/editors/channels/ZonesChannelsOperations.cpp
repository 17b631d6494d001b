// Channel operations of the zones and channels editor: delete, cut, copy,
// paste and the exchanges the channel moves use. Each changes the editor's
// channel model and rebuilds the channel rows; nothing reaches the image
// before OK. A refused operation leaves the model as it was.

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
std::string HeldChannelReport(const ChData& channels, int number, const std::string& verb) {
  uint16_t id = 0;
  if (channels.GetType(number - 1, id) == ChTypeGroupExtension)
    return "Can't " + verb + " channel " + std::to_string(number) +
           " as it is a Group Extension Channel (internally managed).\n";
  std::vector<int> groups;
  channels.FindGroupsContaining(number - 1, groups);
  if (groups.empty()) return {};
  std::string report = "Unable to " + verb + " Channel # " + std::to_string(number) +
                       ".\nChannel is used in the following Group Channels:\n";
  for (int group : groups) report += std::to_string(group + 1) + " ";
  return report;
}

std::vector<int> FreeRecords(const ChData& channels) {
  std::vector<int> free;
  for (int i = 0; i < channels.Count(); ++i)
    if (channels.IsFree(i)) free.push_back(i);
  return free;
}

}  // namespace

bool ZonesChannelsEditor::IsChannelIdUsedInZone(int id, int zone) const {
  for (int i = 0; i < ChannelCount; ++i) {
    ch_record_struct record;
    channelModel_.GetRaw(i, record);
    if (record.data[ChZoneByte] == zone && record.id == id) return true;
  }
  return false;
}

void ZonesChannelsEditor::SwapChannelRecords(int a, int b) {
  ch_record_struct ra, rb;
  channelModel_.GetRaw(a, ra);
  channelModel_.GetRaw(b, rb);
  channelModel_.SetRaw(a, rb);
  channelModel_.SetRaw(b, ra);
}

void ZonesChannelsEditor::SwapGroupMembers(int a, int b) {
  for (int i = 0; i < ChannelCount; ++i) {
    uint16_t id = 0;
    if (channelModel_.GetType(i, id) != ChTypeGroup) continue;
    ch_group_struct group;
    channelModel_.GetGroup(i, group);
    for (uint16_t& m : group.members) {
      if (m == a) m = static_cast<uint16_t>(b);
      else if (m == b) m = static_cast<uint16_t>(a);
    }
    channelModel_.SetGroup(i, group);
  }
}

void ZonesChannelsEditor::SwapPriorityChannels(int a, int b) {
  for (int z = 0; z < ZoneRowCount; ++z) {
    const int p = zoneModel_.GetPriorityChannel(z);
    if (p == a) zoneModel_.SetPriorityChannel(z, static_cast<uint16_t>(b));
    else if (p == b) zoneModel_.SetPriorityChannel(z, static_cast<uint16_t>(a));
  }
}

void ZonesChannelsEditor::DeleteChannels(const std::vector<int>& numbers) {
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
  std::string report;
  for (int n : numbers) {
    const std::string held = HeldChannelReport(channelModel_, n, "delete");
    if (held.empty())
      channelModel_.Clear(n - 1);
    else
      report += held;
  }
  if (!report.empty()) Warn(report, "Delete channel(s)");
  LoadChannelRows();
}

void ZonesChannelsEditor::CutChannel(const std::vector<int>& numbers) {
  if (numbers.size() != 1) {
    platform::ShowMessage("Please select one channel to cut - multiple channel cut is not supported.");
    return;
  }
  const int n = numbers.front();
  const std::string report = HeldChannelReport(channelModel_, n, "cut");
  if (!report.empty()) {
    Warn(report, "Cut channel");
    return;
  }
  channelModel_.GetRaw(n - 1, ChannelClipboard.record);
  if (ChannelClipboard.record.type == ChTypeGroup) channelModel_.GetGroup(n - 1, ChannelClipboard.group);
  pasteEnabled_ = true;
  channelModel_.Clear(n - 1);
  channelToReselect = n;
  LoadChannelRows();
}

void ZonesChannelsEditor::CopyChannel(const std::vector<int>& numbers) {
  if (numbers.size() != 1) {
    platform::ShowMessage("Please select one channel to copy - multiple channel copy is not supported.");
    return;
  }
  const int n = numbers.front();
  uint16_t id = 0;
  if (channelModel_.GetType(n - 1, id) == ChTypeGroupExtension) {
    Warn("Can't copy channel " + std::to_string(n) + " as it is a Group Extension Channel (internally managed).\n",
         "Copy Channel");
    return;
  }
  channelModel_.GetRaw(n - 1, ChannelClipboard.record);
  const uint8_t type = ChannelClipboard.record.type;
  if (type == ChTypeP25Conventional || type == ChTypeP25Trunked) {
    Warn("P25 channels are not supported by this software.", "Copy Channel");
    return;
  }
  if (type == ChTypeGroup) channelModel_.GetGroup(n - 1, ChannelClipboard.group);
  pasteEnabled_ = true;
  channelToReselect = n;
  LoadChannelRows();
}

void ZonesChannelsEditor::PasteChannel(const ChannelChooser& choose) {
  if (channelModel_.FindFirstFree() < 0) {
    Warn("Channel memory is full.", "Add Channel");
    return;
  }
  ch_record_struct& record = ChannelClipboard.record;
  if (record.type == ChTypeP25Conventional || record.type == ChTypeP25Trunked) {
    Warn("P25 channels are not supported by this software.", "Paste Channel");
    return;
  }
  const std::optional<int> chosen = choose(FreeRecords(channelModel_));
  if (!chosen) return;
  const int d = *chosen;
  // The current row's zone only when it names one: an empty row (or no row)
  // would give the copy zone byte 0xFF, a zone of no zone.
  const int64_t currentZone = channels_.CurrentRow() >= 0 ? channels_.GetInt("Zone") : 0;
  if (options_.enableZones && ChData::HasZone(record.type) && currentZone >= 1 && currentZone <= ZoneRowCount) {
    const int zone = static_cast<int>(currentZone) - 1;
    record.data[ChZoneByte] = static_cast<uint8_t>(zone);
    ChannelClipboard.group.zone = static_cast<uint16_t>(zone);
  }
  if (record.type == ChTypeGroup && channelModel_.SetGroup(d, ChannelClipboard.group) != 1) {
    Warn("Insufficient channel memory for Group Channel.", "Add Channel");
    return;
  }
  channelModel_.SetRaw(d, record);
  channelToReselect = d + 1;
  LoadChannelRows();
}

}  // namespace editors
