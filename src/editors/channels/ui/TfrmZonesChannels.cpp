#include "editors/channels/ui/TfrmZonesChannels.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "editors/channels/SubtoneText.h"
#include "editors/channels/ZonesChannelsControls.h"
#include "editors/channels/ui/TfrmChSelect.h"
#include "editors/common/ui/ControlBinder.h"
#include "editors/common/ui/ControlPage.h"
#include "platform/ui/Latin1.h"

using editors::DataTable;
using editors::DataTableColumn;
using editors::DataTableModel;
using editors::FieldType;
using editors::FieldValue;
using platform::FromLatin1;

TfrmZonesChannels* frmZonesChannels = nullptr;

namespace {

QCheckBox* AddCheck(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
  auto* box = new QCheckBox(FromLatin1(caption), parent);
  box->setObjectName(name);
  layout->addWidget(box);
  return box;
}

QPushButton* AddButton(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
  auto* button = new QPushButton(FromLatin1(caption), parent);
  button->setObjectName(name);
  layout->addWidget(button);
  return button;
}

QTableView* AddView(QWidget* parent, QLayout* layout, const char* name) {
  auto* view = new QTableView(parent);
  view->setObjectName(name);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->verticalHeader()->hide();
  layout->addWidget(view);
  return view;
}

}  // namespace

TfrmZonesChannels::TfrmZonesChannels(EEPROM& image, msm::TES_MSMDatabase& database, QWidget* parent)
    : QDialog(parent),
      editor_(image, database),
      priorityChoices_({{"Index", FieldType::Integer}, {"Name", FieldType::String, 12}}) {
  setObjectName("frmZonesChannels");
  setWindowTitle("Zones, Channels, Priority Scan Config, Voting Config");
  setMinimumSize(1000, 600);

  auto* layout = new QVBoxLayout(this);
  pcZonesChannels = new QTabWidget(this);
  pcZonesChannels->setObjectName("pcZonesChannels");
  layout->addWidget(pcZonesChannels, 1);
  const std::pair<QWidget**, std::pair<const char*, const char*>> pages[] = {
      {&tsZones, {"tsZones", "Zones"}},
      {&tsChannels, {"tsChannels", "Channels"}},
      {&tsPriorityScanConfig, {"tsPriorityScanConfig", "Scan Config"}},
      {&tsVotingConfig, {"tsVotingConfig", "Voting Config"}},
  };
  for (const auto& [page, names] : pages) {
    *page = new QWidget(pcZonesChannels);
    (*page)->setObjectName(names.first);
    pcZonesChannels->addTab(*page, names.second);
  }
  // The checker page exists but no command shows it.
  tsChecker = new QWidget(this);
  tsChecker->setObjectName("tsChecker");
  tsChecker->setWindowTitle("Group Channel Check results");
  tsChecker->hide();

  BuildZonesPage(tsZones);
  BuildChannelsPage(tsChannels);
  BuildOptionPage(tsPriorityScanConfig,
                  "Note: For configuration of additional per-channel parameters including held channel name display, "
                  "edit the group channel.");
  BuildOptionPage(tsVotingConfig,
                  "Note: For configuration of additional per-channel parameters including held channel name display "
                  "and signal evaluation options, edit the group channel.");
  optionBinder_ = new editors::ControlBinder(optionFields_, this);
  optionBinder_->Bind(this, editors::ZonesChannelsOptionControls());

  mmoHelp = new QPlainTextEdit(this);
  mmoHelp->setObjectName("mmoHelp");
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
  connect(pcZonesChannels, &QTabWidget::currentChanged, this, [this] {
    editor_.ZoneRows().Post();  // a zone row still being edited is kept
    if (pcZonesChannels->currentWidget() == tsZones) ZoneRowChanged();
  });
}

TfrmZonesChannels::~TfrmZonesChannels() = default;

void TfrmZonesChannels::BuildZonesPage(QWidget* page) {
  auto* layout = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  layout->addLayout(left, 2);
  cxGrid_Zones = AddView(page, left, "cxGrid_Zones");
  DataTable& zones = editor_.ZoneRows();
  DataTable& channels = editor_.ChannelRows();
  DataTableColumn priority{zones.FieldIndex("ZonePriChannel"), "Priority Channel", false, 0, 0, {}};
  // The priority channel shows as the name of its channel row.
  priority.display = [&channels](const FieldValue& v) {
    const int64_t number = DataTable::AsInt(v);
    if (number <= 0 || number > channels.RecordCount()) return QString();
    const auto& record = channels.RecordValues(static_cast<int>(number - 1));
    return FromLatin1(DataTable::AsString(record[static_cast<size_t>(channels.FieldIndex("Name"))]));
  };
  zoneModel_ = std::make_unique<DataTableModel>(
      zones, std::vector<DataTableColumn>{{zones.FieldIndex("ZoneNumber"), "Zone", false, 0, 0, {}},
                                          {zones.FieldIndex("ZoneName"), "Name", true, 0, ZoneNameLength, {}},
                                          {zones.FieldIndex("IsZoneEnabled"), "Enabled?", true, 0, 0, {}},
                                          priority});
  cxGrid_Zones->setModel(zoneModel_.get());
  connect(cxGrid_Zones->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
    editor_.ZoneRows().GoTo(i.row());
    ZoneRowChanged();
  });
  auto* zoneButtons = new QHBoxLayout;
  AddButton(page, zoneButtons, "btnImportZones", "Import Zones")->setEnabled(false);
  AddButton(page, zoneButtons, "btnExportZones", "Export Zones")->setEnabled(false);
  btnMoveZoneUp = AddButton(page, zoneButtons, "btnMoveZoneUp", "Move Up");
  btnMoveZoneDown = AddButton(page, zoneButtons, "btnMoveZoneDown", "Move Down");
  connect(btnMoveZoneUp, &QPushButton::clicked, this, &TfrmZonesChannels::btnMoveZoneUpClick);
  connect(btnMoveZoneDown, &QPushButton::clicked, this, &TfrmZonesChannels::btnMoveZoneDownClick);
  btnCBZone = AddButton(page, zoneButtons, "btnCBZone", "Add Australian CB Zone");
  left->addLayout(zoneButtons);

  auto* right = new QVBoxLayout;
  layout->addLayout(right, 1);
  auto* caption = new QLabel("Choose Priority Channel for current zone:", page);
  right->addWidget(caption);
  cxGrid_ZonePriCh = AddView(page, right, "cxGrid_ZonePriCh");
  priorityModel_ = std::make_unique<DataTableModel>(
      priorityChoices_, std::vector<DataTableColumn>{{0, "Index", false, 0, 0, {}}, {1, "Name", false, 0, 0, {}}});
  cxGrid_ZonePriCh->setModel(priorityModel_.get());
}

void TfrmZonesChannels::BuildChannelsPage(QWidget* page) {
  auto* layout = new QHBoxLayout(page);
  DataTable& channels = editor_.ChannelRows();
  cxGridChannels = AddView(page, layout, "cxGridChannels");
  auto subtone = [](const FieldValue& v) { return FromLatin1(SubtoneText(static_cast<int>(DataTable::AsInt(v)))); };
  auto column = [&channels](const char* field, const char* caption) {
    return DataTableColumn{channels.FieldIndex(field), caption, false, 5, 0, {}};
  };
  std::vector<DataTableColumn> columns = {column("Index", "Ch"),
                                          column("Zone", "Zone"),
                                          column("Name", "Name"),
                                          column("Type", "Type"),
                                          column("TxFreq", "Tx Freq"),
                                          column("RxFreq", "Rx Freq"),
                                          column("TxSubtone", "Tx Subtone"),
                                          column("RxSubtone", "Rx Subtone"),
                                          column("Scan", "Scan"),
                                          column("Hidden", "Hidden"),
                                          column("ChCount", "Channels")};
  columns[6].display = subtone;
  columns[7].display = subtone;
  channelModel_ = std::make_unique<DataTableModel>(channels, columns);
  cxGridChannels->setModel(channelModel_.get());
  cxGridChannels->setSelectionMode(QAbstractItemView::ExtendedSelection);
  cxGridChannels->setEditTriggers(QAbstractItemView::NoEditTriggers);

  auto* side = new QVBoxLayout;
  layout->addLayout(side);
  chkEnableZones = AddCheck(page, side, "chkEnableZones", "Enable zones");
  chkBlEnabled = AddCheck(page, side, "chkBlEnabled", "Enable global busy lockout");
  chkExtChanNameEnabled = AddCheck(page, side, "chkExtChanNameEnabled", "Enable extended channel names");
  connect(chkEnableZones, &QCheckBox::clicked, this, &TfrmZonesChannels::chkEnableZonesClick);
  connect(chkExtChanNameEnabled, &QCheckBox::clicked, this, &TfrmZonesChannels::chkExtChanNameEnabledClick);

  cxGridChannels->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto addAction = [this](const char* name, const char* caption, const QKeySequence& keys,
                          void (TfrmZonesChannels::*slot)()) {
    auto* action = new QAction(FromLatin1(caption), cxGridChannels);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, slot);
    cxGridChannels->addAction(action);
    return action;
  };
  addAction("pmnuDeleteChannel", "Delete Channel(s)", QKeySequence(Qt::Key_Delete),
            &TfrmZonesChannels::mnuDeleteChannelClick);
  addAction("pmnuCutChannel", "Cut", QKeySequence::Cut, &TfrmZonesChannels::pmnuCutChannelClick);
  addAction("pmnuCopyChannel", "Copy", QKeySequence::Copy, &TfrmZonesChannels::pmnuCopyChannelClick);
  pmnuPasteChannel =
      addAction("pmnuPasteChannel", "Paste", QKeySequence::Paste, &TfrmZonesChannels::pmnuPasteChannelClick);
  addAction("pmnuSetAsZonePri", "Set as Zone Pri", QKeySequence(), &TfrmZonesChannels::pmnuSetAsZonePriClick);
  rgFilterChannels = new QGroupBox("Filter", page);
  rgFilterChannels->setObjectName("rgFilterChannels");
  auto* filterLayout = new QVBoxLayout(rgFilterChannels);
  filterButtons_ = new QButtonGroup(this);
  for (size_t i = 0; i < filterItems_.size(); ++i) {
    filterItems_[i] = new QRadioButton(rgFilterChannels);
    filterLayout->addWidget(filterItems_[i]);
    filterButtons_->addButton(filterItems_[i], static_cast<int>(i));
  }
  connect(filterButtons_, &QButtonGroup::idClicked, this, &TfrmZonesChannels::rgFilterChannelsClick);
  side->addWidget(rgFilterChannels);
  cxMemo_ChannelHelp = new QPlainTextEdit(page);
  cxMemo_ChannelHelp->setObjectName("cxMemo_ChannelHelp");
  cxMemo_ChannelHelp->setReadOnly(true);
  cxMemo_ChannelHelp->setStyleSheet("color: red; font-weight: bold; font-style: italic;");
  cxMemo_ChannelHelp->setPlainText(
      "Right click your mouse above \nto show the pop-up menu \nwhich allows you to add, edit, \ndelete channels. "
      "Alternatively, \npress Insert/Enter/Delete on \nyour keyboard to \nadd/edit/delete channels.");
  side->addWidget(cxMemo_ChannelHelp);
  side->addStretch();
}

void TfrmZonesChannels::BuildOptionPage(QWidget* page, const char* note) {
  auto* layout = new QVBoxLayout(page);
  editors::BuildPageControls(page, layout, editors::ZonesChannelsOptionControls());
  layout->addWidget(new QLabel(platform::FromLatin1(note), page));
  layout->addStretch();
}

int TfrmZonesChannels::ShowModal(const editors::ZonesChannelsContext& context) {
  editor_.SetContext(context);
  FormShow();
  return exec();
}

void TfrmZonesChannels::FormShow() {
  mmoHelp->clear();
  pcZonesChannels->setCurrentWidget(tsZones);
  editor_.Show();
  btnCBZone->setEnabled(editor_.AddCbZoneEnabled());
  for (size_t i = 0; i < filterItems_.size(); ++i) {
    const int kind = editor_.FilterKind(static_cast<int>(i));
    filterItems_[i]->setVisible(kind >= 0);
    if (kind >= 0) filterItems_[i]->setText(FromLatin1(editors::ChannelFilterTexts[static_cast<size_t>(kind)]));
  }
  const int allTypes = editor_.FilterItemOfKind(0);
  if (allTypes >= 0) filterItems_[static_cast<size_t>(allTypes)]->setChecked(true);
  OptionsToControls();
  editor_.ZoneRows().First();
  cxGrid_Zones->selectRow(0);
  ZoneRowChanged();
  pmnuPasteChannel->setEnabled(false);
  btnOK->setFocus();
}

void TfrmZonesChannels::OptionsToControls() {
  const auto& o = editor_.Options();
  chkEnableZones->setChecked(o.enableZones);
  chkBlEnabled->setChecked(o.enableGlobalBusyLockout);
  chkExtChanNameEnabled->setChecked(o.enableExtendedNames);
  optionBinder_->Load();
}

void TfrmZonesChannels::ControlsToOptions() {
  auto& o = editor_.Options();
  o.enableZones = chkEnableZones->isChecked();
  o.enableGlobalBusyLockout = chkBlEnabled->isChecked();
  o.enableExtendedNames = chkExtChanNameEnabled->isChecked();
  // The scan and voting options reached the editor with every edit.
}

void TfrmZonesChannels::btnOKClick() {
  ControlsToOptions();
  if (editor_.Ok()) accept();
}

void TfrmZonesChannels::rgFilterChannelsClick() { editor_.ApplyChannelFilter(filterButtons_->checkedId()); }

void TfrmZonesChannels::chkEnableZonesClick() {
  editor_.Options().enableZones = chkEnableZones->isChecked();
  editor_.ApplyChannelFilter(filterButtons_->checkedId());
}

void TfrmZonesChannels::ZoneRowChanged() { editor_.ShowZonePriorityChoices(priorityChoices_); }

std::vector<int> TfrmZonesChannels::SelectedChannels() {
  std::vector<int> numbers;
  const DataTable& rows = editor_.ChannelRows();
  const int index = rows.FieldIndex("Index");
  for (const QModelIndex& row : cxGridChannels->selectionModel()->selectedRows())
    numbers.push_back(static_cast<int>(DataTable::AsInt(rows.ValueAt(row.row(), index))));
  return numbers;
}

void TfrmZonesChannels::RefreshZoneRow() {
  cxGrid_Zones->selectRow(editor_.ZoneRows().CurrentRow());
  ZoneRowChanged();
}

void TfrmZonesChannels::btnMoveZoneUpClick() {
  editor_.MoveZone(true);
  RefreshZoneRow();
}

void TfrmZonesChannels::btnMoveZoneDownClick() {
  editor_.MoveZone(false);
  RefreshZoneRow();
}

void TfrmZonesChannels::chkExtChanNameEnabledClick() {
  editor_.ExtendedNamesClicked(chkExtChanNameEnabled->isChecked());
}

void TfrmZonesChannels::mnuDeleteChannelClick() {
  editor_.DeleteChannels(SelectedChannels());
  cxGridChannels->clearSelection();
}

void TfrmZonesChannels::pmnuCutChannelClick() {
  editor_.CutChannel(SelectedChannels());
  pmnuPasteChannel->setEnabled(editor_.PasteEnabled());
}

void TfrmZonesChannels::pmnuCopyChannelClick() {
  editor_.CopyChannel(SelectedChannels());
  pmnuPasteChannel->setEnabled(editor_.PasteEnabled());
}

void TfrmZonesChannels::pmnuPasteChannelClick() {
  const int current = cxGridChannels->currentIndex().row();
  if (current >= 0) editor_.ChannelRows().GoTo(current);
  editor_.PasteChannel([this](const std::vector<int>& free) -> std::optional<int> {
    TfrmChSelect local(this);
    TfrmChSelect& chooser = frmChSelect ? *frmChSelect : local;
    chooser.setWindowTitle("Paste channel");
    chooser.lblType->setText("Channel ID");
    chooser.FillChannelNumbers(free);
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    const int item = chooser.GetChosenItem();
    if (item < 0 || item >= static_cast<int>(free.size())) return std::nullopt;
    return free[static_cast<size_t>(item)];
  });
}

void TfrmZonesChannels::pmnuSetAsZonePriClick() {
  editor_.SetAsZonePriority(SelectedChannels());
  RefreshZoneRow();
}
