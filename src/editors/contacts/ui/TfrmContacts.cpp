/*
 * Builds the contacts dialog: one tab per contacts page. Each tab holds a ContactsGrid over a
 * ContactsTableModel that wraps the editor's DataTable for that page, with its columns laid out by
 * ColumnsOf. The buttons act on whichever page is current by calling ContactsEditor, then refresh
 * the list memory text in the status bar. ShowModal goes through FormShow, which loads the lists
 * before the dialog runs. Delete, drops and header clicks call the editor and then reselect the
 * affected records by record id, since row numbers change.
 */
#include "editors/contacts/ui/TfrmContacts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/common/ui/HelpMemo.h"
#include "editors/contacts/ui/ContactsGrid.h"
#include "editors/contacts/ui/ContactsTableModel.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"

using editors::ContactsGrid;
using editors::ContactsPage;
using editors::DataTable;
using editors::DataTableColumn;
using editors::FieldValue;
using platform::FromLatin1;

namespace {

// Value shows the field as stored; the two rep kinds show the SelcallId text passed through the
// editor's SelcallRep or DigitalSelcallRep.
enum class Shown { Value, SelcallRep, DigitalRep };

// One grid column: the field it shows, its caption, how it is shown, what
// may be typed into it (no pattern: read-only) and what a click on its
// header orders the rows by.
struct GridColumn {
  const char* field;
  const char* caption;
  Shown shown;
  const char* pattern;
  int maxLength;
  const char* orderKey;
};

std::vector<GridColumn> ColumnsOf(ContactsPage page) {
  // The Index column has no pattern and an empty order key, so it is neither typed into nor
  // ordered by.
  const GridColumn index{"Index", "Index", Shown::Value, nullptr, 0, ""};
  const GridColumn alpha{"Alpha", "Alpha", Shown::Value, editors::kAlphaPattern, editors::kContactsAlphaLength,
                         "Alpha"};
  switch (page) {
    case ContactsPage::Selcall:
      // The Selcall page shows SelcallId three times: editable as the full ID, and read-only as
      // its two representations, each with its own order key.
      return {index,
              {"SelcallId", "Full ID", Shown::Value, editors::kFullIdPattern, 8, "SelcallId"},
              {"SelcallId", "Selcall ID", Shown::SelcallRep, nullptr, 0, "SelcallRep"},
              {"SelcallId", "Digital Selcall ID", Shown::DigitalRep, nullptr, 0, "MDCRep"},
              alpha};
    case ContactsPage::Dtmf:
      return {index, {"DTMFId", "DTMF Id", Shown::Value, editors::kDtmfPattern, 16, "DTMFId"}, alpha};
    case ContactsPage::Messages:
      return {index, {"MessageId", "Message ID", Shown::Value, editors::kIdPattern, 5, "MessageId"}, alpha};
    case ContactsPage::Status:
      return {index, {"StatusId", "Status ID", Shown::Value, editors::kIdPattern, 5, "StatusId"}, alpha};
    default:
      // Every other page gets one read-only Details column and no Alpha.
      return {index, {"Details", "Details", Shown::Value, nullptr, 0, ""}};
  }
}

}  // namespace

TfrmContacts::TfrmContacts(image::EEbuffer& image, QWidget* parent) : QDialog(parent), editor_(image) {
  setObjectName("frmContacts");
  setWindowTitle("Contacts");
  setMinimumSize(700, 500);

  auto* layout = new QVBoxLayout(this);
  pcContacts = platform::Named(new QTabWidget(this), "pcContacts");
  layout->addWidget(pcContacts, 1);
  // Pages are added in enum order, so tab index p is page p, and sheets_, grids_, models_ and
  // orderKeys_ are all indexed the same way.
  for (int p = 0; p < editors::kContactsPageCount; ++p) BuildPage(static_cast<ContactsPage>(p));

  auto* pageButtons = new QHBoxLayout;
  btnAdd = platform::NamedButton(this, "btnAdd", "Add");
  btnDel = platform::NamedButton(this, "btnDel", "Delete");
  btnDeleteAll = platform::NamedButton(this, "btnDeleteAll", "Delete All");
  btnImport = platform::NamedButton(this, "btnImport", "Import");
  btnExport = platform::NamedButton(this, "btnExport", "Export");
  for (QPushButton* button : {btnAdd, btnDel, btnDeleteAll, btnImport, btnExport}) pageButtons->addWidget(button);
  pageButtons->addStretch();
  layout->addLayout(pageButtons);

  mmoHelp = platform::Named(new QPlainTextEdit(this), "mmoHelp");
  mmoHelp->setReadOnly(true);
  mmoHelp->setMaximumHeight(130);
  layout->addWidget(mmoHelp);
  help_ = new editors::HelpMemo(mmoHelp, editors::ContactsHelp(), this);

  auto* closing = new QHBoxLayout;
  closing->addStretch();
  btnOK = platform::NamedButton(this, "btnOK", "OK");
  btnCancel = platform::NamedButton(this, "btnCancel", "Cancel");
  closing->addWidget(btnOK);
  closing->addWidget(btnCancel);
  layout->addLayout(closing);
  sbStatus = platform::Named(new QStatusBar(this), "sbStatus");
  layout->addWidget(sbStatus);

  connect(pcContacts, &QTabWidget::currentChanged, this, &TfrmContacts::pcContactsChange);
  connect(btnAdd, &QPushButton::clicked, this, &TfrmContacts::btnAddClick);
  connect(btnDel, &QPushButton::clicked, this, &TfrmContacts::btnDelClick);
  connect(btnDeleteAll, &QPushButton::clicked, this, &TfrmContacts::btnDeleteAllClick);
  connect(btnImport, &QPushButton::clicked, this, &TfrmContacts::btnImportClick);
  connect(btnExport, &QPushButton::clicked, this, &TfrmContacts::btnExportClick);
  connect(btnOK, &QPushButton::clicked, this, &TfrmContacts::btnOKClick);
  // Cancel rejects straight away without asking the editor.
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmContacts::~TfrmContacts() = default;

void TfrmContacts::BuildPage(ContactsPage page) {
  const editors::ContactsPageInfo& info = editors::PageInfo(page);
  const auto p = static_cast<size_t>(page);
  QWidget* sheet = platform::Named(new QWidget(pcContacts), info.sheetName);
  sheets_[p] = sheet;
  pcContacts->addTab(sheet, FromLatin1(info.caption));
  auto* layout = new QVBoxLayout(sheet);
  auto* grid = new ContactsGrid(FromLatin1(info.emptyText), sheet);
  grid->setObjectName(FromLatin1(std::string("cxGrid") + info.caption).remove(' '));
  grids_[p] = grid;
  layout->addWidget(grid);

  DataTable& rows = editor_.Rows(page);
  std::vector<DataTableColumn> columns;
  std::vector<ContactsGrid::ColumnInput> inputs;
  int repColumn = -1;
  for (const GridColumn& c : ColumnsOf(page)) {
    DataTableColumn column(rows.FieldIndex(c.field), FromLatin1(c.caption), c.pattern != nullptr, 0, c.maxLength);
    if (c.shown == Shown::SelcallRep) {
      // Remembered so the red-cell rule knows which column shows the selcall representation.
      repColumn = static_cast<int>(columns.size());
      // The lambdas capture this; the models they live in are owned by this form in models_.
      column.display = [this](const FieldValue& v) { return FromLatin1(editor_.SelcallRep(DataTable::AsString(v))); };
    } else if (c.shown == Shown::DigitalRep) {
      column.display = [this](const FieldValue& v) {
        return FromLatin1(editor_.DigitalSelcallRep(DataTable::AsString(v)));
      };
    }
    columns.push_back(std::move(column));
    // inputs and orderKeys_ get one entry per column, in column order, so a header section number
    // indexes both.
    inputs.push_back({c.pattern != nullptr ? QString::fromLatin1(c.pattern) : QString(), c.maxLength});
    orderKeys_[p].push_back(c.orderKey);
  }
  editors::ContactsTableModel::RedCell red;
  if (repColumn >= 0) {
    const int idField = rows.FieldIndex("SelcallId");
    // rows refers to the editor's table inside editor_, which lives as long as the form. A cell is
    // red only in the rep column, and only when that representation is an alarm ident.
    red = [this, &rows, repColumn, idField](int row, int column) {
      return column == repColumn &&
             editor_.IsAlarmIdent(editor_.SelcallRep(DataTable::AsString(rows.ValueAt(row, idField))));
    };
  }
  // Only editable pages get drag and drop flags.
  models_[p] = std::make_unique<editors::ContactsTableModel>(rows, std::move(columns), info.editable, std::move(red));
  grid->setModel(models_[p].get());
  // A selected row shows every caption in bold; each column is as wide as
  // its bold caption, so selecting a row cuts none of them.
  QHeaderView* header = grid->horizontalHeader();
  for (int c = 0; c < header->count(); ++c)
    header->resizeSection(c, std::max(header->sectionSize(c), header->sectionSizeHint(c)));
  grid->SetColumnInputs(std::move(inputs));
  // Read-only pages get no edit triggers and leave onDelete and onDrop unset, so Delete and drops
  // do nothing there.
  if (info.editable) {
    grid->setDragEnabled(true);
    grid->setAcceptDrops(true);
    grid->setDropIndicatorShown(true);
    grid->setDragDropMode(QAbstractItemView::DragDrop);
    grid->setDefaultDropAction(Qt::MoveAction);
    grid->onDelete = [this] { DeleteSelectedRows(); };
    grid->onDrop = [this](int row) { cxGridDBTableView_DragDrop(row); };
  } else {
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  }
  connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &TfrmContacts::cxGridDBTableView_ColumnHeaderClick);
}

ContactsPage TfrmContacts::CurrentPage() const {
  ContactsPage page = ContactsPage::Selcall;
  // Selcall is the answer unless PageOfSheet sets page from the current sheet's object name.
  if (QWidget* sheet = pcContacts->currentWidget()) editors::PageOfSheet(sheet->objectName().toStdString(), page);
  return page;
}

int TfrmContacts::ShowModal() {
  // FormShow runs first, so exec shows lists freshly loaded from the image.
  FormShow();
  return exec();
}

void TfrmContacts::FormShow() {
  sbStatus->hide();
  {
    // Blocked so switching to the first page does not run pcContactsChange before the lists are
    // loaded; it is called explicitly at the end instead.
    const QSignalBlocker quiet(pcContacts);
    pcContacts->setCurrentWidget(sheets_[0]);
  }
  editor_.LoadLists();
  ShowListMemory();
  pcContactsChange();
}

void TfrmContacts::pcContactsChange() {
  const ContactsPage page = CurrentPage();
  const bool editable = editors::PageInfo(page).editable;
  // Read-only pages hide Add, Delete and Import and label Delete All "Clear list"; Export stays
  // visible on every page.
  btnAdd->setVisible(editable);
  btnDel->setVisible(editable);
  btnImport->setVisible(editable);
  btnDeleteAll->setText(editable ? "Delete all" : "Clear list");
  btnExport->setVisible(true);

  mmoHelp->setVerticalScrollBarPolicy(page == ContactsPage::Selcall ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  help_->EnterKey(editors::PageInfo(page).sheetName);
}

void TfrmContacts::ShowListMemory() {
  editor_.ShowListMemory();
  sbStatus->showMessage(FromLatin1(editor_.ListMemoryText()));
}

void TfrmContacts::SelectRecord(ContactsPage page, int64_t recordId) {
  ContactsGrid* grid = Grid(page);
  const int row = editor_.Rows(page).RowOfRecordId(recordId);
  // An id not in the table leaves the grid's selection as it was.
  if (row < 0) return;
  grid->setCurrentIndex(grid->model()->index(row, 0));
  grid->selectRow(row);
}

void TfrmContacts::AddEntry() {
  const ContactsPage page = CurrentPage();
  // On success the table's current row is selected in the grid; the memory text is refreshed
  // either way.
  if (editor_.AddEntry(page)) {
    DataTable& rows = editor_.Rows(page);
    SelectRecord(page, rows.RecordIdOfRow(rows.CurrentRow()));
  }
  ShowListMemory();
}

void TfrmContacts::btnAddClick() { AddEntry(); }

void TfrmContacts::DeleteSelectedRows() {
  const ContactsPage page = CurrentPage();
  ContactsGrid* grid = Grid(page);
  // Focus goes back to the grid, as this also runs from the Delete button.
  grid->setFocus();
  std::vector<int64_t> ids;
  // Record ids are collected before deleting, because row numbers shift once rows go.
  for (const QModelIndex& row : grid->selectionModel()->selectedRows())
    ids.push_back(editor_.Rows(page).RecordIdOfRow(row.row()));
  editor_.DeleteRows(page, ids);
  ShowListMemory();
}

void TfrmContacts::btnDelClick() {
  // Checked here as well, even though the button is hidden on read-only pages.
  if (editors::PageInfo(CurrentPage()).editable) DeleteSelectedRows();
}

void TfrmContacts::btnDeleteAllClick() {
  editor_.DeleteAll(CurrentPage());
  ShowListMemory();
}

void TfrmContacts::btnImportClick() { editor_.Import(CurrentPage()); }

void TfrmContacts::btnExportClick() { editor_.Export(CurrentPage()); }

void TfrmContacts::btnOKClick() {
  // The edits stay in the window when they cannot be stored.
  if (editor_.Ok()) accept();
}

void TfrmContacts::cxGridDBTableView_ColumnHeaderClick(int section) {
  const ContactsPage page = CurrentPage();
  const auto& keys = orderKeys_[static_cast<size_t>(page)];
  // Sections past the column list, or with an empty key such as Index, are ignored.
  if (section < 0 || static_cast<size_t>(section) >= keys.size() || keys[static_cast<size_t>(section)].empty()) return;
  // After a reordering the first row becomes current.
  if (editor_.OrderByColumn(page, keys[static_cast<size_t>(section)]) && editor_.Rows(page).RowCount() > 0)
    SelectRecord(page, editor_.Rows(page).RecordIdOfRow(0));
}

void TfrmContacts::cxGridDBTableView_DragDrop(int targetRow) {
  const ContactsPage page = CurrentPage();
  ContactsGrid* grid = Grid(page);
  DataTable& rows = editor_.Rows(page);
  std::vector<int64_t> selected;
  // Rows are turned into record ids before the move and back into rows after it, since the move
  // renumbers them.
  for (const QModelIndex& row : grid->selectionModel()->selectedRows())
    selected.push_back(rows.RecordIdOfRow(row.row()));
  if (!editor_.MoveRows(page, selected, rows.RecordIdOfRow(targetRow))) return;
  // The moved rows stay selected where they landed.
  QItemSelection moved;
  for (int64_t id : selected) {
    const int row = rows.RowOfRecordId(id);
    moved.select(grid->model()->index(row, 0), grid->model()->index(row, grid->model()->columnCount() - 1));
  }
  // The current index is set first and the selection replaced afterwards, so the moved rows end up
  // as the whole selection.
  grid->setCurrentIndex(grid->model()->index(rows.RowOfRecordId(selected.front()), 0));
  grid->selectionModel()->select(moved, QItemSelectionModel::ClearAndSelect);
}
