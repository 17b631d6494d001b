#pragma once
// Two spin edits of the radio settings window whose typing and stepping
// follow the editor's rules rather than a plain range:
//  - the alarm on and off times step by a tenth, ten tenths or a minute
//    depending on the value, and show themselves in that unit;
//  - the turn-off delay and the AT escape guard take any number typed and,
//    on Enter, make one outside their range the value the editor's rule
//    gives (the longest delay, 1000 ms).

#include <QSpinBox>
#include <string>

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

// A spin edit that takes any number typed and turns it into a value on
// Enter (or on leaving the field) by the editor's rule for that field, not
// by clamping digit by digit.
class TypedSpinBox : public QSpinBox {
  Q_OBJECT
 public:
  using FromText = int (*)(const std::string& text);
  // The edit inside is named `editName`, the name the user's typing goes to.
  TypedSpinBox(const char* editName, FromText fromText, QWidget* parent = nullptr);

 protected:
  int valueFromText(const QString& text) const override;
  QValidator::State validate(QString& input, int& pos) const override;

 private:
  FromText fromText_;
};

}  // namespace editors
