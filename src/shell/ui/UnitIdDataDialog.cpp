/*
 * Builds and runs the fleet unit ID dialog. SetFleetData stores the radio's fleet settings without
 * triggering the unit ID slot. ShowModal calls FormShow, which sets both validators from the digit
 * count N, empties the derived fields and recomputes them, then enters exec. Each edit of the unit
 * ID rebuilds the selcall ident and revalidates, which refreshes the start-up string and enables
 * Continue only while the ID is valid. GetFleetData returns the unit ID, start-up string and ident
 * texts as Latin-1.
 */
#include "shell/ui/UnitIdDataDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/common/ui/HelpMemo.h"
#include "image/SelcallAni.h"
#include "platform/Dialogs.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"
#include "shell/FleetModeWrite.h"

namespace shell {
namespace {

using platform::FromLatin1;
using platform::Named;
using platform::ToLatin1;

}  // namespace

TfrmUnitIdData::TfrmUnitIdData(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmUnitIdData"));
  setWindowTitle(QStringLiteral("Fleet Unit ID Data"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  auto* grid = new QGridLayout;
  grid->addWidget(Named(new QLabel(QStringLiteral("Serial Number"), this), "cxLabel_SerialNumber"), 0, 0);
  serialNumber_ = Named(new QLineEdit(this), "cxTextEdit_SerialNumber");
  serialNumber_->setReadOnly(true);
  grid->addWidget(serialNumber_, 0, 1);
  grid->addWidget(Named(new QLabel(QStringLiteral("Unit ID"), this), "cxLabel_UnitId"), 1, 0);
  unitId_ = Named(new QLineEdit(this), "cxMaskEdit_UnitId");
  // Parented to the edit, so it is freed with it; its pattern is set in FormShow, once N is known.
  unitIdValidator_ = new QRegularExpressionValidator(unitId_);
  unitId_->setValidator(unitIdValidator_);
  grid->addWidget(unitId_, 1, 1);
  maxUnitIdLength_ = Named(new QLabel(this), "cxLabel_MaxUnitIdLength");
  grid->addWidget(maxUnitIdLength_, 1, 2);
  layout->addLayout(grid);

  writtenData_ = Named(new QGroupBox(QStringLiteral("Data to be written to radio"), this), "cxGroupBox1");
  writtenData_->setEnabled(false);
  auto* dataGrid = new QGridLayout(writtenData_);
  startupString_ = Named(new QLineEdit(writtenData_), "cxMaskEdit_StartupString");
  startupString_->setReadOnly(true);
  // Its pattern is likewise set in FormShow, because it depends on N.
  startupStringValidator_ = new QRegularExpressionValidator(startupString_);
  startupString_->setValidator(startupStringValidator_);
  startupStringCheck_ =
      Named(new QCheckBox(QStringLiteral("Startup String"), writtenData_), "cxCheckBox_StartupString");
  dataGrid->addWidget(startupStringCheck_, 0, 0);
  dataGrid->addWidget(startupString_, 0, 1);
  radioIdent_ = Named(new QLineEdit(writtenData_), "edtRadioIdent");
  radioIdent_->setReadOnly(true);
  radioIdentCheck_ = Named(new QCheckBox(QStringLiteral("Selcall Own Ident"), writtenData_), "chkRadioIdent");
  dataGrid->addWidget(radioIdentCheck_, 1, 0);
  dataGrid->addWidget(radioIdent_, 1, 1);

  // P25 unit IDs: built like the rest, never offered.
  p25ConvUnitId_ = Named(new QLineEdit(writtenData_), "cxMaskEdit_P25CUnitId");
  p25TrunkUnitId_ = Named(new QLineEdit(writtenData_), "cxMaskEdit_P25TUnitId");
  QWidget* p25Controls[] = {
      p25ConvUnitId_,
      Named(new QCheckBox(writtenData_), "cxCheckBox_P25CUnitId"),
      Named(new QLabel(QStringLiteral("Conventional Unit ID"), writtenData_), "cxLabel_ConvUnitId"),
      p25TrunkUnitId_,
      Named(new QCheckBox(writtenData_), "cxCheckBox_P25TUnitId"),
      Named(new QLabel(QStringLiteral("Trunked System #1 Unit ID"), writtenData_), "cxLabel_TrunkUnitId"),
  };
  // Six controls in two rows of three: i = 4 goes to row 2 + 4/3 = 3, column 4 % 3 = 1.
  for (int i = 0; i < 6; ++i) {
    dataGrid->addWidget(p25Controls[i], 2 + i / 3, i % 3);
    p25Controls[i]->hide();
  }
  writtenData_->setMinimumHeight(80);
  layout->addWidget(writtenData_);

  helpText_ = Named(new QTextEdit(this), "cxRichEdit_HelpText");
  helpText_->setReadOnly(true);
  helpText_->setMaximumHeight(60);
  layout->addWidget(helpText_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnContinue_ = Named(new QPushButton(QStringLiteral("Continue"), this), "btnContinue");
  btnContinue_->setDefault(true);
  btnCancel_ = Named(new QPushButton(QStringLiteral("Cancel"), this), "btnCancel");
  buttons->addWidget(btnContinue_);
  buttons->addWidget(btnCancel_);
  layout->addLayout(buttons);

  connect(btnContinue_, &QPushButton::clicked, this, [this] {
    if (ValidateUnitId()) done(kModalOk);
  });
  connect(btnCancel_, &QPushButton::clicked, this, [this] { done(kModalCancel); });
  connect(unitId_, &QLineEdit::textChanged, this, &TfrmUnitIdData::cxMaskEdit_UnitIdPropertiesChange);

  // Help follows the focus and the mouse; the help box itself keeps what it shows.
  help_ = new editors::HelpMemo(helpText_, FleetUnitIdHelp(), this);
  help_->WatchAll(this);
}

void TfrmUnitIdData::SetFleetData(const FleetDialogData& data) {
  serialNumber_->setText(FromLatin1(data.serialNumber));
  // The edit's mask is set when shown; the text must be in place before.
  const QSignalBlocker quiet(unitId_);
  unitId_->setText(QString::number(data.unitId));
  startupStringCheck_->setChecked(data.writeStartupString);
  startupStringPrefix_ = data.startupStringPrefix;
  // Keeps N within 1..8, so 0 becomes 1 and 12 becomes 8; this keeps the 11 - N count in
  // FormShow's start-up pattern at 3 or more.
  unitIdDigits_ = std::clamp(data.unitIdDigits, 1, 8);
  selcallOwnIdent_ = data.selcallOwnIdent;
  radioIdentCheck_->setChecked(data.selcallOwnIdent);
  identLength_ = data.identLength;
  identUnitIdDigits_ = data.identUnitIdDigits;
  selcallPrefix_ = data.selcallPrefix;
}

void TfrmUnitIdData::FormShow() {
  help_->Reset();
  // With N = 5 the pattern is \d{0,5}, so an empty field and partial input are accepted while
  // typing.
  unitIdValidator_->setRegularExpression(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(unitIdDigits_)));
  maxUnitIdLength_->setText(QStringLiteral("(Max length is %1 digits)").arg(unitIdDigits_));
  p25ConvUnitId_->clear();
  p25TrunkUnitId_->clear();
  startupString_->clear();
  // The whole start-up string must be at most 11 - N characters from letters, whitespace, digits,
  // '-', '+', '*' and '_', followed by exactly N digits; with N = 5 that is up to 6 such
  // characters and then 5 digits.
  startupStringValidator_->setRegularExpression(QRegularExpression(
      QStringLiteral("[A-Z\\s\\d\\-+*_]{0,%1}[\\d]{%2}").arg(11 - unitIdDigits_).arg(unitIdDigits_)));
  radioIdent_->clear();
  unitId_->setFocus();
  // Validation runs before the ident is built, so a valid ID fills the start-up string and sets
  // Continue's state before the dialog opens.
  ValidateUnitId();
  BuildIdent();
}

int TfrmUnitIdData::ShowModal() {
  FormShow();
  return exec();
}

FleetDialogResult TfrmUnitIdData::GetFleetData() const {
  return {ToLatin1(unitId_->text()), ToLatin1(startupString_->text()), ToLatin1(radioIdent_->text())};
}

void TfrmUnitIdData::BuildIdent() {
  // A negative result becomes 0 before the cast, so it cannot wrap to a large unsigned value.
  const int64_t value = UnitIdValue(ToLatin1(unitId_->text()));
  const image::AniResult ani = image::BuildAniFromUnitId(selcallOwnIdent_, identUnitIdDigits_, identLength_,
                                                         value < 0 ? 0u : static_cast<uint32_t>(value), selcallPrefix_);
  radioIdent_->setText(FromLatin1(ani.text));
  if (ani.unitIdDidNotFit) image::ShowAniDoesNotFitWarning();
}

void TfrmUnitIdData::cxMaskEdit_UnitIdPropertiesChange() {
  BuildIdent();
  ValidateUnitId();
}

bool TfrmUnitIdData::ValidateUnitId() {
  const UnitIdCheck check =
      CheckUnitId(ToLatin1(unitId_->text()), startupStringCheck_->isChecked(), startupStringPrefix_, unitIdDigits_);
  // The message and the result are separate flags, so a failing ID can disable Continue without
  // showing a message.
  if (check.showInvalid) platform::ShowMessage(kUnitIdInvalidText);
  // An invalid ID leaves the start-up string as it was.
  if (check.valid) startupString_->setText(FromLatin1(check.startupString));
  btnContinue_->setEnabled(check.valid);
  return check.valid;
}

// Esc and the window's close return the same kModalCancel code as the Cancel button, rather than
// QDialog's own rejected code.
void TfrmUnitIdData::reject() { done(kModalCancel); }

void TfrmUnitIdData::FocusHelp(QObject* sender) { help_->Enter(sender); }

}  // namespace shell
