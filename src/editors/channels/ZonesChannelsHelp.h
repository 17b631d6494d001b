#pragma once
// The help texts of the zones and channels editor's controls and grid
// columns, in the order in which a control is looked up. A grid column's key
// is its view's name followed by its field ("cxGridChannelsDBTableView_Analog"
// "TxFreq"); the zone grid's columns are "cxGrid_ZonesDBTableView1" and
// their field.

#include "editors/common/HelpTable.h"

namespace editors {

const HelpTable& ZonesChannelsHelp();

// The help key of a zone grid column over the field.
std::string ZoneColumnHelpKey(const std::string& field);

}  // namespace editors
