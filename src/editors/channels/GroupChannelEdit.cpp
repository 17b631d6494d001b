/*
 * Backs the group channel dialog with two in-memory tables: available_ lists the image's analog
 * channels and members_ lists the group's members ordered by SortIndex. Show fills both tables
 * from the channel model and the working group record, then copies the record's flag and option
 * bits into controls_. Adding, removing, dragging and header sorting all end by renumbering
 * SortIndex 1..n through NumberInOrder, so row order is scan order. Ok rebuilds a group record
 * from the controls and the member rows, keeps it in working_, and writes the caller's record only
 * when the voting-limit check lets it through.
 */
#include "editors/channels/GroupChannelEdit.h"

#include <algorithm>

#include "editors/channels/RecordBits.h"
#include "image/ZoneData.h"
#include "platform/Dialogs.h"
#include "platform/Gcc12StringWarnings.h"

namespace editors {

namespace {

// Bits 8, 7 and 6 of the option word for each scan type.
constexpr uint16_t kScanTypeMask = 0x01C0;
// Indexed by scan type 0..3, the order of kGroupScanTypeTexts; e.g. RSSI voting, type 2, is
// 0x00C0, bits 7 and 6 set and bit 8 clear. Only bits under kScanTypeMask are compared or
// replaced, so the option word's other bits survive.
constexpr uint16_t kScanTypeBits[] = {0x0000, 0x0100, 0x00C0, 0x0080};

// Columns shared by both grids; members also get UniqueID and SortIndex first, so the member table
// can be kept in scan order independently of the channel number.
std::vector<FieldDef> ChannelFields(bool member) {
  std::vector<FieldDef> fields;
  if (member) {
    fields.push_back({"UniqueID", FieldType::AutoInc});
    fields.push_back({"SortIndex", FieldType::Integer});
  }
  for (FieldDef f : std::initializer_list<FieldDef>{{"Index", FieldType::Integer},
                                                    {"Name", FieldType::String, 20},
                                                    {"Zone", FieldType::Integer},
                                                    {"Type", FieldType::Integer},
                                                    {"RxFreq", FieldType::Float},
                                                    {"TxFreq", FieldType::Float}})
    fields.push_back(f);
  return fields;
}

// A list's record count as its caption shows it: "[12]".
std::string BracketedCount(int count) {
  KT_GCC12_STRING_RESTRICT_BEGIN
  return "[" + std::to_string(count) + "]";
  KT_GCC12_STRING_RESTRICT_END
}

}  // namespace

// SortIndex order is set before any row exists, so every fill and renumber sees members in scan
// order; deleting a member runs Renumber through the after-delete hook so the remaining members
// stay 1..n.
GroupChannelEdit::GroupChannelEdit() : available_(ChannelFields(false)), members_(ChannelFields(true)) {
  members_.SetOrder("SortIndex");
  members_.afterDelete = [this] { Renumber(); };
}

// LoadControls looks up working_.zone in zoneOfItem_, so the zone list has to be filled first.
void GroupChannelEdit::Show() {
  FillZoneList();
  FillAvailableChannels();
  FillMembers();
  LoadControls();
}

// The caller must already have appended the row; this fills and posts it. Index and Zone are
// 1-based, e.g. model index 4 in zone 0 shows Index 5, Zone 1; a hidden channel's name is shown in
// parentheses, and the division turns the stored frequency into MHz, e.g. 146520000 becomes
// 146.52.
void GroupChannelEdit::AppendChannelRow(DataTable& table, int index) {
  image::ch_analog_struct analog;
  channels_->GetAnalog(index, analog);
  table.SetInt("Index", index + 1);
  table.SetInt("Type", image::ChTypeAnalog);
  table.SetInt("Zone", analog.zone + 1);
  table.SetString("Name", Bit(analog.flags, image::kChFlagHidden) ? "( " + analog.name + " )" : analog.name);
  table.SetFloat("TxFreq", analog.txFrequency / 1000000.0);
  table.SetFloat("RxFreq", analog.rxFrequency / 1000000.0);
  table.Post();
}

// Controls stay disabled while rows are appended. Only analog channels are listed, none at all
// when the analog feature is off, and with no channel model the table stays empty.
void GroupChannelEdit::FillAvailableChannels() {
  available_.DisableControls();
  available_.Clear();
  for (int i = 0; channels_ != nullptr && i < channels_->Count(); ++i) {
    uint16_t id = 0;
    if (channels_->GetType(i, id) != image::ChTypeAnalog || !analogFeature) continue;
    available_.Append();
    AppendChannelRow(available_, i);
  }
  available_.First();
  available_.EnableControls();
}

void GroupChannelEdit::FillMembers() {
  members_.DisableControls();
  members_.Clear();
  // Members the dialog cannot show would silently leave the group at OK;
  // the user is told which ones before changing anything.
  std::string dropped;
  // Counts only rows actually shown, so members skipped below leave no gap in the 1..n order.
  int sortIndex = 0;
  for (uint16_t member : working_.members) {
    // Unused member slots hold kNoChannel and are skipped without a message.
    if (member == image::kNoChannel) continue;
    const int number = member + 1;
    uint16_t id = 0;
    const int type = channels_ == nullptr ? image::ChTypeEmpty : channels_->GetType(member, id);
    if (channels_ == nullptr || !channels_->IsUsed(member)) {
      dropped += "Channel " + std::to_string(number) + " is not in use\n";
      continue;
    }
    const int zone = channels_->GetZone(member);
    // With zones switched off in the image the zone check is skipped; otherwise a member is
    // dropped when no zone model is set or its zone is not enabled.
    if (!zonesSwitchedOff && !(zones_ != nullptr && zones_->IsEnabled(zone))) {
      dropped += "Channel " + std::to_string(number) + " is in a disabled zone\n";
      continue;
    }
    if (type == image::ChTypeAnalog && analogFeature) {
      members_.Append();
      members_.SetInt("SortIndex", ++sortIndex);
      AppendChannelRow(members_, member);
    } else if (type == image::ChTypeGroup) {
      platform::ShowMessage("Group channel found in MAC list", "Internal error");
    } else if (type == image::ChTypeGroupExtension) {
      platform::ShowMessage("Extension group channel found in MAC list", "Internal error");
    } else {
      dropped += "Channel " + std::to_string(number) + " is not an analog channel\n";
    }
  }
  members_.First();
  members_.EnableControls();
  if (!dropped.empty())
    platform::ShowMessage("These member channels cannot be shown and will be removed from the group by OK:\n" + dropped,
                          "Group Channel Edit", platform::DialogIcon::Warning);
}

// Copies working_ into controls_; zoneOfItem_ maps each zone combo position to a zone number.
void GroupChannelEdit::LoadControls() {
  GroupChannelControls& c = controls_;
  c.name = working_.name;
  const auto found = std::find(zoneOfItem_.begin(), zoneOfItem_.end(), static_cast<int>(working_.zone));
  if (found != zoneOfItem_.end()) {
    c.zoneItem = static_cast<int>(found - zoneOfItem_.begin());
  } else {
    // A zone missing from the list falls back to the first item and working_.zone is rewritten to
    // match, so OK stores a listed zone; with an empty list the combo has no selection (-1) and
    // working_.zone is kept. The warning appears only when zones are enabled.
    c.zoneItem = zoneOfItem_.empty() ? -1 : 0;
    if (!zoneOfItem_.empty()) working_.zone = static_cast<uint16_t>(zoneOfItem_.front());
    if (zonesEnabled && !zoneOfItem_.empty())
      platform::ShowMessage("Warning: Channel is not in an enabled zone, reverting to first enabled zone");
  }
  c.hidden = Bit(working_.flags, image::kChFlagHidden);
  c.quiet = Bit(working_.flags, image::kChFlagQuiet);
  // A hidden group is never shown as in zone scan, matching the exclusion HiddenClicked and
  // ZoneScanClicked keep.
  c.zoneScan = Bit(working_.flags, image::kChFlagZoneScan) && !c.hidden;
  c.scanType = 0;
  // A masked value matching none of the four patterns leaves scanType 0, open scan.
  for (int type = 0; type < 4; ++type)
    if ((working_.options & kScanTypeMask) == kScanTypeBits[type]) c.scanType = type;
  c.rssiUsesCtcss = Bit(working_.options, image::kChGroupRssiUsesCtcss);
  c.rssiDisableCtcssHold = Bit(working_.options, image::kChGroupRssiNoCtcssHold);
  c.displayChannelName = Bit(working_.options, image::kChGroupDisplayNameHold);
}

std::string GroupChannelEdit::AvailableCountText() const { return BracketedCount(available_.RecordCount()); }

std::string GroupChannelEdit::MemberCountText() const { return BracketedCount(members_.RecordCount()); }

// Add needs at least one available row and room below kMaxMembers, 128 members.
bool GroupChannelEdit::AddEnabled() const {
  return available_.RecordCount() > 0 && members_.RecordCount() < kMaxMembers;
}

// Hidden and zone scan exclude each other: ticking one clears the other, while unticking leaves
// the other alone.
void GroupChannelEdit::HiddenClicked(bool ticked) {
  controls_.hidden = ticked;
  if (ticked) controls_.zoneScan = false;
}

void GroupChannelEdit::ZoneScanClicked(bool ticked) {
  controls_.zoneScan = ticked;
  if (ticked) controls_.hidden = false;
}

void GroupChannelEdit::AddMember(int availableRow) {
  // A full list or an out-of-range row is ignored. The pending edit is posted so Append starts a
  // fresh row, and the six channel fields are copied by name, so the same channel can become a
  // second member.
  if (members_.RecordCount() >= kMaxMembers || availableRow < 0 || availableRow >= available_.RowCount()) return;
  members_.Post();
  members_.Append();
  members_.SetInt("SortIndex", members_.RecordCount() + 1);
  for (const char* field : {"Index", "Type", "Zone", "Name", "TxFreq", "RxFreq"})
    members_.Set(field, available_.ValueAt(availableRow, available_.FieldIndex(field)));
  members_.Post();
}

void GroupChannelEdit::RemoveMember(int memberRow) {
  if (!members_.GoTo(memberRow)) return;
  members_.Delete();  // the after-delete hook numbers the rest
}

// Record ids rather than row numbers identify members, because changing SortIndex moves the rows.
std::vector<int64_t> GroupChannelEdit::MemberIdsInRowOrder() const {
  std::vector<int64_t> ids;
  for (int row = 0; row < members_.RowCount(); ++row) ids.push_back(members_.RecordIdOfRow(row));
  return ids;
}

void GroupChannelEdit::NumberInOrder(const std::vector<int64_t>& ids) {
  // The rows move as their SortIndex changes: they are visited by record id.
  for (size_t k = 0; k < ids.size(); ++k) {
    members_.GoTo(members_.RowOfRecordId(ids[k]));
    members_.SetInt("SortIndex", static_cast<int64_t>(k) + 1);
    members_.Post();
  }
}

// Numbers the members in their current order, which after a delete is SortIndex order with one
// gap, e.g. 1,2,4 becomes 1,2,3; the cursor returns to its row position if that row still exists.
void GroupChannelEdit::Renumber() {
  const int current = members_.CurrentRow();
  const std::vector<int64_t> ids = MemberIdsInRowOrder();
  members_.DisableControls();
  NumberInOrder(ids);
  if (current >= 0 && current < members_.RowCount()) members_.GoTo(current);
  members_.EnableControls();
}

void GroupChannelEdit::DragMember(int fromRow, int ontoRow) {
  if (fromRow == ontoRow || fromRow < 0 || ontoRow < 0 || fromRow >= members_.RowCount() ||
      ontoRow >= members_.RowCount())
    return;
  members_.Post();
  // Moving the list (rather than shifting indexes) keeps them 1..n.
  std::vector<int64_t> ids = MemberIdsInRowOrder();
  const int64_t dragged = ids[static_cast<size_t>(fromRow)];
  ids.erase(ids.begin() + fromRow);
  ids.insert(ids.begin() + ontoRow, dragged);
  members_.DisableControls();
  NumberInOrder(ids);
  members_.GoTo(members_.RowOfRecordId(dragged));
  members_.EnableControls();
}

void GroupChannelEdit::SortMembersBy(const std::string& field) {
  // The current edit is posted so it takes part in the sort; the table is ordered by the clicked
  // field only long enough to read the record ids, then put back in SortIndex order and
  // renumbered, so the field order becomes the stored scan order.
  members_.Post();
  members_.DisableControls();
  members_.SetOrder(field);
  const std::vector<int64_t> ids = MemberIdsInRowOrder();
  members_.SetOrder("SortIndex");
  NumberInOrder(ids);
  members_.First();
  members_.EnableControls();
}

std::vector<int> GroupChannelEdit::MemberNumbers() const {
  std::vector<int> numbers;
  // Reads Index, the 1-based channel number, from each row in SortIndex order.
  const int index = members_.FieldIndex("Index");
  for (int row = 0; row < members_.RowCount(); ++row)
    numbers.push_back(static_cast<int>(DataTable::AsInt(members_.ValueAt(row, index))));
  return numbers;
}

bool GroupChannelEdit::Ok() {
  // Starts from a copy of working_ so bits no control covers are kept.
  image::ch_group_struct group = working_;
  // The selected id item's text is parsed as an integer; with no id item selected the copied id
  // stays.
  if (idItem_ >= 0) group.id = static_cast<uint16_t>(std::stoi(ids_[static_cast<size_t>(idItem_)]));
  group.name = controls_.name;
  // An out-of-range zone item keeps the zone already in working_.
  if (controls_.zoneItem >= 0 && controls_.zoneItem < static_cast<int>(zoneOfItem_.size()))
    group.zone = static_cast<uint16_t>(zoneOfItem_[static_cast<size_t>(controls_.zoneItem)]);
  SetBit(group.flags, image::kChFlagHidden, controls_.hidden);
  SetBit(group.flags, image::kChFlagQuiet, controls_.quiet);
  SetBit(group.flags, image::kChFlagZoneScan, controls_.zoneScan);
  // A scan type outside 0..3 is clamped, e.g. 5 stores busy voting.
  const int type = std::clamp(controls_.scanType, 0, 3);
  group.options = static_cast<uint16_t>((group.options & ~kScanTypeMask) | kScanTypeBits[type]);
  SetBit(group.options, image::kChGroupRssiUsesCtcss, controls_.rssiUsesCtcss);
  SetBit(group.options, image::kChGroupRssiNoCtcssHold, controls_.rssiDisableCtcssHold);
  SetBit(group.options, image::kChGroupDisplayNameHold, controls_.displayChannelName);
  members_.Post();
  // All slots are reset to kNoChannel, then members are written in scan order as 0-based indexes
  // (channel 7 stored as 6); members beyond the record's capacity are not stored.
  group.members.fill(image::kNoChannel);
  const std::vector<int> numbers = MemberNumbers();
  for (size_t k = 0; k < numbers.size() && k < group.members.size(); ++k)
    group.members[k] = static_cast<uint16_t>(numbers[k] - 1);
  // working_ takes the new settings before the voting check, so a user who stays in the dialog
  // keeps them while the caller's record is untouched.
  working_ = group;
  // RSSI or busy voting (types 2 and 3) with more than kVotingMemberLimit members asks the user;
  // only Ignore goes on to store, any other answer returns false and the dialog stays open.
  if ((type == 2 || type == 3) && numbers.size() > static_cast<size_t>(kVotingMemberLimit)) {
    const auto answer =
        platform::ShowMessage("Only 64 channels are allowed in a voting group", "", platform::DialogIcon::Warning,
                              platform::kButtonCancel | platform::kButtonIgnore);
    if (answer != platform::DialogResult::Ignore) return false;
  }
  // The caller's record is written only when one was handed over.
  if (record_ != nullptr) *record_ = group;
  return true;
}

// Maps control names to help lines; the name field's lines depend on longNames, and the hidden and
// zone-scan entries share one sentence about their exclusion.
HelpTable GroupChannelHelp(bool longNames) {
  const std::string hiddenScan = "A hidden channel may not be in Zone Scan.";
  return HelpTable({
      {{"lblName", "edtChannelName"}, ChannelNameHelpLines(longNames)},
      {{"lblZone", "cbZoneSelect"}, {"Select the zone to which this channel belongs."}},
      {{"cxGridGroupCh"},
       {"These are the channels currently selected in the scan group.  ",
        "The radio will scan these channels in order.", "Click and drag channels up or down to change the scan order.",
        "Click on a column header to order channels by this column."}},
      {{"cxGridAllChannels"}, {"These are the channels available in the radio that you may add to the scan group."}},
      {{"chkAddToZoneScan"},
       {"Include this channel in the list of channels to scan when zone scan is active.", hiddenScan}},
      {{"btnAdd"}, {"Add the currently selected channel to the scan group."}},
      {{"btnRemove"}, {"Remove the currently selected channel from the scan group."}},
      {{"cbScanType", "lblScanType"},
       {"Select the scan group type.", "Open scan is regular scan with no priority channel.",
        "Priority scan uses the first channel in the scan list as the priority channel which is scanned more "
        "regularly than the other channels.",
        "RSSI voting is a method of selecting the best signal based on signal strength.",
        "Busy voting is a method of selecting a free channel on a repeater site."}},
      {{"chkRSSIUseCTCSS"},
       {"If enabled for RSSI voting groups, the signal will be checked for a valid CTCSS/DCS subtone during the "
        "voting process.\r\nNote: CTCSS/DCS evaluation during voting slows down the scanning mechanism."}},
      {{"chkRSSIDisableCTCSSHold"},
       {"By default for RSSI voting groups, the signal will be checked for a valid CTCSS/DCS subtone prior to and "
        "while holding. Leave this option unset to improve rejection of interference by checking for a valid "
        "signal while holding."}},
      {{"chkDisplayChannelName"},
       {"If selected, when the radio is holding on a channel, the channel name will appear on the display.  "
        "Otherwise, the channel group name will be displayed."}},
      {{"chkChannelHidden"},
       {"Hiding a channel will remove it from the selectable channel list in the radio.", hiddenScan, "",
        "Note that hiding a Group Channel makes this channel inaccessible on the radio and is suggested only as a "
        "way of temporarily hiding a channel that may be unhidden in the future."}},
      {{"chkQuietMem"},
       {"If enabled, radio will remain quiet until an incoming selective call is received.",
        "The Group Channel Quiet setting overrides any individual channel's Quiet setting."}},
      {{"btnOK"}, {"The OK button exits the screen and saves any changes."}},
      {{"btnCancel"}, {"The Cancel button exits the screen and discards any changes."}},
  });
}

}  // namespace editors
