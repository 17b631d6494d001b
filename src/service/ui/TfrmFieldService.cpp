/*
 * Builds the Field Service dialog: an Analog tab with narrow- and wide-band deviation groups, a
 * shared help memo, and OK and Cancel buttons. Each group's spin box holds its own DeviationLimit
 * and corrects typed values with SettleDeviation. ShowModal loads FieldServiceLimits into the spin
 * boxes before the modal loop. OK writes both values back and accepts only when limits_.Ok agrees,
 * keeping whether the image changed.
 */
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

// A four-digit field that takes what is typed as well as what its arrows
// give: a value off the range or between steps is settled as the arrows
// would have it when the field is left or Enter is pressed.
class DeviationSpinBox : public QSpinBox {
 public:
  DeviationSpinBox(const DeviationLimit& limit, QWidget* parent) : QSpinBox(parent), limit_(limit) {
    setRange(limit.minimum, limit.maximum);
    setSingleStep(limit.step);
    setValue(limit.defaultValue);
  }

 protected:
  // An empty text is Intermediate so the field can be cleared while typing. Anything other than
  // one to four digits is refused outright. A number counts as Acceptable only when
  // SettleDeviation returns it unchanged; otherwise it is Intermediate, and fixup corrects it when
  // the field is left.
  QValidator::State validate(QString& text, int&) const override {
    if (text.isEmpty()) return QValidator::Intermediate;
    bool digits = text.size() <= 4;
    for (QChar c : text) digits = digits && c.isDigit();
    if (!digits) return QValidator::Invalid;
    const int typed = text.toInt();
    return SettleDeviation(limit_, typed) == typed ? QValidator::Acceptable : QValidator::Intermediate;
  }
  // Text that does not parse as a number is replaced by the spin box's current value.
  void fixup(QString& text) const override {
    bool ok = false;
    const int typed = text.toInt(&ok);
    text = QString::number(ok ? SettleDeviation(limit_, typed) : value());
  }

 private:
  DeviationLimit limit_;
};

// One group: the label, a four-digit field stepped by its up-down, and the
// unit.
QSpinBox* AddDeviationGroup(QWidget* page, QVBoxLayout* layout, const char* box, const char* title, const char* label,
                            const char* field, const char* upDown, const DeviationLimit& limit,
                            editors::HelpMemo& help) {
  auto* group = platform::Named(new QGroupBox(platform::FromLatin1(title), page), box);
  auto* row = new QHBoxLayout(group);
  auto* caption = platform::Named(new QLabel(QStringLiteral("Maximum Audio Transmit Deviation"), group), label);
  auto* spin = platform::Named(new DeviationSpinBox(limit, group), upDown);
  // The spin box's inner line edit carries the field's object name, and its maximum length stops a
  // fifth digit being typed.
  QLineEdit* edit = spin->findChild<QLineEdit*>();
  platform::Named(edit, field);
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
  // The memo is parented to the dialog rather than the tab, so it sits below the tabs and serves
  // both groups.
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

// changed_ is cleared so Changed reports only this showing. The values are loaded before they are
// set, and QSpinBox::setValue clamps anything outside the limit's range.
void TfrmFieldService::FormShow() {
  changed_ = false;
  mmoHelp_->clear();
  limits_.Load();
  udNBTxDeviation_->setValue(limits_.NarrowBand());
  udWBTxDeviation_->setValue(limits_.WideBand());
}

// Both values reach limits_ before Ok is asked. When Ok refuses, the dialog stays open and
// changed_ keeps its previous value.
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
