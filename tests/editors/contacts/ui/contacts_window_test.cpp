// The contacts editor window: pages, buttons, cell editing and OK.
#include "editors/contacts/ui/TfrmContacts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include "../ContactsTestImage.h"
#include "ScriptedDialogs.h"
#include "editors/contacts/ui/ContactsGrid.h"
#include "editors/settings/SelcallIdents.h"
#include "image/ImageFields.h"
#include "qt/LayoutCheck.h"
#include "qt/NamedChild.h"

namespace {

using editors::ContactsGrid;
using editors::ContactsPage;
using image::ImageField;
using testing_support::ConfigBuilder;
using testing_support::NamedChild;
using testing_support::ScriptedDialogs;

// The image is fully prepared in SetUp before FormShow, so the form shows the lists, the selcall
// format and the alarm idents on its first show. dialogs_ is declared before form_, so it exists
// for everything the form does.
class ContactsWindow : public testing::Test {
 protected:
  void SetUp() override {
    auto lists = contacts_test::RadioLists();
    builder_.Lists(*lists, 2);
    // Five selcall digits; the alarm send ident is 12345.
    builder_.Field(ImageField::SelcallIdentFormat, 0x50).Field(ImageField::DigitalSelcallOptions, 0x00);
    builder_.SelcallIdent(editors::SelcallIdentAlarmSend, {0x00, 0x01, 0x23, 0x45})
        .SelcallIdent(editors::SelcallIdentAlarmMonitor, {0x00, 0x00, 0x00, 0x00});
    form_.FormShow();
  }
  // Reads the display text of a cell through the grid's model, which is what the user sees.
  QString Cell(ContactsPage page, int row, int column) {
    QAbstractItemModel* model = form_.Grid(page)->model();
    return model->data(model->index(row, column)).toString();
  }
  // Switches the tab widget to the named sheet. The form then changes its current page, help text
  // and buttons to follow.
  void ShowPage(const char* sheet) {
    auto* tabs = NamedChild<QTabWidget>(form_, "pcContacts");
    tabs->setCurrentWidget(NamedChild<QWidget>(form_, sheet));
  }
  // The open cell editor of the grid.
  QLineEdit* OpenEditor(ContactsGrid* grid) {
    QApplication::processEvents();
    return grid->viewport()->findChild<QLineEdit*>();
  }

  ConfigBuilder builder_;
  ScriptedDialogs dialogs_;
  TfrmContacts form_{builder_.Image()};
};

TEST_F(ContactsWindow, EachPageShowsItsButtonsAndHelp) {
  EXPECT_EQ(form_.windowTitle(), "Contacts");
  EXPECT_EQ(form_.CurrentPage(), ContactsPage::Selcall);
  auto* help = NamedChild<QPlainTextEdit>(form_, "mmoHelp");
  auto* deleteAll = NamedChild<QPushButton>(form_, "btnDeleteAll");
  EXPECT_TRUE(help->toPlainText().startsWith("Full ID: This is the selcall ident string.\n"));
  EXPECT_TRUE(help->toPlainText().endsWith(
      "To re-order items, drag and drop them, or click on header to order by that column."));
  EXPECT_EQ(deleteAll->text(), "Delete all");
  EXPECT_TRUE(NamedChild<QStatusBar>(form_, "sbStatus")->isHidden());

  // Recent calls have a fixed length, so Add, Delete and Import are hidden and Delete all becomes
  // "Clear list". Export stays visible.
  ShowPage("tsRecCall");
  EXPECT_EQ(form_.CurrentPage(), ContactsPage::RecentCalls);
  EXPECT_EQ(help->toPlainText(),
            "Detail: Details of this call.\nNote that the Recent Call list has a fixed maximum length of 20 entries");
  EXPECT_EQ(deleteAll->text(), "Clear list");
  for (const char* hidden : {"btnAdd", "btnDel", "btnImport"})
    EXPECT_TRUE(NamedChild<QPushButton>(form_, hidden)->isHidden()) << hidden;
  EXPECT_FALSE(NamedChild<QPushButton>(form_, "btnExport")->isHidden());
  // Paints the empty grid off screen to run that paint path; nothing is checked on the image.
  form_.Grid(ContactsPage::RecentCalls)->grab();  // paints the empty text

  ShowPage("tsStatus");
  EXPECT_FALSE(NamedChild<QPushButton>(form_, "btnAdd")->isHidden());
  EXPECT_TRUE(help->toPlainText().startsWith("Status ID: This is the Status ID (0..255)."));
}

TEST_F(ContactsWindow, SelcallRowsShowTheirDerivedColumnsAndAlarmIdentsInRed) {
  NamedChild<QPushButton>(form_, "btnAdd")->click();
  NamedChild<QPushButton>(form_, "btnAdd")->click();
  editors::DataTable& rows = form_.Editor().Rows(ContactsPage::Selcall);
  rows.GoTo(1);
  rows.SetString("SelcallId", "00054321");
  rows.Post();
  ContactsGrid* grid = form_.Grid(ContactsPage::Selcall);
  QAbstractItemModel* model = grid->model();
  // Five columns: Index, Full ID, Selcall ID, Digital Selcall ID and Alpha (column 4).
  ASSERT_EQ(model->columnCount(), 5);
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Full ID");
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Selcall ID");
  EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "Digital Selcall ID");
  EXPECT_EQ(Cell(ContactsPage::Selcall, 0, 1), "12345678");
  EXPECT_EQ(Cell(ContactsPage::Selcall, 0, 2), "45678");
  EXPECT_EQ(Cell(ContactsPage::Selcall, 0, 3), "4567");
  EXPECT_EQ(Cell(ContactsPage::Selcall, 1, 2), "54321");
  EXPECT_FALSE(model->data(model->index(0, 2), Qt::ForegroundRole).isValid());
  rows.GoTo(0);
  rows.SetString("SelcallId", "00012345");
  rows.Post();
  // Once row 0's short id is 12345, the alarm send ident, only its Selcall ID cell turns red; the
  // Full ID cell keeps the default colour.
  EXPECT_EQ(model->data(model->index(0, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  EXPECT_FALSE(model->data(model->index(0, 1), Qt::ForegroundRole).isValid());

  // A header click orders by that column and renumbers.
  form_.cxGridDBTableView_ColumnHeaderClick(2);
  EXPECT_EQ(Cell(ContactsPage::Selcall, 0, 2), "12345");
  EXPECT_EQ(Cell(ContactsPage::Selcall, 0, 0), "1");
  form_.cxGridDBTableView_ColumnHeaderClick(0);  // Index: nothing
  EXPECT_EQ(Cell(ContactsPage::Selcall, 0, 2), "12345");
}

// A selected row shows every caption of the grid in bold; none is cut.
TEST_F(ContactsWindow, ASelectedRowCutsNoCaption) {
  NamedChild<QPushButton>(form_, "btnAdd")->click();
  ContactsGrid* grid = form_.Grid(ContactsPage::Selcall);
  testing_support::ShowAndSettle(form_);
  grid->selectRow(0);
  QApplication::processEvents();
  // Header sections highlight for the selected row; NoLayoutFaults then checks that no caption is
  // cut.
  EXPECT_TRUE(grid->horizontalHeader()->highlightSections());
  EXPECT_TRUE(testing_support::NoLayoutFaults(form_));
}

TEST_F(ContactsWindow, TypedCellsAreMaskedPaddedAndEnterMovesOnButNeverAdds) {
  ContactsGrid* grid = form_.Grid(ContactsPage::Selcall);
  NamedChild<QPushButton>(form_, "btnAdd")->click();
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(0, 1));
  grid->edit(grid->currentIndex());
  QLineEdit* editor = OpenEditor(grid);
  ASSERT_NE(editor, nullptr);
  editor->clear();
  // The mask drops characters a Full ID cannot hold, so "12g-AB" becomes "12AB".
  QTest::keyClicks(editor, "12g-AB");
  EXPECT_EQ(editor->text(), "12AB") << "only the Full ID's characters";
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  // Return stores the text padded to eight digits and moves to Alpha, skipping the derived columns
  // 2 and 3.
  EXPECT_EQ(Cell(ContactsPage::Selcall, 0, 1), "000012AB");
  EXPECT_EQ(grid->currentIndex().column(), 4) << "on to Alpha, the next cell typed into";
  editor = OpenEditor(grid);
  ASSERT_NE(editor, nullptr);
  editor->clear();
  QTest::keyClicks(editor, "Base, No 1!");
  // The Alpha filter drops "," and "!".
  EXPECT_EQ(editor->text(), "Base No 1");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Cell(ContactsPage::Selcall, 0, 4), "Base No 1");
  // Enter in the last cell ends the edit there: a row comes only from Add,
  // so no default contact slips in beside the typed one.
  EXPECT_EQ(grid->model()->rowCount(), 1);
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 4));
  EXPECT_EQ(OpenEditor(grid), nullptr);
  QTest::keyClick(grid, Qt::Key_Return);  // the closed cell opens again, and Enter leaves it again
  editor = OpenEditor(grid);
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(grid->model()->rowCount(), 1);
  NamedChild<QPushButton>(form_, "btnOK")->click();
  // OK accepts the dialog and stores the typed row, which is read back from the image below.
  EXPECT_EQ(form_.result(), QDialog::Accepted);
  image::T_EELists stored;
  int32_t position = 0;
  ASSERT_TRUE(stored.Read(builder_.Image(), position, false));
  ASSERT_EQ(stored.selcalls.size(), 1u);
  EXPECT_EQ(stored.selcalls[0].Alpha(), "Base No 1");

  NamedChild<QPushButton>(form_, "btnAdd")->click();
  ASSERT_EQ(grid->model()->rowCount(), 2);
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(1, 1));
  grid->edit(grid->currentIndex());
  editor = OpenEditor(grid);
  ASSERT_NE(editor, nullptr) << "the added row's Full ID is open for typing";
  // Tab from Full ID also skips the two derived columns and opens Alpha for typing.
  QTest::keyClick(editor, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(grid->currentIndex().column(), 4) << "Tab skips the columns nobody types into";
  EXPECT_NE(OpenEditor(grid), nullptr);
}

TEST_F(ContactsWindow, KeysOnAClosedCellEditOrMoveOnAndDeleteRemovesTheSelection) {
  ShowPage("tsStatus");
  NamedChild<QPushButton>(form_, "btnAdd")->click();
  NamedChild<QPushButton>(form_, "btnAdd")->click();
  ContactsGrid* grid = form_.Grid(ContactsPage::Status);
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(0, 0));
  // Return on a closed cell moves to the next column typed into and opens it.
  QTest::keyClick(grid, Qt::Key_Return);  // Index is not typed into: on to Status ID
  EXPECT_EQ(grid->currentIndex().column(), 1);
  QLineEdit* editor = OpenEditor(grid);
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Escape);
  QApplication::processEvents();
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_EQ(grid->currentIndex().column(), 2);
  ASSERT_NE(OpenEditor(grid), nullptr);
  QTest::keyClick(OpenEditor(grid), Qt::Key_Escape);
  QApplication::processEvents();

  grid->selectRow(0);
  // Delete removes the selected row. The remaining row "Status 2" moves up and is renumbered 1.
  QTest::keyClick(grid, Qt::Key_Delete);
  ASSERT_EQ(grid->model()->rowCount(), 1);
  EXPECT_EQ(Cell(ContactsPage::Status, 0, 2), "Status 2");
  EXPECT_EQ(Cell(ContactsPage::Status, 0, 0), "1");
}

TEST_F(ContactsWindow, DeleteDragAndOk) {
  ShowPage("tsMessages");
  for (int i = 0; i < 4; ++i) NamedChild<QPushButton>(form_, "btnAdd")->click();
  ContactsGrid* grid = form_.Grid(ContactsPage::Messages);
  ASSERT_EQ(grid->model()->rowCount(), 4);
  EXPECT_EQ(Cell(ContactsPage::Messages, 3, 2), "Message 4");

  // Rows 2 and 4 dropped onto row 1 move up as a block.
  grid->clearSelection();
  // Selects rows at 1 and 3 (Messages 2 and 4); dropping them on row 0 moves them up as a block
  // before it.
  grid->selectionModel()->select(grid->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  grid->selectionModel()->select(grid->model()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  form_.cxGridDBTableView_DragDrop(0);
  std::vector<QString> alphas;
  for (int r = 0; r < 4; ++r) alphas.push_back(Cell(ContactsPage::Messages, r, 2));
  EXPECT_EQ(alphas, (std::vector<QString>{"Message 2", "Message 4", "Message 1", "Message 3"}));
  // The moved rows stay selected, so Del below removes Messages 2 and 4.
  EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 2);

  NamedChild<QPushButton>(form_, "btnDel")->click();
  ASSERT_EQ(grid->model()->rowCount(), 2);
  EXPECT_EQ(Cell(ContactsPage::Messages, 0, 2), "Message 1");
  // The row left second is renumbered to Index 2.
  EXPECT_EQ(Cell(ContactsPage::Messages, 1, 0), "2");

  // A duplicate id keeps the window open; a good one closes it with OK.
  editors::DataTable& rows = form_.Editor().Rows(ContactsPage::Messages);
  rows.GoTo(1);
  // Row 0 holds Message 1 with id 1, so setting row 1's id to 1 makes a duplicate.
  rows.SetInt("MessageId", 1);
  rows.Post();
  dialogs_.ExpectMessage("Error in Message List: Same Message ID at indices 1 and 2\r\n");
  // -1 is a result the dialog never sets itself, so it still being -1 shows OK did not accept.
  form_.setResult(-1);
  NamedChild<QPushButton>(form_, "btnOK")->click();
  EXPECT_EQ(form_.result(), -1) << "still open";
  rows.GoTo(1);
  rows.SetInt("MessageId", 9);
  rows.Post();
  NamedChild<QPushButton>(form_, "btnOK")->click();
  EXPECT_EQ(form_.result(), QDialog::Accepted);
  image::T_EELists stored;
  int32_t position = 0;
  ASSERT_TRUE(stored.Read(builder_.Image(), position, false));
  ASSERT_EQ(stored.messages.size(), 2u);
  EXPECT_EQ(stored.messages[1].Id(), 9);

  // On the messages page, Delete all empties the grid at once.
  NamedChild<QPushButton>(form_, "btnDeleteAll")->click();
  EXPECT_EQ(grid->model()->rowCount(), 0);
}

}  // namespace
