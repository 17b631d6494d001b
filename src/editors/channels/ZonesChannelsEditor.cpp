#include "editors/channels/ZonesChannelsEditor.h"

#include <algorithm>
#include <cmath>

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

using image::ImageField;

constexpr uint16_t ListsFormatVersion = 2;

// Australian UHF CB: the zone can only be offered when the band covers it.
constexpr uint32_t CbLowestHz = 476412500;
constexpr uint32_t CbHighestHz = 477412500;

// A scroll bar keeps its position inside its range.
int Clamp(int value, int low, int high) { return std::clamp(value, low, high); }

uint8_t RecordBits(const ch_analog_struct& c, RecordByte b) {
  switch (b) {
    case RecordByte::Flags:
      return c.flags;
    case RecordByte::OptionsA:
      return c.optionsA;
    case RecordByte::OptionsB:
      return c.optionsB;
    default:
      return 0;
  }
}

void Report(const std::string& text) { platform::ShowMessage(text); }

bool AskWarning(const std::string& text) {
  return platform::ShowMessage(text, "Warning", platform::DialogIcon::Warning,
                               platform::kButtonOk | platform::kButtonCancel) == platform::DialogResult::Ok;
}

}  // namespace

std::string MemberFieldName(int member) {
  std::string digits = std::to_string(member + 1);
  return "MAC" + std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits;
}

ZonesChannelsEditor::ZonesChannelsEditor(EEPROM& image, msm::TES_MSMDatabase& database, ZonesChannelsContext context)
    : image_(image),
      database_(database),
      context_(context),
      lists_(std::make_unique<T_EELists>()),
      zones_(ZoneRowFields()),
      channels_(ChannelRowFields()),
      subtones_(SubtoneRowFields()) {
  // The subtone lookup never changes: one row per code with its text.
  for (int code = 0; code < editors::SubtoneCodeCount; ++code) {
    subtones_.Append();
    subtones_.SetInt("Index", code);
    subtones_.SetString("Name", SubtoneText(code));
  }
  subtones_.Post();
  // IsLongName follows the name, as a calculated field would.
  const int nameField = channels_.FieldIndex("Name");
  const int longField = channels_.FieldIndex("IsLongName");
  channels_.onFieldChange = [this, nameField, longField](int field) {
    if (field == nameField)
      channels_.SetValue(longField, static_cast<int>(channels_.GetString("Name").size()) > ExtendedNameLength);
  };
  InitChannelTemplates();
}

ZonesChannelsEditor::~ZonesChannelsEditor() = default;

// ---------------------------------------------------------------- showing

void ZonesChannelsEditor::Show() {
  channels_.ClearFilter();
  channels_.Clear();
  zones_.Clear();

  uint32_t low = 0, high = 0;
  ChannelBandLimits(context_.radioType, low, high);
  addCbZoneEnabled_ = low <= CbLowestHz && high >= CbHighestHz;
  channelToReselect = 1;

  filterKinds_.fill(-1);
  int item = 0;
  for (int code = 0; code < static_cast<int>(ChannelFilterTexts.size()); ++code) {
    if (code == 2 || code == 3) continue;  // P25 channels are not edited here
    if (code == 1 && !context_.analogFeature) continue;
    filterKinds_[static_cast<size_t>(item++)] = code;
  }

  bandIndex_ = context_.bandBits == 0x20 ? 1 : context_.bandBits == 0x40 ? 2 : 3;

  // A lists area that cannot be read is not reported, and OK leaves it as
  // it is.
  int32_t position = 0;
  lists_ = std::make_unique<T_EELists>();
  listsRead_ = lists_->Read(image_, position, false);
  zoneModel_.ReadFromImage(image_);

  // The option bytes are kept as loaded so that storing changes only the
  // bits the editor owns.
  auto optionByte = [this](ImageField field) { return static_cast<uint8_t>(image::ReadField(image_, field, false)); };
  loadedByte35_ = optionByte(ImageField::ZoneOptions);
  loadedByte38_ = optionByte(ImageField::AudioOptions);
  loadedByte40_ = optionByte(ImageField::SystemOptions);
  loadedByte42_ = optionByte(ImageField::SubtoneOptions);
  options_.enableZones = image::FieldIn(ImageField::ZonesEnabled, loadedByte35_) != 0;
  options_.enableGlobalBusyLockout = image::FieldIn(ImageField::GlobalBusyLockout, loadedByte42_) != 0;
  options_.enableExtendedNames = image::FieldIn(ImageField::ExtendedNamesEnabled, loadedByte40_) != 0;

  InitChannelTemplates();
  channelModel_.ReadFromImage(image_, database_, false);

  LoadZoneRows(true);
  zones_.First();
  LoadChannelRows();
  ApplyChannelFilter(FilterItemOfKind(0));

  LoadOptions();
  longNamePromptArmed = true;
  pasteEnabled_ = false;  // the clipboard is not kept across showings
  ChannelClipboard = {};
}

void ZonesChannelsEditor::LoadOptions() {
  auto field = [this](ImageField id) { return static_cast<int>(image::ReadField(image_, id, false)); };
  auto bit35 = [this](ImageField id) { return image::FieldIn(id, loadedByte35_) != 0; };
  ZonesChannelsOptions& o = options_;
  const auto voting = static_cast<uint32_t>(field(ImageField::VotingOptions));
  o.revoteWhileBusy = image::FieldIn(ImageField::RevoteWhileBusy, voting) != 0;
  o.forceRevoteAfterPtt = image::FieldIn(ImageField::ForceRevoteAfterPtt, voting) != 0;
  o.pttOnHomeChannel = image::FieldIn(ImageField::PttOnHomeChannel, voting) != 0;
  o.scanRepeaterInput = image::FieldIn(ImageField::ScanRepeaterInput, voting) != 0;
  o.fastVoteThreshold = Clamp(field(ImageField::FastVoteThreshold), 0, 65);
  o.rssiLet = Clamp(field(ImageField::RssiLet), 0, 255);
  o.rssiChannelHoldTime = Clamp(field(ImageField::RssiChannelHoldTime), 0, 60);
  o.rssiChannelIgnoreTime = Clamp(field(ImageField::RssiChannelIgnoreTime), 0, 10);
  o.forcedRevoteTime = Clamp(field(ImageField::ForcedRevoteTime), 0, 30);
  const int expiry = field(ImageField::VoteExpiryTime);
  o.voteExpiryTime = expiry == 255 ? 0 : Clamp(expiry, 0, 30);
  o.macIgnoreTime = Clamp(field(ImageField::MacIgnoreTime), 0, 100);
  o.macHoldTime = Clamp(field(ImageField::MacHoldTime), 0, 255);
  o.enablePriorityScan = bit35(ImageField::PriorityScanEnabled);
  o.priScanTransmitOnHoldChannel = bit35(ImageField::PriScanTransmitOnHoldChannel);
  o.exitOnPriorityChannel = bit35(ImageField::ExitOnPriorityChannel);
  o.priorityCheckIntervalAnalogue = bit35(ImageField::PriorityCheckIntervalAnalogue);
  o.priorityCheckIntervalP25C = bit35(ImageField::PriorityCheckIntervalP25C);
  o.priorityCheckRate = Clamp(field(ImageField::PriorityCheckRate), 1, 63);
  const int interval = field(ImageField::PriorityCheckIntervalSeconds);
  o.priorityCheckIntervalAnalogueSeconds = (interval == 0 || interval > 60) ? 2 : interval;
  const int busy = field(ImageField::AnlBusyCheckTime);
  o.anlBusyCheckTimeMs = (busy < 100 || busy > 250) ? 100 : busy;
}

// ---------------------------------------------------------------- zone rows

bool ZonesChannelsEditor::IsValidPriorityChannel(int channel, int zone) const {
  if (static_cast<uint16_t>(channel) == 0xFFFF) return false;
  if (channelModel_.GetZone(channel) != zone) return false;
  uint16_t id = 0;
  if (channelModel_.GetType(channel, id) != ChTypeAnalog) return false;
  ch_analog_struct analog;
  channelModel_.GetAnalog(channel, analog);
  return !Bit(analog.flags, kChFlagHidden);
}

void ZonesChannelsEditor::LoadZoneRows(bool report) {
  zones_.DisableControls();
  zones_.Clear();
  for (int i = 0; i < ZoneRowCount; ++i) {
    zones_.Append();
    zones_.SetInt("ZoneNumber", i + 1);
    zones_.SetString("ZoneName", zoneModel_.GetName(i));
    zones_.SetBool("IsZoneEnabled", zoneModel_.IsEnabled(i));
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
  const int64_t remembered = zones_.RecordIdOfRow(zones_.CurrentRow());
  zones_.SetOrder("ZoneNumber");
  for (int k = 0; k < zones_.RowCount(); ++k) {
    zones_.GoTo(k);
    zoneModel_.SetName(k, zones_.GetString("ZoneName"));
    if (zones_.GetBool("IsZoneEnabled"))
      zoneModel_.Enable(k);
    else
      zoneModel_.Disable(k);
    const int64_t c = zones_.GetInt("ZonePriChannel");
    if (c <= 0) {
      zoneModel_.SetPriorityChannel(k, 0xFFFF);
    } else if (c <= ChannelCount && IsValidPriorityChannel(static_cast<int>(c - 1), k)) {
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
  for (int i = 0; i < ChannelCount; ++i) {
    channels_.Append();
    channels_.SetInt("Index", i + 1);
    uint16_t id = 0;
    const int type = channelModel_.GetType(i, id);
    if (type == ChTypeUnused || type == ChTypeGroupExtension || type == ChTypeEmpty) {
      channels_.SetInt("Type", type);
    } else if (type == ChTypeAnalog) {
      if (context_.analogFeature) {
        ch_analog_struct analog;
        channelModel_.GetAnalog(i, analog);
        FillAnalogRow(analog);
      }
    } else if (type == ChTypeGroup) {
      ch_group_struct group;
      channelModel_.GetGroup(i, group);
      FillGroupRow(group);
    }
  }
  channels_.Post();
  DataTable::Filter filter;
  if (FilterForKind(filterKind_, filter)) channels_.SetFilter(std::move(filter));
  LocateCurrentChannel();
  channels_.EnableControls();
}

void ZonesChannelsEditor::FillAnalogRow(const ch_analog_struct& c) {
  DataTable& t = channels_;
  if (t.GetState() == DataTable::State::Browse) t.Edit();
  t.SetInt("Type", ChTypeAnalog);
  t.SetInt("Zone", c.zone + 1);
  t.SetString("Name", c.name);
  t.SetFloat("TxFreq", c.txFrequency / 1000000.0);
  t.SetFloat("RxFreq", c.rxFrequency / 1000000.0);
  t.SetInt("TxSubtone", c.txSubtone);
  t.SetInt("RxSubtone", c.rxSubtone);
  for (const RowBit& b : AnalogRowBits) t.SetBool(b.field, Bit(RecordBits(c, b.byte), b.bit));
  t.SetInt("TxPower", (c.optionsA & TxPowerMask) >> TxPowerShift);
  t.Post();
}

void ZonesChannelsEditor::FillGroupRow(const ch_group_struct& g) {
  DataTable& t = channels_;
  if (t.GetState() == DataTable::State::Browse) t.Edit();
  t.SetInt("Type", ChTypeGroup);
  t.SetInt("Zone", g.zone + 1);
  t.SetString("Name", g.name);
  for (const RowBit& b : GroupRowBits)
    t.SetBool(b.field, Bit(b.byte == RecordByte::GroupOptions ? g.options : g.flags, b.bit));
  t.SetInt("ScanType", GroupScanTypeOf(g.options));
  int count = 0;
  for (int k = 0; k < GroupMemberCount; ++k) {
    const uint16_t m = g.members[static_cast<size_t>(k)];
    t.SetInt(MemberFieldName(k), m == NoChannel ? 0 : m + 1);
    if (m != NoChannel) ++count;
  }
  t.SetInt("ChCount", count);
  t.Post();
}

void ZonesChannelsEditor::ReadAnalogRow(ch_analog_struct& c) const {
  ResetAnalogChannel(c);
  TakeAnalogRow(c);
}

void ZonesChannelsEditor::TakeAnalogRow(ch_analog_struct& c) const {
  const DataTable& t = channels_;
  c.zone = static_cast<uint16_t>(t.GetInt("Zone") - 1);
  c.name = t.GetString("Name");
  for (const RowBit& b : AnalogRowBits) {
    const bool on = t.GetBool(b.field);
    if (b.byte == RecordByte::Flags)
      SetBit(c.flags, b.bit, on);
    else if (b.byte == RecordByte::OptionsA)
      SetBit(c.optionsA, b.bit, on);
    else
      SetBit(c.optionsB, b.bit, on);
  }
  c.optionsA =
      static_cast<uint8_t>((c.optionsA & ~TxPowerMask) | ((t.GetInt("TxPower") << TxPowerShift) & TxPowerMask));
  // Rounded to the nearest hertz: truncating the product of a binary
  // fraction such as 476.425 by a million gives 476424999 and would move
  // the stored frequency down by one 50 Hz unit on every store.
  auto hz = [](double mhz) {
    const double v = std::llround(std::max(0.0, mhz) * 1000000.0);
    return static_cast<uint32_t>(std::min(v, 4294967295.0));
  };
  c.txFrequency = hz(t.GetFloat("TxFreq"));
  c.rxFrequency = hz(t.GetFloat("RxFreq"));
  c.txSubtone = static_cast<int>(t.GetInt("TxSubtone"));
  c.rxSubtone = static_cast<int>(t.GetInt("RxSubtone"));
}

void ZonesChannelsEditor::ReadGroupRow(ch_group_struct& g) const {
  ResetGroupChannel(g);
  TakeGroupRow(g);
}

void ZonesChannelsEditor::TakeGroupRow(ch_group_struct& g) const {
  const DataTable& t = channels_;
  g.zone = static_cast<uint16_t>(t.GetInt("Zone") - 1);
  g.name = t.GetString("Name");
  for (const RowBit& b : GroupRowBits) {
    if (b.byte == RecordByte::GroupOptions)
      SetBit(g.options, b.bit, t.GetBool(b.field));
    else
      SetBit(g.flags, b.bit, t.GetBool(b.field));
  }
  SetGroupScanType(g.options, static_cast<int>(t.GetInt("ScanType")));
  for (int k = 0; k < GroupMemberCount; ++k) {
    const int64_t mac = t.GetInt(MemberFieldName(k));
    g.members[static_cast<size_t>(k)] = mac == 0 ? NoChannel : static_cast<uint16_t>(mac - 1);
  }
}

void ZonesChannelsEditor::StoreChannelRows() {
  channels_.Post();
  for (int row = 0; row < channels_.RowCount(); ++row) {
    channels_.GoTo(row);
    const int64_t n = channels_.GetInt("Index") - 1;
    const std::string ch = "ch=" + std::to_string(n);
    if (n < 0 || n >= ChannelCount) {
      // A row without a channel number has no record to go to either.
      Report(ch + " !! out of range !!");
      continue;
    }
    const int64_t type = channels_.GetInt("Type");
    if (type == ChTypeUnused || type == ChTypeGroupExtension || type == ChTypeEmpty) continue;
    // A record of the row's type is the starting point, so that storing
    // the rows keeps what they do not show (the id, the channel group id,
    // the other option bits); only a new record starts reset.
    uint16_t id = 0;
    const bool sameType = channelModel_.GetType(static_cast<int>(n), id) == type;
    if (type == ChTypeAnalog) {
      if (context_.analogFeatureProgrammer) {
        ch_analog_struct analog;
        if (sameType) {
          channelModel_.GetAnalog(static_cast<int>(n), analog);
          TakeAnalogRow(analog);
        } else {
          ReadAnalogRow(analog);
        }
        channelModel_.SetAnalog(static_cast<int>(n), analog);
      }
    } else if (type == ChTypeP25Conventional || type == ChTypeP25Trunked) {
      Report(ch + " is not supported by this software (P25).");
    } else if (type == ChTypeGroup) {
      ch_group_struct group;
      if (sameType) {
        channelModel_.GetGroup(static_cast<int>(n), group);
        TakeGroupRow(group);
      } else {
        ReadGroupRow(group);
      }
      channelModel_.SetGroup(static_cast<int>(n), group);
    } else {
      Report(ch + " !! bad type !! " + std::to_string(type));
    }
  }
}

void ZonesChannelsEditor::InitChannelTemplates() {
  ResetAnalogChannel(AnalogChannelTemplate);
  AnalogChannelTemplate.id = NoChannel;
  AnalogChannelTemplate.optionsB = 16;  // narrow band
  AnalogChannelTemplate.channelGroupId = 0xFFFF;
  ResetGroupChannel(GroupChannelTemplate);
  GroupChannelTemplate.id = NoChannel;
  GroupChannelTemplate.members.fill(NoChannel);
}

int ZonesChannelsEditor::HighestUsedChannel() const {
  for (int i = ChannelCount - 1; i >= 0; --i) {
    ch_record_struct record;
    channelModel_.GetRaw(i, record);
    if (record.type >= ChTypeAnalog && record.type <= ChTypeGroup) return i + 1;
  }
  return 0;
}

// ---------------------------------------------------------------- filters

int ZonesChannelsEditor::FilterKind(int item) const {
  return (item >= 0 && item < static_cast<int>(filterKinds_.size())) ? filterKinds_[static_cast<size_t>(item)] : -1;
}

int ZonesChannelsEditor::FilterItemOfKind(int code) const {
  for (size_t i = 0; i < filterKinds_.size(); ++i)
    if (filterKinds_[i] == code) return static_cast<int>(i);
  return -1;
}

int ZonesChannelsEditor::FilterItemCount() const {
  return static_cast<int>(std::count_if(filterKinds_.begin(), filterKinds_.end(), [](int k) { return k >= 0; }));
}

bool ZonesChannelsEditor::FilterForKind(int kind, DataTable::Filter& filter) const {
  const size_t type = static_cast<size_t>(channels_.FieldIndex("Type"));
  auto typeIn = [type](std::vector<int64_t> types) -> DataTable::Filter {
    return [type, types](const DataTable::Record& r) {
      return std::find(types.begin(), types.end(), DataTable::AsInt(r[type])) != types.end();
    };
  };
  switch (kind) {
    case 0:
      filter = context_.analogFeature ? typeIn({ChTypeAnalog, ChTypeGroup}) : typeIn({ChTypeGroup});
      return true;
    case 1:
      filter = typeIn({ChTypeAnalog});
      return true;
    case 4:
      filter = typeIn({ChTypeGroup});
      return true;
    case 5:
      filter = nullptr;
      return true;
    default:
      return false;
  }
}

void ZonesChannelsEditor::ApplyChannelFilter(int item) {
  DataTable::Filter filter;
  const int kind = FilterKind(item);
  if (FilterForKind(kind, filter)) {
    filterKind_ = kind;
    ViewOfFilterKind(kind, view_);
    channels_.SetFilter(std::move(filter));
  }
  LocateCurrentChannel();
}

void ZonesChannelsEditor::LocateCurrentChannel() {
  if (channels_.RowCount() == 0) return;
  channels_.Locate(channels_.FieldIndex("Index"), FieldValue(int64_t{channelToReselect}));
}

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
    if (DataTable::AsInt(r[fZone]) != zone || DataTable::AsInt(r[fType]) != ChTypeAnalog ||
        DataTable::AsBool(r[fHidden]))
      continue;
    view.Append();
    view.SetValue(view.FieldIndex("Index"), r[fIndex]);
    view.SetValue(view.FieldIndex("Name"), r[fName]);
    view.Post();
  }
  view.Locate(view.FieldIndex("Index"), FieldValue(zones_.GetInt("ZonePriChannel")));
  view.EnableControls();
}

// ---------------------------------------------------------------- long names and P25

std::vector<std::pair<int, std::string>> ZonesChannelsEditor::LongNameRows() {
  // Every row with a long name, whatever the grid's filter shows.
  channels_.Post();
  std::vector<std::pair<int, std::string>> rows;
  const size_t fIndex = static_cast<size_t>(channels_.FieldIndex("Index"));
  const size_t fLong = static_cast<size_t>(channels_.FieldIndex("IsLongName"));
  const size_t fName = static_cast<size_t>(channels_.FieldIndex("Name"));
  for (int i = 0; i < channels_.RecordCount(); ++i) {
    const DataTable::Record& r = channels_.RecordValues(i);
    if (DataTable::AsBool(r[fLong]))
      rows.emplace_back(static_cast<int>(DataTable::AsInt(r[fIndex])), DataTable::AsString(r[fName]));
  }
  return rows;
}

bool ZonesChannelsEditor::CheckLongNamesForTruncation() {
  const auto rows = LongNameRows();
  const size_t n = rows.size();
  if (n == 0) return false;
  const bool one = n == 1;
  const std::string limit = std::to_string(ExtendedNameLength);
  const std::string text = std::string("Warning: There ") + (one ? "is " : "are ") + std::to_string(n) + " channel" +
                           (one ? "" : "s") + " with extended names currently configured.  " +
                           (one ? "This" : "These") + " will be truncated to " + limit +
                           " characters when displayed on the radio if extended channel name support is left "
                           "disabled.\n\nDo you wish to permanently truncate " +
                           (one ? "this " : "these ") + "channel" + (one ? "" : "s") + " to " + limit + " characters?";
  const auto answer = platform::ShowMessage(text, "Truncate Extended Names?", platform::DialogIcon::Warning,
                                            platform::kButtonYes | platform::kButtonNo);
  if (answer == platform::DialogResult::Yes)
    TruncateLongNames();
  else
    longNamePromptArmed = false;
  return true;
}

void ZonesChannelsEditor::TruncateLongNames() {
  for (const auto& [index, name] : LongNameRows())
    channelModel_.SetName(index - 1, name.substr(0, static_cast<size_t>(ExtendedNameLength)));
  LoadChannelRows();
}

bool ZonesChannelsEditor::CheckP25ChannelLimit() const {
  const int count = channelModel_.CountP25Channels();
  if (count <= P25ChannelLimit) return true;
  platform::ShowMessage("Too many P25 channels (" + std::to_string(count) + ").\nMaximum of " +
                            std::to_string(P25ChannelLimit) + " P25 Conventional/Trunking channels is supported.",
                        "Error", platform::DialogIcon::Warning);
  return false;
}

// ---------------------------------------------------------------- OK

bool ZonesChannelsEditor::Ok() {
  channels_.Post();
  zones_.Post();
  if (!options_.enableExtendedNames && longNamePromptArmed) CheckLongNamesForTruncation();
  if (!CheckP25ChannelLimit()) return false;

  StoreZoneRows(true);
  if (zones_.RecordCount() != ZoneRowCount)
    Report(
        "Somehow we don't have 50 zones??"
        "?! (" +
        std::to_string(zones_.RecordCount()) + ")");

  zoneModel_.WriteToImage(image_);
  if (channelModel_.WriteToImage(image_, database_) == 0) {
    platform::ShowMessage("Unable to save channel data - insufficient space", "Save Channel Data",
                          platform::DialogIcon::Warning, platform::kButtonOk);
    return false;
  }
  channelModel_.WriteZoneChannelMaps(image_);
  if (!ConfirmZonesAndChannels()) {
    // The write left the group-extension records it made in the model;
    // the next OK makes its own, so these would stay behind as orphans.
    channelModel_.DropGroupExtensions();
    return false;
  }

  StoreOptions();
  WriteTableDirectory(image_, static_cast<uint16_t>(HighestUsedChannel()),
                      static_cast<uint16_t>(CountEnabledZones(zoneModel_)), false);
  // A layout too large leaves the area as it was.
  if (listsRead_) lists_->Write(image_, ListsFormatVersion, false);
  changed_ = true;
  return true;
}

bool ZonesChannelsEditor::ConfirmZonesAndChannels() {
  if (options_.enableZones) {
    std::string warning;
    int enabled = 0;
    for (int i = 0; i < ZoneRowCount; ++i) {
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

void ZonesChannelsEditor::StoreOptions() {
  const ZonesChannelsOptions& o = options_;
  auto setIn = [](uint8_t& byte, ImageField bit, bool on) { byte = image::WithField(bit, byte, on ? 1u : 0u); };
  setIn(loadedByte35_, ImageField::ZonesEnabled, o.enableZones);
  setIn(loadedByte42_, ImageField::GlobalBusyLockout, o.enableGlobalBusyLockout);
  setIn(loadedByte40_, ImageField::ExtendedNamesEnabled, o.enableExtendedNames);
  setIn(loadedByte35_, ImageField::PriorityScanEnabled, o.enablePriorityScan);
  setIn(loadedByte35_, ImageField::PriScanTransmitOnHoldChannel, o.priScanTransmitOnHoldChannel);
  setIn(loadedByte35_, ImageField::ExitOnPriorityChannel, o.exitOnPriorityChannel);
  setIn(loadedByte35_, ImageField::PriorityCheckIntervalAnalogue, o.priorityCheckIntervalAnalogue);
  auto store = [this](ImageField field, uint32_t value) { image::WriteField(image_, field, value, false); };
  store(ImageField::PriorityCheckRate, static_cast<uint32_t>(o.priorityCheckRate));
  store(ImageField::PriorityCheckIntervalSeconds, static_cast<uint32_t>(o.priorityCheckIntervalAnalogueSeconds));
  store(ImageField::AnlBusyCheckTime, static_cast<uint32_t>(o.anlBusyCheckTimeMs));
  // The voting word is written whole: the bits the editor does not show are
  // cleared.
  uint16_t voting = 0;
  voting = image::WithField(ImageField::RevoteWhileBusy, voting, o.revoteWhileBusy);
  voting = image::WithField(ImageField::ForceRevoteAfterPtt, voting, o.forceRevoteAfterPtt);
  voting = image::WithField(ImageField::PttOnHomeChannel, voting, o.pttOnHomeChannel);
  voting = image::WithField(ImageField::ScanRepeaterInput, voting, o.scanRepeaterInput);
  store(ImageField::VotingOptions, voting);
  const std::pair<ImageField, int> bytes[] = {
      {ImageField::FastVoteThreshold, o.fastVoteThreshold},
      {ImageField::RssiLet, o.rssiLet},
      {ImageField::RssiChannelHoldTime, o.rssiChannelHoldTime},
      {ImageField::RssiChannelIgnoreTime, o.rssiChannelIgnoreTime},
      {ImageField::ForcedRevoteTime, o.forcedRevoteTime},
      {ImageField::VoteExpiryTime, o.voteExpiryTime},
      {ImageField::MacIgnoreTime, o.macIgnoreTime},
      {ImageField::MacHoldTime, o.macHoldTime},
  };
  for (auto [field, value] : bytes) store(field, static_cast<uint32_t>(value));

  store(ImageField::ZoneOptions, loadedByte35_);
  store(ImageField::AudioOptions, loadedByte38_);
  store(ImageField::SystemOptions, loadedByte40_);
  store(ImageField::SubtoneOptions, loadedByte42_);
}

}  // namespace editors
