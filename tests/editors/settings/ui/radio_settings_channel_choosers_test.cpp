// The page and start-up channel lists of the window: filled from the image
// at every showing, the chosen channel stored by its number.
#include <gtest/gtest.h>

#include <QComboBox>

#include "ScriptedDialogs.h"
#include "ZonesChannelsConfig.h"
#include "editors/settings/ui/TfrmRadioSettings.h"
#include "image/ImageFields.h"
#include "image/ZoneData.h"

namespace {

using image::ImageField;

constexpr bool kWorking = false;

// Snapshots of the item texts let the test compare the lists before and after the image changes.
QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

TEST(RadioSettingsChannelChoosers, EachShowingRebuildsBothListsFromTheImage) {
  testing_support::ScriptedDialogs dialogs;
  ZonesChannelsConfig config;
  editors::RadioSettingsContext context;
  context.image = config.image.get();
  context.msmDatabase = &config.database;
  TfrmRadioSettings window;
  window.Load(context);
  auto* page = window.findChild<QComboBox*>("cbPageChannel");
  auto* startup = window.findChild<QComboBox*>("cbBootChannel");
  ASSERT_NE(page, nullptr);
  ASSERT_NE(startup, nullptr);
  // Each list starts with one fixed entry ahead of its channels.
  EXPECT_EQ(page->itemText(0), "Current Channel");
  EXPECT_EQ(startup->itemText(0), "Last Used Channel");
  const QStringList pageItems = Items(page);
  const QStringList startupItems = Items(startup);
  ASSERT_GE(page->count(), 4);
  page->setCurrentIndex(3);
  startup->setCurrentIndex(1);
  window.btnOKClick();
  ASSERT_EQ(window.result(), QDialog::Accepted);
  // The stored words equal the chosen indexes: 3 at 512 for the page channel and 1 at 1002 for
  // start-up.
  EXPECT_EQ(config.image->ReadWord(512, kWorking), 3);
  EXPECT_EQ(config.image->ReadWord(1002, kWorking), 1);

  // A zone disabled since: its channels leave both lists at the next showing.
  image::ZoneData zones(50);
  zones.ReadFromImage(*config.image);
  zones.Disable(1);
  zones.WriteToImage(*config.image);
  image::WriteField(*config.image, ImageField::ZoneOptions, 0x41, kWorking);
  // The combo pointers taken earlier are used after this Load, which relies on Load refilling the
  // same widgets.
  window.Load(context);
  EXPECT_LT(page->count(), pageItems.size());
  EXPECT_LT(startup->count(), startupItems.size());
  EXPECT_EQ(page->currentIndex(), 3) << "the stored page channel is still offered";

  image::WriteField(*config.image, ImageField::ZoneOptions, 0x49, kWorking);
  window.Load(context);
  EXPECT_EQ(Items(page), pageItems);
  EXPECT_EQ(Items(startup), startupItems);
}

}  // namespace
