// "Auxiliary Connector": the block diagram buttons of the Rx and Tx groups and
// the IO info button.

#include "editors/settings/ui/RadioSettingsPageParts.h"
#include "editors/settings/ui/TfrmRadioSettings.h"

using namespace editors::settings_pages;

void TfrmRadioSettings::BuildAuxConnectorExtras(QWidget* page) {
  auto* diagramRx = AddButton(page, "btnRxTapOutDiagram", "Block Diagram");
  auto* diagramTx = AddButton(page, "btnTxTapInDiagram", "Block Diagram");
  if (QGroupBox* rx = GroupOf(page, "Rx")) rx->layout()->addWidget(diagramRx);
  if (QGroupBox* tx = GroupOf(page, "Tx")) tx->layout()->addWidget(diagramTx);
  auto* info = AddButton(page, "btnIOInfo", "Show Auxiliary IO Info");
  PageLayout(page)->addWidget(info);
  connect(diagramRx, &QPushButton::clicked, this, &TfrmRadioSettings::btnRxTapOutDiagramClick);
  connect(diagramTx, &QPushButton::clicked, this, &TfrmRadioSettings::btnTxTapInDiagramClick);
  connect(info, &QPushButton::clicked, this, &TfrmRadioSettings::btnIOInfoClick);
}
