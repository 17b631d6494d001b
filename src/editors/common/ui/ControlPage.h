#pragma once
// Builds an editor page's named controls from its control rows, in
// table order: the rows whose page is the page's object name, each in the
// group box its row names (made on first use, in the order of first use) or
// directly on the page. A scroll bar, spin edit, combo or text row gets its
// caption label before it and its value label after it; check boxes and
// radio groups take the whole line. Ranges, items and values come later from
// the binder, so a hand-built page binds the same way.

#include "editors/common/ControlRow.h"

class QBoxLayout;
class QWidget;

namespace editors {

// The width of a scroll bar a value is dragged along: room for a track, not
// only the two arrows its own size hint holds.
inline constexpr int kValueBarWidth = 160;

void BuildPageControls(QWidget* page, QBoxLayout* layout, ControlRows rows);

}  // namespace editors
