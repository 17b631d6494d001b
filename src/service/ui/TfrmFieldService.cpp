#include "service/ui/TfrmFieldService.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editors/common/ui/HelpMemo.h"
#include "platform/ui/NamedWidget.h"

namespace service {

namespace {

// One group: the label, a read-only four-digit field stepped by its up-down,
// and the unit.
QSpinBox* AddDeviationGroup(QWidget* page, QVBoxLayout* layout, const char* box, const char* title, const char* label,
                            const char* field, const char* upDown, const DeviationLimit& limit,
                            editors::HelpMemo& help) {
  auto* group = platform::Named(new QGroupBox(platform::FromLatin1(title), page), box);
  auto* row = new QHBoxLayout(group);
  auto* caption = platform::Named(new QLabel(QStringLiteral("Maximum Audio Transmit Deviation"), group), label);
  auto* spin = platform::Named(new QSpinBox(group), upDown);
  spin->setRange(limit.minimum, limit.maximum);
  spin->setSingleStep(limit.step);
  spin->setValue(limit.defaultValue);
  QLineEdit* edit = spin->findChild<QLineEdit*>();
  platform::Named(edit, field);
  edit->setReadOnly(true);
  edit->setMaxLength(4);
  row->addWidget(caption);
  row->addWidget(spin);
  row->addWidget(new QLabel(QStringLiteral("Hz"), group));
  layout->addWidget(group);
  for (QWidget* control : {static_cast<QWidget*>(caption), static_cast<QWidget*>(spin), static_cast<QWidget*>(edit)})
    help.Watch(control);
  return spin;
}

}  // namespace

TfrmFieldService::TfrmFieldService(image::EEbuffer& image, QWidget* parent) : QDialog(parent), limits_(image) {
  setObjectName(QStringLiteral("frmFieldService"));
  setWindowTitle(QStringLiteral("Field Service"));
  auto* layout = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  auto* tabAnalog = platform::Named(new QWidget(tabs), "tabAnalog");
  tabs->addTab(tabAnalog, QStringLiteral("Analog"));
  auto* pageLayout = new QVBoxLayout(tabAnalog);
  mmoHelp_ = platform::Named(new QPlainTextEdit(this), "mmoHelp");
  mmoHelp_->setReadOnly(true);
  help_ = new editors::HelpMemo(mmoHelp_, FieldServiceHelp(), this);
  udNBTxDeviation_ = AddDeviationGroup(tabAnalog, pageLayout, "bxNB", "Narrow Band", "lblNBTxDeviation",
                                       "edtNBTxDeviation", "udNBTxDeviation", kNarrowBandLimit, *help_);
  udWBTxDeviation_ = AddDeviationGroup(tabAnalog, pageLayout, "bxWB", "Wide Band", "lblWBTxDeviation",
                                       "edtWBTxDeviation", "udWBTxDeviation", kWideBandLimit, *help_);
  layout->addWidget(tabs);
  layout->addWidget(mmoHelp_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* btnOK = platform::NamedButton(this, "btnOK", "OK");
  auto* btnCancel = platform::NamedButton(this, "btnCancel", "Cancel");
  btnOK->setDefault(true);  // Enter in a number field stores, as in the other dialogs
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, &TfrmFieldService::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmFieldService::btnCancelClick);
}

TfrmFieldService::~TfrmFieldService() = default;

int TfrmFieldService::ShowModal() {
  FormShow();
  return exec();
}

void TfrmFieldService::FormShow() {
  changed_ = false;
  mmoHelp_->clear();
  limits_.Load();
  udNBTxDeviation_->setValue(limits_.NarrowBand());
  udWBTxDeviation_->setValue(limits_.WideBand());
}

void TfrmFieldService::btnOKClick() {
  limits_.SetNarrowBand(udNBTxDeviation_->value());
  limits_.SetWideBand(udWBTxDeviation_->value());
  bool changed = false;
  if (!limits_.Ok(changed)) return;
  changed_ = changed;
  accept();
}

void TfrmFieldService::btnCancelClick() { reject(); }

}  // namespace service
