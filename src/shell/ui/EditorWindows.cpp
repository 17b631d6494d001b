#include "shell/ui/EditorWindows.h"

#include <QDialog>
#include <QPointer>
#include <QThread>
#include <array>
#include <ctime>
#include <map>
#include <optional>
#include <vector>

#include "editors/channels/ui/ChannelDialogWindows.h"
#include "editors/channels/ui/TfrmZonesChannels.h"
#include "editors/contacts/ui/TfrmContacts.h"
#include "editors/settings/ui/ControlHeadDiagrams.h"
#include "editors/settings/ui/TfrmRadioSettings.h"
#include "editors/userinterface/ui/TfrmUserInterface.h"
#include "image/EEPROM.h"
#include "link/AppLayer.h"
#include "link/Radio.h"
#include "link/RadioInfo.h"
#include "link/RadioSession.h"
#include "link/SerialPort.h"
#include "platform/LongCursor.h"
#include "service/AlignLaunch.h"
#include "service/RadioInformation.h"
#include "service/ui/AlignWindow.h"
#include "service/ui/TfrmFieldService.h"
#include "service/ui/TfrmFirmware.h"
#include "service/ui/TfrmReport.h"
#include "shell/ConfigDocument.h"
#include "shell/EditorContexts.h"
#include "shell/MainWindowContract.h"
#include "shell/TransferViews.h"
#include "shell/Workspace.h"
#include "shell/ui/BlockDiagram.h"
#include "shell/ui/HeadDiagram.h"
#include "shell/ui/IoLevelsWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/PollRadioDialog.h"

namespace shell {

namespace {

// What makes one row's window and answers its command.
using WindowMaker = std::function<void()> (*)(TfrmMain& window);

// The windows made so far, each kept as the command that opens it, so that
// a window is made on its first opening and a later one shows it as the
// user left it. A child of the main window: they go with it.
class MadeWindows : public QObject {
 public:
  explicit MadeWindows(QObject* parent) : QObject(parent) { setObjectName(kName); }

  static MadeWindows& Of(TfrmMain& window) {
    auto* made = dynamic_cast<MadeWindows*>(window.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
    return made != nullptr ? *made : *new MadeWindows(&window);
  }

  // The opener `make` gives, made the first time it is asked for. Stays
  // where it is while others are added: an opener may make another.
  const std::function<void()>& Opener(TfrmMain& window, WindowMaker make) {
    auto found = openers_.find(make);
    if (found == openers_.end()) found = openers_.emplace(make, make(window)).first;
    return found->second;
  }

 private:
  static constexpr const char* kName = "madeEditorWindows";
  std::map<WindowMaker, std::function<void()>> openers_;
};

// The command of a window made when it first opens.
std::function<void()> OpenMadeOnce(TfrmMain& window, WindowMaker make) {
  return [&window, make] { MadeWindows::Of(window).Opener(window, make)(); };
}

std::function<void()> MakeZonesChannels(TfrmMain& window) {
  // The channel dialogs are made once, with the editor that opens them.
  const editors::ChannelDialogWindows dialogs = editors::CompleteChannelDialogWindows({}, &window);
  const Workspace& work = window.Work();
  auto* editor = new TfrmZonesChannels(*work.Image(), work.AppLayer()->WorkingDatabase, &window, dialogs);
  return [&window, editor] {
    editors::ZonesChannelsContext context;
    FillEditorContext(window.State(), context);
    if (editor->ShowModal(context) == QDialog::Accepted) window.SetDataState(DataEvent::Changed);
  };
}

// An OK that changed the deviation words marks the configuration changed,
// so that closing without saving cannot lose them silently. The Field Service
// command and the Align warning's Yes open the one window (MakeAlign).
std::function<void()> MakeFieldService(TfrmMain& window) {
  auto* dialog = new service::TfrmFieldService(*window.Work().Image(), &window);
  return [&window, dialog] {
    if (dialog->ShowModal() == QDialog::Accepted && dialog->Changed()) window.SetDataState(DataEvent::Changed);
  };
}

std::function<void()> MakeRadioInfo(TfrmMain& window) {
  const Workspace& work = window.Work();
  // The poll dialog's probe: one short version request.
  constexpr int kPollTimeoutMs = 100;
  auto* poll = new TfrmPollRadio(
      &window, [&work] { return work.Radio() != nullptr && work.Radio()->ReadVersion(kPollTimeoutMs); });
  auto* firmware = new service::TfrmFirmware(
      [&work](service::RadioInformationTexts& texts) {
        service::RadioInformation information(*work.Radio(), *work.Session(), *work.ConnectedRadio());
        return information.Gather(texts);
      },
      &window);
  return [&work, poll, firmware] {
    service::RunRadioInfoCommand(
        *work.Port(), *work.Session(), [poll] { return poll->ShowModal() == kModalOk; },
        [firmware] { firmware->ShowModal(); });
  };
}

std::function<void()> MakeReport(TfrmMain& window) {
  auto* report = new service::TfrmReport(
      [&window] {
        const Workspace& work = window.Work();
        service::ReportInputs inputs;
        inputs.image = work.Image();
        inputs.database = &work.AppLayer()->WorkingDatabase;
        std::string version;
        if (TRadio* radio = work.Radio()) radio->GetVersionText(version);
        const std::time_t now = std::time(nullptr);
        std::tm today{};
        localtime_r(&now, &today);
        FillReportInputs(window.State(), window.CurrentDataState(), window.CurrentFileName(), version, today, inputs);
        return inputs;
      },
      &window);
  return [report] { report->ShowModal(); };
}

std::function<void()> MakeContacts(TfrmMain& window) {
  auto* editor = new TfrmContacts(*window.Work().Image(), &window);
  return [&window, editor] {
    if (editor->ShowModal() == QDialog::Accepted) window.SetDataState(DataEvent::Changed);
  };
}

// The Align command: the warning, whose Yes opens Field Service instead,
// then the launch and the alignment window, which closes the port when it
// closes.
std::function<void()> MakeAlign(TfrmMain& window) {
  auto fieldService = OpenMadeOnce(window, MakeFieldService);
  const Workspace& work = window.Work();
  auto* align = new service::AlignWindow(
      window.Session(), *work.Image(), work.AppLayer()->WorkingDatabase, [&window] { window.ReleaseComPort(); },
      &window);
  auto* poll = new TfrmPollRadio(&window, [&work] { return work.Radio()->ProbeVersion(); });
  return [&window, &work, align, poll, fieldService] {
    if (service::AskFieldServiceInstead()) {
      fieldService();
      return;
    }
    bool show = false;
    {
      platform::LongCursor hourglass;
      service::AlignLaunchSteps steps;
      steps.openPort = [&window, &work] {
        SerialPort& port = *work.Port();
        port.CheckStillPresent();
        if (!port.IsOpen()) {
          window.OpenComPort();
          window.UpdatePortCaption();
        }
        return port.IsOpen();
      };
      steps.pollRadio = [poll] { return poll->ShowModal() == kModalOk; };
      steps.identify = [&window](std::string& error) { return window.Session().IdentifyRadio(error); };
      steps.readEeInfo = [&window] { return window.Session().ReadRadioEeInfo(); };
      steps.detectMsm = [&window] {
        std::array<uint8_t, 3> msm = {1, 0, 0};
        return window.Session().DetectMsmModule(msm);
      };
      steps.releasePort = [&window] { window.ReleaseComPort(); };
      steps.wait = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
      show = service::LaunchAlignment(steps, window.Session(), *work.Image(), *work.ConnectedRadio(),
                                      *work.ConfigRadio(), align->Form());
    }
    if (show) align->ShowModal();
  };
}

// The radio's noise volts, as the radio settings editor polls them: a port
// that is not open fails at once instead of waiting for a reply.
std::optional<int> ReadNoiseVolts(const Workspace& work) {
  constexpr int kNoiseAdcChannel = 5;
  int value = 0;
  if (work.Port() == nullptr || !work.Port()->IsOpen() || work.Radio() == nullptr) return std::nullopt;
  if (!work.Radio()->ReadAdcChannel(kNoiseAdcChannel, value)) return std::nullopt;
  return value;
}

std::function<void()> MakeRadioSettings(TfrmMain& window) {
  auto* editor = new TfrmRadioSettings(&window);
  auto* blockDiagram = new TfrmBlockDiagram(&window);
  auto* ioLevels = new TfrmIOLevels(&window);
  return [&window, editor, blockDiagram, ioLevels] {
    const Workspace& work = window.Work();
    editors::RadioSettingsContext context;
    context.image = work.Image();
    context.msmDatabase = &work.AppLayer()->WorkingDatabase;
    FillEditorContext(window.State(), context);
    RadioSettingsServices services;
    services.showBlockDiagram = [blockDiagram](int kind) { blockDiagram->ShowDiagram(kind); };
    services.showIoLevels = [&window, ioLevels] { window.ExecModal(*ioLevels); };
    services.readNoise = [&work] { return ReadNoiseVolts(work); };
    if (editor->ShowModal(context, services) != QDialog::Accepted) return;
    window.SetDataState(DataEvent::Changed);
    // Write Radio and saving ask before they overwrite protected user storage.
    if (editor->StoredImportedUserStorage()) window.Document().UserStorageChanged = true;
  };
}

// The control-head pictures are shown beside the editor, without blocking
// it, and go when it closes.
std::function<void()> MakeUserInterface(TfrmMain& window) {
  auto* editor = new TfrmUserInterface(&window);
  auto* head = new TfrmHeadDiagram(&window);
  const QPointer<QWidget> vok300 = new TfrmVOK300Diagram(&window);
  const QPointer<QWidget> vok800 = new TfrmVOKDiagram(&window);
  return [&window, editor, head, vok300, vok800] {
    const Workspace& work = window.Work();
    editors::UserInterfaceContext context;
    context.image = work.Image();
    context.msmDatabase = &work.AppLayer()->WorkingDatabase;
    FillEditorContext([&window] { return window.State(); }, context);
    auto showBeside = [](QWidget* picture) {
      if (picture == nullptr) return;
      picture->show();
      picture->raise();
    };
    context.showHeadDiagram = [head, showBeside] { showBeside(head); };
    context.showVok300Diagram = [vok300, showBeside] { showBeside(vok300); };
    context.showVokDiagram = [vok800, showBeside] { showBeside(vok800); };
    context.closeDiagrams = [head, vok300, vok800] {
      head->close();
      for (QWidget* picture : {vok300.data(), vok800.data()}) {
        if (picture != nullptr) picture->close();
      }
    };
    if (editor->ShowModal(context) == QDialog::Accepted) window.SetDataState(DataEvent::Changed);
  };
}

struct WindowRow {
  const char* buttonName;
  const char* menuItemName;
  WindowMaker make;
};

constexpr std::array<WindowRow, 8> kWindowRows{{
    {"btnZonesChannels", "mnuZonesChannels", MakeZonesChannels},
    {"btnFieldService", "mnuFieldService", MakeFieldService},
    {"btnRadioInfo", "mnuFirmware", MakeRadioInfo},
    {nullptr, "mnuReport", MakeReport},
    {"btnContacts", "mnuContacts", MakeContacts},
    {"btnAlign", "mnuAlign", MakeAlign},
    {"btnRadioSettings", "mnuRadioSettings", MakeRadioSettings},
    {"btnUserInterface", "mnuUserInterface", MakeUserInterface},
}};

}  // namespace

std::span<const EditorCommand> EditorCommands() {
  static const std::vector<EditorCommand> kCommands = [] {
    std::vector<EditorCommand> rows;
    for (const WindowRow& row : kWindowRows) {
      rows.push_back({row.buttonName, row.menuItemName,
                      [make = row.make](TfrmMain& window) { return OpenMadeOnce(window, make); }});
    }
    return rows;
  }();
  return kCommands;
}

bool ConnectEditorCommands(TfrmMain& window, std::span<const EditorCommand> commands) {
  bool connected = true;
  for (const EditorCommand& command : commands) {
    const std::function<void()> open = command.makeWindow(window);
    if (command.buttonName != nullptr) connected = window.SetCommandHandler(command.buttonName, open) && connected;
    connected = window.SetCommandHandler(command.menuItemName, open) && connected;
  }
  return connected;
}

bool ConnectEditorWindows(TfrmMain& window) { return ConnectEditorCommands(window, EditorCommands()); }

void MakeEditorWindows(TfrmMain& window) {
  for (const WindowRow& row : kWindowRows) MadeWindows::Of(window).Opener(window, row.make);
}

}  // namespace shell
