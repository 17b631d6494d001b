/*
 * Builds the help table that the user-interface editor's help box reads, once, on the first call
 * to UserInterfaceHelp. The table has two kinds of entry. The first kind is fixed lines for the
 * controls, where each entry is keyed by one or more control names that all share those lines. The
 * second kind is one entry per node of the menu tree, keyed "cxTLMenu:" plus the node's text,
 * whose single line is the node hint. Node hints come from image::MenuItemTexts, found by the
 * node's exact text, so a node whose text matches no item still gets an entry, but with no lines.
 */
#include "editors/userinterface/UserInterfaceHelp.h"

#include <vector>

#include "editors/userinterface/UserInterfaceTables.h"
#include "image/MenuItemTexts.h"

namespace editors {

namespace {

// A linear search by exact, case-sensitive name in which the first match wins. An empty view is
// returned when nothing matches, and callers read that the same way as an item whose description
// is empty: as no help at all.
std::string_view MenuItemHelp(std::string_view name) {
  for (const image::MenuItemText& item : image::MenuItemTexts)
    if (item.name == name) return item.description;
  return {};
}

// Each entry pairs the control names that show it with its lines. The "Prompt to Confirm" entry is
// keyed by kConfirmHelpKey, so every confirmation box reaches the same text rather than needing
// one entry per box. Some lines carry an embedded "\r\n", which splits them inside a single line
// of the entry.
std::vector<HelpEntry> ControlHelp() {
  return {
      {{std::string(kConfirmHelpKey)},
       {"When confirmation prompts are enabled a message will be displayed on the control head,",
        "the radio operator must then acknowledge the prompt with a button press before the programmed action will "
        "occur.",
        "The radio operator may also choose to cancel the action.",
        "If confirmation prompts are not enabled the programmed action is taken immediately."}},
      {{"cxTLMenu"}, {"Select which menu items you wish to enable."}},
      {{"lblMenuInactTimeout", "edtMenuInactTimeout", "udMenuInactTimeout", "lblMenuInactSec"},
       {"Menu inactivity timeout:  following this number of seconds of inactivity, menu operation will be abandoned.",
        "Value of 0 means no timeout; values of 3 to 250 seconds are supported (default is 30 seconds)."}},
      {{"lblChannelOrder", "cmbChannelOrder"},
       {"Choose 'Up key selects previous channel' if you want an 'up' press (VOK or mic button) to go to the previous "
        "channel.",
        "Choose 'Up key selects next channel' if you want an 'up' press (VOK or mic button) to go to the next channel.",
        "Note that the local/remote head channel knob behaviour is unaffected by this option."}},
      {{"lblEmergFuncHold", "udEmergFuncHold", "lblEmergFuncHoldSec"},
       {"Emergency will be triggered once the button assigned to the Emergency Key Function is held for this length "
        "of time.",
        "Values of 0 to 10 seconds are supported (default is 3 seconds)."}},
      {{"lblEmergKeyHold", "lblEmergKeyHoldSec", "udEmergKeyHold"},
       {"The function assigned to the hold action of the Emergency Button (VOK) or F1 Function Key (Remote Head) will "
        "be triggered once the button is held for this length of time.",
        "This allows an extended hold time to be applied for functions other than the Emergency function.",
        "Use 'Emergency function hold-time' for the emergency function on any programmable function key.",
        "Values of 1 to 10 seconds are supported (default is 'Default Hold Time')."}},
      {{"chkQuietMemMod"}, {"Allow user to modify channels in quiet memory."}},
      {{"chkClearQuietOnChannelRecall"}, {"Clear Quiet Mode upon channel recall."}},
      {{"chkClearTAOnChannelChange"},
       {"Clear Talkaround when channel is changed, if unset the Talkaround state of each channel will be retained "
        "when it is next selected."}},
      {{"chkMonitorDisablesSquelch"}, {"When monitor is active, squelch is disabled."}},
      {{"chkEnablePrgKeyInMenu"},
       {"When enabled, programmable key functions can be activated when menus are open.",
        "If a function key is activated the menus will be closed and radio will return to the home screen.",
        "NOTE that this may result in selections or entered digits being lost."}},
      {{"gbProgKeys", "tsProgKeysRH", "tsProgKeysVOK", "tsProgKeysCommon"},
       {"Select the functions you wish to have associated with each key input.",
        "Note that Selcall/Digital Selcall and DTMF IDs are configured on the Contacts page.",
        "If the \"Send 'Alarm Send Selcall' ID as Digital Selcall alarm\" option in Radio Settings (Digital Selcall) "
        "is enabled,",
        "sending a Selcall ID from this list that matches the Alarm Send Selcall ID  on a Digital Selcall channel will "
        "initiate a Digital Selcall alarm transmission.",
        "If \"Alarm Send Selcall\" option is selected for the \"Recall, dial selcall\" or \"Dial selcall\" functions, "
        "then the radio will lookup the \"Alarm Send Selcall\" ID."}},
      {{"chkOnHookMonitor"}, {"If selected, the radio will exit monitor mode when the microphone is placed on hook."}},
      {{"chkOnHookStartScan"},
       {"If selected, the radio will start scanning the current zone when the microphone is placed on hook."}},
      {{"chkOnHookEnterQuiet"},
       {"If selected, the radio will enter Quiet Mode when the microphone is placed on hook."}},
      {{"chkOnHookLockRadio"}, {"If selected, the radio will be key-locked when the microphone is placed on hook."}},
      {{"chkOnHookRecallChannel", "lblOnHookRecallPar1", "lblOnHookRecallPar2"},
       {"If selected, the radio will immediately change to the selected channel when the microphone is placed on "
        "hook."}},
      {{"chkOnHookTimeout"},
       {"Normally selected with Off Hook Timeout, this resets the off-hook timer when the microphone is placed back "
        "on hook."}},
      {{"chkOnHookBeep"}, {"If selected, the radio will beep to indicate when the microphone is placed on hook."}},
      {{"chkOffHookMonitor"},
       {"If selected, the radio will enter monitor mode when the microphone is taken off hook."}},
      {{"chkOffHookStopScan"},
       {"If selected, the radio will stop scanning when the microphone is taken off hook.\r\nThe radio will stop "
        "scanning and select an exit channel according to the Scan/Voting settings configured in Zones/Channels."}},
      {{"chkOffHookExitQuiet"}, {"If selected, the radio will exit Quiet Mode when the microphone is taken off hook."}},
      {{"chkOffHookUnlockRadio"},
       {"If selected, when the microphone is taken off hook, the radio will unlock unless an unlock PIN is set. Do "
        "not set an unlock PIN if you wish to use the 'Unlock' hook function. Note that a locked radio will prevent "
        "other Off-hook functions from firing."}},
      {{"chkOffHookANINextPTT"},
       {"If selected, upon next PTT the radio will transmit the radio's ANI.\r\nNote: This cannot be selected with "
        "'DTMF on next PTT'."}},
      {{"chkOffHookDTMFNextPTT", "lblOffHookDTMFNextPTTID"},
       {"If selected, upon next PTT the radio will transmit the selected DTMF ID's digits.\r\nNote: This cannot be "
        "selected with 'ANI on next PTT'."}},
      {{"chkOffHookTimeout", "edtOffHookTimeout", "udOffHookTimeout", "lblOffHookTimeoutmin"},
       {"If selected, the radio will alert beep if the microphone has been left off-hook for the set amount of "
        "time."}},
      {{"chkOffHookBeep"}, {"If selected, the radio will beep to indicate when the microphone is taken off hook."}},
      {{"chkLargerFont"},
       {"When enabled, the home screen on a VOK control head will use a two line display style, with larger fonts ie. "
        "the displayed channel names and caller IDs are significantly larger. When disabled, a three line display "
        "style with smaller font's is used, allowing more information to be displayed concurrently."}},
      {{"chkCustomLogo"},
       {"When enabled, the user can upload a custom logo to the configuration which will be programmed to radio along "
        "with the configuration and used instead of the default logo when powering on. A Monochrome bitmap .bmp file "
        "which is 128 pixels wide and 64 pixels high should be used. The default logo, \"ZYL_Com_128x64.bmp\" in the "
        "program's install folder, may be edited with an image editor and saved again as a monochrome 128 x 64 "
        "bitmap."}},
      {{"chkLoneWrkr"},
       {"When enabled, the user can enable loneworker functionality in the radio FW. Note: Loneworker is not "
        "available for KT20 and any Toggle Lone Worker actions shall not work."}},
      {{"edtLoneWrkrPmt"},
       {"This setting allows the User to set the periodic duration after which Loneworker sequence starts. Keypress "
        "operations restart this timer. Range from 1-180 mins."}},
      {{"edtLoneWrkrActTmt"},
       {"This setting allows the User to set the duration of Loneworker sequence after which the Loneworker action is "
        "triggered. Range from 1-180 secs."}},
      {{"cbLoneWrkrRstKey"},
       {"Based on this setting, the User can cancel a Loneworker sequence in progress. Any Key - Any key cancels, "
        "B/CLR Key - B/CLR key cancels the Loneworker"}},
      {{"cbKeyFuncLoneWrkrAction"},
       {"This allows the User to choose the action that is triggered once the Loneworker sequence is completed. All "
        "the alert and dial options along with Emergency mode are supported."}},
  };
}

}  // namespace

// Example: a node with text "Scan" gets the key "cxTLMenu:Scan". The prefix keeps node keys apart
// from the tree control's own key, "cxTLMenu", which has its own entry in ControlHelp.
std::string MenuNodeHelpKey(std::string_view nodeText) { return "cxTLMenu:" + std::string(nodeText); }

// Example: for node "Scan" with the description "Starts a scan" this yields "Scan: Starts a scan";
// with no matching item, or an empty description, it yields just "Scan".
std::string MenuNodeHint(std::string_view nodeText) {
  const std::string_view help = MenuItemHelp(nodeText);
  return help.empty() ? std::string(nodeText) : std::string(nodeText) + ": " + std::string(help);
}

// Initialising a function-local static is thread-safe in C++11 and later. The control entries come
// first, then one entry per kMenuNodes element in the order of that array. A node without help is
// still pushed, with an empty line list, so that every node has a key.
const HelpTable& UserInterfaceHelp() {
  static const HelpTable kTable = [] {
    std::vector<HelpEntry> entries = ControlHelp();
    for (const MenuNode& node : kMenuNodes) {
      // The description is looked up here, and then again inside MenuNodeHint; both lookups search
      // by the same text, so they agree.
      const bool hasHelp = !MenuItemHelp(node.text).empty();
      entries.push_back({{MenuNodeHelpKey(node.text)},
                         hasHelp ? std::vector<std::string>{MenuNodeHint(node.text)} : std::vector<std::string>{}});
    }
    // The entries are moved into the table; the vector is not used after this.
    return HelpTable(std::move(entries));
  }();
  return kTable;
}

}  // namespace editors
