#pragma once
// Finding and working the controls of a window by their object names, which
// are the system's control names, in the tests of every window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>

namespace nalogar::test {

// The window's control of that name and type; fails the test when absent.
template <typename T>
T* Control(const QWidget& window, const char* name) {
  T* control = window.findChild<T*>(name);
  EXPECT_NE(control, nullptr) << name;
  return control;
}

inline QString Text(const QWidget& window, const char* name) {
  const auto* edit = Control<QLineEdit>(window, name);
  return edit ? edit->text() : QString();
}

// Clicks the window's button of that name; fails the test when absent.
inline void Click(const QWidget& window, const char* name) {
  if (auto* button = Control<QAbstractButton>(window, name)) button->click();
}
inline void Click(const QWidget* window, const char* name) { Click(*window, name); }

}  // namespace nalogar::test
