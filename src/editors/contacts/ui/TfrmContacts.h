#pragma once
// The contacts editor window: one grid per page over the editor's tables,
// the page's buttons and help, and OK and Cancel. What the window decides
// lives in ContactsEditor; the window owns widgets and wiring only.
//
// The main window creates it once and, for its "Contacts / Lists" command,
// marks the configuration changed when ShowModal answers Accepted.

#include <QDialog>
#include <array>
#include <memory>

#include "editors/contacts/ContactsEditor.h"

class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace editors {
class ContactsGrid;
class HelpMemo;
class ContactsTableModel;
}  // namespace editors

class TfrmContacts : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmContacts(image::EEbuffer& image, QWidget* parent = nullptr);
  ~TfrmContacts() override;

  // Loads everything from the working image and runs the window modally.
  int ShowModal();
  editors::ContactsEditor& Editor() { return editor_; }
  editors::ContactsGrid* Grid(editors::ContactsPage page) const { return grids_.at(static_cast<size_t>(page)); }
  editors::ContactsPage CurrentPage() const;

 public slots:
  void FormShow();
  void pcContactsChange();
  void btnAddClick();
  void btnDelClick();
  void btnDeleteAllClick();
  void btnImportClick();
  void btnExportClick();
  void btnOKClick();
  // A click on a header of the current page's grid.
  void cxGridDBTableView_ColumnHeaderClick(int section);
  // The current page's selected rows were dropped onto this row.
  void cxGridDBTableView_DragDrop(int targetRow);

 private:
  void BuildPage(editors::ContactsPage page);
  void AddEntry();
  void DeleteSelectedRows();
  void ShowListMemory();
  // Makes the row with this record id the grid's current one.
  void SelectRecord(editors::ContactsPage page, int64_t recordId);

  editors::ContactsEditor editor_;
  QTabWidget* pcContacts = nullptr;
  std::array<QWidget*, editors::kContactsPageCount> sheets_{};
  std::array<editors::ContactsGrid*, editors::kContactsPageCount> grids_{};
  std::array<std::unique_ptr<editors::ContactsTableModel>, editors::kContactsPageCount> models_;
  // Per page, the ordering key of each grid column ("" for none).
  std::array<std::vector<std::string>, editors::kContactsPageCount> orderKeys_;
  QPushButton* btnAdd = nullptr;
  QPushButton* btnDel = nullptr;
  QPushButton* btnDeleteAll = nullptr;
  QPushButton* btnImport = nullptr;
  QPushButton* btnExport = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  QPlainTextEdit* mmoHelp = nullptr;
  // Shows the current page's help.
  editors::HelpMemo* help_ = nullptr;
  QStatusBar* sbStatus = nullptr;
};
