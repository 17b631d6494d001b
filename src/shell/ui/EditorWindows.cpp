#include "shell/ui/EditorWindows.h"

#include <QDialog>
#include <optional>
#include <vector>

#include "editors/channels/ui/TfrmZonesChannels.h"
#include "editors/settings/ui/ControlHeadDiagrams.h"
#include "editors/settings/ui/TfrmRadioSettings.h"
#include "image/EEPROM.h"
#include "link/AppLayer.h"
#include "link/Radio.h"
#include "link/SerialPort.h"
#include "shell/EditorContexts.h"
#include "shell/Globals.h"
#include "shell/MainWindowContract.h"
#include "shell/ConfigDocument.h"
#include "shell/ui/BlockDiagram.h"
#include "shell/ui/IoLevelsWindow.h"
#include "shell/ui/MainWindow.h"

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

// The radio's noise volts, as the radio settings editor polls them: a port
// that is not open fails at once instead of waiting for a reply.
std::optional<int> ReadNoiseVolts() {
  constexpr int kNoiseAdcChannel = 5;
  int value = 0;
  if (g_SerialPort == nullptr || !g_SerialPort->IsOpen() || g_Radio == nullptr) return std::nullopt;
  if (!g_Radio->ReadAdcChannel(kNoiseAdcChannel, value)) return std::nullopt;
  return value;
}

std::function<void()> MakeRadioSettings(TfrmMain& window) {
  auto* editor = new TfrmRadioSettings(&window);
  auto* blockDiagram = new TfrmBlockDiagram(&window);
  auto* ioLevels = new TfrmIOLevels(&window);
  return [&window, editor, blockDiagram, ioLevels] {
    editors::RadioSettingsContext context;
    context.image = g_EEPROM;
    context.msmDatabase = &g_ES_AppLayer->WorkingDatabase;
    FillEditorContext(window.State(), context);
    RadioSettingsServices services;
    services.showBlockDiagram = [blockDiagram](int kind) { blockDiagram->ShowDiagram(kind); };
    services.showIoLevels = [&window, ioLevels] { window.ExecModal(*ioLevels); };
    services.readNoise = ReadNoiseVolts;
    if (editor->ShowModal(context, services) != QDialog::Accepted) return;
    window.SetDataState(DataEvent::Changed);
    // Write Radio and saving ask before they overwrite protected user storage.
    if (editor->StoredImportedUserStorage()) window.Document().UserStorageChanged = true;
  };
}

}  // namespace

std::span<const EditorCommand> EditorCommands() {
  static const std::vector<EditorCommand> commands{
      {"btnZonesChannels", "mnuZonesChannels", MakeZonesChannels},
      {"btnRadioSettings", "mnuRadioSettings", MakeRadioSettings},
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

bool ConnectEditorWindows(TfrmMain& window) {
  // The control-head pictures are shown beside the editors, never opened
  // from the main window; they are made once, with the editors.
  new TfrmVOK300Diagram(&window);
  new TfrmVOKDiagram(&window);
  return ConnectEditorCommands(window, EditorCommands());
}

}  // namespace shell
