#pragma once
// Windows that fit the usual workshop laptop (1366x768 with a panel and a
// title bar): content that would be taller or wider scrolls, and the
// window's buttons stay outside what scrolls.

#include <QScrollArea>
#include <QSize>

class QLineEdit;
class QWidget;

namespace platform {

// The largest client area a window takes.
inline constexpr QSize kLargestClientArea{1340, 700};

// A scroll area that asks for its whole content's size, so a window
// built around it is as large as its content allows, not a fixed
// fraction of the font (as QScrollArea asks).
class ContentScrollArea : public QScrollArea {
 public:
  explicit ContentScrollArea(QWidget* parent = nullptr);
  QSize sizeHint() const override;
};

// `content` in a frameless ContentScrollArea that resizes it.
QScrollArea* Scrolling(QWidget* content);

// Makes an edit as wide as `characters` digits need, no wider.
void FitWidthTo(QLineEdit* edit, int characters);

// Lets a read-only field grow to show its whole text (a window whose
// layout has a fixed size follows).
void FitWidthToText(QLineEdit* field);

// Gives `window` the size its layout asks for, but no more than
// kLargestClientArea.
void FitToScreen(QWidget& window);

}  // namespace platform
