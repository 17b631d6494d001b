// The sheets never shown: "Wireless Module" and "EDI Host Mode", neither
// loaded nor stored.
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

#include "editors/settings/RadioSettingsKeys.h"
#include "editors/settings/ui/KeyFilterValidator.h"
#include "editors/settings/ui/RadioSettingsPageParts.h"
#include "editors/settings/ui/TfrmRadioSettings.h"

using namespace editors::settings_pages;

void TfrmRadioSettings::BuildWirelessPage(QWidget* page) {
  // Each name is the check box's object name and also picks its caption: chkWiFiEnabled gets
  // "Enable Wi-Fi" and the other gets "Access Point".
  for (const char* name : {"chkWiFiEnabled", "chkWiFiAccessPoint"}) {
    PageLayout(page)->addWidget(
        Named(new QCheckBox(name == std::string("chkWiFiEnabled") ? "Enable Wi-Fi" : "Access Point", page), name));
  }
}

void TfrmRadioSettings::BuildEdiHostPage(QWidget* page) {
  auto* group = Named(new QGroupBox("Enable EDI Host Mode", page), "gbEDIHostMode");
  group->setCheckable(true);
  auto* grid = new QGridLayout(group);
  // Five edits, named edtEDIHostMode0 to edtEDIHostMode4, fill rows 0 to 4 of the checkable
  // group's grid.
  for (int i = 0; i < 5; ++i) {
    const std::string name = "edtEDIHostMode" + std::to_string(i);
    auto* edit = Named(new QLineEdit(group), name.c_str());
    // Typed characters pass only as FilterDigitKey keeps them, up to 5 characters. The validator's
    // parent is the edit, so it goes with the edit.
    edit->setValidator(new editors::KeyFilterValidator(editors::FilterDigitKey, 5, edit));
    grid->addWidget(edit, i, 0);
  }
  PageLayout(page)->addWidget(group);
}
