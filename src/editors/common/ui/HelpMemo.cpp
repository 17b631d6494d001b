#include "editors/common/ui/HelpMemo.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QVariant>

#include "platform/ui/Latin1.h"

namespace editors {

namespace {
// Where a watched control keeps a help key other than its name.
constexpr const char* kHelpKeyProperty = "editorsHelpKey";
}  // namespace

HelpMemo::HelpMemo(QTextEdit* box, HelpTable table, QObject* parent)
    : QObject(parent), textBox_(box), table_(std::move(table)) {}

HelpMemo::HelpMemo(QPlainTextEdit* box, HelpTable table, QObject* parent)
    : QObject(parent), plainBox_(box), table_(std::move(table)) {}

QWidget* HelpMemo::Box() const {
  if (textBox_) return textBox_;
  return plainBox_;
}

void HelpMemo::Watch(QWidget* control, const std::string& helpKey) {
  if (!helpKey.empty()) control->setProperty(kHelpKeyProperty, platform::FromLatin1(helpKey));
  control->installEventFilter(this);
  control->setMouseTracking(true);
}

void HelpMemo::WatchAll(QWidget* root) {
  QWidget* box = Box();
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (box && (widget == box || box->isAncestorOf(widget))) continue;
    Watch(widget);
  }
}

void HelpMemo::Enter(QObject* control) {
  // A destroyed control left last_ null, so no live control compares equal.
  if (!control || control == last_) return;
  last_ = control;
  const QVariant key = control->property(kHelpKeyProperty);
  const std::string name =
      platform::ToLatin1(key.isValid() ? key.toString() : control->objectName());
  QStringList lines;
  for (const std::string& line : table_.Lines(name)) lines << platform::FromLatin1(line);
  Show(lines.join(QLatin1Char('\n')));
}

void HelpMemo::Clear() { Show(QString()); }

void HelpMemo::Reset() {
  last_ = nullptr;
  Clear();
}

void HelpMemo::Show(const QString& text) {
  if (textBox_) textBox_->setPlainText(text);
  if (plainBox_) plainBox_->setPlainText(text);
}

bool HelpMemo::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::Enter:
    case QEvent::MouseMove:
      Enter(watched);
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace editors
