/*
 * Edits the image's zones, channels, scan and voting options and lists through models and
 * DataTables. Show reads each part of the image into its model (zoneModel_, channelModel_,
 * options_, lists_) and rebuilds the zone and channel rows from them; codec_ converts channel
 * records to and from the current channel row. Editing happens only in the tables. Ok posts any
 * pending edits, checks long names and the P25 limit, stores the zone rows into the zone model,
 * writes the zone and channel models, asks for confirmation and only then writes the options, the
 * table directory and the lists.
 */
#include "editors/channels/ZonesChannelsEditor.h"

#include <algorithm>

#include "editors/channels/RecordBits.h"
#include "editors/channels/SubtoneText.h"
#include "editors/channels/ZonesChannelsRows.h"
#include "image/ChannelUtils.h"
#include "image/EEPROM.h"
#include "image/ImageFields.h"
#include "image/ImageLayout.h"
#include "platform/Dialogs.h"

namespace editors {

namespace {

// The format version passed to the lists area when it is written back on OK.
constexpr uint16_t kListsFormatVersion = 2;

// Australian UHF CB: the zone can only be offered when the band covers it.
constexpr uint32_t kCbLowestHz = 476412500;
// Show offers the CB zone only when the radio's band covers this whole range.
constexpr uint32_t kCbHighestHz = 477412500;

void Report(const std::string& text) { platform::ShowMessage(text); }

// True only when the user presses OK; Cancel or closing the box counts as no.
bool AskWarning(const std::string& text) {
  return platform::ShowMessage(text, "Warning", platform::DialogIcon::Warning,
                               platform::kButtonOk | platform::kButtonCancel) == platform::DialogResult::Ok;
}

}  // namespace

// The subtone table is filled once here and never changes after that; the channel templates are
// set here and set again on every Show.
ZonesChannelsEditor::ZonesChannelsEditor(image::EEPROM& image, msm::TES_MSMDatabase& database,
                                         ZonesChannelsContext context)
    : image_(image),
      database_(database),
      context_(context),
      lists_(std::make_unique<image::T_EELists>()),
      zones_(ZoneRowFields()),
      channels_(ChannelRowFields()),
      subtones_(SubtoneRowFields()) {
  // The subtone lookup never changes: one row per code with its text.
  for (int code = 0; code < editors::kSubtoneCodeCount; ++code) {
    subtones_.Append();
    subtones_.SetInt("Index", code);
    subtones_.SetString("Name", SubtoneText(code));
  }
  subtones_.Post();
  // IsLongName follows the name, as a calculated field would.
  const int nameField = channels_.FieldIndex("Name");
  const int longField = channels_.FieldIndex("IsLongName");
  // Runs on every field change of the channel rows, so IsLongName is recomputed whenever Name is
  // set, whether by the grid, an import or a load; a name longer than kExtendedNameLength makes it
  // true.
  channels_.onFieldChange = [this, nameField, longField](int field) {
    if (field == nameField)
      channels_.SetValue(longField, static_cast<int>(channels_.GetString("Name").size()) > kExtendedNameLength);
  };
  InitChannelTemplates();
}

ZonesChannelsEditor::~ZonesChannelsEditor() = default;

// ---------------------------------------------------------------- showing

void ZonesChannelsEditor::Show() {
  // The filter is cleared before the rows, so Clear empties every row and not only the rows the
  // filter shows.
  channels_.ClearFilter();
  channels_.Clear();
  zones_.Clear();

  uint32_t low = 0, high = 0;
  image::ChannelBandLimits(context_.radioType, low, high);
  addCbZoneEnabled_ = low <= kCbLowestHz && high >= kCbHighestHz;
  // A fresh Show reselects channel 1 once the rows are built.
  channelToReselect = 1;

  filters_.Offer(context_.analogFeature);

  // 0x20 maps to 1, 0x40 to 2, and any other value to 3.
  bandIndex_ = context_.bandBits == 0x20 ? 1 : context_.bandBits == 0x40 ? 2 : 3;

  // A lists area that cannot be read is not reported, and OK leaves it as
  // it is.
  int32_t position = 0;
  // A new lists object on each Show, so nothing from an earlier read is carried over; listsRead_
  // decides whether OK writes it back.
  lists_ = std::make_unique<image::T_EELists>();
  listsRead_ = lists_->Read(image_, position, false);
  zoneModel_.ReadFromImage(image_);

  // The option bytes are kept as loaded so that storing changes only the
  // bits the editor owns.
  options_.Load(image_);

  // The templates are reset before the channel model is read.
  InitChannelTemplates();
  channelModel_.ReadFromImage(image_, database_, false);

  // Invalid priority channels are reported while the zones are loaded at Show time.
  LoadZoneRows(true);
  zones_.First();
  LoadChannelRows();
  // The filter of kind 0 is applied once the rows are built.
  filters_.ApplyChannelFilter(filters_.FilterItemOfKind(0));

  // Armed so that OK checks long names for truncation.
  longNames_.SetPromptArmed(true);
  operations_.ClearClipboard();
}

// ---------------------------------------------------------------- zone rows

bool ZonesChannelsEditor::IsValidPriorityChannel(int channel, int zone) const {
  // A priority channel is a 0-based index; 0xFFFF means none. It is valid only when it is in the
  // zone, is analog, and has bit 7 of its flags clear.
  if (static_cast<uint16_t>(channel) == 0xFFFF) return false;
  if (channelModel_.GetZone(channel) != zone) return false;
  uint16_t id = 0;
  if (channelModel_.GetType(channel, id) != image::ChTypeAnalog) return false;
  image::ch_analog_struct analog;
  channelModel_.GetAnalog(channel, analog);
  return !Bit(analog.flags, 7);
}

void ZonesChannelsEditor::LoadZoneRows(bool report) {
  zones_.DisableControls();
  zones_.Clear();
  for (int i = 0; i < kZoneRowCount; ++i) {
    zones_.Append();
    zones_.SetInt("ZoneNumber", i + 1);
    zones_.SetString("ZoneName", zoneModel_.GetName(i));
    zones_.SetBool("IsZoneEnabled", zoneModel_.IsEnabled(i));
    // The model holds a 0-based index and the row a 1-based number, with 0 for none: a valid index
    // 4 is shown as 5, and an invalid one is shown as 0.
    const int p = zoneModel_.GetPriorityChannel(i);
    int shown = 0;
    if (p == 0xFFFF) {
      shown = 0;
    } else if (IsValidPriorityChannel(p, i)) {
      shown = p + 1;
    } else if (report) {
      Report("Priority channel for zone " + std::to_string(i + 1) + " is invalid - removing");
    }
    zones_.SetInt("ZonePriChannel", shown);
  }
  zones_.Post();
  zones_.EnableControls();
}

void ZonesChannelsEditor::StoreZoneRows(bool report) {
  zones_.Post();
  // The current row is remembered by record id, because SetOrder and GoTo move it; it is found
  // again after the loop.
  const int64_t remembered = zones_.RecordIdOfRow(zones_.CurrentRow());
  zones_.SetOrder("ZoneNumber");
  // Row k in zone-number order becomes zone k of the model, which holds because LoadZoneRows
  // appends zones 1..kZoneRowCount in order.
  for (int k = 0; k < zones_.RowCount(); ++k) {
    zones_.GoTo(k);
    zoneModel_.SetName(k, zones_.GetString("ZoneName"));
    if (zones_.GetBool("IsZoneEnabled"))
      zoneModel_.Enable(k);
    else
      zoneModel_.Disable(k);
    // Zero or less stores none. A number from 1 to kChannelCount that passes the check is stored
    // as an index, e.g. 12 as 11. Anything else is cleared and reported when report is set.
    const int64_t c = zones_.GetInt("ZonePriChannel");
    if (c <= 0) {
      zoneModel_.SetPriorityChannel(k, 0xFFFF);
    } else if (c <= kChannelCount && IsValidPriorityChannel(static_cast<int>(c - 1), k)) {
      zoneModel_.SetPriorityChannel(k, static_cast<uint16_t>(c - 1));
    } else {
      zoneModel_.SetPriorityChannel(k, 0xFFFF);
      if (report)
        Report("Removing priority channel from zone " + std::to_string(k + 1) + ": not a valid priority channel");
    }
  }
  const int row = zones_.RowOfRecordId(remembered);
  if (row >= 0) zones_.GoTo(row);
}

// ---------------------------------------------------------------- channel rows

void ZonesChannelsEditor::LoadChannelRows() {
  channels_.DisableControls();
  // Rows are appended without a filter (a filtered table rebuilds its view
  // on every post); the filter of the chosen kind comes back afterwards.
  channels_.ClearFilter();
  channels_.Clear();
  for (int i = 0; i < kChannelCount; ++i) {
    channels_.Append();
    channels_.SetInt("Index", i + 1);
    uint16_t id = 0;
    // Placeholder types get only their Type. Without the analog feature an analog channel's row is
    // left with only its Index; group rows are always filled.
    const int type = channelModel_.GetType(i, id);
    if (type == image::ChTypeUnused || type == image::ChTypeGroupExtension || type == image::ChTypeEmpty) {
      channels_.SetInt("Type", type);
    } else if (type == image::ChTypeAnalog) {
      if (context_.analogFeature) {
        image::ch_analog_struct analog;
        channelModel_.GetAnalog(i, analog);
        codec_.FillAnalogRow(analog);
      }
    } else if (type == image::ChTypeGroup) {
      image::ch_group_struct group;
      channelModel_.GetGroup(i, group);
      codec_.FillGroupRow(group);
    }
  }
  channels_.Post();
  // The filter is reapplied only after the last post, and the current channel is located in the
  // filtered view.
  filters_.Reapply();
  LocateCurrentChannel();
  channels_.EnableControls();
}

void ZonesChannelsEditor::StoreChannelRows() {
  channels_.Post();
  for (int row = 0; row < channels_.RowCount(); ++row) {
    channels_.GoTo(row);
    // Index is 1-based in the rows; n is the model's 0-based record number.
    const int64_t n = channels_.GetInt("Index") - 1;
    const std::string ch = "ch=" + std::to_string(n);
    if (n < 0 || n >= kChannelCount) {
      // A row without a channel number has no record to go to either.
      Report(ch + " !! out of range !!");
      continue;
    }
    const int64_t type = channels_.GetInt("Type");
    // Placeholder rows are skipped, and their records are left as they are.
    if (type == image::ChTypeUnused || type == image::ChTypeGroupExtension || type == image::ChTypeEmpty) continue;
    // A record of the row's type is the starting point, so that storing
    // the rows keeps what they do not show (the id, the channel group id,
    // the other option bits); only a new record starts reset.
    uint16_t id = 0;
    const bool sameType = channelModel_.GetType(static_cast<int>(n), id) == type;
    if (type == image::ChTypeAnalog) {
      // Analog rows are stored only when analogFeatureProgrammer is set, a different flag from the
      // analogFeature that loading checks.
      if (context_.analogFeatureProgrammer) {
        image::ch_analog_struct analog;
        if (sameType) {
          channelModel_.GetAnalog(static_cast<int>(n), analog);
          codec_.TakeAnalogRow(analog);
        } else {
          codec_.ReadAnalogRow(analog);
        }
        channelModel_.SetAnalog(static_cast<int>(n), analog);
      }
    } else if (type == image::ChTypeP25Conventional || type == image::ChTypeP25Trunked) {
      // P25 rows are reported and their records are left unchanged.
      Report(ch + " is not supported by this software (P25).");
    } else if (type == image::ChTypeGroup) {
      image::ch_group_struct group;
      if (sameType) {
        channelModel_.GetGroup(static_cast<int>(n), group);
        codec_.TakeGroupRow(group);
      } else {
        codec_.ReadGroupRow(group);
      }
      channelModel_.SetGroup(static_cast<int>(n), group);
    } else {
      Report(ch + " !! bad type !! " + std::to_string(type));
    }
  }
}

// Both templates start from a reset record with no channel id. The group template has every member
// set to kNoChannel, and the analog template has no channel group.
void ZonesChannelsEditor::InitChannelTemplates() {
  image::ResetAnalogChannel(AnalogChannelTemplate);
  AnalogChannelTemplate.id = image::kNoChannel;
  AnalogChannelTemplate.optionsB = 16;  // narrow band
  AnalogChannelTemplate.channelGroupId = 0xFFFF;
  image::ResetGroupChannel(GroupChannelTemplate);
  GroupChannelTemplate.id = image::kNoChannel;
  GroupChannelTemplate.members.fill(image::kNoChannel);
}

int ZonesChannelsEditor::HighestUsedChannel() const {
  for (int i = kChannelCount - 1; i >= 0; --i) {
    image::ch_record_struct record;
    channelModel_.GetRaw(i, record);
    // Scans down from the top, so the answer is the 1-based number of the highest analog-to-group
    // record: a last used index of 9 gives 10, and an image with none gives 0.
    if (record.type >= image::ChTypeAnalog && record.type <= image::ChTypeGroup) return i + 1;
  }
  return 0;
}

// ---------------------------------------------------------------- re-selection and priority choices

void ZonesChannelsEditor::LocateCurrentChannel() {
  // Nothing to locate in an empty table.
  if (channels_.RowCount() == 0) return;
  channels_.Locate(channels_.FieldIndex("Index"), FieldValue(int64_t{channelToReselect}));
}

// Builds the list from the raw channel records, not the filtered view: the analog, unhidden
// channels of the current zone, in record order.
void ZonesChannelsEditor::ShowZonePriorityChoices(DataTable& view) const {
  // The list is a table of its own (Index, Name): the channel grid keeps its
  // filter and current row.
  view.DisableControls();
  view.ClearFilter();
  view.Clear();
  const int64_t zone = zones_.GetInt("ZoneNumber");
  const size_t fIndex = static_cast<size_t>(channels_.FieldIndex("Index"));
  const size_t fZone = static_cast<size_t>(channels_.FieldIndex("Zone"));
  const size_t fType = static_cast<size_t>(channels_.FieldIndex("Type"));
  const size_t fHidden = static_cast<size_t>(channels_.FieldIndex("Hidden"));
  const size_t fName = static_cast<size_t>(channels_.FieldIndex("Name"));
  for (int i = 0; i < channels_.RecordCount(); ++i) {
    const DataTable::Record& r = channels_.RecordValues(i);
    if (DataTable::AsInt(r[fZone]) != zone || DataTable::AsInt(r[fType]) != image::ChTypeAnalog ||
        DataTable::AsBool(r[fHidden]))
      continue;
    view.Append();
    view.SetValue(view.FieldIndex("Index"), r[fIndex]);
    view.SetValue(view.FieldIndex("Name"), r[fName]);
    view.Post();
  }
  // ZonePriChannel holds the same 1-based numbers as Index, so the zone's current priority channel
  // becomes current; 0 matches no row.
  view.Locate(view.FieldIndex("Index"), FieldValue(zones_.GetInt("ZonePriChannel")));
  view.EnableControls();
}

// ---------------------------------------------------------------- P25

bool ZonesChannelsEditor::CheckP25ChannelLimit() const {
  const int count = channelModel_.CountP25Channels();
  // At or below the limit the check passes without a message.
  if (count <= kP25ChannelLimit) return true;
  platform::ShowMessage("Too many P25 channels (" + std::to_string(count) + ").\nMaximum of " +
                            std::to_string(kP25ChannelLimit) + " P25 Conventional/Trunking channels is supported.",
                        "Error", platform::DialogIcon::Warning);
  return false;
}

// ---------------------------------------------------------------- OK

bool ZonesChannelsEditor::Ok() {
  // Both tables are posted first, so edits still in progress are part of every check and store
  // below.
  channels_.Post();
  zones_.Post();
  // The truncation check runs only while extended names are off and the prompt is armed.
  if (!options_.Values().enableExtendedNames && longNames_.PromptArmed()) longNames_.CheckLongNamesForTruncation();
  // Too many P25 channels stops OK before anything is written to the image.
  if (!CheckP25ChannelLimit()) return false;

  StoreZoneRows(true);
  if (zones_.RecordCount() != kZoneRowCount)
    Report(
        "Somehow we don't have 50 zones??"
        "?! (" +
        std::to_string(zones_.RecordCount()) + ")");

  zoneModel_.WriteToImage(image_);
  // A result of 0 means the channel data did not fit; OK fails with the message.
  if (channelModel_.WriteToImage(image_, database_) == 0) {
    platform::ShowMessage("Unable to save channel data - insufficient space", "Save Channel Data",
                          platform::DialogIcon::Warning, platform::kButtonOk);
    return false;
  }
  // The zone-channel maps are written after the channel records.
  channelModel_.WriteZoneChannelMaps(image_);
  if (!ConfirmZonesAndChannels()) {
    // The write left the group-extension records it made in the model;
    // the next OK makes its own, so these would stay behind as orphans.
    channelModel_.DropGroupExtensions();
    return false;
  }

  // The options, the table directory and the lists are written only after the confirmations pass.
  options_.Store(image_);
  // The directory gets the highest used channel number and the count of enabled zones.
  image::WriteTableDirectory(image_, static_cast<uint16_t>(HighestUsedChannel()),
                             static_cast<uint16_t>(image::CountEnabledZones(zoneModel_)), false);
  // A layout too large leaves the area as it was.
  if (listsRead_) lists_->Write(image_, kListsFormatVersion, false);
  // Set only when OK has written everything.
  changed_ = true;
  return true;
}

bool ZonesChannelsEditor::ConfirmZonesAndChannels() {
  // With zones on, each enabled zone that has no channels is listed in one warning, and having no
  // enabled zone at all gets a warning of its own. With zones off, the only warning is for having
  // no visible channels. Cancel on any of these makes the check fail.
  if (options_.Values().enableZones) {
    std::string warning;
    int enabled = 0;
    for (int i = 0; i < kZoneRowCount; ++i) {
      if (!zoneModel_.IsEnabled(i)) continue;
      ++enabled;
      if (!channelModel_.IsZoneUsed(i))
        warning += "Zone " + std::to_string(i + 1) + " '" + zoneModel_.GetName(i) + "' has no channels. \n";
    }
    if (!warning.empty() && !AskWarning(warning)) return false;
    if (enabled == 0 && !AskWarning("There are no zones.")) return false;
  } else if (channelModel_.CountChannels(false) == 0) {
    if (!AskWarning("There are no visible channels.\nRadio requires at least one channel.")) return false;
  }
  return true;
}

}  // namespace editors
