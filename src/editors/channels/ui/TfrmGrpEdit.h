#pragma once
// The scan and voting group editor window: made once at start-up and shown
// for every group channel added or edited in the zones and channels editor.
// What it decides lives in GroupChannelEdit; the window shows the model's
// two tables and controls and hands every user action to it.

#include <QDialog>
#include <QTableView>
#include <memory>

#include "editors/channels/ChannelDialogFields.h"
#include "editors/channels/GroupChannelEdit.h"
#include "editors/channels/ui/EmptyTextView.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace editors {
class ChannelNameEdit;
class ControlBinder;
class DataTableModel;
class HelpMemo;
}  // namespace editors

class TfrmGrpEdit : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmGrpEdit(QWidget* parent = nullptr);
  ~TfrmGrpEdit() override;

  editors::GroupChannelEdit& Model() { return model_; }
  int ShowModal();

 public slots:
  void FormShow();
  void btnAddClick();
  void btnRemoveClick();
  void btnOKClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateGroupButtons();

  editors::GroupChannelEdit model_;
  editors::GroupChannelFields fields_{model_, model_.Controls(), editors::GroupChannelFieldTable()};
  int dragRow_ = -1;

  QComboBox* cbChannelID = nullptr;
  QLineEdit* edtChannelName = nullptr;
  QComboBox* cbZoneSelect = nullptr;
  EmptyTextView<QTableView>* cxGridAllChannels = nullptr;
  EmptyTextView<QTableView>* cxGridGroupCh = nullptr;
  QPushButton* btnAdd = nullptr;
  QPushButton* btnRemove = nullptr;
  QLabel* lblNumAllChannels = nullptr;
  QLabel* lblNumChInGroup = nullptr;
  QPlainTextEdit* HelpText = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  editors::ChannelNameEdit* nameEdit_ = nullptr;
  editors::HelpMemo* help_ = nullptr;
  editors::ControlBinder* binder_ = nullptr;
  std::unique_ptr<editors::DataTableModel> availableModel_;
  std::unique_ptr<editors::DataTableModel> memberModel_;
};
