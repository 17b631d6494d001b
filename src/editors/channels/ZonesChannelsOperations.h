#pragma once
// Channel operations of the zones and channels editor: delete, cut, copy and
// paste, with the clipboard they share. Each changes the editor's channel
// model and rebuilds the channel rows; nothing reaches the image before OK.
// A refused operation leaves the model as it was.

#include <functional>
#include <optional>
#include <vector>

#include "image/ChData.h"

namespace editors {

class ZonesChannelsEditor;

class ZonesChannelsOperations {
 public:
  // Chooses the record a pasted channel goes to out of the free ones;
  // nullopt when the user cancels.
  using ChannelChooser = std::function<std::optional<int>(const std::vector<int>& freeIndexes)>;

  explicit ZonesChannelsOperations(ZonesChannelsEditor& editor) : editor_(editor) {}

  // Channel numbers are Index values, 1-based.
  void DeleteChannels(const std::vector<int>& selectedNumbers);
  void CutChannel(const std::vector<int>& selectedNumbers);
  void CopyChannel(const std::vector<int>& selectedNumbers);
  void PasteChannel(const ChannelChooser& choose);
  bool PasteEnabled() const { return pasteEnabled_; }
  // The clipboard is not kept across showings.
  void ClearClipboard();
  bool IsChannelIdUsedInZone(int id, int zone) const;

 private:
  ZonesChannelsEditor& editor_;
  struct Clipboard {
    image::ch_record_struct record;
    image::ch_group_struct group;
  } clipboard_;
  bool pasteEnabled_ = false;
};

}  // namespace editors
