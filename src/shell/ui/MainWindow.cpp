/*
 * Builds the main window's fixed-place buttons, its menus and its two status bars, then opens the
 * workspace and makes the ConfigDocument that the file commands act on. Every button and menu item
 * carries a commandConnected property and, after FormShow, a feature tag. UpdateControlsByFeatures
 * enables a control only when it is connected and its tag is enabled for the current radios and
 * settings. Commands handled here are connected as they are built; the rest stay disabled until
 * SetCommandHandler or SetTransferHooks connects them. Start-up runs in order: constructor,
 * FormCreate, first show, then an idle step that may ask for a model.
 */
#include "shell/ui/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "image/EEPROM.h"
#include "image/ImageLayout.h"
#include "link/AppLayer.h"
#include "link/PortsDialogRules.h"
#include "link/Radio.h"
#include "link/RadioInfo.h"
#include "link/RadioSession.h"
#include "link/SerialPort.h"
#include "link/ui/AutoDetect.h"
#include "link/ui/PortsDialog.h"
#include "platform/Dialogs.h"
#include "platform/LongCursor.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/QtMessageTarget.h"
#include "platform/ui/QtSettings.h"
#include "shell/ConfigDocument.h"
#include "shell/ExternalTools.h"
#include "shell/LinkRates.h"
#include "shell/MainWindowLogic.h"
#include "shell/NewConfigChoices.h"
#include "shell/RegistrySettings.h"
#include "shell/Release.h"
#include "shell/UnsavedChanges.h"
#include "shell/VersionInfo.h"
#include "shell/Workspace.h"
#include "shell/ui/AboutBox.h"
#include "shell/ui/FeaturesWindow.h"
#include "shell/ui/FleetModeSettingsDialog.h"
#include "shell/ui/NewConfigDialog.h"
#include "shell/ui/WindowSessionHost.h"

namespace shell {

namespace {

using platform::DialogIcon;
using platform::DialogResult;
using platform::FromLatin1;
using platform::ToLatin1;

// A dynamic property holding each control's feature tag, read back as an unsigned number; a
// control without it reads 0.
constexpr const char* kFeatureTagProperty = "featureTag";
// Commands whose code lives in another window carry this property until
// that window connects them.
constexpr const char* kConnectedProperty = "commandConnected";

// Preset minimum widths in pixels, one per status panel, in panel order.
constexpr std::array<int, kStatusPanelCount> kPanelWidths{155, 115, 160, 290, 80};
// A serial number fills up to 20 characters: the panel holds one of the
// widest letters whole, which is wider than "S/N: see radio label".
constexpr const char* kWidestSerialText = "S/N: WWWWWWWWWWWWWWWWWWWW";
// "S/N: " is five characters long, so the assert ties the widest serial text to the size of the
// serial field in the image.
static_assert(std::char_traits<char>::length(kWidestSerialText) == 5 + image::kRadioSerialNumberSize);
// The widest text each panel has to show whole, where one is known; a panel
// takes its width from the start, so the text is not cut nor do its
// neighbours move when it comes.
constexpr std::array<const char*, kStatusPanelCount> kPanelWidestTexts{"", kWidestSerialText, radiolink::kNoMacText, "",
                                                                       kFleetModeOnText};

struct ButtonLayout {
  const char* name;
  const char* caption;
};
// The editor buttons run down the left panel in this order, 43 pixels apart from y=160, so the
// sixth sits at y=375. The first entry becomes btnZonesChannels_.
constexpr std::array<ButtonLayout, 6> kEditorButtons{{{"btnZonesChannels", "Zones / Channels"},
                                                      {"btnUserInterface", "User Interface"},
                                                      {"btnRadioSettings", "Radio Settings"},
                                                      {"btnContacts", "Contacts / Lists"},
                                                      {"btnFieldService", "Field Service"},
                                                      {"btnAlign", "Align"}}};
// The transfer buttons sit left to right along the top row, at the x positions in kTopX.
constexpr std::array<ButtonLayout, 5> kTopButtons{{{"btnRadioInfo", "Radio Info"},
                                                   {"btnReadRadio", "Read Radio"},
                                                   {"btnWriteRadio", "Write Radio"},
                                                   {"btnReadZYCFile", "Read File"},
                                                   {"btnWriteZYCFile", "Write File"}}};

// Gives one rectangle per screen's available area. Right and bottom are x+width and y+height,
// summed in 64 bits so they cannot overflow int. For example, a 1920x1040 area at 0,0 gives {0, 0,
// 1920, 1040}.
std::vector<ScreenRect> WorkAreas() {
  std::vector<ScreenRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect r = screen->availableGeometry();
    areas.push_back({r.x(), r.y(), int64_t{r.x()} + r.width(), int64_t{r.y()} + r.height()});
  }
  return areas;
}

void MarkConnected(QObject* control, bool connected) { control->setProperty(kConnectedProperty, connected); }
// A control never marked reads as not connected, since a missing property converts to false.
bool IsConnected(const QObject* control) { return control->property(kConnectedProperty).toBool(); }

}  // namespace

// The message target and the session host exist before FormCreate, which hands both to the
// workspace. The dialogs are made after FormCreate; the new-configuration dialog, the first one
// start-up uses, is reached only from onAppIdleEvt.
TfrmMain::TfrmMain(Workspace& workspace, const std::vector<std::string>& parameters, QWidget* parent)
    : QMainWindow(parent), workspace_(workspace) {
  setObjectName("frmMain");
  // Messages from the workspace reach OnMessage, which passes them on only while a transfer hook
  // for messages is set.
  messageTarget_ = std::make_unique<platform::QtMessageTarget>([this](const platform::Message& m) { OnMessage(m); });
  sessionHost_ = std::make_unique<WindowSessionHost>(*this);
  BuildControls();
  FormCreate(parameters);

  frmNewConfig_ = new TfrmNewConfig(this);
  frmPorts_ = new TfrmPorts(this);
  frmAutoDetect_ = new TfrmAutoDetect(this);
  frmFleetModeSettings_ = new TfrmFleetModeSettings(this);
  aboutBox_ = new TAboutBox(this);
  frmFeatures_ = new TfrmFeatures(TRelease::Instance(), this);
}

// The destructor closes the workspace when closeEvent never did.
TfrmMain::~TfrmMain() { FormDestroy(); }

// ---------------------------------------------------------------------------
// Controls

void TfrmMain::BuildControls() {
  setMinimumSize(1072, 600);
  resize(1072, 600);

  auto* central = new QWidget(this);
  central->setObjectName("pnlCentre");
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* body = new QHBoxLayout;
  body->setSpacing(0);
  outer->addLayout(body, 1);
  // The left panel is built first so that its editor buttons lead buttons_, which BuildLeftPanel
  // relies on when it takes buttons_.front().
  QWidget* left = BuildLeftPanel(central);
  body->addWidget(left);
  // BuildRightPanel sets btnReadZYCFile_, which the connections below use.
  QWidget* right = BuildRightPanel(central);
  body->addWidget(right, 1);

  // The data-state bar sits above the main status bar.
  statusBarFileInfo_ = new QStatusBar(central);
  statusBarFileInfo_->setObjectName("StatusBar_FileInfo");
  statusBarFileInfo_->setSizeGripEnabled(false);
  outer->addWidget(statusBarFileInfo_);
  setCentralWidget(central);

  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName("StatusBar");
  setStatusBar(statusBar_);

  // The buttons shared with menu items.
  connect(btnReadZYCFile_, &QPushButton::clicked, this, &TfrmMain::btnReadZYCFileClick);
  MarkConnected(btnReadZYCFile_, true);
  auto* writeFile = findChild<QPushButton*>("btnWriteZYCFile");
  connect(writeFile, &QPushButton::clicked, this, &TfrmMain::btnWriteZYCFileClick);
  MarkConnected(writeFile, true);
  // The radio transfer buttons are connected here but left unmarked. They stay disabled until
  // SetTransferHooks marks them for the hooks it receives.
  connect(findChild<QPushButton*>("btnReadRadio"), &QPushButton::clicked, this, &TfrmMain::btnReadRadio_Click);
  connect(findChild<QPushButton*>("btnWriteRadio"), &QPushButton::clicked, this, &TfrmMain::btnWriteRadio_Click);

  // Hover help.
  for (QWidget* w : std::initializer_list<QWidget*>{central, left, right, left->findChild<QLabel*>("imgZYLLogo"),
                                                    cxRE_Help_, statusBar_, statusBarFileInfo_}) {
    // Each of these objects, and each button below, sends its events through eventFilter, which
    // refreshes the hover help.
    w->installEventFilter(this);
  }
  for (QPushButton* button : buttons_) button->installEventFilter(this);

  BuildMenus();
}

// Every button is placed by absolute geometry with no layout, starts unconnected, and is appended
// to buttons_.
void TfrmMain::AddButton(QWidget* parent, const char* name, const char* caption, const QRect& place) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(place);
  MarkConnected(button, false);
  buttons_.push_back(button);
}

// The logo, the model labels and the editor buttons, at fixed places.
QWidget* TfrmMain::BuildLeftPanel(QWidget* parent) {
  auto* left = new QWidget(parent);
  left->setObjectName("pnlLeft");
  left->setFixedWidth(271);
  left->setAutoFillBackground(true);
  QPalette white = left->palette();
  white.setColor(QPalette::Window, Qt::white);
  left->setPalette(white);
  auto* logo = new QLabel("ZYL", left);
  logo->setObjectName("imgZYLLogo");
  logo->setGeometry(26, 10, 100, 40);
  QFont logoFont = logo->font();
  logoFont.setPointSize(20);
  logoFont.setBold(true);
  logo->setFont(logoFont);
  auto* commercial = new QLabel("COMMERCIAL", left);
  commercial->setObjectName("lblCommercial");
  commercial->setGeometry(130, 20, 130, 24);
  txtRadioModel_ = new QLabel(left);
  txtRadioModel_->setObjectName("txtRadioModel");
  txtRadioModel_->setGeometry(26, 60, 216, 36);
  QFont modelFont = txtRadioModel_->font();
  modelFont.setPointSize(18);
  modelFont.setBold(true);
  txtRadioModel_->setFont(modelFont);
  txtRadioPower_ = new QLabel(left);
  txtRadioPower_->setObjectName("txtRadioPower");
  txtRadioPower_->setGeometry(26, 100, 60, 20);
  txtRadioBand_ = new QLabel(left);
  txtRadioBand_->setObjectName("txtRadioBand");
  txtRadioBand_->setGeometry(90, 100, 170, 20);

  for (size_t i = 0; i < kEditorButtons.size(); ++i) {
    AddButton(left, kEditorButtons[i].name, kEditorButtons[i].caption,
              QRect(26, 160 + 43 * static_cast<int>(i), 216, 36));
  }
  // The first button added is the first editor button, because the left panel is built before the
  // right.
  btnZonesChannels_ = buttons_.front();
  return left;
}

// The transfer buttons, the hover help and the information band.
QWidget* TfrmMain::BuildRightPanel(QWidget* parent) {
  auto* right = new QWidget(parent);
  right->setObjectName("pnlRight");
  auto* rightLayout = new QVBoxLayout(right);
  auto* topRow = new QWidget(right);
  topRow->setObjectName("pnlTop");
  topRow->setFixedHeight(80);
  constexpr std::array<int, kTopButtons.size()> kTopX{10, 137, 265, 393, 521};
  for (size_t i = 0; i < kTopButtons.size(); ++i) {
    AddButton(topRow, kTopButtons[i].name, kTopButtons[i].caption, QRect(kTopX[i], 28, 120, 40));
  }
  btnReadZYCFile_ = findChild<QPushButton*>("btnReadZYCFile");
  rightLayout->addWidget(topRow);
  cxRE_Help_ = new QTextEdit(right);
  cxRE_Help_->setObjectName("cxRE_Help");
  cxRE_Help_->setReadOnly(true);
  rightLayout->addWidget(cxRE_Help_, 1);
  auto* band = new QHBoxLayout;
  lblWebLink_ = new QLabel(right);
  lblWebLink_->setObjectName("lblWebLink");
  lblWebLink_->setCursor(Qt::PointingHandCursor);
  // The label is filtered so that a mouse release on it opens the maker's web address.
  lblWebLink_->installEventFilter(this);
  lblProgramName_ = new QLabel(right);
  lblProgramName_->setObjectName("lblProgramName");
  lblProgramName_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  band->addWidget(lblWebLink_);
  band->addStretch();
  band->addWidget(lblProgramName_);
  rightLayout->addLayout(band);
  return right;
}

// Each menu item starts unconnected and is kept in actions_ for UpdateControlsByFeatures.
QAction* TfrmMain::AddCommand(QMenu* menu, const QString& name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  MarkConnected(action, false);
  actions_.push_back(action);
  return action;
}

void TfrmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu");
  // Connects a menu item to a slot of this window and marks it connected, in one step.
  auto connectCommand = [this](QAction* action, void (TfrmMain::*slot)()) {
    connect(action, &QAction::triggered, this, slot);
    MarkConnected(action, true);
  };

  QMenu* file = bar->addMenu("&File");
  file->setObjectName("mnuFile");
  QAction* fileNew = AddCommand(file, "mnuFileNew", "&New...");
  fileNew->setShortcut(QKeySequence("Ctrl+N"));
  connectCommand(fileNew, &TfrmMain::mnuFileNewClick);
  QAction* open = AddCommand(file, "mnuFileOpen", "&Open...");
  open->setShortcut(QKeySequence("Ctrl+O"));
  connectCommand(open, &TfrmMain::btnReadZYCFileClick);
  // Items added with no slot (import, report, the Edit menu items, the tools and the manuals) are
  // enabled by UpdateControlsByFeatures only after SetCommandHandler connects them by object name.
  AddCommand(file, "mnuImportMemCfg", "&Import RB52x0/54x0 config...");
  QAction* save = AddCommand(file, "Save1", "&Save");
  save->setShortcut(QKeySequence("Ctrl+S"));
  connectCommand(save, &TfrmMain::Save1Click);
  connectCommand(AddCommand(file, "mnuFileSaveAs", "Save &As..."), &TfrmMain::btnWriteZYCFileClick);
  AddCommand(file, "mnuReport", "&Re&port...");
  mnuFeatures_ = AddCommand(file, "mnuFeatures", "Features...");
  connectCommand(mnuFeatures_, &TfrmMain::mnuFeaturesClick);
  file->addSeparator();
  QAction* exit = AddCommand(file, "mnuFileExit", "E&xit");
  exit->setShortcut(QKeySequence("Alt+F4"));
  connectCommand(exit, &TfrmMain::mnuFileExitClick);

  QMenu* edit = bar->addMenu("&Edit");
  edit->setObjectName("mnuEdit");
  AddCommand(edit, "mnuFirmware", "&Radio Info...");
  AddCommand(edit, "mnuZonesChannels", "&Zones/Channels...");
  AddCommand(edit, "mnuUserInterface", "&User Interface...");
  AddCommand(edit, "mnuRadioSettings", "&Radio Settings...");
  AddCommand(edit, "mnuContacts", "&Contacts...");
  AddCommand(edit, "mnuFieldService", "&Field Service...");
  AddCommand(edit, "mnuAlign", "Align...");

  QMenu* program = bar->addMenu("&Program");
  program->setObjectName("mnuProgram");
  connectCommand(AddCommand(program, "mnCommPort", "&Serial Port Settings..."), &TfrmMain::mnCommPortClick);
  connectCommand(AddCommand(program, "mnAutoDetect", "Serial Port &Auto Detect..."), &TfrmMain::mnAutoDetectClick);
  // Read and Write To Radio are connected without being marked, like their buttons;
  // SetTransferHooks marks them.
  connect(AddCommand(program, "mnuReadRadio", "&Read From Radio..."), &QAction::triggered, this,
          &TfrmMain::btnReadRadio_Click);
  connect(AddCommand(program, "mnuWriteRadio", "&Write To Radio..."), &QAction::triggered, this,
          &TfrmMain::btnWriteRadio_Click);
  connectCommand(AddCommand(program, "mnuReleaseComPort", "Re&lease serial port"), &TfrmMain::mnuReleaseComPortClick);
  // Checked by default. FormCreate copies the state into the document, and later toggles go
  // straight to it, or nowhere while there is no document.
  protectUserStorage_ = AddCommand(program, "ProtectUserStorage1", "&Protect User Storage");
  protectUserStorage_->setCheckable(true);
  protectUserStorage_->setChecked(true);
  MarkConnected(protectUserStorage_, true);
  connect(protectUserStorage_, &QAction::toggled, this, [this](bool on) {
    if (document_) document_->ProtectUserStorage = on;
  });

  QMenu* options = bar->addMenu("&Options");
  options->setObjectName("mnuOptions");
  connectCommand(AddCommand(options, "mnuSetDefaultFilename", "Set Default Filename..."),
                 &TfrmMain::mnuSetDefaultFilenameClick);
  connectCommand(AddCommand(options, "mnuRemoveDefaultFilename", "Remove Default Filename"),
                 &TfrmMain::mnuRemoveDefaultFilenameClick);
  connectCommand(AddCommand(options, "mnuFleetMode", "Fleet Mode Settings..."), &TfrmMain::mnuFleetModeClick);
  // FormCreate sets its checked state from Settings.
  mnuSetupEnableUnsupported_ = AddCommand(options, "mnuSetupEnableUnsupported", "Enable Unsupported Features");
  mnuSetupEnableUnsupported_->setCheckable(true);
  connectCommand(mnuSetupEnableUnsupported_, &TfrmMain::mnuSetupEnableUnsupportedClick);

  QMenu* tools = bar->addMenu("&Tools");
  tools->setObjectName("mnuTools");
  AddCommand(tools, "mnuFlash", "Upgrade Radio Firmware");
  mnuVOKFlashUpdate_ = AddCommand(tools, "mnuVOKFlashUpdate", "Upgrade VOK Firmware (via LS-VOK cable only)");

  QMenu* help = bar->addMenu("&Help");
  help->setObjectName("mnuHelp");
  connectCommand(AddCommand(help, "mnuAbout", "About..."), &TfrmMain::mnuAboutClick);
  AddCommand(help, "mnuProgrammingManual", "Programming Manual");
  AddCommand(help, "mnuUserManual", "User Manual");
  AddCommand(help, "mnuServiceManual", "Service Manual");

  // The menus themselves are containers: always "connected".
  for (QMenu* menu : {file, edit, program, options, tools, help}) {
    menu->menuAction()->setObjectName(menu->objectName() + "Item");
    MarkConnected(menu->menuAction(), true);
  }
}

// Can be called again, because old panels are removed and deleted first. Each panel is given the
// widest text it may show, sized to the larger of its preset width and that text's width, and then
// cleared. Its width is therefore fixed before any real text arrives.
void TfrmMain::BuildStatusBars() {
  for (QLabel* panel : panels_) {
    statusBar_->removeWidget(panel);
    delete panel;
  }
  panels_.clear();
  for (size_t i = 0; i < kPanelWidths.size(); ++i) {
    auto* panel = new QLabel(statusBar_);
    panel->setObjectName(QString("StatusBarPanel%1").arg(i));
    panel->setText(QString::fromLatin1(kPanelWidestTexts[i]));
    panel->setFixedWidth(std::max(kPanelWidths[i], panel->sizeHint().width()));
    panel->clear();
    statusBar_->addWidget(panel);
    panels_.push_back(panel);
  }
  // The file-info panel is replaced in the same way and takes all the stretch of the upper bar.
  if (fileInfoPanel_ != nullptr) {
    statusBarFileInfo_->removeWidget(fileInfoPanel_);
    delete fileInfoPanel_;
  }
  fileInfoPanel_ = new QLabel(statusBarFileInfo_);
  fileInfoPanel_->setObjectName("StatusBar_FileInfoPanel");
  statusBarFileInfo_->addWidget(fileInfoPanel_, 1);
}

// ---------------------------------------------------------------------------
// Creation, showing and closing

void TfrmMain::FormCreate(const std::vector<std::string>& parameters) {
  // The table lives as long as the process. A later window finds it filled
  // and must not add the items again: that would mark every unreleased item
  // as named in release.cfg.
  if (TRelease::Instance().Items().empty()) RegisterReleaseItems(TRelease::Instance());
  // Features is offered only when the version suffix is not a space.
  mnuFeatures_->setVisible(kVersionSuffix != ' ');
  NoConfigLoaded = false;
  std::error_code error;
  // With the error_code overload, a failing current_path gives an empty path instead of throwing,
  // and BaseDir is left empty.
  BaseDir = std::filesystem::current_path(error).string();
  CommandLineFile.clear();
  // The status panels must exist before SetDataState and UpdateFleetModePanel write to them.
  BuildStatusBars();
  // The VOK firmware command is shown only while that release item is released.
  mnuVOKFlashUpdate_->setVisible(TRelease::Instance().IsReleased(3157));
  CommandLineFile = CommandLineConfigFile(parameters);
  lblWebLink_->setText(kMakerWebAddress);

  // This runs before the document exists, so the file-info text and the caption are built with an
  // empty file name.
  SetDataState(DataEvent::Startup);
  // Settings are loaded before the fleet-mode panel and the unsupported-features check read them.
  LoadRegistrySettings();
  UpdateFleetModePanel();
  mnuSetupEnableUnsupported_->setChecked(Settings.enableUnsupportedFeatures);

  // When this fails there is no document. startFailed_ stops the idle step, and SaveChangesFirst
  // then lets the window close without asking.
  if (!workspace_.Open(messageTarget_.get(), *sessionHost_)) {
    platform::ShowMessage("Unable to start application", "Error", DialogIcon::None);
    startFailed_ = true;
    return;
  }

  // The configuration document works on the image and the application
  // layer's databases, so it is made once they exist.
  TES_AppLayer& appLayer = *workspace_.AppLayer();
  document_ =
      std::make_unique<ConfigDocument>(*workspace_.Image(), appLayer.WorkingDatabase, appLayer.ReceivedDatabase);
  document_->hooks.setDataState = [this](DataEvent event) { SetDataState(event); };
  document_->hooks.updateModelCaption = [this] { UpdateModelCaption(); };
  // The document takes the check state the menu item has now; later toggles reach it through the
  // lambda in BuildMenus.
  document_->ProtectUserStorage = protectUserStorage_->isChecked();
  document_->SetSuggestedFileName("");

  // A file named on the command line wins over the stored default file.
  const std::string startupFile = CommandLineFile.empty() ? Settings.defaultFileName : CommandLineFile;
  document_->SetCurrentFileName(startupFile);
  bool loaded = false;
  if (!startupFile.empty()) {
    std::string report;
    {
      // The busy cursor ends with the block, before any warning is shown.
      platform::LongCursor busy;
      loaded = ReadConfigFile(startupFile, report);
    }
    if (!loaded) {
      platform::ShowMessage(kStartupReadFailurePrefix + startupFile, kStartupReadFailureCaption, DialogIcon::Warning);
    }
  }
  // Whenever no file was read, whether none was named or reading failed, a new configuration is
  // made, and NoConfigLoaded makes the idle step ask for a model.
  if (loaded) return;
  NoConfigLoaded = true;
  CreateNewConfig(0x3900, 0xE0, 2, "");
}

void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Later shows skip the start-up steps.
  if (shownOnce_) return;
  shownOnce_ = true;
  FormShow();
  // The model prompt waits until the window is up and the event loop idle.
  QTimer::singleShot(0, this, &TfrmMain::onAppIdleEvt);
}

void TfrmMain::FormShow() {
  // FormShow gives the focus to Read File, sets the program name, and clears the session's
  // captions. It then tags every control and only after that sets which controls are enabled,
  // since UpdateControlsByFeatures reads the tags.
  btnReadZYCFile_->setFocus();
  lblProgramName_->setText(FromLatin1(std::string(kAppTitle) + " " + VersionText()));
  ClearRadioText();
  ClearSerialText();
  ClearMacText();
  UpdatePortCaption();
  UpdateModelCaption();
  AssignFeatureTags();
  UpdateControlsByFeatures();
}

void TfrmMain::onAppIdleEvt() {
  // Runs at most once, and not at all after close or a failed start.
  if (idleDone_ || closed_ || startFailed_) return;
  idleDone_ = true;
  if (NoConfigLoaded) {
    ShowNewConfigDialog(kStartupModelDialogTexts.caption, kStartupModelDialogTexts.prompt,
                        kStartupModelDialogTexts.warning);
  }
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    // The window stays open when the user cancels the save question. Once closed_ is set, later
    // close events are accepted without asking.
    if (!SaveChangesFirst()) {
      event->ignore();
      return;
    }
    FormClose();
  }
  event->accept();
}

bool TfrmMain::SaveChangesFirst() { return !document_ || shell::SaveChangesFirst(dataState_, *document_); }

void TfrmMain::FormClose() {
  closed_ = true;
  // Settings are saved only while an image exists, and before the workspace closes.
  if (workspace_.Image() != nullptr) SaveRegistrySettings();
  workspace_.Close();
}

void TfrmMain::FormDestroy() {
  // A window destroyed without being closed still closes its workspace.
  if (!closed_) {
    closed_ = true;
    workspace_.Close();
  }
  // The document is released only after the workspace has been closed.
  document_.reset();
}

// ---------------------------------------------------------------------------
// Plugs

int TfrmMain::ExecModal(QDialog& dialog) { return modalRunner_ ? modalRunner_(dialog) : dialog.exec(); }

// A control counts as connected only while its hook is set, so handing in empty hooks leaves those
// controls disabled.
void TfrmMain::SetTransferHooks(TransferHooks hooks) {
  transferHooks_ = std::move(hooks);
  for (const char* name : {"btnReadRadio", "mnuReadRadio"}) {
    if (QObject* control = findChild<QObject*>(name)) MarkConnected(control, bool(transferHooks_.readRadio));
  }
  for (const char* name : {"btnWriteRadio", "mnuWriteRadio"}) {
    if (QObject* control = findChild<QObject*>(name)) MarkConnected(control, bool(transferHooks_.writeRadio));
  }
  UpdateControlsByFeatures();
}

// Looks the control up by object name among this window's descendants. Each call adds one more
// connection, so calling twice for the same control runs both handlers. An unknown name, or a
// control that is neither a button nor an action, gives false and changes nothing.
bool TfrmMain::SetCommandHandler(const QString& objectName, std::function<void()> handler) {
  QObject* control = findChild<QObject*>(objectName);
  if (control == nullptr) return false;
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    connect(button, &QPushButton::clicked, this, [handler] { handler(); });
  } else if (auto* action = qobject_cast<QAction*>(control)) {
    connect(action, &QAction::triggered, this, [handler] { handler(); });
  } else {
    return false;
  }
  MarkConnected(control, true);
  UpdateControlsByFeatures();
  return true;
}

platform::MessageTarget* TfrmMain::MessageTarget() const { return messageTarget_.get(); }

// Dereferences without a check, so callers need an open workspace.
radiolink::RadioSession& TfrmMain::Session() { return *workspace_.Session(); }

void TfrmMain::OnMessage(const platform::Message& message) {
  if (transferHooks_.onMessage) transferHooks_.onMessage(message);
}

void TfrmMain::btnReadRadio_Click() {
  // Reading asks about unsaved changes first; writing does not.
  if (!transferHooks_.readRadio || !SaveChangesFirst()) return;
  transferHooks_.readRadio();
}

void TfrmMain::btnWriteRadio_Click() {
  if (transferHooks_.writeRadio) transferHooks_.writeRadio();
}

// ---------------------------------------------------------------------------
// Data state and captions

const std::string& TfrmMain::CurrentFileName() const {
  // A function-local static, so the returned reference stays valid when there is no document.
  static const std::string kNone;
  return document_ ? document_->CurrentFileName() : kNone;
}

bool TfrmMain::LastFileReadOk() const { return document_ && document_->LastFileReadOk(); }

void TfrmMain::SetDataState(DataEvent event) {
  // The new state comes from the old state and the event. The panel text, its tooltip and the
  // window caption are then rebuilt from it.
  dataState_ = NextDataState(dataState_, event);
  const DataStateView view = DataStateTexts(dataState_, CurrentFileName(), LastFileReadOk());
  if (fileInfoPanel_ != nullptr) {
    fileInfoPanel_->setText(FromLatin1(view.text));
    fileInfoPanel_->setToolTip(FromLatin1(view.hint));
  }
  setWindowTitle(FromLatin1(BuildWindowCaption(CurrentFileName(), view.modified)));
}

std::string TfrmMain::FileInfoText() const { return fileInfoPanel_ ? ToLatin1(fileInfoPanel_->text()) : ""; }
std::string TfrmMain::FileInfoHint() const { return fileInfoPanel_ ? ToLatin1(fileInfoPanel_->toolTip()) : ""; }

void TfrmMain::UpdateModelCaption() {
  // The labels are hidden first, so they stay hidden when there is no image or no configured
  // radio.
  txtRadioBand_->hide();
  txtRadioPower_->hide();
  image::EEPROM* image = workspace_.Image();
  TradioInfo* configRadio = workspace_.ConfigRadio();
  if (image == nullptr || configRadio == nullptr) return;
  std::array<uint8_t, kRadioSerialTextMax> serialBytes{};
  // Reads the serial bytes and keeps those before the first zero; a field with no zero yields all
  // kRadioSerialTextMax characters.
  image->ReadBlock(image::kRadioSerialNumberAddr, serialBytes.data(), false, static_cast<int32_t>(serialBytes.size()));
  std::string serial;
  for (uint8_t byte : serialBytes) {
    if (byte == 0) break;
    serial.push_back(static_cast<char>(byte));
  }
  // Refreshes the configured radio from the image's type code, type, options and format bytes plus
  // the serial; the labels are then built from it.
  configRadio->SetAll(static_cast<uint16_t>(image->ReadWord(image::kRadioTypeCodeAddr, false)),
                      static_cast<uint8_t>(image->ReadByte(image::kRadioTypeByteAddr, false)),
                      static_cast<uint8_t>(image->ReadByte(image::kRadioOptionsByteAddr, false)),
                      static_cast<uint8_t>(image->ReadByte(image::kConfigFormatVersionAddr, false)), serial);
  txtRadioBand_->setText(FromLatin1(BandLabelText(*configRadio)));
  txtRadioBand_->show();
  txtRadioPower_->setText(FromLatin1(PowerLabelText(*configRadio)));
  txtRadioPower_->show();
  txtRadioModel_->setText(FromLatin1(configRadio->GetModelName()));
  // Feature masks depend on the configured radio, so the controls' enabled states are worked out
  // again after it changes.
  UpdateControlsByFeatures();
}

void TfrmMain::UpdateFleetModePanel() {
  SetPanelText(StatusPanel::FleetMode, Settings.fleetModeEnabled ? kFleetModeOnText : "");
}
void TfrmMain::UpdatePortCaption() {
  if (radiolink::RadioSession* session = workspace_.Session()) session->UpdatePortCaption();
}
void TfrmMain::ClearPortCaption() {
  if (radiolink::RadioSession* session = workspace_.Session()) session->ClearPortCaption();
}
void TfrmMain::ClearRadioText() {
  if (radiolink::RadioSession* session = workspace_.Session()) session->ClearRadioText();
}
void TfrmMain::ClearSerialText() {
  if (radiolink::RadioSession* session = workspace_.Session()) session->ClearSerialText();
}
void TfrmMain::ClearMacText() {
  if (radiolink::RadioSession* session = workspace_.Session()) session->ClearMacText();
}

void TfrmMain::SetPanelText(StatusPanel panel, const std::string& text) {
  const auto index = static_cast<size_t>(panel);
  // An index past the panels built so far is ignored, so calls made before BuildStatusBars do
  // nothing.
  if (index < panels_.size()) panels_[index]->setText(FromLatin1(text));
}

std::string TfrmMain::PanelText(StatusPanel panel) const {
  const auto index = static_cast<size_t>(panel);
  if (index >= panels_.size()) return {};
  return ToLatin1(panels_[index]->text());
}

// ---------------------------------------------------------------------------
// Serial port

bool TfrmMain::OpenComPort() {
  radiolink::RadioSession* session = workspace_.Session();
  // False when there is no session.
  return session != nullptr && session->OpenComPort();
}

void TfrmMain::ReleaseComPort() {
  if (radiolink::RadioSession* session = workspace_.Session()) session->ReleaseComPort();
}

void TfrmMain::mnuReleaseComPortClick() { ReleaseComPort(); }

// ---------------------------------------------------------------------------
// Feature masks

MainWindowState TfrmMain::State() const {
  MainWindowState state;
  // Null after close: then only the programmer's word decides.
  state.configRadio = workspace_.ConfigRadio();
  state.connectedRadio = workspace_.ConnectedRadio();
  state.programmerFeatures = kProgrammerFeatures;
  state.enableUnsupportedFeatures = Settings.enableUnsupportedFeatures;
  return state;
}

bool TfrmMain::IsFeatureEnabled(uint32_t mask, FeatureKind kind) const { return State().IsFeatureEnabled(mask, kind); }

bool TfrmMain::IsControlFeatureEnabled(const QObject* control, FeatureKind kind) const {
  return State().IsTagEnabled(control->property(kFeatureTagProperty).toUInt(), kind);
}

void TfrmMain::AssignFeatureTags() {
  // Every button and each of the named menu items get the commands tag. Other items carry no tag
  // and read as tag 0.
  for (QPushButton* button : buttons_) button->setProperty(kFeatureTagProperty, kFeatureTagCommands);
  for (const char* name :
       {"mnuEditItem", "mnuProgramItem", "mnuOptionsItem", "mnuToolsItem", "mnuFileNew", "mnuFileOpen",
        "mnuImportMemCfg", "Save1", "mnuFileSaveAs", "mnuReport", "mnuFieldService"}) {
    if (QObject* control = findChild<QObject*>(name)) control->setProperty(kFeatureTagProperty, kFeatureTagCommands);
  }
}

void TfrmMain::UpdateControlsByFeatures() {
  btnZonesChannels_->setEnabled(false);
  for (QPushButton* button : buttons_) {
    // A control is enabled only when it is connected and its tag is enabled for configuration.
    // Menu titles below depend on the tag alone.
    button->setEnabled(IsConnected(button) && IsControlFeatureEnabled(button, FeatureKind::Configuration));
  }
  for (QAction* action : actions_) {
    action->setEnabled(IsConnected(action) && IsControlFeatureEnabled(action, FeatureKind::Configuration));
  }
  for (QMenu* menu : menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
    QAction* item = menu->menuAction();
    item->setEnabled(IsControlFeatureEnabled(item, FeatureKind::Configuration));
  }
}

// ---------------------------------------------------------------------------
// Configuration

bool TfrmMain::ReadConfigFile(const std::string& path, std::string& report) {
  // Needs the document, so it may only run after a successful workspace open.
  return document_->ReadConfigFile(path, report);
}

bool TfrmMain::ShowNewConfigDialog(const std::string& caption, const std::string& prompt, const std::string& warning) {
  frmNewConfig_->SetTexts(caption, prompt, warning);
  if (ExecModal(*frmNewConfig_) != QDialog::Accepted) return false;
  // Templates are looked for in the current folder.
  return ApplyNewConfigChoice(*document_, frmNewConfig_->SelectedType(), "");
}

void TfrmMain::CreateNewConfig(uint16_t productId, uint8_t type, uint8_t options, const std::string& templatePath) {
  document_->CreateNewConfig(productId, type, options, templatePath);
}

void TfrmMain::mnuFileNewClick() {
  // The changes are saved or dropped before the dialog warns that the
  // configuration will be erased.
  if (!SaveChangesFirst()) return;
  ShowNewConfigDialog(kFileNewDialogTexts.caption, kFileNewDialogTexts.prompt, kFileNewDialogTexts.warning);
}

void TfrmMain::btnReadZYCFileClick() {
  if (!SaveChangesFirst()) return;
  document_->OpenConfigFile();
}
// Save and Save As differ only in the flag handed to WriteConfigFile.
void TfrmMain::Save1Click() { document_->WriteConfigFile(false); }
void TfrmMain::btnWriteZYCFileClick() { document_->WriteConfigFile(true); }

void TfrmMain::mnuFeaturesClick() { ExecModal(*frmFeatures_); }
void TfrmMain::mnuFileExitClick() { close(); }
void TfrmMain::mnuAboutClick() { ExecModal(*aboutBox_); }
void TfrmMain::lblWebLinkClick() {
  OpenOrSayWhy(platform::OpenWithDesktop, kMakerWebAddress, platform::CurrentDialogs());
}

// ---------------------------------------------------------------------------
// Settings and the Options commands

void TfrmMain::LoadRegistrySettings() {
  const std::unique_ptr<platform::QtSettings> store = platform::QtSettings::OpenProgrammerSettings();
  // Load is given the work areas of every screen. The window is moved and resized only when Load
  // leaves a placement.
  Settings.Load(*store, WorkAreas());
  if (Settings.placement) {
    const WindowPlacement& p = *Settings.placement;
    move(static_cast<int>(p.left), static_cast<int>(p.top));
    resize(static_cast<int>(p.width), static_cast<int>(p.height));
  }
}

void TfrmMain::SaveRegistrySettings() {
  const std::unique_ptr<platform::QtSettings> store = platform::QtSettings::OpenProgrammerSettings();
  // The placement is saved together with the current screen's work area, which stays default when
  // no screen is known, and with whether the window is maximised or minimised.
  const WindowPlacement window{y(), x(), height(), width()};
  ScreenRect area;
  if (const QScreen* current = screen()) {
    const QRect r = current->availableGeometry();
    area = {r.x(), r.y(), int64_t{r.x()} + r.width(), int64_t{r.y()} + r.height()};
  }
  Settings.Save(*store, PlacementToStore(window, isMaximized() || isMinimized(), area));
  // Sync writes the store out before the workspace closes.
  store->Sync();
}

void TfrmMain::mnCommPortClick() {
  // Cancelling leaves both the port and the settings as they were. After OK, the open port is
  // closed before the new number and rate are stored.
  frmPorts_->ComPort = Settings.comPort;
  frmPorts_->MaxBdRate = Settings.maxBdRate;
  if (ExecModal(*frmPorts_) != QDialog::Accepted) return;
  if (SerialPort* port = workspace_.Port()) port->Close();
  Settings.comPort = frmPorts_->ComPort;
  Settings.maxBdRate = frmPorts_->MaxBdRate;
  UpdatePortCaption();
}

void TfrmMain::mnAutoDetectClick() {
  // The port caption is cleared before detection and stays cleared when no port is chosen; a
  // chosen port of 0 means none.
  ClearPortCaption();
  frmAutoDetect_->SetLink(workspace_.Port(), workspace_.Radio());
  ExecModal(*frmAutoDetect_);
  const unsigned chosen = frmAutoDetect_->GetChosenPort();
  if (chosen == 0) return;
  Settings.comPort = static_cast<int>(chosen);
  UpdatePortCaption();
}

void TfrmMain::mnuSetDefaultFilenameClick() {
  platform::FileRequest request;
  request.title = "Set Default Filename.";
  request.filter = kConfigFileFilter;
  request.defaultName = Settings.defaultFileName;
  const std::optional<std::string> chosen = platform::CurrentDialogs().OpenFile(request);
  if (!chosen) return;
  // The default is stored as soon as a file is chosen, even when the user then declines to load
  // it.
  Settings.defaultFileName = *chosen;
  const DialogResult answer =
      platform::ShowMessage("Load file '" + *chosen + "' ?\n" + "All current data will be lost.", "Load Default File.",
                            DialogIcon::Question, platform::kButtonYes | platform::kButtonNo);
  // Loading needs a Yes and a passed unsaved-changes question; otherwise only the new default
  // remains.
  if (answer != DialogResult::Yes || !SaveChangesFirst()) return;
  std::string report;
  bool loaded = false;
  {
    platform::LongCursor busy;
    loaded = ReadConfigFile(*chosen, report);
  }
  // The read report is shown either way, with a warning icon when reading failed.
  platform::ShowMessage(report, "Set default file", loaded ? DialogIcon::None : DialogIcon::Warning);
}

void TfrmMain::mnuRemoveDefaultFilenameClick() { Settings.defaultFileName.clear(); }

void TfrmMain::mnuFleetModeClick() {
  frmFleetModeSettings_->SetSettings(Settings.FleetMode());
  if (ExecModal(*frmFleetModeSettings_) == QDialog::Accepted) {
    Settings.SetFleetMode(frmFleetModeSettings_->GetSettings());
  }
  // The fleet-mode panel is refreshed even after Cancel.
  UpdateFleetModePanel();
}

void TfrmMain::mnuSetupEnableUnsupportedClick() {
  const bool checked = mnuSetupEnableUnsupported_->isChecked();
  // Nothing happens when the check already matches the setting.
  if (checked == Settings.enableUnsupportedFeatures) return;
  Settings.enableUnsupportedFeatures = checked;
  UpdateControlsByFeatures();
}

// ---------------------------------------------------------------------------
// Hover help and the web link

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  // A mouse release on the web link opens it and is consumed. Enter and mouse moves on any watched
  // object refresh the help and are still passed on.
  if (watched == lblWebLink_ && event->type() == QEvent::MouseButtonRelease) {
    lblWebLinkClick();
    return true;
  }
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) UpdateHoverHelp(watched);
  return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::UpdateHoverHelp(QObject* sender) {
  // Moving over the same object again does not redraw. helpShownOnce_ makes the very first call
  // draw, whatever lastHelpSender_ holds.
  if (helpShownOnce_ && lastHelpSender_ == sender) return;
  helpShownOnce_ = true;
  lastHelpSender_ = sender;
  cxRE_Help_->clear();
  // The lines come from HoverHelpLines for the object's name, and each is appended as its own
  // paragraph.
  for (const std::string& line : HoverHelpLines(ToLatin1(sender->objectName()), kAppTitle)) {
    cxRE_Help_->append(FromLatin1(line));
  }
}

}  // namespace shell
