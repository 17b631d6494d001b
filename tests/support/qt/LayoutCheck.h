#pragma once
// What a person would see wrong in a shown window: a caption cut short, two
// controls on top of each other, a control hanging out of its parent, a tab
// off its strip, a window too big for a laptop screen.

#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace testing_support {

// The largest client area a window may take: a 1366x768 screen less a
// panel and a title bar.
inline constexpr QSize kMaxWindowSize{1340, 700};

// The faults of the visible part of `window` as it stands (laid out and
// shown), one line each, naming the widget by its object name or text. A
// label, check box, radio button or push button smaller than its text
// needs; visible siblings that overlap; a visible widget partly outside
// its parent; a tab of a visible tab bar not wholly in the bar; a window
// whose size or minimum size exceeds kMaxWindowSize.
QStringList LayoutFaults(const QWidget& window);

// LayoutFaults as a test assertion that lists them.
::testing::AssertionResult NoLayoutFaults(const QWidget& window);

// Shows `window` and lets it lay itself out.
void ShowAndSettle(QWidget& window);

}  // namespace testing_support
