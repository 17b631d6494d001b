/*
 * Tests two small chooser dialogs. TfrmChSelect turns stored channel indices into one-based texts
 * in its combo box, and its OK button closes the dialog only when there is an item to choose.
 * TfrmSelectChannel offers two channel types, goes back to the first one on every FormShow, and
 * lays out its radio buttons without clipping them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include "editors/channels/ui/TfrmChSelect.h"
#include "editors/channels/ui/TfrmSelectChannel.h"
#include "qt/LayoutCheck.h"

TEST(TfrmChSelect, ListsChannelNumbersAndOkNeedsAChoice) {
  TfrmChSelect form;
  EXPECT_EQ(form.windowTitle(), "Select Channel");
  // Each index is shown plus one, so {0, 5, 1999} appear as "1", "6" and "2000".
  form.FillChannelNumbers({0, 5, 1999});
  ASSERT_EQ(form.cbChannel->count(), 3);
  EXPECT_EQ(form.cbChannel->itemText(0), "1");
  EXPECT_EQ(form.cbChannel->itemText(1), "6");
  EXPECT_EQ(form.cbChannel->itemText(2), "2000");
  EXPECT_EQ(form.cbChannel->currentIndex(), 0);
  form.SelectChannelItem(2);
  // GetChosenItem reports the list position, 2, not the channel index 1999 that is stored at that
  // position.
  form.btnOKClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.GetChosenItem(), 2);

  TfrmChSelect empty;
  EXPECT_EQ(empty.GetChosenItem(), 0);
  empty.FillChannelNumbers({});
  EXPECT_EQ(empty.cbChannel->count(), 0);
  // The result is preset to -1, a value no button sets, so a -1 afterwards proves that OK left the
  // empty dialog open.
  empty.setResult(-1);
  empty.btnOKClick();  // nothing to choose: stays open
  EXPECT_EQ(empty.result(), -1);
  empty.btnCancelClick();
  EXPECT_EQ(empty.result(), QDialog::Rejected);
}

TEST(TfrmSelectChannel, OffersAnalogAndGroup) {
  TfrmSelectChannel form;
  form.FormShow();
  EXPECT_EQ(form.windowTitle(), "Select channel type");
  const auto items = form.rgChannelType->findChildren<QRadioButton*>();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), "Analog");
  EXPECT_EQ(items[1]->text(), "Group");
  // The type codes are 1 for the Analog button and 4 for the Group button.
  EXPECT_EQ(form.GetChosenChannelType(), 1);
  items[1]->click();
  EXPECT_EQ(form.GetChosenChannelType(), 4);
  form.FormShow();  // every showing starts at "Analog"
  EXPECT_EQ(form.GetChosenChannelType(), 1);
}

TEST(TfrmSelectChannel, BothItemsShowWhole) {
  TfrmSelectChannel form;
  // Geometry means something only once the form is shown and laid out, so the checks below run
  // after this call.
  testing_support::ShowAndSettle(form);
  for (QRadioButton* item : form.rgChannelType->findChildren<QRadioButton*>()) {
    // Each button must be at least its preferred height and lie inside the group box's contents
    // area, or its text would be cut.
    EXPECT_GE(item->height(), item->sizeHint().height()) << item->text().toStdString();
    EXPECT_TRUE(form.rgChannelType->contentsRect().contains(item->geometry())) << item->text().toStdString();
  }
  EXPECT_TRUE(testing_support::NoLayoutFaults(form));
}
