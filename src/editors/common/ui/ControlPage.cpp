/*
 * Turns the control rows of one page into widgets laid out in grids. BuildPageControls walks the
 * rows in table order and keeps one Container per group name, so each group box gets its own grid
 * and row counter. For each row it asks MakeControl for the widget the row's kind calls for.
 * Captioned kinds fill grid columns 0 to 2 (caption, control, value label), while check boxes and
 * radio groups span all three. Widgets get only their names, captions and radio items here.
 */
#include "editors/common/ui/ControlPage.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <map>

#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"

namespace editors {

namespace {

using platform::FromLatin1;

// Names the widget through the platform helper, passing the row's std::string name, and hands the
// widget back with its own type so calls can be chained.
template <typename W>
W* Named(W* widget, const std::string& name) {
  return platform::Named(widget, name.c_str());
}

// Each listed kind gets its widget parented to the container and named after the row; a kind the
// switch does not list gives null.
QWidget* MakeControl(const ControlRow& row, QWidget* parent) {
  switch (row.kind) {
    case ControlKind::CheckBox:
      return Named(new QCheckBox(FromLatin1(row.caption), parent), row.name);
    case ControlKind::ScrollBar: {
      auto* bar = Named(new QScrollBar(Qt::Horizontal, parent), row.name);
      // One arrow click moves the value by 1, a click on the track by 4.
      bar->setMinimumWidth(kValueBarWidth);
      bar->setSingleStep(1);
      bar->setPageStep(4);
      return bar;
    }
    case ControlKind::SpinBox:
      return Named(new QSpinBox(parent), row.name);
    case ControlKind::ComboBox:
      return Named(new QComboBox(parent), row.name);
    case ControlKind::RadioGroup: {
      // Only the group box carries the row's name; its radio buttons are unnamed and stacked in
      // the order of row.items.
      auto* group = Named(new QGroupBox(FromLatin1(row.caption), parent), row.name);
      auto* layout = new QVBoxLayout(group);
      for (const std::string& item : row.items) layout->addWidget(new QRadioButton(FromLatin1(item), group));
      return group;
    }
    case ControlKind::Text:
      return Named(new QLineEdit(parent), row.name);
  }
  return nullptr;
}

// These two kinds show their caption in the widget itself, so they get no caption label and span
// columns 0 to 2.
bool TakesWholeLine(ControlKind kind) { return kind == ControlKind::CheckBox || kind == ControlKind::RadioGroup; }

// One container (a group box or the page) and the grid its rows go into.
struct Container {
  QWidget* widget;
  QGridLayout* grid;
  int nextRow = 0;
};

}  // namespace

void BuildPageControls(QWidget* page, QBoxLayout* layout, ControlRows rows) {
  const std::string pageName = platform::ToLatin1(page->objectName());
  // Keyed by group name, where the empty name stands for the page itself; rows of one group land
  // in one grid even when other groups' rows come between them.
  std::map<std::string, Container> containers;
  for (const ControlRow& row : rows) {
    if (row.page != pageName) continue;
    auto found = containers.find(row.group);
    if (found == containers.end()) {
      QWidget* widget = page;
      auto* grid = new QGridLayout;
      // The controls keep the width their values need; what is left over
      // stays to their right.
      grid->setColumnStretch(3, 1);
      if (row.group.empty()) {
        layout->addLayout(grid);
      } else {
        widget = new QGroupBox(FromLatin1(row.group), page);
        widget->setLayout(grid);
        layout->addWidget(widget);
      }
      found = containers.emplace(row.group, Container{widget, grid}).first;
    }
    Container& c = found->second;
    QWidget* control = MakeControl(row, c.widget);
    if (TakesWholeLine(row.kind)) {
      // Columns 0 to 2 of a line of its own, where the caption, control and value label would
      // otherwise go.
      c.grid->addWidget(control, c.nextRow++, 0, 1, 3);
      continue;
    }
    auto* caption = new QLabel(FromLatin1(row.caption), c.widget);
    // Only a caption given an object name can later be found by name, the way the binder finds its
    // controls.
    if (!row.captionName.empty()) caption->setObjectName(FromLatin1(row.captionName));
    c.grid->addWidget(caption, c.nextRow, 0);
    c.grid->addWidget(control, c.nextRow, 1);
    // The value label exists only when the row names one; otherwise column 2 stays empty on this
    // line.
    if (!row.labelName.empty()) c.grid->addWidget(Named(new QLabel(c.widget), row.labelName), c.nextRow, 2);
    ++c.nextRow;
  }
}

}  // namespace editors
