#include "editors/settings/ui/RadioSettingsSpinBoxes.h"

#include <QLineEdit>

#include "editors/settings/AlarmTimeStep.h"
#include "editors/settings/RadioSettingsKeys.h"
#include "platform/ui/Latin1.h"

namespace editors {

AlarmTimeSpinBox::AlarmTimeSpinBox(QWidget* parent) : QSpinBox(parent) {
  setRange(0, 65534);
  // The value is only stepped: its text is a label with a unit.
  lineEdit()->setReadOnly(true);
}

void AlarmTimeSpinBox::stepBy(int steps) {
  int value = this->value();
  const AlarmStep step = steps > 0 ? AlarmStep::Up : AlarmStep::Down;
  for (int i = 0; i < (steps > 0 ? steps : -steps); ++i) value = StepAlarmTime(value, step).value;
  setValue(value);
}

void AlarmTimeSpinBox::ShowLabel(const QString& text) {
  label_ = text;
  labelValue_ = value();
  lineEdit()->setText(text);
}

QString AlarmTimeSpinBox::textFromValue(int value) const {
  if (value == labelValue_) return label_;
  return platform::FromLatin1(StepAlarmTime(value, AlarmStep::None).label);
}

int AlarmTimeSpinBox::valueFromText(const QString& /*text*/) const { return value(); }

QValidator::State AlarmTimeSpinBox::validate(QString& /*input*/, int& /*pos*/) const { return QValidator::Acceptable; }

TypedSpinBox::TypedSpinBox(const char* editName, FromText fromText, QWidget* parent)
    : QSpinBox(parent), fromText_(fromText) {
  lineEdit()->setObjectName(editName);
  // The typed number is taken on Enter (or on leaving the field), not digit
  // by digit, so typing 2000 does not jump to the rule's value at "200".
  setKeyboardTracking(false);
}

int TypedSpinBox::valueFromText(const QString& text) const { return fromText_(platform::ToLatin1(text.trimmed())); }

QValidator::State TypedSpinBox::validate(QString& input, int& /*pos*/) const {
  if (input.isEmpty()) return QValidator::Intermediate;
  if (input.size() > 5) return QValidator::Invalid;
  for (QChar c : input)
    if (!c.isDigit() || c.unicode() > 0x7F) return QValidator::Invalid;
  return QValidator::Acceptable;
}

}  // namespace editors
