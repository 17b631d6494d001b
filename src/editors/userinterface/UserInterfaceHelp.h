#pragma once
// What the user-interface editor's help box says about each control, and
// the hint of each node of its menu tree.

#include <string>
#include <string_view>

#include "editors/common/HelpTable.h"

namespace editors {

// The help key every "Prompt to Confirm" box shares.
inline constexpr std::string_view kConfirmHelpKey = "Prompt to Confirm";

// The help key of the menu tree's node with this text.
std::string MenuNodeHelpKey(std::string_view nodeText);
// The node's hint: its text, ": " and its help; the text alone when the
// menu item has no help.
std::string MenuNodeHint(std::string_view nodeText);

// Every control's lines, the confirmation lines and one line per menu node.
const HelpTable& UserInterfaceHelp();

}  // namespace editors
