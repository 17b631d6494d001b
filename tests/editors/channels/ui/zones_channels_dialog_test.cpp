/*
 * Tests the zones-and-channels window on the ZonesChannelsConfig image. This covers its zone
 * table, its channel tree grouped by zone under a type filter, its option pages of scroll bars and
 * labels, and its menus and help memo. Each test builds a fresh configuration and window and calls
 * FormShow to load them from the image. It then acts through named child widgets, actions or
 * public slots, and checks the models, the labels or the image bytes after OK. Message boxes are
 * answered by ScriptedDialogs in the order their expectations were queued.
 */
#include "editors/channels/ui/TfrmZonesChannels.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <vector>

#include "ScriptedDialogs.h"
#include "ZonesChannelsConfig.h"
#include "editors/channels/ui/ChannelGroupModel.h"
#include "image/ImageFields.h"
#include "qt/NamedChild.h"

using testing_support::NamedChild;
using testing_support::ScriptedDialogs;

namespace {

using image::ImageField;

// Reads the text of the QLabel that has the given object name.
QString LabelText(QObject& root, const char* name) { return NamedChild<QLabel>(root, name)->text(); }

// The filters are radio buttons found by their caption; each button whose text matches is clicked.
void ClickFilter(QObject& form, const char* text) {
  for (QRadioButton* item : form.findChildren<QRadioButton*>())
    if (item->text() == text) item->click();
}

// The display texts of a grid row.
QStringList Cells(QAbstractItemModel* model, const QModelIndex& first) {
  QStringList texts;
  // The column count is asked of the row's parent, because child rows in the tree take their
  // columns from that level.
  for (int column = 0; column < model->columnCount(first.parent()); ++column)
    texts << model->data(first.siblingAtColumn(column)).toString();
  return texts;
}

// Makes the channel's row the grid's current and only selected row.
void SelectChannel(TfrmZonesChannels& form, int number) {
  auto* grid = form.findChild<QTreeView*>("cxGridChannels");
  const QModelIndex index = form.ChannelGroups().IndexOfChannel(number);
  // An ASSERT inside a void helper returns only from the helper, so the calling test carries on
  // after a failure.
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
  auto* zones = NamedChild<QTableView>(form, "cxGrid_Zones");
  // The zone table always has 50 rows, one per zone slot, whether or not the zone is used.
  ASSERT_EQ(zones->model()->rowCount(), 50);
  EXPECT_EQ(zones->model()->data(zones->model()->index(0, 1)).toString(), "Town");
  EXPECT_EQ(zones->model()->data(zones->model()->index(0, 3)).toString(), "Base");  // priority channel by name
  auto* choices = NamedChild<QTableView>(form, "cxGrid_ZonePriCh");
  EXPECT_EQ(choices->model()->rowCount(), 2);  // Base and the long name; the hidden one is not offered
  // Zones are on: one group per zone with a channel, each open.
  auto* channels = NamedChild<QTreeView>(form, "cxGridChannels");
  QAbstractItemModel* grid = channels->model();
  // Only zones that hold a channel get a group, so the empty zone 3 adds no row.
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->data(grid->index(0, 0)).toString(), "Zone 1 : Town");
  EXPECT_EQ(grid->data(grid->index(1, 0)).toString(), "Zone 2 : Rural");
  EXPECT_EQ(grid->rowCount(grid->index(0, 0)), 3);
  EXPECT_EQ(grid->rowCount(grid->index(1, 0)), 2);
  EXPECT_TRUE(channels->isExpanded(grid->index(0, 0)));
  EXPECT_TRUE(channels->isExpanded(grid->index(1, 0)));
  // The first child of zone 2's group is channel 10, which is a group channel.
  EXPECT_EQ(Cells(grid, grid->index(0, 0, grid->index(1, 0))), (QStringList{"10", "Sweep", "Group", ""}));
  // The Analog filter brings the analog columns that the next check reads.
  ClickFilter(form, "Analog");
  EXPECT_EQ(Cells(grid, grid->index(0, 0, grid->index(0, 0))).mid(0, 7),
            (QStringList{"1", "Base", "476.42500", "476.42500", "CTC12 - 100.0Hz", "DCS 023", "25W"}));

  EXPECT_TRUE(NamedChild<QCheckBox>(form, "chkEnableZones")->isChecked());
  EXPECT_FALSE(NamedChild<QCheckBox>(form, "chkExtChanNameEnabled")->isChecked());
  // The labels show their scroll values with units; a forced revote value of 0 shows "OFF", and 1
  // shows "1min".
  EXPECT_EQ(LabelText(form, "lblRssiLet"), "250ms");
  EXPECT_EQ(LabelText(form, "lblForcedRevoteTime"), "OFF");
  EXPECT_EQ(LabelText(form, "lblVoteExpiryTimeMin"), "4min");
  EXPECT_EQ(LabelText(form, "lblMacHoldTime"), "25500ms");
  EXPECT_EQ(LabelText(form, "lblAnlBusyCheckTimeMs"), "150 ms");
  EXPECT_EQ(LabelText(form, "lblPriorityCheckRate"), "10 channels");
  NamedChild<QScrollBar>(form, "hsbForcedRevoteTime")->setValue(1);
  EXPECT_EQ(LabelText(form, "lblForcedRevoteTime"), "1min");

  // "Every channel" shows all rows: the empty ones form a group of no zone.
  ClickFilter(form, "Every channel");
  int rows = 0;
  for (int group = 0; group < grid->rowCount(); ++group) rows += grid->rowCount(grid->index(group, 0));
  // The 2000 rows are every channel record, the empty ones included.
  EXPECT_EQ(rows, 2000);

  NamedChild<QCheckBox>(form, "chkExtChanNameEnabled")->setChecked(true);
  NamedChild<QCheckBox>(form, "chkBlEnabled")->setChecked(true);
  dialogs.ExpectMessage("Zone 3 'Empty' has no channels. \n", platform::DialogResult::Ok, "Warning");
  NamedChild<QPushButton>(form, "btnOK")->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.Editor().Changed());
  EXPECT_EQ(config.image->ReadByte(40, false) & 0x80, 0);
  EXPECT_EQ(config.image->ReadByte(42, false) & 0x20, 0x20);
  EXPECT_EQ(config.image->ReadByte(1012, false), 1);
}

TEST(TfrmZonesChannels, CancelWritesNothing) {
  ZonesChannelsConfig config;
  // The whole image is copied first, so any write at all, even after a control has changed, is
  // caught.
  const auto before = config.Bytes();
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  form.FormShow();
  NamedChild<QCheckBox>(form, "chkEnableZones")->setChecked(false);
  NamedChild<QPushButton>(form, "btnCancel")->click();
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
  // Paste stays disabled until a channel has been copied.
  EXPECT_FALSE(paste->isEnabled());

  SelectChannel(form, 1);  // which group 10 holds
  // The confirmation is answered first; the refusal follows because group 10 uses channel 1, so
  // the channel stays.
  dialogs.ExpectMessage("Do you really want to delete 1 channel?\n[ 1 ]", platform::DialogResult::Ok, "Channel delete");
  dialogs.ExpectMessage("Unable to delete Channel # 1.\nChannel is used in the following Group Channels:\n10 ",
                        platform::DialogResult::Ok, "Delete channel(s)");
  form.findChild<QAction*>("pmnuDeleteChannel")->trigger();

  SelectChannel(form, 1);
  form.findChild<QAction*>("pmnuCopyChannel")->trigger();
  EXPECT_TRUE(paste->isEnabled());

  auto* zones = NamedChild<QTableView>(form, "cxGrid_Zones");
  zones->selectRow(1);
  // Moving row 1 up swaps zones 1 and 2, and the selection follows the moved zone to row 0.
  NamedChild<QPushButton>(form, "btnMoveZoneUp")->click();
  EXPECT_EQ(zones->model()->data(zones->model()->index(0, 1)).toString(), "Rural");
  EXPECT_EQ(zones->currentIndex().row(), 0);
}

TEST(TfrmZonesChannels, OptionPagesEditTheEditorsOptionsUntilTheNextShow) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  form.FormShow();
  auto* scan = NamedChild<QWidget>(form, "tsPriorityScanConfig");
  auto* voting = NamedChild<QWidget>(form, "tsVotingConfig");
  for (const char* name : {"hsbPriorityCheckRate", "hsbAnlBusyCheckTime", "chkEnablePriorityScan"})
    EXPECT_TRUE(scan->isAncestorOf(NamedChild<QWidget>(form, name))) << name;
  for (const char* name : {"hsbRssiLet", "hsbMacHoldTime", "chkScanRepeaterInput", "lblVoteExpiryTimeMin"})
    EXPECT_TRUE(voting->isAncestorOf(NamedChild<QWidget>(form, name))) << name;

  auto* ignore = NamedChild<QScrollBar>(form, "hsbMacIgnoreTime");
  const int shown = ignore->value();
  const QString label = LabelText(form, "lblMacIgnoreTime");
  // A value different from the current one is chosen (3, or 4 if 3 is shown), so the change can be
  // seen.
  ignore->setValue(shown == 3 ? 4 : 3);
  EXPECT_EQ(form.Editor().Options().macIgnoreTime, ignore->value());
  // The label shows the value times 100 ms; for example, 3 shows "300ms".
  EXPECT_EQ(LabelText(form, "lblMacIgnoreTime"), QString::number(ignore->value() * 100) + "ms");
  auto* revote = NamedChild<QCheckBox>(form, "chkRevoteWhileBusy");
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
  // The previous handler is kept so the destructor can restore it. The list is static because a
  // plain function pointer handler cannot reach an instance.
  QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::Handle); }
  ~QtWarnings() { qInstallMessageHandler(previous_); }
  static QStringList& Messages() {
    static QStringList messages;
    return messages;
  }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Debug and info output is dropped; warnings and more serious messages are collected.
    if (type != QtDebugMsg && type != QtInfoMsg) Messages() << text;
  }
  QtMessageHandler previous_ = nullptr;
};

// Opens the editor of a zone grid cell and types a new text into it.
QLineEdit* TypeIntoZoneCell(QTableView* zones, int row, const QString& text) {
  // Column 1 is the zone name column.
  zones->setCurrentIndex(zones->model()->index(row, 1));
  zones->edit(zones->currentIndex());
  // The view's own editor of the cell (closed editors linger until deleted).
  auto* editor = qobject_cast<QLineEdit*>(zones->indexWidget(zones->currentIndex()));
  EXPECT_NE(editor, nullptr);
  if (editor) {
    // The old text is selected so that typing replaces it.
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
  // The wait makes sure the window really is active before any focus-dependent edits.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  auto* zones = NamedChild<QTableView>(form, "cxGrid_Zones");
  // The list is static and shared by every test, so it is emptied before collecting starts.
  QtWarnings::Messages().clear();
  QtWarnings warnings;

  // Enter commits; moving to another row commits too; OK takes a name
  // still being typed.
  QLineEdit* editor = TypeIntoZoneCell(zones, 0, "City");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();  // Return commits through the event loop
  ASSERT_NE(TypeIntoZoneCell(zones, 1, "Outback"), nullptr);
  // Moving the current index to row 2 commits the edit still open in row 1.
  zones->setCurrentIndex(zones->model()->index(2, 1));
  QApplication::processEvents();
  EXPECT_EQ(zones->model()->data(zones->model()->index(0, 1)).toString(), "City");
  EXPECT_EQ(zones->model()->data(zones->model()->index(1, 1)).toString(), "Outback");
  // This name stays uncommitted in the open editor; OK must take it, and it is stored cut to 11
  // characters, "TwelveLette".
  ASSERT_NE(TypeIntoZoneCell(zones, 3, "TwelveLetter"), nullptr);  // cut to 11

  // With extended names ticked, the question about truncating the 12-character channel name is not
  // asked, so only the zone 3 warning is queued.
  form.findChild<QCheckBox*>("chkExtChanNameEnabled")->setChecked(true);
  dialogs.ExpectMessage("Zone 3 'Empty' has no channels. \n", platform::DialogResult::Ok, "Warning");
  NamedChild<QPushButton>(form, "btnOK")->click();
  QApplication::processEvents();
  // No Qt warning may be printed during the edits and the OK.
  EXPECT_TRUE(QtWarnings::Messages().isEmpty()) << QtWarnings::Messages().join("\n").toStdString();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  image::ZoneData stored(50);
  stored.ReadFromImage(*config.image);
  EXPECT_EQ(stored.GetName(0), "City");
  EXPECT_EQ(stored.GetName(1), "Outback");
  EXPECT_EQ(stored.GetName(3), "TwelveLette");
}

namespace {
QStringList Headers(QAbstractItemModel* model) {
  QStringList captions;
  for (int column = 0; column < model->columnCount(); ++column)
    captions << model->headerData(column, Qt::Horizontal).toString();
  return captions;
}

QModelIndex ChannelIndex(TfrmZonesChannels& form, int number) { return form.ChannelGroups().IndexOfChannel(number); }

// The names of a menu's actions that are shown.
QStringList ShownItems(QMenu* menu) {
  QStringList items;
  // Hidden actions and separators are skipped, leaving only the captions a user sees.
  for (QAction* action : menu->actions())
    if (action->isVisible() && !action->isSeparator()) items << action->text();
  return items;
}
}  // namespace

TEST(TfrmZonesChannels, TheFilterPicksTheViewAndZonesGroupTheRows) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  form.FormShow();
  auto* tree = NamedChild<QTreeView>(form, "cxGridChannels");
  QAbstractItemModel* grid = tree->model();
  // With the default "All types" filter, four columns are shown.
  EXPECT_EQ(Headers(grid), (QStringList{"Ch #", "Name", "Type", "Hidden"}));
  ClickFilter(form, "Group");
  EXPECT_EQ(Headers(grid), (QStringList{"Ch #", "Name", "Scan Type", "Ch Count", "Scan", "Hidden"}));
  // Group channel 10, "Sweep", uses RSSI voting and has 20 members.
  EXPECT_EQ(Cells(grid, grid->index(0, 0, grid->index(0, 0))).mid(0, 4),
            (QStringList{"10", "Sweep", "RSSI voting", "20"}));
  ClickFilter(form, "Analog");
  EXPECT_EQ(Headers(grid).mid(0, 9),
            (QStringList{"Ch #", "Name", "Tx Freq", "Rx Freq", "Tx Subtone", "Rx Subtone", "Tx Power", "Scan", "NB"}));
  EXPECT_EQ(form.Editor().Filters().CurrentView(), editors::ChannelView::Analog);

  // A collapsed zone stays collapsed while the rows are rebuilt, and opens
  // again at the next filter click.
  auto* expand = NamedChild<QPushButton>(form, "btnExpandAll");
  auto* collapse = NamedChild<QPushButton>(form, "btnCollapseAll");
  EXPECT_TRUE(expand->isEnabled());
  // Zone 2 is collapsed, then moving channel 2 up rebuilds the rows, and zone 2 must stay
  // collapsed.
  tree->collapse(grid->index(1, 0));
  SelectChannel(form, 2);
  NamedChild<QPushButton>(form, "btnMoveChUp")->click();
  EXPECT_FALSE(tree->isExpanded(grid->index(1, 0)));
  EXPECT_TRUE(tree->isExpanded(grid->index(0, 0)));
  collapse->click();
  EXPECT_FALSE(tree->isExpanded(grid->index(0, 0)));
  // Any filter click opens every zone again.
  ClickFilter(form, "All types");
  EXPECT_TRUE(tree->isExpanded(grid->index(0, 0)));
  EXPECT_TRUE(tree->isExpanded(grid->index(1, 0)));

  // Without zones the channels form one flat list.
  NamedChild<QCheckBox>(form, "chkEnableZones")->click();
  EXPECT_FALSE(expand->isEnabled());
  EXPECT_FALSE(collapse->isEnabled());
  EXPECT_EQ(grid->rowCount(), 5);
  EXPECT_EQ(grid->data(grid->index(0, 0)).toString(), "1");
}

TEST(TfrmZonesChannels, ColumnsShowTheirCaptionsWholeAndLongNamesShowRed) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  form.FormShow();
  form.show();
  auto* zones = NamedChild<QTableView>(form, "cxGrid_Zones");
  QHeaderView* header = zones->horizontalHeader();
  for (int column = 0; column < header->count(); ++column)
    EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;

  QAbstractItemModel* grid = NamedChild<QTreeView>(form, "cxGridChannels")->model();
  const QModelIndex longName = ChannelIndex(form, 2).siblingAtColumn(1);
  ASSERT_EQ(grid->data(longName).toString(), "Repeater12ch");
  // The 12-character name gets a pink background while extended names are off; channel 1's name
  // has no background at all.
  EXPECT_EQ(grid->data(longName, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 182, 193));
  EXPECT_FALSE(grid->data(ChannelIndex(form, 1).siblingAtColumn(1), Qt::BackgroundRole).isValid());
  dialogs.ExpectMessage(
      "Note: Extended channel names are only supported by the VOK head device. On Remote Head they will be "
      "truncated to 11 characters.",
      platform::DialogResult::Ok, "Extended Names Enabled");
  // Ticking extended names first shows the note, then removes the colour.
  NamedChild<QCheckBox>(form, "chkExtChanNameEnabled")->click();
  EXPECT_FALSE(grid->data(ChannelIndex(form, 2).siblingAtColumn(1), Qt::BackgroundRole).isValid());
}

TEST(TfrmZonesChannels, MovesKeepTheMovedChannelFocusedAndTheMenuFollowsTheRow) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  form.FormShow();
  auto* tree = NamedChild<QTreeView>(form, "cxGridChannels");
  SelectChannel(form, 2);
  NamedChild<QPushButton>(form, "btnMoveChUp")->click();
  // Channel 2 moved up becomes channel 1 and stays current, still showing its name.
  EXPECT_EQ(form.ChannelGroups().ChannelNumber(tree->currentIndex()), 1);
  EXPECT_EQ(tree->model()->data(tree->currentIndex().siblingAtColumn(1)).toString(), "Repeater12ch");
  NamedChild<QPushButton>(form, "btnMoveChDown")->click();
  EXPECT_EQ(form.ChannelGroups().ChannelNumber(tree->currentIndex()), 2);
  // Channel 3 is zone 1's last: down does nothing.
  SelectChannel(form, 3);
  NamedChild<QPushButton>(form, "btnMoveChDown")->click();
  EXPECT_EQ(form.ChannelGroups().ChannelNumber(tree->currentIndex()), 3);

  auto* menu = form.findChild<QMenu*>("PopupMenuChanZone");
  auto* moveTo = form.findChild<QMenu*>("pmnuMoveToZone");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(moveTo, nullptr);
  // The popup handler is called directly to rebuild the menu's items for the current row.
  form.PopupMenuChanZonePopup();
  // There is one move target per enabled zone, including the empty zone 3.
  EXPECT_EQ(ShownItems(moveTo), (QStringList{"Zone 1: Town", "Zone 2: Rural", "Zone 3: Empty"}));
  EXPECT_TRUE(ShownItems(menu).contains("Set as Zone Pri"));
  SelectChannel(form, 10);  // a group
  form.PopupMenuChanZonePopup();
  // A group channel gets neither of the zone priority items.
  EXPECT_FALSE(ShownItems(menu).contains("Set as Zone Pri"));
  EXPECT_FALSE(ShownItems(menu).contains("Remove Pri channel in this zone"));

  dialogs.ExpectMessage("Do you really want to move 1 channel to zone 3?\n[ 10 ]", platform::DialogResult::Ok,
                        "Channel move");
  // Action 2 targets zone 3. Channel 10 is at index 9, and its stored zone becomes the zero-based
  // 2 while ZoneOf reports the one-based 3; the current row follows the channel.
  moveTo->actions().at(2)->trigger();
  EXPECT_EQ(form.Editor().Channels().GetZone(9), 2);
  EXPECT_EQ(form.ChannelGroups().ChannelNumber(tree->currentIndex()), 10);
  EXPECT_EQ(form.ChannelGroups().ZoneOf(tree->currentIndex()), 3);
}

TEST(TfrmZonesChannels, PriorityChannelsAreChosenAndRemovedOnTheZonesPage) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  form.FormShow();
  auto* zones = NamedChild<QTableView>(form, "cxGrid_Zones");
  auto* choices = NamedChild<QTableView>(form, "cxGrid_ZonePriCh");
  const QModelIndex priority = zones->model()->index(0, 3);
  ASSERT_EQ(zones->model()->data(priority).toString(), "Base");

  // The click slot is called directly with row 1 of the choices, which makes channel 2 zone 1's
  // priority channel.
  form.cxGrid_ZonePriChDBTableView1CellClick(choices->model()->index(1, 0));  // the long name, channel 2
  EXPECT_EQ(zones->model()->data(priority).toString(), "Repeater12ch");
  form.findChild<QAction*>("pmnuRemovePriorityChannel")->trigger();
  EXPECT_EQ(zones->model()->data(priority).toString(), "");

  // A click on a channel row makes its zone current; "Set as Zone Pri" then
  // names the channel.
  auto* tabs = NamedChild<QTabWidget>(form, "pcZonesChannels");
  tabs->setCurrentIndex(1);
  SelectChannel(form, 12);
  // The slot moves the zone table's current row to the zone of the clicked channel, here row 1 for
  // zone 2.
  form.cxGridChannelsDBTableView_SetZone(NamedChild<QTreeView>(form, "cxGridChannels")->currentIndex());
  EXPECT_EQ(zones->currentIndex().row(), 1);
  form.findChild<QAction*>("pmnuSetAsZonePri")->trigger();
  // Channel 12, "Farm", is in zone 2, so it becomes that zone's priority channel.
  EXPECT_EQ(zones->model()->data(zones->model()->index(1, 3)).toString(), "Farm");
  form.findChild<QAction*>("pmnuRemovePriChannelInThisZone")->trigger();
  EXPECT_EQ(zones->model()->data(zones->model()->index(1, 3)).toString(), "");

  // Back on the Zones page a disabled zone row gives way to the first one.
  zones->selectRow(10);
  tabs->setCurrentIndex(0);
  EXPECT_EQ(zones->currentIndex().row(), 0);
  EXPECT_EQ(choices->model()->rowCount(), 2);
}

TEST(TfrmZonesChannels, TheHelpMemoExplainsControlsAndColumnsAndTheMenuFollowsThePage) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  form.FormShow();
  form.show();
  auto* memo = NamedChild<QPlainTextEdit>(form, "mmoHelp");
  auto* tabs = NamedChild<QTabWidget>(form, "pcZonesChannels");
  auto* menu = form.findChild<QMenu*>("mnuChannels");
  ASSERT_NE(menu, nullptr);
  // The Channels menu shows only while page 1 is current.
  EXPECT_FALSE(menu->menuAction()->isVisible());
  tabs->setCurrentIndex(1);
  EXPECT_TRUE(menu->menuAction()->isVisible());

  // The help handler is called directly with the button whose text it should show.
  form.ShowFieldHelp(NamedChild<QPushButton>(form, "btnMoveChUp"));
  EXPECT_EQ(memo->toPlainText(),
            "Move the selected channel up in the channel order.\nIf zones are enabled, you may only move a channel "
            "within the current zone.");
  ClickFilter(form, "Analog");
  // Clicking a filter radio button shows the filter's own help.
  EXPECT_TRUE(memo->toPlainText().startsWith("Select a filter to only show channels"));

  // Pointing at a column of the channel grid.
  auto* tree = NamedChild<QTreeView>(form, "cxGridChannels");
  // Events are processed so the tree is laid out and visualRect returns a real rectangle.
  QApplication::processEvents();
  const QRect cell = tree->visualRect(ChannelIndex(form, 1).siblingAtColumn(2));
  ASSERT_TRUE(cell.isValid());
  // A mouse move over column 2, Tx Freq under the Analog filter, shows that column's help.
  QMouseEvent move(QEvent::MouseMove, QPointF(cell.center()), tree->viewport()->mapToGlobal(QPointF(cell.center())),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(tree->viewport(), &move);
  EXPECT_EQ(memo->toPlainText(), "The channel's transmit frequency (MHz).");

  tabs->setCurrentIndex(2);
  // The memo is emptied on page 2.
  EXPECT_EQ(memo->toPlainText(), "");
  EXPECT_FALSE(menu->menuAction()->isVisible());
}

TEST(TfrmZonesChannels, AnEmptyConfigurationOpensAndItsCommandsDoNoHarm) {
  testing_support::ConfigBuilder builder;
  builder.Zones(image::ZoneData(50)).Field(ImageField::ZoneOptions, 0x00);  // zones on, every zone disabled
  auto image = builder.Take();
  // The database is left empty, so no channel data comes from it.
  msm::TES_MSMDatabase database;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*image, database);
  form.FormShow();
  auto* tree = NamedChild<QTreeView>(form, "cxGridChannels");
  EXPECT_EQ(tree->model()->rowCount(), 0);
  EXPECT_EQ(NamedChild<QTableView>(form, "cxGrid_ZonePriCh")->model()->rowCount(), 0);
  // With nothing selected, each move button asks for one channel; the other commands run without
  // any message queued.
  dialogs.ExpectMessage("Please select one channel to move");
  NamedChild<QPushButton>(form, "btnMoveChUp")->click();
  dialogs.ExpectMessage("Please select one channel to move");
  NamedChild<QPushButton>(form, "btnMoveChDown")->click();
  NamedChild<QPushButton>(form, "btnCollapseAll")->click();
  NamedChild<QPushButton>(form, "btnExpandAll")->click();
  form.PopupMenuChanZonePopup();
  EXPECT_TRUE(form.findChild<QMenu*>("pmnuMoveToZone")->actions().isEmpty());
  form.findChild<QAction*>("pmnuRemovePriorityChannel")->trigger();
  NamedChild<QTabWidget>(form, "pcZonesChannels")->setCurrentIndex(1);
  NamedChild<QTabWidget>(form, "pcZonesChannels")->setCurrentIndex(0);
  ClickFilter(form, "Every channel");
  // "Every channel" shows a single group holding all 2000 empty records.
  EXPECT_EQ(tree->model()->rowCount(), 1);  // the one group of empty records
  EXPECT_EQ(tree->model()->rowCount(tree->model()->index(0, 0)), 2000);
}

// The Channels page brings the window's menu and the others take it away;
// the pages below stay where they are.
TEST(TfrmZonesChannels, ThePagesStayPutWhenTheChannelsMenuComesAndGoes) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  form.FormShow();
  form.show();
  auto* tabs = NamedChild<QTabWidget>(form, "pcZonesChannels");
  auto* menu = form.findChild<QMenu*>("mnuChannels");
  std::vector<int> tops;
  // The page order 0, 1, 2, 1, 0 makes the menu appear and disappear in both directions.
  for (int page : {0, 1, 2, 1, 0}) {
    tabs->setCurrentIndex(page);
    QApplication::processEvents();
    EXPECT_EQ(menu->menuAction()->isVisible(), page == 1) << page;
    // The tab widget's top is recorded in form coordinates; every entry must equal the first one.
    tops.push_back(tabs->mapTo(&form, QPoint(0, 0)).y());
  }
  EXPECT_EQ(tops, std::vector<int>(tops.size(), tops.front()));
}

// The Name column has room for a zone name of full length before anyone
// types one (a name being typed shows whole), and keeps it wherever the
// rows holding one are.
TEST(TfrmZonesChannels, TheZoneNameColumnHoldsAFullLengthName) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  form.FormShow();
  form.show();
  QApplication::processEvents();
  auto* zones = NamedChild<QTableView>(form, "cxGrid_Zones");
  // The width is taken before any long name exists, so it must already fit one.
  const int before = zones->columnWidth(1);
  QAbstractItemModel* model = zones->model();
  // The test needs more than 21 zone rows and uses the last one, far from the top of the table.
  const int last = model->rowCount() - 1;
  ASSERT_GT(last, 20);
  const QModelIndex name = model->index(last, 1);
  // The name is filled to full length with 'W', a wide letter.
  ASSERT_TRUE(model->setData(name, QString(image::kZoneNameLength, QLatin1Char('W'))));
  QApplication::processEvents();
  ASSERT_EQ(model->data(name).toString().size(), image::kZoneNameLength);
  EXPECT_GE(before, zones->sizeHintForIndex(name).width()) << "before the name was typed";
  EXPECT_GE(zones->columnWidth(1), zones->sizeHintForIndex(name).width());
  // After the row is scrolled into view, the column must still fit the name.
  zones->scrollTo(name);
  QApplication::processEvents();
  EXPECT_GE(zones->columnWidth(1), zones->sizeHintForIndex(name).width()) << "in view";
}
