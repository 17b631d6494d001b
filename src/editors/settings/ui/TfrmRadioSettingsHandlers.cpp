// The radio settings window's lifecycle and the handlers that do more than
// bind a control to the model: OK, the noise polling, the user storage
// import, the page links, the redirect and the block diagram and IO buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include "editors/common/ui/ControlBinder.h"
#include "editors/common/ui/HelpMemo.h"
#include "editors/settings/RadioSettingsKeys.h"
#include "editors/settings/ui/KeyFilterValidator.h"
#include "editors/settings/ui/RadioSettingsSpinBoxes.h"
#include "editors/settings/ui/TfrmRadioSettings.h"
#include "platform/Dialogs.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/WindowFit.h"

using platform::FromLatin1;
using platform::ToLatin1;

namespace {
constexpr int kNoisePollMs = 250;
}  // namespace

int TfrmRadioSettings::ShowModal(const editors::RadioSettingsContext& context, const RadioSettingsServices& services) {
  Load(context, services);
  platform::FitToScreen(*this);  // sized for what this configuration shows
  return exec();
}

void TfrmRadioSettings::Load(const editors::RadioSettingsContext& context, const RadioSettingsServices& services) {
  services_ = services;
  model_ = std::make_unique<editors::RadioSettingsModel>(context);
  setResult(0);
  FormShow();
}

void TfrmRadioSettings::FormShow() {
  StopNoisePolling();
  model_->Load();
  FillLists();
  binder_->Load();
  editNoiseVolts->clear();
  RefreshExtras();
  if (redirectRequested_) {
    redirectRequested_ = false;
    ShowPage("tabEmergencyServices");
  }
}

void TfrmRadioSettings::FillLists() {
  const auto fill = [this](const char* name, const std::vector<std::string>& items) {
    auto* combo = findChild<QComboBox*>(name);
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const std::string& item : items) combo->addItem(FromLatin1(item));
  };
  std::vector<std::string> page, startup, power;
  for (const editors::ChannelChoice& choice : model_->PageChannels()) page.push_back(choice.text);
  for (const editors::ChannelChoice& choice : model_->StartupChannels()) startup.push_back(choice.text);
  for (const char* text : {"1 W", "5 W", "10 W", "25 W"}) {
    if (static_cast<int>(power.size()) < model_->PowerItemCount()) power.push_back(text);
  }
  fill("cbPageChannel", page);
  fill("cbBootChannel", startup);
  fill("cbMaxTxPower", power);
}

void TfrmRadioSettings::RefreshExtras() {
  const int identLength = static_cast<int>(editors::DataTable::AsInt(model_->Get("cxSpinEdit_IdentLength")));
  for (editors::KeyFilterValidator* validator : identValidators_) validator->SetMaxLength(identLength);

  for (auto [hex, decimal] : {std::pair{edtATtxNACHex, "edtATtxNAC"}, std::pair{edtATrxNACHex, "edtATrxNAC"}}) {
    const std::string decimalText = editors::DataTable::AsString(model_->Get(decimal));
    // Hex text that already reads as the decimal number is left as typed.
    if (editors::NacDecimalText(ToLatin1(hex->text())) != decimalText) {
      const QSignalBlocker quiet(hex);
      hex->setText(FromLatin1(editors::NacHexText(decimalText)));
    }
    hex->setEnabled(model_->Enabled(decimal));
  }
  for (auto [label, field] :
       {std::pair{lblAlarmOnTime, "udAlarmOnTime"}, std::pair{lblAlarmOffTime, "udAlarmOffTime"}}) {
    const QString text = FromLatin1(editors::DataTable::AsString(model_->Get(ToLatin1(label->objectName()))));
    label->setText(text);
    if (auto* spin = findChild<editors::AlarmTimeSpinBox*>(field)) spin->ShowLabel(text);
  }
  // The PIN's error mark, while a PIN is asked for and the one typed is not 4 to 10 digits.
  auto* pin = findChild<QLineEdit*>("edtPIN");
  const bool pinError = model_->Enabled("edtPIN") && !editors::IsValidPin(ToLatin1(pin->text()));
  pin->setProperty("error", pinError);
  pin->setStyleSheet(pinError ? "QLineEdit { border: 2px solid red; }" : "");
  pin->setToolTip(pinError ? "The PIN must be 4 to 10 digits" : "");
  ShowUserStorage();
}

void TfrmRadioSettings::AfterEdit(const QString& /*control*/) { RefreshExtras(); }

void TfrmRadioSettings::ShowUserStorage() {
  QStringList hex, text;
  for (const std::string& line : model_->UserStorageHexLines()) hex << FromLatin1(line);
  for (std::string line : model_->UserStorageTextLines()) {
    // A zero byte would end the memo's line; shown as a space like other controls.
    for (char& c : line)
      if (c == 0) c = ' ';
    text << FromLatin1(line);
  }
  mmoUserStorageData->setPlainText(hex.join('\n'));
  mmoUserStorageASCII->setPlainText(text.join('\n'));
}

void TfrmRadioSettings::btnOKClick() {
  if (model_->Ok()) accept();
}

void TfrmRadioSettings::done(int result) {
  // Every way out (OK, Cancel, Escape, the window's close button, the
  // redirect) ends the polling.
  StopNoisePolling();
  QDialog::done(result);
}

bool TfrmRadioSettings::NoisePolling() const { return pollingOn_; }

void TfrmRadioSettings::chkAdcPollingClick() {
  if (chkAdcPolling->isChecked())
    StartNoisePolling();
  else
    StopNoisePolling();
}

void TfrmRadioSettings::StartNoisePolling() {
  pollingOn_ = true;
  // Each tick is armed again only after its read: a silent radio blocks
  // each read for its time-out, and the user still gets the interval
  // between two reads.
  Timer1->setSingleShot(true);
  Timer1->setInterval(kNoisePollMs);
  Timer1->start();
}

void TfrmRadioSettings::StopNoisePolling() {
  pollingOn_ = false;
  Timer1->stop();
  const QSignalBlocker quiet(chkAdcPolling);
  chkAdcPolling->setChecked(false);
}

void TfrmRadioSettings::Timer1Timer() {
  // A read that lets events through must not start a second one.
  if (reading_) return;
  reading_ = true;
  std::optional<int> value;
  if (services_.readNoise) value = services_.readNoise();
  reading_ = false;
  // Polling may have been stopped while the radio was read.
  if (!pollingOn_) return;
  editNoiseVolts->setText(FromLatin1(editors::NoiseVoltsText(value)));
  Timer1->start();
}

void TfrmRadioSettings::btnImportUSFileClick() {
  model_->ImportUserStorage();
  ShowUserStorage();
}

void TfrmRadioSettings::pcRadioSettingsChange() { help_->Clear(); }

void TfrmRadioSettings::FocusHelp(QObject* sender) { help_->Enter(sender); }

void TfrmRadioSettings::ShowPage(const char* sheet, const char* selcallSheet) {
  QWidget* page = Page(sheet);
  for (int i = 0; i < pcRadioSettings->count(); ++i) {
    if (pcRadioSettings->widget(i)->isAncestorOf(page)) pcRadioSettings->setCurrentIndex(i);
  }
  if (selcallSheet) pcSelcallConfig->setCurrentWidget(Page(selcallSheet));
}

void TfrmRadioSettings::btnRxTapOutDiagramClick() {
  if (services_.showBlockDiagram) services_.showBlockDiagram(1);
}

void TfrmRadioSettings::btnTxTapInDiagramClick() {
  if (services_.showBlockDiagram) services_.showBlockDiagram(2);
}

void TfrmRadioSettings::btnIOInfoClick() {
  if (services_.showIoLevels) services_.showIoLevels();
}

void TfrmRadioSettings::lblLinkEmergOptionsClick() { ShowPage("tabEmergencyServices"); }

void TfrmRadioSettings::lblLinkAnalogEmergClick() { ShowPage("tsSelcall", "tsSelcallAlarmPage"); }

void TfrmRadioSettings::lblRedirectClick() {
  redirectRequested_ = false;
  const platform::DialogResult answer = platform::ShowMessage(
      "Save changes before redirecting to 'P25 Settings >> Emergency Services'?", "Confirm",
      platform::DialogIcon::Question, platform::kButtonYes | platform::kButtonNo | platform::kButtonCancel);
  if (answer == platform::DialogResult::Yes) {
    redirectRequested_ = true;
    btnOKClick();
  } else if (answer == platform::DialogResult::No) {
    redirectRequested_ = true;
    reject();
  }
}
