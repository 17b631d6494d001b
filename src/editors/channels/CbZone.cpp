/*
 * Adds an Australian CB zone to the zones-and-channels editor. It finds a free zone row and a run
 * of 80 consecutive free channel records, then names and enables that zone row. It then writes the
 * 80 channel rows and pushes both tables into the editor's models. The channel list is built once
 * from channel numbers by MakeCbChannel. Both searches run before any row is written, so a missing
 * zone or channel run leaves the tables as they were.
 */
#include "editors/channels/CbZone.h"

#include <cstdio>

#include "editors/channels/ChannelLookups.h"
#include "editors/channels/ZonesChannelsEditor.h"
#include "image/ChData.h"
#include "platform/Dialogs.h"
#include "platform/LongCursor.h"

namespace editors {

namespace {

constexpr const char* kCaption = "Add Australian CB Zone";
constexpr uint32_t kRepeaterOffsetHz = 750000;

void Warn(const std::string& text) { platform::ShowMessage(text, kCaption, platform::DialogIcon::Warning); }

// n runs 1..80. Names are CBT22/CBT23, RXO61..RXO63, CBR for repeater channels and CB- for the
// rest, and %.2u pads the number to two digits, e.g. "CB-09".
CbChannel MakeCbChannel(int n) {
  // Repeater channels 1..8 and 41..48 transmit 750 kHz above their receive frequency and get
  // talkaround.
  const bool repeater = (n >= 1 && n <= 8) || (n >= 41 && n <= 48);
  const bool rxOnly = n == 22 || n == 23 || (n >= 61 && n <= 63);
  char name[16];
  if (n == 22 || n == 23)
    std::snprintf(name, sizeof name, "CBT%.2u", static_cast<unsigned>(n));
  else if (n >= 61 && n <= 63)
    std::snprintf(name, sizeof name, "RXO%.2u", static_cast<unsigned>(n));
  else
    std::snprintf(name, sizeof name, "CB%c%.2u", repeater ? 'R' : '-', static_cast<unsigned>(n));
  // The second block of 40 lies 12.5 kHz above the first one's raster.
  const uint32_t rx =
      n <= 40 ? 476400000u + 25000u * static_cast<uint32_t>(n) : 476412500u + 25000u * static_cast<uint32_t>(n - 40);
  // Channel 1 receives 476425000 and transmits 477175000, channel 40 receives 477400000, channel
  // 41 receives 476437500 and channel 80 receives 477412500.
  CbChannel c;
  c.name = name;
  c.rxHz = rx;
  c.txHz = repeater ? rx + kRepeaterOffsetHz : rx;
  c.talkaround = repeater;
  c.rxOnly = rxOnly;
  // 5 and 35 are the emergency and the repeater-emergency channels.
  c.selcallDisabled = n == 5 || n == 35 || (n >= 61 && n <= 63);
  return c;
}

// Zone numbers in the table are 1-based while IsZoneUsed takes a zero-based index, hence number -
// 1 after the range check.
bool IsFreeZoneRow(ZonesChannelsEditor& editor, int64_t number, const std::string& name, bool enabled) {
  return !enabled && name.empty() && number > 0 && number <= ZonesChannelsEditor::kZoneRowCount &&
         !editor.Channels().IsZoneUsed(static_cast<int>(number - 1));
}

}  // namespace

// The lambda builds the list on the first call; later calls return the same vector.
const std::vector<CbChannel>& AustralianCbChannels() {
  static const std::vector<CbChannel> kChannels = [] {
    std::vector<CbChannel> c;
    for (int n = 1; n <= kCbChannelCount; ++n) c.push_back(MakeCbChannel(n));
    return c;
  }();
  return kChannels;
}

// With free records 3, 4 and 5 and length 3: start 3, run 1; next 4 makes run 2; next 5 makes run
// 3; the next pass returns 4, the 1-based number of record 3.
int FindFreeChannelRun(const image::ChData& channels, int length) {
  int start = channels.FindFirstFree();
  int previous = start;
  // With no free record, run is 0, the loop is skipped and the result is 0.
  int run = start < 0 ? 0 : 1;
  // FindNextFree ends with -1, so the search cannot go round.
  while (start >= 0) {
    // The length is checked at the top of the loop, so a run completed by the last free record is
    // reported before FindNextFree returns -1.
    if (run >= length) return start + 1;
    const int next = channels.FindNextFree(previous);
    if (next < 0) break;
    if (next == previous + 1) {
      ++run;
    } else {
      start = next;
      run = 1;
    }
    previous = next;
  }
  return 0;
}

int FindFreeCbZone(ZonesChannelsEditor& editor) {
  DataTable& zones = editor.ZoneRows();
  // Post commits a pending row edit so the values read below are current.
  zones.Post();
  // The selected zone row wins when it is free.
  if (zones.CurrentRow() >= 0) {
    const int64_t number = zones.GetInt("ZoneNumber");
    if (IsFreeZoneRow(editor, number, zones.GetString("ZoneName"), zones.GetBool("IsZoneEnabled")))
      return static_cast<int>(number);
  }
  const int fNumber = zones.FieldIndex("ZoneNumber"), fName = zones.FieldIndex("ZoneName");
  const int fEnabled = zones.FieldIndex("IsZoneEnabled");
  // Scans raw values with ValueAt, so the current row does not move.
  for (int row = 0; row < zones.RowCount(); ++row) {
    const int64_t number = DataTable::AsInt(zones.ValueAt(row, fNumber));
    if (IsFreeZoneRow(editor, number, DataTable::AsString(zones.ValueAt(row, fName)),
                      DataTable::AsBool(zones.ValueAt(row, fEnabled))))
      return static_cast<int>(number);
  }
  return 0;
}

bool SetCbZoneRow(ZonesChannelsEditor& editor, int zoneNumber) {
  DataTable& zones = editor.ZoneRows();
  // Controls stay off while Locate moves the current row, and they are switched back on whether or
  // not the row was found.
  zones.DisableControls();
  const bool found = zones.Locate(zones.FieldIndex("ZoneNumber"), FieldValue(int64_t{zoneNumber}));
  if (found) {
    zones.Edit();
    zones.SetString("ZoneName", "CB");
    zones.SetBool("IsZoneEnabled", true);
    zones.SetInt("ZonePriChannel", 0);
    zones.Post();
  }
  zones.EnableControls();
  return found;
}

void AddCbChannels(ZonesChannelsEditor& editor, int firstNumber, int zoneNumber) {
  DataTable& rows = editor.ChannelRows();
  // Commits any pending channel edit before rows are located and rewritten.
  rows.Post();
  rows.DisableControls();
  // Every row, whatever the filter shows: the zone's channels are stored
  // whichever kind of channel the grid lists (the rebuild below puts the
  // filter back).
  rows.ClearFilter();
  const int fIndex = rows.FieldIndex("Index");
  const auto& channels = AustralianCbChannels();
  for (int k = 0; k < kCbChannelCount; ++k) {
    const CbChannel& c = channels[static_cast<size_t>(k)];
    const int64_t number = firstNumber + k;
    // An existing row for the record number is rewritten in place; otherwise a row is appended
    // with that Index. Numbers are 1-based, as FindFreeChannelRun returns them.
    if (rows.Locate(fIndex, FieldValue(number))) {
      rows.Edit();
    } else {
      rows.Append();
      rows.SetInt("Index", number);
    }
    rows.SetInt("Type", image::ChTypeAnalog);
    rows.SetInt("Zone", zoneNumber);
    rows.SetString("Name", c.name);
    rows.SetBool("Hidden", false);
    // Frequencies are stored in the grid as MHz floats: 476425000 Hz becomes 476.425.
    rows.SetFloat("TxFreq", c.txHz / 1000000.0);
    rows.SetFloat("RxFreq", c.rxHz / 1000000.0);
    rows.SetInt("TxSubtone", 0);
    rows.SetInt("RxSubtone", 0);
    rows.SetBool("Scan", true);
    // Every CB channel is narrow band, in zone scan and has the squelch switch on.
    rows.SetBool("NB", true);
    rows.SetBool("SqlSw", true);
    rows.SetBool("Qmem", false);
    rows.SetBool("Talkaround", c.talkaround);
    rows.SetBool("TalkaroundState", c.talkaround);
    rows.SetBool("BusyLockout", false);
    rows.SetBool("RxOnly", c.rxOnly);
    rows.SetBool("SelcallDisabled", c.selcallDisabled);
    rows.SetBool("DigiSelcall", false);
    // The power item is the one for 5 W.
    rows.SetInt("TxPower", PowerIndexOfValue(kCbTxPowerWatts));
    rows.Post();
  }
  rows.First();
  // Writes all rows into the channel model while controls are off; LoadChannelRows then rebuilds
  // the rows from the model.
  editor.StoreChannelRows();
  rows.EnableControls();
  editor.LoadChannelRows();
}

bool AddAustralianCbZone(ZonesChannelsEditor& editor) {
  // Shows the busy cursor for the whole call.
  platform::LongCursor busy;
  const int zone = FindFreeCbZone(editor);
  if (zone == 0) {
    Warn(
        "No free zones found.\nTo make a free zone clear a zone's name, disable the zone and remove all channels from "
        "the zone.");
    return false;
  }
  const int first = FindFreeChannelRun(editor.Channels(), kCbChannelCount);
  if (first == 0) {
    Warn("Not enough free channels.\nTo add an Australian CB Zone there must be a block of at least " +
         std::to_string(kCbChannelCount) + " free channels in a row.");
    return false;
  }
  if (!SetCbZoneRow(editor, zone)) {
    Warn("Failed adding zone.\nAn internal error prevented the zone from being added.");
    return false;
  }
  // The zone row goes into the zone model before the channel rows are written.
  editor.StoreZoneRows(false);
  AddCbChannels(editor, first, zone);
  return true;
}

}  // namespace editors
