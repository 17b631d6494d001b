/*
 * Imports and exports the editor's zone rows and its analog or group channel rows as CSV files.
 * Each operation asks the dialog layer for a path, declares a formats::TCSVobj from a fixed column
 * layout, and then either reads and checks the file row by row into the editor's DataTables or
 * fills the table from those tables and writes it. Channel imports share ImportChannels: the
 * number and zone are checked here, a per-type callback checks the rest and fills the row in edit,
 * and after the last row the rows are stored into the channel model and rebuilt from it. Skipped
 * rows and warnings collect in one notes string, shown with the file's own warnings in a single
 * box.
 */
#include "editors/channels/ZonesChannelsCsv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "editors/channels/ChannelLookups.h"
#include "editors/channels/SubtoneText.h"
#include "editors/channels/ZonesChannelsEditor.h"
#include "formats/ImportReport.h"
#include "formats/LocaleFreeNumbers.h"
#include "image/ChannelUtils.h"
#include "platform/Dialogs.h"
#include "platform/LongCursor.h"

namespace editors {

namespace {

using formats::CsvColumnDef;
using formats::kCsvDouble;
using formats::kCsvInteger;
using formats::kCsvString;

// The zone and channel filters differ only in their description text; both select *.csv.
constexpr const char* kZoneFilter = "CSV (comma separated variables)|*.csv";
constexpr const char* kChannelFilter = "CSV Files|*.csv";
// The group layout has eight fixed columns (Index through DispNameWhileHolding), so CHAN001 is
// column 8 and member k is column 8 + k.
constexpr int kFirstMemberColumn = 8;
// A record holds a frequency as 24 bits of 50 Hz units.
constexpr double kFrequencyLimitHz = 16777216.0 * 50.0;

// def{} zeroes the name buffer and at most its size minus one characters are copied, so the name
// always ends in a zero; a longer name is cut short.
CsvColumnDef Column(std::string_view name, int32_t type) {
  CsvColumnDef def{};
  name.copy(def.name, sizeof def.name - 1);
  def.type = type;
  return def;
}

// Analog columns 8..17: the check-box fields, in column order.
constexpr int kAnalogFlagColumn = 8;
// Column 8 (AddtoZoneScan) feeds "Scan" and column 11 (QuietMem) feeds "Qmem"; the other file
// names differ from the field names too, so the two lists are paired only by position. The ten
// entries take columns 8..17, which leaves TxPower at 18.
constexpr const char* kAnalogFlagFields[] = {
    "Scan",        "NB",     "SqlSw",           "Qmem",       "Talkaround", "TalkaroundState",
    "BusyLockout", "RxOnly", "SelcallDisabled", "DigiSelcall"};

// The reference points at a column vector that lives in a function-local static, which keeps it
// valid for as long as the Layout is used.
struct Layout {
  const std::vector<CsvColumnDef>& columns;
  const char* listName;  // in the "Error: Importing ..." captions
};

// The column count is set before each column is named; every caller declares the columns before
// reading the file or setting the row count.
void Declare(formats::TCSVobj& table, const std::vector<CsvColumnDef>& columns) {
  table.SetColumnCount(static_cast<uint16_t>(columns.size()));
  for (size_t k = 0; k < columns.size(); ++k)
    table.SetColumn(static_cast<uint16_t>(k), columns[k].name, columns[k].type);
}

// The zone dialogs pass an empty title; the channel dialogs pass their own.
platform::FileRequest Request(const char* title, const char* name, const char* filter) {
  platform::FileRequest request;
  request.title = title;
  request.filter = filter;
  request.defaultName = name;
  request.defaultExt = "csv";
  return request;
}

// Reads the chosen file; false (after the error box) when it cannot be
// taken. The file's warnings are kept for the box after the rows.
bool ReadTable(formats::TCSVobj& table, const std::string& path, const Layout& layout) {
  Declare(table, layout.columns);
  const int result = table.ReadFile(path);
  // A file read with warnings is still taken; its warning text stays in the table until
  // ReportImportNotes shows it after the rows.
  if (result == formats::kCsvOk || result == formats::kCsvOkWithWarnings) return true;
  formats::ReportImportRead(result, table.GetErrorText(), layout.listName);
  return false;
}

// The file's warnings and the rows' own notes in one box.
void ReportImportNotes(const formats::TCSVobj& table, const std::string& notes, const Layout& layout) {
  const std::string text = table.GetErrorText() + notes;
  // The box kind follows the combined text: with no text at all it is reported as a plain success,
  // otherwise as a success with warnings.
  formats::ReportImportRead(text.empty() ? formats::kCsvOk : formats::kCsvOkWithWarnings, text, layout.listName);
}

// The value starts at 0 and GetInt's result is not checked, so the caller gets whatever GetInt
// leaves there; a number or zone of 0 then fails the range checks below.
int32_t Int(const formats::TCSVobj& table, uint16_t row, int column) {
  int32_t value = 0;
  table.GetInt(row, static_cast<uint16_t>(column), value);
  return value;
}

double Double(const formats::TCSVobj& table, uint16_t row, int column) {
  double value = 0;
  table.GetDouble(row, static_cast<uint16_t>(column), value);
  return value;
}

std::string Text(const formats::TCSVobj& table, uint16_t row, int column) {
  std::string value;
  table.GetString(row, static_cast<uint16_t>(column), value);
  return value;
}

// Hertz to MHz before formatting: 476412500 Hz becomes 476.4125.
std::string MHzText(double hz) { return formats::FormatFixed6(hz / 1000000.0); }

// Each note ends in CRLF, so notes appended one after another read one per line in the box.
std::string Ignoring(const std::string& what) { return what + ". Ignoring row.\r\n"; }

// Zones and channels are numbered from 1 in the file and in the rows; the models count from 0.
bool IsZoneNumber(int64_t zone) { return zone >= 1 && zone <= ZonesChannelsEditor::kZoneRowCount; }
bool IsChannelNumber(int64_t number) { return number >= 1 && number <= ZonesChannelsEditor::kChannelCount; }
// A member slot or a priority channel: a channel number, or 0 for none.
bool IsChannelOrNone(int64_t number) { return number == 0 || IsChannelNumber(number); }

// The checks every channel row passes before it changes anything: its
// number and its zone. Answers the reason it cannot be taken, or "".
std::string CheckChannelRow(const formats::TCSVobj& table, uint16_t r, const std::string& channel) {
  // The channel number is read from column 0 and the zone from column 2, the same columns in the
  // analog and the group layout.
  const int32_t number = Int(table, r, 0);
  if (!IsChannelNumber(number))
    return Ignoring("Channel " + std::to_string(number) + " is not a channel number (1.." +
                    std::to_string(ZonesChannelsEditor::kChannelCount) + ")");
  const int32_t zone = Int(table, r, 2);
  if (!IsZoneNumber(zone))
    return Ignoring(channel + ": zone " + std::to_string(zone) + " is not a zone number (1.." +
                    std::to_string(ZonesChannelsEditor::kZoneRowCount) + ")");
  return {};
}

// The row of the file row's channel number among the rows the filter
// shows, in edit (a new row of `type` when there is none), with the fields
// every channel type has taken from the file.
void EditChannelRow(DataTable& rows, const formats::TCSVobj& table, uint16_t r, int type) {
  const int32_t number = Int(table, r, 0);
  // Locate searches only the rows the filter shows. A found row is put in edit and keeps its Type;
  // only a newly appended row gets its Index and the given Type.
  if (rows.Locate(rows.FieldIndex("Index"), FieldValue(int64_t{number}))) {
    rows.Edit();
  } else {
    rows.Append();
    rows.SetInt("Index", number);
    rows.SetInt("Type", type);
  }
  rows.SetInt("Zone", Int(table, r, 2));
  rows.SetString("Name", Text(table, r, 1));
  // Any nonzero value in column 3 marks the channel hidden.
  rows.SetBool("Hidden", Int(table, r, 3) != 0);
}

// After the last row: the channel table takes the rows and the rows are
// rebuilt from it, which drops what the table cannot hold.
void StoreAndReload(ZonesChannelsEditor& editor) {
  DataTable& rows = editor.ChannelRows();
  // Post first, so the row left in edit is part of what StoreChannelRows walks; LoadChannelRows
  // then rebuilds every row from the channel model.
  rows.Post();
  rows.First();
  editor.StoreChannelRows();
  editor.LoadChannelRows();
}

// One static Layout per import or export, each bound to the matching column function and to the
// list name used in error captions.
const Layout& ZonesLayout() {
  static const Layout kLayout{ZonesCsvColumns(), "Zones"};
  return kLayout;
}
const Layout& AnalogLayout() {
  static const Layout kLayout{AnalogChannelsCsvColumns(), "Analog channels"};
  return kLayout;
}
const Layout& GroupLayout() {
  static const Layout kLayout{GroupChannelsCsvColumns(), "Group channels"};
  return kLayout;
}

// Channel rows of one type in channel-number order, whatever the grid's
// filter shows: the records' indexes.
std::vector<int> RecordsOfType(const DataTable& rows, int type) {
  // Reads the raw records, not the filtered view, so rows the grid hides are exported too;
  // stable_sort keeps the record order for equal indexes.
  const size_t fIndex = static_cast<size_t>(rows.FieldIndex("Index"));
  const size_t fType = static_cast<size_t>(rows.FieldIndex("Type"));
  std::vector<int> records;
  for (int i = 0; i < rows.RecordCount(); ++i)
    if (DataTable::AsInt(rows.RecordValues(i)[fType]) == type) records.push_back(i);
  std::stable_sort(records.begin(), records.end(), [&rows, fIndex](int a, int b) {
    return DataTable::AsInt(rows.RecordValues(a)[fIndex]) < DataTable::AsInt(rows.RecordValues(b)[fIndex]);
  });
  return records;
}

// Fills the table with one row per channel record of the layout's type
// and writes the file; the result is reported as every CSV write is.
template <typename FillRow>
void ExportChannels(ZonesChannelsEditor& editor, const platform::FileRequest& request, const Layout& layout, int type,
                    FillRow fill) {
  const auto path = platform::CurrentDialogs().SaveFile(request);
  // A cancelled dialog returns before the rows are touched.
  if (!path) return;
  platform::LongCursor busy;
  DataTable& rows = editor.ChannelRows();
  // The file lists the channels by number; the rows are not ordered for
  // it, since an order left in force would sort the table again on every
  // row a later rebuild appends.
  rows.Post();
  formats::TCSVobj table;
  Declare(table, layout.columns);
  const std::vector<int> records = RecordsOfType(rows, type);
  // The file is capped at kCsvMaxRows rows; records past the cap are not written.
  table.SetRowCount(static_cast<uint16_t>(std::min<size_t>(records.size(), formats::kCsvMaxRows)));
  for (uint16_t r = 0; r < table.GetRowCount(); ++r) {
    const DataTable::Record& record = rows.RecordValues(records[r]);
    // Looks up each field by name in the record, so the fill callback does not depend on the field
    // order of the rows.
    auto value = [&rows, &record](const char* field) -> const FieldValue& {
      return record[static_cast<size_t>(rows.FieldIndex(field))];
    };
    // The row values are 64-bit; the CSV cell takes 32 bits.
    auto setInt = [&table, r](int column, int64_t v) {
      table.SetInt(r, static_cast<uint16_t>(column), static_cast<int32_t>(v));
    };
    setInt(0, DataTable::AsInt(value("Index")));
    table.SetString(r, 1, DataTable::AsString(value("Name")));
    setInt(2, DataTable::AsInt(value("Zone")));
    setInt(3, DataTable::AsBool(value("Hidden")) ? 1 : 0);
    // Columns 0..3 are the same in both channel layouts; the callback fills column 4 onwards.
    fill(table, r, value, setInt);
  }
  // WriteFile's result goes straight to the report, success or failure.
  formats::ReportCsvWrite(table.WriteFile(*path));
}

// Reads the chosen file into the channel rows: each row whose number and
// zone pass is handed to `take`, which checks the rest, adds its notes and
// answers whether it filled the row in edit (then posted here). The rows
// are stored and rebuilt after the last, and the notes shown in one box.
template <typename TakeRow>
bool ImportChannels(ZonesChannelsEditor& editor, const platform::FileRequest& request, const Layout& layout,
                    TakeRow take) {
  const auto path = platform::CurrentDialogs().OpenFile(request);
  if (!path) return false;
  platform::LongCursor busy;
  formats::TCSVobj table;
  // A file that cannot be read has already had its error box; the rows are untouched.
  if (!ReadTable(table, *path, layout)) return false;

  DataTable& rows = editor.ChannelRows();
  rows.Post();
  // Controls stay disabled for the whole loop and are enabled again before the store and rebuild.
  rows.DisableControls();
  std::string notes;
  for (uint16_t r = 0; r < table.GetRowCount(); ++r) {
    const std::string channel = "Channel " + std::to_string(Int(table, r, 0));
    // A failed number or zone check only adds its note; the callback is not called and no row is
    // edited.
    if (std::string reason = CheckChannelRow(table, r, channel); !reason.empty()) {
      notes += reason;
      continue;
    }
    // A callback that answers false has not called EditChannelRow, so there is no edit to post.
    if (take(table, r, channel, rows, notes)) rows.Post();
  }
  rows.EnableControls();
  // The rows are stored and rebuilt even when every row was skipped.
  StoreAndReload(editor);
  ReportImportNotes(table, notes, layout);
  return true;
}

}  // namespace

// ---------------------------------------------------------------- layouts

const std::vector<CsvColumnDef>& ZonesCsvColumns() {
  static const std::vector<CsvColumnDef> kColumns = {Column("Zone", kCsvInteger), Column("Name", kCsvString),
                                                     Column("Enabled", kCsvInteger), Column("PriChannel", kCsvInteger)};
  return kColumns;
}

const std::vector<CsvColumnDef>& AnalogChannelsCsvColumns() {
  static const std::vector<CsvColumnDef> kColumns = {
      Column("Index", kCsvInteger),          Column("Name", kCsvString),
      Column("Zone", kCsvInteger),           Column("Hidden", kCsvInteger),
      Column("TxFreq", kCsvDouble),          Column("RxFreq", kCsvDouble),
      Column("TxSubtone", kCsvInteger),      Column("RxSubtone", kCsvInteger),
      Column("AddtoZoneScan", kCsvInteger),  Column("NB", kCsvInteger),
      Column("SqlSw", kCsvInteger),          Column("QuietMem", kCsvInteger),
      Column("Talkaround", kCsvInteger),     Column("TalkaroundState", kCsvInteger),
      Column("BusyLockout", kCsvInteger),    Column("RxOnly", kCsvInteger),
      Column("SecallDisabled", kCsvInteger), Column("EnDigSelcall", kCsvInteger),
      Column("TxPower", kCsvInteger),
  };
  return kColumns;
}

const std::vector<CsvColumnDef>& GroupChannelsCsvColumns() {
  // Built by an immediately invoked lambda, because the member columns are generated in a loop.
  static const std::vector<CsvColumnDef> kColumns = [] {
    std::vector<CsvColumnDef> c = {
        Column("Index", kCsvInteger),         Column("Name", kCsvString),
        Column("Zone", kCsvInteger),          Column("Hidden", kCsvInteger),
        Column("ScanType", kCsvString),       Column("AddtoZoneScan", kCsvInteger),
        Column("RSSIUsesCTCSS", kCsvInteger), Column("DispNameWhileHolding", kCsvInteger),
    };
    for (int k = 1; k <= image::kGroupMemberCount; ++k) {
      char name[8];
      // "CHAN%03d" gives seven characters, e.g. k = 1 gives "CHAN001", which fits the eight-byte
      // buffer with its terminator.
      std::snprintf(name, sizeof name, "CHAN%03d", k);
      c.push_back(Column(name, kCsvInteger));
    }
    return c;
  }();
  return kColumns;
}

// ---------------------------------------------------------------- zones

void ImportZonesCsv(ZonesChannelsEditor& editor) {
  const auto path = platform::CurrentDialogs().OpenFile(Request("", "importZones.csv", kZoneFilter));
  if (!path) return;
  platform::LongCursor busy;
  formats::TCSVobj table;
  // The zone rows are not touched when the file cannot be read.
  if (!ReadTable(table, *path, ZonesLayout())) return;

  DataTable& zones = editor.ZoneRows();
  zones.Post();
  zones.DisableControls();
  std::string notes;
  for (uint16_t r = 0; r < table.GetRowCount(); ++r) {
    const int32_t number = Int(table, r, 0);
    // The priority channel is column 3, as a 1-based channel number with 0 for none.
    const int32_t priority = Int(table, r, 3);
    const std::string zone = "Zone " + std::to_string(number);
    if (!IsZoneNumber(number)) {
      notes += Ignoring(zone + " is not a zone number (1.." + std::to_string(ZonesChannelsEditor::kZoneRowCount) + ")");
      continue;
    }
    if (!IsChannelOrNone(priority)) {
      notes += Ignoring(zone + ": priority channel " + std::to_string(priority) + " is not a channel number (0.." +
                        std::to_string(ZonesChannelsEditor::kChannelCount) + ")");
      continue;
    }
    // A zone number in range but with no matching row is passed over without a note.
    if (!zones.Locate(zones.FieldIndex("ZoneNumber"), FieldValue(int64_t{number}))) continue;
    zones.Edit();
    zones.SetString("ZoneName", Text(table, r, 1));
    zones.SetBool("IsZoneEnabled", Int(table, r, 2) != 0);
    // The file's number is stored as it is; StoreZoneRows checks it against the channels on OK and
    // clears it if it is not a valid priority channel.
    zones.SetInt("ZonePriChannel", priority);
    zones.Post();
  }
  // Leaves the first zone current after the import.
  zones.First();
  zones.EnableControls();
  ReportImportNotes(table, notes, ZonesLayout());
}

void ExportZonesCsv(ZonesChannelsEditor& editor) {
  const auto path = platform::CurrentDialogs().SaveFile(Request("", "exportZones.csv", kZoneFilter));
  if (!path) return;
  platform::LongCursor busy;
  DataTable& zones = editor.ZoneRows();
  zones.Post();
  zones.DisableControls();
  // With the order set, ValueAt(r, …) reads row r in zone-number order, so the file lists zones 1
  // upwards.
  zones.SetOrder("ZoneNumber");  // the current row stays current
  formats::TCSVobj table;
  Declare(table, ZonesCsvColumns());
  // One CSV row per zone row.
  table.SetRowCount(static_cast<uint16_t>(zones.RowCount()));
  const int fNumber = zones.FieldIndex("ZoneNumber"), fName = zones.FieldIndex("ZoneName");
  const int fEnabled = zones.FieldIndex("IsZoneEnabled"), fPriority = zones.FieldIndex("ZonePriChannel");
  for (uint16_t r = 0; r < table.GetRowCount(); ++r) {
    table.SetInt(r, 0, static_cast<int32_t>(DataTable::AsInt(zones.ValueAt(r, fNumber))));
    table.SetString(r, 1, DataTable::AsString(zones.ValueAt(r, fName)));
    table.SetInt(r, 2, DataTable::AsBool(zones.ValueAt(r, fEnabled)) ? 1 : 0);
    table.SetInt(r, 3, static_cast<int32_t>(DataTable::AsInt(zones.ValueAt(r, fPriority))));
  }
  // Controls are enabled again before the file is written, so a failed write leaves the grid
  // usable.
  zones.EnableControls();
  // A zone export that fails says so, as the channel exports do.
  formats::ReportCsvWrite(table.WriteFile(*path));
}

// ---------------------------------------------------------------- channels

bool ImportChannelsCsv(ZonesChannelsEditor& editor, int filterKind) {
  // Nothing is read unless the user answers OK to the overwrite warning.
  if (platform::ShowMessage("Warning:  Importing channel data will overwrite existing channels\n\nProceed anyway?",
                            "Channel import", platform::DialogIcon::Warning,
                            platform::kButtonOk | platform::kButtonCancel) != platform::DialogResult::Ok)
    return false;
  bool imported = false;
  // Kind 1 is analog and kind 4 is group; any other kind leaves imported false and returns without
  // the follow-up checks.
  if (filterKind == 1)
    imported = ImportAnalogChannelsCsv(editor);
  else if (filterKind == 4)
    imported = ImportGroupChannelsCsv(editor);
  if (!imported) return false;
  // The long-names offer runs only while extended names are off.
  if (!editor.Options().enableExtendedNames) editor.LongNames().CheckLongNamesForEnabling();
  editor.CheckP25ChannelLimit();
  return true;
}

bool ImportAnalogChannelsCsv(ZonesChannelsEditor& editor) {
  uint32_t bandLow = 0, bandHigh = 0;
  image::ChannelBandLimits(editor.Context().radioType, bandLow, bandHigh);
  // The band text is built once, for the out-of-band notes below.
  const std::string band = MHzText(bandLow) + ".." + MHzText(bandHigh) + " MHz";
  return ImportChannels(
      editor, Request("Import Analog channels from CSV file", "importAnlg.csv", kChannelFilter), AnalogLayout(),
      [&](const formats::TCSVobj& table, uint16_t r, const std::string& channel, DataTable& rows, std::string& notes) {
        std::string skip;
        const char* names[] = {"transmit", "receive"};
        double hz[2] = {};
        // The loop stops at the first frequency that cannot be stored; the value is rounded to
        // whole hertz, e.g. 476.4125 MHz gives 476412500 Hz.
        for (int k = 0; k < 2 && skip.empty(); ++k) {
          const double mhz = Double(table, r, 4 + k);
          hz[k] = std::round(mhz * 1000000.0);
          if (hz[k] < 0 || hz[k] >= kFrequencyLimitHz)
            skip = Ignoring(channel + ": " + names[k] + " frequency " + formats::FormatFixed6(mhz) +
                            " MHz cannot be stored");
        }
        // Valid subtone codes run from 0 to kSubtoneCodeCount − 1; this loop runs only when both
        // frequencies passed.
        for (int k = 0; k < 2 && skip.empty(); ++k) {
          const int32_t code = Int(table, r, 6 + k);
          if (code < 0 || code >= kSubtoneCodeCount)
            skip = Ignoring(channel + ": " + (k == 0 ? "Tx" : "Rx") + " subtone " + std::to_string(code) +
                            " is not a subtone code (0.." + std::to_string(kSubtoneCodeCount - 1) + ")");
        }
        // Every check that skips the row comes before EditChannelRow, so a skipped row leaves the
        // table untouched.
        if (!skip.empty()) {
          notes += skip;
          return false;
        }
        // A frequency outside the radio's band is only noted; the row is still taken.
        for (int k = 0; k < 2; ++k) {
          if (hz[k] < bandLow || hz[k] > bandHigh)
            notes += channel + ": " + names[k] + " frequency " + MHzText(hz[k]) + " MHz is outside the radio's band (" +
                     band + "); kept.\r\n";
        }
        const int32_t watts = Int(table, r, 18);
        // The note names the power that is actually stored: the wattage of the index
        // PowerIndexOfValue picks for the file's value.
        if (!IsPowerLevelValue(watts))
          notes += channel + ": transmit power " + std::to_string(watts) +
                   " W is not a power level (1, 5, 10 or 25 W); " +
                   std::to_string(PowerValueOfIndex(PowerIndexOfValue(watts))) + " W taken.\r\n";

        EditChannelRow(rows, table, r, image::ChTypeAnalog);
        // The rows hold MHz, so the rounded hertz value is divided back down.
        rows.SetFloat("TxFreq", hz[0] / 1000000.0);
        rows.SetFloat("RxFreq", hz[1] / 1000000.0);
        rows.SetInt("TxSubtone", Int(table, r, 6));
        rows.SetInt("RxSubtone", Int(table, r, 7));
        for (int k = 0; k < static_cast<int>(std::size(kAnalogFlagFields)); ++k)
          rows.SetBool(kAnalogFlagFields[k], Int(table, r, kAnalogFlagColumn + k) != 0);
        // The row holds the power index, not watts; the export converts it back with
        // PowerValueOfIndex.
        rows.SetInt("TxPower", PowerIndexOfValue(watts));
        return true;
      });
}

bool ImportGroupChannelsCsv(ZonesChannelsEditor& editor) {
  return ImportChannels(
      editor, Request("Import Group channels from CSV file", "importGrpCh.csv", kChannelFilter), GroupLayout(),
      [](const formats::TCSVobj& table, uint16_t r, const std::string& channel, DataTable& rows, std::string& notes) {
        // A single bad member skips the whole row before anything is edited.
        for (int k = 0; k < image::kGroupMemberCount; ++k) {
          const int32_t member = Int(table, r, kFirstMemberColumn + k);
          if (!IsChannelOrNone(member)) {
            notes += Ignoring(channel + ": member " + std::to_string(k + 1) + " is " + std::to_string(member) +
                              ", not a channel number (0.." + std::to_string(ZonesChannelsEditor::kChannelCount) + ")");
            return false;
          }
        }
        const std::string scanText = Text(table, r, 4);
        int scanType = ScanTypeOfShortName(scanText);
        // A negative answer means the name is unknown; scan type 0 is stored instead, which the
        // note calls open.
        if (scanType < 0) {
          notes += channel + ": scan type '" + scanText + "' is not one of open, prio, rssi or busy; open taken.\r\n";
          scanType = 0;
        }

        EditChannelRow(rows, table, r, image::ChTypeGroup);
        rows.SetInt("ScanType", scanType);
        rows.SetBool("Scan", Int(table, r, 5) != 0);
        rows.SetBool("GrpChRSSIUsesCTCSS", Int(table, r, 6) != 0);
        rows.SetBool("GrpChDispNameHold", Int(table, r, 7) != 0);
        for (int k = 0; k < image::kGroupMemberCount; ++k)
          rows.SetInt(MemberFieldName(k), Int(table, r, kFirstMemberColumn + k));
        return true;
      });
}

// Same kind numbers as the import; any other kind exports nothing and shows no dialog.
void ExportChannelsCsv(ZonesChannelsEditor& editor, int filterKind) {
  if (filterKind == 1)
    ExportAnalogChannelsCsv(editor);
  else if (filterKind == 4)
    ExportGroupChannelsCsv(editor);
}

void ExportAnalogChannelsCsv(ZonesChannelsEditor& editor) {
  ExportChannels(editor, Request("Export Analog channels to CSV file", "exportAnlg.csv", kChannelFilter),
                 AnalogLayout(), image::ChTypeAnalog,
                 [](formats::TCSVobj& table, uint16_t r, auto& value, auto& setInt) {
                   // The frequencies are written as the MHz values the rows hold.
                   table.SetDouble(r, 4, DataTable::AsFloat(value("TxFreq")));
                   table.SetDouble(r, 5, DataTable::AsFloat(value("RxFreq")));
                   setInt(6, DataTable::AsInt(value("TxSubtone")));
                   setInt(7, DataTable::AsInt(value("RxSubtone")));
                   for (int k = 0; k < static_cast<int>(std::size(kAnalogFlagFields)); ++k)
                     setInt(kAnalogFlagColumn + k, DataTable::AsBool(value(kAnalogFlagFields[k])) ? 1 : 0);
                   // TxPower is stored as an index, so the file gets its wattage, the reverse of
                   // the import's PowerIndexOfValue.
                   setInt(18, PowerValueOfIndex(static_cast<int>(DataTable::AsInt(value("TxPower")))));
                 });
}

void ExportGroupChannelsCsv(ZonesChannelsEditor& editor) {
  ExportChannels(editor, Request("Export Group channels to CSV file", "exportGrpCh.csv", kChannelFilter), GroupLayout(),
                 image::ChTypeGroup, [](formats::TCSVobj& table, uint16_t r, auto& value, auto& setInt) {
                   // The short scan-type name, the form ScanTypeOfShortName reads back on import.
                   table.SetString(r, 4, ShortScanTypeOf(static_cast<int>(DataTable::AsInt(value("ScanType")))));
                   setInt(5, DataTable::AsBool(value("Scan")) ? 1 : 0);
                   setInt(6, DataTable::AsBool(value("GrpChRSSIUsesCTCSS")) ? 1 : 0);
                   setInt(7, DataTable::AsBool(value("GrpChDispNameHold")) ? 1 : 0);
                   for (int k = 0; k < image::kGroupMemberCount; ++k)
                     setInt(kFirstMemberColumn + k, DataTable::AsInt(value(MemberFieldName(k).c_str())));
                 });
}

}  // namespace editors
