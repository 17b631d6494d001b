#pragma once
// Two spin edits of the radio settings window whose typing and stepping
// follow the editor's rules rather than a plain range:
//  - the alarm on and off times step by a tenth, ten tenths or a minute
//    depending on the value, and show themselves in that unit;
//  - the turn-off delay takes any number of minutes typed and, on Enter,
//    makes one outside its range the longest delay.

#include <QSpinBox>

namespace editors {

class AlarmTimeSpinBox : public QSpinBox {
  Q_OBJECT
 public:
  explicit AlarmTimeSpinBox(QWidget* parent = nullptr);
  void stepBy(int steps) override;
  // Shows `text` for the current value (the editor's label of it).
  void ShowLabel(const QString& text);

 protected:
  QString textFromValue(int value) const override;
  int valueFromText(const QString& text) const override;
  QValidator::State validate(QString& input, int& pos) const override;

 private:
  QString label_;
  int labelValue_ = -1;
};

class TurnOffDelaySpinBox : public QSpinBox {
  Q_OBJECT
 public:
  // The edit inside is named `editName`, the name the user's typing goes to.
  TurnOffDelaySpinBox(const char* editName, QWidget* parent = nullptr);

 protected:
  int valueFromText(const QString& text) const override;
  QValidator::State validate(QString& input, int& pos) const override;
};

}  // namespace editors
