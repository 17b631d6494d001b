#pragma once
// KT20_KT30's main window. Making it opens the workspace it is given (the
// image, the serial port, the radio, the two radio-information records, the
// application layer and the radio session) and reads the user's settings and
// the start-up configuration; closing it writes the settings back and closes
// the workspace again, so a process may make and close several windows one
// after another.
//
// Read Radio and Write Radio belong to the transfer engine, which plugs in
// through SetTransferHooks; commands of other windows plug in through
// SetCommandHandler. A command without a handler stays visible but disabled.

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "shell/MainWindowContract.h"
#include "shell/MainWindowState.h"
#include "shell/RegistrySettings.h"

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QPushButton;
class QRect;
class QStatusBar;
class QTextEdit;
class TfrmAutoDetect;
class TfrmPorts;

namespace platform {
class QtMessageTarget;
}  // namespace platform

namespace radiolink {
class RadioSession;
}

namespace shell {

class ConfigDocument;
class TAboutBox;
class TfrmFeatures;
class TfrmFleetModeSettings;
class TfrmNewConfig;
class WindowSessionHost;
class Workspace;

// What the transfer engine gives the main window: the Read Radio and Write
// Radio commands, and the window messages posted to the main window (2032,
// 2042 and any other).
struct TransferHooks {
  std::function<void()> readRadio;
  std::function<void()> writeRadio;
  std::function<void(const platform::Message&)> onMessage;
};

class TfrmMain : public QMainWindow {
  Q_OBJECT
 public:
  // Shows a modal dialog and answers its result; tests answer in its place.
  using ModalRunner = std::function<int(QDialog&)>;

  // `parameters` are the command line without the program's name. The
  // window is created as FormCreate describes; StartFailed() tells whether
  // the workspace could be opened. The workspace outlives the window.
  TfrmMain(Workspace& workspace, const std::vector<std::string>& parameters, QWidget* parent = nullptr);
  ~TfrmMain() override;

  bool StartFailed() const { return startFailed_; }

  // --- Plugs ---
  void SetModalRunner(ModalRunner runner) { modalRunner_ = std::move(runner); }
  void SetTransferHooks(TransferHooks hooks);
  // Connects a command (a button or menu item, by object name) of another
  // window and enables it. False when the window has no such command.
  bool SetCommandHandler(const QString& objectName, std::function<void()> handler);
  // The main window's message target (for the radio and the transfer engine).
  platform::MessageTarget* MessageTarget() const;
  ConfigDocument& Document() { return *document_; }
  // The objects the window's commands work on; closed once the window is.
  Workspace& Work() { return workspace_; }
  // The workspace's session with the radio, for every tool that talks to
  // the radio; only while the workspace is open.
  radiolink::RadioSession& Session();
  int ExecModal(QDialog& dialog);

  // --- Settings (kept in memory, written when the window closes) ---
  // The serial port, the highest link rate, the "Enable Unsupported
  // Features" switch, the fleet-mode settings and the default file.
  RegistrySettings Settings;

  // --- Start-up and state ---
  // The folder the program started in; the external tools are found from it.
  std::string BaseDir;
  std::string CommandLineFile;
  bool NoConfigLoaded = false;

  const std::string& CurrentFileName() const;
  bool LastFileReadOk() const;

  // What the windows it opens are told: the radio records and what decides
  // the features offered.
  MainWindowState State() const;

  // --- Data state, captions and status bar ---
  // The state moves only through events.
  DataState CurrentDataState() const { return dataState_; }
  void SetDataState(DataEvent event);
  void UpdateModelCaption();
  void UpdateFleetModePanel();
  // The port, serial number, MAC and radio panels are the radio session's;
  // with the workspace closed these leave them as they are.
  void UpdatePortCaption();
  void ClearPortCaption();
  void ClearRadioText();
  void ClearSerialText();
  void ClearMacText();
  void SetPanelText(StatusPanel panel, const std::string& text);
  std::string PanelText(StatusPanel panel) const;
  std::string FileInfoText() const;
  std::string FileInfoHint() const;

  // --- Serial port ---
  // Opens the workspace's port on the configured port at the session's link
  // rate; says why when it cannot.
  bool OpenComPort();
  void ReleaseComPort();

  // --- Feature masks ---
  bool IsFeatureEnabled(uint32_t mask, FeatureKind kind) const;
  bool IsControlFeatureEnabled(const QObject* control, FeatureKind kind) const;
  void AssignFeatureTags();
  void UpdateControlsByFeatures();

  // --- Configuration ---
  // Reads a configuration file into the working image; `report` says how it went.
  bool ReadConfigFile(const std::string& path, std::string& report);
  bool ShowNewConfigDialog(const std::string& caption, const std::string& prompt, const std::string& warning);
  void CreateNewConfig(uint16_t productId, uint8_t type, uint8_t options, const std::string& templatePath);
  void LoadRegistrySettings();
  void SaveRegistrySettings();
  // Asks whether to save a modified configuration before a command drops
  // it; true when the command may go on.
  bool SaveChangesFirst();

 public slots:
  void onAppIdleEvt();
  void mnuFileNewClick();
  void btnReadZYCFileClick();
  void Save1Click();
  void btnWriteZYCFileClick();
  void mnuFeaturesClick();
  void mnuFileExitClick();
  void btnReadRadio_Click();
  void btnWriteRadio_Click();
  void mnuReleaseComPortClick();
  void mnCommPortClick();
  void mnAutoDetectClick();
  void mnuSetDefaultFilenameClick();
  void mnuRemoveDefaultFilenameClick();
  void mnuFleetModeClick();
  void mnuSetupEnableUnsupportedClick();
  void mnuAboutClick();
  void lblWebLinkClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate(const std::vector<std::string>& parameters);
  void FormShow();
  void FormClose();
  void FormDestroy();
  void BuildControls();
  QWidget* BuildLeftPanel(QWidget* parent);
  QWidget* BuildRightPanel(QWidget* parent);
  void AddButton(QWidget* parent, const char* name, const char* caption, const QRect& place);
  void BuildMenus();
  void BuildStatusBars();
  QAction* AddCommand(QMenu* menu, const QString& name, const QString& caption);
  void UpdateHoverHelp(QObject* sender);
  void OnMessage(const platform::Message& message);

  bool startFailed_ = false;
  bool closed_ = false;
  bool shownOnce_ = false;
  bool idleDone_ = false;
  DataState dataState_ = DataState::None;

  Workspace& workspace_;
  std::unique_ptr<ConfigDocument> document_;
  std::unique_ptr<platform::QtMessageTarget> messageTarget_;
  std::unique_ptr<WindowSessionHost> sessionHost_;
  TransferHooks transferHooks_;
  ModalRunner modalRunner_;

  // Forms the window shows (children, created once).
  TfrmNewConfig* frmNewConfig_ = nullptr;
  TfrmPorts* frmPorts_ = nullptr;
  TfrmAutoDetect* frmAutoDetect_ = nullptr;
  TfrmFleetModeSettings* frmFleetModeSettings_ = nullptr;
  TAboutBox* aboutBox_ = nullptr;
  TfrmFeatures* frmFeatures_ = nullptr;

  // Controls.
  QLabel* txtRadioModel_ = nullptr;
  QLabel* txtRadioPower_ = nullptr;
  QLabel* txtRadioBand_ = nullptr;
  QLabel* lblWebLink_ = nullptr;
  QLabel* lblProgramName_ = nullptr;
  QTextEdit* cxRE_Help_ = nullptr;
  QPushButton* btnZonesChannels_ = nullptr;
  QPushButton* btnReadZYCFile_ = nullptr;
  std::vector<QPushButton*> buttons_;
  std::vector<QAction*> actions_;
  QAction* mnuFeatures_ = nullptr;
  QAction* mnuVOKFlashUpdate_ = nullptr;
  QAction* mnuSetupEnableUnsupported_ = nullptr;
  QAction* protectUserStorage_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  QStatusBar* statusBarFileInfo_ = nullptr;
  std::vector<QLabel*> panels_;
  QLabel* fileInfoPanel_ = nullptr;
  QPointer<QObject> lastHelpSender_;
  bool helpShownOnce_ = false;
};

}  // namespace shell
