/*
 * Surveys a window the way a person would look at it: shown first, then with each visible tab of
 * each of its own tab widgets selected in turn. Every view goes through Check, which runs
 * LayoutFaults and collects each fault as a 'program: view: fault' line. For a tab widget nested
 * in others, Visit first selects the outer pages that hold it, outermost first, so the inner tab
 * is on screen when checked. When KT_WINDOW_GALLERY is set, Check also saves one PNG per view in
 * that folder, with a number added when a file name repeats. visited_ records windows for Visited,
 * and views_ counts checks.
 */
#include "WindowSurvey.h"

#include <QDir>
#include <QPixmap>
#include <QRegularExpression>
#include <QTabWidget>
#include <QWidget>

#include "qt/LayoutCheck.h"

namespace window_survey {
namespace {

// The page of `tabs` that holds `widget`.
int PageHolding(const QTabWidget& tabs, const QWidget& widget) {
  // isAncestorOf finds the page even when the tab widget sits deep inside it; -1 means no page
  // holds it.
  for (int i = 0; i < tabs.count(); ++i)
    if (tabs.widget(i)->isAncestorOf(&widget)) return i;
  return -1;
}

// The tab widgets above `widget`, outermost first.
QList<QTabWidget*> TabWidgetsAbove(QWidget& widget, const QWidget& window) {
  QList<QTabWidget*> above;
  // Stops at the window's parent so the window itself is included when it is a tab widget; prepend
  // puts the outermost first.
  for (QWidget* w = widget.parentWidget(); w && w != window.parentWidget(); w = w->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) above.prepend(tabs);
  return above;
}

QString FileName(const QString& text) {
  QString name = text;
  // Worked example: 'Load / Save (1)' becomes 'Load_Save_1_', and then 'Load_Save_1' once the
  // underscores at either end are removed.
  name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
  return name.remove(QRegularExpression(QStringLiteral("^_+|_+$")));
}

}  // namespace

QString WindowName(const QWidget& window) {
  return window.windowTitle().isEmpty() ? window.objectName() : window.windowTitle();
}

WindowSurvey::WindowSurvey(QString program)
    : program_(std::move(program)), gallery_(qEnvironmentVariable("KT_WINDOW_GALLERY")) {
  if (!gallery_.isEmpty()) QDir().mkpath(gallery_);
}

void WindowSurvey::Visit(QWidget& window, QString name) {
  if (name.isEmpty()) name = WindowName(window);
  visited_.insert(&window);
  testing_support::ShowAndSettle(window);
  Check(window, name, {});
  for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
    if (tabs->window() != &window) continue;  // a window of its own, visited on its own
    const QList<QTabWidget*> above = TabWidgetsAbove(*tabs, window);
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      // Bring the tab widget into view, then its page.
      QStringList page;
      QWidget* inner = tabs;
      for (QTabWidget* outer : above) {
        const int holding = PageHolding(*outer, *inner);
        // An outer tab widget that holds no page for this one is left unchanged and kept out of
        // the page name.
        if (holding >= 0) {
          outer->setCurrentIndex(holding);
          page << outer->tabText(holding);
        }
      }
      tabs->setCurrentIndex(i);
      page << tabs->tabText(i);
      testing_support::ShowAndSettle(window);
      Check(window, name, page.join(QStringLiteral(" - ")));
    }
  }
}

void WindowSurvey::Check(QWidget& window, const QString& name, const QString& page) {
  ++views_;
  // Settles the window again so the view is current even when Check is called directly rather than
  // from Visit.
  testing_support::ShowAndSettle(window);
  const QString view = page.isEmpty() ? name : name + QStringLiteral(" / ") + page;
  for (const QString& fault : testing_support::LayoutFaults(window))
    faults_ << QStringLiteral("%1: %2: %3").arg(program_, view, fault);
  if (gallery_.isEmpty()) return;
  QString file = FileName(program_) + QLatin1Char('-') + FileName(name);
  if (!page.isEmpty()) file += QLatin1Char('-') + FileName(page);
  // A window seen twice in one state (two layouts of the same page) keeps both.
  QString unique = file;
  // Worked example: a second 'KT70-Main' is saved as 'KT70-Main-2', and a third as 'KT70-Main-3'.
  for (int n = 2; files_.contains(unique); ++n) unique = file + QLatin1Char('-') + QString::number(n);
  files_.insert(unique);
  window.grab().save(QDir(gallery_).filePath(unique + QStringLiteral(".png")));
}

}  // namespace window_survey
