#pragma once
// The frame every settings window stands in: its pages above, the help memo
// under them, and the OK and Cancel buttons in a row at the bottom.

class QDialog;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace editors::settings_pages {

struct SettingsWindowFrame {
  QTabWidget* pages;
  QPlainTextEdit* help;
  QPushButton* ok;
  QPushButton* cancel;
};

// Lays the frame out in `window`; the page control takes `pagesName`.
SettingsWindowFrame BuildSettingsWindowFrame(QDialog* window, const char* pagesName);

}  // namespace editors::settings_pages
