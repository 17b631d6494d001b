// The Details texts of recent calls and recent messages.
#include "editors/contacts/RecentListTexts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace editors {
namespace {

// Builds a zeroed record in zone 2. The two channel bytes are low byte first: 0x012C = 300.
image::rcm_eerom_recent_call Call(uint8_t type) {
  image::rcm_eerom_recent_call call{};
  call.zone = 2;
  call.channel[0] = 0x2C;  // 300
  call.channel[1] = 0x01;
  call.callType = type;
  return call;
}

// For DTMF calls, digits start at callData[0] and Alpha at callData + 17. For selcall calls, four
// ident bytes come first and Alpha starts at callData + 4. Each ident byte prints with its digits
// swapped: 0x21 shows as "12" and 0x0F as "F0".
TEST(RecentListTexts, CallsByType) {
  image::rcm_eerom_recent_call dtmf = Call(5);
  std::memcpy(dtmf.callData, "123*#", 5);
  std::memcpy(dtmf.callData + 17, "Depot, yard", 11);
  image::rcm_eerom_recent_call selcall = Call(7);
  const uint8_t ident[] = {0x21, 0x43, 0xBA, 0x0F};
  std::memcpy(selcall.callData, ident, 4);
  std::memcpy(selcall.callData + 4, "Base", 4);
  struct Case {
    image::rcm_eerom_recent_call call;
    uint8_t type;
    const char* text;
  } cases[] = {
      {dtmf, 5, "Zone 2, Channel 300, Incoming DTMF, ID '123*#' 'Depot, yard'"},
      {dtmf, 6, "Zone 2, Channel 300, Outgoing DTMF, ID '123*#' 'Depot, yard'"},
      {selcall, 7, "Zone 2, Channel 300, Incoming Selcall, ID '1234ABF0' 'Base'"},
      {selcall, 8, "Zone 2, Channel 300, Outgoing Selcall, ID '1234ABF0' 'Base'"},
      {selcall, 0xFF, "Zone 2, Channel 300, unknown? "},
  };
  // c is a copy, so changing callType leaves the table untouched.
  for (Case c : cases) {
    c.call.callType = c.type;
    EXPECT_EQ(RecentCallText(c.call), c.text);
  }
  // Texts that fill their whole fields end there.
  image::rcm_eerom_recent_call full = Call(5);
  // Fills every byte, so neither field has a terminator. The text must stop at the field ends,
  // giving 17 digits and 12 Alpha characters.
  std::memset(full.callData, 'D', sizeof full.callData);
  EXPECT_EQ(RecentCallText(full),
            "Zone 2, Channel 300, Incoming DTMF, ID '" + std::string(17, 'D') + "' '" + std::string(12, 'D') + "'");
}

// Message bytes 01 02 read low byte first as 513. Outgoing types omit the Unit part. Incoming
// units 0xFFFF and 0x0ABC show an empty unit, and the unknown type prints its unit in decimal
// (70000).
TEST(RecentListTexts, MessagesByTypeWithTheirUnits) {
  struct Case {
    uint8_t type;
    uint32_t unit;
    const char* text;
  } cases[] = {
      {9, 0x5A1F03, "Zone 1, Channel 4, Incoming Digital Selcall Message, Unit A5, Message 513, 'Help'"},
      {10, 0x5A1F03, "Zone 1, Channel 4, Outgoing Digital Selcall Message, Message 513, 'Help'"},
      {11, 0x12345678, "Zone 1, Channel 4, Incoming Digital Selcall Call Alert, Unit 4321, Message 513, 'Help'"},
      {12, 1, "Zone 1, Channel 4, Outgoing Digital Selcall Call Alert, Message 513, 'Help'"},
      {13, 0xFFFF, "Zone 1, Channel 4, Incoming Digital Selcall Emergency Alarm, Unit , Message 513, 'Help'"},
      {14, 1, "Zone 1, Channel 4, Outgoing Digital Selcall Emergency Alarm, Message 513, 'Help'"},
      {15, 0x0ABC, "Zone 1, Channel 4, Incoming Digital Selcall Status Update, Unit , Message 513, 'Help'"},
      {16, 1, "Zone 1, Channel 4, Outgoing Digital Selcall Status Update, Message 513, 'Help'"},
      {0, 70000, "Zone 1, Channel 4, unknown?, Unit 70000, Message 513, 'Help'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    image::rcm_eerom_recent_message m{};
    m.zone = 1;
    m.channel[0] = 4;
    m.messageType = c.type;
    // Stores the unit's four bytes low byte first.
    for (int i = 0; i < 4; ++i) m.unit[i] = static_cast<uint8_t>(c.unit >> (8 * i));
    m.message[0] = 0x01;
    m.message[1] = 0x02;
    std::memcpy(m.text, "Help", 4);
    EXPECT_EQ(RecentMessageText(m), c.text);
  }
  // A zero unit gives an empty text, matching the empty "Unit " in the incoming cases.
  EXPECT_EQ(IncomingUnitText(0), "");
  EXPECT_EQ(IncomingUnitText(0x10000), "1");
}

}  // namespace
}  // namespace editors
