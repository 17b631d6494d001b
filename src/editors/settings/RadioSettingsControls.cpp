/*
 * Turns each entry of the settings table into a control row, built once, so every control takes
 * its kind, range, page, help key and items straight from the table the store uses.
 */
#include "editors/settings/RadioSettingsControls.h"

#include <string>
#include <vector>

#include "editors/settings/RadioSettingsTable.h"

namespace editors {

ControlRow ControlRowOf(const RadioSetting& setting) {
  ControlRow row;
  row.name = std::string(setting.name);
  row.kind = setting.kind;
  // The field key is the control's own name, which is the key RadioSettingsModel uses.
  row.field = row.name;
  row.low = setting.low;
  row.high = setting.high;
  row.page = std::string(setting.page);
  row.helpKey = std::string(setting.helpKey);
  row.items = setting.items;
  return row;
}

ControlRows RadioSettingsControls() {
  static const std::vector<ControlRow> kRows = [] {
    std::vector<ControlRow> out;
    for (const RadioSetting& setting : RadioSettingsTable()) out.push_back(ControlRowOf(setting));
    return out;
  }();
  return kRows;
}

}  // namespace editors
