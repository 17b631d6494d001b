#pragma once
// The zones and channels editor window: the zone grid with the priority
// choices of the current zone, the channel grid grouped by zone, the zone and
// channel check boxes and the priority scan and voting options. What the
// window decides lives in ZonesChannelsEditor; the window owns widgets and
// wiring only. The "Scan Config" and "Voting Config" pages are built from
// their control rows and bound to the editor's options by a ControlBinder;
// every control and grid column explains itself in the help memo.
//
// The main window creates it once and, for its editor command, calls
//   if (editor->ShowModal(context) == QDialog::Accepted) SetDataState(4);
// with the context built from the configuration's radio record and the
// feature checks.

#include <QDialog>
#include <QTableView>
#include <QTreeView>
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "editors/channels/ZonesChannelsEditor.h"
#include "editors/channels/ZonesChannelsOptionFields.h"
#include "editors/channels/ui/ChannelDialogWindows.h"
#include "editors/channels/ui/EmptyTextView.h"
#include "editors/common/ui/DataTableModel.h"

class QAction;
class QCheckBox;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QTabWidget;
class QButtonGroup;

namespace editors {
class ChannelAdd;
class ChannelGroupModel;
class ControlBinder;
class HelpMemo;
}  // namespace editors

class TfrmZonesChannels : public QDialog {
  Q_OBJECT
 public:
  // The channel dialogs are the program's, made once; any not given are
  // made here, once, for this window.
  TfrmZonesChannels(image::EEPROM& image, msm::TES_MSMDatabase& database, QWidget* parent = nullptr,
                    editors::ChannelDialogWindows dialogs = {});
  ~TfrmZonesChannels() override;

  // Loads everything from the working image and runs the window modally.
  int ShowModal(const editors::ZonesChannelsContext& context);
  editors::ZonesChannelsEditor& Editor() { return editor_; }
  editors::ChannelGroupModel& ChannelGroups() { return *channelGroups_; }
  const editors::ChannelDialogWindows& ChannelDialogs() const { return dialogs_; }

 public slots:
  void FormShow();
  void btnOKClick();
  void pcZonesChannelsChange();
  void rgFilterChannelsClick();
  void chkEnableZonesClick();
  void ZoneRowChanged();
  void btnMoveZoneUpClick();
  void btnMoveZoneDownClick();
  void btnMoveChUpClick();
  void btnMoveChDownClick();
  void btnExpandAllClick();
  void btnCollapseAllClick();
  void chkExtChanNameEnabledClick();
  // Adding and editing channels (Insert, Enter, a double click, the menus).
  void menuAddChannelClick();
  void pmnuAddChannelTypeClick(int type);
  void menuEditChannelClick();
  void EditFocusedChannel();
  void mnuDeleteChannelClick();
  void pmnuCutChannelClick();
  void pmnuCopyChannelClick();
  void pmnuPasteChannelClick();
  void pmnuSetAsZonePriClick();
  void pmnuRemovePriChannelInThisZoneClick();
  void pmnuRemovePriorityChannelClick();
  // Rebuilds the channel grid's menu for the current row.
  void PopupMenuChanZonePopup();
  void MoveToZoneClick(int zoneNumber);
  void cxGridChannelsDBTableView_SetZone(const QModelIndex& index);
  void cxGrid_ZonePriChDBTableView1CellClick(const QModelIndex& index);
  void ShowFieldHelp(QObject* control);
  void btnImportCSVZonesClick();
  void btnExportCSVZonesClick();
  void btnImportChannelsClick();
  void btnExportChannelsClick();
  void btnCBZoneClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenuBar(QLayout* layout);
  void BuildZonesPage(QWidget* page);
  void BuildChannelsPage(QWidget* page);
  void BuildChannelMenu();
  void BuildChannelAdd();
  // Before adding or editing: the options as ticked and the grid's current
  // row in the editor's rows; after: the grid shows the new rows.
  void BeforeChannelChange();
  void AfterChannelChange();
  void BuildOptionPage(QWidget* page, const char* note);
  void OptionsToControls();
  void ControlsToOptions();
  // Filter, view and grouping of the selected "Filter" item.
  void ApplyChannelFilter();
  // Channel numbers of the selected channel rows, in selection order.
  std::vector<int> SelectedChannels() const;
  int FocusedChannel() const;
  // Focuses the channel grid's row of the channel table's current row.
  void RefocusChannelRow();
  void FocusChannel(int number);
  void RefreshZoneRow();
  // Takes an edit still open in the zone grid into its row.
  void CommitZoneEdit();
  // After the grid's rows were rebuilt: zone groups open unless the user
  // closed them, group rows span the grid, columns fit their contents.
  void RestoreGroups();
  void FitColumns();
  void ScheduleFit();
  // "Import Channels" and "Export Channels" follow the channel filter.
  void EnableChannelCsvButtons();

  image::EEPROM& image_;
  editors::ZonesChannelsEditor editor_;
  editors::ChannelDialogWindows dialogs_;
  std::vector<std::unique_ptr<QWidget>> ownDialogs_;
  std::unique_ptr<editors::ChannelAdd> channelAdd_;
  editors::ZonesChannelsOptionFields optionFields_{editor_.Options()};
  editors::DataTable priorityChoices_;
  std::set<int64_t> collapsedZones_;
  bool restoringGroups_ = false;
  bool fitPending_ = false;

  QTabWidget* pcZonesChannels = nullptr;
  QWidget* tsZones = nullptr;
  QWidget* tsChannels = nullptr;
  QWidget* tsPriorityScanConfig = nullptr;
  QWidget* tsVotingConfig = nullptr;
  QWidget* tsChecker = nullptr;
  QPlainTextEdit* mmoHelp = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QMenu* mnuChannels = nullptr;

  QTableView* cxGrid_Zones = nullptr;
  EmptyTextView<QTableView>* cxGrid_ZonePriCh = nullptr;
  QPushButton* btnCBZone = nullptr;
  QPushButton* btnImportCSVZones = nullptr;
  QPushButton* btnExportCSVZones = nullptr;
  QPushButton* btnImportChannels = nullptr;
  QPushButton* btnExportChannels = nullptr;
  QPushButton* btnMoveZoneUp = nullptr;
  QPushButton* btnMoveZoneDown = nullptr;
  QMenu* PopupMenu1 = nullptr;

  QTreeView* cxGridChannels = nullptr;
  QMenu* PopupMenuChanZone = nullptr;
  QMenu* pmnuMoveToZone = nullptr;
  QAction* pmnuSetAsZonePri = nullptr;
  QAction* pmnuRemovePriChannelInThisZone = nullptr;
  QAction* pmnuPasteChannel = nullptr;
  QAction* mnuAddAnalogChannel = nullptr;
  QAction* pmnuAddAnalogChannel = nullptr;
  QPushButton* btnExpandAll = nullptr;
  QPushButton* btnCollapseAll = nullptr;
  QPushButton* btnMoveChUp = nullptr;
  QPushButton* btnMoveChDown = nullptr;
  QCheckBox* chkEnableZones = nullptr;
  QCheckBox* chkBlEnabled = nullptr;
  QCheckBox* chkExtChanNameEnabled = nullptr;
  QGroupBox* rgFilterChannels = nullptr;
  QButtonGroup* filterButtons_ = nullptr;
  std::array<QRadioButton*, 6> filterItems_{};
  QPlainTextEdit* cxMemo_ChannelHelp = nullptr;

  // The controls of the scan and voting pages.
  editors::ControlBinder* optionBinder_ = nullptr;
  editors::HelpMemo* help_ = nullptr;

  std::unique_ptr<editors::DataTableModel> zoneModel_;
  std::unique_ptr<editors::ChannelGroupModel> channelGroups_;
  std::unique_ptr<editors::DataTableModel> priorityModel_;
};
