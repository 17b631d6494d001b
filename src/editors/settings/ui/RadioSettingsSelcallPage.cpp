// "Selcall": the ident panel over the nested page control, the link of the
// "Alarm/Page" sheet and the option without a bit on "General Options".
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QTabWidget>

#include "editors/settings/RadioSettingsPages.h"
#include "editors/settings/ui/RadioSettingsPageParts.h"
#include "editors/settings/ui/TfrmRadioSettings.h"

using namespace editors::settings_pages;

void TfrmRadioSettings::BuildSelcallPage(QWidget* page) {
  auto* identPanel = Named(new QGroupBox("Selcall Idents", page), "gbSelcallIdents");
  auto* grid = new QGridLayout(identPanel);
  QFont fixed = FixedFont();
  fixed.setBold(true);
  // Each ident gets a row k: its caption label, then its digits edit, then its alpha edit. The
  // caption text and the label's object name come from the settings window's control row for the
  // digits edit.
  for (int k = 0; k < editors::kSelcallIdentCount; ++k) {
    const editors::ControlRow* row =
        editors::FindControl(editors::RadioSettingsWindowRows(), editors::kIdentEditNames[static_cast<size_t>(k)]);
    auto* label = AddLabel(identPanel, row->captionName.c_str(), row->caption.c_str());
    auto* digits = Named(new QLineEdit(identPanel), editors::kIdentEditNames[static_cast<size_t>(k)]);
    // A bold fixed-width font lines up the hexadecimal digits of the five idents.
    digits->setFont(fixed);
    // The digits edit carries its entry index k in its "Tag" property.
    digits->setProperty("Tag", k);
    auto* alpha = Named(new QLineEdit(identPanel), editors::kIdentAlphaEditNames[static_cast<size_t>(k)]);
    grid->addWidget(label, k, 0);
    grid->addWidget(digits, k, 1);
    grid->addWidget(alpha, k, 2);
  }
  auto* layout = PageLayout(page);
  // The ident panel sits above the nested tab control, which takes stretch 1, so any extra page
  // height goes to the tabs.
  layout->addWidget(identPanel);
  pcSelcallConfig = Named(new QTabWidget(page), editors::kSelcallPageControl);
  // Without scroll buttons, the tab bar does not get scroll arrows for its sheets.
  pcSelcallConfig->setUsesScrollButtons(false);
  layout->addWidget(pcSelcallConfig, 1);
}

void TfrmRadioSettings::BuildSelcallAlarmExtras(QWidget* page) {
  auto* link = AddLink(page, "lblLinkEmergOptions", "Radio Settings >> Emergency Services");
  // The link goes at the bottom of the "Alarm/Page" sheet, and its click goes to
  // lblLinkEmergOptionsClick.
  PageLayout(page)->addWidget(link);
  connect(link, &QPushButton::clicked, this, &TfrmRadioSettings::lblLinkEmergOptionsClick);
}

void TfrmRadioSettings::BuildSelcallGeneralExtras(QWidget* page) {
  // The radio keeps no bit for it: shown, but it cannot be changed.
  auto* clear = Named(new QCheckBox("Clear 'Call From' on PTT", page), "chkPTTClearCallFrom");
  clear->setEnabled(false);
  PageLayout(page)->addWidget(clear);
}
