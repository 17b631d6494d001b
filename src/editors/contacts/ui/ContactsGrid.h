#pragma once
// The grid of one contacts page: a table view that shows a text when it has
// no rows, moves between editable cells with Tab and Enter, lets its
// selected rows be dragged onto another row, and reports Delete and header
// clicks. What these do to the rows is the form's business: the grid only
// says what the user did.

#include <QModelIndex>
#include <QString>
#include <QTableView>
#include <functional>
#include <vector>

namespace editors {

class ContactsGrid : public QTableView {
  Q_OBJECT
 public:
  ContactsGrid(const QString& emptyText, QWidget* parent = nullptr);

  // What a column's cells accept when typed into; a column without a
  // pattern is not typed into.
  struct ColumnInput {
    QString pattern;  // a regular expression the whole text must match
    int maxLength = 0;
  };
  void SetColumnInputs(std::vector<ColumnInput> inputs) { inputs_ = std::move(inputs); }
  bool IsEditableColumn(int column) const;
  const ColumnInput* Input(int column) const;

  // The cell editor's text, held until the editor is closed: the table
  // behind the view refreshes the whole view on every change, which would
  // pull the open editor away under the view's feet.
  void HoldEdit(const QModelIndex& index, const QString& text);

  // Moves the focus one cell on at a time, wrapping to the next row, at
  // most once round the row's columns; opens the editor of the first
  // editable cell reached. True when the focus moved at all. Tab and Enter
  // do this; past the last cell they go nowhere (the edit just ends), as
  // rows are added by the form's Add alone.
  bool FocusNextEditableCell();

  // Delete pressed with the editor closed.
  std::function<void()> onDelete;
  // The selected rows were dropped onto this row.
  std::function<void(int row)> onDrop;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool MoveOneCell();
  bool AcceptsDropAt(const QPoint& position) const;

  void ApplyHeldEdit();

  QString emptyText_;
  std::vector<ColumnInput> inputs_;
  struct HeldEdit {
    int row = -1;
    int column = -1;
    QString text;
  } held_;
};

}  // namespace editors
