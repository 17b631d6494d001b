#pragma once
// What a person would see wrong in a shown window: a caption cut short, two
// controls on top of each other, a control hanging out of its parent or
// cut by the edge of a scroll area's view, a tab off its strip, a grid
// column narrower than its caption, a value bar too short to drag,
// a window too big for a laptop screen.

#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace testing_support {

// The largest client area a window may take: a 1366x768 screen less a
// panel and a title bar.
inline constexpr QSize kMaxWindowSize{1340, 700};

// The shortest horizontal scroll bar a value is set with: two arrows, a
// slider and a track to drag it along.
inline constexpr int kMinValueBarLength = 120;

// The faults of the visible part of `window` as it stands (laid out and
// shown), one line each, naming the widget by its object name or text. A
// label, check box, radio button or push button smaller than its text
// needs; visible siblings that overlap; a visible widget partly outside
// its parent; a control in a scroll area that reaches past a side of its
// view, or is cut at its top or foot where the view cannot scroll; a tab
// of a visible tab bar not wholly in the bar; a column of a grid narrower
// than its caption in bold (as the current cell's column shows it); a
// horizontal scroll bar shorter than kMinValueBarLength; a window whose
// size or minimum size exceeds kMaxWindowSize.
QStringList LayoutFaults(const QWidget& window);

// LayoutFaults as a test assertion that lists them.
::testing::AssertionResult NoLayoutFaults(const QWidget& window);

// Shows `window` and lets it lay itself out.
void ShowAndSettle(QWidget& window);

}  // namespace testing_support
