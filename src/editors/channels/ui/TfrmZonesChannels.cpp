/*
 * Drives the zones and channels window over an editor object (editor_) that holds the zone and
 * channel tables, the options, and the filter, move and channel operations. The window builds four
 * tabs. Most slots follow one pattern: commit any open zone-name edit, call one editor method,
 * then reselect the zone row or refocus the channel row so the grids follow the tables' current
 * rows. The channel tree is a ChannelGroupModel; each reset of it runs RestoreGroups, which
 * reapplies the zones the user collapsed and schedules one column fit. Adding and editing channels
 * go through ChannelAdd, which uses the type, analog and group dialogs given to the window or made
 * for it. ShowModal sets the context and runs FormShow before exec.
 */
#include "editors/channels/ui/TfrmZonesChannels.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "editors/channels/CbZone.h"
#include "editors/channels/ChannelAdd.h"
#include "editors/channels/SubtoneText.h"
#include "editors/channels/ZonesChannelsControls.h"
#include "editors/channels/ZonesChannelsCsv.h"
#include "editors/channels/ZonesChannelsHelp.h"
#include "editors/channels/ui/ChannelGroupModel.h"
#include "editors/channels/ui/TfrmChSelect.h"
#include "editors/channels/ui/TfrmEditAnalogChannel.h"
#include "editors/channels/ui/TfrmGrpEdit.h"
#include "editors/channels/ui/TfrmSelectChannel.h"
#include "editors/common/ui/ControlBinder.h"
#include "editors/common/ui/ControlPage.h"
#include "editors/common/ui/HelpMemo.h"
#include "image/EEPROM.h"
#include "image/ImageFields.h"
#include "image/ZoneData.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"

using editors::ChannelGroupModel;
using editors::DataTable;
using editors::DataTableColumn;
using editors::DataTableModel;
using editors::FieldType;
using editors::FieldValue;
using platform::FromLatin1;
using platform::Named;

namespace {

// The zone grid's columns, in order.
constexpr const char* kZoneColumnFields[] = {"ZoneNumber", "ZoneName", "IsZoneEnabled", "ZonePriChannel"};

// Creates a check box with an object name, takes its caption through FromLatin1, and places it in
// the layout.
QCheckBox* AddCheck(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
  auto* box = Named(new QCheckBox(FromLatin1(caption), parent), name);
  layout->addWidget(box);
  return box;
}

// Creates a named button through NamedButton and places it in the layout.
QPushButton* AddButton(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
  auto* button = platform::NamedButton(parent, name, caption);
  layout->addWidget(button);
  return button;
}

// Creates a view that selects whole rows and hides row numbers. It is used for the zone grid and
// the priority choice grid.
template <typename View>
View* AddView(QWidget* parent, QLayout* layout, const char* name) {
  auto* view = Named(new View(parent), name);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->verticalHeader()->hide();
  layout->addWidget(view);
  return view;
}

// Columns as wide as their widest text or caption; the last one takes what
// is left, so no caption is cut.
void FitToContents(QHeaderView* header) {
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setStretchLastSection(true);
}

// A name column as wide as a zone name of full length in wide letters, with
// room for the frame of its cell editor: every name shows whole, whichever
// rows are in view and however short the names shown so far are.
void FitToLongestName(QTableView& view, int column) {
  // The frame option is set up from the view so the frame width below is measured with the view's
  // own style.
  QStyleOptionFrame frame;
  frame.initFrom(&view);
  // The margin is twice (the focus-frame margin plus 1) for the two sides, plus twice the frame
  // width, plus 4 pixels. For example, a focus margin of 2 and a frame width of 1 give 2*3 + 2*1 +
  // 4 = 12 pixels added to the text width.
  const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) +
                      2 * view.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &view) + 4;
  // The text width is measured on kZoneNameLength 'W' characters, since 'W' is a wide letter in
  // most fonts.
  const int name = view.fontMetrics().horizontalAdvance(QString(image::kZoneNameLength, QLatin1Char('W'))) + margins;
  QHeaderView* header = view.horizontalHeader();
  // Fixed mode stops the ResizeToContents set by FitToContents from shrinking this column to the
  // names shown so far. The larger of this width and the header's own hint is taken, so the
  // caption is not cut either.
  header->setSectionResizeMode(column, QHeaderView::Fixed);
  header->resizeSection(column, std::max(name, header->sectionSizeHint(column)));
}

}  // namespace

// Missing dialog windows are filled in by CompleteChannelDialogWindows with a null parent.
// priorityChoices_ is a two-field table, an integer Index and a 12-wide Name, which the priority
// grid shows.
TfrmZonesChannels::TfrmZonesChannels(image::EEPROM& image, msm::TES_MSMDatabase& database, QWidget* parent,
                                     editors::ChannelDialogWindows dialogs)
    : QDialog(parent),
      image_(image),
      editor_(image, database),
      dialogs_(editors::CompleteChannelDialogWindows(dialogs, nullptr)),
      priorityChoices_({{"Index", FieldType::Integer}, {"Name", FieldType::String, 12}}) {
  setObjectName("frmZonesChannels");
  // Dialogs made here for want of the program's are this window's to free;
  // they are not its children, so its controls' names stay its own.
  const std::pair<QWidget*, QWidget*> made[] = {{dialogs.selectType, dialogs_.selectType},
                                                {dialogs.chooseChannel, dialogs_.chooseChannel},
                                                {dialogs.analog, dialogs_.analog},
                                                {dialogs.group, dialogs_.group}};
  // A null pointer in the given set marks a window that was made here, so only those windows go
  // into ownDialogs_. Windows the caller gave stay the caller's.
  for (const auto& [given, window] : made)
    if (given == nullptr) ownDialogs_.emplace_back(window);
  setWindowTitle("Zones, Channels, Priority Scan Config, Voting Config");
  setMinimumSize(1000, 600);

  auto* layout = new QVBoxLayout(this);
  BuildMenuBar(layout);
  pcZonesChannels = Named(new QTabWidget(this), "pcZonesChannels");
  layout->addWidget(pcZonesChannels, 1);
  // Each entry pairs the member pointer to fill with the page's object name and its tab caption.
  const std::pair<QWidget**, std::pair<const char*, const char*>> pages[] = {
      {&tsZones, {"tsZones", "Zones"}},
      {&tsChannels, {"tsChannels", "Channels"}},
      {&tsPriorityScanConfig, {"tsPriorityScanConfig", "Scan Config"}},
      {&tsVotingConfig, {"tsVotingConfig", "Voting Config"}},
  };
  for (const auto& [page, names] : pages) {
    *page = Named(new QWidget(pcZonesChannels), names.first);
    pcZonesChannels->addTab(*page, names.second);
  }
  // The checker page exists but no command shows it.
  tsChecker = Named(new QWidget(this), "tsChecker");
  tsChecker->setWindowTitle("Group Channel Check results");
  tsChecker->hide();

  // The Channels page must exist before BuildChannelAdd, which installs the event filter and the
  // double-click handler on cxGridChannels.
  BuildZonesPage(tsZones);
  BuildChannelsPage(tsChannels);
  BuildChannelAdd();
  BuildOptionPage(tsPriorityScanConfig,
                  "Note: For configuration of additional per-channel parameters including held channel name display, "
                  "edit the group channel.");
  BuildOptionPage(tsVotingConfig,
                  "Note: For configuration of additional per-channel parameters including held channel name display "
                  "and signal evaluation options, edit the group channel.");
  // Binding runs after both option pages have built their controls from the same control list, so
  // the binder can reach them.
  optionBinder_ = new editors::ControlBinder(optionFields_, this);
  optionBinder_->Bind(this, editors::ZonesChannelsOptionControls());

  mmoHelp = Named(new QPlainTextEdit(this), "mmoHelp");
  mmoHelp->setReadOnly(true);
  mmoHelp->setMaximumHeight(90);
  layout->addWidget(mmoHelp);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnOK = AddButton(this, buttons, "btnOK", "OK");
  btnCancel = AddButton(this, buttons, "btnCancel", "Cancel");
  layout->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, &TfrmZonesChannels::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(pcZonesChannels, &QTabWidget::currentChanged, this, &TfrmZonesChannels::pcZonesChannelsChange);

  // Help is wired after every page is built. Each column callback maps a hovered column to a help
  // key and returns an empty key for a column outside the known range.
  help_ = new editors::HelpMemo(mmoHelp, editors::ZonesChannelsHelp(), this);
  help_->WatchAll(this);
  help_->WatchColumns(cxGrid_Zones, [](int column) {
    return column >= 0 && column < static_cast<int>(std::size(kZoneColumnFields))
               ? editors::ZoneColumnHelpKey(kZoneColumnFields[column])
               : std::string();
  });
  // Channel columns depend on the current view, so the help key is worked out from the model's
  // view and column at hover time.
  help_->WatchColumns(cxGridChannels, [this](int column) {
    if (column < 0 || column >= channelGroups_->columnCount()) return std::string();
    return editors::ChannelColumnName(channelGroups_->View(), channelGroups_->Column(column));
  });
}

TfrmZonesChannels::~TfrmZonesChannels() = default;

void TfrmZonesChannels::BuildMenuBar(QLayout* layout) {
  // A dialog takes its menu bar through its layout.
  menuBar_ = Named(new QMenuBar(this), "MainMenu");
  layout->setMenuBar(menuBar_);
  mnuChannels = Named(menuBar_->addMenu("&Channels"), "mnuChannels");
  // The tag of an add item is the channel type it adds.
  mnuAddAnalogChannel = Named(mnuChannels->addAction("Add &Analog channel"), "mnuAddAnalogChannel");
  connect(mnuAddAnalogChannel, &QAction::triggered, this, [this] { pmnuAddChannelTypeClick(image::ChTypeAnalog); });
  QAction* addGroup = Named(mnuChannels->addAction("Add &Group channel"), "mnuAddGroupChannel");
  connect(addGroup, &QAction::triggered, this, [this] { pmnuAddChannelTypeClick(image::ChTypeGroup); });
  QAction* edit = Named(mnuChannels->addAction("&Edit Channel"), "mnuEditChannel");
  connect(edit, &QAction::triggered, this, &TfrmZonesChannels::menuEditChannelClick);
  QAction* remove = Named(mnuChannels->addAction("&Delete Channel(s)"), "mnuDeleteChannel");
  connect(remove, &QAction::triggered, this, &TfrmZonesChannels::mnuDeleteChannelClick);
  // The bar keeps the height it has with its menu: the pages below stay
  // where they are when the Channels page shows the menu and the others hide it.
  menuBar_->setMinimumHeight(menuBar_->sizeHint().height());
  // The Channels menu stays hidden until the Channels page is current; pcZonesChannelsChange shows
  // and hides it.
  mnuChannels->menuAction()->setVisible(false);
}

void TfrmZonesChannels::BuildZonesPage(QWidget* page) {
  auto* layout = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  layout->addLayout(left, 2);
  cxGrid_Zones = AddView<QTableView>(page, left, "cxGrid_Zones");
  DataTable& zones = editor_.ZoneRows();
  DataTable& channels = editor_.ChannelRows();
  DataTableColumn priority{zones.FieldIndex(kZoneColumnFields[3]), "Priority Channel", false, 0, 0, {}};
  // The priority channel shows as the name of its channel row.
  priority.display = [&channels](const FieldValue& v) {
    // The stored priority is a 1-based channel number. A value of 0, a negative value, or one past
    // the record count shows blank; for example, 3 shows the Name of channel record 2.
    const int64_t number = DataTable::AsInt(v);
    if (number <= 0 || number > channels.RecordCount()) return QString();
    const auto& record = channels.RecordValues(static_cast<int>(number - 1));
    return FromLatin1(DataTable::AsString(record[static_cast<size_t>(channels.FieldIndex("Name"))]));
  };
  zoneModel_ = std::make_unique<DataTableModel>(
      zones, std::vector<DataTableColumn>{
                 {zones.FieldIndex(kZoneColumnFields[0]), "Zone", false, 0, 0, {}},
                 {zones.FieldIndex(kZoneColumnFields[1]), "Name", true, 0, image::kZoneNameLength, {}},
                 {zones.FieldIndex(kZoneColumnFields[2]), "Enabled?", true, 0, 0, {}},
                 priority});
  cxGrid_Zones->setModel(zoneModel_.get());
  FitToContents(cxGrid_Zones->horizontalHeader());
  FitToLongestName(*cxGrid_Zones, 1);
  // Moving through the zone grid moves the zone table's current row, then refills the priority
  // choices for that zone.
  connect(cxGrid_Zones->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
    if (i.isValid()) editor_.ZoneRows().GoTo(i.row());
    ZoneRowChanged();
  });
  cxGrid_Zones->setContextMenuPolicy(Qt::CustomContextMenu);
  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  QAction* remove = Named(PopupMenu1->addAction("Remove Priority Channel"), "pmnuRemovePriorityChannel");
  connect(remove, &QAction::triggered, this, &TfrmZonesChannels::pmnuRemovePriorityChannelClick);
  // The request position is in viewport coordinates, so it is mapped from the viewport to place
  // the menu at the pointer.
  connect(cxGrid_Zones, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(cxGrid_Zones->viewport()->mapToGlobal(at)); });

  auto* zoneButtons = new QHBoxLayout;
  btnImportCSVZones = AddButton(page, zoneButtons, "btnImportCSVZones", "Import Zones");
  btnExportCSVZones = AddButton(page, zoneButtons, "btnExportCSVZones", "Export Zones");
  connect(btnImportCSVZones, &QPushButton::clicked, this, &TfrmZonesChannels::btnImportCSVZonesClick);
  connect(btnExportCSVZones, &QPushButton::clicked, this, &TfrmZonesChannels::btnExportCSVZonesClick);
  btnMoveZoneUp = AddButton(page, zoneButtons, "btnMoveZoneUp", "Move Up");
  btnMoveZoneDown = AddButton(page, zoneButtons, "btnMoveZoneDown", "Move Down");
  connect(btnMoveZoneUp, &QPushButton::clicked, this, &TfrmZonesChannels::btnMoveZoneUpClick);
  connect(btnMoveZoneDown, &QPushButton::clicked, this, &TfrmZonesChannels::btnMoveZoneDownClick);
  btnCBZone = AddButton(page, zoneButtons, "btnCBZone", "Add Australian CB Zone");
  connect(btnCBZone, &QPushButton::clicked, this, &TfrmZonesChannels::btnCBZoneClick);
  left->addLayout(zoneButtons);

  auto* right = new QVBoxLayout;
  layout->addLayout(right, 1);
  right->addWidget(new QLabel("Choose Priority Channel for current zone:", page));
  cxGrid_ZonePriCh = AddView<EmptyTextView<QTableView>>(page, right, "cxGrid_ZonePriCh");
  cxGrid_ZonePriCh->SetEmptyText("<No channels in this zone>");
  cxGrid_ZonePriCh->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The priority grid shows priorityChoices_, which this window owns and which
  // ShowZonePriorityChoices refills on each zone change. Columns 0 and 1 are its Index and Name.
  priorityModel_ = std::make_unique<DataTableModel>(
      priorityChoices_, std::vector<DataTableColumn>{{0, "Index", false, 0, 0, {}}, {1, "Name", false, 0, 0, {}}});
  cxGrid_ZonePriCh->setModel(priorityModel_.get());
  FitToContents(cxGrid_ZonePriCh->horizontalHeader());
  connect(cxGrid_ZonePriCh, &QAbstractItemView::clicked, this,
          &TfrmZonesChannels::cxGrid_ZonePriChDBTableView1CellClick);
}

void TfrmZonesChannels::BuildChannelsPage(QWidget* page) {
  auto* layout = new QHBoxLayout(page);
  auto* gridSide = new QVBoxLayout;
  layout->addLayout(gridSide, 1);
  cxGridChannels = Named(new QTreeView(page), "cxGridChannels");
  gridSide->addWidget(cxGridChannels);
  channelGroups_ = std::make_unique<ChannelGroupModel>(editor_);
  cxGridChannels->setModel(channelGroups_.get());
  cxGridChannels->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGridChannels->setSelectionMode(QAbstractItemView::ExtendedSelection);
  cxGridChannels->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGridChannels->setUniformRowHeights(true);
  cxGridChannels->setRootIsDecorated(true);
  cxGridChannels->header()->setStretchLastSection(true);
  cxGridChannels->header()->setSectionsClickable(false);
  // A model reset loses the tree's expand states and spans; RestoreGroups puts them back after
  // each reset.
  connect(channelGroups_.get(), &QAbstractItemModel::modelReset, this, &TfrmZonesChannels::RestoreGroups);
  auto remember = [this](const QModelIndex& index, bool collapsed) {
    // Expanding and collapsing done by code sets restoringGroups_, so only a user's clicks on zone
    // rows change collapsedZones_.
    if (restoringGroups_ || !channelGroups_->IsGroupRow(index)) return;
    if (collapsed)
      collapsedZones_.insert(channelGroups_->ZoneOf(index));
    else
      collapsedZones_.erase(channelGroups_->ZoneOf(index));
  };
  connect(cxGridChannels, &QTreeView::collapsed, this, [remember](const QModelIndex& i) { remember(i, true); });
  connect(cxGridChannels, &QTreeView::expanded, this, [remember](const QModelIndex& i) { remember(i, false); });
  // Clicking a channel row makes its zone the current zone in the zone grid.
  connect(cxGridChannels, &QAbstractItemView::clicked, this, &TfrmZonesChannels::cxGridChannelsDBTableView_SetZone);
  // The channel table's current row follows the grid's (paste reads its zone).
  connect(cxGridChannels->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            const int row = channelGroups_->TableRow(current);
            if (row >= 0) editor_.ChannelRows().GoTo(row);
          });

  auto* gridButtons = new QHBoxLayout;
  btnExpandAll = AddButton(page, gridButtons, "btnExpandAll", "Expand all zones");
  btnCollapseAll = AddButton(page, gridButtons, "btnCollapseAll", "Collapse all zones");
  btnMoveChUp = AddButton(page, gridButtons, "btnMoveChUp", "Move Up");
  btnMoveChDown = AddButton(page, gridButtons, "btnMoveChDown", "Move Down");
  gridButtons->addStretch();
  // Channel CSV files are not read or written yet.
  btnImportChannels = AddButton(page, gridButtons, "btnImportChannels", "Import Channels");
  btnExportChannels = AddButton(page, gridButtons, "btnExportChannels", "Export Channels");
  connect(btnImportChannels, &QPushButton::clicked, this, &TfrmZonesChannels::btnImportChannelsClick);
  connect(btnExportChannels, &QPushButton::clicked, this, &TfrmZonesChannels::btnExportChannelsClick);
  gridSide->addLayout(gridButtons);
  connect(btnExpandAll, &QPushButton::clicked, this, &TfrmZonesChannels::btnExpandAllClick);
  connect(btnCollapseAll, &QPushButton::clicked, this, &TfrmZonesChannels::btnCollapseAllClick);
  connect(btnMoveChUp, &QPushButton::clicked, this, &TfrmZonesChannels::btnMoveChUpClick);
  connect(btnMoveChDown, &QPushButton::clicked, this, &TfrmZonesChannels::btnMoveChDownClick);

  auto* side = new QVBoxLayout;
  layout->addLayout(side);
  chkEnableZones = AddCheck(page, side, "chkEnableZones", "Enable zones");
  chkBlEnabled = AddCheck(page, side, "chkBlEnabled", "Enable global busy lockout");
  chkExtChanNameEnabled = AddCheck(page, side, "chkExtChanNameEnabled", "Enable extended channel names");
  connect(chkEnableZones, &QCheckBox::clicked, this, &TfrmZonesChannels::chkEnableZonesClick);
  connect(chkExtChanNameEnabled, &QCheckBox::clicked, this, &TfrmZonesChannels::chkExtChanNameEnabledClick);

  BuildChannelMenu();
  rgFilterChannels = Named(new QGroupBox("Filter", page), "rgFilterChannels");
  auto* filterLayout = new QVBoxLayout(rgFilterChannels);
  filterButtons_ = new QButtonGroup(this);
  // Each button's id is its index in filterItems_, and that index is what FilterKind and
  // ApplyChannelFilter take.
  for (size_t i = 0; i < filterItems_.size(); ++i) {
    filterItems_[i] = new QRadioButton(rgFilterChannels);
    filterLayout->addWidget(filterItems_[i]);
    filterButtons_->addButton(filterItems_[i], static_cast<int>(i));
  }
  connect(filterButtons_, &QButtonGroup::idClicked, this, &TfrmZonesChannels::rgFilterChannelsClick);
  side->addWidget(rgFilterChannels);
  cxMemo_ChannelHelp = Named(new QPlainTextEdit(page), "cxMemo_ChannelHelp");
  cxMemo_ChannelHelp->setReadOnly(true);
  cxMemo_ChannelHelp->setStyleSheet("color: red; font-weight: bold; font-style: italic;");
  cxMemo_ChannelHelp->setPlainText(
      "Right click your mouse above \nto show the pop-up menu \nwhich allows you to add, edit, \ndelete channels. "
      "Alternatively, \npress Insert/Enter/Delete on \nyour keyboard to \nadd/edit/delete channels.");
  side->addWidget(cxMemo_ChannelHelp);
  side->addStretch();
}

void TfrmZonesChannels::BuildChannelMenu() {
  PopupMenuChanZone = Named(new QMenu(this), "PopupMenuChanZone");
  pmnuMoveToZone = Named(PopupMenuChanZone->addMenu("Move to Zone..."), "pmnuMoveToZone");
  pmnuSetAsZonePri = Named(PopupMenuChanZone->addAction("Set as Zone Pri"), "pmnuSetAsZonePri");
  connect(pmnuSetAsZonePri, &QAction::triggered, this, &TfrmZonesChannels::pmnuSetAsZonePriClick);
  pmnuRemovePriChannelInThisZone =
      Named(PopupMenuChanZone->addAction("Remove Pri channel in this zone"), "pmnuRemovePriChannelInThisZone");
  connect(pmnuRemovePriChannelInThisZone, &QAction::triggered, this,
          &TfrmZonesChannels::pmnuRemovePriChannelInThisZoneClick);
  PopupMenuChanZone->addSeparator();
  // The keys work in the grid whether the menu is open or not.
  auto addAction = [this](const char* name, const char* caption, const QKeySequence& keys,
                          void (TfrmZonesChannels::*slot)()) {
    // The action is returned so that Paste can be kept in a member and enabled or disabled later.
    QAction* action = Named(PopupMenuChanZone->addAction(FromLatin1(caption)), name);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, slot);
    cxGridChannels->addAction(action);
    return action;
  };
  addAction("pmnuAddChannel", "Add Channel...", QKeySequence(Qt::Key_Insert), &TfrmZonesChannels::menuAddChannelClick);
  // Add analog and add group have no keys; they are reached only from this menu.
  pmnuAddAnalogChannel = Named(PopupMenuChanZone->addAction("Add Analog channel"), "pmnuAddAnalogChannel");
  connect(pmnuAddAnalogChannel, &QAction::triggered, this, [this] { pmnuAddChannelTypeClick(image::ChTypeAnalog); });
  QAction* addGroup = Named(PopupMenuChanZone->addAction("Add Group channel"), "pmnuAddGroupChannel");
  connect(addGroup, &QAction::triggered, this, [this] { pmnuAddChannelTypeClick(image::ChTypeGroup); });
  QAction* edit = Named(PopupMenuChanZone->addAction("Edit Channel..."), "pmnuEditChannel");
  connect(edit, &QAction::triggered, this, &TfrmZonesChannels::menuEditChannelClick);
  addAction("pmnuDeleteChannel", "Delete Channel(s)", QKeySequence(Qt::Key_Delete),
            &TfrmZonesChannels::mnuDeleteChannelClick);
  addAction("pmnuCutChannel", "Cut", QKeySequence::Cut, &TfrmZonesChannels::pmnuCutChannelClick);
  addAction("pmnuCopyChannel", "Copy", QKeySequence::Copy, &TfrmZonesChannels::pmnuCopyChannelClick);
  pmnuPasteChannel =
      addAction("pmnuPasteChannel", "Paste", QKeySequence::Paste, &TfrmZonesChannels::pmnuPasteChannelClick);
  cxGridChannels->setContextMenuPolicy(Qt::CustomContextMenu);
  // The move-to-zone submenu and the priority items are rebuilt for the current row before the
  // menu opens.
  connect(cxGridChannels, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    PopupMenuChanZonePopup();
    PopupMenuChanZone->popup(cxGridChannels->viewport()->mapToGlobal(at));
  });
}

void TfrmZonesChannels::BuildOptionPage(QWidget* page, const char* note) {
  auto* layout = new QVBoxLayout(page);
  editors::BuildPageControls(page, layout, editors::ZonesChannelsOptionControls());
  // The note sits under the page's controls, and the stretch keeps both at the top.
  layout->addWidget(new QLabel(platform::FromLatin1(note), page));
  layout->addStretch();
}

int TfrmZonesChannels::ShowModal(const editors::ZonesChannelsContext& context) {
  // The context is set before FormShow, which reads Context().analogFeature and runs the editor's
  // Show.
  editor_.SetContext(context);
  FormShow();
  return exec();
}

void TfrmZonesChannels::FormShow() {
  help_->Clear();
  // Signals are blocked so switching to Zones does not run pcZonesChannelsChange before the editor
  // is shown; that slot is called directly further down.
  pcZonesChannels->blockSignals(true);
  pcZonesChannels->setCurrentWidget(tsZones);
  pcZonesChannels->blockSignals(false);
  editor_.Show();
  btnCBZone->setEnabled(editor_.AddCbZoneEnabled());
  for (size_t i = 0; i < filterItems_.size(); ++i) {
    // A negative kind hides the filter item; a visible item takes its text from its kind. The item
    // of kind 0 is then checked as the starting filter.
    const int kind = editor_.Filters().FilterKind(static_cast<int>(i));
    filterItems_[i]->setVisible(kind >= 0);
    if (kind >= 0) filterItems_[i]->setText(FromLatin1(editors::ChannelFilterTexts[static_cast<size_t>(kind)]));
  }
  const int allTypes = editor_.Filters().FilterItemOfKind(0);
  if (allTypes >= 0) filterItems_[static_cast<size_t>(allTypes)]->setChecked(true);
  OptionsToControls();
  ApplyChannelFilter();
  EnableChannelCsvButtons();
  btnExpandAllClick();
  // Paste starts disabled on every showing; only Cut or Copy enables it.
  pmnuPasteChannel->setEnabled(false);
  mnuAddAnalogChannel->setVisible(editor_.Context().analogFeature);
  pmnuAddAnalogChannel->setVisible(editor_.Context().analogFeature);
  // The submenu is cleared here and filled each time the pop-up opens.
  pmnuMoveToZone->clear();
  pcZonesChannelsChange();
  // The zone grid selects the zone table's current row after all the showing steps have run.
  cxGrid_Zones->selectRow(editor_.ZoneRows().CurrentRow());
}

void TfrmZonesChannels::OptionsToControls() {
  const auto& o = editor_.Options();
  chkEnableZones->setChecked(o.enableZones);
  chkBlEnabled->setChecked(o.enableGlobalBusyLockout);
  chkExtChanNameEnabled->setChecked(o.enableExtendedNames);
  // The scan and voting controls are loaded from the editor through the binder, not one by one.
  optionBinder_->Load();
}

void TfrmZonesChannels::ControlsToOptions() {
  // Only the three check boxes are copied back here.
  auto& o = editor_.Options();
  o.enableZones = chkEnableZones->isChecked();
  o.enableGlobalBusyLockout = chkBlEnabled->isChecked();
  o.enableExtendedNames = chkExtChanNameEnabled->isChecked();
  // The scan and voting options reached the editor with every edit.
}

void TfrmZonesChannels::CommitZoneEdit() {
  // The zone rows are about to be read or rebuilt: a name still in the
  // grid's editor goes into its row first, and the editor closes before the
  // rows it belongs to are replaced under it.
  QWidget* open = cxGrid_Zones->indexWidget(cxGrid_Zones->currentIndex());
  // When no editor is open on the current zone cell, there is nothing to commit.
  if (!open) return;
  // commitData and closeEditor are protected slots of QAbstractItemView, so they are called by
  // name through the meta-object system.
  QMetaObject::invokeMethod(cxGrid_Zones, "commitData", Q_ARG(QWidget*, open));
  QMetaObject::invokeMethod(cxGrid_Zones, "closeEditor", Q_ARG(QWidget*, open),
                            Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

void TfrmZonesChannels::btnOKClick() {
  // The open zone name and the check boxes reach the editor before Ok checks and stores them. When
  // Ok refuses, the window stays open.
  CommitZoneEdit();
  ControlsToOptions();
  if (editor_.Ok()) accept();
}

void TfrmZonesChannels::pcZonesChannelsChange() {
  CommitZoneEdit();
  editor_.ZoneRows().Post();  // a zone row still being edited is kept
  help_->Clear();
  btnOK->setFocus();
  // The Channels menu is visible only on the Channels page. Entering the Channels page reapplies
  // the filter, and entering the Zones page reselects the zone row.
  QWidget* page = pcZonesChannels->currentWidget();
  mnuChannels->menuAction()->setVisible(page == tsChannels);
  if (page == tsChannels) {
    ApplyChannelFilter();
  } else if (page == tsZones) {
    editor_.Moves().ZonesPageShown();
    RefreshZoneRow();
  }
}

void TfrmZonesChannels::ApplyChannelFilter() {
  // The zones check box is copied into the options before GroupedByZone and the filter are asked.
  editor_.Options().enableZones = chkEnableZones->isChecked();
  btnExpandAll->setEnabled(editor_.GroupedByZone());
  btnCollapseAll->setEnabled(editor_.GroupedByZone());
  editor_.Filters().ApplyChannelFilter(filterButtons_->checkedId());
  // Setting a new view and rebuilding both replace the tree's rows, so the focused channel is
  // restored afterwards.
  if (channelGroups_->View() != editor_.Filters().CurrentView())
    channelGroups_->SetView(editor_.Filters().CurrentView());
  else
    channelGroups_->Rebuild();  // the grouping may have changed
  RefocusChannelRow();
}

void TfrmZonesChannels::rgFilterChannelsClick() {
  ShowFieldHelp(rgFilterChannels);
  ApplyChannelFilter();
  EnableChannelCsvButtons();
  btnExpandAllClick();
}

void TfrmZonesChannels::chkEnableZonesClick() {
  ApplyChannelFilter();
  btnExpandAllClick();
}

void TfrmZonesChannels::ZoneRowChanged() { editor_.ShowZonePriorityChoices(priorityChoices_); }

std::vector<int> TfrmZonesChannels::SelectedChannels() const {
  std::vector<int> numbers;
  // Rows whose ChannelNumber is not positive are left out, so the list holds channel numbers only.
  for (const QModelIndex& row : cxGridChannels->selectionModel()->selectedRows()) {
    const int number = channelGroups_->ChannelNumber(row);
    if (number > 0) numbers.push_back(number);
  }
  return numbers;
}

int TfrmZonesChannels::FocusedChannel() const { return channelGroups_->ChannelNumber(cxGridChannels->currentIndex()); }

void TfrmZonesChannels::FocusChannel(int number) {
  const QModelIndex index = channelGroups_->IndexOfChannel(number);
  if (!index.isValid()) return;
  // The parent is expanded so the row is visible before it becomes current, selected and scrolled
  // into view. An index that is not found leaves the grid as it is.
  cxGridChannels->expand(index.parent());
  cxGridChannels->selectionModel()->setCurrentIndex(index,
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  cxGridChannels->scrollTo(index);
}

void TfrmZonesChannels::RefocusChannelRow() {
  DataTable& rows = editor_.ChannelRows();
  // With no current channel row there is nothing to focus. Otherwise the row's Index field gives
  // the channel number to find in the tree.
  if (rows.CurrentRow() < 0) return;
  FocusChannel(static_cast<int>(rows.GetInt("Index")));
}

void TfrmZonesChannels::RestoreGroups() {
  restoringGroups_ = true;
  const int top = channelGroups_->rowCount();
  // When the tree is grouped, each top row is a zone heading that spans all columns, and it stays
  // expanded unless its zone is in collapsedZones_.
  if (channelGroups_->Grouped()) {
    for (int row = 0; row < top; ++row) {
      const QModelIndex group = channelGroups_->index(row, 0);
      cxGridChannels->setFirstColumnSpanned(row, QModelIndex(), true);
      cxGridChannels->setExpanded(group, !collapsedZones_.contains(channelGroups_->ZoneOf(group)));
    }
  }
  restoringGroups_ = false;
  ScheduleFit();
}

void TfrmZonesChannels::ScheduleFit() {
  // One command rebuilds the rows more than once (filter, view, grouping):
  // the columns are measured once, when it is done.
  if (fitPending_) return;
  // fitPending_ joins all requests into one. The zero-delay timer runs once control returns to the
  // event loop, after every rebuild of the command.
  fitPending_ = true;
  QTimer::singleShot(0, this, [this] {
    fitPending_ = false;
    FitColumns();
  });
}

void TfrmZonesChannels::FitColumns() {
  const int count = channelGroups_->columnCount();
  // Every column except the last is fitted; the last one stretches.
  for (int column = 0; column + 1 < count; ++column) cxGridChannels->resizeColumnToContents(column);
}

void TfrmZonesChannels::btnExpandAllClick() {
  // The remembered collapsed zones are cleared, so later resets keep every zone open.
  collapsedZones_.clear();
  restoringGroups_ = true;
  cxGridChannels->expandAll();
  restoringGroups_ = false;
  ScheduleFit();
}

void TfrmZonesChannels::btnCollapseAllClick() {
  // Every zone is recorded as collapsed, so later resets keep them closed. Collapsing changes no
  // column width, so no fit is scheduled.
  for (int row = 0; row < channelGroups_->rowCount(); ++row)
    collapsedZones_.insert(channelGroups_->ZoneOf(channelGroups_->index(row, 0)));
  restoringGroups_ = true;
  cxGridChannels->collapseAll();
  restoringGroups_ = false;
}

void TfrmZonesChannels::RefreshZoneRow() {
  // The zone grid follows the zone table's current row, and the priority choices are refilled for
  // that zone.
  cxGrid_Zones->selectRow(editor_.ZoneRows().CurrentRow());
  ZoneRowChanged();
}

void TfrmZonesChannels::btnMoveZoneUpClick() {
  CommitZoneEdit();
  editor_.Moves().MoveZone(true);
  RefreshZoneRow();
}

void TfrmZonesChannels::btnMoveZoneDownClick() {
  CommitZoneEdit();
  editor_.Moves().MoveZone(false);
  RefreshZoneRow();
}

void TfrmZonesChannels::btnMoveChUpClick() {
  CommitZoneEdit();
  // MoveChannel returns the number of the channel to focus after the move; a value of 0 or less
  // means nothing is focused.
  const int moved = editor_.Moves().MoveChannel(true, SelectedChannels());
  if (moved > 0) FocusChannel(moved);
}

void TfrmZonesChannels::btnMoveChDownClick() {
  CommitZoneEdit();
  const int moved = editor_.Moves().MoveChannel(false, SelectedChannels());
  if (moved > 0) FocusChannel(moved);
}

void TfrmZonesChannels::chkExtChanNameEnabledClick() {
  editor_.LongNames().ExtendedNamesClicked(chkExtChanNameEnabled->isChecked());
  // The rows are rebuilt so the long names are drawn in the colour the switch now calls for; the
  // expand states and focus are then restored.
  channelGroups_->Rebuild();  // the long names' colour follows the switch
  btnExpandAllClick();
  RefocusChannelRow();
}

void TfrmZonesChannels::mnuDeleteChannelClick() {
  editor_.Operations().DeleteChannels(SelectedChannels());
  // The selection is cleared because the deleted rows are gone.
  cxGridChannels->clearSelection();
}

void TfrmZonesChannels::pmnuCutChannelClick() {
  editor_.Operations().CutChannel(SelectedChannels());
  // Paste is enabled only when the editor reports something to paste after the cut.
  pmnuPasteChannel->setEnabled(editor_.Operations().PasteEnabled());
  RefocusChannelRow();
}

void TfrmZonesChannels::pmnuCopyChannelClick() {
  editor_.Operations().CopyChannel(SelectedChannels());
  pmnuPasteChannel->setEnabled(editor_.Operations().PasteEnabled());
  RefocusChannelRow();
}

void TfrmZonesChannels::pmnuPasteChannelClick() {
  if (!pmnuPasteChannel->isEnabled()) return;
  // The channel table's current row is moved to the grid's row before pasting.
  const int current = channelGroups_->TableRow(cxGridChannels->currentIndex());
  if (current >= 0) editor_.ChannelRows().GoTo(current);
  // The callback receives the free channel numbers. The chosen item indexes into that list; a
  // cancel, or an item outside the list, gives nullopt.
  editor_.Operations().PasteChannel([this](const std::vector<int>& free) -> std::optional<int> {
    TfrmChSelect& chooser = *dialogs_.chooseChannel;
    chooser.setWindowTitle("Paste channel");
    chooser.lblType->setText("Channel ID");
    chooser.FillChannelNumbers(free);
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    const int item = chooser.GetChosenItem();
    if (item < 0 || item >= static_cast<int>(free.size())) return std::nullopt;
    return free[static_cast<size_t>(item)];
  });
  RefocusChannelRow();
}

void TfrmZonesChannels::pmnuSetAsZonePriClick() {
  CommitZoneEdit();
  // The selected channels are passed to the editor, and the zone row is then refreshed so the
  // priority shown follows.
  editor_.Moves().SetAsZonePriority(SelectedChannels());
  RefreshZoneRow();
}

void TfrmZonesChannels::pmnuRemovePriChannelInThisZoneClick() {
  CommitZoneEdit();
  // This command and the zone grid's menu item do the same work on the current zone.
  editor_.Moves().RemoveCurrentZonePriority();
  RefreshZoneRow();
}

void TfrmZonesChannels::pmnuRemovePriorityChannelClick() {
  CommitZoneEdit();
  editor_.Moves().RemoveCurrentZonePriority();
  RefreshZoneRow();
}

void TfrmZonesChannels::PopupMenuChanZonePopup() {
  pmnuMoveToZone->clear();
  // The action group is parented to the submenu, so clear() on the next opening removes its old
  // items.
  auto* items = new QActionGroup(pmnuMoveToZone);
  for (const auto& [number, caption] : editor_.Moves().MoveToZoneItems()) {
    QAction* item = pmnuMoveToZone->addAction(FromLatin1(caption));
    item->setCheckable(true);
    item->setData(number);
    items->addAction(item);
    // The zone number is captured by value, so each item moves the selection to its own zone.
    connect(item, &QAction::triggered, this, [this, zone = number] { MoveToZoneClick(zone); });
  }
  const int row = channelGroups_->TableRow(cxGridChannels->currentIndex());
  const DataTable& rows = editor_.ChannelRows();
  // With no table row under the focus, type 0 is what decides whether the priority items are
  // offered.
  const int64_t type = row < 0 ? 0 : DataTable::AsInt(rows.ValueAt(row, rows.FieldIndex("Type")));
  const bool offered = editors::ZonesChannelsMoves::PriorityMenuOffered(type);
  pmnuSetAsZonePri->setVisible(offered);
  pmnuRemovePriChannelInThisZone->setVisible(offered);
}

void TfrmZonesChannels::MoveToZoneClick(int zoneNumber) {
  CommitZoneEdit();
  // The channel row is refocused only when the editor reports that the move took place.
  if (editor_.Moves().MoveToZone(zoneNumber, SelectedChannels(), FocusedChannel())) RefocusChannelRow();
}

void TfrmZonesChannels::cxGridChannelsDBTableView_SetZone(const QModelIndex& index) {
  const int row = channelGroups_->TableRow(index);
  // Rows with no table row behind them are ignored, so a click on them leaves the current zone as
  // it is.
  if (row < 0) return;
  const DataTable& rows = editor_.ChannelRows();
  CommitZoneEdit();
  editor_.Moves().SelectZoneOfChannelRow(DataTable::AsInt(rows.ValueAt(row, rows.FieldIndex("Zone"))));
  RefreshZoneRow();
}

void TfrmZonesChannels::cxGrid_ZonePriChDBTableView1CellClick(const QModelIndex& index) {
  if (!index.isValid()) return;
  CommitZoneEdit();
  // The clicked row's column 0 is the channel number set as the zone's priority.
  const int number = static_cast<int>(DataTable::AsInt(priorityChoices_.ValueAt(index.row(), 0)));
  const int zoneRow = editor_.ZoneRows().CurrentRow();
  editor_.Moves().SetCurrentZonePriority(number);
  // The zone grid reselects the row that was current before the change.
  cxGrid_Zones->selectRow(zoneRow);
}

void TfrmZonesChannels::ShowFieldHelp(QObject* control) { help_->Enter(control); }

// ---------------------------------------------------------------- CSV files and the CB zone

void TfrmZonesChannels::EnableChannelCsvButtons() {
  // Only the analog and the group channels have a file layout.
  const int kind = editor_.Filters().FilterKind(filterButtons_->checkedId());
  btnImportChannels->setEnabled(kind >= 1 && kind <= 4);
  btnExportChannels->setEnabled(kind >= 1 && kind <= 4);
}

void TfrmZonesChannels::btnImportCSVZonesClick() {
  CommitZoneEdit();
  editors::ImportZonesCsv(editor_);
  RefreshZoneRow();
}

void TfrmZonesChannels::btnExportCSVZonesClick() {
  CommitZoneEdit();
  editors::ExportZonesCsv(editor_);
  RefreshZoneRow();
}

void TfrmZonesChannels::btnImportChannelsClick() {
  CommitZoneEdit();
  ControlsToOptions();
  // The options are copied first so the import sees the check boxes as they stand. A false result
  // leaves the grid untouched.
  if (editors::ImportChannelsCsv(editor_, editor_.Filters().FilterKind(filterButtons_->checkedId()))) {
    // The extended-names offer may have ticked the check box.
    chkExtChanNameEnabled->setChecked(editor_.Options().enableExtendedNames);
    channelGroups_->Rebuild();
    btnExpandAllClick();
    RefocusChannelRow();
  }
}

void TfrmZonesChannels::btnExportChannelsClick() {
  // The export uses the kind of the filter that is currently checked, as the import does.
  editors::ExportChannelsCsv(editor_, editor_.Filters().FilterKind(filterButtons_->checkedId()));
  RefocusChannelRow();
}

void TfrmZonesChannels::btnCBZoneClick() {
  CommitZoneEdit();
  // When the zone is not added, the grids are left as they are.
  if (!editors::AddAustralianCbZone(editor_)) return;
  RefreshZoneRow();
  channelGroups_->Rebuild();
  btnExpandAllClick();
}

void TfrmZonesChannels::BuildChannelAdd() {
  editors::ChannelEditorDialogs dialogs;
  // A cancel gives nullopt; otherwise the checked channel type is returned.
  dialogs.chooseType = [this]() -> std::optional<int> {
    dialogs_.selectType->setWindowTitle("Add new channel");
    if (dialogs_.selectType->ShowModal() != QDialog::Accepted) return std::nullopt;
    return dialogs_.selectType->GetChosenChannelType();
  };
  dialogs.analog = &dialogs_.analog->Model();
  dialogs.showAnalog = [this] {
    const auto& context = editor_.Context();
    // The radio's wattage and type from the context configure the analog window for this edit.
    return dialogs_.analog->ShowModal({context.radioWatts, context.radioType}) == QDialog::Accepted;
  };
  dialogs.group = &dialogs_.group->Model();
  dialogs.showGroup = [this] { return dialogs_.group->ShowModal() == QDialog::Accepted; };
  // channelAdd_ is a member of this window, which the callbacks above capture.
  channelAdd_ = std::make_unique<editors::ChannelAdd>(editor_, std::move(dialogs));

  // Enter edits the channel, as the page's hint says; it must not reach the
  // dialog's buttons and close the editor. A double click edits too.
  cxGridChannels->installEventFilter(this);
  connect(cxGridChannels, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    // Only rows with a positive channel number open the editor.
    if (channelGroups_->ChannelNumber(index) > 0) EditFocusedChannel();
  });
}

bool TfrmZonesChannels::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxGridChannels && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return and Enter are consumed here; every other key passes on to the grid.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      EditFocusedChannel();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmZonesChannels::BeforeChannelChange() {
  // Before any add or edit, the zone edit is committed, the options are copied, and the channel
  // table is moved to the grid's row. A zero in the image's zones-enabled field marks zones as
  // switched off.
  CommitZoneEdit();
  ControlsToOptions();
  const int current = channelGroups_->TableRow(cxGridChannels->currentIndex());
  if (current >= 0) editor_.ChannelRows().GoTo(current);
  channelAdd_->zonesSwitchedOff = image::ReadField(image_, image::ImageField::ZonesEnabled, false) == 0;
}

void TfrmZonesChannels::AfterChannelChange() {
  // The grid is refiltered, expanded and refocused after the change.
  ApplyChannelFilter();
  btnExpandAllClick();
  RefocusChannelRow();
}

void TfrmZonesChannels::menuAddChannelClick() {
  BeforeChannelChange();
  // The menu names no type, so 0 is passed as the type.
  channelAdd_->AddAtFirstFree(0);
  AfterChannelChange();
}

void TfrmZonesChannels::pmnuAddChannelTypeClick(int type) {
  BeforeChannelChange();
  channelAdd_->AddAtFirstFree(type);
  AfterChannelChange();
}

void TfrmZonesChannels::menuEditChannelClick() {
  BeforeChannelChange();
  channelAdd_->EditSelected(SelectedChannels());
  AfterChannelChange();
}

void TfrmZonesChannels::EditFocusedChannel() {
  const int number = FocusedChannel();
  if (number <= 0) return;
  BeforeChannelChange();
  // The number is 1-based, while EditChannel takes number minus 1.
  channelAdd_->EditChannel(number - 1);
  AfterChannelChange();
}
