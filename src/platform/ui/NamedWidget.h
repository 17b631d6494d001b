#pragma once
// Gives a widget the object name tests and style sheets find it by.

#include <QKeyEvent>
#include <QPushButton>
#include <QString>

#include "platform/ui/Latin1.h"

namespace platform {

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(FromLatin1(name));
  return widget;
}

// A push button that Enter presses while it has the focus, as on every
// desktop. It never makes itself a dialog's default button (as Qt's
// auto-default buttons do when a dialog shows), so Enter in a field never
// presses a button the dialog did not choose as its default.
class FocusEnterButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled()) {
      click();
      event->accept();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

// A named push button: Enter presses it while it has the focus; a dialog's
// default button (setDefault) takes Enter from anywhere else in the dialog.
inline QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = Named(new FocusEnterButton(FromLatin1(caption), parent), name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace platform
