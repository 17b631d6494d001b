/*
 * A constant table of 41 menu items pairs each short name the radio shows with a longer
 * description for the editor, followed by a separator string of thirty dots. Every entry is a
 * constexpr string_view over a string literal, so the data is fixed at compile time and lasts for
 * the whole program. Callers find an item by position, indexing the array with the menu item
 * number, which is valid only from 0 to 40.
 */
#pragma once
// The items of the radio's own menu that a configuration can enable or hide:
// the name the radio shows and a one-line description for the user-interface
// editor. Row n is menu item n. The texts are shown as they stand here,
// double spaces after full stops included.

#include <array>
#include <string_view>

namespace image {

// Both members view static literals, so copies never dangle. A string_view does not promise a
// closing NUL, so code that needs a C string should copy the text into std::string rather than
// pass data() alone.
struct MenuItemText {
  // The short label exactly as the radio displays it, for example "F/W Version" in row 29 or
  // "MDC/Selcall ID" in row 31. Slashes, dots and spaces are part of the text.
  std::string_view name;
  // Long descriptions are written as adjacent literals, which the compiler joins into one string,
  // so each is still a single view with no line break in it.
  std::string_view description;
};

// The count 41 is written out by hand. Giving more rows than that fails to compile, but giving
// fewer leaves the trailing entries with an empty name and description, so the count must match
// the rows whenever an item is added or removed. Row numbers follow the order the rows are written
// in: Settings is row 16, Lock Radio row 23 and Trace View row 40.
inline constexpr std::array<MenuItemText, 41> MenuItemTexts = {{
    {"Channels", "Enables channel selection from a scrollable list."},
    {"Zones", "Enables zone selection from a scrollable list."},
    {"Recent Calls", "Lists the 20 most recent calls made, received or missed."},
    {"Recent Messages", "Lists the 20 most recent messages sent or received."},
    {"Selcall", "Provides access to analog Selective Calling."},
    {"Send DTMF", "Allows a string of Dual Tone Multiple Frequency tones to be sent."},
    {"Services",
     "Allows access to the Analog Services menu - only available if Digital Selcall is enabled on the current "
     "channel."},
    {"Monitor Req", "Sends a request to monitor the remote radio by setting its PTT."},
    {"Send Msg", "Provides a list of predefined short messages that can be sent to another radio."},
    {"Send Alert", "Sends a call alert to another radio user alerting them that you want to talk to them."},
    {"Send Status", "Customer or predefined status messages used to inform another radio of your current status."},
    {"Set Status", "Allows you to select and set a status message indicating your current status."},
    {"Status Req", "Allows you to send a signal to another radio requesting a status update."},
    {"Check Req",
     "Sends a radio check message to confirm whether a radio is available on the system or is within communication "
     "range."},
    {"Inhibit Req",
     "Sends a request to prevent a radio from transmitting.  The Inhibit Request feature is similar to Stun in the MDC "
     "system."},
    {"Uninhibit Req",
     "Send a request to stop preventing a radio from transmitting.  The Uninhibit Request feature is similar to Revive "
     "in the MDC system."},
    {"Settings", "This allows access to a range of configurable radio settings."},
    {"Alert Level", "This settings allows you to configure the audible alerts/tones."},
    {"Beep Level", "This setting allows you to set the level of the beeps."},
    {"Key Tones", "This setting allows you to enable or disable the key tones."},
    {"Channel Info", "This displays the configuration information for the set channel."},
    {"Display",
     "This option allows the backlight brightness for the radio display to be set.  Only applicable for local and "
     "remote setup only; the controller microphone automatically adjusts its contrast."},
    {"Functions", "This allows access to a range of radio functions."},
    {"Lock Radio",
     "This allows the radio to be locked.  If a PIN is configured, this PIN must be entered to unlock the radio."},
    {"Squelch Level",
     "(Analog channels only) This option allows the squelch level to be adjusted for optimal removal of annoying "
     "background noise when there are no signals present."},
    {"Tx Power", "This allows you to set the radio's maximum transmission power level."},
    {"Mic ALC", "This allows you to toggle automatic level correction for microphone audio on/off."},
    {"Radio Info", "This allows access to various radio configuration information."},
    {"Change PIN",
     "The PIN is used in conjunction with the Radio Lock function, and if set, must be entered in order to unlock the "
     "radio."},
    {"F/W Version", "Displays the radio's firmware version."},
    {"MAC Address", "Displays the radio's MAC address."},
    {"MDC/Selcall ID", "Displays the radio's ID as used for MDC and Selcall (analog only)."},
    {"Serial No.", "Displays the radio's Serial Number."},
    {"Speaker", "This allows you to mute or unmute speakers on the radio."},
    {"Aux. Device", "This provides access to a menu with items that can be set by an auxiliary device."},
    {"Lone Worker", "This provides access to a menu to turn the Lone Worker feature on/off."},
    {"Diagnostics", "This provides access to the Diagnostics menu."},
    {"Frequency", "This displays the radio's current frequency."},
    {"RSSI",
     "This Received Signal Strength Indication option displays the received signal strength of the current channel, "
     "expressed in dBm."},
    {"Reset Causes", "This shows the list of reset causes."},
    {"Trace View",
     "This allows for the display of detailed diagnostic messages on the control head for troubleshooting and "
     "support."},
}};

// The separator of selcall lists: thirty dots.
inline constexpr std::string_view kMenuItemPlaceholderText = "..............................";

}  // namespace image
