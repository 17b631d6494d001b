#pragma once
// The help box of an editor window: one event filter shows the help of the
// control the user enters with the focus or the mouse. Entering the control
// served last changes nothing (moving the mouse over one control does not
// rebuild its text); a control without help empties the box.
//
// A watched control's help key is its object name unless Watch names
// another. The control served last is held weakly: once it is destroyed the
// memo neither touches it nor mistakes a new control at its address for it.

#include <QObject>
#include <QPointer>
#include <string>

#include "editors/common/HelpTable.h"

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

  // Shows the control's help on focus-in, mouse-enter and mouse moves.
  void Watch(QWidget* control, const std::string& helpKey = {});
  // Every widget under root except the help box itself.
  void WatchAll(QWidget* root);

  // The control was entered: its lines replace the box's text, unless it
  // was the control served last.
  void Enter(QObject* control);
  // Empties the box; the control served last stays remembered.
  void Clear();
  // Empties the box and forgets the control served last.
  void Reset();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show(const QString& text);
  QWidget* Box() const;

  QPointer<QTextEdit> textBox_;
  QPointer<QPlainTextEdit> plainBox_;
  HelpTable table_;
  QPointer<QObject> last_;
};

}  // namespace editors
