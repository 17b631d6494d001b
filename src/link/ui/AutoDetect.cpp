/*
 * Searches the COM ports for a radio, one port per timer tick, and logs each step in the memo.
 * Each show closes the link's port, lists the ports and starts the 50 ms timer. Each tick probes
 * the next port through the port and radio set by SetLink, filling findings_. When a radio
 * answers, the timer stops and the user is asked whether to use that port: yes stores it in
 * chosenPort_, no resumes the search. Running out of ports, hiding the dialog or pressing the
 * button also stops the timer.
 */
#include "link/ui/AutoDetect.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "link/Radio.h"
#include "link/SerialPort.h"
#include "platform/ComPorts.h"
#include "platform/Dialogs.h"
#include "platform/ui/Latin1.h"

TfrmAutoDetect::TfrmAutoDetect(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAutoDetect");
  setWindowTitle("AutoDetect");

  auto* panel1 = new QWidget(this);
  panel1->setObjectName("Panel1");
  memo1_ = new QPlainTextEdit(panel1);
  memo1_->setObjectName("Memo1");
  memo1_->setReadOnly(true);
  auto* panelLayout = new QVBoxLayout(panel1);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addWidget(memo1_);

  btnClose_ = new QPushButton("Cancel", this);
  btnClose_->setObjectName("btnClose");
  connect(btnClose_, &QPushButton::clicked, this, &TfrmAutoDetect::btnCloseClick);

  timerAutoDetect_ = new QTimer(this);
  timerAutoDetect_->setObjectName("TimerAutoDetect");
  timerAutoDetect_->setInterval(50);
  connect(timerAutoDetect_, &QTimer::timeout, this, &TfrmAutoDetect::TimerAutoDetectTimer);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnClose_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel1);
  layout->addLayout(buttons);
  resize(420, 320);
}

void TfrmAutoDetect::SetLink(SerialPort* port, TRadio* radio) {
  port_ = port;
  radio_ = radio;
}

int TfrmAutoDetect::ListPorts() {
  ports_ = platform::ListComPorts();
  return static_cast<int>(ports_.size());
}

int TfrmAutoDetect::ProbePort(unsigned portNumber) {
  // Without a link the port is reported as not opened, so the search logs it and moves on to the
  // next port.
  if (port_ == nullptr || radio_ == nullptr) return radiolink::kProbePortNotOpened;
  return radiolink::ProbePort(*port_, *radio_, portNumber, findings_, timings_);
}

void TfrmAutoDetect::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TfrmAutoDetect::hideEvent(QHideEvent* event) {
  // Stopping the timer on hide keeps ticks from probing ports once the dialog is gone.
  timerAutoDetect_->stop();
  QDialog::hideEvent(event);
}

void TfrmAutoDetect::FormShow() {
  btnClose_->setText("Cancel");
  btnClose_->setFocus();
  if (port_ != nullptr) port_->Close();
  probeIndex_ = 0;
  memo1_->clear();
  // A choice of an earlier use is never reported again.
  chosenPort_ = 0;
  if (ListPorts() > 0) {
    findings_ = radiolink::ProbeFindings{};
    timerAutoDetect_->setInterval(50);
    timerAutoDetect_->start();
  } else {
    Log(radiolink::kNoPortsLogLine);
  }
}

void TfrmAutoDetect::Log(const std::string& line) { memo1_->appendPlainText(platform::FromLatin1(line)); }

void TfrmAutoDetect::Finish() {
  btnClose_->setText("Close");
  btnClose_->setFocus();
}

void TfrmAutoDetect::TimerAutoDetectTimer() {
  Log(radiolink::kLogRule);
  if (probeIndex_ >= ports_.size()) {
    chosenPort_ = 0;
    timerAutoDetect_->stop();
    for (const std::string& line : radiolink::RadioNotFoundLogLines()) Log(line);
    Finish();
    return;
  }
  const unsigned portNumber = ports_[probeIndex_];
  Log("Checking COM" + std::to_string(portNumber));
  // ProbePort runs on this thread and holds up the event loop until it returns, so the window is
  // repainted first to show the Checking line during the probe.
  repaint();
  switch (ProbePort(portNumber)) {
    case radiolink::kProbeNoRadio:
      Log(radiolink::kNoRadioAnswerLogLine);
      break;
    case radiolink::kProbePortNotOpened:
      Log(radiolink::kPortNotOpenedLogLine);
      break;
    // Every result other than the two handled above counts as a found radio.
    default: {
      // The timer is stopped before the modal question, so no tick starts another probe while the
      // question's event loop runs.
      timerAutoDetect_->stop();
      for (const std::string& line : radiolink::RadioFoundLogLines(findings_)) Log(line);
      const platform::DialogResult answer =
          platform::ShowMessage(radiolink::ConnectQuestion(findings_, portNumber), radiolink::kAutoDetectCaption,
                                platform::DialogIcon::Question, platform::kButtonYes | platform::kButtonNo);
      if (answer == platform::DialogResult::Yes) {
        Log(radiolink::kLogRule);
        Log("Using COM" + std::to_string(portNumber));
        Log(radiolink::kLogRule);
        chosenPort_ = portNumber;
        Finish();
        return;
      }
      // The dialog may have been closed while the question was open.
      if (isVisible()) timerAutoDetect_->start();
      break;
    }
  }
  // This is reached after a failed probe or a declined radio, so the next tick tries the next
  // port; an accepted port returns earlier and leaves the index on it.
  ++probeIndex_;
}

void TfrmAutoDetect::btnCloseClick() {
  timerAutoDetect_->stop();
  // Both Cancel and Close accept the dialog; chosenPort_ stays 0 unless a port was confirmed.
  accept();
}
