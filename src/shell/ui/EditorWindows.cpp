#include "shell/ui/EditorWindows.h"

#include <QDialog>
#include <vector>

#include "editors/channels/ui/TfrmZonesChannels.h"
#include "editors/contacts/ui/TfrmContacts.h"
#include "image/EEPROM.h"
#include "link/AppLayer.h"
#include "shell/EditorContexts.h"
#include "shell/Globals.h"
#include "shell/MainWindowContract.h"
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

std::function<void()> MakeContacts(TfrmMain& window) {
  auto* editor = new TfrmContacts(*g_EEPROM, &window);
  return [&window, editor] {
    if (editor->ShowModal() == QDialog::Accepted) window.SetDataState(DataEvent::Changed);
  };
}

}  // namespace

std::span<const EditorCommand> EditorCommands() {
  static const std::vector<EditorCommand> commands{
      {"btnZonesChannels", "mnuZonesChannels", MakeZonesChannels},
      {"btnContacts", "mnuContacts", MakeContacts},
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
