/*
 * Checks that MenuItemTexts lists every menu item's name in menu order with a non-empty
 * description, and that the placeholder text is thirty dots.
 */
#include "image/MenuItemTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MenuItemTexts, RowsInMenuOrder) {
  const char* names[] = {
      "Channels",      "Zones",          "Recent Calls", "Recent Messages", "Selcall",     "Send DTMF",
      "Services",      "Monitor Req",    "Send Msg",     "Send Alert",      "Send Status", "Set Status",
      "Status Req",    "Check Req",      "Inhibit Req",  "Uninhibit Req",   "Settings",    "Alert Level",
      "Beep Level",    "Key Tones",      "Channel Info", "Display",         "Functions",   "Lock Radio",
      "Squelch Level", "Tx Power",       "Mic ALC",      "Radio Info",      "Change PIN",  "F/W Version",
      "MAC Address",   "MDC/Selcall ID", "Serial No.",   "Speaker",         "Aux. Device", "Lone Worker",
      "Diagnostics",   "Frequency",      "RSSI",         "Reset Causes",    "Trace View"};
  // Asserting the count first keeps names[i] in bounds in the loop, and an added or dropped row
  // fails here.
  ASSERT_EQ(image::MenuItemTexts.size(), std::size(names));
  for (size_t i = 0; i < image::MenuItemTexts.size(); ++i) {
    EXPECT_EQ(image::MenuItemTexts[i].name, names[i]) << "row " << i;
    EXPECT_FALSE(image::MenuItemTexts[i].description.empty()) << "row " << i;
  }
  // Row 2 is Recent Calls and row 14 is Inhibit Req; their full descriptions are pinned word for
  // word, double spacing included.
  EXPECT_EQ(image::MenuItemTexts[2].description, "Lists the 20 most recent calls made, received or missed.");
  EXPECT_EQ(image::MenuItemTexts[14].description,
            "Sends a request to prevent a radio from transmitting.  The Inhibit Request feature is similar to "
            "Stun in the MDC system.");
  // The placeholder is exactly thirty '.' characters.
  EXPECT_EQ(image::kMenuItemPlaceholderText, std::string(30, '.'));
}

}  // namespace
