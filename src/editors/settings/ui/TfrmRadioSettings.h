#pragma once
// "Radio Settings": the modal editor of the radio-wide settings. Every
// control is built from the rows of RadioSettingsWindowRows and bound to a
// RadioSettingsModel, which decides what each shows, which are enabled and
// what OK stores; the window adds the handlers that open other windows, jump
// between pages, poll the radio's noise and keep the NAC fields in step.
//
// The main window makes it once and, for its editor command, calls
//   if (editor->ShowModal(context, services) == QDialog::Accepted) ...
// with the context and services it fills from its own objects.

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "editors/settings/RadioSettingsModel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace editors {
class ControlBinder;
class HelpMemo;
class KeyFilterValidator;
}  // namespace editors

// What the editor needs of other windows and of the radio, handed in because
// editors do not know the shell.
struct RadioSettingsServices {
  // Shows the block diagram of the receive tap-out (1) or transmit tap-in (2).
  std::function<void(int kind)> showBlockDiagram;
  // Shows the auxiliary connector's IO levels.
  std::function<void()> showIoLevels;
  // Reads the radio's noise volts (ADC channel 5); nullopt when it fails.
  std::function<std::optional<int>()> readNoise;
};

class TfrmRadioSettings : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmRadioSettings(QWidget* parent = nullptr);
  ~TfrmRadioSettings() override;

  // Loads everything from the image and runs the window modally. The
  // answer is QDialog::Accepted when OK stored the settings.
  int ShowModal(const editors::RadioSettingsContext& context, const RadioSettingsServices& services = {});

  // The model of the current or last showing (null before the first).
  editors::RadioSettingsModel* Model() const { return model_.get(); }
  // After an accepted showing: whether it stored imported user storage.
  bool StoredImportedUserStorage() const { return model_ && model_->StoredImportedUserStorage(); }
  bool RedirectRequested() const { return redirectRequested_; }
  bool NoisePolling() const;

  // Fills the help box for the control entered or pointed at (nothing when
  // it was served last); the window's event filter calls it for every
  // control named in the help.
  void FocusHelp(QObject* sender);

  // What ShowModal does before the window runs: a new model for the
  // context, loaded from the image, and every control shown from it.
  void Load(const editors::RadioSettingsContext& context, const RadioSettingsServices& services = {});

 public slots:
  void btnOKClick();
  void chkAdcPollingClick();
  void Timer1Timer();
  void btnImportUSFileClick();
  void pcRadioSettingsChange();
  void btnRxTapOutDiagramClick();
  void btnTxTapInDiagramClick();
  void btnIOInfoClick();
  void lblLinkEmergOptionsClick();
  void lblLinkAnalogEmergClick();
  void lblRedirectClick();
  void btnBuildATInitStringClick();
  void btnValidateATStringClick();
  void edtATtxNACHexChange();
  void edtATrxNACHexChange();

 protected:
  void done(int result) override;

 private:
  class ModelHandle;
  void BuildPages();
  void BuildAuxConnectorExtras(QWidget* page);
  void BuildGeneralOptionsExtras(QWidget* page);
  void BuildSelcallPage(QWidget* page);
  void BuildSquelchExtras(QWidget* page);
  void BuildUserStoragePage(QWidget* page);
  void BuildEmergencyExtras(QWidget* page);
  void BuildWirelessPage(QWidget* page);
  void BuildAtExtras(QWidget* page);
  void BuildEdiHostPage(QWidget* page);
  void BuildSelcallAlarmExtras(QWidget* page);
  void BuildSelcallGeneralExtras(QWidget* page);
  void FormShow();
  void InstallKeyFilters();
  void FormCreate();
  void FillLists();
  // What the binder does not show: memos, NAC hex fields, ident lengths.
  void RefreshExtras();
  void AfterEdit(const QString& control);
  void StartNoisePolling();
  void StopNoisePolling();
  void ShowUserStorage();
  void ShowPage(const char* sheet, const char* selcallSheet = nullptr);
  QWidget* Page(const char* name) const;
  void NacHexEdited(QLineEdit* hex, const char* decimalField);

  std::unique_ptr<editors::RadioSettingsModel> model_;
  std::unique_ptr<ModelHandle> handle_;
  RadioSettingsServices services_;
  bool redirectRequested_ = false;
  bool pollingOn_ = false;
  bool reading_ = false;  // a tick is reading the radio

  QTabWidget* pcRadioSettings = nullptr;
  QWidget* hiddenSheets_ = nullptr;  // holds the sheets that have no tab
  QTabWidget* pcSelcallConfig = nullptr;
  QPlainTextEdit* mmoHelp = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  QTimer* Timer1 = nullptr;
  QCheckBox* chkAdcPolling = nullptr;
  QLineEdit* editNoiseVolts = nullptr;
  QPlainTextEdit* mmoUserStorageData = nullptr;
  QPlainTextEdit* mmoUserStorageASCII = nullptr;
  QLineEdit* edtATtxNACHex = nullptr;
  QLineEdit* edtATrxNACHex = nullptr;
  QLabel* lblAlarmOnTime = nullptr;
  QLabel* lblAlarmOffTime = nullptr;
  editors::ControlBinder* binder_ = nullptr;
  editors::HelpMemo* help_ = nullptr;
  std::vector<editors::KeyFilterValidator*> identValidators_;
};
