#pragma once
// Small makers shared by the radio settings window's page files: named
// labels, buttons, link labels and memos, a page's layout and its group
// boxes by caption, and putting a special control in a built control's place.

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"

namespace editors::settings_pages {

using platform::FromLatin1;
using platform::Named;

inline QLabel* AddLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(FromLatin1(text), parent);
  if (*name) label->setObjectName(name);
  return label;
}

inline QPushButton* AddButton(QWidget* parent, const char* name, const char* caption) {
  return Named(new QPushButton(FromLatin1(caption), parent), name);
}

// A label the user clicks like a link.
inline QPushButton* AddLink(QWidget* parent, const char* name, const char* caption) {
  auto* link = AddButton(parent, name, caption);
  link->setFlat(true);
  link->setCursor(Qt::PointingHandCursor);
  link->setStyleSheet("text-decoration: underline; color: blue; text-align: left;");
  return link;
}

inline QBoxLayout* PageLayout(QWidget* page) { return qobject_cast<QBoxLayout*>(page->layout()); }

inline QGroupBox* GroupOf(QWidget* page, const char* caption) {
  for (QGroupBox* group : page->findChildren<QGroupBox*>())
    if (group->title() == FromLatin1(caption)) return group;
  return nullptr;
}

// Puts `replacement` where the control named `name` stands, with its name.
template <typename T>
T* Replace(QWidget* root, const char* name, T* replacement) {
  QWidget* old = root->findChild<QWidget*>(name);
  if (!old || !old->parentWidget() || !old->parentWidget()->layout()) return replacement;
  replacement->setParent(old->parentWidget());
  replacement->setObjectName(name);
  delete old->parentWidget()->layout()->replaceWidget(old, replacement);
  delete old;
  return replacement;
}

// Digits and hex bytes line up in columns.
inline QFont FixedFont() {
  QFont fixed("Monospace");
  fixed.setStyleHint(QFont::TypeWriter);
  return fixed;
}

inline QPlainTextEdit* AddMemo(QWidget* parent, const char* name) {
  auto* memo = Named(new QPlainTextEdit(parent), name);
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setFont(FixedFont());
  return memo;
}

}  // namespace editors::settings_pages
