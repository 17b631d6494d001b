#pragma once
// The controls of the radio settings pages, one row each over the keys of
// RadioSettingsModel (a control's key is its own name), made from the
// settings table, so a spin edit and the store agree on its range.

#include "editors/common/ControlRow.h"

namespace editors {

struct RadioSetting;

ControlRows RadioSettingsControls();

// The control row of one setting, without the window's captions and labels.
ControlRow ControlRowOf(const RadioSetting& setting);

}  // namespace editors
