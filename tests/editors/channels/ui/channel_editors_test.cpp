/*
 * Drives the zones-and-channels window into the channel editors the way a user does. Insert opens
 * the type chooser and then the analog editor, while Return and double-click open the editor for
 * the current row. Each editor's OK writes into the window's channel data, and the window's OK
 * stores that data in the image. Modal dialogs are handled by WhenModalIsUp callbacks registered
 * before the key or click that opens them. Message boxes are answered by ScriptedDialogs
 * expectations, queued in the order the boxes appear. The group editor and the type chooser are
 * also tested on their own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "ScriptedDialogs.h"
#include "ZonesChannelsConfig.h"
#include "editors/channels/ui/ChannelGroupModel.h"
#include "editors/channels/ui/TfrmEditAnalogChannel.h"
#include "editors/channels/ui/TfrmGrpEdit.h"
#include "editors/channels/ui/TfrmSelectChannel.h"
#include "editors/channels/ui/TfrmZonesChannels.h"
#include "qt/NamedChild.h"
#include "qt/WhenModal.h"

using platform::DialogResult;
using testing_support::NamedChild;
using testing_support::ScriptedDialogs;
using testing_support::WhenModalIsUp;

namespace {

// The zones and channels editor on the small configuration of a 25 W radio
// of 403..480 MHz, shown on its Channels page with channel `number` current.
void OpenOnChannel(TfrmZonesChannels& form, int number) {
  // The context is handed to the editor before FormShow, so the page is filled for this radio.
  editors::ZonesChannelsContext context;
  context.radioType = 0xC0;
  context.bandBits = 0x40;
  form.Editor().SetContext(context);
  form.FormShow();
  // The window is shown and made active so that key clicks and focus reach the grid as they would
  // on a desktop.
  form.show();
  QApplication::setActiveWindow(&form);
  // Page index 1 is the Channels page, which holds the channel grid.
  NamedChild<QTabWidget>(form, "pcZonesChannels")->setCurrentIndex(1);
  auto* grid = NamedChild<QTreeView>(form, "cxGridChannels");
  const QModelIndex index = form.ChannelGroups().IndexOfChannel(number);
  ASSERT_TRUE(index.isValid());
  // ClearAndSelect with Rows makes the channel's row the only selected row as well as the current
  // one.
  grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  grid->setFocus();
}

}  // namespace

TEST(ChannelEditorWindows, InsertFillOkThenOkOfTheEditorPutsTheChannelInTheImage) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  OpenOnChannel(form, 1);

  // Both callbacks are queued before Insert is pressed. The chooser is accepted at its default,
  // Analog, which leads on to the analog editor.
  WhenModalIsUp<TfrmSelectChannel>([](TfrmSelectChannel& chooser) {
    EXPECT_EQ(chooser.windowTitle(), "Add new channel");
    chooser.btnOk->click();
  });
  WhenModalIsUp<TfrmEditAnalogChannel>([](TfrmEditAnalogChannel& editor) {
    // "#4" is the one-based number of the new channel, which the window stores at index 3.
    EXPECT_EQ(editor.windowTitle(), "Add Analog Channel #4");
    auto* name = NamedChild<QLineEdit>(editor, "edtChannelName");
    // A new channel starts with a default name, which the test then replaces.
    EXPECT_EQ(name->text(), "ANALOG CH");
    name->setText("Inserted");
    auto* tx = NamedChild<QLineEdit>(editor, "editTxFreq");
    tx->setFocus();
    tx->setText("440.1234");
    QTest::keyClick(tx, Qt::Key_Return);
    EXPECT_EQ(tx->text(), "440.12350");
    EXPECT_EQ(NamedChild<QLineEdit>(editor, "editRxFreq")->text(), "440.12350");
    // Enter snaps the frequency but does not accept the dialog.
    EXPECT_TRUE(editor.isVisible()) << "Enter in a frequency does not press OK";
    // The help box explains what the mouse points at, arrows included.
    QEvent enter(QEvent::Enter);
    // An Enter event on the arrow button fills the help box with that field's text.
    QApplication::sendEvent(NamedChild<QToolButton>(editor, "udTxFreqUp"), &enter);
    EXPECT_EQ(NamedChild<QPlainTextEdit>(editor, "HelpText")->toPlainText(),
              "The radio will transmit on this frequency (403..480MHz)");
    // The receive up arrow raises 440.12350 to 440.13125, which is later stored as 440131250 Hz.
    NamedChild<QToolButton>(editor, "udRxFreqUp")->click();
    EXPECT_EQ(NamedChild<QLineEdit>(editor, "editRxFreq")->text(), "440.13125");
    NamedChild<QPushButton>(editor, "OKBtn")->click();
  });
  // Both modal dialogs open and close within this key click, so their callbacks have run before
  // the checks below.
  QTest::keyClick(NamedChild<QTreeView>(form, "cxGridChannels"), Qt::Key_Insert);
  EXPECT_EQ(dialogs.Pending(), 0u);
  EXPECT_EQ(form.Editor().Channels().GetName(3), "Inserted");

  // The 12-character name "Repeater12ch" already in the configuration triggers this question;
  // answering No keeps the name whole. The empty zone 3 warning follows.
  dialogs.ExpectMessage(
      "Warning: There is 1 channel with extended names currently configured.  This will be truncated to 11 "
      "characters when displayed on the radio if extended channel name support is left disabled.\n\nDo you wish to "
      "permanently truncate this channel to 11 characters?",
      DialogResult::No, "Truncate Extended Names?");
  dialogs.ExpectMessage("Zone 3 'Empty' has no channels. \n", DialogResult::Ok, "Warning");
  NamedChild<QPushButton>(form, "btnOK")->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // The channels are read back from the image rather than from the editor, to prove that the
  // window's OK wrote them there.
  image::ChData stored(2000);
  stored.ReadFromImage(*config.image, config.database);
  image::ch_analog_struct channel;
  stored.GetAnalog(3, channel);
  uint16_t id = 0;
  // GetType needs the id out-argument even though only the type is checked here.
  EXPECT_EQ(stored.GetType(3, id), image::ChTypeAnalog);
  EXPECT_EQ(channel.name, "Inserted");
  EXPECT_EQ(channel.zone, 0);
  EXPECT_EQ(channel.txFrequency, 440123500u);
  EXPECT_EQ(channel.rxFrequency, 440131250u);
}

TEST(ChannelEditorWindows, EnterAndDoubleClickEditTheChannelAndLeaveTheEditorOpen) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  OpenOnChannel(form, 1);
  auto* grid = NamedChild<QTreeView>(form, "cxGridChannels");

  int shown = 0;
  WhenModalIsUp<TfrmEditAnalogChannel>([&shown](TfrmEditAnalogChannel& editor) {
    ++shown;
    EXPECT_EQ(editor.windowTitle(), "Edit Analog Channel #1");
    EXPECT_EQ(NamedChild<QLineEdit>(editor, "edtChannelName")->text(), "Base");
    EXPECT_EQ(NamedChild<QComboBox>(editor, "cbTxPower")->currentText(), "25W");
    NamedChild<QPushButton>(editor, "CancelBtn")->click();
  });
  // Return on the current row opens the editor for channel 1; Cancel leaves the window open and
  // not accepted.
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(form.isVisible());
  EXPECT_NE(form.result(), QDialog::Accepted);

  // A stored 12-character name is shown whole, with its warning; typing
  // stops at the 12 characters the record holds, with one warning.
  const char* const kTooLong =
      "Warning: Programmed channel name is 12 characters long, but the maximum enabled length is 11 characters.";
  // Two copies are queued because the warning is shown once when the stored name loads and once
  // when typing reaches 12 characters.
  dialogs.ExpectMessage(kTooLong);
  dialogs.ExpectMessage(kTooLong);
  WhenModalIsUp<TfrmEditAnalogChannel>([&shown](TfrmEditAnalogChannel& editor) {
    ++shown;
    auto* name = NamedChild<QLineEdit>(editor, "edtChannelName");
    EXPECT_EQ(name->text(), "Repeater12ch");
    EXPECT_NE(name->styleSheet(), "");
    name->clear();
    // Of the 14 letters typed, only the first 12 are kept.
    QTest::keyClicks(name, "ABCDEFGHIJKLMN");
    EXPECT_EQ(name->text(), "ABCDEFGHIJKL");
    name->clear();
    // The '/' and '#' characters are refused, while the space is kept.
    QTest::keyClicks(name, "A/b c#");  // only what a name may hold gets in
    EXPECT_EQ(name->text(), "Ab c");
    EXPECT_EQ(name->styleSheet(), "");
    NamedChild<QPushButton>(editor, "OKBtn")->click();
  });
  const QModelIndex second = form.ChannelGroups().IndexOfChannel(2);
  grid->selectionModel()->setCurrentIndex(second, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // The double-click signal is emitted for channel 2 after its row is made current; GetName(1)
  // reads the same channel by its zero-based index.
  emit grid->doubleClicked(second);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(form.Editor().Channels().GetName(1), "Ab c");
}

// The group editor's name takes no more than the record holds either.
TEST(ChannelEditorWindows, TheGroupEditorsNameStopsAtWhatTheRecordHolds) {
  ScriptedDialogs dialogs;
  image::ZoneData zones(50);
  zones.Enable(0);
  image::ChData channels(2000);
  image::ch_group_struct group;
  image::ResetGroupChannel(group);
  group.members.fill(image::kNoChannel);
  TfrmGrpEdit form;
  form.Model().FillChannelIdList({1}, 0);
  form.Model().SetEditData(99, &channels, &zones, &group);
  form.FormShow();
  auto* name = NamedChild<QLineEdit>(form, "edtChannelName");
  name->clear();
  dialogs.ExpectMessage(
      "Warning: Programmed channel name is 12 characters long, but the maximum enabled length is 11 characters.");
  // The 15 typed characters are cut to the 12 of "Group name l", and the warning appears on the
  // way.
  QTest::keyClicks(name, "Group name long");
  EXPECT_EQ(name->text(), "Group name l");
}

// Enter in either editor's name stores the channel, as Enter in a field of
// the other dialogs presses their OK.
TEST(ChannelEditorWindows, EnterInTheNamePressesOk) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  OpenOnChannel(form, 1);
  bool closed = false;
  WhenModalIsUp<TfrmEditAnalogChannel>([&closed](TfrmEditAnalogChannel& editor) {
    auto* name = NamedChild<QLineEdit>(editor, "edtChannelName");
    name->setFocus();
    name->clear();
    QTest::keyClicks(name, "Renamed");
    QTest::keyClick(name, Qt::Key_Return);
    // If Enter did not close the editor, Cancel is pressed so that the modal loop still ends.
    closed = !editor.isVisible();
    if (!closed) NamedChild<QPushButton>(editor, "CancelBtn")->click();
  });
  QTest::keyClick(NamedChild<QTreeView>(form, "cxGridChannels"), Qt::Key_Return);
  EXPECT_TRUE(closed) << "Enter in the analog editor's name";
  // Channel 1 is stored at index 0.
  EXPECT_EQ(form.Editor().Channels().GetName(0), "Renamed");

  image::ZoneData zones(50);
  zones.Enable(0);
  image::ChData channels(2000);
  channels.SetAnalog(0, ZonesChannelsConfig::Analog(0, "C1", 450000000));
  image::ch_group_struct group;
  image::ResetGroupChannel(group);
  group.members.fill(image::kNoChannel);
  // The group's only member is the channel at index 0, named "C1".
  group.members[0] = 0;
  TfrmGrpEdit groupForm;
  groupForm.Model().FillChannelIdList({1}, 0);
  groupForm.Model().SetEditData(99, &channels, &zones, &group);
  groupForm.FormShow();
  // The group form is shown without a modal loop, so Enter's acceptance shows up in result().
  groupForm.show();
  auto* name = NamedChild<QLineEdit>(groupForm, "edtChannelName");
  name->setFocus();
  name->clear();
  QTest::keyClicks(name, "Scan A");
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(groupForm.result(), QDialog::Accepted) << "Enter in the group editor's name";
  EXPECT_EQ(group.name, "Scan A");
}

TEST(ChannelEditorWindows, TheGroupEditorRemovesDirectlyAndAsksAboutLargeVotingGroups) {
  ScriptedDialogs dialogs;
  image::ZoneData zones(50);
  zones.Enable(0);
  image::ChData channels(2000);
  // Creates 70 analog channels, C1 to C70, all in zone 0, and lists each of them as a group
  // member.
  for (int i = 0; i < 70; ++i) {
    image::ch_analog_struct a = ZonesChannelsConfig::Analog(0, 'C' + std::to_string(i + 1), 450000000);
    channels.SetAnalog(i, a);
  }
  image::ch_group_struct group;
  image::ResetGroupChannel(group);
  group.options = 0x0080;  // busy voting
  group.members.fill(image::kNoChannel);
  for (int k = 0; k < 70; ++k) group.members[static_cast<size_t>(k)] = static_cast<uint16_t>(k);

  TfrmGrpEdit form;
  form.Model().FillChannelIdList({1}, 0);
  form.Model().SetEditData(99, &channels, &zones, &group);
  form.FormShow();
  EXPECT_EQ(NamedChild<QLabel>(form, "lblNumChInGroup")->text(), "[70]");
  // With this scan type the RSSI CTCSS box stays disabled.
  EXPECT_FALSE(NamedChild<QCheckBox>(form, "chkRSSIUseCTCSS")->isEnabled());
  auto* members = NamedChild<QTableView>(form, "cxGridGroupCh");
  QEvent enter(QEvent::Enter);
  // An Enter event on the member grid's viewport puts the member list's help into the help box.
  QApplication::sendEvent(members->viewport(), &enter);
  EXPECT_TRUE(NamedChild<QPlainTextEdit>(form, "HelpText")
                  ->toPlainText()
                  .startsWith("These are the channels currently selected in the scan group."));
  // Row 2 holds channel "3"; after it is removed, row 2 shows "4" and the count drops from 70 to
  // 69.
  members->selectRow(2);
  NamedChild<QPushButton>(form, "btnRemove")->click();
  EXPECT_EQ(NamedChild<QLabel>(form, "lblNumChInGroup")->text(), "[69]");
  EXPECT_EQ(members->model()->data(members->model()->index(2, 0)).toString(), "4");

  // Sixty-nine members is more than the 64 allowed in a voting group; answering Ignore lets OK go
  // on and store all 69.
  dialogs.ExpectMessage("Only 64 channels are allowed in a voting group", DialogResult::Ignore);
  NamedChild<QPushButton>(form, "btnOK")->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Stored members close up the gap: slot 2 now holds 3, slot 68 holds 69, and slot 69 is empty.
  EXPECT_EQ(group.members[2], 3);
  EXPECT_EQ(group.members[68], 69);
  EXPECT_EQ(group.members[69], image::kNoChannel);
}

TEST(ChannelEditorWindows, TheTypeChooserStartsAtAnalogHoweverItIsShown) {
  TfrmSelectChannel chooser;
  // The same chooser instance is used twice. Choosing Group in the first round must not carry
  // over, even though exec is called without FormShow.
  for (int round = 0; round < 2; ++round) {
    WhenModalIsUp<TfrmSelectChannel>([round](TfrmSelectChannel& shown) {
      const auto items = shown.rgChannelType->findChildren<QRadioButton*>();
      ASSERT_EQ(items.size(), 2);
      EXPECT_TRUE(items[0]->isChecked()) << round;
      items[1]->click();
      shown.btnOk->click();
    });
    ASSERT_EQ(chooser.exec(), QDialog::Accepted);
    // ChTypeGroup is the value returned after the Group button is picked.
    EXPECT_EQ(chooser.GetChosenChannelType(), image::ChTypeGroup);
  }
}
