// "Squelch Settings": the hidden thresholds and the noise volts polling.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "editors/settings/RadioSettingsKeys.h"
#include "editors/settings/ui/KeyFilterValidator.h"
#include "editors/settings/ui/RadioSettingsPageParts.h"
#include "editors/settings/ui/TfrmRadioSettings.h"

using namespace editors::settings_pages;

// Adds a grid of ten squelch threshold rows to the squelch sheet. Row 0 is captioned Close and
// rows 1 to 9 Open 1 to Open 9. Each row is a line edit named editSql_0 to editSql_9 with a digit
// KeyFilterValidator of length 3; no member keeps these edits, so other code must find them by
// name. Below the grid goes a row with the read-only noise volts field, which the poll ticks
// write, and the polling check box. Both of those are stored in members, which must be set before
// the constructor connects chkAdcPolling.
void TfrmRadioSettings::BuildSquelchExtras(QWidget* page) {
  auto* thresholds = Named(new QGroupBox("Squelch Thresholds", page), "gbSquelchThresholds");
  auto* grid = new QGridLayout(thresholds);
  for (int i = 0; i < 10; ++i) {
    const std::string label = "lblSql_" + std::to_string(i);
    const std::string edit = "editSql_" + std::to_string(i);
    const std::string caption = i == 0 ? "Close" : "Open " + std::to_string(i);
    grid->addWidget(AddLabel(thresholds, label.c_str(), caption.c_str()), i, 0);
    auto* field = Named(new QLineEdit(thresholds), edit.c_str());
    field->setValidator(new editors::KeyFilterValidator(editors::FilterDigitKey, 3, field));
    grid->addWidget(field, i, 1);
  }
  auto* noise = new QHBoxLayout;
  noise->addWidget(AddLabel(page, "lblNoiseVolts", "Noise Volts"));
  editNoiseVolts = Named(new QLineEdit(page), "editNoiseVolts");
  editNoiseVolts->setReadOnly(true);
  noise->addWidget(editNoiseVolts);
  chkAdcPolling = Named(new QCheckBox("Enable Noise Volts Polling", page), "chkAdcPolling");
  noise->addWidget(chkAdcPolling);
  noise->addStretch();
  auto* layout = PageLayout(page);
  layout->addWidget(thresholds);
  layout->addLayout(noise);
}
