/*
 * A table view that edits cells through validated line editors, steps between editable cells with
 * Tab and Enter, and turns keyboard and drag-and-drop gestures into callbacks. The delegate never
 * writes to the model: setModelData stores the text with HoldEdit. closeEditor writes it with
 * ApplyHeldEdit once the editor is gone, then restores the current cell. The column inputs given
 * to SetColumnInputs decide both the validator and which columns count as editable. Drops are
 * accepted only from this grid, onto a row other than the current one, and are reported through
 * onDrop.
 */
#include "editors/contacts/ui/ContactsGrid.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

namespace editors {

namespace {

// Cell editors that accept only what their column allows, and a red cell
// that stays readable when selected.
class ContactsCellDelegate : public QStyledItemDelegate {
 public:
  explicit ContactsCellDelegate(ContactsGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  // Without a column input the editor gets no validator and no length limit.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* line = new QLineEdit(parent);
    if (const ContactsGrid::ColumnInput* input = grid_->Input(index.column())) {
      line->setValidator(new QRegularExpressionValidator(QRegularExpression(input->pattern), line));
      if (input->maxLength > 0) line->setMaxLength(input->maxLength);
    }
    return line;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    // Only held here; writing now would refresh the view while the editor is still open.
    grid_->HoldEdit(index, static_cast<QLineEdit*>(editor)->text());
  }

 protected:
  // Any cell with a foreground colour, the red ones included, keeps that colour when selected and
  // gets the tooltip background instead of the selection highlight, which could hide it.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.isValid() && (option->state & QStyle::State_Selected)) {
      option->palette.setBrush(QPalette::Highlight, option->palette.toolTipBase());
      option->palette.setBrush(QPalette::HighlightedText, foreground.value<QBrush>());
    }
  }

 private:
  ContactsGrid* grid_;
};

}  // namespace

ContactsGrid::ContactsGrid(const QString& emptyText, QWidget* parent) : QTableView(parent), emptyText_(emptyText) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  verticalHeader()->hide();
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setStretchLastSection(true);
  setItemDelegate(new ContactsCellDelegate(this));
}

const ContactsGrid::ColumnInput* ContactsGrid::Input(int column) const {
  // Columns beyond the inputs given, or with an empty pattern, have no input and so count as
  // read-only to the grid.
  if (column < 0 || static_cast<size_t>(column) >= inputs_.size()) return nullptr;
  const ColumnInput& input = inputs_[static_cast<size_t>(column)];
  return input.pattern.isEmpty() ? nullptr : &input;
}

bool ContactsGrid::IsEditableColumn(int column) const { return Input(column) != nullptr; }

void ContactsGrid::HoldEdit(const QModelIndex& index, const QString& text) {
  // Replaces any edit already held; only one is kept at a time.
  held_ = {index.row(), index.column(), text};
}

void ContactsGrid::ApplyHeldEdit() {
  // A row of -1 means nothing is held.
  if (held_.row < 0 || model() == nullptr) return;
  const HeldEdit edit = held_;
  // Copied and cleared before writing, so the held edit is written at most once.
  held_ = {};
  model()->setData(model()->index(edit.row, edit.column), edit.text);
  // The refresh dropped the current cell; the user is still on it.
  if (edit.row < model()->rowCount()) setCurrentIndex(model()->index(edit.row, edit.column));
}

void ContactsGrid::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  if (model() != nullptr && model()->rowCount() == 0) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    // Drawn after the table so the text sits over the empty viewport, centred 8 pixels below its
    // top.
    painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, emptyText_);
  }
}

bool ContactsGrid::MoveOneCell() {
  if (model() == nullptr || model()->rowCount() == 0) return false;
  QModelIndex at = currentIndex();
  // With no current cell the walk lands on (0, 0) itself, not one cell further on.
  int row = at.isValid() ? at.row() : 0;
  int column = at.isValid() ? at.column() + 1 : 0;
  // In a 3-column model, (0, 2) steps to column 3, which wraps to (1, 0); from the last row's last
  // cell the function answers false and the focus stays put.
  if (column >= model()->columnCount()) {
    column = 0;
    ++row;
  }
  if (row >= model()->rowCount()) return false;
  setCurrentIndex(model()->index(row, column));
  return true;
}

bool ContactsGrid::FocusNextEditableCell() {
  if (model() == nullptr) return false;
  bool moved = false;
  // At most columnCount steps, so a row with no editable column ends the walk instead of looping.
  // If columns 2 and 3 are read-only and 4 is editable, Tab from column 1 passes over them and
  // opens column 4.
  for (int i = 0; i < model()->columnCount(); ++i) {
    if (!MoveOneCell()) break;
    moved = true;
    if (IsEditableColumn(currentIndex().column())) {
      edit(currentIndex());
      break;
    }
  }
  return moved;
}

void ContactsGrid::keyPressEvent(QKeyEvent* event) {
  // Tab and Enter typed into an open editor come here as well; the editor's
  // closing handles them (closeEditor).
  const bool navigation =
      event->key() == Qt::Key_Tab || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (navigation && state() == QAbstractItemView::EditingState) {
    event->accept();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Tab:
      FocusNextEditableCell();
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // On a read-only cell Enter behaves like Tab.
      if (IsEditableColumn(currentIndex().column()))
        edit(currentIndex());
      else
        FocusNextEditableCell();
      event->accept();
      return;
    case Qt::Key_Delete:
      if (onDelete) onDelete();
      event->accept();
      return;
    default:
      // Other keys go to the view, which may open the editor on a typed key as the edit triggers
      // allow.
      QTableView::keyPressEvent(event);
  }
}

void ContactsGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Tab and Enter in an open editor go on to the next editable cell, not
  // to whatever cell or widget the view would take next.
  const bool onward = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::SubmitModelCache;
  // The view is given NoHint so it moves nowhere on its own. The held text is applied next, which
  // restores the current cell, so the search for the next editable cell starts from the cell just
  // edited.
  QTableView::closeEditor(editor, onward ? QAbstractItemDelegate::NoHint : hint);
  ApplyHeldEdit();
  if (onward) FocusNextEditableCell();
}

bool ContactsGrid::AcceptsDropAt(const QPoint& position) const {
  const QModelIndex target = indexAt(position);
  // Drops outside any row, or onto the current row, are refused.
  return target.isValid() && target.row() != currentIndex().row();
}

void ContactsGrid::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags started in this grid are taken.
  if (event->source() == this)
    event->acceptProposedAction();
  else
    event->ignore();
}

void ContactsGrid::dragMoveEvent(QDragMoveEvent* event) {
  if (event->source() == this && AcceptsDropAt(event->position().toPoint()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void ContactsGrid::dropEvent(QDropEvent* event) {
  const QPoint position = event->position().toPoint();
  if (event->source() != this || !AcceptsDropAt(position)) {
    event->ignore();
    return;
  }
  // The rows are moved by renumbering; the view must not remove any.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // onDrop may be unset; the drop is then accepted with no effect.
  if (onDrop) onDrop(indexAt(position).row());
}

}  // namespace editors
