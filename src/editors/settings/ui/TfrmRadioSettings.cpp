/*
 * Builds the radio settings window once. It adds the shared frame, then one page per sheet of
 * kRadioSettingsSheets with its bound controls, specialised spin edits and page extras, and binds
 * them all to the model through a forwarding handle. The order matters: the pages exist before the
 * binder binds and the help scan runs, the key filters go on after binding, and FormCreate runs
 * last on the finished controls. Later showings reuse these controls, and only the model and the
 * values shown change.
 */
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
#include <utility>

#include "editors/channels/SubtoneText.h"
#include "editors/common/ui/ControlBinder.h"
#include "editors/common/ui/ControlPage.h"
#include "editors/common/ui/HelpMemo.h"
#include "editors/settings/RadioSettingsHelp.h"
#include "editors/settings/RadioSettingsKeys.h"
#include "editors/settings/RadioSettingsPages.h"
#include "editors/settings/ui/KeyFilterValidator.h"
#include "editors/settings/ui/RadioSettingsPageParts.h"
#include "editors/settings/ui/RadioSettingsSpinBoxes.h"
#include "editors/settings/ui/SettingsWindowFrame.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/WindowFit.h"

using editors::ControlRow;
using namespace editors::settings_pages;
using platform::FromLatin1;
using platform::Named;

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
  // The handle holds the window, not a model, so each call reads window_.model_ as it is now and
  // follows whichever model Load last put there.
  editors::RadioSettingsModel& Model() const { return *window_.model_; }
  const TfrmRadioSettings& window_;
};

TfrmRadioSettings::TfrmRadioSettings(QWidget* parent)
    : QDialog(parent), model_(std::make_unique<editors::RadioSettingsModel>(editors::RadioSettingsContext{})) {
  handle_ = std::make_unique<ModelHandle>(*this);
  setObjectName("frmRadioSettings");
  setWindowTitle("Radio Settings");

  const SettingsWindowFrame frame = BuildSettingsWindowFrame(this, editors::kRadioSettingsPageControl);
  pcRadioSettings = frame.pages;
  mmoHelp = frame.help;
  btnOK = frame.ok;
  btnCancel = frame.cancel;
  Timer1 = Named(new QTimer(this), "Timer1");

  // The pages must exist first, because the help scan below only sees widgets that already exist,
  // and the key filters and list hooks look their controls up by name.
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
  // This must run after Bind, because its setMaxLength replaces the length the binder set and
  // leaves the validators to limit typing.
  InstallKeyFilters();
  // Choosing an item of these lists shows their help, as entering them does.
  for (const char* name : {"cbBootChannel", "cbPageChannel", "cbRecovery"}) {
    auto* combo = findChild<QComboBox*>(name);
    connect(combo, &QComboBox::activated, this, [this, combo] { FocusHelp(combo); });
  }

  connect(btnOK, &QPushButton::clicked, this, &TfrmRadioSettings::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(binder_, &editors::ControlBinder::edited, this, &TfrmRadioSettings::AfterEdit);
  connect(pcRadioSettings, &QTabWidget::currentChanged, this, &TfrmRadioSettings::pcRadioSettingsChange);
  connect(Timer1, &QTimer::timeout, this, &TfrmRadioSettings::Timer1Timer);
  connect(chkAdcPolling, &QCheckBox::clicked, this, &TfrmRadioSettings::chkAdcPollingClick);
  // FormCreate comes last because it fills, hides and clears controls that the pages and extras
  // built, such as cmb2ndSubtone and the user storage memo.
  FormCreate();
}

TfrmRadioSettings::~TfrmRadioSettings() {
  // The binder and the help memo go before the model they reach.
  delete binder_;
  binder_ = nullptr;
}

// findChild searches the whole tree under the window, so it finds sheets kept under hiddenSheets_
// as well as tabbed ones. It returns null when no widget has that name.
QWidget* TfrmRadioSettings::Page(const char* name) const { return findChild<QWidget*>(name); }

void TfrmRadioSettings::BuildPages() {
  // Each sheet names its page control. Sheets of kRadioSettingsPageControl go on pcRadioSettings
  // and all others on pcSelcallConfig, which starts null, so those sheets must come after it has
  // been created.
  for (const editors::SettingsSheet& sheet : editors::kRadioSettingsSheets) {
    auto* page = Named(new QWidget, sheet.name);
    auto* pageLayout = new QVBoxLayout(page);
    if (sheet.pageControl == std::string(editors::kRadioSettingsPageControl)) {
      if (sheet.shown) {
        pcRadioSettings->addTab(platform::Scrolling(page), FromLatin1(sheet.caption));
      } else {
        // A sheet never shown keeps its controls but gets no tab: a tab bar
        // with invisible tabs loses the tabs after them and its scroll
        // arrows once a tab is chosen.
        if (!hiddenSheets_) {
          hiddenSheets_ = Named(new QWidget(this), "hiddenSheets");
          hiddenSheets_->hide();
        }
        page->setParent(hiddenSheets_);
        page->setEnabled(false);
      }
      if (std::string(sheet.name) == "tsSelcall") {
        BuildSelcallPage(page);
        // The tsSelcall sheet is built wholly by BuildSelcallPage and gets no row controls,
        // replacements, extras or closing stretch.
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
      // A control is swapped only where the rows made a plain spin box of that name, so sheets
      // without one are left as they are.
      if (page->findChild<QSpinBox*>(alarmTime)) Replace(page, alarmTime, new editors::AlarmTimeSpinBox);
    }
    if (page->findChild<QSpinBox*>("udIgnSenseTurnOffDelay")) {
      Replace(page, "udIgnSenseTurnOffDelay",
              new editors::TypedSpinBox("edtIgnSenseTurnOffDelay", editors::TurnOffDelayFromText));
    }
    if (page->findChild<QSpinBox*>("udATEscGuard")) {
      Replace(page, "udATEscGuard", new editors::TypedSpinBox("edtATEscGuard", editors::EscapeGuardFromText));
    }
    for (const editors::NamedGroup& group : editors::RadioSettingsNamedGroups()) {
      if (group.page != std::string(sheet.name)) continue;
      // The group box with this caption is renamed so that the constructor's later help scan finds
      // it by name.
      if (QGroupBox* box = GroupOf(page, group.caption)) box->setObjectName(group.name);
    }
    // What a sheet holds besides its bound controls.
    using Extras = void (TfrmRadioSettings::*)(QWidget*);
    // The names in this table are all different, so each sheet runs at most one extra builder.
    static constexpr std::pair<const char*, Extras> kSheetExtras[] = {
        {"tsAuxConnector", &TfrmRadioSettings::BuildAuxConnectorExtras},
        {"tsGeneralOptions", &TfrmRadioSettings::BuildGeneralOptionsExtras},
        {"tsSquelchSettings", &TfrmRadioSettings::BuildSquelchExtras},
        {"tsUserStorage", &TfrmRadioSettings::BuildUserStoragePage},
        {"tabEmergencyServices", &TfrmRadioSettings::BuildEmergencyExtras},
        {"tabWirelessModule", &TfrmRadioSettings::BuildWirelessPage},
        {"tabATInterface", &TfrmRadioSettings::BuildAtExtras},
        {"tsEDIHostMode", &TfrmRadioSettings::BuildEdiHostPage},
        {"tsSelcallAlarmPage", &TfrmRadioSettings::BuildSelcallAlarmExtras},
        {"tsSelcallGeneralOptions", &TfrmRadioSettings::BuildSelcallGeneralExtras},
    };
    for (const auto& [sheetName, extras] : kSheetExtras) {
      if (std::string(sheet.name) == sheetName) (this->*extras)(page);
    }
    // The stretch is added after the extras so the spare height sits below everything the page
    // holds.
    pageLayout->addStretch();
  }
  // This runs after every page is built, so it also reaches spin boxes made by the replacements
  // and the extras. Spin boxes whose names are not in RadioSettingsStepTenControls keep their
  // step.
  for (QSpinBox* spin : findChildren<QSpinBox*>()) {
    const std::string name = platform::ToLatin1(spin->objectName());
    const auto& tens = editors::RadioSettingsStepTenControls();
    if (std::find(tens.begin(), tens.end(), name) != tens.end()) spin->setSingleStep(10);
  }
}

void TfrmRadioSettings::InstallKeyFilters() {
  using editors::KeyFilterValidator;
  // The lambda returns the validator it installed, or null when no line edit has that name, in
  // which case that name stays unfiltered.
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
  filter("cxMaskEdit_ATInitString", nullptr, editors::kAtInitStringSize - 1);
  // Each ident edit is paired with the alpha edit at the same index, so kIdentAlphaEditNames needs
  // at least as many names as kIdentEditNames.
  for (size_t k = 0; k < editors::kIdentEditNames.size(); ++k) {
    // These validators are kept so that RefreshExtras can set their length to the configured ident
    // length; 8 is only the starting value.
    identValidators_.push_back(filter(editors::kIdentEditNames[k], editors::FilterIdentKey, 8));
    filter(editors::kIdentAlphaEditNames[k], nullptr, 11);
  }
  // The escape character must be a printable character the radio can keep.
  connect(findChild<QLineEdit*>("edtATEscChar"), &QLineEdit::editingFinished, this, [this] {
    auto* edit = findChild<QLineEdit*>("edtATEscChar");
    if (edit->text().isEmpty()) edit->setText("+");  // reaches the model through the binder
  });
}

void TfrmRadioSettings::FormCreate() {
  // Both page controls open at their first page, so pcSelcallConfig must exist by this point.
  pcRadioSettings->setCurrentIndex(0);
  pcSelcallConfig->setCurrentIndex(0);
  // Each control in the list is hidden if found, and names with no widget are skipped.
  for (const std::string& name : editors::RadioSettingsHiddenControls()) {
    if (QWidget* widget = findChild<QWidget*>(FromLatin1(name))) widget->hide();
  }
  {
    // Signals are blocked while the list is filled, so adding items reaches no connected slot.
    const QSignalBlocker quiet(findChild<QComboBox*>("cmb2ndSubtone"));
    auto* subtones = findChild<QComboBox*>("cmb2ndSubtone");
    // Item i is the text of subtone code i, for codes 0 to kCtcssCodeCount - 1, so an item's index
    // equals its code.
    for (int code = 0; code < editors::kCtcssCodeCount; ++code) subtones->addItem(FromLatin1(SubtoneText(code)));
  }
  mmoUserStorageData->clear();
}
