/*
 * Assembles big-endian byte sequences for application-layer test messages and wraps them in
 * TPacket objects. Rci and LinkConfirm produce message bytes, PacketOf puts the u16 length a
 * received packet carries in front of them, and RawPacket passes bytes through unchanged.
 */
#pragma once
// Building application-layer messages and packets for the tests.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "link/TPacket.h"

namespace applayer_test {

using Bytes = std::vector<uint8_t>;

// Most significant byte first: 0x1234 is pushed as 0x12 then 0x34.
inline void PutU16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
// Two big-endian halves, high half first, so 0x01020304 becomes 01 02 03 04.
inline void PutU32(Bytes& out, uint32_t v) {
  PutU16(out, static_cast<uint16_t>(v >> 16));
  PutU16(out, static_cast<uint16_t>(v));
}
inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
inline Bytes U16(uint16_t v) {
  Bytes b;
  PutU16(b, v);
  return b;
}
inline Bytes U32(uint32_t v) {
  Bytes b;
  PutU32(b, v);
  return b;
}

// A packet as the receive thread hands it over: u16 length, then the message.
inline TPacket PacketOf(const Bytes& message) {
  // The size is cut to 16 bits, so only messages up to 65535 bytes get a true length.
  Bytes data = U16(static_cast<uint16_t>(message.size()));
  data.insert(data.end(), message.begin(), message.end());
  TPacket packet;
  packet.SetData(data.data(), static_cast<uint32_t>(data.size()));
  return packet;
}
inline TPacket RawPacket(const Bytes& data) {
  TPacket packet;
  packet.SetData(data.data(), static_cast<uint32_t>(data.size()));
  return packet;
}

// An RCI message: type 255, service, message id, body.
inline Bytes Rci(uint8_t service, uint16_t id, const Bytes& body = {}) {
  // Example: Rci(40, 142, {1}) gives FF 28 00 8E 01.
  return Concat({{0xFF, service}, U16(id), body});
}

// The body of a link confirm (after the type byte).
struct LinkConfirmFields {
  // The defaults form a well-formed confirm, and tests change single fields to probe one rule at a
  // time.
  uint16_t newestProtocol = 0x0102;
  uint16_t oldestProtocol = 0x0100;
  uint16_t newestSchema = 0x0105;
  uint16_t oldestSchema = 0x0101;
  uint16_t hardwareInterface = 0x0203;
  Bytes schemaText = Bytes{'P', '2', '5', ' ', 'M', 'S', 'M'};
  uint8_t suffix = 0;
  Bytes softwareVersion = {3, 4, 5};
  Bytes serialNumber = {0x11, 0x22, 0x33, 0x44};
  uint8_t day = 24;
  uint8_t month = 12;
  uint16_t year = 2025;
  uint8_t reserved = 0;
  uint8_t hour = 13;
  uint8_t minute = 14;
  uint8_t second = 15;
};

// Fields go out in declaration order, with the schema text preceded by its u16 length; the
// defaults give 10 + 2 + 7 + 1 + 3 + 4 + 4 + 4 = 35 bytes.
inline Bytes LinkConfirmBody(const LinkConfirmFields& f) {
  Bytes b;
  for (uint16_t v : {f.newestProtocol, f.oldestProtocol, f.newestSchema, f.oldestSchema, f.hardwareInterface})
    PutU16(b, v);
  PutU16(b, static_cast<uint16_t>(f.schemaText.size()));
  b.insert(b.end(), f.schemaText.begin(), f.schemaText.end());
  b.push_back(f.suffix);
  b.insert(b.end(), f.softwareVersion.begin(), f.softwareVersion.end());
  b.insert(b.end(), f.serialNumber.begin(), f.serialNumber.end());
  b.push_back(f.day);
  b.push_back(f.month);
  PutU16(b, f.year);
  b.push_back(f.reserved);
  b.push_back(f.hour);
  b.push_back(f.minute);
  b.push_back(f.second);
  return b;
}

// Type byte 0x01 comes first, and there is no service or message id as in Rci.
inline Bytes LinkConfirm(const LinkConfirmFields& f = {}) { return Concat({{0x01}, LinkConfirmBody(f)}); }

}  // namespace applayer_test
