#pragma once
// The emulated radio with its P25 sub-module (the MSM). The radio part opens
// and closes the MSM channel (command 0x11); while the channel is open the
// MSM answers the program's application messages (command 0x12): a link
// request (0x02) gets a link confirm built from the configured link
// information. The program's messages are kept (AppPackets()), and a test can
// send any message of its own, also with a length field that disagrees.
//
// Faults: stay silent, cut the link confirm short, or give it a wrong length
// field. An over-long schema text is configured through the link
// information itself.

#include <cstdint>
#include <mutex>
#include <string>

#include "emulators/EmulatedRadio.h"

namespace emulators {

// The fields of the MSM's link confirm, in the order it sends them.
struct MsmLinkInfo {
  uint16_t newestProtocol = 0x0102;
  uint16_t oldestProtocol = 0x0100;
  uint16_t newestSchema = 0x0105;
  uint16_t oldestSchema = 0x0100;
  uint16_t hardwareInterface = 0x0201;
  std::string schemaText = "MSM P25 schema";  // its length goes out as is, even above 126
  uint8_t softwareVersionSuffix = 0;
  uint8_t softwareVersion[3] = {4, 2, 17};
  uint8_t hardwareSerialNumber[4] = {0x00, 0x12, 0xD6, 0x87};
  uint8_t buildDay = 3;
  uint8_t buildMonth = 11;
  uint16_t buildYear = 2025;
  uint8_t reserved = 0;
  uint8_t buildHour = 9;
  uint8_t buildMinute = 41;
  uint8_t buildSecond = 7;
};

enum class MsmFault {
  None,
  Silent,        // no answer to any application message
  ShortConfirm,  // the link confirm without its last byte (its length field agrees)
  WrongLength,   // the link confirm's length field one more than its size
};

class EmulatedMsm : public EmulatedRadio {
 public:
  static constexpr uint8_t kLinkConfirm = 0x01;
  static constexpr uint8_t kLinkRequest = 0x02;
  static constexpr uint8_t kLinkReply = 0x03;

  // An MSM is present; the channel starts closed.
  EmulatedMsm();
  ~EmulatedMsm() override;

  void SetLinkInfo(const MsmLinkInfo& info);
  MsmLinkInfo LinkInfo() const;
  void SetMsmFault(MsmFault fault);
  // Link requests received while the channel was open.
  size_t LinkRequests() const;

  // An application packet whose length field is `lengthField`, whatever the
  // message's size.
  void SendAppPacketWithLength(uint16_t lengthField, const Bytes& message);

  // The link confirm message (type byte first) for these fields.
  static Bytes LinkConfirmMessage(const MsmLinkInfo& info);

 protected:
  void OnAppPacket(const Bytes& message) override;

 private:
  mutable std::mutex msmMutex_;
  MsmLinkInfo info_;
  MsmFault fault_ = MsmFault::None;
  size_t linkRequests_ = 0;
};

}  // namespace emulators
