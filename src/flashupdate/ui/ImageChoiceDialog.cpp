/*
 * Builds the dialog that asks which of the two firmware images to flash. ImageGroup builds each of
 * the two identical groups, with read-only radio and file version fields, an Update? box and a
 * bold note, and hands the new widgets back through reference parameters. Fill sets texts, enables
 * and ticks from an ImageChoiceDefaults before each exec, and the caller reads the ticks
 * afterwards through UpdateDsPic and UpdateMsm.
 */
#include "flashupdate/ui/ImageChoiceDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"

namespace flashupdate {
namespace {

QLineEdit* VersionEdit(QWidget* parent, const char* name) {
  auto* edit = platform::Named(new QLineEdit(parent), name);
  // Read-only and frameless, the fields read like labels, though their text can still be selected.
  edit->setReadOnly(true);
  edit->setFrame(false);
  return edit;
}

// radio, file and box are output parameters: each is set to the widget created for it, which is
// how the constructor fills its members.
QGroupBox* ImageGroup(QWidget* parent, const char* groupName, const char* title, QLineEdit*& radio,
                      const char* radioName, QLineEdit*& file, const char* fileName, QCheckBox*& box,
                      const char* boxName, const char* labelName, const char* note) {
  auto* group = platform::Named(new QGroupBox(platform::FromLatin1(title), parent), groupName);
  auto* form = new QFormLayout(group);
  radio = VersionEdit(group, radioName);
  file = VersionEdit(group, fileName);
  box = platform::Named(new QCheckBox(group), boxName);
  form->addRow(QStringLiteral("Radio:"), radio);
  form->addRow(QStringLiteral("File:"), file);
  form->addRow(QStringLiteral("Update?"), box);
  auto* label = platform::Named(new QLabel(platform::FromLatin1(note), group), labelName);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  form->addRow(label);
  return group;
}

}  // namespace

TfrmImageChoice::TfrmImageChoice(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmImageChoice"));
  setWindowTitle(QStringLiteral("Which firmware image(s) to flash?"));
  setFont(QFont(QStringLiteral("Arial"), 8));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ImageGroup(this, "gbdsPICImage", "dsPIC Firmware Image", edtdsPICRadioVer_, "edtdsPICRadioVer",
                               edtdsPICFileVer_, "edtdsPICFileVer", chkUpdatedsPIC_, "chkUpdatedsPIC", "Label2",
                               "NOTE: Flash update of dsPIC may take up to a few minutes."));
  layout->addWidget(ImageGroup(this, "gbMSMImage", "MSM Firmware Image", edtMSMRadioVer_, "edtMSMRadioVer",
                               edtMSMFileVer_, "edtMSMFileVer", chkUpdateMSM_, "chkUpdateMSM", "Label1",
                               "NOTE: Flash update of MSM may take up to 30 minutes."));
  auto* buttons = new QHBoxLayout;
  auto* ok = platform::NamedButton(this, "btnOK", "OK");
  auto* cancel = platform::NamedButton(this, "btnCancel", "Cancel");
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  btnOK_ = ok;
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(365, 222);
}

void TfrmImageChoice::Fill(const ImageChoiceDefaults& d) {
  edtdsPICRadioVer_->setText(platform::FromLatin1(d.dsPicRadio));
  edtMSMRadioVer_->setText(platform::FromLatin1(d.msmRadio));
  edtdsPICFileVer_->setText(platform::FromLatin1(d.dsPicFile));
  // Only the file field and the box follow the enable flag; the radio version is shown either way.
  edtdsPICFileVer_->setEnabled(d.dsPicEnabled);
  chkUpdatedsPIC_->setEnabled(d.dsPicEnabled);
  // A disabled box keeps whatever tick it is given. PrepareImageChoice leaves the tick false
  // whenever the image is not valid.
  chkUpdatedsPIC_->setChecked(d.dsPicTicked);
  edtMSMFileVer_->setText(platform::FromLatin1(d.msmFile));
  edtMSMFileVer_->setEnabled(d.msmEnabled);
  chkUpdateMSM_->setEnabled(d.msmEnabled);
  chkUpdateMSM_->setChecked(d.msmTicked);
}

bool TfrmImageChoice::UpdateDsPic() const { return chkUpdatedsPIC_->isChecked(); }
bool TfrmImageChoice::UpdateMsm() const { return chkUpdateMSM_->isChecked(); }

void TfrmImageChoice::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Focus goes to OK after the base handling, so the keyboard acts on OK first.
  btnOK_->setFocus();
}

}  // namespace flashupdate
