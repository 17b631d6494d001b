#pragma once
// What the analog and the group channel editors take over alike from their
// caller: the channel id list, the tables and the record with its working
// copy, the caption and name length, and the list of enabled zones; and the
// help both give their name box.

#include <string>
#include <vector>

#include "image/ChData.h"
#include "image/ZoneData.h"
#include "platform/Dialogs.h"
#include "platform/Gcc12StringWarnings.h"

namespace editors {

// The name box's help lines.
inline std::vector<std::string> ChannelNameHelpLines(bool longNames) {
  std::vector<std::string> lines = {"The channel name may be up to " +
                                    std::to_string(image::ChannelNameLength(longNames)) + " characters long."};
  if (longNames)
    lines.push_back("On Remote Head the name will be truncated to " + std::to_string(image::ChannelNameLength(false)) +
                    " characters long.");
  return lines;
}

template <typename Record>
class ChannelEditData {
 public:
  void FillChannelIdList(const std::vector<int>& ids, int selected) {
    ids_.clear();
    for (int id : ids) ids_.push_back(std::to_string(id));
    idItem_ = selected >= 0 && selected < static_cast<int>(ids_.size()) ? selected : -1;
  }
  bool zonesEnabled = false;
  // Keeps the tables and the record; the dialog works on a copy of the record.
  void SetEditData(int channelIndex, const image::ChData* channels, const image::ZoneData* zones, Record* record) {
    channelIndex_ = channelIndex;
    channels_ = channels;
    zones_ = zones;
    record_ = record;
    if (record != nullptr) working_ = *record;
  }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  void SetLongNames(bool longNames) { longNames_ = longNames; }

  const std::string& Caption() const { return caption_; }
  bool LongNames() const { return longNames_; }
  int NameLength() const { return image::ChannelNameLength(longNames_); }
  const std::vector<std::string>& ChannelIds() const { return ids_; }
  int ChannelIdItem() const { return idItem_; }
  const std::vector<std::string>& ZoneItems() const { return zoneItems_; }

 protected:
  static constexpr int kZoneCount = 50;

  // One item per enabled zone; with zones on and none enabled the user is
  // told, since the channel cannot be put anywhere.
  void FillZoneList() {
    zoneItems_.clear();
    zoneOfItem_.clear();
    for (int z = 0; zones_ != nullptr && z < kZoneCount; ++z) {
      if (!zones_->IsEnabled(z)) continue;
      KT_GCC12_STRING_RESTRICT_BEGIN
      zoneItems_.push_back(" " + std::to_string(z + 1) + "   -   " + zones_->GetName(z));
      KT_GCC12_STRING_RESTRICT_END
      zoneOfItem_.push_back(z);
    }
    if (zonesEnabled && zoneItems_.empty())
      platform::ShowMessage("No zones are enabled, please enable zones before attempting to add channels",
                            "Zones/Channels", platform::DialogIcon::Warning);
  }

  std::vector<std::string> ids_;
  int idItem_ = -1;
  int channelIndex_ = 0;
  const image::ChData* channels_ = nullptr;
  const image::ZoneData* zones_ = nullptr;
  Record* record_ = nullptr;
  Record working_;
  std::string caption_;
  bool longNames_ = false;
  std::vector<std::string> zoneItems_;
  std::vector<int> zoneOfItem_;
};

}  // namespace editors
