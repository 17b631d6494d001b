#pragma once
// "Which firmware image(s) to flash?": the radio's and the file's version of
// each image and a box to tick for each. The updater fills it and reads the
// two boxes.

#include <QDialog>

#include "flashupdate/VersionChecks.h"

class QCheckBox;
class QLineEdit;

namespace flashupdate {

class TfrmImageChoice : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmImageChoice(QWidget* parent = nullptr);
  void Fill(const ImageChoiceDefaults& defaults);
  bool UpdateDsPic() const;
  bool UpdateMsm() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* edtdsPICRadioVer_;
  QLineEdit* edtdsPICFileVer_;
  QCheckBox* chkUpdatedsPIC_;
  QLineEdit* edtMSMRadioVer_;
  QLineEdit* edtMSMFileVer_;
  QCheckBox* chkUpdateMSM_;
  QWidget* btnOK_;
};

}  // namespace flashupdate
