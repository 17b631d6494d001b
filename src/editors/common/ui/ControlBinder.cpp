/*
 * Binds named widgets under a root to a FieldModel, one ControlRow per control: Bind checks each
 * widget's class, sets ranges and items, and connects its change signal to Edited with the row's
 * index. Edited reads the widget's value, passes it through the row's codec to the model, then
 * shows every bound control again, because a rule may change, enable or hide other fields. Showing
 * runs with signals blocked, so writing a control never calls Edited; Load rewrites every text
 * box, Refresh only those whose text differs.
 */
#include "editors/common/ui/ControlBinder.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <stdexcept>

#include "editors/common/ui/HelpMemo.h"
#include "platform/ui/Latin1.h"

namespace editors {

namespace {

using platform::FromLatin1;

// Throws std::logic_error naming the row and the mismatch.
[[noreturn]] void Mismatch(const ControlRow& row, const char* what) {
  throw std::logic_error("control '" + row.name + "': " + what);
}

template <typename T>
T* Find(QWidget* root, const std::string& name) {
  // An empty name means the row has no such widget, so optional labels resolve to nullptr.
  if (name.empty()) return nullptr;
  return root->findChild<T*>(FromLatin1(name));
}

// The control must be of the class the row's kind asks for.
bool KindMatches(ControlKind kind, QWidget* control) {
  switch (kind) {
    case ControlKind::CheckBox:
      // Any QAbstractButton subclass is accepted for a check box.
      return qobject_cast<QAbstractButton*>(control) != nullptr;
    case ControlKind::ScrollBar:
      return qobject_cast<QAbstractSlider*>(control) != nullptr;
    case ControlKind::SpinBox:
      return qobject_cast<QSpinBox*>(control) != nullptr;
    case ControlKind::ComboBox:
      return qobject_cast<QComboBox*>(control) != nullptr;
    case ControlKind::RadioGroup:
      return qobject_cast<QGroupBox*>(control) != nullptr;
    case ControlKind::Text:
      return qobject_cast<QLineEdit*>(control) != nullptr;
  }
  return false;
}

// Control positions are ints; a double value is truncated toward zero.
int Position(const FieldValue& value) { return static_cast<int>(DataTable::AsInt(value)); }

}  // namespace

void ShowListItems(QComboBox* combo, const std::vector<std::string>& items) {
  // Rebuilding only when the count or a text differs leaves the list and its current item
  // untouched when nothing changed.
  bool same = combo->count() == static_cast<int>(items.size());
  for (int i = 0; same && i < combo->count(); ++i)
    same = combo->itemText(i) == FromLatin1(items[static_cast<size_t>(i)]);
  if (same) return;
  combo->clear();
  for (const std::string& item : items) combo->addItem(FromLatin1(item));
}

ControlBinder::ControlBinder(FieldModel& model, QObject* parent) : QObject(parent), model_(model) {}

ControlBinder::~ControlBinder() = default;

void ControlBinder::Bind(QWidget* root, ControlRows rows) {
  for (const ControlRow& row : rows) {
    Bound bound;
    bound.row = row;
    bound.control = Find<QWidget>(root, row.name);
    if (!bound.control) Mismatch(row, "no such control");
    if (!KindMatches(row.kind, bound.control)) Mismatch(row, "the control is not of the row's kind");
    bound.valueLabel = Find<QLabel>(root, row.labelName);
    if (!row.labelName.empty() && !bound.valueLabel) Mismatch(row, "no value label");
    bound.captionLabel = Find<QWidget>(root, row.captionName);
    model_.Get(row.field);  // an unknown field fails here, not on the first edit

    // The lambdas capture the position in bound_, not a pointer, since bound_ may reallocate as
    // rows are added.
    const size_t index = bound_.size();
    QWidget* control = bound.control;
    // Setting a range or items can emit change signals; blocking keeps Edited from running for an
    // entry not yet in bound_.
    const QSignalBlocker quiet(control);
    switch (row.kind) {
      case ControlKind::CheckBox:
        connect(qobject_cast<QAbstractButton*>(control), &QAbstractButton::toggled, this,
                [this, index] { Edited(index); });
        break;
      case ControlKind::ScrollBar: {
        auto* bar = qobject_cast<QAbstractSlider*>(control);
        bar->setRange(row.low, row.high);
        connect(bar, &QAbstractSlider::valueChanged, this, [this, index] { Edited(index); });
        break;
      }
      case ControlKind::SpinBox: {
        auto* spin = qobject_cast<QSpinBox*>(control);
        spin->setRange(row.low, row.high);
        connect(spin, &QSpinBox::valueChanged, this, [this, index] { Edited(index); });
        break;
      }
      case ControlKind::ComboBox: {
        auto* combo = qobject_cast<QComboBox*>(control);
        // Items given in the form are kept; the row's items fill only an empty combo box.
        if (combo->count() == 0)
          for (const std::string& item : row.items) combo->addItem(FromLatin1(item));
        connect(combo, &QComboBox::currentIndexChanged, this, [this, index] { Edited(index); });
        break;
      }
      case ControlKind::RadioGroup: {
        bound.buttons = new QButtonGroup(this);
        int id = 0;
        // Button ids follow the order of the group box's direct radio children; items beyond the
        // buttons are ignored and buttons beyond the items keep their text.
        for (QRadioButton* button : control->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
          if (static_cast<size_t>(id) < row.items.size())
            button->setText(FromLatin1(row.items[static_cast<size_t>(id)]));
          bound.buttons->addButton(button, id++);
        }
        // Both the button turned off and the one turned on signal; only the latter writes to the
        // model.
        connect(bound.buttons, &QButtonGroup::idToggled, this, [this, index](int, bool checked) {
          if (checked) Edited(index);
        });
        break;
      }
      case ControlKind::Text: {
        auto* edit = qobject_cast<QLineEdit*>(control);
        // A high of 0 or less leaves the maximum length as the form set it.
        if (row.high > 0) edit->setMaxLength(row.high);
        connect(edit, &QLineEdit::textChanged, this, [this, index] { Edited(index); });
        break;
      }
    }
    bound_.push_back(std::move(bound));
  }
}

void ControlBinder::SetBlocked(Bound& bound, bool blocked) {
  if (bound.control) bound.control->blockSignals(blocked);
  // Radio groups signal through the group and its buttons, which blocking the group box does not
  // cover.
  if (!bound.buttons) return;
  bound.buttons->blockSignals(blocked);
  for (QAbstractButton* button : bound.buttons->buttons()) button->blockSignals(blocked);
}

void ControlBinder::Load() { ShowAll(false); }

void ControlBinder::Refresh() { ShowAll(true); }

void ControlBinder::ShowAll(bool onlyWhenDifferent) {
  for (Bound& bound : bound_) {
    if (!bound.control) continue;
    SetBlocked(bound, true);
    Show(bound, onlyWhenDifferent);
    SetBlocked(bound, false);
  }
}

void ControlBinder::Show(Bound& bound, bool onlyWhenDifferent) {
  const ControlRow& row = bound.row;
  FieldValue value = model_.Get(row.field);
  // The codec maps the model's value into the control's terms; ControlValue applies the reverse.
  if (row.codec) value = row.codec->toControl(value);
  QWidget* control = bound.control;
  int position = 0;
  switch (row.kind) {
    case ControlKind::CheckBox: {
      auto* box = qobject_cast<QAbstractButton*>(control);
      box->setChecked(DataTable::AsBool(value));
      // Positions are read back after setting, so the value label shows what the control took: a
      // scroll bar ranged 0..10 given 15 reports 10.
      position = box->isChecked() ? 1 : 0;
      break;
    }
    case ControlKind::ScrollBar: {
      auto* bar = qobject_cast<QAbstractSlider*>(control);
      bar->setValue(Position(value));
      position = bar->value();
      break;
    }
    case ControlKind::SpinBox: {
      auto* spin = qobject_cast<QSpinBox*>(control);
      spin->setValue(Position(value));
      position = spin->value();
      break;
    }
    case ControlKind::ComboBox: {
      auto* combo = qobject_cast<QComboBox*>(control);
      if (const auto items = model_.ListItems(row.field)) ShowListItems(combo, *items);
      combo->setCurrentIndex(Position(value));
      position = combo->currentIndex();
      break;
    }
    case ControlKind::RadioGroup: {
      position = Position(value);
      // An id with no button leaves the checked button as it was.
      if (QAbstractButton* button = bound.buttons->button(position)) button->setChecked(true);
      break;
    }
    case ControlKind::Text: {
      auto* edit = qobject_cast<QLineEdit*>(control);
      const QString text = FromLatin1(DataTable::AsString(value));
      // Setting the text being typed would move the cursor to its end.
      if (!onlyWhenDifferent || edit->text() != text) edit->setText(text);
      break;
    }
  }
  if (bound.valueLabel) bound.valueLabel->setText(FromLatin1(LabelText(row, position)));
  // Only a QLabel caption takes text; another caption widget is just enabled and shown with the
  // control.
  if (auto* caption = qobject_cast<QLabel*>(bound.captionLabel.data()))
    if (const auto text = model_.CaptionText(row.field)) caption->setText(FromLatin1(*text));

  // Enabled and Visible apply alike to the control and both labels.
  const bool enabled = model_.Enabled(row.field);
  const bool visible = model_.Visible(row.field);
  for (QWidget* widget : {control, static_cast<QWidget*>(bound.valueLabel), bound.captionLabel.data()}) {
    if (!widget) continue;
    widget->setEnabled(enabled);
    // Only a change: showing a child of a window not yet shown is no change.
    if (widget->isHidden() == visible) widget->setVisible(visible);
  }
}

FieldValue ControlBinder::ControlValue(const Bound& bound) const {
  const ControlRow& row = bound.row;
  QWidget* control = bound.control;
  FieldValue value;
  switch (row.kind) {
    case ControlKind::CheckBox:
      value = qobject_cast<QAbstractButton*>(control)->isChecked();
      break;
    case ControlKind::ScrollBar:
      value = int64_t{qobject_cast<QAbstractSlider*>(control)->value()};
      break;
    case ControlKind::SpinBox:
      value = int64_t{qobject_cast<QSpinBox*>(control)->value()};
      break;
    case ControlKind::ComboBox:
      value = int64_t{qobject_cast<QComboBox*>(control)->currentIndex()};
      break;
    case ControlKind::RadioGroup:
      // checkedId is -1 while no button is checked.
      value = int64_t{bound.buttons->checkedId()};
      break;
    case ControlKind::Text:
      value = platform::ToLatin1(qobject_cast<QLineEdit*>(control)->text());
      break;
  }
  return row.codec ? row.codec->toModel(value) : value;
}

void ControlBinder::Edited(size_t index) {
  Bound& bound = bound_[index];
  if (!bound.control) return;
  model_.Set(bound.row.field, ControlValue(bound));
  // The model may have kept another value or changed other fields, so every control is shown
  // again; a text box whose text already matches is left alone, keeping the cursor.
  Refresh();
  // Emitted once model and controls agree, with the row's control name.
  emit edited(FromLatin1(bound.row.name));
}

void ControlBinder::WatchHelp(HelpMemo& memo) {
  for (Bound& bound : bound_) {
    // The control, its labels and every radio button share the row's help key, so pointing at any
    // of them shows the same help.
    const std::string& key = bound.row.HelpKey();
    for (QWidget* widget : {bound.control.data(), static_cast<QWidget*>(bound.valueLabel), bound.captionLabel.data()})
      if (widget) memo.Watch(widget, key);
    if (bound.buttons)
      for (QAbstractButton* button : bound.buttons->buttons()) memo.Watch(button, key);
  }
}

QWidget* ControlBinder::Control(const std::string& name) const {
  for (const Bound& bound : bound_)
    if (bound.row.name == name) return bound.control;
  return nullptr;
}

}  // namespace editors
