/*
 * Tests a help memo that shows a control's help lines in a text box when that control gets focus
 * or the pointer enters it, using a table that maps control names to lines. The fixture fills a
 * window with named line edits and a text box, then watches every child of the window. The tests
 * send synthetic focus, enter and mouse-move events straight to widgets. They check shared keys,
 * controls without help, the unwatched box, repeat entries that leave the box alone, Clear against
 * Reset, destroyed controls, explicit help keys and per-column help in a table view.
 */
#include "editors/common/ui/HelpMemo.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

using editors::HelpMemo;
using editors::HelpTable;

namespace {

// Each entry pairs control names with help lines, and shown lines are joined by newlines. The
// empty middle line of the name's help therefore becomes the blank line in "The name.\n\nAt most 8
// characters.". No fixture child is named "rate"; that key is reached only through an explicit key
// or a column.
HelpTable Table() {
  return HelpTable({{{"edtName", "lblName"}, {"The name.", "", "At most 8 characters."}},
                    {{"chkOn"}, {"Turns it on."}},
                    {{"rate"}, {"The rate."}}});
}

// sendEvent delivers the event at once, with no shown window or real focus change, so the memo
// reacts before the next check.
void Focus(QWidget* widget) {
  QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(widget, &event);
}

void Hover(QWidget* widget) {
  QEvent event(QEvent::Enter);
  QCoreApplication::sendEvent(widget, &event);
}

class HelpMemoTest : public testing::Test {
 protected:
  // All four children are line edits whatever their prefix; btnOK has no table entry. WatchAll
  // runs after the box is added, and the first test shows that the box is still left unwatched.
  HelpMemoTest() {
    auto* layout = new QVBoxLayout(&window_);
    for (const char* name : {"edtName", "lblName", "chkOn", "btnOK"}) {
      auto* widget = new QLineEdit(&window_);
      widget->setObjectName(name);
      layout->addWidget(widget);
    }
    box_ = new QTextEdit(&window_);
    layout->addWidget(box_);
    memo_ = new HelpMemo(box_, Table(), &window_);
    memo_->WatchAll(&window_);
  }
  QWidget* Child(const char* name) { return window_.findChild<QWidget*>(name); }

  QWidget window_;
  QTextEdit* box_ = nullptr;
  HelpMemo* memo_ = nullptr;
};

TEST_F(HelpMemoTest, FocusAndHoverShowTheControlsLines) {
  Focus(Child("edtName"));
  EXPECT_EQ(box_->toPlainText(), "The name.\n\nAt most 8 characters.");
  Hover(Child("chkOn"));
  EXPECT_EQ(box_->toPlainText(), "Turns it on.");
  Hover(Child("lblName"));  // shares the name's lines
  EXPECT_EQ(box_->toPlainText(), "The name.\n\nAt most 8 characters.");
  Hover(Child("btnOK"));  // no help: the box empties
  EXPECT_EQ(box_->toPlainText(), "");
  // The box itself is not watched: pointing at it keeps what it shows.
  Focus(Child("chkOn"));
  Hover(box_);
  Focus(box_);
  EXPECT_EQ(box_->toPlainText(), "Turns it on.");
}

TEST_F(HelpMemoTest, EnteringTheSameControlAgainChangesNothing) {
  Hover(Child("chkOn"));
  // Overwriting the box makes any rewrite by the following events visible.
  box_->setPlainText("scrolled and selected");  // what a rebuild would lose
  Hover(Child("chkOn"));
  Focus(Child("chkOn"));
  QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Child("chkOn"), &move);
  EXPECT_EQ(box_->toPlainText(), "scrolled and selected");

  // Clear empties the box but remembers; Reset forgets as well.
  memo_->Clear();
  // After Clear the memo still remembers chkOn as current, so entering it again shows nothing.
  // After Reset the same hover counts as new.
  Hover(Child("chkOn"));
  EXPECT_EQ(box_->toPlainText(), "");
  memo_->Reset();
  Hover(Child("chkOn"));
  EXPECT_EQ(box_->toPlainText(), "Turns it on.");
}

TEST_F(HelpMemoTest, ADestroyedRememberedControlIsNeitherTouchedNorMistakenForANewOne) {
  auto* gone = new QLineEdit(&window_);
  gone->setObjectName("chkOn");
  memo_->Watch(gone);
  Hover(gone);
  EXPECT_EQ(box_->toPlainText(), "Turns it on.");
  // Once the watched control is deleted, the memo must neither touch it nor treat a later widget
  // at the same address as the one it remembers.
  delete gone;
  box_->clear();
  // A new control, quite possibly at the same address, is served.
  auto fresh = std::make_unique<QLineEdit>(&window_);
  fresh->setObjectName("chkOn");
  memo_->Watch(fresh.get());
  Hover(fresh.get());
  EXPECT_EQ(box_->toPlainText(), "Turns it on.");
  // A null control leaves the box as it was.
  memo_->Enter(nullptr);  // nothing to serve
  EXPECT_EQ(box_->toPlainText(), "Turns it on.");
}

TEST(HelpMemo, WritesIntoAPlainTextBoxAndTakesAHelpKeyOtherThanTheName) {
  QWidget window;
  QPlainTextEdit box(&window);
  QLabel value(&window);
  value.setObjectName("lblRateValue");
  HelpMemo memo(&box, Table());
  // The label's own name has no entry, so the key passed here picks the help.
  memo.Watch(&value, "rate");
  Hover(&value);
  EXPECT_EQ(box.toPlainText(), "The rate.");
}

void MoveMouse(QWidget* area, QPoint at) {
  QMouseEvent event(QEvent::MouseMove, QPointF(at), area->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(area, &event);
}

TEST(HelpMemo, GridColumnsShowTheirOwnHelpOnceAndTheGridsHelpElsewhere) {
  QWidget window;
  QPlainTextEdit box(&window);
  QTableView grid(&window);
  grid.setObjectName("chkOn");  // the grid's own help
  QStandardItemModel model(2, 3);
  grid.setModel(&model);
  grid.resize(400, 200);
  window.show();  // the header lays its sections out once shown
  HelpMemo memo(&box, Table());
  // Column 0 is the name, column 1 the rate, column 2 has no help of its own.
  memo.WatchColumns(&grid, [](int column) { return column == 0 ? "edtName" : column == 1 ? "rate" : ""; });

  // The centre of row 1, column 0, in viewport coordinates, which are what the mouse event
  // carries.
  const QPoint cell0 = grid.visualRect(model.index(1, 0)).center();
  MoveMouse(grid.viewport(), cell0);
  EXPECT_EQ(box.toPlainText(), "The name.\n\nAt most 8 characters.");
  memo.Clear();
  // The column is remembered after Clear, so another point in the same column shows nothing.
  MoveMouse(grid.viewport(), cell0 + QPoint(1, 0));  // still the same column
  EXPECT_EQ(box.toPlainText(), "");

  const QHeaderView* header = grid.horizontalHeader();
  // Two pixels into section 1 lands on the rate column's header.
  MoveMouse(grid.horizontalHeader(), QPoint(header->sectionViewportPosition(1) + 2, 2));
  EXPECT_EQ(box.toPlainText(), "The rate.");
  // Column 2 maps to an empty key, so the grid's own help (named chkOn) is shown.
  MoveMouse(grid.viewport(), grid.visualRect(model.index(0, 2)).center());
  EXPECT_EQ(box.toPlainText(), "Turns it on.");
  // Column 0 is new again after column 2, so its help returns.
  MoveMouse(grid.viewport(), cell0);
  EXPECT_EQ(box.toPlainText(), "The name.\n\nAt most 8 characters.");
}

}  // namespace
