#pragma once
// The KT70 radio's own application as the flash tool meets it: the few
// ZYL-II commands of an update (programming mode, MAC address, type text,
// version, MSM channel, link speed, one EEPROM byte) and the requests that
// restart the radio (leaving programming mode, the boot-mode request). A
// control head may hang on the radio's back port; it takes the pass-through
// command 0x35 05 and answers with its new rate.
//
// With a head the program talks to the head, which passes the rest on to
// the radio: the line runs at the head's rate, whatever rate the radio's
// side has.
//
// Pure logic on bytes: the pseudo-terminal device that holds the bootloader
// feeds it the bytes received while the application runs and sends what it
// returns.

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "emulators/Kt70Msm.h"
#include "emulators/RadioLinkEmulator.h"

namespace emulators {

enum class ControlHead {
  None,
  Follows,         // answers every rate it is given and moves to it
  IgnoresNewRate,  // answers the probe at 9600 only; other rates go unanswered
  StaysRaised      // follows the first change away from 9600, then answers nothing
};

struct Kt70Identity {
  std::string typeText = "KT70";
  std::array<uint8_t, 6> mac = {0x10, 0x20, 0x30, 0x7A, 0x1B, 0x00};  // b0..b5; b5 b4 b3 the maker's prefix
  uint8_t versionMajor = 2, versionMinor = 4, versionLetter = 0, versionPatch = 0;
  std::string versionText = "v2.04";
  bool msmPresent = false;
};

// The radio's MSM channel status codes (command 0x11).
inline constexpr uint8_t kMsmChannelOk = 0, kMsmChannelOpCodeError = 1, kMsmChannelNotDetected = 2;

// What one chunk of bytes made the application do.
struct Kt70ApplicationOutput {
  std::vector<Bytes> replies;                     // framed, in order
  std::vector<std::chrono::milliseconds> delays;  // before each reply, one for each
  bool hangUp = false;                            // the line hangs up after the replies
  uint32_t newRate = 0;                           // the line moves to this rate after the replies
  bool restart = false;                           // the radio restarts (its bootloader gets a window)
  uint32_t headRate = 0;                          // a control head moved to this rate after its reply
};

class Kt70Application {
 public:
  static constexpr uint8_t kCmdMsmChannel = 0x11;
  static constexpr uint8_t kCmdAppPacket = 0x12;
  static constexpr uint8_t kCmdHeadPassThrough = 0x35;
  static constexpr uint8_t kCmdBootModeRequest = 0x3E;
  static constexpr uint8_t kCmdExitProgMode = 0x3F;

  explicit Kt70Application(Kt70Identity identity = {}) : identity_(std::move(identity)) {}

  void SetIdentity(const Kt70Identity& identity) { identity_ = identity; }
  const Kt70Identity& Identity() const { return identity_; }
  // Commands (low 6 bits) the application leaves unanswered, as a hung one would.
  void SetSilentCommand(uint8_t command, bool silent);
  void SetControlHead(ControlHead head) { head_ = head; }
  bool HasHead() const { return head_ != ControlHead::None; }
  uint32_t HeadRate() const { return headRate_; }

  // Bytes from the program while the application runs.
  Kt70ApplicationOutput Take(const uint8_t* data, size_t count);
  // Only the control head listens while the radio sits in its bootloader.
  Kt70ApplicationOutput TakeForHead(const uint8_t* data, size_t count);
  // A restart loses the half-received frame and leaves programming mode.
  void Restarted();

  bool InProgMode() const { return progMode_; }
  // The MSM behind the channel (with identity.msmPresent).
  Kt70Msm& Msm() { return msm_; }
  const Kt70Msm& Msm() const { return msm_; }
  bool MsmChannelOpen() const { return msmChannelOpen_; }
  std::map<uint16_t, uint8_t> WrittenBytes() const { return eeprom_; }
  std::vector<uint8_t> Commands() const { return commands_; }  // low 6 bits, in order

 private:
  void Handle(const Bytes& frame, Kt70ApplicationOutput& out);
  bool HandleHead(const Bytes& frame, Kt70ApplicationOutput& out);
  void ToMsm(const Bytes& args, Kt70ApplicationOutput& out);

  Kt70Identity identity_;
  ControlHead head_ = ControlHead::None;
  uint32_t headRate_ = 9600;
  std::map<uint8_t, bool> silent_;
  radio_wire::ZylIIDecoder decoder_;
  radio_wire::ZylIIDecoder headDecoder_;
  bool progMode_ = false;
  Kt70Msm msm_;
  bool msmChannelOpen_ = false;
  std::map<uint16_t, uint8_t> eeprom_;
  std::vector<uint8_t> commands_;
};

}  // namespace emulators
