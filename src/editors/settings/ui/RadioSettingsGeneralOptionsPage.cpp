// "General Options": the wireless remote group, kept hidden.
#include <QComboBox>
#include <QGridLayout>
#include <QSpinBox>

#include "editors/settings/ui/RadioSettingsPageParts.h"
#include "editors/settings/ui/TfrmRadioSettings.h"

using namespace editors::settings_pages;

// Builds the wireless remote group as a three-row grid, with labels in column 0 and the mic, key
// function and mic gain controls in column 1, and appends it to the page.
void TfrmRadioSettings::BuildGeneralOptionsExtras(QWidget* page) {
  // The wireless remote is not offered; its group is kept, hidden.
  auto* wireless = Named(new QGroupBox("Wireless Remote", page), "gbWirelessRemote");
  auto* grid = new QGridLayout(wireless);
  auto* mic = Named(new QComboBox(wireless), "cbWPTTMicSel");
  // The order of the items sets the combo indexes: Front is 0 and Rear is 1, and likewise Down/Up
  // is 0 and Scan/Pri is 1.
  mic->addItems({"Front", "Rear"});
  auto* keys = Named(new QComboBox(wireless), "cbWPTTKeyFunctions");
  keys->addItems({"Down/Up", "Scan/Pri"});
  auto* gain = Named(new QSpinBox(wireless), "edtWPTTMicGain");
  // The mic gain box offers values from -12 to 30.
  gain->setRange(-12, 30);
  grid->addWidget(AddLabel(wireless, "lblWPTTMicSel", "Mic"), 0, 0);
  grid->addWidget(mic, 0, 1);
  grid->addWidget(AddLabel(wireless, "lblWPTTKeyFunctions", "Key Functions"), 1, 0);
  grid->addWidget(keys, 1, 1);
  grid->addWidget(AddLabel(wireless, "lblWPTTMicGain", "Mic Gain"), 2, 0);
  grid->addWidget(gain, 2, 1);
  PageLayout(page)->addWidget(wireless);
}
