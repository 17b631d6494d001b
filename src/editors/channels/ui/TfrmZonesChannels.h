#pragma once
// The zones and channels editor window: zone and channel grids over the
// editor's tables, the zone and channel check boxes and the priority scan and
// voting options. What the window decides lives in ZonesChannelsEditor; the
// window owns widgets and wiring only. The "Scan Config" and "Voting Config"
// pages are built from their control rows and bound to the editor's
// options by a ControlBinder.
//
// The main window creates it once and, for its editor command, calls
//   if (frmZonesChannels->ShowModal(context) == QDialog::Accepted) SetDataState(4);
// with the context built from g_ConfigRadioInfo and the feature checks.

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

#include "editors/channels/ZonesChannelsEditor.h"
#include "editors/channels/ZonesChannelsOptionFields.h"
#include "editors/common/ui/DataTableModel.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QTabWidget;
class QTableView;
class QButtonGroup;

namespace editors {
class ControlBinder;
}

class TfrmZonesChannels : public QDialog {
  Q_OBJECT
 public:
  TfrmZonesChannels(EEPROM& image, msm::TES_MSMDatabase& database, QWidget* parent = nullptr);
  ~TfrmZonesChannels() override;

  // Loads everything from the working image and runs the window modally.
  int ShowModal(const editors::ZonesChannelsContext& context);
  editors::ZonesChannelsEditor& Editor() { return editor_; }

 public slots:
  void FormShow();
  void btnOKClick();
  void rgFilterChannelsClick();
  void chkEnableZonesClick();
  void ZoneRowChanged();
  void btnMoveZoneUpClick();
  void btnMoveZoneDownClick();
  void chkExtChanNameEnabledClick();
  void mnuDeleteChannelClick();
  void pmnuCutChannelClick();
  void pmnuCopyChannelClick();
  void pmnuPasteChannelClick();
  void pmnuSetAsZonePriClick();

 private:
  void BuildZonesPage(QWidget* page);
  void BuildChannelsPage(QWidget* page);
  void BuildOptionPage(QWidget* page, const char* note);
  void OptionsToControls();
  // Channel numbers of the selected channel rows, in selection order.
  std::vector<int> SelectedChannels();
  void RefreshZoneRow();
  void ControlsToOptions();

  editors::ZonesChannelsEditor editor_;
  editors::ZonesChannelsOptionFields optionFields_{editor_.Options()};
  editors::DataTable priorityChoices_;

  QTabWidget* pcZonesChannels = nullptr;
  QWidget* tsZones = nullptr;
  QWidget* tsChannels = nullptr;
  QWidget* tsPriorityScanConfig = nullptr;
  QWidget* tsVotingConfig = nullptr;
  QWidget* tsChecker = nullptr;
  QPlainTextEdit* mmoHelp = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  QTableView* cxGrid_Zones = nullptr;
  QTableView* cxGrid_ZonePriCh = nullptr;
  QPushButton* btnCBZone = nullptr;
  QPushButton* btnMoveZoneUp = nullptr;
  QPushButton* btnMoveZoneDown = nullptr;
  class QAction* pmnuPasteChannel = nullptr;

  QTableView* cxGridChannels = nullptr;
  QCheckBox* chkEnableZones = nullptr;
  QCheckBox* chkBlEnabled = nullptr;
  QCheckBox* chkExtChanNameEnabled = nullptr;
  QGroupBox* rgFilterChannels = nullptr;
  QButtonGroup* filterButtons_ = nullptr;
  std::array<QRadioButton*, 6> filterItems_{};
  QPlainTextEdit* cxMemo_ChannelHelp = nullptr;

  // The controls of the scan and voting pages.
  editors::ControlBinder* optionBinder_ = nullptr;

  std::unique_ptr<editors::DataTableModel> zoneModel_;
  std::unique_ptr<editors::DataTableModel> channelModel_;
  std::unique_ptr<editors::DataTableModel> priorityModel_;
};

extern TfrmZonesChannels* frmZonesChannels;
