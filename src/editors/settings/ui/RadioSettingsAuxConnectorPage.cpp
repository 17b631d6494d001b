// "Auxiliary Connector": the block diagram buttons of the Rx and Tx groups and
// the IO info button.

#include <QGridLayout>

#include "editors/settings/ui/RadioSettingsPageParts.h"
#include "editors/settings/ui/TfrmRadioSettings.h"

using namespace editors::settings_pages;

namespace {

// A button on a line of its own under the group's controls, as wide as its
// caption: a button across the whole group reads as the group's main
// action rather than a look at a picture.
void AddUnderGroup(QGroupBox* group, QPushButton* button) {
  auto* grid = qobject_cast<QGridLayout*>(group->layout());
  if (grid == nullptr) return;
  grid->addWidget(button, grid->rowCount(), 0, 1, grid->columnCount(), Qt::AlignLeft);
}

}  // namespace

void TfrmRadioSettings::BuildAuxConnectorExtras(QWidget* page) {
  auto* diagramRx = AddButton(page, "btnRxTapOutDiagram", "Block Diagram");
  auto* diagramTx = AddButton(page, "btnTxTapInDiagram", "Block Diagram");
  if (QGroupBox* rx = GroupOf(page, "Rx")) AddUnderGroup(rx, diagramRx);
  if (QGroupBox* tx = GroupOf(page, "Tx")) AddUnderGroup(tx, diagramTx);
  auto* info = AddButton(page, "btnIOInfo", "Show Auxiliary IO Info");
  PageLayout(page)->addWidget(info);
  connect(diagramRx, &QPushButton::clicked, this, &TfrmRadioSettings::btnRxTapOutDiagramClick);
  connect(diagramTx, &QPushButton::clicked, this, &TfrmRadioSettings::btnTxTapInDiagramClick);
  connect(info, &QPushButton::clicked, this, &TfrmRadioSettings::btnIOInfoClick);
}
