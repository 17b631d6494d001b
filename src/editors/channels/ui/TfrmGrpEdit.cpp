/*
 * Builds the group channel window over a GroupChannelEdit model. The window owns the model, and
 * two grids show the model's Available and Members tables through DataTableModel adapters. A
 * ControlBinder ties the check boxes and the scan type combo to the model's fields. Add, Remove, a
 * double click, a header click and a drag in the member grid each call one model method;
 * UpdateGroupButtons then reads the buttons' enabled state and the two count labels back from the
 * model. ShowModal runs FormShow before exec, so every opening reloads caption, help, name limit,
 * lists and control values from the model the caller prepared. OK closes the window only when the
 * model's Ok accepts.
 */
#include "editors/channels/ui/TfrmGrpEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/channels/ChannelViews.h"
#include "editors/channels/ui/ChannelDialogParts.h"
#include "editors/channels/ui/ChannelNameEdit.h"
#include "editors/common/ui/ControlBinder.h"
#include "editors/common/ui/DataTableModel.h"
#include "editors/common/ui/HelpMemo.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"

using editors::AddNamedCheck;
using editors::ColumnText;
using editors::DataTable;
using editors::DataTableColumn;
using editors::DataTableModel;
using editors::FieldValue;
using editors::FillList;
using platform::FromLatin1;
using platform::Named;

namespace {

// The grids' columns and the member fields a header click orders by.
constexpr const char* kColumnFields[] = {"Index", "Name", "Zone", "Type", "RxFreq", "TxFreq"};
// Captions pair with kColumnFields by position. Columns walks both arrays together, and the
// header-click handler indexes kColumnFields by view column, so the two arrays must keep the same
// length and order.
constexpr const char* kColumnCaptions[] = {"Ch #", "Name", "Zone", "Type", "Rx Freq", "Tx Freq"};

// FieldIndex resolves each field by name, so this one list of columns serves both the available
// table and the member table. Type is shown as a type name and both frequencies as frequency text
// through ColumnDisplayText. Every other column shows its raw value.
std::vector<DataTableColumn> Columns(DataTable& table) {
  std::vector<DataTableColumn> columns;
  for (size_t i = 0; i < std::size(kColumnFields); ++i) {
    DataTableColumn column(table.FieldIndex(kColumnFields[i]), kColumnCaptions[i]);
    const std::string field = kColumnFields[i];
    if (field == "Type" || field == "RxFreq" || field == "TxFreq") {
      // Only three fields reach this line, so any field that is not "Type" is one of the two
      // frequencies.
      const ColumnText text = field == "Type" ? ColumnText::TypeName : ColumnText::Frequency;
      column.display = [text](const FieldValue& v) { return FromLatin1(editors::ColumnDisplayText(text, v)); };
    }
    columns.push_back(column);
  }
  return columns;
}

// Creates a read-only grid that selects one whole row at a time and shows emptyText when it has no
// rows. Columns fit their contents, and the last one stretches to fill the width.
EmptyTextView<QTableView>* AddGrid(QWidget* parent, const char* name, const char* emptyText) {
  auto* grid = Named(new EmptyTextView<QTableView>(parent), name);
  grid->SetEmptyText(emptyText);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grid->horizontalHeader()->setStretchLastSection(true);
  return grid;
}

}  // namespace

TfrmGrpEdit::TfrmGrpEdit(QWidget* parent) : QDialog(parent) {
  setObjectName("frmGrpEdit");
  setWindowTitle("Group Channel Edit");
  resize(900, 600);
  auto* layout = new QVBoxLayout(this);

  auto* top = new QGridLayout;
  layout->addLayout(top);
  top->addWidget(Named(new QLabel("Name", this), "lblName"), 0, 0);
  edtChannelName = Named(new QLineEdit(this), "edtChannelName");
  top->addWidget(edtChannelName, 0, 1);
  top->addWidget(Named(new QLabel("Zone", this), "lblZone"), 0, 2);
  cbZoneSelect = Named(new QComboBox(this), "cbZoneSelect");
  top->addWidget(cbZoneSelect, 0, 3);
  top->addWidget(Named(new QLabel("Scan type", this), "lblScanType"), 1, 0);
  // No member keeps a pointer to the scan type combo; the binder reaches it by its object name.
  top->addWidget(Named(new QComboBox(this), "cbScanType"), 1, 1);
  cbChannelID = Named(new QComboBox(this), "cbChannelID");
  // The combo stays hidden, but FormShow still fills it and sets its current item for each record.
  cbChannelID->hide();
  top->addWidget(cbChannelID, 1, 3);
  auto* checks = new QHBoxLayout;
  layout->addLayout(checks);
  AddNamedCheck(this, checks, "chkChannelHidden", "Hidden channel");
  AddNamedCheck(this, checks, "chkQuietMem", "Quiet Enabled");
  AddNamedCheck(this, checks, "chkAddToZoneScan", "Add to zone scan");
  AddNamedCheck(this, checks, "chkDisplayChannelName", "Display channel name while holding");
  auto* voting = new QHBoxLayout;
  layout->addLayout(voting);
  AddNamedCheck(this, voting, "chkRSSIUseCTCSS", "Check CTCSS/DCS during voting");
  AddNamedCheck(this, voting, "chkRSSIDisableCTCSSHold", "Disabled CTCSS/DCS check while holding");

  auto* grids = new QHBoxLayout;
  layout->addLayout(grids, 1);
  auto* left = new QVBoxLayout;
  grids->addLayout(left, 1);
  lblNumAllChannels = Named(new QLabel(this), "lblNumAllChannels");
  left->addWidget(lblNumAllChannels);
  cxGridAllChannels = AddGrid(this, "cxGridAllChannels", "<No available channels>");
  left->addWidget(cxGridAllChannels);
  auto* middle = new QVBoxLayout;
  grids->addLayout(middle);
  middle->addStretch();
  btnAdd = platform::NamedButton(this, "btnAdd", " Add");
  btnRemove = platform::NamedButton(this, "btnRemove", "Remove");
  middle->addWidget(btnAdd);
  middle->addWidget(btnRemove);
  middle->addStretch();
  auto* right = new QVBoxLayout;
  grids->addLayout(right, 1);
  lblNumChInGroup = Named(new QLabel(this), "lblNumChInGroup");
  right->addWidget(lblNumChInGroup);
  cxGridGroupCh = AddGrid(this, "cxGridGroupCh", "<No channels in group>");
  right->addWidget(cxGridGroupCh);

  HelpText = Named(new QPlainTextEdit(this), "HelpText");
  HelpText->setReadOnly(true);
  HelpText->setMaximumHeight(80);
  layout->addWidget(HelpText);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnOK = platform::NamedButton(this, "btnOK", "OK");
  btnCancel = platform::NamedButton(this, "btnCancel", "Cancel");
  btnOK->setDefault(true);  // Enter in the name stores the group, as in the other dialogs
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);

  // Each adapter is built over one of the model's own tables, so the grids read the rows the model
  // changes. The adapters are members and live as long as the views that use them.
  availableModel_ = std::make_unique<DataTableModel>(model_.Available(), Columns(model_.Available()));
  memberModel_ = std::make_unique<DataTableModel>(model_.Members(), Columns(model_.Members()));
  cxGridAllChannels->setModel(availableModel_.get());
  cxGridGroupCh->setModel(memberModel_.get());
  // The filter watches the member grid's viewport, where mouse presses and releases arrive, so
  // eventFilter can track a row drag.
  cxGridGroupCh->viewport()->installEventFilter(this);
  cxGridGroupCh->horizontalHeader()->setSectionsClickable(true);
  connect(cxGridGroupCh->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    // A section outside the column list is ignored before kColumnFields is indexed. After the
    // sort, row 0 is selected so a current row exists for Remove.
    if (column < 0 || column >= static_cast<int>(std::size(kColumnFields))) return;
    model_.SortMembersBy(kColumnFields[column]);
    cxGridGroupCh->selectRow(0);
  });
  // The double-clicked row is made current first, because btnAddClick reads the grid's current
  // index.
  connect(cxGridAllChannels, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (!index.isValid()) return;
    cxGridAllChannels->selectRow(index.row());
    btnAddClick();
  });

  binder_ = new editors::ControlBinder(fields_, this);
  binder_->Bind(this, editors::GroupChannelControlRows());
  // This first Load runs before any record is prepared; FormShow loads the controls again with the
  // record the caller set.
  binder_->Load();  // hides the controls this dialog never shows
  // The scan type decides how many members a group may take.
  connect(binder_, &editors::ControlBinder::edited, this, &TfrmGrpEdit::UpdateGroupButtons);
  nameEdit_ = new editors::ChannelNameEdit(edtChannelName);
  help_ = new editors::HelpMemo(HelpText, {}, this);
  help_->WatchAll(this);
  // Pointing anywhere in a grid, header included, shows the grid's help.
  help_->WatchColumns(cxGridAllChannels, [](int) { return std::string(); });
  help_->WatchColumns(cxGridGroupCh, [](int) { return std::string(); });

  connect(btnAdd, &QPushButton::clicked, this, &TfrmGrpEdit::btnAddClick);
  connect(btnRemove, &QPushButton::clicked, this, &TfrmGrpEdit::btnRemoveClick);
  connect(btnOK, &QPushButton::clicked, this, &TfrmGrpEdit::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmGrpEdit::~TfrmGrpEdit() = default;

int TfrmGrpEdit::ShowModal() {
  FormShow();
  return exec();
}

void TfrmGrpEdit::FormShow() {
  setWindowTitle(FromLatin1(model_.Caption()));
  model_.Show();
  // The help table is rebuilt on each showing from the model's long-names setting.
  help_->SetTable(editors::GroupChannelHelp(model_.LongNames()));
  nameEdit_->SetMaximumLength(model_.NameLength());
  FillList(cbChannelID, model_.ChannelIds());
  cbChannelID->setCurrentIndex(model_.ChannelIdItem());
  FillList(cbZoneSelect, model_.ZoneItems());
  binder_->Load();
  // A stored name longer than the limit is warned about as it appears.
  nameEdit_->Shown();
  // The buttons and labels are refreshed after Load, because the scan type just loaded bears on
  // what the model allows.
  UpdateGroupButtons();
  // Selecting row 0 gives Add and Remove a current row. On an empty grid nothing is selected, and
  // the current index stays invalid.
  cxGridAllChannels->selectRow(0);
  cxGridGroupCh->selectRow(0);
}

void TfrmGrpEdit::UpdateGroupButtons() {
  btnAdd->setEnabled(model_.AddEnabled());
  btnRemove->setEnabled(model_.RemoveEnabled());
  lblNumAllChannels->setText(FromLatin1(model_.AvailableCountText()));
  lblNumChInGroup->setText(FromLatin1(model_.MemberCountText()));
}

void TfrmGrpEdit::btnAddClick() {
  // AddEnabled is checked again here because a double click reaches this slot without going
  // through the button. With no current index, the first row (0) is the one added.
  if (!model_.AddEnabled()) return;
  const QModelIndex current = cxGridAllChannels->currentIndex();
  model_.AddMember(current.isValid() ? current.row() : 0);
  UpdateGroupButtons();
}

void TfrmGrpEdit::btnRemoveClick() {
  const QModelIndex current = cxGridGroupCh->currentIndex();
  // Without a current member row there is nothing to remove, even when the button is enabled.
  if (!current.isValid()) return;
  model_.RemoveMember(current.row());
  // Focus returns to the member grid, so keyboard work carries on there after the click.
  cxGridGroupCh->setFocus();
  UpdateGroupButtons();
}

bool TfrmGrpEdit::eventFilter(QObject* watched, QEvent* event) {
  // Dragging a member onto another row moves it there in the scan order.
  if (watched == cxGridGroupCh->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      // The press records the row under the pointer, or -1 when the pointer is below the last row.
      dragRow_ = cxGridGroupCh->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).row();
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const int onto = cxGridGroupCh->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).row();
      // A release on the same row, outside any row, or with no recorded press counts as a plain
      // click and moves nothing. For example, a press on row 4 and a release on row 1 call
      // DragMember(4, 1) and then select row 1.
      if (dragRow_ >= 0 && onto >= 0 && onto != dragRow_) {
        model_.DragMember(dragRow_, onto);
        cxGridGroupCh->selectRow(onto);
      }
      // The row is reset so a later release without a matching press cannot reuse an old row.
      dragRow_ = -1;
    }
  }
  // Mouse events are never consumed here, so the view still handles selection with the same press.
  return QDialog::eventFilter(watched, event);
}

void TfrmGrpEdit::btnOKClick() {
  // When the model refuses the input, the window stays open with the user's edits in place.
  if (model_.Ok()) accept();
}
