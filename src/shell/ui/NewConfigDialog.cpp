/*
 * Builds the new-configuration dialog in code: a prompt label, a combo box of model names, a group
 * of type radio buttons whose ids are their indexes, OK and Cancel, and a warning label. Which
 * types a model allows is decided by the free function shell::UpdateTypeChoices. The slot of the
 * same name copies the buttons' checked and enabled state into a TypeChoices, asks that rule for
 * the next state, and writes it back. ShowNewConfigDialog sets the texts, runs the dialog, and
 * passes the checked type to ApplyNewConfigChoice.
 */
#include "shell/ui/NewConfigDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/Latin1.h"
#include "shell/ConfigDocument.h"
#include "shell/NewConfigChoices.h"

namespace shell {

using platform::FromLatin1;

TfrmNewConfig::TfrmNewConfig(QWidget* parent) : QDialog(parent) {
  setObjectName("frmNewConfig");
  auto* layout = new QVBoxLayout(this);
  // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it and it
  // fits whatever texts SetTexts puts in.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  lblSelect_ = new QLabel(this);
  lblSelect_->setObjectName("lblSelect");
  layout->addWidget(lblSelect_);

  auto* modelGroup = new QGroupBox("Model", this);
  auto* modelLayout = new QHBoxLayout(modelGroup);
  cbRadioModel_ = new QComboBox(modelGroup);
  cbRadioModel_->setObjectName("cbRadioModel");
  // Each model's combo index is its position in kNewConfigModelNames, which kNewConfigModelKT30
  // and the type rule rely on.
  for (std::string_view name : kNewConfigModelNames) cbRadioModel_->addItem(FromLatin1(name));
  modelLayout->addWidget(cbRadioModel_);
  layout->addWidget(modelGroup);

  auto* typeGroup = new QGroupBox("Type", this);
  typeGroup->setObjectName("rgRadioType");
  auto* typeLayout = new QVBoxLayout(typeGroup);
  rgRadioType_ = new QButtonGroup(typeGroup);
  for (int i = 0; i < kNewConfigTypeCount; ++i) {
    auto* button = new QRadioButton(FromLatin1(kNewConfigTypeTexts[static_cast<size_t>(i)]), typeGroup);
    button->setObjectName(QString("rgRadioType_%1").arg(i));
    // The id is the index i, so checkedId() and button(i) line up with kNewConfigTypeTexts and
    // with the enabled array of TypeChoices.
    rgRadioType_->addButton(button, i);
    typeLayout->addWidget(button);
  }
  layout->addWidget(typeGroup);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnOK");
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
  cancel->setObjectName("btnCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  lblWarn_ = new QLabel(this);
  lblWarn_->setObjectName("lblWarn");
  layout->addWidget(lblWarn_);

  // Every type enabled, KT30 and its first type selected, then the rule.
  for (QAbstractButton* button : rgRadioType_->buttons()) button->setEnabled(true);
  cbRadioModel_->setCurrentIndex(kNewConfigModelKT30);
  rgRadioType_->button(0)->setChecked(true);
  // The rule is run once by hand so the starting state already obeys it.
  UpdateTypeChoices();
  // Connected only after setCurrentIndex, so that call raises no signal and the rule does not run
  // twice.
  connect(cbRadioModel_, &QComboBox::currentIndexChanged, this, &TfrmNewConfig::UpdateTypeChoices);
}

void TfrmNewConfig::SetTexts(const std::string& caption, const std::string& prompt, const std::string& warning) {
  setWindowTitle(FromLatin1(caption));
  lblSelect_->setText(FromLatin1(prompt));
  lblWarn_->setText(FromLatin1(warning));
}

// QButtonGroup::checkedId() gives -1 while no button is checked.
int TfrmNewConfig::SelectedType() const { return rgRadioType_->checkedId(); }

void TfrmNewConfig::UpdateTypeChoices() {
  TypeChoices current;
  current.selected = SelectedType();
  for (int i = 0; i < kNewConfigTypeCount; ++i)
    current.enabled[static_cast<size_t>(i)] = rgRadioType_->button(i)->isEnabled();
  const TypeChoices next = shell::UpdateTypeChoices(cbRadioModel_->currentIndex(), current);
  for (int i = 0; i < kNewConfigTypeCount; ++i) {
    QAbstractButton* button = rgRadioType_->button(i);
    button->setEnabled(next.enabled[static_cast<size_t>(i)]);
  }
  // A -1 from the rule leaves the current check as it is, and a selection equal to the current one
  // is not checked again.
  if (next.selected >= 0 && next.selected != current.selected) rgRadioType_->button(next.selected)->setChecked(true);
}

bool ShowNewConfigDialog(TfrmNewConfig& dialog, ConfigDocument& document, const std::string& caption,
                         const std::string& prompt, const std::string& warning, const std::string& templateFolder) {
  dialog.SetTexts(caption, prompt, warning);
  // Cancel, Escape or the close box return here before ApplyNewConfigChoice, so the document is
  // not changed; the texts stay set until the next call.
  if (dialog.exec() != QDialog::Accepted) return false;
  return ApplyNewConfigChoice(document, dialog.SelectedType(), templateFolder);
}

}  // namespace shell
