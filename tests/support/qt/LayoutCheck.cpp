#include "qt/LayoutCheck.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace testing_support {
namespace {

// Qt's own compound widgets place their parts themselves (a tab widget's
// bar over its pane's frame, a scroll area's content larger than its
// view); their insides are not the window's layout.
bool PlacesItsOwnParts(const QWidget* widget) {
  return qobject_cast<const QAbstractScrollArea*>(widget) || qobject_cast<const QTabWidget*>(widget) ||
         qobject_cast<const QTabBar*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
         qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget);
}

bool IsViewport(const QWidget* widget) {
  const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
  return area && area->viewport() == widget;
}

// A part of a compound widget (a scroll bar, a spin box's edit, a tab bar's
// arrows); what a scroll area's content or a tab widget's page holds is the
// window's own again.
bool InsideCompound(const QWidget* widget, const QWidget* window) {
  const QWidget* child = widget;
  for (const QWidget* above = widget->parentWidget(); above && child != window;
       child = above, above = above->parentWidget()) {
    if (!PlacesItsOwnParts(above)) continue;
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(above)) {
      if (child == area->viewport() && widget != child) continue;
      return true;
    }
    if (const auto* tabs = qobject_cast<const QTabWidget*>(above)) {
      if (!qobject_cast<const QTabBar*>(child) && widget != child) continue;
      (void)tabs;
      return true;
    }
    return true;
  }
  return false;
}

QString Describe(const QWidget* widget) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
  QString name =
      widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
  if (!text.isEmpty()) name += QStringLiteral(" \"%1\"").arg(text.left(40));
  return name;
}

// The size a caption needs to be read whole, or an empty size where the
// widget carries no caption.
QSize TextNeed(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    if (label->text().isEmpty() && label->pixmap().isNull()) return {};
    if (label->wordWrap()) return {0, label->heightForWidth(label->width())};
    return label->sizeHint();
  }
  if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) {
    const auto* button = static_cast<const QAbstractButton*>(widget);
    if (button->text().isEmpty()) return {};
    return widget->sizeHint();
  }
  if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
    if (button->text().isEmpty()) return {};
    // The style's hint may hold a minimum width for looks; the text needs
    // its own width and a little frame.
    const QSize hint = button->sizeHint();
    const int textWidth = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() +
                          (button->icon().isNull() ? 0 : button->iconSize().width() + 4) + 8;
    return {std::min(hint.width(), textWidth), std::min(hint.height(), button->fontMetrics().height() + 4)};
  }
  return {};
}

}  // namespace

QStringList LayoutFaults(const QWidget& window) {
  QStringList faults;
  const QSize limit = kMaxWindowSize;
  if (window.width() > limit.width() || window.height() > limit.height())
    faults << QStringLiteral("window %1 is %2x%3").arg(Describe(&window)).arg(window.width()).arg(window.height());
  const QSize minimum = window.minimumSize().expandedTo(window.minimumSizeHint());
  if (window.layout() ? (minimum.width() > limit.width() || minimum.height() > limit.height()) : false)
    faults << QStringLiteral("window %1 needs at least %2x%3")
                  .arg(Describe(&window))
                  .arg(minimum.width())
                  .arg(minimum.height());

  QList<const QWidget*> widgets{&window};
  for (const QWidget* w : window.findChildren<QWidget*>()) widgets << w;
  for (const QWidget* widget : widgets) {
    if (!widget->isVisible() || (widget != &window && widget->isWindow())) continue;
    if (const auto* bar = qobject_cast<const QTabBar*>(widget)) {
      for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i)) continue;
        const QRect tab = bar->tabRect(i);
        if (tab.isEmpty() || !bar->rect().contains(tab))
          faults << QStringLiteral("tab \"%1\" of %2 is not in its strip").arg(bar->tabText(i), Describe(bar));
      }
    }

    if (widget != &window && InsideCompound(widget, &window)) continue;

    const QSize need = TextNeed(widget);
    if (!need.isEmpty() || need.height() > 0) {
      if (widget->width() < need.width() || widget->height() < need.height())
        faults << QStringLiteral("%1 is %2x%3, its text needs %4x%5")
                      .arg(Describe(widget))
                      .arg(widget->width())
                      .arg(widget->height())
                      .arg(need.width())
                      .arg(need.height());
    }

    if (widget != &window && !PlacesItsOwnParts(widget->parentWidget()) && !IsViewport(widget->parentWidget())) {
      const QWidget* parent = widget->parentWidget();
      if (!parent->rect().contains(widget->geometry()))
        faults << QStringLiteral("%1 lies partly outside %2").arg(Describe(widget), Describe(parent));
    }

    if (PlacesItsOwnParts(widget)) continue;
    QList<const QWidget*> children;
    for (const QObject* object : widget->children()) {
      const auto* child = qobject_cast<const QWidget*>(object);
      if (child && !child->isWindow() && child->isVisible()) children << child;
    }
    for (qsizetype a = 0; a < children.size(); ++a)
      for (qsizetype b = a + 1; b < children.size(); ++b)
        if (children[a]->geometry().intersects(children[b]->geometry()))
          faults << QStringLiteral("%1 and %2 overlap").arg(Describe(children[a]), Describe(children[b]));
  }
  return faults;
}

::testing::AssertionResult NoLayoutFaults(const QWidget& window) {
  const QStringList faults = LayoutFaults(window);
  if (faults.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults.join(QLatin1Char('\n')).toStdString();
}

void ShowAndSettle(QWidget& window) {
  window.show();
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
  }
}

}  // namespace testing_support
