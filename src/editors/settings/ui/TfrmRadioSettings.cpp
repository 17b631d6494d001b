#include "editors/settings/ui/TfrmRadioSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/channels/SubtoneText.h"
#include "editors/common/ui/ControlBinder.h"
#include "editors/common/ui/ControlPage.h"
#include "editors/common/ui/HelpMemo.h"
#include "editors/settings/RadioSettingsHelp.h"
#include "editors/settings/RadioSettingsKeys.h"
#include "editors/settings/RadioSettingsPages.h"
#include "editors/settings/ui/KeyFilterValidator.h"
#include "editors/settings/ui/RadioSettingsSpinBoxes.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"

using editors::ControlRow;
using platform::FromLatin1;
using platform::Named;

TfrmRadioSettings* frmRadioSettings = nullptr;

// The binder stays bound to one model for the window's life; each showing
// makes a new RadioSettingsModel for its context, which this forwards to.
class TfrmRadioSettings::ModelHandle : public editors::FieldModel {
 public:
  explicit ModelHandle(const TfrmRadioSettings& window) : window_(window) {}
  editors::FieldValue Get(const std::string& field) const override { return Model().Get(field); }
  void Set(const std::string& field, const editors::FieldValue& value) override { Model().Set(field, value); }
  bool Enabled(const std::string& field) const override { return Model().Enabled(field); }
  bool Visible(const std::string& field) const override { return Model().Visible(field); }

 private:
  editors::RadioSettingsModel& Model() const { return *window_.model_; }
  const TfrmRadioSettings& window_;
};

namespace {

QLabel* AddLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(FromLatin1(text), parent);
  if (*name) label->setObjectName(name);
  return label;
}

QPushButton* AddButton(QWidget* parent, const char* name, const char* caption) {
  return Named(new QPushButton(FromLatin1(caption), parent), name);
}

// A label the user clicks like a link.
QPushButton* AddLink(QWidget* parent, const char* name, const char* caption) {
  auto* link = AddButton(parent, name, caption);
  link->setFlat(true);
  link->setCursor(Qt::PointingHandCursor);
  link->setStyleSheet("text-decoration: underline; color: blue; text-align: left;");
  return link;
}

QBoxLayout* PageLayout(QWidget* page) { return qobject_cast<QBoxLayout*>(page->layout()); }

QGroupBox* GroupOf(QWidget* page, const char* caption) {
  for (QGroupBox* group : page->findChildren<QGroupBox*>())
    if (group->title() == FromLatin1(caption)) return group;
  return nullptr;
}

// Puts `replacement` where the control named `name` stands, with its name.
template <typename T>
T* Replace(QWidget* root, const char* name, T* replacement) {
  QWidget* old = root->findChild<QWidget*>(name);
  if (!old || !old->parentWidget() || !old->parentWidget()->layout()) return replacement;
  replacement->setParent(old->parentWidget());
  replacement->setObjectName(name);
  delete old->parentWidget()->layout()->replaceWidget(old, replacement);
  delete old;
  return replacement;
}

QPlainTextEdit* AddMemo(QWidget* parent, const char* name) {
  auto* memo = Named(new QPlainTextEdit(parent), name);
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont fixed("Monospace");
  fixed.setStyleHint(QFont::TypeWriter);
  memo->setFont(fixed);
  return memo;
}

}  // namespace

TfrmRadioSettings::TfrmRadioSettings(QWidget* parent)
    : QDialog(parent), model_(std::make_unique<editors::RadioSettingsModel>(editors::RadioSettingsContext{})) {
  handle_ = std::make_unique<ModelHandle>(*this);
  setObjectName("frmRadioSettings");
  setWindowTitle("Radio Settings");
  setMinimumSize(750, 750);

  auto* layout = new QVBoxLayout(this);
  pcRadioSettings = Named(new QTabWidget(this), editors::RadioSettingsPageControl);
  layout->addWidget(pcRadioSettings, 1);
  mmoHelp = Named(new QPlainTextEdit(this), "mmoHelp");
  mmoHelp->setReadOnly(true);
  mmoHelp->setMaximumHeight(110);
  layout->addWidget(mmoHelp);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnOK = AddButton(this, "btnOK", "OK");
  btnCancel = AddButton(this, "btnCancel", "Cancel");
  btnOK->setDefault(true);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  Timer1 = Named(new QTimer(this), "Timer1");

  BuildPages();

  binder_ = new editors::ControlBinder(*handle_, this);
  binder_->Bind(this, editors::RadioSettingsWindowRows());
  help_ = new editors::HelpMemo(mmoHelp, editors::RadioSettingsHelp(), this);
  binder_->WatchHelp(*help_);
  // A control named in the help shows its own group's text, even where a row
  // would lend it the text of the control it labels (the DTMF labels have
  // their own); labels and buttons the rows do not hold are watched here too.
  for (QWidget* widget : findChildren<QWidget*>()) {
    const std::string name = platform::ToLatin1(widget->objectName());
    if (help_->Table().Has(name)) help_->Watch(widget, name);
  }
  InstallKeyFilters();
  // Choosing an item of these lists shows their help, as entering them does.
  for (const char* name : {"cbBootChannel", "cbPageChannel", "cbRecovery"}) {
    auto* combo = findChild<QComboBox*>(name);
    connect(combo, &QComboBox::activated, this, [this, combo] { help_->Enter(combo); });
  }

  connect(btnOK, &QPushButton::clicked, this, &TfrmRadioSettings::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(binder_, &editors::ControlBinder::edited, this, &TfrmRadioSettings::AfterEdit);
  connect(pcRadioSettings, &QTabWidget::currentChanged, this, &TfrmRadioSettings::pcRadioSettingsChange);
  connect(Timer1, &QTimer::timeout, this, &TfrmRadioSettings::Timer1Timer);
  connect(chkAdcPolling, &QCheckBox::clicked, this, &TfrmRadioSettings::chkAdcPollingClick);
  FormCreate();
}

TfrmRadioSettings::~TfrmRadioSettings() {
  // The binder and the help memo go before the model they reach.
  delete binder_;
  binder_ = nullptr;
}

QWidget* TfrmRadioSettings::Page(const char* name) const { return findChild<QWidget*>(name); }

void TfrmRadioSettings::BuildPages() {
  for (const editors::SettingsSheet& sheet : editors::RadioSettingsSheets) {
    auto* page = Named(new QWidget, sheet.name);
    auto* pageLayout = new QVBoxLayout(page);
    if (sheet.pageControl == std::string(editors::RadioSettingsPageControl)) {
      auto* scroll = new QScrollArea;
      scroll->setWidgetResizable(true);
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setWidget(page);
      const int index = pcRadioSettings->addTab(scroll, FromLatin1(sheet.caption));
      if (!sheet.shown) {
        pcRadioSettings->setTabEnabled(index, false);
        pcRadioSettings->setTabVisible(index, false);
      }
      if (std::string(sheet.name) == "tsSelcall") {
        BuildSelcallPage(page);
        continue;
      }
    } else {
      pcSelcallConfig->addTab(page, FromLatin1(sheet.caption));
    }
    // Two choices of the emergency beep volume are one choice of radio buttons.
    editors::BuildPageControls(page, pageLayout, editors::RadioSettingsWindowRows());
    for (const char* choice : {"rbEmergBeepVolUseBeepVol", "rbEmergBeepVolSetVol"}) {
      if (auto* box = page->findChild<QCheckBox*>(choice)) Replace(page, choice, new QRadioButton(box->text()));
    }
    for (const char* alarmTime : {"udAlarmOnTime", "udAlarmOffTime"}) {
      if (page->findChild<QSpinBox*>(alarmTime)) Replace(page, alarmTime, new editors::AlarmTimeSpinBox);
    }
    if (page->findChild<QSpinBox*>("udIgnSenseTurnOffDelay")) {
      Replace(page, "udIgnSenseTurnOffDelay", new editors::TurnOffDelaySpinBox("edtIgnSenseTurnOffDelay"));
    }
    for (const editors::NamedGroup& group : editors::RadioSettingsNamedGroups()) {
      if (group.page != std::string(sheet.name)) continue;
      if (QGroupBox* box = GroupOf(page, group.caption)) box->setObjectName(group.name);
    }
    const std::string name = sheet.name;
    if (name == "tsAuxConnector") BuildAuxConnectorExtras(page);
    if (name == "tsGeneralOptions") BuildGeneralOptionsExtras(page);
    if (name == "tsSquelchSettings") BuildSquelchExtras(page);
    if (name == "tsUserStorage") BuildUserStoragePage(page);
    if (name == "tabEmergencyServices") BuildEmergencyExtras(page);
    if (name == "tabWirelessModule") BuildWirelessPage(page);
    if (name == "tabATInterface") BuildAtExtras(page);
    if (name == "tsEDIHostMode") BuildEdiHostPage(page);
    if (name == "tsSelcallAlarmPage") BuildSelcallAlarmExtras(page);
    if (name == "tsSelcallGeneralOptions") BuildSelcallGeneralExtras(page);
    pageLayout->addStretch();
  }
  for (QSpinBox* spin : findChildren<QSpinBox*>()) {
    const std::string name = platform::ToLatin1(spin->objectName());
    const auto& tens = editors::RadioSettingsStepTenControls();
    if (std::find(tens.begin(), tens.end(), name) != tens.end()) spin->setSingleStep(10);
  }
}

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

void TfrmRadioSettings::BuildGeneralOptionsExtras(QWidget* page) {
  // The wireless remote is not offered; its group is kept, hidden.
  auto* wireless = Named(new QGroupBox("Wireless Remote", page), "gbWirelessRemote");
  auto* grid = new QGridLayout(wireless);
  auto* mic = Named(new QComboBox(wireless), "cbWPTTMicSel");
  mic->addItems({"Front", "Rear"});
  auto* keys = Named(new QComboBox(wireless), "cbWPTTKeyFunctions");
  keys->addItems({"Down/Up", "Scan/Pri"});
  auto* gain = Named(new QSpinBox(wireless), "edtWPTTMicGain");
  gain->setRange(-12, 30);
  grid->addWidget(AddLabel(wireless, "lblWPTTMicSel", "Mic"), 0, 0);
  grid->addWidget(mic, 0, 1);
  grid->addWidget(AddLabel(wireless, "lblWPTTKeyFunctions", "Key Functions"), 1, 0);
  grid->addWidget(keys, 1, 1);
  grid->addWidget(AddLabel(wireless, "lblWPTTMicGain", "Mic Gain"), 2, 0);
  grid->addWidget(gain, 2, 1);
  PageLayout(page)->addWidget(wireless);
}

void TfrmRadioSettings::BuildSelcallPage(QWidget* page) {
  auto* identPanel = Named(new QGroupBox("Selcall Idents", page), "gbSelcallIdents");
  auto* grid = new QGridLayout(identPanel);
  QFont fixed("Monospace");
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setBold(true);
  for (int k = 0; k < editors::SelcallIdentCount; ++k) {
    const ControlRow* row =
        editors::FindControl(editors::RadioSettingsWindowRows(), editors::IdentEditNames[static_cast<size_t>(k)]);
    auto* label = AddLabel(identPanel, row->captionName.c_str(), row->caption.c_str());
    auto* digits = Named(new QLineEdit(identPanel), editors::IdentEditNames[static_cast<size_t>(k)]);
    digits->setFont(fixed);
    digits->setProperty("Tag", k);
    auto* alpha = Named(new QLineEdit(identPanel), editors::IdentAlphaEditNames[static_cast<size_t>(k)]);
    grid->addWidget(label, k, 0);
    grid->addWidget(digits, k, 1);
    grid->addWidget(alpha, k, 2);
  }
  auto* layout = PageLayout(page);
  layout->addWidget(identPanel);
  pcSelcallConfig = Named(new QTabWidget(page), editors::SelcallPageControl);
  layout->addWidget(pcSelcallConfig, 1);
}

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

void TfrmRadioSettings::BuildEmergencyExtras(QWidget* page) {
  if (QGroupBox* alarmOut = GroupOf(page, "Alarm Out")) {
    auto* grid = qobject_cast<QGridLayout*>(alarmOut->layout());
    lblAlarmOnTime = AddLabel(alarmOut, "lblAlarmOnTime", "");
    lblAlarmOffTime = AddLabel(alarmOut, "lblAlarmOffTime", "");
    grid->addWidget(lblAlarmOnTime, 0, 2);
    grid->addWidget(lblAlarmOffTime, 1, 2);
  }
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

void TfrmRadioSettings::BuildSelcallAlarmExtras(QWidget* page) {
  auto* link = AddLink(page, "lblLinkEmergOptions", "Radio Settings >> Emergency Services");
  PageLayout(page)->addWidget(link);
  connect(link, &QPushButton::clicked, this, &TfrmRadioSettings::lblLinkEmergOptionsClick);
}

void TfrmRadioSettings::BuildSelcallGeneralExtras(QWidget* page) {
  // The radio keeps no bit for it: shown, but it cannot be changed.
  auto* clear = Named(new QCheckBox("Clear 'Call From' on PTT", page), "chkPTTClearCallFrom");
  clear->setEnabled(false);
  PageLayout(page)->addWidget(clear);
}

void TfrmRadioSettings::BuildWirelessPage(QWidget* page) {
  for (const char* name : {"chkWiFiEnabled", "chkWiFiAccessPoint"}) {
    PageLayout(page)->addWidget(
        Named(new QCheckBox(name == std::string("chkWiFiEnabled") ? "Enable Wi-Fi" : "Access Point", page), name));
  }
}

void TfrmRadioSettings::BuildEdiHostPage(QWidget* page) {
  auto* group = Named(new QGroupBox("Enable EDI Host Mode", page), "gbEDIHostMode");
  group->setCheckable(true);
  auto* grid = new QGridLayout(group);
  for (int i = 0; i < 5; ++i) {
    const std::string name = "edtEDIHostMode" + std::to_string(i);
    auto* edit = Named(new QLineEdit(group), name.c_str());
    edit->setValidator(new editors::KeyFilterValidator(editors::FilterDigitKey, 5, edit));
    grid->addWidget(edit, i, 0);
  }
  PageLayout(page)->addWidget(group);
}

void TfrmRadioSettings::BuildAtExtras(QWidget* page) {
  auto* buttons = new QHBoxLayout;
  auto* build = AddButton(page, "btnBuildATInitString", "Build String");
  auto* validate = AddButton(page, "btnValidateATString", "Validate String");
  buttons->addWidget(build);
  buttons->addWidget(validate);
  buttons->addStretch();
  PageLayout(page)->insertLayout(1, buttons);
  connect(build, &QPushButton::clicked, this, &TfrmRadioSettings::btnBuildATInitStringClick);
  connect(validate, &QPushButton::clicked, this, &TfrmRadioSettings::btnValidateATStringClick);

  // Each NAC has a hexadecimal field beside its decimal one, after "0x".
  for (auto [decimal, hexName, target] : {std::tuple{"edtATtxNAC", "edtATtxNACHex", &edtATtxNACHex},
                                          std::tuple{"edtATrxNAC", "edtATrxNACHex", &edtATrxNACHex}}) {
    auto* field = page->findChild<QLineEdit*>(decimal);
    if (!field) continue;
    auto* grid = qobject_cast<QGridLayout*>(field->parentWidget()->layout());
    int index = grid->indexOf(field), row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    auto* hexLayout = new QHBoxLayout;
    hexLayout->addWidget(new QLabel("0x", field->parentWidget()));
    *target = Named(new QLineEdit(field->parentWidget()), hexName);
    hexLayout->addWidget(*target);
    grid->addLayout(hexLayout, row, 2);
  }
  connect(edtATtxNACHex, &QLineEdit::textEdited, this, &TfrmRadioSettings::edtATtxNACHexChange);
  connect(edtATrxNACHex, &QLineEdit::textEdited, this, &TfrmRadioSettings::edtATrxNACHexChange);
}

void TfrmRadioSettings::InstallKeyFilters() {
  using editors::KeyFilterValidator;
  const auto filter = [this](const char* name, KeyFilterValidator::Filter keys, int length) {
    auto* edit = findChild<QLineEdit*>(name);
    if (!edit) return static_cast<KeyFilterValidator*>(nullptr);
    // The binder's length would also cut a loaded text; typing is limited here instead.
    edit->setMaxLength(32767);
    auto* validator = new KeyFilterValidator(keys, length, edit);
    edit->setValidator(validator);
    return validator;
  };
  filter("edtStartupMsg", editors::FilterStartupKey, 11);
  filter("edtDtmfTonePeriod", editors::FilterDigitKey, 4);
  filter("edtTxTimeout", editors::FilterDigitKey, 3);
  filter("edtPIN", editors::FilterDigitKey, 10);
  filter("edtATtxNAC", editors::FilterDigitKey, 4);
  filter("edtATrxNAC", editors::FilterDigitKey, 4);
  filter("edtATtxNACHex", editors::FilterHexKey, 3);
  filter("edtATrxNACHex", editors::FilterHexKey, 3);
  filter("edtATEscChar", nullptr, 1);
  filter("cxMaskEdit_ATInitString", nullptr, editors::AtInitStringSize - 1);
  for (size_t k = 0; k < editors::IdentEditNames.size(); ++k) {
    identValidators_.push_back(filter(editors::IdentEditNames[k], editors::FilterIdentKey, 8));
    filter(editors::IdentAlphaEditNames[k], nullptr, 11);
  }
  // The escape character must be a printable character the radio can keep.
  connect(findChild<QLineEdit*>("edtATEscChar"), &QLineEdit::editingFinished, this, [this] {
    auto* edit = findChild<QLineEdit*>("edtATEscChar");
    if (edit->text().isEmpty()) edit->setText("+");  // reaches the model through the binder
  });
}

void TfrmRadioSettings::FormCreate() {
  pcRadioSettings->setCurrentIndex(0);
  pcSelcallConfig->setCurrentIndex(0);
  for (const std::string& name : editors::RadioSettingsHiddenControls()) {
    if (QWidget* widget = findChild<QWidget*>(FromLatin1(name))) widget->hide();
  }
  {
    const QSignalBlocker quiet(findChild<QComboBox*>("cmb2ndSubtone"));
    auto* subtones = findChild<QComboBox*>("cmb2ndSubtone");
    for (int code = 0; code < editors::CtcssCodeCount; ++code) subtones->addItem(FromLatin1(SubtoneText(code)));
  }
  mmoUserStorageData->clear();
}
