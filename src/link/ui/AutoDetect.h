#pragma once
// "AutoDetect": probes every COM port present, one per timer tick, for a
// radio, and offers to use the first that answers. The caller shows it
// modally and then takes GetChosenPort() when it is not 0.

#include <QDialog>
#include <vector>

#include "link/AutoDetectProbe.h"

class QPlainTextEdit;
class QPushButton;
class QTimer;
class SerialPort;
class TRadio;

class TfrmAutoDetect : public QDialog {
  Q_OBJECT
 public:
  // Probes through the port and radio SetLink names; without them every
  // probe fails as a port not opened.
  explicit TfrmAutoDetect(QWidget* parent = nullptr);
  void SetLink(SerialPort* port, TRadio* radio);
  void SetTimings(const radiolink::AutoDetectTimings& timings) { timings_ = timings; }

  int ListPorts();
  int ProbePort(unsigned portNumber);
  // The port the user accepted, or 0.
  unsigned GetChosenPort() const { return chosenPort_; }

 public slots:
  void TimerAutoDetectTimer();
  void btnCloseClick();

 protected:
  void showEvent(QShowEvent* event) override;
  // Probing stops whenever the dialog goes, however it is closed.
  void hideEvent(QHideEvent* event) override;

 private:
  void FormShow();
  void Log(const std::string& line);
  void Finish();

  SerialPort* port_ = nullptr;
  TRadio* radio_ = nullptr;
  radiolink::AutoDetectTimings timings_;
  std::vector<unsigned> ports_;
  size_t probeIndex_ = 0;
  unsigned chosenPort_ = 0;
  radiolink::ProbeFindings findings_;

  QPlainTextEdit* memo1_ = nullptr;
  QPushButton* btnClose_ = nullptr;
  QTimer* timerAutoDetect_ = nullptr;
};
