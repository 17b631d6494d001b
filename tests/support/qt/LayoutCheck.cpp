#include "qt/LayoutCheck.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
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

// The scroll area view `widget` is shown through, if any: the viewport of
// the nearest scroll area whose content holds it.
const QWidget* ViewportAbove(const QWidget* widget, const QWidget* window) {
  for (const QWidget* above = widget->parentWidget(); above && above != window; above = above->parentWidget())
    if (IsViewport(above)) return above;
  return nullptr;
}

// A widget a person reads or works: one without shown children of its own,
// or one of Qt's compound widgets other than a tab widget (whose pages are
// looked at in their own right). The boxes and pages that hold controls
// may well reach past a view; that is what the view scrolls for.
bool IsControl(const QWidget* widget) {
  if (qobject_cast<const QTabWidget*>(widget)) return false;
  if (PlacesItsOwnParts(widget)) return true;
  for (const QObject* object : widget->children()) {
    const auto* child = qobject_cast<const QWidget*>(object);
    if (child && !child->isWindow() && child->isVisible()) return false;
  }
  return true;
}

// A control the edge of a scroll area's view cuts. Sideways, a cut
// control, or one wholly past the edge, is a row wider than its window.
// Up and down, a page taller than its window scrolls by design and its
// bottom edge meets some row; that row is cut only where the view cannot
// scroll down to it.
bool CutByView(const QWidget* widget, const QWidget* view) {
  const auto* area = static_cast<const QAbstractScrollArea*>(view->parentWidget());
  const QRect shown(widget->mapTo(view, QPoint(0, 0)), widget->size());
  const QRect inView = view->rect();
  const bool sideways = shown.left() < inView.left() || shown.right() > inView.right();
  const bool endways = shown.top() < inView.top() || shown.bottom() > inView.bottom();
  if (sideways) return true;
  return endways && shown.intersects(inView) && area->verticalScrollBar()->maximum() == 0;
}

// The width a header section needs for its caption: Qt draws the caption
// in bold while its column holds selected cells (a selected row selects
// them all), so the bold caption must fit.
int SectionNeed(const QHeaderView& header, int logical) {
  QStyleOptionHeader option;
  option.initFrom(&header);
  option.orientation = header.orientation();
  option.section = logical;
  option.text = header.model()->headerData(logical, header.orientation(), Qt::DisplayRole).toString();
  QFont bold = header.font();
  bold.setBold(true);
  option.fontMetrics = QFontMetrics(bold);
  QSize need = header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header);
  if (header.isSortIndicatorShown())
    need.rwidth() += header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, &option, &header) +
                     header.style()->pixelMetric(QStyle::PM_HeaderMargin, &option, &header);
  return need.width();
}

QStringList HeaderFaults(const QHeaderView& header) {
  QStringList faults;
  if (header.orientation() != Qt::Horizontal || header.model() == nullptr) return faults;
  for (int logical = 0; logical < header.count(); ++logical) {
    if (header.isSectionHidden(logical)) continue;
    const int need = SectionNeed(header, logical);
    if (header.sectionSize(logical) < need)
      faults << QStringLiteral("column \"%1\" of %2 is %3 wide, its caption needs %4")
                    .arg(header.model()->headerData(logical, Qt::Horizontal).toString(),
                         Describe(header.parentWidget()))
                    .arg(header.sectionSize(logical))
                    .arg(need);
  }
  return faults;
}

// A bar that sets a value by dragging, too short to drag along: its track
// holds little more than the slider. (An upright bar beside a number is an
// up-down pair of arrows and has no track to speak of.)
QStringList ValueBarFaults(const QScrollBar& bar) {
  if (bar.orientation() != Qt::Horizontal || bar.width() >= kMinValueBarLength) return {};
  return {QStringLiteral("%1 is %2 px long, a value bar needs %3")
              .arg(Describe(&bar))
              .arg(bar.width())
              .arg(kMinValueBarLength)};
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

    if (const auto* header = qobject_cast<const QHeaderView*>(widget)) faults << HeaderFaults(*header);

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

    if (const auto* bar = qobject_cast<const QScrollBar*>(widget)) faults << ValueBarFaults(*bar);

    // A control cut by the edge of a scroll area's view is read in part, as
    // a cut caption is.
    if (const QWidget* view = ViewportAbove(widget, &window); view && IsControl(widget) && CutByView(widget, view))
      faults
          << QStringLiteral("%1 is cut by the edge of %2's view").arg(Describe(widget), Describe(view->parentWidget()));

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
