#include "editors/channels/ui/TfrmZonesChannels.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include "ScriptedDialogs.h"
#include "ZonesChannelsConfig.h"
#include "editors/channels/ui/ChannelGroupModel.h"

using testing_support::ScriptedDialogs;

namespace {
template <typename T>
T* Find(QObject& root, const char* name) {
  T* child = root.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}
QString LabelText(QObject& root, const char* name) { return Find<QLabel>(root, name)->text(); }

void ClickFilter(QObject& form, const char* text) {
  for (QRadioButton* item : form.findChildren<QRadioButton*>())
    if (item->text() == text) item->click();
}

// The display texts of a grid row.
QStringList Cells(QAbstractItemModel* model, const QModelIndex& first) {
  QStringList texts;
  for (int column = 0; column < model->columnCount(first.parent()); ++column)
    texts << model->data(first.siblingAtColumn(column)).toString();
  return texts;
}

// Makes the channel's row the grid's current and only selected row.
void SelectChannel(TfrmZonesChannels& form, int number) {
  auto* grid = form.findChild<QTreeView*>("cxGridChannels");
  const QModelIndex index = form.ChannelGroups().IndexOfChannel(number);
  ASSERT_TRUE(index.isValid()) << number;
  grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
}  // namespace

TEST(TfrmZonesChannels, ShowsTheConfigurationAndOkStoresTheControls) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  form.FormShow();

  EXPECT_EQ(form.windowTitle(), "Zones, Channels, Priority Scan Config, Voting Config");
  auto* zones = Find<QTableView>(form, "cxGrid_Zones");
  ASSERT_EQ(zones->model()->rowCount(), 50);
  EXPECT_EQ(zones->model()->data(zones->model()->index(0, 1)).toString(), "Town");
  EXPECT_EQ(zones->model()->data(zones->model()->index(0, 3)).toString(), "Base");  // priority channel by name
  auto* choices = Find<QTableView>(form, "cxGrid_ZonePriCh");
  EXPECT_EQ(choices->model()->rowCount(), 2);  // Base and the long name; the hidden one is not offered
  // Zones are on: one group per zone with a channel, each open.
  auto* channels = Find<QTreeView>(form, "cxGridChannels");
  QAbstractItemModel* grid = channels->model();
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->data(grid->index(0, 0)).toString(), "Zone 1 : Town");
  EXPECT_EQ(grid->data(grid->index(1, 0)).toString(), "Zone 2 : Rural");
  EXPECT_EQ(grid->rowCount(grid->index(0, 0)), 3);
  EXPECT_EQ(grid->rowCount(grid->index(1, 0)), 2);
  EXPECT_TRUE(channels->isExpanded(grid->index(0, 0)));
  EXPECT_TRUE(channels->isExpanded(grid->index(1, 0)));
  EXPECT_EQ(Cells(grid, grid->index(0, 0, grid->index(1, 0))), (QStringList{"10", "Sweep", "Group", ""}));
  ClickFilter(form, "Analog");
  EXPECT_EQ(Cells(grid, grid->index(0, 0, grid->index(0, 0))).mid(0, 7),
            (QStringList{"1", "Base", "476.42500", "476.42500", "CTC12 - 100.0Hz", "DCS 023", "25W"}));

  EXPECT_TRUE(Find<QCheckBox>(form, "chkEnableZones")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(form, "chkExtChanNameEnabled")->isChecked());
  EXPECT_EQ(LabelText(form, "lblRssiLet"), "250ms");
  EXPECT_EQ(LabelText(form, "lblForcedRevoteTime"), "OFF");
  EXPECT_EQ(LabelText(form, "lblVoteExpiryTimeMin"), "4min");
  EXPECT_EQ(LabelText(form, "lblMacHoldTime"), "25500ms");
  EXPECT_EQ(LabelText(form, "lblAnlBusyCheckTimeMs"), "150 ms");
  EXPECT_EQ(LabelText(form, "lblPriorityCheckRate"), "10 channels");
  Find<QScrollBar>(form, "hsbForcedRevoteTime")->setValue(1);
  EXPECT_EQ(LabelText(form, "lblForcedRevoteTime"), "1min");

  // "Every channel" shows all rows: the empty ones form a group of no zone.
  ClickFilter(form, "Every channel");
  int rows = 0;
  for (int group = 0; group < grid->rowCount(); ++group) rows += grid->rowCount(grid->index(group, 0));
  EXPECT_EQ(rows, 2000);

  Find<QCheckBox>(form, "chkExtChanNameEnabled")->setChecked(true);
  Find<QCheckBox>(form, "chkBlEnabled")->setChecked(true);
  dialogs.ExpectMessage("Zone 3 'Empty' has no channels. \n", platform::DialogResult::Ok, "Warning");
  Find<QPushButton>(form, "btnOK")->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.Editor().Changed());
  EXPECT_EQ(config.image->ReadByte(40, false) & 0x80, 0);
  EXPECT_EQ(config.image->ReadByte(42, false) & 0x20, 0x20);
  EXPECT_EQ(config.image->ReadByte(1012, false), 1);
}

TEST(TfrmZonesChannels, CancelWritesNothing) {
  ZonesChannelsConfig config;
  const auto before = config.Bytes();
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  form.FormShow();
  Find<QCheckBox>(form, "chkEnableZones")->setChecked(false);
  Find<QPushButton>(form, "btnCancel")->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(config.Bytes(), before);
}

TEST(TfrmZonesChannels, ChannelMenuAndZoneButtonsWorkOnTheSelection) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  form.FormShow();
  auto* paste = form.findChild<QAction*>("pmnuPasteChannel");
  ASSERT_NE(paste, nullptr);
  EXPECT_FALSE(paste->isEnabled());

  SelectChannel(form, 1);  // which group 10 holds
  dialogs.ExpectMessage("Do you really want to delete 1 channel?\n[ 1 ]", platform::DialogResult::Ok, "Channel delete");
  dialogs.ExpectMessage("Unable to delete Channel # 1.\nChannel is used in the following Group Channels:\n10 ",
                        platform::DialogResult::Ok, "Delete channel(s)");
  form.findChild<QAction*>("pmnuDeleteChannel")->trigger();

  SelectChannel(form, 1);
  form.findChild<QAction*>("pmnuCopyChannel")->trigger();
  EXPECT_TRUE(paste->isEnabled());

  auto* zones = Find<QTableView>(form, "cxGrid_Zones");
  zones->selectRow(1);
  Find<QPushButton>(form, "btnMoveZoneUp")->click();
  EXPECT_EQ(zones->model()->data(zones->model()->index(0, 1)).toString(), "Rural");
  EXPECT_EQ(zones->currentIndex().row(), 0);
}

TEST(TfrmZonesChannels, OptionPagesEditTheEditorsOptionsUntilTheNextShow) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  form.FormShow();
  auto* scan = Find<QWidget>(form, "tsPriorityScanConfig");
  auto* voting = Find<QWidget>(form, "tsVotingConfig");
  for (const char* name : {"hsbPriorityCheckRate", "hsbAnlBusyCheckTime", "chkEnablePriorityScan"})
    EXPECT_TRUE(scan->isAncestorOf(Find<QWidget>(form, name))) << name;
  for (const char* name : {"hsbRssiLet", "hsbMacHoldTime", "chkScanRepeaterInput", "lblVoteExpiryTimeMin"})
    EXPECT_TRUE(voting->isAncestorOf(Find<QWidget>(form, name))) << name;

  auto* ignore = Find<QScrollBar>(form, "hsbMacIgnoreTime");
  const int shown = ignore->value();
  const QString label = LabelText(form, "lblMacIgnoreTime");
  ignore->setValue(shown == 3 ? 4 : 3);
  EXPECT_EQ(form.Editor().Options().macIgnoreTime, ignore->value());
  EXPECT_EQ(LabelText(form, "lblMacIgnoreTime"), QString::number(ignore->value() * 100) + "ms");
  auto* revote = Find<QCheckBox>(form, "chkRevoteWhileBusy");
  const bool ticked = revote->isChecked();
  revote->click();
  EXPECT_EQ(form.Editor().Options().revoteWhileBusy, !ticked);

  // Showing again (after a Cancel) loads the image's values afresh.
  form.FormShow();
  EXPECT_EQ(ignore->value(), shown);
  EXPECT_EQ(LabelText(form, "lblMacIgnoreTime"), label);
  EXPECT_EQ(revote->isChecked(), ticked);
}

namespace {
// Collects the Qt warnings printed while it lives.
class QtWarnings {
 public:
  QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::Handle); }
  ~QtWarnings() { qInstallMessageHandler(previous_); }
  static QStringList& Messages() {
    static QStringList messages;
    return messages;
  }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) Messages() << text;
  }
  QtMessageHandler previous_ = nullptr;
};

// Opens the editor of a zone grid cell and types a new text into it.
QLineEdit* TypeIntoZoneCell(QTableView* zones, int row, const QString& text) {
  zones->setCurrentIndex(zones->model()->index(row, 1));
  zones->edit(zones->currentIndex());
  // The view's own editor of the cell (closed editors linger until deleted).
  auto* editor = qobject_cast<QLineEdit*>(zones->indexWidget(zones->currentIndex()));
  EXPECT_NE(editor, nullptr);
  if (editor) {
    editor->selectAll();
    QTest::keyClicks(editor, text);
  }
  return editor;
}
}  // namespace

TEST(TfrmZonesChannels, EditingZoneNamesIsSilentAndKeepsEveryEdit) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  form.FormShow();
  form.show();
  // Focus moves as it does on a desktop only in the active window.
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  auto* zones = Find<QTableView>(form, "cxGrid_Zones");
  QtWarnings::Messages().clear();
  QtWarnings warnings;

  // Enter commits; moving to another row commits too; OK takes a name
  // still being typed.
  QLineEdit* editor = TypeIntoZoneCell(zones, 0, "City");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();  // Return commits through the event loop
  ASSERT_NE(TypeIntoZoneCell(zones, 1, "Outback"), nullptr);
  zones->setCurrentIndex(zones->model()->index(2, 1));
  QApplication::processEvents();
  EXPECT_EQ(zones->model()->data(zones->model()->index(0, 1)).toString(), "City");
  EXPECT_EQ(zones->model()->data(zones->model()->index(1, 1)).toString(), "Outback");
  ASSERT_NE(TypeIntoZoneCell(zones, 3, "TwelveLetter"), nullptr);  // cut to 11

  form.findChild<QCheckBox*>("chkExtChanNameEnabled")->setChecked(true);
  dialogs.ExpectMessage("Zone 3 'Empty' has no channels. \n", platform::DialogResult::Ok, "Warning");
  Find<QPushButton>(form, "btnOK")->click();
  QApplication::processEvents();
  EXPECT_TRUE(QtWarnings::Messages().isEmpty()) << QtWarnings::Messages().join("\n").toStdString();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  ZoneData stored(50);
  stored.ReadFromImage(*config.image);
  EXPECT_EQ(stored.GetName(0), "City");
  EXPECT_EQ(stored.GetName(1), "Outback");
  EXPECT_EQ(stored.GetName(3), "TwelveLette");
}
