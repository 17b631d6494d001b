#pragma once
// The help box of an editor window: one event filter shows the help of the
// control the user enters with the focus or the mouse. Entering the control
// served last changes nothing (moving the mouse over one control does not
// rebuild its text); a control without help empties the box.
//
// A watched control's help key is its object name unless Watch names
// another. The control served last is held weakly: once it is destroyed the
// memo neither touches it nor mistakes a new control at its address for it.
//
// Parts of a control that are not widgets (a grid's columns) are entered
// by their help key: WatchColumns maps the column under the mouse, in the
// grid or its header, to a key; pointing at no column shows the grid's own
// help.

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editors/common/HelpTable.h"

class QAbstractItemView;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace editors {

class HelpMemo : public QObject {
  Q_OBJECT
 public:
  HelpMemo(QTextEdit* box, HelpTable table, QObject* parent = nullptr);
  HelpMemo(QPlainTextEdit* box, HelpTable table, QObject* parent = nullptr);

  const HelpTable& Table() const { return table_; }
  // Texts that depend on what a dialog was opened for (a band's limits, a
  // name's length) come in as a new table; the box starts empty.
  void SetTable(HelpTable table);

  // Shows the control's help on focus-in, mouse-enter and mouse moves.
  void Watch(QWidget* control, const std::string& helpKey = {});
  // Every widget under root except the help box itself.
  void WatchAll(QWidget* root);
  // The grid's columns: columnKey gives a column's help key ("" for none).
  using ColumnKey = std::function<std::string(int column)>;
  void WatchColumns(QAbstractItemView* view, ColumnKey columnKey);

  // The control was entered: its lines replace the box's text, unless it
  // was the control served last.
  void Enter(QObject* control);
  // A part that is not a widget was entered, named by its help key; a
  // repeat of the part served last changes nothing.
  void EnterKey(const std::string& helpKey);
  // Empties the box; the control served last stays remembered.
  void Clear();
  // Empties the box and forgets the control served last.
  void Reset();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show(const QString& text);
  void ShowLines(const std::string& helpKey);
  QWidget* Box() const;
  // Pointing into a watched grid's cells or header shows the help of the
  // column there; false for any other object.
  bool ColumnEvent(QObject* watched, QEvent* event);

  struct ColumnWatch {
    QPointer<QAbstractItemView> view;
    QPointer<QObject> area;  // the viewport or the header
    bool header = false;
    ColumnKey key;
  };

  QPointer<QTextEdit> textBox_;
  QPointer<QPlainTextEdit> plainBox_;
  HelpTable table_;
  QPointer<QObject> last_;
  std::optional<std::string> lastKey_;
  std::vector<ColumnWatch> columnWatches_;
};

}  // namespace editors
