#pragma once
// What the analog and the group channel dialogs build and fill alike.

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QSignalBlocker>
#include <string>
#include <vector>

#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"

namespace editors {

inline QCheckBox* AddNamedCheck(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
  auto* box = platform::Named(new QCheckBox(platform::FromLatin1(caption), parent), name);
  layout->addWidget(box);
  return box;
}

// A list filled for this showing: its signals stay blocked, so the emptied
// list never reaches the model as a choice; the binder shows the choice.
inline void FillList(QComboBox* list, const std::vector<std::string>& items) {
  const QSignalBlocker quiet(list);
  list->clear();
  for (const std::string& item : items) list->addItem(platform::FromLatin1(item));
}

}  // namespace editors
