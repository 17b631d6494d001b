#pragma once
// CSV import and export of the zones and channels editor: the zone rows,
// and the analog or the group channel rows. Both work on the editor's
// tables and models only; nothing reaches the image before OK. Every prompt
// (file dialogs, the overwrite question, warnings and results) goes through
// the dialog layer.
//
// Values that the image could not hold as they are (a zone outside 1..50, a
// subtone past the table, a frequency past what the record's 24 bits of
// 50 Hz hold, a channel number outside the table) skip their row; values the
// radio can take but the user may not mean (a frequency outside the radio's
// band, a power that is no power level, an unknown scan type) are kept as
// the lookups decide. Both are listed in the import's warning box, with the
// file's own warnings.

#include <vector>

#include "formats/CsvTable.h"

namespace editors {

class ZonesChannelsEditor;

// The columns of the three layouts, in file order.
const std::vector<formats::CsvColumnDef>& ZonesCsvColumns();           // 4 columns
const std::vector<formats::CsvColumnDef>& AnalogChannelsCsvColumns();  // 19 columns
const std::vector<formats::CsvColumnDef>& GroupChannelsCsvColumns();   // 136 columns

// "Import Zones" and "Export Zones".
void ImportZonesCsv(ZonesChannelsEditor& editor);
void ExportZonesCsv(ZonesChannelsEditor& editor);

// "Import Channels" for the channel filter kind in force (1 analog, 4
// group; other kinds import nothing): the overwrite question, the file, and
// afterwards the extended-names offer and the P25 limit check. True when
// rows were imported (the channel rows were rebuilt).
bool ImportChannelsCsv(ZonesChannelsEditor& editor, int filterKind);
// "Export Channels" for the filter kind in force. The channel rows keep
// their filter and current row.
void ExportChannelsCsv(ZonesChannelsEditor& editor, int filterKind);

// The file half of each: true when rows were applied.
bool ImportAnalogChannelsCsv(ZonesChannelsEditor& editor);
bool ImportGroupChannelsCsv(ZonesChannelsEditor& editor);
void ExportAnalogChannelsCsv(ZonesChannelsEditor& editor);
void ExportGroupChannelsCsv(ZonesChannelsEditor& editor);

}  // namespace editors
