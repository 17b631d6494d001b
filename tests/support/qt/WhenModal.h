#pragma once
// Acting on a modal window a test is about to open: the window's own event
// loop runs inside the call that opens it, so the test hands over what to do
// beforehand and the GUI thread's event loop does it once the window is up.

#include <QWidget>
#include <functional>
#include <string>

namespace testing_support {

// Runs `act` on the active modal window as soon as `isTheOne` holds for it.
// After half a minute without it the test fails, naming `what`, and whatever
// modal window is up is closed, so the test ends instead of hanging.
void WhenModalWindow(std::string what, std::function<bool(QWidget&)> isTheOne, std::function<void(QWidget&)> act);

// The modal window named `name`, once `ready` holds for it (its data arrived).
void WhenModal(const char* name, std::function<bool(QWidget&)> ready, std::function<void(QWidget&)> act);

// The modal window of type Window, once it shows.
template <typename Window>
void WhenModalIsUp(std::function<void(Window&)> act) {
  WhenModalWindow(
      Window::staticMetaObject.className(),
      [](QWidget& window) { return qobject_cast<Window*>(&window) != nullptr && window.isVisible(); },
      [act](QWidget& window) { act(*qobject_cast<Window*>(&window)); });
}

}  // namespace testing_support
