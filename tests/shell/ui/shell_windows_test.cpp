/*
 * Checks the shell's small windows and the busy-cursor guard: LongCursor nesting, the About box's
 * texts and links, the block and head diagrams, the IO levels grid and the Features grid. Widgets
 * are found by object name through Child, which reports the missing name before a test goes on to
 * use the pointer. Where a window runs modally, a zero-delay QTimer is queued before exec or
 * ShowDiagram, so its callback runs inside the dialog's own loop and ends it. The About box's
 * links go through an opener the test injects, so no browser or mail program is started.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <set>
#include <utility>
#include <vector>

#include "ScriptedDialogs.h"
#include "editors/settings/ControlHeadDrawings.h"
#include "editors/settings/ui/ControlHeadDiagrams.h"
#include "platform/LongCursor.h"
#include "shell/ExternalTools.h"
#include "shell/Release.h"
#include "shell/VersionInfo.h"
#include "shell/ui/AboutBox.h"
#include "shell/ui/BlockDiagram.h"
#include "shell/ui/FeaturesWindow.h"
#include "shell/ui/HeadDiagram.h"
#include "shell/ui/IoLevelsWindow.h"

namespace shell {
namespace {

// Looks a child up by object name; when there is none it records a failure naming the widget and
// returns null, so the name shows in the output even if the caller then dereferences it.
template <typename T>
T* Child(QWidget& parent, const char* name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Empty when no override cursor is set, otherwise the shape of the one in force, so a test can
// tell "no override" apart from any particular shape.
std::optional<Qt::CursorShape> OverrideShape() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  if (!cursor) return std::nullopt;
  return cursor->shape();
}

// The cross cursor pushed first lets the last checks show that the guards put back the cursor that
// was there, not merely some cursor; the final restore pops the test's own push, and an empty
// result then shows the guards left nothing extra behind.
TEST(LongCursor, NestedGuardsRestoreInReverseOrder) {
  ASSERT_FALSE(OverrideShape());
  QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));  // the cursor before the guards
  {
    platform::LongCursor outer;
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    {
      // Destroyed through the unique_ptr at the end of this scope; the outer guard's wait cursor
      // must still be in force afterwards.
      auto inner = std::make_unique<platform::LongCursor>();  // also held through an owning pointer
      EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
  }
  EXPECT_EQ(OverrideShape(), Qt::CrossCursor);
  QGuiApplication::restoreOverrideCursor();
  EXPECT_FALSE(OverrideShape());
}

// The injected opener records each target and reports success, so no error message is expected
// here.
TEST(AboutBox, ShowsTheVersionAndOpensItsLinks) {
  TAboutBox box;
  std::vector<std::string> opened;
  box.SetOpener([&](const std::string& target) {
    opened.push_back(target);
    return true;
  });
  EXPECT_EQ(box.windowTitle(), "About...");
  EXPECT_EQ(Child<QTextEdit>(box, "memHeading")->toPlainText(), "ZYL KT20,KT30 Programmer");
  EXPECT_EQ(Child<QLabel>(box, "lblVersion")->text(), "RF5518.1.22 ");
  EXPECT_EQ(Child<QLabel>(box, "lblBuild")->text(), QString::fromLatin1("Build: " + BuildDateText()));
  EXPECT_EQ(Child<QLabel>(box, "lblVisit")->text(), "Click here to visit the ZYL website");

  emit Child<QLabel>(box, "lblWebLink")->linkActivated("#");
  emit Child<QLabel>(box, "lblMailLink")->linkActivated("#");
  // The "#" passed with the signal plays no part: the opener receives the maker's web address and
  // the support mail link, in that order.
  EXPECT_EQ(opened, (std::vector<std::string>{kMakerWebAddress, SupportMailLink()}));

  // Close ends the box.
  QTimer::singleShot(0, &box, [&] { Child<QPushButton>(box, "btnClose")->click(); });
  // The queued click on Close runs once exec's loop has started; exec then returns Accepted.
  EXPECT_EQ(box.exec(), QDialog::Accepted);
}

// Without a browser or mail program the desktop shows nothing: the box names
// what could not be opened.
TEST(AboutBox, ALinkTheDesktopCannotOpenIsNamed) {
  // The opener fails for each target, so each link gives one Error message naming its target,
  // followed by kDesktopCannotOpenLine; no pending message left shows that both were shown in this
  // order.
  TAboutBox box;
  box.SetOpener([](const std::string&) { return false; });
  testing_support::ScriptedDialogs dialogs;
  dialogs.ExpectMessage(std::string("Unable to open ") + kMakerWebAddress + ".\n" + kDesktopCannotOpenLine,
                        platform::DialogResult::Ok, "Error");
  dialogs.ExpectMessage("Unable to open " + SupportMailLink() + ".\n" + kDesktopCannotOpenLine,
                        platform::DialogResult::Ok, "Error");
  emit Child<QLabel>(box, "lblWebLink")->linkActivated("#");
  emit Child<QLabel>(box, "lblMailLink")->linkActivated("#");
  EXPECT_EQ(dialogs.Pending(), 0u);
  EXPECT_EQ(dialogs.Prompts().back().icon, platform::DialogIcon::Error);
}

// kTxTapIn selects page 1 and kRxTapOut page 0, each with its own caption; kind 7 changes neither
// page nor caption, and the hidden tab bar leaves only the chosen sheet on view.
TEST(BlockDiagram, ShowsTheChosenSheetWithoutTabs) {
  TfrmBlockDiagram window;
  auto* pages = Child<QTabWidget>(window, "pcDiagrams");
  EXPECT_EQ(window.windowTitle(), "Block Diagram");
  window.SelectDiagram(TfrmBlockDiagram::kTxTapIn);
  EXPECT_EQ(pages->currentIndex(), 1);
  EXPECT_EQ(window.windowTitle(), "Tx Tap-in block diagram");
  window.SelectDiagram(TfrmBlockDiagram::kRxTapOut);
  EXPECT_EQ(pages->currentIndex(), 0);
  EXPECT_EQ(window.windowTitle(), "Rx Tap-out block diagram");
  window.SelectDiagram(7);  // any other kind leaves sheet and caption
  EXPECT_EQ(pages->currentIndex(), 0);
  EXPECT_EQ(window.windowTitle(), "Rx Tap-out block diagram");
  EXPECT_TRUE(pages->tabBar()->isHidden());

  QTimer::singleShot(0, &window, [&] { window.reject(); });
  // ShowDiagram returns the dialog's result, so the queued reject yields Rejected.
  EXPECT_EQ(window.ShowDiagram(TfrmBlockDiagram::kTxTapIn), QDialog::Rejected);
}

// Each sheet carries its drawing at its own size: not an empty picture,
// not the other sheet's, not squeezed.
TEST(BlockDiagram, EachSheetShowsItsOwnDrawing) {
  // The window is shown and events are processed so that the layout gives each label its real size
  // before that size is compared with the drawing.
  TfrmBlockDiagram window;
  window.show();
  std::vector<QImage> drawings;
  for (const auto& [kind, name] :
       {std::pair{TfrmBlockDiagram::kRxTapOut, "imgRxTapOut"}, std::pair{TfrmBlockDiagram::kTxTapIn, "imgTxTapIn"}}) {
    SCOPED_TRACE(name);
    window.SelectDiagram(kind);
    QApplication::processEvents();
    auto* picture = Child<QLabel>(window, name);
    ASSERT_FALSE(picture->pixmap().isNull());
    const QImage drawing = picture->pixmap().toImage();
    EXPECT_TRUE(picture->isVisible());
    EXPECT_GE(picture->width(), drawing.width());
    EXPECT_GE(picture->height(), drawing.height());
    std::set<QRgb> colours;
    // Every second pixel in each direction is sampled; more than 4 distinct colours rules out an
    // empty or single-colour picture.
    for (int y = 0; y < drawing.height(); y += 2)
      for (int x = 0; x < drawing.width(); x += 2) colours.insert(drawing.pixel(x, y));
    EXPECT_GT(colours.size(), 4u) << "a blank picture";
    drawings.push_back(drawing);
  }
  // The two sheets' drawings must differ, so neither sheet shows the other one's picture.
  EXPECT_NE(drawings[0], drawings[1]);
}

// "Show head diagram" shows the remote head, not an empty window.
TEST(HeadDiagram, ShowsTheRemoteHeadWhole) {
  TfrmHeadDiagram window;
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(window.windowTitle(), "KT70 head");
  EXPECT_FALSE(window.isModal());
  auto* picture = Child<QLabel>(window, "imgHead");
  ASSERT_FALSE(picture->pixmap().isNull());
  const QImage drawing = picture->pixmap().toImage();
  // The label's picture must match, pixel for pixel, the remote head drawing as PaintHeadDrawing
  // renders it.
  EXPECT_EQ(drawing, editors::PaintHeadDrawing(editors::RemoteHeadDrawing()));
  EXPECT_EQ(picture->size(), drawing.size()) << "opens at the picture's own size";
}

// The grid holds 7 rows of 3 columns; the second column is 316 pixels wide, wide enough for the
// long descriptions in row 6.
TEST(IoLevelsWindow, ListsTheConnectorSignals) {
  TfrmIOLevels window;
  EXPECT_EQ(window.windowTitle(), "Auxiliary IO Info");
  auto* grid = Child<QTableWidget>(window, "gridInfo");
  ASSERT_EQ(grid->columnCount(), 3);
  ASSERT_EQ(grid->rowCount(), 7);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Name");
  EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Level");
  EXPECT_EQ(grid->columnWidth(1), 316);
  EXPECT_EQ(grid->item(0, 0)->text(), "PTT");
  EXPECT_EQ(grid->item(6, 1)->text(), "General purpose IO / ignition sense input.Programmable function.");
  EXPECT_EQ(grid->item(6, 2)->text(), "0 to supply voltage (+13.8V). Programmable polarity and function");
}

// Rows are filled when the window is shown, not when it is built: 0 rows before show. Rows come
// out ordered by number, since 3151 takes row 0 although it was added after 3157; a false mark
// shows as "   N   " in column 3.
TEST(FeaturesWindow, FillsItsRowsWhenShown) {
  TRelease release;
  release.AddItem(3157, "v1.17e", true, "KT-3157 Flash Tool Required for VOK800 in Dealer Programmer");
  release.AddItem(3151, "v1.17b", false, "KT-3151 text");
  TfrmFeatures window(release);
  EXPECT_EQ(window.windowTitle(), "Features");
  auto* grid = Child<QTableWidget>(window, "grdData");
  EXPECT_EQ(grid->rowCount(), 0);
  window.show();
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(0, 0)->text(), "KT-3151");
  EXPECT_EQ(grid->item(0, 3)->text(), "   N   ");
  EXPECT_EQ(grid->item(1, 1)->text(), "KT-3157 Flash Tool Required for VOK800 in Dealer Programmer");
  window.hide();
  // Re-adding 3151 with a true mark adds no row (3 rows, not 4) but shows "   Y   " in column 4 of
  // its row; 4000 takes the last row. Hiding and showing again refills the grid from the release.
  release.AddItem(3151, "", true, "");  // release.cfg's mark shows the next time
  release.AddItem(4000, "", true, "");
  window.show();
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(grid->item(0, 4)->text(), "   Y   ");
  EXPECT_EQ(grid->item(2, 0)->text(), "KT-4000");
  window.hide();
}

}  // namespace
}  // namespace shell
