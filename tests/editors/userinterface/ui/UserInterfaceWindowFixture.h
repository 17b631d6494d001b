#pragma once
// A user-interface window over a settled configuration (no key functions, no
// menu items, zones off), with helpers that add zones, channels and
// contacts, write key entries, and work the window's named controls as a
// user would.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "ConfigBuilder.h"
#include "ScriptedDialogs.h"
#include "UserInterfaceSamples.h"
#include "editors/userinterface/ui/TfrmUserInterface.h"
#include "image/ChData.h"
#include "image/EELists.h"
#include "image/ImageFields.h"
#include "image/ZoneData.h"
#include "msm/MsmDatabase.h"
#include "platform/ui/WindowFit.h"
#include "qt/NamedChild.h"

namespace user_interface_window_test {

inline constexpr bool kWorking = false;
inline constexpr int kPress = image::kKeyActionPress;
inline constexpr int kHold = image::kKeyActionHold;

using testing_support::LogoBmp;

inline QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

class UserInterfaceWindowTest : public ::testing::Test {
 protected:
  UserInterfaceWindowTest() { builder.SettledUserInterface(); }

  editors::UserInterfaceContext Context() {
    editors::UserInterfaceContext context;
    context.image = &builder.Image();
    context.msmDatabase = &database;
    return context;
  }
  // A window loaded as a showing would load it.
  std::unique_ptr<TfrmUserInterface> Opened() {
    auto window = std::make_unique<TfrmUserInterface>();
    window->Load(Context());
    platform::FitToScreen(*window);  // the size ShowModal gives it
    return window;
  }

  template <typename T = QWidget>
  static T* Control(const QWidget& window, const std::string& name) {
    return testing_support::NamedChild<T>(window, name.c_str());
  }
  static QComboBox* Combo(const QWidget& window, const std::string& name) { return Control<QComboBox>(window, name); }
  // Chooses the item with this text, as the user would.
  static void Choose(const QWidget& window, const std::string& combo, const QString& text) {
    QComboBox* box = Combo(window, combo);
    ASSERT_NE(box, nullptr);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << combo << ": " << text.toStdString();
    box->setCurrentIndex(index);
  }

  void ZonesOn() { builder.Field(image::ImageField::ZoneOptions, 0).Field(image::ImageField::ZonesEnabled, 1); }

  // Enabled zones 0, 1, ... named `names`.
  void NamedZones(const std::vector<std::string>& names) {
    image::ZoneData zones(image::kZoneCount);
    for (size_t z = 0; z < names.size(); ++z) {
      zones.SetName(static_cast<int>(z), names[z]);
      zones.Enable(static_cast<int>(z));
    }
    builder.Zones(zones);
  }

  // Zones "North" (N1, N2) and "South" (S1, S2, S3), all analog.
  void AddChannels() {
    NamedZones({"North", "South"});
    image::ChData channels(image::kChannelRecordCount);
    auto analog = [&channels](int index, int zone, const std::string& name) {
      testing_support::SampleAnalog(channels, index, zone, name);
    };
    analog(0, 0, "N1");
    analog(1, 0, "N2");
    analog(2, 1, "S1");
    analog(3, 1, "S2");
    analog(4, 1, "S3");
    builder.Channels(channels, database);
  }

  // Selcall contacts "12345678 : Base", "0000ABCD : Car"; DTMF "123 : Home".
  void AddContacts() {
    image::T_EELists lists;
    testing_support::SampleContacts(lists);
    builder.Lists(lists, 2);
  }

  void Entry(int action, int slot, std::vector<uint8_t> bytes) {
    bytes.resize(image::kKeyFunctionEntrySize, 0);
    builder.Image().WriteBlock(*image::KeyFunctionEntryAddress(action, slot), bytes.data(), kWorking,
                               image::kKeyFunctionEntrySize);
  }
  std::vector<uint8_t> EntryBytes(int action, int slot) {
    std::vector<uint8_t> bytes(image::kKeyFunctionEntrySize);
    builder.Image().ReadBlock(*image::KeyFunctionEntryAddress(action, slot), bytes.data(), kWorking,
                              image::kKeyFunctionEntrySize);
    return bytes;
  }

  testing_support::ScriptedDialogs dialogs;
  testing_support::ConfigBuilder builder;
  msm::TES_MSMDatabase database;
};

}  // namespace user_interface_window_test
