/*
 * Lays a dialog out from top to bottom: the tab control, which takes all spare height, then a
 * read-only help memo at most 110 pixels high, then a right-aligned row with OK and Cancel. It
 * only creates and places these widgets and hands them back; the caller connects every signal.
 */
#include "editors/settings/ui/SettingsWindowFrame.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editors/settings/ui/RadioSettingsPageParts.h"

namespace editors::settings_pages {

SettingsWindowFrame BuildSettingsWindowFrame(QDialog* window, const char* pagesName) {
  SettingsWindowFrame frame{};
  auto* layout = new QVBoxLayout(window);
  frame.pages = Named(new QTabWidget(window), pagesName);
  // Every page one click away: the strip never hides tabs behind arrows.
  frame.pages->setUsesScrollButtons(false);
  layout->addWidget(frame.pages, 1);
  frame.help = Named(new QPlainTextEdit(window), "mmoHelp");
  frame.help->setReadOnly(true);
  frame.help->setMaximumHeight(110);
  layout->addWidget(frame.help);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  frame.ok = AddButton(window, "btnOK", "OK");
  frame.cancel = AddButton(window, "btnCancel", "Cancel");
  // OK is the default button, so pressing Enter in a field on any page presses it.
  frame.ok->setDefault(true);
  buttons->addWidget(frame.ok);
  buttons->addWidget(frame.cancel);
  layout->addLayout(buttons);
  return frame;
}

}  // namespace editors::settings_pages
