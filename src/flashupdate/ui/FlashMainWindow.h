#pragma once
// KT70Flash's main window, TfrmKT7719FU. It owns the program's objects (the
// serial port, the dsPIC memory image, the bootloader client, the radio
// commands and the updater), binds the Start and cancel buttons to the
// updater and shows what the updater reports. Calls from the update worker
// are carried out on the GUI thread, in the order they were made.

#include <QMainWindow>
#include <memory>

#include "flashupdate/FlashMem.h"
#include "flashupdate/FlashProg.h"
#include "flashupdate/FlashToolSettings.h"
#include "flashupdate/FlashUpdater.h"
#include "flashupdate/UpdateView.h"
#include "link/AppLayer.h"
#include "link/Radio.h"
#include "link/SerialPort.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;
class TfrmPorts;
class TbyteMonitorForm;
class TzylIIPacketMonitorForm;

namespace flashupdate {

class TfrmAboutKT7719FU;
class TfrmMemoryBuffer;
class TfrmPacketMonitor;
class TfrmImageChoice;

class TfrmKT7719FU : public QMainWindow, public UpdateView {
  Q_OBJECT

 public:
  explicit TfrmKT7719FU(const FlashCommandLine& commandLine, QWidget* parent = nullptr);
  ~TfrmKT7719FU() override;

  FlashUpdater& Updater() { return *updater_; }
  FlashProg& Prog() { return *prog_; }
  TRadio& Radio() { return *radio_; }
  TES_AppLayer& AppLayer() { return *appLayer_; }
  TfrmImageChoice& ImageChoice() { return *choice_; }
  TfrmPorts& PortsDialog() { return *frmPorts_; }
  TfrmAboutKT7719FU& AboutBox() { return *about_; }
  TfrmMemoryBuffer& MemoryBuffer() { return *memoryBuffer_; }
  TbyteMonitorForm& ByteMonitor() { return *byteMonitor_; }
  TfrmPacketMonitor& PacketMonitor() { return *packetMonitor_; }
  // One tick of the elapsed-time timer.
  void elapsedTimerTimer();

  // UpdateView.
  void AppendLog(const std::string& line) override;
  void ClearLog() override;
  void SetLogRed(bool red) override;
  void SetCaption(const std::string& text) override;
  void SetProgressRange(int minimum, int maximum) override;
  void SetProgress(int position) override;
  void StepProgress() override;
  void ApplyControls(const ControlEnables& enables) override;
  void SetStatusPanel(int panel, const std::string& text) override;
  void SetElapsedTimer(bool running) override;
  void ShowFailures(const std::string& text) override;
  void ShowWarning(const std::string& text, const std::string& caption) override;

 public slots:
  void btnGoClick();
  void btnCancel2Click();
  void btnChoiceClick();
  void mnuFileOpenClick();
  void mnuSetupSerialPortClick();
  void Checkradiofirmware1Click();
  void Checkfilefirmware1Click();
  void About1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Runs `work` on the GUI thread: now when called there, else queued.
  void OnGuiThread(std::function<void()> work);
  void BuildControls();
  void BuildMenus();

  const FlashCommandLine commandLine_;
  std::unique_ptr<SerialPort> port_;
  std::unique_ptr<FlashMem> memory_;
  std::unique_ptr<FlashProg> prog_;
  std::unique_ptr<TRadio> radio_;
  std::unique_ptr<TES_AppLayer> appLayer_;
  std::unique_ptr<platform::MessageTarget> msmNotify_;
  std::unique_ptr<platform::MessageTarget> flashProgNotify_;
  std::unique_ptr<FlashUpdater> updater_;
  TfrmImageChoice* choice_ = nullptr;
  TfrmPorts* frmPorts_ = nullptr;
  TfrmAboutKT7719FU* about_ = nullptr;
  TfrmMemoryBuffer* memoryBuffer_ = nullptr;
  TbyteMonitorForm* byteMonitor_ = nullptr;
  TfrmPacketMonitor* packetMonitor_ = nullptr;
  TzylIIPacketMonitorForm* zylIIMonitor_ = nullptr;
  QTimer* elapsedTimer_ = nullptr;
  int elapsedSeconds_ = 0;
  bool shown_ = false;
  bool closed_ = false;
  bool logRed_ = false;

  QPushButton* btnGo_ = nullptr;
  QPushButton* btnCancel2_ = nullptr;
  QPushButton* btnConnect_ = nullptr;
  QPushButton* btnReset2_ = nullptr;
  QLabel* pnlCurrentState_ = nullptr;
  QTextEdit* mmoInfo_ = nullptr;
  QProgressBar* pbProgress_ = nullptr;
  QLabel* panels_[6] = {};
  QAction* mnuFileOpen_ = nullptr;
  QAction* checkRadioFirmware_ = nullptr;
  QAction* mnuSetupSerialPort_ = nullptr;
  QAction* verbose_ = nullptr;
  QMenu* flashMenu_ = nullptr;
  QMenu* debugMenu_ = nullptr;
};

}  // namespace flashupdate
