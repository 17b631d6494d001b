#pragma once
// Visits a window as a person would look at it: shown, then each tab of
// each tab widget chosen in turn. Every view is checked for layout faults
// and, when KT_WINDOW_GALLERY names a folder, written there as a PNG named
// by program, window and page.

#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace window_survey {

class WindowSurvey {
 public:
  explicit WindowSurvey(QString program);

  // Shows `window` (left shown), checks it and each of its pages; `name`
  // defaults to its title.
  void Visit(QWidget& window, QString name = {});
  // Checks `window` as it stands, as the view `page` of it.
  void Check(QWidget& window, const QString& name, const QString& page);

  bool Visited(const QWidget* window) const { return visited_.contains(window); }
  const QStringList& Faults() const { return faults_; }
  int Views() const { return views_; }

 private:
  QString program_;
  QString gallery_;
  QStringList faults_;
  QSet<const QWidget*> visited_;
  QSet<QString> files_;
  int views_ = 0;
};

// The window's name for reports and files: its title, else its object name.
QString WindowName(const QWidget& window);

}  // namespace window_survey
