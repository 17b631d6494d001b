/*
 * Builds the flash updater's main window and carries out the UpdateView calls that the updater
 * makes. The constructor creates the port, memory image, bootloader client, radio, application
 * layer and updater, each after the objects it is built on, and then the dialogs and monitors that
 * use them; the destructor stops the worker and releases them in reverse. Every UpdateView method
 * routes its widget work through OnGuiThread, so calls from the worker run on the GUI thread in
 * the order they were made. Buttons and menu items forward to the updater or to its FlashMenus,
 * and showEvent and closeEvent start the updater and save the port settings, once each.
 */
#include "flashupdate/ui/FlashMainWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "flashupdate/FileMenu.h"
#include "flashupdate/PacketMonitorLogic.h"
#include "flashupdate/ui/AboutDialog.h"
#include "flashupdate/ui/ImageChoiceDialog.h"
#include "flashupdate/ui/MemoryBufferDialog.h"
#include "flashupdate/ui/PacketMonitorForm.h"
#include "link/ui/MonitorForms.h"
#include "link/ui/PortsDialog.h"
#include "platform/ConfigFolder.h"
#include "platform/Dialogs.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/LogFollow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/QtMessageTarget.h"

namespace flashupdate {

using platform::FromLatin1;

TfrmKT7719FU::TfrmKT7719FU(const FlashCommandLine& commandLine, QWidget* parent)
    : QMainWindow(parent), commandLine_(commandLine) {
  setObjectName(QStringLiteral("frmKT7719FU"));
  // Order matters: prog_ needs port_ and memory_, radio_ needs port_, appLayer_ needs radio_, and
  // updater_ needs all of them plus this window as its view.
  port_ = std::make_unique<SerialPort>();
  ConfigureFlashToolPort(*port_);
  memory_ = std::make_unique<FlashMem>();
  prog_ = std::make_unique<FlashProg>(*port_, *memory_);
  radio_ = std::make_unique<TRadio>(nullptr, *port_);
  appLayer_ = std::make_unique<TES_AppLayer>(radio_.get());
  updater_ = std::make_unique<FlashUpdater>(*prog_, *radio_, *appLayer_, *this);
  // The upload's notices come to the window first, as the radio's other
  // reports do, and go on to the worker from there.
  msmNotify_ = std::make_unique<platform::QtMessageTarget>([this](const platform::Message& m) {
    // Other message ids are dropped. The check skips the call once updater_ has been reset, which
    // the destructor does before it releases this target.
    if (m.id == WM_MSM_UPDATE_STATUS && updater_) updater_->OnMsmUpdateStatus(m.wParam, m.lParam);
  });
  updater_->SetMsmNotifyTarget(msmNotify_.get());
  // A write started from the Flash menu reports to the window.
  flashProgNotify_ = std::make_unique<platform::QtMessageTarget>([this](const platform::Message& m) {
    if (m.id == WM_FLASHPROG_STATUS && updater_) updater_->Menus().OnFlashProgStatus(m.wParam, m.lParam);
  });
  updater_->SetCommandLine(commandLine_);
  // The port settings are read from the flash ini file under the config folder, with the command
  // line passed along to the loader.
  updater_->SetPortSettings(LoadFlashPortSettings(FlashIniPath(platform::ConfigFolder()), commandLine_));
  choice_ = new TfrmImageChoice(this);
  // The prompt refills the dialog and runs it modally. Cancel or close gives nullopt; OK gives the
  // two tick states.
  updater_->SetImageChoicePrompt(
      [this](const ImageChoiceDefaults& defaults) -> std::optional<FlashUpdater::ImageChoice> {
        choice_->Fill(defaults);
        if (choice_->exec() != QDialog::Accepted) return std::nullopt;
        return FlashUpdater::ImageChoice{choice_->UpdateDsPic(), choice_->UpdateMsm()};
      });

  frmPorts_ = new TfrmPorts(this, radiolink::FlashToolPortsProfile());
  about_ = new TfrmAboutKT7719FU(this);
  memoryBuffer_ = new TfrmMemoryBuffer(*memory_, this);
  byteMonitor_ = new TbyteMonitorForm(port_.get(), this, FlashToolByteMonitorStyle());
  packetMonitor_ = new TfrmPacketMonitor(*prog_, this);
  zylIIMonitor_ = new TzylIIPacketMonitorForm(&radio_->ZylII(), this);
  // All three monitors stay above other windows once they are shown from the Debug menu.
  for (QDialog* monitor : {static_cast<QDialog*>(byteMonitor_), static_cast<QDialog*>(packetMonitor_),
                           static_cast<QDialog*>(zylIIMonitor_)}) {
    monitor->setWindowFlag(Qt::WindowStaysOnTopHint);
  }
  // The lambda asks updater_ at the moment of each attempted change, so the memory buffer allows
  // edits only while the line is free.
  memoryBuffer_->SetChangeAllowed([this] { return updater_->LineFree(); });
  elapsedTimer_ = new QTimer(this);
  // Each 1000 ms tick counts one second in elapsedTimerTimer.
  elapsedTimer_->setInterval(1000);
  connect(elapsedTimer_, &QTimer::timeout, this, &TfrmKT7719FU::elapsedTimerTimer);

  BuildControls();
  // BuildMenus binds the monitor and buffer dialogs created above, so it must come after them. The
  // fixed size is set after both builders, so minimumSizeHint already includes the log's minimum
  // width.
  BuildMenus();
  setWindowTitle(QStringLiteral("ZYL KT70 Flash Updater"));
  // The designed size, wider where the log needs it.
  setFixedSize(std::max(585, minimumSizeHint().width()), 273);
}

TfrmKT7719FU::~TfrmKT7719FU() {
  // The worker writes to this window; it ends before the window does.
  updater_->Close();
  // The monitors withdraw from the port, the bootloader client and the
  // protocol before those go.
  delete byteMonitor_;
  // These monitors are deleted by hand, ahead of the automatic deletion of child widgets, so they
  // go while the objects they watch still exist.
  delete packetMonitor_;
  delete zylIIMonitor_;
  // A write from the menu still running stops at its next block.
  if (updater_->Menus().ManualWriteRunning()) updater_->Cancel();
  while (prog_->WorkerRunning()) QThread::msleep(1);
  // Each object is released before the objects it was built on, in reverse order of creation;
  // memory_ and port_ follow later as ordinary members.
  updater_.reset();
  flashProgNotify_.reset();
  msmNotify_.reset();
  appLayer_.reset();
  radio_.reset();
  prog_.reset();
}

void TfrmKT7719FU::BuildControls() {
  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  auto* left = new QVBoxLayout;

  btnGo_ = platform::NamedButton(central, "btnGo", "Start");
  QFont bold(QStringLiteral("Arial"));
  bold.setPixelSize(19);
  bold.setBold(true);
  btnGo_->setFont(bold);
  // Cancel starts disabled; only ApplyControls enables it later.
  btnCancel2_ = platform::NamedButton(central, "btnCancel2", "cancel");
  btnCancel2_->setEnabled(false);
  pnlCurrentState_ = platform::Named(new QLabel(central), "pnlCurrentState");
  QFont panelFont = pnlCurrentState_->font();
  panelFont.setPixelSize(16);
  pnlCurrentState_->setFont(panelFont);
  pnlCurrentState_->setFrameShape(QFrame::Panel);
  // A long caption wraps inside its column instead of widening it: the
  // log beside it keeps its width, so its lines do not rewrap mid-update.
  pnlCurrentState_->setWordWrap(true);
  // With an Ignored horizontal policy, the column's width comes from the layout stretch and the
  // minimum set below, not from the current caption.
  pnlCurrentState_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Its column is never narrower than a caption's widest word: a word that
  // does not fit is cut ("Initialisin").
  int widestWord = 0;
  // Each word is set as the text and measured, and the widest wins. For words measuring 90 and 120
  // pixels the minimum is 120. The label is cleared afterwards.
  for (std::string_view word : kWidestCaptionWords) {
    pnlCurrentState_->setText(QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size())));
    widestWord = std::max(widestWord, pnlCurrentState_->minimumSizeHint().width());
  }
  pnlCurrentState_->clear();
  pnlCurrentState_->setMinimumWidth(widestWord);
  left->addWidget(btnGo_);
  left->addWidget(btnCancel2_);
  left->addWidget(pnlCurrentState_);
  left->addStretch();

  // Test and debug buttons that the window keeps hidden.
  auto hidden = [central, left](const char* name, const char* caption) {
    QPushButton* button = platform::NamedButton(central, name, caption);
    button->hide();
    left->addWidget(button);
    return button;
  };
  // btnChoice is still connected to the version self-test below. btnConnect_ and btnReset2_ are
  // kept because ApplyControls enables and disables them.
  QPushButton* btnChoice = hidden("btnChoice", "btnChoice");
  btnConnect_ = hidden("btnConnect", "Connect");
  btnReset2_ = hidden("btnReset2", "reset");
  hidden("btnValidateMSMVersion", "Validate MSM ver");
  hidden("btnExtractVerTest", "ExtractVerTest");
  // These labels exist only under their object names; nothing else here refers to them.
  for (const char* name : {"lblDSPICImageCRC", "lblBlockNum", "lblNumBlocks", "lblCPC"}) {
    platform::Named(new QLabel(central), name)->hide();
  }

  mmoInfo_ = platform::Named(new QTextEdit(central), "mmoInfo");
  mmoInfo_->setReadOnly(true);
  mmoInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Wide enough for the longest rule: a narrower log breaks it and leaves a
  // lone "=" on a line of its own.
  const int ruleWidth = mmoInfo_->fontMetrics().horizontalAdvance(FromLatin1(kLongestLogRule));
  const int textMargins = 2 * static_cast<int>(std::ceil(mmoInfo_->document()->documentMargin()));
  // Adds both document margins (rounded up), both frame edges, the always-on scrollbar and 2
  // pixels. For a 400-pixel rule, margin 4, frame 1 and a 17-pixel scrollbar: 400 + 8 + 2 + 17 + 2
  // = 429.
  mmoInfo_->setMinimumWidth(ruleWidth + textMargins + 2 * mmoInfo_->frameWidth() +
                            mmoInfo_->verticalScrollBar()->sizeHint().width() + 2);
  new platform::LogFollow(*mmoInfo_);
  // A stretch of 1 to 2 gives the log two thirds of any extra width.
  layout->addLayout(left, 1);
  layout->addWidget(mmoInfo_, 2);

  auto* outer = new QWidget(this);
  auto* column = new QVBoxLayout(outer);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(central, 1);
  // The progress bar sits below both columns, across the full width.
  pbProgress_ = platform::Named(new QProgressBar(outer), "pbProgress");
  pbProgress_->setTextVisible(false);
  column->addWidget(pbProgress_);
  setCentralWidget(outer);

  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("sbStatus"));
  // Six equally stretched panels; SetStatusPanel rejects any index outside 0–5.
  for (int i = 0; i < 6; ++i) {
    panels_[i] = new QLabel(bar);
    panels_[i]->setObjectName(QStringLiteral("sbStatusPanel%1").arg(i));
    bar->addWidget(panels_[i], 1);
  }

  connect(btnGo_, &QPushButton::clicked, this, &TfrmKT7719FU::btnGoClick);
  connect(btnCancel2_, &QPushButton::clicked, this, &TfrmKT7719FU::btnCancel2Click);
  connect(btnChoice, &QPushButton::clicked, this, &TfrmKT7719FU::btnChoiceClick);
}

void TfrmKT7719FU::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu"));
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("FileMenu"));
  mnuFileOpen_ = file->addAction(QStringLiteral("&Open..."));
  mnuFileOpen_->setObjectName(QStringLiteral("mnuFileOpen"));
  connect(mnuFileOpen_, &QAction::triggered, this, &TfrmKT7719FU::mnuFileOpenClick);
  QAction* exit = file->addAction(QStringLiteral("E&xit"));
  exit->setObjectName(QStringLiteral("mnuFileExit"));
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu* info = bar->addMenu(QStringLiteral("&Info"));
  info->setObjectName(QStringLiteral("Info1"));
  checkRadioFirmware_ = info->addAction(QStringLiteral("Check &radio firmware"));
  checkRadioFirmware_->setObjectName(QStringLiteral("Checkradiofirmware1"));
  connect(checkRadioFirmware_, &QAction::triggered, this, &TfrmKT7719FU::Checkradiofirmware1Click);
  QAction* checkFile = info->addAction(QStringLiteral("Check &file firmware"));
  checkFile->setObjectName(QStringLiteral("Checkfilefirmware1"));
  connect(checkFile, &QAction::triggered, this, &TfrmKT7719FU::Checkfilefirmware1Click);

  QMenu* setup = bar->addMenu(QStringLiteral("&Setup"));
  setup->setObjectName(QStringLiteral("mnuSetup"));
  mnuSetupSerialPort_ = setup->addAction(QStringLiteral("&Serial Port"));
  mnuSetupSerialPort_->setObjectName(QStringLiteral("mnuSetupSerialPort"));
  connect(mnuSetupSerialPort_, &QAction::triggered, this, &TfrmKT7719FU::mnuSetupSerialPortClick);
  verbose_ = setup->addAction(QStringLiteral("&Verbose"));
  verbose_->setObjectName(QStringLiteral("Verbose1"));
  verbose_->setCheckable(true);
  // Each toggle goes straight to the updater. The item starts unchecked, and the constructor does
  // not send that state to the updater.
  connect(verbose_, &QAction::toggled, this, [this](bool on) { updater_->SetVerbose(on); });

  // The Flash and Debug menus belong to debug mode ("/d").
  flashMenu_ = bar->addMenu(QStringLiteral("F&lash"));
  flashMenu_->setObjectName(QStringLiteral("mnuFlash"));
  debugMenu_ = bar->addMenu(QStringLiteral("&Debug"));
  debugMenu_->setObjectName(QStringLiteral("mnuDebug"));
  // The member pointer is applied to updater_->Menus() at each trigger, not when the item is
  // built.
  auto updaterItem = [this](QMenu* menu, const char* name, const char* caption, void (FlashMenus::*handler)()) {
    QAction* action = menu->addAction(FromLatin1(caption));
    action->setObjectName(FromLatin1(name));
    connect(action, &QAction::triggered, this, [this, handler] { (updater_->Menus().*handler)(); });
  };
  auto flashItem = [&](const char* name, const char* caption, void (FlashMenus::*handler)()) {
    updaterItem(flashMenu_, name, caption, handler);
  };
  flashItem("mnuOpenSerialPort", "Open Serial Port", &FlashMenus::MenuOpenPort);
  flashItem("mnuCloseSerialPort", "Close Serial Port", &FlashMenus::MenuClosePort);
  flashItem("mnuFlashBootModeReq", "&Boot-mode request", &FlashMenus::BootModeRequest);
  flashItem("mnuFlashBootloaderVersion", "B&ootloader version", &FlashMenus::MenuBootloaderVersion);
  flashItem("mnuFlashErase", "&Erase", &FlashMenus::MenuErase);
  QAction* write = flashMenu_->addAction(QStringLiteral("&Write"));
  write->setObjectName(QStringLiteral("mnuFlashWrite"));
  // Write is wired by hand because it needs flashProgNotify_, whose messages come back to
  // FlashMenus::OnFlashProgStatus.
  connect(write, &QAction::triggered, this, [this] { updater_->Menus().MenuWrite(flashProgNotify_.get()); });
  flashItem("mnuFlashRun", "&Run", &FlashMenus::MenuRun);
  auto debugItem = [&](const char* name, const char* caption, void (FlashMenus::*handler)()) {
    updaterItem(debugMenu_, name, caption, handler);
  };
  auto showItem = [this](const char* name, const char* caption, QDialog* window) {
    QAction* action = debugMenu_->addAction(FromLatin1(caption));
    action->setObjectName(FromLatin1(name));
    // With the window as context, the connection ends with the window. raise() brings a monitor
    // that is already open to the front.
    connect(action, &QAction::triggered, window, [window] {
      window->show();
      window->raise();
    });
  };
  showItem("mnuDebugByteMonitor", "&Byte monitor", byteMonitor_);
  showItem("mnuDebugPacketMonitor", "&Packet monitor", packetMonitor_);
  showItem("ZYLIImonitor1", "&ZYL-II monitor", zylIIMonitor_);
  showItem("mnuDebugBuffer", "&Memory buffer", memoryBuffer_);
  debugItem("mnuDebugSendBLReset", "Send BL reset", &FlashMenus::SendBootloaderReset);
  debugItem("mnuDebugSendZYLIIReset", "Send ZYL-II reset", &FlashMenus::SendZylIIReset);
  debugItem("mnuSetProgMode", "&Set Prog Mode", &FlashMenus::MenuSetProgMode);
  debugItem("mnuUpBaud", "&Up Baud", &FlashMenus::RateUp);
  debugItem("mnuDownBaud", "&Down Baud", &FlashMenus::RateDown);
  debugItem("ReadRadioMACAddress1", "Read radio &MAC address", &FlashMenus::ReadRadioMacAddress);
  // Outside debug mode, both menus and their items are still built; only the menu titles are
  // hidden.
  flashMenu_->menuAction()->setVisible(commandLine_.debugMode);
  debugMenu_->menuAction()->setVisible(commandLine_.debugMode);

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  QAction* about = help->addAction(QStringLiteral("&About"));
  about->setObjectName(QStringLiteral("About1"));
  connect(about, &QAction::triggered, this, &TfrmKT7719FU::About1Click);
}

// ---- UpdateView ---------------------------------------------------------------

void TfrmKT7719FU::OnGuiThread(std::function<void()> work) {
  // Queued work for one receiver runs in posting order, which keeps a worker's sequence of calls
  // in order.
  if (QThread::currentThread() == thread()) {
    work();
  } else {
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
  }
}

void TfrmKT7719FU::AppendLog(const std::string& line) {
  // The line is captured by value, because the caller's string may be gone by the time the queued
  // work runs.
  OnGuiThread([this, line] {
    // logRed_ is read when the append runs, and SetLogRed is queued the same way, so a colour
    // change followed by a line from the worker stays in order.
    mmoInfo_->setTextColor(logRed_ ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
    mmoInfo_->append(FromLatin1(line));
  });
}

void TfrmKT7719FU::ClearLog() {
  OnGuiThread([this] { mmoInfo_->clear(); });
}

void TfrmKT7719FU::SetLogRed(bool red) {
  OnGuiThread([this, red] { logRed_ = red; });
}

void TfrmKT7719FU::SetCaption(const std::string& text) {
  OnGuiThread([this, text] { pnlCurrentState_->setText(FromLatin1(text)); });
}

void TfrmKT7719FU::SetProgressRange(int minimum, int maximum) {
  OnGuiThread([this, minimum, maximum] { pbProgress_->setRange(minimum, maximum); });
}

void TfrmKT7719FU::SetProgress(int position) {
  OnGuiThread([this, position] { pbProgress_->setValue(position); });
}

void TfrmKT7719FU::StepProgress() {
  OnGuiThread([this] {
    // Wraps instead of sticking: with range 0–10 at value 10, next is 11, so the bar goes back to
    // 0.
    const int next = pbProgress_->value() + 1;
    pbProgress_->setValue(next > pbProgress_->maximum() ? pbProgress_->minimum() : next);
  });
}

void TfrmKT7719FU::ApplyControls(const ControlEnables& e) {
  OnGuiThread([this, e] {
    btnGo_->setEnabled(e.start);
    btnCancel2_->setEnabled(e.cancel);
    btnReset2_->setEnabled(e.reset);
    btnConnect_->setEnabled(e.connect);
    if (checkRadioFirmware_) checkRadioFirmware_->setEnabled(e.checkFirmware);
    if (mnuSetupSerialPort_) mnuSetupSerialPort_->setEnabled(e.serialPortSetup);
    if (mnuFileOpen_) mnuFileOpen_->setEnabled(e.fileOpen);
  });
}

void TfrmKT7719FU::SetStatusPanel(int panel, const std::string& text) {
  // The index is checked on the calling thread, so a bad panel never reaches the queue.
  if (panel < 0 || panel >= 6) return;
  OnGuiThread([this, panel, text] { panels_[panel]->setText(FromLatin1(text)); });
}

void TfrmKT7719FU::SetElapsedTimer(bool running) {
  OnGuiThread([this, running] {
    if (running) {
      // Every start counts from zero again; stopping keeps the last count on the panel.
      elapsedSeconds_ = 0;
      elapsedTimer_->start();
    } else {
      elapsedTimer_->stop();
    }
  });
}

void TfrmKT7719FU::elapsedTimerTimer() {
  // The count is shown first and then incremented, so the first tick, one second after start,
  // shows the text for 0.
  panels_[kPanelElapsed]->setText(FromLatin1(ElapsedTimeText(elapsedSeconds_)));
  ++elapsedSeconds_;
}

void TfrmKT7719FU::ShowWarning(const std::string& text, const std::string& caption) {
  OnGuiThread(
      [text, caption] { platform::ShowMessage(text, caption, platform::DialogIcon::Warning, platform::kButtonOk); });
}

void TfrmKT7719FU::ShowFailures(const std::string& text) {
  OnGuiThread(
      [text] { platform::ShowMessage(text, "Operation Failed", platform::DialogIcon::Error, platform::kButtonOk); });
}

// ---- handlers -----------------------------------------------------------------

void TfrmKT7719FU::btnGoClick() { updater_->Start(); }

// Cancel goes to the updater, which decides what a cancel means in its current state.
void TfrmKT7719FU::btnCancel2Click() { updater_->CancelClicked(); }

void TfrmKT7719FU::btnChoiceClick() { updater_->RunVersionSelfTest(); }

void TfrmKT7719FU::mnuFileOpenClick() { updater_->OpenFirmwareFile(); }

void TfrmKT7719FU::mnuSetupSerialPortClick() {
  // The port and rate must not change under a running update.
  if (updater_->ControlStateValue() != kStateIdle) return;
  const FlashPortSettings settings = updater_->PortSettings();
  frmPorts_->ComPort = settings.portNumber;
  frmPorts_->MaxBdRate = settings.maxBaudRate;
  // If the dialog is cancelled, the stored settings stay as they were.
  if (frmPorts_->exec() != QDialog::Accepted) return;
  updater_->SetPortSettings({frmPorts_->ComPort, frmPorts_->MaxBdRate});
  // Once the new settings are stored, the updater refreshes its port status display.
  updater_->UpdatePortStatus();
}

void TfrmKT7719FU::Checkradiofirmware1Click() { updater_->Menus().CheckRadioFirmware(); }

void TfrmKT7719FU::Checkfilefirmware1Click() { updater_->CheckFileFirmware(); }

void TfrmKT7719FU::About1Click() { about_->exec(); }

void TfrmKT7719FU::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Runs once, so showing the window again after minimising it starts nothing.
  if (shown_) return;
  shown_ = true;
  // Show runs before the "/f" click below. The zero-delay timer holds that click until control is
  // back in the event loop.
  updater_->Show();
  // "/f": the update starts as soon as the window stands.
  if (!commandLine_.file.empty()) QTimer::singleShot(0, this, &TfrmKT7719FU::btnGoClick);
}

void TfrmKT7719FU::closeEvent(QCloseEvent* event) {
  // Only the first close asks the updater. Once closed_ is set, later close events are accepted at
  // once.
  if (!closed_ && !updater_->MayClose()) {
    event->ignore();
    return;
  }
  if (!closed_) {
    closed_ = true;
    updater_->Close();
    // Settings are saved only on the first accepted close. The two folder failures get a message;
    // every other result passes silently.
    switch (SaveFlashPortSettings(platform::ConfigFolder(), updater_->PortSettings())) {
      case FlashIniSaveResult::ZylFolderFailed:
        platform::ShowMessage(kZylFolderFailedText);
        break;
      case FlashIniSaveResult::KT7719FolderFailed:
        platform::ShowMessage(kKT7719FolderFailedText);
        break;
      default:
        break;
    }
  }
  event->accept();
}

}  // namespace flashupdate
