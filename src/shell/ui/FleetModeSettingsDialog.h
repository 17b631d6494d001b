#pragma once
// "Fleet Mode Settings": edits the settings of fleet mode, in which every
// radio write asks for a unit ID and builds the radio's selcall own ident and
// start-up string from it. The dialog keeps no settings: the main window
// hands them in, shows it, and takes them back after OK.

#include <QDialog>

#include "shell/FleetModeRules.h"

class QCheckBox;
class QLineEdit;
class QRegularExpressionValidator;
class QSpinBox;
class QTextEdit;

namespace editors {
class HelpMemo;
}

namespace shell {

class TfrmFleetModeSettings : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmFleetModeSettings(QWidget* parent = nullptr);

  // Fills the controls; a digit count above 10 shows as 5. The P25 unit-ID
  // flags are not shown.
  void SetSettings(const FleetModeSettings& settings);
  // The controls' values; the P25 unit-ID flags are always false.
  FleetModeSettings GetSettings() const;

  // Fills the help box for the control entered (nothing when it served last).
  void FocusHelp(QObject* sender);

 public slots:
  void cxSpinEdit_NumUnitIdDigitsPropertiesChange();
  void cxMaskEdit_StartupStringPrefixPropertiesChange();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetStartupPrefixMask(int digits);
  void UpdateSample();
  // The key filters; true when the key was dealt with here.
  bool StartupStringPrefixKeyPress(QObject* edit, QEvent* event);
  bool SelcallPrefixKeyPress(QObject* edit, QEvent* event);

  QCheckBox* enableFleetMode_ = nullptr;
  QSpinBox* numUnitIdDigits_ = nullptr;
  QLineEdit* selcallPrefix_ = nullptr;
  QCheckBox* selcallId_ = nullptr;
  QLineEdit* startupStringPrefix_ = nullptr;
  QCheckBox* startupString_ = nullptr;
  QLineEdit* startupStringSample_ = nullptr;
  QCheckBox* convUnitId_ = nullptr;
  QCheckBox* trunkedUnitId_ = nullptr;
  QTextEdit* helpText_ = nullptr;
  QRegularExpressionValidator* startupPrefixValidator_ = nullptr;
  editors::HelpMemo* help_ = nullptr;
};

}  // namespace shell
