#pragma once
// An emulated KT70 radio dsPIC on a pseudo-terminal: the radio's application
// and the serial bootloader itself.
//
// By default the application only listens for the request to restart into
// the bootloader, which then runs at once. With `radioApplication` the
// application answers the radio commands of an update (Kt70Application),
// and every restart (leaving programming mode, the boot-mode request, a
// power cycle, a run) opens a short window in which one 0x55 holds the
// bootloader (with `bootWindowAwaitsProgram`, a 0x55 that is the program's
// first byte since the restart holds it however late it comes); without it
// the application starts again, provided it is whole. Run starts the
// application only after a good write (every block of the image accepted
// since the erase); otherwise the radio stays in its bootloader, as a radio
// whose update broke off does.
//
// In the bootloader every 0x55 is answered with 0xA5 until the first frame
// arrives. Frames are 0x55 0x55, payload, check byte (0xFF minus the payload
// sum), 0x04, with 0x04/0x05/0x55 escaped by 0x05. Commands: 00 version,
// 01 read words, 07 configuration write, 08 CRC, 09 erase, 0A baud rate,
// 82 encrypted 400-byte block, FF run. A refused command is answered with
// the two bytes EE <command>.
//
// Enciphering is left out: a block's bytes land in program memory as they
// come, four bytes per word (three and a filler), blocks one after the
// other from byte 0 after an erase. The CRC command reports a CRC-16
// (polynomial 0x1021, start 0xFFFF) over every block byte written since the
// last erase; ImageCrc gives the same figure for a test's image.
//
// Written from the protocol tables on its own (its own decoder and check
// byte), so that a fault shared with the client cannot hide.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "emulators/Kt70Application.h"
#include "emulators/PtyDevice.h"

namespace emulators {

struct DspicBootloaderConfig {
  // False: the radio's application runs until it gets the connect or the
  // boot-mode request.
  bool startInBootloader = true;
  uint8_t versionMajor = 1;
  uint8_t versionMinor = 7;
  uint32_t baudRate = 9600;  // both the application's and the bootloader's first rate
  // How long the bootloader takes to start after the request; pings before
  // then go unanswered.
  std::chrono::milliseconds bootDelay{0};
  // How long an erase takes before its reply.
  std::chrono::milliseconds eraseTime{0};

  // The radio's application answers radio commands; see above.
  bool radioApplication = false;
  Kt70Identity identity{};
  // How long after a restart one ping holds the bootloader.
  std::chrono::milliseconds bootWindow{300};
  // The window stays open for a ping until the program's first byte since
  // the restart, however late it comes: a test's program, slowed by a loaded
  // machine, may react later than a real radio waits. Any other first byte
  // meets the window as timed.
  bool bootWindowAwaitsProgram = false;
  // Blocks that make the whole image; 0: any accepted block will do.
  int imageBlocks = 0;
  // The application in flash is broken: the radio sits in its bootloader.
  bool stuckInBootloader = false;
};

class DspicBootloaderEmulator : public PtyDevice {
 public:
  static constexpr uint8_t kErrorReply = 0xEE;
  static constexpr uint32_t kProgramBytes = 0xAB000;  // byte addresses of program memory

  explicit DspicBootloaderEmulator(DspicBootloaderConfig config = {});
  ~DspicBootloaderEmulator() override;

  static uint16_t ImageCrc(const std::vector<uint8_t>& bytes);

  // An application image may carry its version as the marker followed by
  // "v<major>.<two digits>"; once such an image was written whole and run,
  // the radio's application reports that version.
  static constexpr const char* kVersionMarker = "KT70 controller ";
  struct Version {
    uint8_t major = 0;
    uint8_t minor = 0;
    std::string text;  // "v2.05"
  };
  static std::optional<Version> ImageVersion(const std::vector<uint8_t>& bytes);

  // Faults (silence and hang-up are PtyDevice's SetSilent and HangUp).
  void SetNoAck(bool noAck);             // pings go unanswered
  void SetBadChecksum(bool bad);         // replies carry a wrong check byte
  void SetErrorReplies(bool error);      // every command is refused
  void SetErrorAtBlock(int index);       // that block (0 = first since the erase) is refused; -1 none
  void SetSilentAtBlock(int index);      // that block goes unanswered; -1 none
  void SetWrongEcho(bool wrong);         // version and word-read replies echo other values
  void SetShortReplies(bool shortened);  // replies lose their last byte
  void SetSilentCommand(int command);    // that command byte goes unanswered; -1 none

  // The radio application's side (with radioApplication).
  void SetApplicationIdentity(const Kt70Identity& identity);
  void SetControlHead(ControlHead head);
  uint32_t HeadRate() const;
  void SetApplicationSilent(uint8_t command, bool silent);  // a hung application
  bool InProgMode() const;
  // The MSM behind the application's MSM channel (identity.msmPresent).
  void SetMsm(const Kt70MsmConfig& config);
  std::vector<Bytes> MsmMessages() const;  // application messages it received
  Bytes MsmImage() const;                  // the blocks taken since the last granted update
  bool MsmCommitted() const;
  bool MsmChannelOpen() const;
  MsmLinkInfo MsmReportedLink() const;  // what its link confirm reports now
  std::vector<uint8_t> ApplicationCommands() const;
  std::map<uint16_t, uint8_t> EepromWrites() const;
  bool ApplicationValid() const;
  // What the radio's application reports of itself now.
  Kt70Identity Identity() const;
  int Restarts() const;  // restarts of any kind, power cycles included
  // Power off and on: a restart with the line at its first rate.
  void PowerCycle();

  // Puts bytes into program memory at a byte address (as a block would).
  void LoadProgram(uint32_t byteAddress, const std::vector<uint8_t>& bytes);

  // State, for the test to look at.
  bool InBootloader() const;
  std::vector<std::vector<uint8_t>> Commands() const;  // decoded payloads, in order
  int FramingFailures() const;
  std::vector<uint8_t> WrittenBlocks() const;  // block bytes since the last erase
  int BlockCount() const;
  int EraseCount() const;
  int RunCount() const;
  int BootRequests() const;  // connect and boot-mode requests taken
  int AcksSent() const;
  std::map<uint32_t, uint8_t> ConfigBytes() const;

 protected:
  void OnReceive(const uint8_t* data, size_t count) override;

 private:
  struct Outgoing {
    std::vector<uint8_t> bytes;
    uint32_t newRate = 0;  // from this entry on the device listens at this rate; its bytes go at the old one
    std::chrono::milliseconds delay{0};
    bool hangUp = false;  // after this entry the line hangs up
  };
  void TakeApplicationByte(uint8_t byte);
  void TakeApplicationBytes(const uint8_t* data, size_t count, std::vector<Outgoing>& out);
  void RestartLocked();  // every restart of the radio application mode
  bool BootloaderRunsLocked() const;
  uint32_t LineRateLocked() const;  // the first rate, or a control head's
  void TakeBootloaderByte(uint8_t byte, std::vector<Outgoing>& out);
  void Execute(const std::vector<uint8_t>& command, std::vector<Outgoing>& out);
  void Answer(std::vector<uint8_t> payload, std::vector<Outgoing>& out, uint32_t newRate = 0,
              std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  std::vector<uint8_t> Wrap(const std::vector<uint8_t>& payload) const;

  const DspicBootloaderConfig config_;
  mutable std::mutex mutex_;
  bool inBootloader_;
  Clock::time_point readyAt_{};
  bool framesSeen_ = false;  // the first frame ends the 0x55/0xA5 greeting
  // Radio application mode: a ping held the bootloader in its window.
  bool held_ = true;
  Clock::time_point windowUntil_{};
  bool heardSinceRestart_ = false;  // a byte came since the last restart
  bool appValid_ = true;
  bool blockFailed_ = false;  // since the last erase
  int restarts_ = 0;
  Kt70Application app_;
  // Application side: the radio-link frame being collected.
  std::vector<uint8_t> linkFrame_;
  // Bootloader side: start bytes seen, inside a frame, after an escape.
  int startBytes_ = 0;
  bool inFrame_ = false;
  bool escapeNext_ = false;
  std::vector<uint8_t> raw_;

  std::vector<uint8_t> program_;
  std::vector<uint8_t> written_;
  std::map<uint32_t, uint8_t> config_bytes_;

  bool noAck_ = false;
  bool badChecksum_ = false;
  bool errorReplies_ = false;
  int errorAtBlock_ = -1;
  int silentAtBlock_ = -1;
  bool wrongEcho_ = false;
  bool shortReplies_ = false;
  int silentCommand_ = -1;

  std::vector<std::vector<uint8_t>> commands_;
  int framingFailures_ = 0;
  int blocks_ = 0;
  int erases_ = 0;
  int runs_ = 0;
  int bootRequests_ = 0;
  int acks_ = 0;
};

}  // namespace emulators
