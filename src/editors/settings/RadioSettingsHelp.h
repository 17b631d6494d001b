#pragma once
// The help texts of the radio settings window, by control name: the
// controls of one group (a label, its edit and its unit) share one text, and
// the groups stand in the order of the pages. A control without a text
// leaves the help box empty.

#include <vector>

#include "editors/common/HelpTable.h"

namespace editors {
// The groups in page order.
const std::vector<HelpEntry>& RadioSettingsHelpEntries();
const HelpTable& RadioSettingsHelp();

}  // namespace editors
