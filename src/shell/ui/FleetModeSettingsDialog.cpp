/*
 * Builds the fleet-mode dialog's controls, keeps the start-up prefix validator and the sample line
 * in step with the unit-ID digit count, and filters key presses in the two prefix edits. The main
 * window calls SetSettings, runs the dialog, and reads GetSettings after OK. The spin box and the
 * start-up prefix edit reach UpdateSample through their change signals. Both prefix edits have
 * this dialog as their event filter, which lets a key through, swallows it, or re-sends it with
 * other text.
 */
#include "shell/ui/FleetModeSettingsDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include "editors/common/ui/HelpMemo.h"
#include "platform/ui/DialogMapping.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"

namespace shell {
namespace {

using platform::FromLatin1;
using platform::Named;
using platform::ToLatin1;

// Re-sends a key press with other text, so the edit (and its validator)
// treats it as if that had been typed.
void SendKey(QObject* edit, const QKeyEvent& original, QChar text) {
  // The re-sent key keeps the original's key code, modifiers, auto-repeat flag and count, and only
  // its text is replaced. sendEvent delivers it at once, and because the filter is installed on
  // the edit, the new key passes through eventFilter again before the edit and its validator see
  // it.
  QKeyEvent replaced(QEvent::KeyPress, original.key(), original.modifiers(), QString(text), original.isAutoRepeat(),
                     static_cast<ushort>(original.count()));
  QCoreApplication::sendEvent(edit, &replaced);
}

}  // namespace

TfrmFleetModeSettings::TfrmFleetModeSettings(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFleetModeSettings"));
  setWindowTitle(QStringLiteral("Fleet Mode Settings"));
  auto* layout = new QVBoxLayout(this);

  auto* group = Named(new QGroupBox(this), "cxGroupBox_FleetMode");
  auto* grid = new QGridLayout(group);
  enableFleetMode_ = Named(new QCheckBox(QStringLiteral("Enable Fleet Mode"), group), "cxCheckBox_EnableFleetMode");
  grid->addWidget(enableFleetMode_, 0, 0, 1, 2);

  grid->addWidget(Named(new QLabel(QStringLiteral("Number of Unit ID Digits"), group), "cxLabel_UnitIdDigits"), 1, 0);
  numUnitIdDigits_ = Named(new QSpinBox(group), "cxSpinEdit_NumUnitIdDigits");
  numUnitIdDigits_->setRange(kMinUnitIdDigits, kMaxUnitIdDigits);
  grid->addWidget(numUnitIdDigits_, 1, 1);

  startupString_ =
      Named(new QCheckBox(QStringLiteral("Enable writing to Startup String"), group), "cxCheckBox_StartupString");
  grid->addWidget(startupString_, 2, 0, 1, 2);
  grid->addWidget(Named(new QLabel(QStringLiteral("Startup String Prefix"), group), "cxLabel_StartupStringPrefix"), 3,
                  0);
  startupStringPrefix_ = Named(new QLineEdit(group), "cxMaskEdit_StartupStringPrefix");
  // The validator is owned by the edit. Its pattern is set later by SetStartupPrefixMask, which
  // the SetSettings call at the end of the constructor reaches.
  startupPrefixValidator_ = new QRegularExpressionValidator(startupStringPrefix_);
  startupStringPrefix_->setValidator(startupPrefixValidator_);
  grid->addWidget(startupStringPrefix_, 3, 1);
  grid->addWidget(Named(new QLabel(QStringLiteral("Startup String Sample"), group), "cxLabel_StartupStringSample"), 4,
                  0);
  startupStringSample_ = Named(new QLineEdit(group), "cxTextEdit_StartupStringSample");
  startupStringSample_->setReadOnly(true);
  grid->addWidget(startupStringSample_, 4, 1);

  selcallId_ = Named(new QCheckBox(QStringLiteral("Enable writing to Selcall Own ID"), group), "cxCheckBox_SelcallId");
  grid->addWidget(selcallId_, 5, 0, 1, 2);
  grid->addWidget(Named(new QLabel(QStringLiteral("Selcall Own ID Prefix"), group), "cxLabel_SelcallPrefix"), 6, 0);
  selcallPrefix_ = Named(new QLineEdit(group), "cxMaskEdit_SelcallPrefix");
  // The length cap and the upper bound of the pattern below are both kSelcallPrefixLength.
  selcallPrefix_->setMaxLength(kSelcallPrefixLength);
  // Pasted text obeys the same characters as typed text.
  selcallPrefix_->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9ABCF]{0,%1}").arg(kSelcallPrefixLength)), selcallPrefix_));
  grid->addWidget(selcallPrefix_, 6, 1);

  convUnitId_ =
      Named(new QCheckBox(QStringLiteral("Enable writing to Conventional Unit ID"), group), "cxCheckBox_ConvUnitId");
  trunkedUnitId_ = Named(new QCheckBox(QStringLiteral("Enable writing to Trunked System #1 Unit ID"), group),
                         "cxCheckBox_TrunkedUnitId");
  grid->addWidget(convUnitId_, 7, 0, 1, 2);
  grid->addWidget(trunkedUnitId_, 8, 0, 1, 2);
  layout->addWidget(group);

  helpText_ = Named(new QTextEdit(this), "cxRichEdit_HelpText");
  helpText_->setReadOnly(true);
  helpText_->setMinimumHeight(90);
  layout->addWidget(helpText_);

  auto* buttonPanel = Named(new QWidget(this), "pnlButtons");
  auto* buttons = new QHBoxLayout(buttonPanel);
  buttons->addStretch();
  auto* ok = Named(new QPushButton(QStringLiteral("OK"), buttonPanel), "Button_OK");
  ok->setDefault(true);
  auto* cancel = Named(new QPushButton(QStringLiteral("Cancel"), buttonPanel), "Button_Cancel");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addWidget(buttonPanel);

  // Changing the digit count reshapes the prefix mask, cuts the prefix to fit, and refreshes the
  // sample. Editing the start-up prefix only refreshes the sample.
  connect(numUnitIdDigits_, &QSpinBox::valueChanged, this,
          &TfrmFleetModeSettings::cxSpinEdit_NumUnitIdDigitsPropertiesChange);
  connect(startupStringPrefix_, &QLineEdit::textChanged, this,
          &TfrmFleetModeSettings::cxMaskEdit_StartupStringPrefixPropertiesChange);
  connect(selcallPrefix_, &QLineEdit::textChanged, this,
          &TfrmFleetModeSettings::cxMaskEdit_StartupStringPrefixPropertiesChange);

  // Help on entering a control and on moving the mouse over it; the button
  // panel empties the box.
  help_ = new editors::HelpMemo(helpText_, FleetModeHelp(), this);
  // Children are gathered once, here, so only widgets made above are watched. A widget is watched
  // when the help table has an entry under its object name.
  for (QWidget* widget : findChildren<QWidget*>())
    if (FleetModeHelp().Has(ToLatin1(widget->objectName())) || widget == buttonPanel) help_->Watch(widget);
  // The prefix edits filter their keys here.
  startupStringPrefix_->installEventFilter(this);
  selcallPrefix_->installEventFilter(this);
  // Starting from default settings sets the spin box, the prefix mask and the sample before the
  // main window hands in real settings.
  SetSettings(FleetModeSettings{});
}

void TfrmFleetModeSettings::SetSettings(const FleetModeSettings& s) {
  enableFleetMode_->setChecked(s.enabled);
  // setValue fires valueChanged, so the digits handler already runs here against the old prefix
  // text; the mask and the prefix are set again below with the incoming prefix. The digit count is
  // read back from the spin box, so the prefix is fitted to the clamped value actually shown.
  numUnitIdDigits_->setValue(DigitsShown(s.numUnitIdDigits));
  startupString_->setChecked(s.writeStartupString);
  SetStartupPrefixMask(numUnitIdDigits_->value());
  // The unit ID must still fit in the start-up string.
  startupStringPrefix_->setText(FromLatin1(FitStartupPrefix(s.startupStringPrefix, numUnitIdDigits_->value())));
  selcallId_->setChecked(s.writeSelcallOwnId);
  selcallPrefix_->setText(FromLatin1(s.selcallPrefix));
  // Called directly so the sample is right even when no setter changed a value and no signal
  // fired.
  UpdateSample();
}

FleetModeSettings TfrmFleetModeSettings::GetSettings() const {
  FleetModeSettings s;
  s.enabled = enableFleetMode_->isChecked();
  s.numUnitIdDigits = numUnitIdDigits_->value();
  s.selcallPrefix = ToLatin1(selcallPrefix_->text());
  s.writeSelcallOwnId = selcallId_->isChecked();
  s.startupStringPrefix = ToLatin1(startupStringPrefix_->text());
  s.writeStartupString = startupString_->isChecked();
  s.writeConvUnitId = false;
  s.writeTrunkedUnitId = false;
  return s;
}

// The pattern comes from StartupPrefixPattern for this digit count. Replacing the expression
// leaves the edit's current text as it is, which is why callers fit the prefix themselves.
void TfrmFleetModeSettings::SetStartupPrefixMask(int digits) {
  startupPrefixValidator_->setRegularExpression(QRegularExpression(FromLatin1(StartupPrefixPattern(digits))));
}

void TfrmFleetModeSettings::cxSpinEdit_NumUnitIdDigitsPropertiesChange() {
  const int digits = numUnitIdDigits_->value();
  SetStartupPrefixMask(digits);
  // More digits leave less room: the prefix is cut to what remains.
  const std::string prefix = ToLatin1(startupStringPrefix_->text());
  const std::string fitted = FitStartupPrefix(prefix, digits);
  // setText runs only when fitting changed the prefix, so an unchanged prefix keeps its cursor and
  // emits no textChanged; UpdateSample below covers both cases.
  if (fitted != prefix) startupStringPrefix_->setText(FromLatin1(fitted));
  UpdateSample();
}

void TfrmFleetModeSettings::cxMaskEdit_StartupStringPrefixPropertiesChange() { UpdateSample(); }

void TfrmFleetModeSettings::UpdateSample() {
  startupStringSample_->setText(
      FromLatin1(StartupStringSample(ToLatin1(startupStringPrefix_->text()), numUnitIdDigits_->value())));
}

void TfrmFleetModeSettings::showEvent(QShowEvent* event) {
  // Each show empties the help box and hides and disables the two P25 unit-ID boxes, whatever
  // SetSettings did before.
  help_->Clear();
  for (QCheckBox* box : {convUnitId_, trunkedUnitId_}) {
    box->setEnabled(false);
    box->hide();
  }
  QDialog::showEvent(event);
}

void TfrmFleetModeSettings::FocusHelp(QObject* sender) { help_->Enter(sender); }

// Only key presses on the two prefix edits are handled here. Every other event, including other
// events on those edits, goes to the base filter.
bool TfrmFleetModeSettings::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (watched == startupStringPrefix_) return StartupStringPrefixKeyPress(watched, event);
    if (watched == selcallPrefix_) return SelcallPrefixKeyPress(watched, event);
  }
  return QDialog::eventFilter(watched, event);
}

bool TfrmFleetModeSettings::StartupStringPrefixKeyPress(QObject* edit, QEvent* event) {
  const auto* key = static_cast<QKeyEvent*>(event);
  // Keys whose text is empty or longer than one character pass to the edit untouched.
  if (key->text().size() != 1) return false;
  const QChar typed = key->text().front();
  if (typed.unicode() > 0xFF) return false;  // the pattern refuses it
  // StartupPrefixKey maps the typed Latin-1 character. When it gives back the same character, the
  // key goes on as typed (false). Otherwise the key is swallowed and re-sent with the mapped text,
  // which then meets this filter and the validator.
  const QChar upper = QChar::fromLatin1(StartupPrefixKey(typed.toLatin1()));
  if (upper == typed) return false;
  SendKey(edit, *key, upper);
  return true;
}

bool TfrmFleetModeSettings::SelcallPrefixKeyPress(QObject* edit, QEvent* event) {
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->text().size() != 1 || !key->text().front().isPrint()) {
    // Editing and moving keys (backspace, delete, arrows, shortcuts) are no characters.
    return false;
  }
  const QChar typed = key->text().front();
  // SelcallPrefixKey gives nothing for a refused character, and any character above Latin-1 is
  // refused without asking it. A refused key is swallowed, so neither the edit nor its validator
  // ever sees it.
  const auto accepted = typed.unicode() <= 0xFF ? SelcallPrefixKey(typed.toLatin1()) : std::nullopt;
  if (!accepted) return true;  // refused
  // A character allowed as typed passes on. One mapped to a different character is re-sent, as in
  // the start-up prefix filter.
  if (QChar::fromLatin1(*accepted) == typed) return false;
  SendKey(edit, *key, QChar::fromLatin1(*accepted));
  return true;
}

}  // namespace shell
