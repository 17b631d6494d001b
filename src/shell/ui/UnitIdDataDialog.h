#pragma once
// "Fleet Unit ID Data": asked on every Write Radio in fleet mode. The user
// types the radio's unit ID; the dialog shows the start-up string and the
// selcall own ident derived from it, and Continue is offered only while the
// unit ID is valid (see FleetModeWrite.h for the rules).

#include <QDialog>

#include "shell/TransferViews.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRegularExpressionValidator;
class QTextEdit;

namespace editors {
class HelpMemo;
}

namespace shell {

class TfrmUnitIdData : public QDialog, public UnitIdView {
  Q_OBJECT
 public:
  explicit TfrmUnitIdData(QWidget* parent = nullptr);

  // UnitIdView
  void SetFleetData(const FleetDialogData& data) override;
  // FormShow, then the dialog's loop; kModalOk for Continue.
  int ShowModal() override;
  FleetDialogResult GetFleetData() const override;

  // Prepares the controls for showing: masks from N, derived fields emptied,
  // then the unit ID validated and the ident built.
  void FormShow();
  // Fills the help box for the control entered (nothing when it served last).
  void FocusHelp(QObject* sender);

 public slots:
  void cxMaskEdit_UnitIdPropertiesChange();
  bool ValidateUnitId();
  void reject() override;  // Esc and the window's close act as Cancel

 private:
  // Writes the ident for the typed unit ID; warns when it does not fit.
  void BuildIdent();

  QLineEdit* serialNumber_ = nullptr;
  QLineEdit* unitId_ = nullptr;
  QRegularExpressionValidator* unitIdValidator_ = nullptr;
  QLabel* maxUnitIdLength_ = nullptr;
  QGroupBox* writtenData_ = nullptr;
  QLineEdit* startupString_ = nullptr;
  QRegularExpressionValidator* startupStringValidator_ = nullptr;
  QCheckBox* startupStringCheck_ = nullptr;
  QLineEdit* radioIdent_ = nullptr;
  QCheckBox* radioIdentCheck_ = nullptr;
  QLineEdit* p25ConvUnitId_ = nullptr;
  QLineEdit* p25TrunkUnitId_ = nullptr;
  QTextEdit* helpText_ = nullptr;
  QPushButton* btnContinue_ = nullptr;
  QPushButton* btnCancel_ = nullptr;

  std::string startupStringPrefix_;
  bool selcallOwnIdent_ = false;
  std::string selcallPrefix_;
  int identLength_ = 8;
  int identUnitIdDigits_ = 5;
  int unitIdDigits_ = 5;  // N
  editors::HelpMemo* help_ = nullptr;
};

}  // namespace shell
