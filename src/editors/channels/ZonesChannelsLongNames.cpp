/*
 * Finds the channels flagged with a long name and runs the dialogs that offer either to truncate
 * those names or to switch extended names on. LongNameRows reads every channel record as (Index,
 * Name) pairs. The two Check methods count those pairs for their wording and call
 * TruncateLongNames or ExtendedNamesClicked on Yes. ExtendedNamesClicked writes the option into
 * the editor first, so the checks and the later store see the new state. promptArmed_ records the
 * last refusal: false after declining truncation, true after declining to enable.
 */
#include "editors/channels/ZonesChannelsLongNames.h"

#include "editors/channels/ZonesChannelsEditor.h"
#include "platform/Dialogs.h"

namespace editors {

std::vector<std::pair<int, std::string>> ZonesChannelsLongNames::LongNameRows() {
  // Every row with a long name, whatever the grid's filter shows.
  DataTable& channels = editor_.ChannelRows();
  // Posting first means a pending edit in the current row is part of the records scanned below.
  channels.Post();
  std::vector<std::pair<int, std::string>> rows;
  // ChannelRowFields declares Index, IsLongName and Name, so these lookups find real columns.
  const size_t fIndex = static_cast<size_t>(channels.FieldIndex("Index"));
  const size_t fLong = static_cast<size_t>(channels.FieldIndex("IsLongName"));
  const size_t fName = static_cast<size_t>(channels.FieldIndex("Name"));
  for (int i = 0; i < channels.RecordCount(); ++i) {
    const DataTable::Record& r = channels.RecordValues(i);
    if (DataTable::AsBool(r[fLong]))
      rows.emplace_back(static_cast<int>(DataTable::AsInt(r[fIndex])), DataTable::AsString(r[fName]));
  }
  return rows;
}

// The wording follows the count: n = 1 gives "There is 1 channel ... This will be truncated", and
// n = 3 gives "There are 3 channels ... These". Returns true whenever the dialog was shown,
// whatever the answer.
bool ZonesChannelsLongNames::CheckLongNamesForTruncation() {
  const auto rows = LongNameRows();
  const size_t n = rows.size();
  // With no long names nothing is shown and promptArmed_ keeps its value.
  if (n == 0) return false;
  const bool one = n == 1;
  const std::string limit = std::to_string(ZonesChannelsEditor::kExtendedNameLength);
  const std::string text = std::string("Warning: There ") + (one ? "is " : "are ") + std::to_string(n) + " channel" +
                           (one ? "" : "s") + " with extended names currently configured.  " +
                           (one ? "This" : "These") + " will be truncated to " + limit +
                           " characters when displayed on the radio if extended channel name support is left "
                           "disabled.\n\nDo you wish to permanently truncate " +
                           (one ? "this " : "these ") + "channel" + (one ? "" : "s") + " to " + limit + " characters?";
  const auto answer = platform::ShowMessage(text, "Truncate Extended Names?", platform::DialogIcon::Warning,
                                            platform::kButtonYes | platform::kButtonNo);
  // Any answer but Yes counts as declining, so OK stops asking.
  if (answer == platform::DialogResult::Yes)
    TruncateLongNames();
  else
    promptArmed_ = false;
  return true;
}

void ZonesChannelsLongNames::TruncateLongNames() {
  constexpr auto kLength = static_cast<size_t>(ZonesChannelsEditor::kExtendedNameLength);
  // The rows are read once before the loop; names written to the model reach the grid only through
  // the reload below. substr leaves names already within kLength unchanged.
  for (const auto& [index, name] : LongNameRows()) editor_.Channels().SetName(index - 1, name.substr(0, kLength));
  editor_.LoadChannelRows();
}

// Unticking asks about truncation. Ticking shows the note and fixes terminators only when the
// loaded configuration had extended names off. Ticking when they were loaded on changes nothing
// beyond the option.
void ZonesChannelsLongNames::ExtendedNamesClicked(bool ticked) {
  editor_.Options().enableExtendedNames = ticked;
  if (!ticked) {
    CheckLongNamesForTruncation();
  } else if (!options_.ExtendedNamesLoaded()) {
    // Only when the names were off in the configuration as loaded.
    platform::ShowMessage(
        "Note: Extended channel names are only supported by the VOK head device. On Remote Head "
        "they will be truncated to " +
            std::to_string(ZonesChannelsEditor::kExtendedNameLength) + " characters.",
        "Extended Names Enabled", platform::DialogIcon::Warning);
    editor_.Channels().FixNameTerminators();
    editor_.LoadChannelRows();
  }
}

// Returns false without a dialog when no channel has a long name. On No, promptArmed_ is set to
// true so that OK still asks about truncation.
bool ZonesChannelsLongNames::CheckLongNamesForEnabling() {
  const size_t n = LongNameRows().size();
  if (n == 0) return false;
  const std::string limit = std::to_string(ZonesChannelsEditor::kExtendedNameLength);
  const std::string text =
      "Note: There are " + std::to_string(n) +
      " channels with extended names currently configured.  These will be "
      "truncated to " +
      limit +
      " characters when displayed on the radio if extended channel name support is left "
      "disabled.\n\n Do you wish to enable extended channel name support?\n\n(Extended channel names are only "
      "supported by the VOK head device. On Remote Head they will be truncated to " +
      limit + " characters.)";
  if (platform::ShowMessage(text, "Enable Extended Names?", platform::DialogIcon::None,
                            platform::kButtonYes | platform::kButtonNo) == platform::DialogResult::Yes) {
    // Takes the same path as ticking the check box, so the note and the terminator fix follow when
    // the loaded configuration had extended names off.
    ExtendedNamesClicked(true);
    return true;
  }
  promptArmed_ = true;
  return false;
}

}  // namespace editors
