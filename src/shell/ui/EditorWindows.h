#pragma once
// The configuration editors the main window opens from its editor buttons
// and Edit menu, made once its process objects exist and plugged into it.
// An editor closed with OK marks the configuration as changed.

namespace shell {

class TfrmMain;

// Makes the editor windows (children of `window`) and connects their
// commands. False when the window lacks one of the commands.
bool ConnectEditorWindows(TfrmMain& window);

}  // namespace shell
