#pragma once
// Keeps an editor's named controls and its model in step, row by row of its
// control table:
//  - Load shows every bound field from the model with the controls' signals
//    blocked, so loading never reaches the model as an edit;
//  - a user edit goes to the model's Set (through the row's codec, if any),
//    then every bound control is refreshed from the model (values, enabled,
//    visible), so rules between fields need no hand-written handler;
//  - value labels ("%d ms" beside a scroll bar) follow their control;
//  - lists and caption labels the model fills (FieldModel::ListItems, CaptionText)
//    are shown from it each time, before the value.
// A form with behaviour of its own for a control connects to `edited`. The
// enabled and visible states of bound controls and their labels belong to
// the model: a form that sets them by hand is overruled on the next edit.

#include <QObject>
#include <QPointer>
#include <QString>
#include <string>
#include <vector>

#include "editors/common/ControlRow.h"
#include "editors/common/FieldModel.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QWidget;

namespace editors {

class HelpMemo;

// Fills the list with `items` unless it holds them already, so an unchanged
// list keeps its open state and current item.
void ShowListItems(QComboBox* combo, const std::vector<std::string>& items);

class ControlBinder : public QObject {
  Q_OBJECT
 public:
  explicit ControlBinder(FieldModel& model, QObject* parent = nullptr);
  ~ControlBinder() override;

  // Binds each row's control, found by object name under root, with its
  // value and caption labels. A row whose control is missing or of another
  // kind than the row says throws std::logic_error: the table and the page
  // disagree.
  void Bind(QWidget* root, ControlRows rows);

  // Every bound control from the model, without edits reaching the model.
  void Load();
  // Values (where they differ), enabled and visible from the model.
  void Refresh();
  // Every bound control, its caption and its value label show the row's help.
  void WatchHelp(HelpMemo& memo);

  QWidget* Control(const std::string& name) const;

 signals:
  // After a user edit reached the model and the controls were refreshed.
  void edited(const QString& controlName);

 private:
  struct Bound {
    ControlRow row;
    QPointer<QWidget> control;
    QPointer<QLabel> valueLabel;
    QPointer<QWidget> captionLabel;
    QButtonGroup* buttons = nullptr;  // radio groups
  };
  void ShowAll(bool onlyWhenDifferent);
  void Show(Bound& bound, bool onlyWhenDifferent);
  FieldValue ControlValue(const Bound& bound) const;
  void Edited(size_t index);
  void SetBlocked(Bound& bound, bool blocked);

  FieldModel& model_;
  std::vector<Bound> bound_;
};

}  // namespace editors
