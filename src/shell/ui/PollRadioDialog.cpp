#include "shell/ui/PollRadioDialog.h"

#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/LongWait.h"

namespace shell {

TfrmPollRadio::TfrmPollRadio(QWidget* parent, Probe probe) : QDialog(parent, Qt::Tool), probe_(std::move(probe)) {
  setObjectName(QStringLiteral("frmPollRadio"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* panel = new QGroupBox(QStringLiteral("Attempting to contact radio..."), this);
  panel->setObjectName(QStringLiteral("Panel1"));
  auto* panelLayout = new QVBoxLayout(panel);
  progress_ = new QProgressBar(panel);
  progress_->setObjectName(QStringLiteral("cxProgressBar1"));
  progress_->setRange(0, 0);  // marquee: no end known
  progress_->setTextVisible(false);
  panelLayout->addWidget(progress_);
  layout->addWidget(panel);
  btnCancel_ = new QPushButton(QStringLiteral("cancel"), this);
  btnCancel_->setObjectName(QStringLiteral("btnCancel"));
  layout->addWidget(btnCancel_, 0, Qt::AlignHCenter);
  connect(btnCancel_, &QPushButton::clicked, this, &TfrmPollRadio::btnCancelClick);

  tmrPoll_ = new QTimer(this);
  tmrPoll_->setObjectName(QStringLiteral("tmrPoll"));
  tmrPoll_->setInterval(kPollIntervalMs);
  connect(tmrPoll_, &QTimer::timeout, this, &TfrmPollRadio::tmrPollTimer);
}

int TfrmPollRadio::ShowModal() {
  progress_->setValue(0);
  tmrPoll_->start();
  const int result = exec();
  tmrPoll_->stop();
  return result;
}

void TfrmPollRadio::tmrPollTimer() {
  // A slow probe must not be entered again from a nested loop.
  if (probing_ || !isVisible() || !probe_) return;
  probing_ = true;
  // A silent radio costs the probe its whole time-out: the dialog keeps
  // painting meanwhile, and a click on cancel acts once the probe is over.
  bool answered = false;
  platform::WaitFor("", [&] { answered = probe_(); });
  probing_ = false;
  if (answered && isVisible()) {
    tmrPoll_->stop();
    done(kModalOk);
  }
}

void TfrmPollRadio::btnCancelClick() {
  tmrPoll_->stop();
  done(kModalCancel);
}

void TfrmPollRadio::reject() { btnCancelClick(); }

}  // namespace shell
