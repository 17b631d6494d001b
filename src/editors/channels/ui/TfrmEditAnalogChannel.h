#pragma once
// The analog channel editor window: made once at start-up and shown for
// every analog channel added or edited in the zones and channels editor.
// What it decides lives in AnalogChannelEdit; the window shows the model's
// controls and hands every user action to it.

#include <QDialog>

#include "editors/channels/AnalogChannelEdit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace editors {
class ChannelNameEdit;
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
  void ToModel();
  void FromModel();
  QToolButton* AddArrow(QWidget* parent, const char* name, const char* text);

  editors::AnalogChannelEdit model_;
  editors::AnalogRadio radio_;
  bool loading_ = false;

  QComboBox* cbChannelID = nullptr;
  QLineEdit* edtChannelName = nullptr;
  QComboBox* cbZoneSelect = nullptr;
  QLineEdit* edtChGrpId = nullptr;
  QLineEdit* editTxFreq = nullptr;
  QLineEdit* editRxFreq = nullptr;
  QWidget* udTxFreq = nullptr;
  QWidget* udRxFreq = nullptr;
  QComboBox* cmbTxSubtone = nullptr;
  QComboBox* cmbRxSubtone = nullptr;
  QComboBox* cbTxPower = nullptr;
  QComboBox* cbLoPower = nullptr;
  QCheckBox* chkBlEnabled = nullptr;
  QCheckBox* chkTaEnabled = nullptr;
  QCheckBox* chkTaState = nullptr;
  QCheckBox* chkQuietMem = nullptr;
  QCheckBox* chkSqlSwEn = nullptr;
  QCheckBox* chkNarrowBand = nullptr;
  QCheckBox* chkAddToZoneScan = nullptr;
  QCheckBox* chkRxOnly = nullptr;
  QCheckBox* chkChannelHidden = nullptr;
  QComboBox* cbSelcall = nullptr;
  QPlainTextEdit* HelpText = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  editors::ChannelNameEdit* nameEdit_ = nullptr;
  editors::HelpMemo* help_ = nullptr;
};
