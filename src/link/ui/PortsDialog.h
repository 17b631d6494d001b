#pragma once
// "Configure serial port": picks one of the COM ports present and the
// highest rate for transfers. The caller sets ComPort and MaxBdRate, shows
// the dialog modally and, after OK, takes both back.

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

class TfrmPorts : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmPorts(QWidget* parent = nullptr);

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

  std::vector<unsigned> ports_;
  QComboBox* cbPort_ = nullptr;
  QComboBox* cbBaud_ = nullptr;
  QLabel* lblVOKMaxWarning_ = nullptr;
  QPushButton* btnOK_ = nullptr;
};
