#pragma once
// "Attempting to contact radio...": probes the radio once a second until it
// answers (the dialog closes with kModalOk) or the user presses "cancel"
// (kModalCancel). The probe is handed in, so the dialog knows nothing of the
// radio; the transfer engine gives one that asks the radio for its version.

#include <QDialog>
#include <functional>

#include "shell/TransferViews.h"

class QProgressBar;
class QPushButton;
class QTimer;

namespace shell {

class TfrmPollRadio : public QDialog, public PollRadioView {
  Q_OBJECT
 public:
  using Probe = std::function<bool()>;
  static constexpr int kPollIntervalMs = 1000;

  explicit TfrmPollRadio(QWidget* parent = nullptr, Probe probe = {});

  // Starts the timer and runs the dialog's loop; stops the timer on close.
  int ShowModal() override;

 public slots:
  void tmrPollTimer();
  void btnCancelClick();
  void reject() override;  // Esc and the window's close act as "cancel"

 private:
  QProgressBar* progress_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
  QTimer* tmrPoll_ = nullptr;
  Probe probe_;
  bool probing_ = false;
};

}  // namespace shell
