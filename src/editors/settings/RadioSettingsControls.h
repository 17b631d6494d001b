#pragma once
// The controls of the radio settings pages, one row each over the keys of
// RadioSettingsModel (a control's key is its own name). Ranges come from the
// value table, so a spin edit and the store agree on them.

#include "editors/common/ControlRow.h"

namespace editors {

ControlRows RadioSettingsControls();

}  // namespace editors
