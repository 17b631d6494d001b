#pragma once
// The alignment window: widgets over TformAlign. Each user action goes to the
// form's handler, then every widget is set again from its view (signals
// blocked, so setting a widget from code runs nothing twice; where a handler
// must run for a selection made from code, TformAlign runs it itself).

#include <QDialog>
#include <map>
#include <memory>

#include "service/AlignForm.h"
#include "service/AlignModulationWizard.h"

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;

namespace service {

class AlignWindow : public QDialog {
  Q_OBJECT
 public:
  // The window talks to the radio of `session`; `releaseComPort` closes the
  // port when the window closes.
  AlignWindow(radiolink::RadioSession& session, image::EEbuffer& image, const msm::TES_MSMDatabase& database,
              std::function<void()> releaseComPort, QWidget* parent = nullptr);
  ~AlignWindow() override;

  TformAlign& Form() { return *form_; }
  // FormShow, the modal loop, FormClose.
  int ShowModal();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  struct CalControl {
    QLineEdit* edit = nullptr;
    QSpinBox* upDown = nullptr;
    QLabel* label = nullptr;
  };

  void Build();
  QWidget* BuildLeftPanel(QWidget* parent);
  QWidget* BuildPages(QWidget* parent);
  // One page each, on pages_.
  QWidget* BuildFrequencyPage();
  QWidget* BuildTransmitterPage();
  QWidget* BuildReceiverPage();
  QWidget* BuildRssiPage();
  QWidget* BuildSquelchPage();
  CalControl& AddCal(QWidget* page, QGridLayout* grid, int row, int column, int32_t address, const char* caption,
                     const char* editName, const char* upDownName);
  void Refresh();
  void LoadCalibrationControls();
  // The up-down and edit of one calibration value, from the image.
  void ShowCalValue(int32_t address);
  void SyncTimers();
  std::optional<bool> RunWizard(int band, int frequency);

  std::unique_ptr<TformAlign> form_;
  std::unique_ptr<TfrmModulationAlignment> wizard_;
  bool shown_ = false;

  std::map<int32_t, CalControl> cal_;
  QLineEdit* edtChNum_ = nullptr;
  QLabel *lblType_ = nullptr, *lblZone_ = nullptr, *lblName_ = nullptr, *lblRx_ = nullptr, *lblTx_ = nullptr,
         *lblRxOnly_ = nullptr, *lblBusy_ = nullptr, *lblSelectAlignFreq_ = nullptr, *lblOffline_ = nullptr,
         *panelTxRx_ = nullptr;
  QPushButton *btnUp_ = nullptr, *btnDown_ = nullptr, *btnPTT_ = nullptr, *btnCalibrate_ = nullptr,
              *btnModTest_ = nullptr, *btnSetS1_ = nullptr, *btnSetS10_ = nullptr;
  QGroupBox *grpAlignFreq_ = nullptr, *grpNarrowWide_ = nullptr, *grpPowerOutput_ = nullptr;
  QButtonGroup *alignFreq_ = nullptr, *narrowWide_ = nullptr, *powerOutput_ = nullptr, *testTone_ = nullptr;
  std::array<QRadioButton*, 4> alignFreqItems_{};
  std::array<QRadioButton*, 4> powerItems_{};
  std::array<QLabel*, 4> modLabels_{}, pwrAdjLabels_{}, rxLabels_{}, rxColumnLabels_{};
  std::array<QLabel*, 3> powerRowLabels_{};
  QTabWidget* pages_ = nullptr;
  QPlainTextEdit* help_ = nullptr;
  QPlainTextEdit* log_ = nullptr;
  QLineEdit *edtSqlValue_ = nullptr, *editFreqError_ = nullptr, *edtRssi_ = nullptr, *edtNoiseVolts_ = nullptr,
            *edtVolume_ = nullptr;
  QSpinBox* udSqlLevel_ = nullptr;
  QCheckBox *chkRssiPolling_ = nullptr, *chkFreqError_ = nullptr;
  QWidget* rssiGroup_ = nullptr;
  QSlider* tbVolume_ = nullptr;
  QTimer *keyTimer_ = nullptr, *timerRssi_ = nullptr, *timerFreqError_ = nullptr;
};

}  // namespace service
