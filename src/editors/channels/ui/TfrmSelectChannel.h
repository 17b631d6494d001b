#pragma once
// Asks which kind of channel to add: analog or group.

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TfrmSelectChannel : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmSelectChannel(QWidget* parent = nullptr);

  // 1 for "Analog", 4 for "Group", 15 (no channel) otherwise.
  int GetChosenChannelType() const;
  // Runs the dialog; however it is shown, it offers its two choices afresh
  // with "Analog" selected.
  int ShowModal();

  QGroupBox* rgChannelType = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;

 public slots:
  void FormShow();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QButtonGroup* items_ = nullptr;
  QRadioButton* analog_ = nullptr;
  QRadioButton* group_ = nullptr;
};
