#pragma once
// Asks for a channel number out of a given set (where a pasted channel goes).

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

class TfrmChSelect : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmChSelect(QWidget* parent = nullptr);

  // Each channel index shows as its channel number (index + 1), in the given
  // order; the first item is selected.
  void FillChannelNumbers(const std::vector<int>& channelIndexes);
  void SelectChannelItem(int item);
  // The item index OK took (0 until then).
  int GetChosenItem() const { return chosenItem_; }

  QLabel* lblType = nullptr;  // the caller sets its caption
  QComboBox* cbChannel = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

 public slots:
  void btnOKClick();
  void btnCancelClick();

 private:
  int chosenItem_ = 0;
};
