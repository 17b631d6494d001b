/*
 * The fixture owns an image erased to 255 and an empty database, and Context hands pointers to
 * both to a window through RadioSettingsContext, so every window a test opens reads and writes
 * this one image and must not outlive the fixture. Opened builds and loads a window in one step.
 * Set and Read then reach its controls by object name and pick the Qt call from the control's
 * kind. They treat a group box as a set of radio buttons addressed by their order.
 */
#pragma once
// A radio settings window over an erased image and an empty MSM database,
// with helpers that set and read any named control the way a user would.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVariant>
#include <memory>
#include <ostream>
#include <string>

#include "editors/settings/ui/TfrmRadioSettings.h"
#include "image/EEbuffer.h"
#include "image/ImageLayout.h"
#include "msm/MsmDatabase.h"
#include "qt/NamedChild.h"

// Readable failures for texts of the window.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace radio_settings_test {

// Every image access in these tests passes this flag, so fills, writes and reads agree with one
// another.
inline constexpr bool kWorking = false;

class RadioSettingsWindowTest : public ::testing::Test {
 protected:
  // Tests rely on untouched bytes reading 255, for example to show that a cancelled window stored
  // nothing.
  RadioSettingsWindowTest() { image.Fill(255, kWorking); }

  editors::RadioSettingsContext Context(int watts = 25) {
    editors::RadioSettingsContext context;
    context.image = &image;
    context.msmDatabase = &database;
    context.radioWatts = watts;
    return context;
  }
  // A window loaded as a showing would load it.
  std::unique_ptr<TfrmRadioSettings> Opened(int watts = 25, RadioSettingsServices services = {}) {
    // Default services leave every callback empty, and the polling tests rely on that to get
    // question marks.
    auto window = std::make_unique<TfrmRadioSettings>();
    window->Load(Context(watts), services);
    return window;
  }

  template <typename T = QWidget>
  static T* Control(const QWidget& window, const std::string& name) {
    return testing_support::NamedChild<T>(window, name.c_str());
  }

  // Sets a control as a user edit would (its change signals fire).
  static void Set(const QWidget& window, const std::string& name, const QVariant& value) {
    QWidget* control = Control(window, name);
    // A fatal assertion here returns only from Set, not from the calling test, so the test runs on
    // after a missing name.
    ASSERT_NE(control, nullptr);
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
      // Value 1 checks the second radio button directly inside the group; buttons nested deeper
      // are not counted.
      group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).at(value.toInt())->setChecked(true);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      button->setChecked(value.toBool());
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
      spin->setValue(value.toInt());
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
      slider->setValue(value.toInt());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
      combo->setCurrentIndex(value.toInt());
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      edit->setText(value.toString());
    } else {
      FAIL() << name << " is no control the test can set";
    }
  }

  static QVariant Read(const QWidget& window, const std::string& name) {
    QWidget* control = Control(window, name);
    if (!control) return {};
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
      const auto buttons = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
      for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return i;
      // A group with no checked button reads as -1, never as a valid index.
      return -1;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->isChecked();
    if (auto* spin = qobject_cast<QSpinBox*>(control)) return spin->value();
    if (auto* slider = qobject_cast<QAbstractSlider*>(control)) return slider->value();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentIndex();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    return {};
  }

  image::EEbuffer image{image::ImageSize};
  msm::TES_MSMDatabase database;
};

}  // namespace radio_settings_test
