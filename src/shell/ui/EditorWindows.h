#pragma once
// The configuration editors and service windows the main window opens from
// its editor buttons and Edit menu, plugged into it once its workspace is
// open. An editor closed with OK marks the configuration as changed.

#include <functional>
#include <span>

namespace shell {

class TfrmMain;

// One window the main window opens: the button and the menu item that open
// it, and what gives the command both of them run. The window is a child of
// the main window, made once; the rows of EditorCommands make it the first
// time it opens.
struct EditorCommand {
  const char* buttonName;  // null for a command of the menu alone
  const char* menuItemName;
  std::function<std::function<void()>(TfrmMain& window)> makeWindow;
};

// Every window ConnectEditorWindows plugs in, one row each.
std::span<const EditorCommand> EditorCommands();

// Connects the button and menu item of every row to the command its
// makeWindow gives. False when the main window lacks one of the commands.
bool ConnectEditorCommands(TfrmMain& window, std::span<const EditorCommand> commands);

// ConnectEditorCommands over EditorCommands(). Each window, with the
// control-head pictures the editors show beside them, is made the first
// time it opens, so that start-up makes none of them.
bool ConnectEditorWindows(TfrmMain& window);

// Makes now every window of EditorCommands() not yet opened, for what looks
// at them before the user does (the layout survey and tests).
void MakeEditorWindows(TfrmMain& window);

}  // namespace shell
