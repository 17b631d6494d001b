/*
 * Builds the one-line Details texts for recent call and recent message records. Each text starts
 * with the zone and channel. A description picked from the record's call or message type code
 * follows, then the record's identifiers or message fields. Call texts quote an ident and an
 * alpha: selcall idents are rebuilt from packed nibbles, while DTMF digits come ready from the
 * record. Message types are looked up in a small table that also says whether the unit is shown.
 */
#include "editors/contacts/RecentListTexts.h"

#include <algorithm>

#include "platform/Hex.h"

namespace editors {

namespace {

std::string Location(uint8_t zone, uint16_t channel) {
  // Ends in ", " so each caller appends its description directly; zone 3, channel 12 gives "Zone
  // 3, Channel 12, ".
  return "Zone " + std::to_string(zone) + ", Channel " + std::to_string(channel) + ", ";
}

std::string Quoted(const std::string& id, const std::string& alpha) { return "ID '" + id + "' '" + alpha + "'"; }

// The radio packs a recent call's selcall digits with the first digit in the
// low nibble of each byte.
std::string LowNibbleFirstIdent(const uint8_t* bytes) {
  std::string digits;
  // Each byte gives two digits, so the ident is twice kSelcallIdentSize characters long.
  for (size_t i = 0; i < image::rcm_eerom_recent_call::kSelcallIdentSize; ++i) {
    digits += platform::HexDigit(bytes[i]);
    digits += platform::HexDigit(static_cast<unsigned>(bytes[i] >> 4));
  }
  return digits;
}

struct MessageType {
  uint8_t code;
  const char* text;
  bool incoming;
};
// Only codes 9 to 16 are known here; the incoming flag decides whether a message text shows its
// unit.
constexpr MessageType kMessageTypes[] = {
    {9, "Incoming Digital Selcall Message", true},          {10, "Outgoing Digital Selcall Message", false},
    {11, "Incoming Digital Selcall Call Alert", true},      {12, "Outgoing Digital Selcall Call Alert", false},
    {13, "Incoming Digital Selcall Emergency Alarm", true}, {14, "Outgoing Digital Selcall Emergency Alarm", false},
    {15, "Incoming Digital Selcall Status Update", true},   {16, "Outgoing Digital Selcall Status Update", false},
};

}  // namespace

std::string RecentCallText(const image::rcm_eerom_recent_call& record) {
  std::string text = Location(record.zone, record.Channel());
  switch (record.callType) {
    case 5:
      return text + "Incoming DTMF, " + Quoted(record.DtmfDigits(), record.DtmfAlpha());
    case 6:
      return text + "Outgoing DTMF, " + Quoted(record.DtmfDigits(), record.DtmfAlpha());
    case 7:
      return text + "Incoming Selcall, " +
             Quoted(LowNibbleFirstIdent(record.callData + image::rcm_eerom_recent_call::kSelcallIdentAt),
                    record.SelcallAlpha());
    case 8:
      return text + "Outgoing Selcall, " +
             Quoted(LowNibbleFirstIdent(record.callData + image::rcm_eerom_recent_call::kSelcallIdentAt),
                    record.SelcallAlpha());
    default:
      return text + "unknown? ";
  }
}

std::string IncomingUnitText(uint32_t unit) {
  std::string hex = platform::HexNumber(unit, 1);
  // A unit of four or fewer digits, such as 0x1F03, answers empty here; without this check
  // hex.size() - 4 would wrap around before resize.
  if (hex.size() <= 4) return "";
  hex.resize(hex.size() - 4);
  std::reverse(hex.begin(), hex.end());
  return hex;
}

std::string RecentMessageText(const image::rcm_eerom_recent_message& record) {
  std::string text = Location(record.zone, record.Channel());
  const auto* type = std::find_if(std::begin(kMessageTypes), std::end(kMessageTypes),
                                  [&record](const MessageType& t) { return t.code == record.messageType; });
  if (type == std::end(kMessageTypes)) {
    // An unknown type still shows the unit, but in decimal and not reversed.
    text += "unknown?, Unit " + std::to_string(record.Unit());
  } else {
    text += type->text;
    // Outgoing types show no unit at all.
    if (type->incoming) text += ", Unit " + IncomingUnitText(record.Unit());
  }
  return text + ", Message " + std::to_string(record.Message()) + ", '" + record.Text() + "'";
}

}  // namespace editors
