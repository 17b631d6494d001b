#include "shell/ui/EditorWindows.h"

#include <QDialog>
#include <QThread>
#include <array>
#include <vector>

#include "editors/channels/ui/TfrmZonesChannels.h"
#include "image/EEPROM.h"
#include "link/AppLayer.h"
#include "link/Radio.h"
#include "link/RadioInfo.h"
#include "link/RadioSession.h"
#include "link/SerialPort.h"
#include "platform/LongCursor.h"
#include "service/AlignLaunch.h"
#include "service/ui/AlignWindow.h"
#include "shell/EditorContexts.h"
#include "shell/Globals.h"
#include "shell/MainWindowContract.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/PollRadioDialog.h"

namespace shell {

namespace {

std::function<void()> MakeZonesChannels(TfrmMain& window) {
  auto* editor = new TfrmZonesChannels(*g_EEPROM, g_ES_AppLayer->WorkingDatabase, &window);
  return [&window, editor] {
    editors::ZonesChannelsContext context;
    FillEditorContext(window.State(), context);
    if (editor->ShowModal(context) == QDialog::Accepted) window.SetDataState(DataEvent::Changed);
  };
}

// The Align command: the warning (Yes would open Field Service, which this
// program does not have yet), then the launch and the alignment window,
// which closes the port when it closes.
std::function<void()> MakeAlign(TfrmMain& window) {
  auto* align = new service::AlignWindow(*g_Radio, *g_EEPROM, g_ES_AppLayer->WorkingDatabase,
                                         [&window] { window.ReleaseComPort(); }, &window);
  auto* poll = new TfrmPollRadio(&window, [] { return g_Radio->ProbeVersion(); });
  return [&window, align, poll] {
    if (service::AskFieldServiceInstead()) return;
    bool show = false;
    {
      platform::LongCursor hourglass;
      service::AlignLaunchSteps steps;
      steps.openPort = [&window] {
        g_SerialPort->CheckStillPresent();
        if (!g_SerialPort->IsOpen()) {
          window.OpenComPort();
          window.UpdatePortCaption();
        }
        return g_SerialPort->IsOpen();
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
      show = service::LaunchAlignment(steps, *g_Radio, *g_EEPROM, *g_ConnectedRadioInfo, *g_ConfigRadioInfo,
                                      align->Form());
    }
    if (show) align->ShowModal();
  };
}

}  // namespace

std::span<const EditorCommand> EditorCommands() {
  static const std::vector<EditorCommand> commands{
      {"btnZonesChannels", "mnuZonesChannels", MakeZonesChannels},
      {"btnAlign", "mnuAlign", MakeAlign},
  };
  return commands;
}

bool ConnectEditorCommands(TfrmMain& window, std::span<const EditorCommand> commands) {
  bool connected = true;
  for (const EditorCommand& command : commands) {
    const std::function<void()> open = command.makeWindow(window);
    connected = window.SetCommandHandler(command.buttonName, open) && connected;
    connected = window.SetCommandHandler(command.menuItemName, open) && connected;
  }
  return connected;
}

bool ConnectEditorWindows(TfrmMain& window) { return ConnectEditorCommands(window, EditorCommands()); }

}  // namespace shell
