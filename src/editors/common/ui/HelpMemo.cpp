/*
 * Routes focus and mouse events from watched widgets into the help box. eventFilter turns FocusIn,
 * Enter and MouseMove into Enter, which takes the editorsHelpKey property or else the object name
 * as key. It then looks the key up in the HelpTable and writes the lines as plain text into
 * whichever of the two box kinds was given. Grids registered with WatchColumns are handled first
 * by ColumnEvent, which maps the column under the mouse to a key for EnterKey. last_ and lastKey_
 * remember what is shown, so entering the same control or key again skips the rebuild.
 */
#include "editors/common/ui/HelpMemo.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QVariant>

#include "platform/ui/Latin1.h"

namespace editors {

namespace {
// Where a watched control keeps a help key other than its name.
constexpr const char* kHelpKeyProperty = "editorsHelpKey";
}  // namespace

HelpMemo::HelpMemo(QTextEdit* box, HelpTable table, QObject* parent)
    : QObject(parent), textBox_(box), table_(std::move(table)) {}

HelpMemo::HelpMemo(QPlainTextEdit* box, HelpTable table, QObject* parent)
    : QObject(parent), plainBox_(box), table_(std::move(table)) {}

void HelpMemo::SetTable(HelpTable table) {
  table_ = std::move(table);
  Reset();
}

QWidget* HelpMemo::Box() const {
  if (textBox_) return textBox_;
  return plainBox_;
}

void HelpMemo::Watch(QWidget* control, const std::string& helpKey) {
  // An empty key stores no property, so the object name serves as the key.
  if (!helpKey.empty()) control->setProperty(kHelpKeyProperty, platform::FromLatin1(helpKey));
  control->installEventFilter(this);
  // With mouse tracking, move events arrive without a pressed button, so hovering alone shows
  // help.
  control->setMouseTracking(true);
}

void HelpMemo::WatchAll(QWidget* root) {
  QWidget* box = Box();
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    // The box and its children are skipped, so pointing at the help text never replaces it.
    if (box && (widget == box || box->isAncestorOf(widget))) continue;
    Watch(widget);
  }
}

void HelpMemo::WatchColumns(QAbstractItemView* view, ColumnKey columnKey) {
  Watch(view);
  // The watch stored for each area copies view and columnKey, so the lambda's by-reference capture
  // is used only during this call.
  auto watch = [&](QWidget* area, bool header) {
    if (!area) return;
    area->setMouseTracking(true);
    area->installEventFilter(this);
    columnWatches_.push_back({view, area, header, columnKey});
  };
  watch(view->viewport(), false);
  // Only table and tree views get their header watched; any other view maps columns in its
  // viewport only.
  if (auto* table = qobject_cast<QTableView*>(view)) watch(table->horizontalHeader(), true);
  if (auto* tree = qobject_cast<QTreeView*>(view)) watch(tree->header(), true);
}

void HelpMemo::Enter(QObject* control) {
  // A destroyed control left last_ null, so no live control compares equal.
  if (!control || (control == last_ && !lastKey_)) return;
  last_ = control;
  // Entering a widget ends any key-served part, so a later EnterKey with the same key shows its
  // lines again.
  lastKey_.reset();
  const QVariant key = control->property(kHelpKeyProperty);
  ShowLines(platform::ToLatin1(key.isValid() ? key.toString() : control->objectName()));
}

void HelpMemo::EnterKey(const std::string& helpKey) {
  // While a widget is being served, lastKey_ is empty and never equals a key.
  if (lastKey_ == helpKey) return;
  // last_ is dropped so that returning from a column to the grid itself shows the grid's help
  // again.
  last_ = nullptr;
  lastKey_ = helpKey;
  ShowLines(helpKey);
}

void HelpMemo::ShowLines(const std::string& helpKey) {
  QStringList lines;
  // A key with no lines joins to an empty text, which empties the box.
  for (const std::string& line : table_.Lines(helpKey)) lines << platform::FromLatin1(line);
  Show(lines.join(QLatin1Char('\n')));
}

// last_ and lastKey_ are kept, so entering the same control again leaves the box empty until
// another control is entered.
void HelpMemo::Clear() { Show(QString()); }

void HelpMemo::Reset() {
  last_ = nullptr;
  lastKey_.reset();
  Clear();
}

bool HelpMemo::ColumnEvent(QObject* watched, QEvent* event) {
  // Only moves and enters can change the column; every other event on a grid goes to the generic
  // handling.
  if (event->type() != QEvent::MouseMove && event->type() != QEvent::Enter) return false;
  for (const ColumnWatch& watch : columnWatches_) {
    // A watch whose view has been destroyed is skipped, since its QPointer reads null.
    if (watch.area != watched || !watch.view) continue;
    int column = -1;
    if (event->type() == QEvent::MouseMove) {
      // An Enter event carries no position: column stays -1 and the grid's own help shows until
      // the first move.
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      // In the header this is the logical column at the point; in the cells it is the column of
      // the index there, -1 when off any cell.
      column = watch.header ? static_cast<QHeaderView*>(watched)->logicalIndexAt(at) : watch.view->indexAt(at).column();
    }
    const std::string key = column >= 0 && watch.key ? watch.key(column) : std::string();
    if (key.empty())
      Enter(watch.view);
    else
      EnterKey(key);
    // Returning true stops eventFilter from also handling the area as a plain widget to Enter.
    return true;
  }
  // A mouse move the cells or the header did not take travels on to the
  // grid itself, which must not cover the column's help with its own.
  if (event->type() == QEvent::MouseMove)
    for (const ColumnWatch& watch : columnWatches_)
      if (watch.view == watched) return true;
  // Any other object or event goes on to eventFilter's own handling.
  return false;
}

void HelpMemo::Show(const QString& text) {
  // The constructors set only one of the two boxes; a box that has been destroyed reads null and
  // is skipped.
  if (textBox_) textBox_->setPlainText(text);
  if (plainBox_) plainBox_->setPlainText(text);
}

bool HelpMemo::eventFilter(QObject* watched, QEvent* event) {
  // A column event is finished here; the base filter's false still lets the event go on to the
  // widget.
  if (ColumnEvent(watched, event)) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::Enter:
    case QEvent::MouseMove:
      Enter(watched);
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace editors
