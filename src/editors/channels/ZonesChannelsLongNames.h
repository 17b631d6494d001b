#pragma once
// Extended channel names in the zones and channels editor: names longer than
// every head shows are offered for truncation when extended names are off,
// and an import with long names offers to switch extended names on. A user
// who declined the truncation is not asked again at OK.

#include <string>
#include <utility>
#include <vector>

namespace editors {

class ZonesChannelsEditor;
class ZonesChannelsOptionStore;

class ZonesChannelsLongNames {
 public:
  ZonesChannelsLongNames(ZonesChannelsEditor& editor, const ZonesChannelsOptionStore& options)
      : editor_(editor), options_(options) {}

  // The extended names check box was clicked into the given state.
  void ExtendedNamesClicked(bool ticked);
  // After an import: offers to enable extended names; true when the user
  // said Yes (the check box is then ticked).
  bool CheckLongNamesForEnabling();
  // True when a question was asked.
  bool CheckLongNamesForTruncation();
  void TruncateLongNames();

  // Whether OK still asks about truncating long names.
  bool PromptArmed() const { return promptArmed_; }
  void SetPromptArmed(bool armed) { promptArmed_ = armed; }

 private:
  // Rows of long names, whatever the channel grid's filter.
  std::vector<std::pair<int, std::string>> LongNameRows();

  ZonesChannelsEditor& editor_;
  const ZonesChannelsOptionStore& options_;
  bool promptArmed_ = true;
};

}  // namespace editors
