/*
 * Extends the emulated radio with an MSM that answers application messages. Each message the
 * program sends with command 0x12 is first recorded by the base radio. Only while the radio's MSM
 * channel is open, a message whose type byte is the link request gets a link confirm built from
 * the configured link information and shaped by the configured fault. The link information, the
 * fault and the request count sit under msmMutex_, apart from the radio's own lock; OnAppPacket
 * copies them out under it and builds and sends the confirm outside it.
 */
#include "emulators/EmulatedMsm.h"

namespace emulators {

namespace {

// Big-endian, high byte first: 0x0102 goes out as 01 02.
void PutU16(Bytes& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value & 0xFF));
}

}  // namespace

// The base is built with kStartLater, so MSM presence is set before Start is called.
EmulatedMsm::EmulatedMsm() : EmulatedRadio(k128K, kStartLater) {
  SetMsmPresent(true);
  Start();
}

EmulatedMsm::~EmulatedMsm() { Stop(); }

void EmulatedMsm::SetLinkInfo(const MsmLinkInfo& info) {
  std::lock_guard<std::mutex> guard(msmMutex_);
  info_ = info;
}

MsmLinkInfo EmulatedMsm::LinkInfo() const {
  std::lock_guard<std::mutex> guard(msmMutex_);
  return info_;
}

void EmulatedMsm::SetMsmFault(MsmFault fault) {
  std::lock_guard<std::mutex> guard(msmMutex_);
  fault_ = fault;
}

size_t EmulatedMsm::LinkRequests() const {
  std::lock_guard<std::mutex> guard(msmMutex_);
  return linkRequests_;
}

// The length field goes out as given, not as the message's size, so a test can make them disagree.
void EmulatedMsm::SendAppPacketWithLength(uint16_t lengthField, const Bytes& message) {
  Bytes payload = {0x12};
  PutU16(payload, lengthField);
  payload.insert(payload.end(), message.begin(), message.end());
  SendFrame(payload);
}

// The five 16-bit fields go first, then the schema text as a 16-bit length and its bytes. With the
// default fields the message is 43 bytes, type byte included, and the default 14-character schema
// text gives the length field 00 0E.
Bytes EmulatedMsm::LinkConfirmMessage(const MsmLinkInfo& info) {
  Bytes m = {kLinkConfirm};
  for (uint16_t v :
       {info.newestProtocol, info.oldestProtocol, info.newestSchema, info.oldestSchema, info.hardwareInterface})
    PutU16(m, v);
  PutU16(m, static_cast<uint16_t>(info.schemaText.size()));
  m.insert(m.end(), info.schemaText.begin(), info.schemaText.end());
  m.push_back(info.softwareVersionSuffix);
  m.insert(m.end(), std::begin(info.softwareVersion), std::end(info.softwareVersion));
  m.insert(m.end(), std::begin(info.hardwareSerialNumber), std::end(info.hardwareSerialNumber));
  m.push_back(info.buildDay);
  m.push_back(info.buildMonth);
  PutU16(m, info.buildYear);
  m.push_back(info.reserved);
  m.push_back(info.buildHour);
  m.push_back(info.buildMinute);
  m.push_back(info.buildSecond);
  return m;
}

void EmulatedMsm::OnAppPacket(const Bytes& message) {
  // The base records every message, also those that are ignored below because the channel is
  // closed or the message is no link request.
  EmulatedRadio::OnAppPacket(message);
  // The radio passes application messages on only while the channel is open.
  if (!MsmChannelOpen() || message.empty() || message[0] != kLinkRequest) return;

  // Copied under the lock so the confirm is built and sent without holding msmMutex_.
  MsmLinkInfo info;
  MsmFault fault;
  {
    std::lock_guard<std::mutex> guard(msmMutex_);
    ++linkRequests_;
    info = info_;
    fault = fault_;
  }
  Bytes confirm = LinkConfirmMessage(info);
  switch (fault) {
    case MsmFault::Silent:
      return;
    case MsmFault::ShortConfirm:
      // Drops the last field byte, buildSecond; SendAppPacket then sizes the length field to the
      // shortened message, so the field agrees.
      confirm.pop_back();
      SendAppPacket(confirm);
      return;
    case MsmFault::WrongLength:
      // With the default fields a 43-byte confirm goes out claiming 44.
      SendAppPacketWithLength(static_cast<uint16_t>(confirm.size() + 1), confirm);
      return;
    case MsmFault::None:
      SendAppPacket(confirm);
      return;
  }
}

}  // namespace emulators
