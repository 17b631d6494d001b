#pragma once
// Finds a form's control by its object name; a missing one fails the test.

#include <gtest/gtest.h>
#include <QObject>
#include <QString>

namespace testing_support {

template <typename T>
T* NamedChild(const QObject& parent, const char* name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

}  // namespace testing_support
