/*
 * Builds a fixed, read-only table of the auxiliary connector's signals, with one row per kIoLevels
 * entry and one column per heading. The table is filled once, in the constructor, and the Close
 * button accepts the dialog.
 */
#include "shell/ui/IoLevelsWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/Latin1.h"
#include "shell/IoLevels.h"

namespace shell {

using platform::FromLatin1;

TfrmIOLevels::TfrmIOLevels(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmIOLevels"));
  setWindowTitle(QStringLiteral("Auxiliary IO Info"));
  auto* layout = new QVBoxLayout(this);

  // The headings are the grid's header row, the signals the rows below it.
  auto* grid = new QTableWidget(static_cast<int>(kIoLevels.size()), static_cast<int>(kIoLevelHeadings.size()), this);
  grid->setObjectName(QStringLiteral("gridInfo"));
  QStringList headings;
  for (const char* heading : kIoLevelHeadings) headings << FromLatin1(heading);
  grid->setHorizontalHeaderLabels(headings);
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Only the first three columns get widths and items, matching the name, description and level
  // fields of each IoLevelRow.
  const int widths[] = {106, 316, 396};
  for (int column = 0; column < 3; ++column) grid->setColumnWidth(column, widths[column]);
  for (int row = 0; row < static_cast<int>(kIoLevels.size()); ++row) {
    const IoLevelRow& level = kIoLevels[static_cast<size_t>(row)];
    grid->setItem(row, 0, new QTableWidgetItem(FromLatin1(level.name)));
    grid->setItem(row, 1, new QTableWidgetItem(FromLatin1(level.description)));
    grid->setItem(row, 2, new QTableWidgetItem(FromLatin1(level.level)));
  }
  // The column widths add up to 106 + 316 + 396 = 818 pixels; the grid asks for 4 more than that,
  // 822.
  grid->setMinimumWidth(106 + 316 + 396 + 4);
  layout->addWidget(grid);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // The ampersand makes Alt+C press Close.
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName(QStringLiteral("btnClose"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(close);
  layout->addLayout(buttons);
}

}  // namespace shell
