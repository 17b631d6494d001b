#pragma once
// The serial port of the flasher and its packet layer. A port is named
// "COM<n>" and found through the COM port map. Every bootloader command and
// reply is a packet: sent as it is, or, with framing on, with a CRC-8 trailer
// inside SLIP delimiters. Operations on a port that is not open do nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "morflash/Console.h"
#include "morflash/Timing.h"
#include "platform/SerialDevice.h"

namespace morflash {

enum class Reply {
  None,    // nothing arrived
  Packet,  // a packet arrived (its length is for the caller to check)
  Bad,     // bytes arrived, but no valid framed packet
};

// What stands in the way of opening the port `name` that the user can set
// right: a name that is no COM port, or a number with no link in the COM
// port folder. Empty when the link is there (the device itself failed).
std::string WhyPortDidNotOpen(const std::string& name);

class Port {
 public:
  Port(bool framing, Console& console) : framing_(framing), console_(console) {}

  // False for a name that is not "COM<n>" (any letter case), a number that
  // is not linked to a device, or a device that does not open.
  bool Open(const std::string& name, uint32_t baud);
  void Close() { device_.Close(); }
  bool IsOpen() const { return device_.IsOpen(); }
  bool Framing() const { return framing_; }

  // Prints "error: can not set new com port settings." on failure.
  bool SetBaudRate(uint32_t baud);
  uint32_t BaudRate() const { return device_.BaudRate(); }

  size_t BytesWaiting();
  // Reads up to n bytes that are already waiting; the count read.
  size_t ReadRaw(uint8_t* buffer, size_t n);
  void WriteRaw(const uint8_t* bytes, size_t n);
  void SendRawByte(uint8_t byte) { WriteRaw(&byte, 1); }

  void SendPacket(const std::vector<uint8_t>& payload);
  // Takes what is waiting now as one reply.
  Reply ReceiveWaiting(std::vector<uint8_t>& payload);
  // Waits for one reply as `step` says. Unframed, the reply is there when
  // `step.enough` bytes are waiting; framed, when a packet's closing
  // delimiter has arrived, however long escaping made it.
  Reply PollReply(const PollStep& step, const Timing& timing, std::vector<uint8_t>& payload);
  // The same, until `deadline`: when it has passed already, what is waiting
  // now is the reply.
  Reply PollReplyUntil(size_t enough, Timing::Clock::time_point deadline, std::vector<uint8_t>& payload);
  // Reads and drops everything waiting.
  void DrainInput();

 private:
  bool framing_;
  Console& console_;
  platform::SerialDevice device_;
};

}  // namespace morflash
