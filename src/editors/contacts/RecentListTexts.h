#pragma once
// The Details texts of the radio's recent calls and recent messages, as the
// contacts editor shows and exports them.

#include <string>

#include "image/EELists.h"

namespace editors {

// "Zone 1, Channel 2, Incoming Selcall, ID '...' '...'" and the like.
std::string RecentCallText(const image::rcm_eerom_recent_call& record);

// "Zone 1, Channel 2, Incoming Digital Selcall Message, Unit A5, Message 3, '...'"
// and the like.
std::string RecentMessageText(const image::rcm_eerom_recent_message& record);

// The unit of an incoming message: its upper-case hexadecimal digits
// without the last four, in reverse order (0x5A1F03 gives "A5"). A unit
// with four digits or fewer has no such digits and gives the empty text.
std::string IncomingUnitText(uint32_t unit);

}  // namespace editors
