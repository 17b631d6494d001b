/*
 * Lists the release items in a read-only five-column table. The constructor only builds the empty
 * grid and the Close button. FillRows fills the rows from FeatureRows each time the window is
 * shown, so every show reflects the release table as it stands then.
 */
#include "shell/ui/FeaturesWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/Latin1.h"
#include "shell/Release.h"

namespace shell {

TfrmFeatures::TfrmFeatures(const TRelease& release, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      release_(release) {
  setObjectName(QStringLiteral("frmFeatures"));
  setWindowTitle(QStringLiteral("Features"));
  auto* layout = new QVBoxLayout(this);

  grdData_ = new QTableWidget(0, 5, this);
  grdData_->setObjectName(QStringLiteral("grdData"));
  grdData_->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Description"), QStringLiteral("Version"),
                                       QStringLiteral("Released"), QStringLiteral("Override")});
  grdData_->verticalHeader()->hide();
  grdData_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdData_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Column widths in pixels. They add up to 875, and the grid's minimum size is 24 more than that,
  // 899 wide by 400 high.
  const int widths[] = {72, 572, 82, 75, 74};
  int total = 0;
  for (int column = 0; column < 5; ++column) {
    grdData_->setColumnWidth(column, widths[column]);
    total += widths[column];
  }
  grdData_->setMinimumSize(total + 24, 400);
  layout->addWidget(grdData_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("btnClose"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(close);
  layout->addLayout(buttons);
}

void TfrmFeatures::FillRows() {
  const auto rows = FeatureRows(release_);
  // setRowCount drops rows left over from an earlier show, and setItem replaces any item already
  // in a cell, so repeated shows do not pile up rows. Each row is read as five strings, one per
  // column.
  grdData_->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    for (int column = 0; column < 5; ++column) {
      const std::string& text = rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
      grdData_->setItem(row, column, new QTableWidgetItem(platform::FromLatin1(text)));
    }
  }
}

// Filling here rather than once in the constructor lets a later show pick up changes made to the
// release table since the last one.
void TfrmFeatures::showEvent(QShowEvent* event) {
  FillRows();
  QDialog::showEvent(event);
}

}  // namespace shell
