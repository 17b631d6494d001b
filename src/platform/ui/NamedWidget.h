#pragma once
// Gives a widget the object name tests and style sheets find it by.

#include <QString>

namespace platform {

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace platform
