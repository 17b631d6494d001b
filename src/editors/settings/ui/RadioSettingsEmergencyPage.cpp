// "Emergency Services": the alarm time labels and the page links.
#include <QGridLayout>

#include "editors/settings/ui/RadioSettingsPageParts.h"
#include "editors/settings/ui/TfrmRadioSettings.h"

using namespace editors::settings_pages;

// The two alarm time labels start empty in column 2, beside rows 0 and 1 of the "Alarm Out" grid.
// If no group has that caption, they are never made.
void TfrmRadioSettings::BuildEmergencyExtras(QWidget* page) {
  if (QGroupBox* alarmOut = GroupOf(page, "Alarm Out")) {
    auto* grid = qobject_cast<QGridLayout*>(alarmOut->layout());
    lblAlarmOnTime = AddLabel(alarmOut, "lblAlarmOnTime", "");
    lblAlarmOffTime = AddLabel(alarmOut, "lblAlarmOffTime", "");
    grid->addWidget(lblAlarmOnTime, 0, 2);
    grid->addWidget(lblAlarmOffTime, 1, 2);
  }
  // The analog link, the P25 title and the P25 link are appended in that order below the page's
  // existing controls, and each link's click goes to its own handler.
  auto* link = AddLink(page, "lblLinkAnalogEmerg", "Radio Settings >> Selcall >> Alarm/Page");
  auto* redirectTitle = AddLabel(page, "lblRedirectTitle", "P25 emergency options:");
  auto* redirect = AddLink(page, "lblRedirect", "P25 Settings >> Emergency Services");
  auto* layout = PageLayout(page);
  layout->addWidget(link);
  layout->addWidget(redirectTitle);
  layout->addWidget(redirect);
  connect(link, &QPushButton::clicked, this, &TfrmRadioSettings::lblLinkAnalogEmergClick);
  connect(redirect, &QPushButton::clicked, this, &TfrmRadioSettings::lblRedirectClick);
}
