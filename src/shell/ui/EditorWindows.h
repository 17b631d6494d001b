#pragma once
// The configuration editors and service windows the main window opens from
// its editor buttons and Edit menu, made once its workspace is open and
// plugged into it. An editor closed with OK marks the configuration as
// changed.

#include <functional>
#include <span>

namespace shell {

class TfrmMain;

// One window the main window opens: the button and the menu item that open
// it, and what makes the window (a child of the main window, made once) and
// answers the command both of them run.
struct EditorCommand {
  const char* buttonName;  // null for a command of the menu alone
  const char* menuItemName;
  std::function<std::function<void()>(TfrmMain& window)> makeWindow;
};

// Every window ConnectEditorWindows plugs in, one row each.
std::span<const EditorCommand> EditorCommands();

// Makes the window of every row and connects the row's button and menu item
// to it. False when the main window lacks one of the commands.
bool ConnectEditorCommands(TfrmMain& window, std::span<const EditorCommand> commands);

// ConnectEditorCommands over EditorCommands(), and the control-head
// picture windows the editors show beside them.
bool ConnectEditorWindows(TfrmMain& window);

}  // namespace shell
