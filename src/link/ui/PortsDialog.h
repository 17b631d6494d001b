#pragma once
// "Configure serial port": picks one of the COM ports present and the
// highest rate for transfers. The caller sets ComPort and MaxBdRate, shows
// the dialog modally and, after OK, takes both back. COM numbers are this
// program's own names for the serial devices, so each entry also shows the
// device it leads to: two adapters are told apart by their devices. Each
// program shows the dialog with its own profile (rates and note).

#include <QDialog>
#include <vector>

#include "link/PortsDialogRules.h"

class QComboBox;
class QLabel;
class QPushButton;

class TfrmPorts : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmPorts(QWidget* parent = nullptr,
                     const radiolink::PortsDialogProfile& profile = radiolink::RadioLinkPortsProfile());

  int ComPort = 1;
  int MaxBdRate = 0;

  // Lists the COM ports whose devices exist, ascending; answers the count.
  int ListPorts();
  const std::vector<unsigned>& Ports() const { return ports_; }

 public slots:
  void btnOKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();

  // Shows the device behind the selected COM number.
  void ShowSelectedDevice();

  const radiolink::PortsDialogProfile profile_;
  std::vector<unsigned> ports_;
  QComboBox* cbPort_ = nullptr;
  QLabel* lblPortDevice_ = nullptr;
  QComboBox* cbBaud_ = nullptr;
  QLabel* lblVOKMaxWarning_ = nullptr;
  QPushButton* btnOK_ = nullptr;
};
