// "User Storage": the import button and the hex and text memos.
#include <QHBoxLayout>

#include "editors/settings/ui/RadioSettingsPageParts.h"
#include "editors/settings/ui/TfrmRadioSettings.h"

using namespace editors::settings_pages;

// Lays out the user storage sheet. An Import File button sits at the left of its own row and is
// wired to btnImportUSFileClick. Below it, the hex and text memos sit side by side at a 3 to 1
// width ratio and take the page's spare height; ShowUserStorage fills both.
void TfrmRadioSettings::BuildUserStoragePage(QWidget* page) {
  auto* layout = PageLayout(page);
  auto* import = AddButton(page, "btnImportUSFile", "Import File");
  auto* row = new QHBoxLayout;
  row->addWidget(import);
  row->addStretch();
  layout->addLayout(row);
  auto* memos = new QHBoxLayout;
  mmoUserStorageData = AddMemo(page, "mmoUserStorageData");
  mmoUserStorageASCII = AddMemo(page, "mmoUserStorageASCII");
  mmoUserStorageData->setMinimumHeight(300);
  memos->addWidget(mmoUserStorageData, 3);
  memos->addWidget(mmoUserStorageASCII, 1);
  layout->addLayout(memos, 1);
  connect(import, &QPushButton::clicked, this, &TfrmRadioSettings::btnImportUSFileClick);
}
