#pragma once
// The analog channel editor window: made once at start-up and shown for
// every analog channel added or edited in the zones and channels editor.
// What it decides lives in AnalogChannelEdit; the window shows the model's
// controls and hands every user action to it.

#include <QDialog>

#include "editors/channels/AnalogChannelEdit.h"
#include "editors/channels/ChannelDialogFields.h"

class QBoxLayout;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace editors {
class ChannelNameEdit;
class ControlBinder;
class HelpMemo;
}  // namespace editors

class TfrmEditAnalogChannel : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmEditAnalogChannel(QWidget* parent = nullptr);

  // The caller prepares the model (ids, zones flag, record, caption, long
  // names), then shows the window for the configured radio.
  editors::AnalogChannelEdit& Model() { return model_; }
  int ShowModal(const editors::AnalogRadio& radio);

 public slots:
  void FormShow();
  void OKBtnClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildNameRows(QGridLayout* top);
  // The frequency edit, its arrows and the subtone list of one side ("Tx", "Rx").
  void BuildFrequencyRows(QGroupBox* box, QGridLayout* grid, const char* side);
  void BuildTransmitOptions(QBoxLayout* sides);
  void BuildReceiveOptions(QBoxLayout* sides);
  void BuildGeneralOptions(QBoxLayout* layout);
  void BuildHelpAndButtons(QBoxLayout* layout);
  void ConnectRules();
  // Runs a rule of the model that is not a control's value, then shows
  // what it made of the controls.
  template <typename Rule>
  void Apply(Rule rule);
  QToolButton* AddArrow(QWidget* parent, const char* name, const char* text);

  editors::AnalogChannelEdit model_;
  editors::AnalogChannelFields fields_{model_, model_.Controls(), editors::AnalogChannelFieldTable()};
  editors::AnalogRadio radio_;

  QComboBox* cbChannelID = nullptr;
  QLineEdit* edtChannelName = nullptr;
  QComboBox* cbZoneSelect = nullptr;
  QLineEdit* edtChGrpId = nullptr;
  QLineEdit* editTxFreq = nullptr;
  QLineEdit* editRxFreq = nullptr;
  QComboBox* cmbRxSubtone = nullptr;
  QComboBox* cbTxPower = nullptr;
  QComboBox* cbLoPower = nullptr;
  QPlainTextEdit* HelpText = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  editors::ChannelNameEdit* nameEdit_ = nullptr;
  editors::HelpMemo* help_ = nullptr;
  editors::ControlBinder* binder_ = nullptr;
};
