#pragma once
// Gives a widget the object name tests and style sheets find it by.

#include <QPushButton>
#include <QString>

#include "platform/ui/Latin1.h"

namespace platform {

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(FromLatin1(name));
  return widget;
}

// A named push button that Enter presses only while it has the focus.
inline QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = Named(new QPushButton(FromLatin1(caption), parent), name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace platform
