#pragma once
// The program's vocabulary of radio commands. Each operation builds one
// request (command byte and arguments), sends it over ZYL-II with
// send-and-wait, checks that the reply answers it and decodes it. The object
// owns the ZYL-I and ZYL-II protocol objects for the port it was given.
//
// One exchange at a time: the GUI thread and a worker (the transfer worker,
// the flash tool's upload thread) may both call commands, so every exchange
// holds the object's exchange lock from building the request to decoding the
// reply. Values kept from replies (version, type text, channel, ADC values,
// frequency error) are read under a lock of their own, so a getter never
// waits for a slow exchange.
//
// A command that fails (port closed, no matching reply in time, a negative
// acknowledgement, a reply too short for what it should carry, a count the
// request did not allow) leaves the caller's outputs as they were, except
// where a command names default values.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "image/ImageFwd.h"
#include "image/ImageLayout.h"
#include "link/TPacket.h"
#include "link/ZylIIProtocol.h"

class SerialPort;
class zylI_Protocol;
namespace platform {
class Event;
class MessageTarget;
}  // namespace platform

// Every reply time-out of the command set, in milliseconds. Tests scale them
// down; the program keeps these values.
struct TRadioTimeouts {
  int probeVersion = 100;     // 0x00 as the poll probe
  int readVersion = 400;      // 0x00 as callers read the version
  int pollVersion = 100;      // 0x00 from the poll dialog
  int command = 400;          // every command not named below
  int readBytes = 500;        // 0x0B, 0x30 04
  int writeBytes = 1000;      // 0x2B, 0x30 05
  int selectChannel = 1000;   // 0x24
  int squelchLevel = 1000;    // 0x27
  int stepChannel = 1000;     // 0x29, 0x2A
  int exitProgMode = 1000;    // 0x3F
  int headRate = 400;         // 0x35 05: only a control head on the back port answers
  int msmOpenClose = 8000;    // 0x11 with sub-command 1 or 2
  int msmSubCommand3 = 1000;  // 0x11 with sub-command 3

  // Every value multiplied by `factor`, at least 1 ms.
  TRadioTimeouts Scaled(double factor) const;
};

// The EEPROM information of command 0x07. The values before a request are
// the defaults (64 kB, every byte 1); a failed exchange leaves them so.
struct TRadioHardwareInfo {
  uint16_t sizeKb = 64;
  uint8_t formatVersion = 1;           // reply byte 3; 0xFF reads as 1
  uint8_t supportedFormatVersion = 1;  // reply byte 4
  uint8_t byte5 = 1;                   // 0xFF reads as 1
  uint8_t modulationCalMethod = 1;     // reply byte 6
  uint8_t byte7 = 1;                   // 0xFF reads as 1
  uint8_t byte8 = 1;
};

// A last-write or last-read stamp of the radio's memory: 12 bytes, of which
// the first eight are a field the programs do not interpret (its low 32-bit
// half stored first) and the last four the time of the access in seconds
// since 1970-01-01 00:00 UTC, 0xFFFFFFFF when none was recorded.
struct TRadioAccessStamp {
  uint64_t uninterpreted = 0;
  uint32_t unixTime = 0;
};

class TRadio {
 public:
  using AppPacketHandler = std::function<void(const TPacket& packet)>;

  static constexpr int kAdcChannels = 8;
  static constexpr size_t kVersionTextBytes = 16;
  static constexpr size_t kTypeTextChars = 16;
  static constexpr size_t kMacAddressBytes = 6;
  static constexpr size_t kBlock16Bytes = 16;
  // The most bytes one block read or write moves.
  static constexpr int kMaxBlockBytes = 128;
  // The frame's length byte limits an application packet's payload.
  static constexpr size_t kMaxAppPacketBytes = 252;

  // MSM channel sub-commands (command 0x11).
  static constexpr uint8_t kMsmOpenChannel = 1;
  static constexpr uint8_t kMsmCloseChannel = 2;
  static constexpr uint8_t kMsmQueryPresent = 8;
  // SetTestTone with this tone switches the test tone off.
  static constexpr uint8_t kTestToneOff = 15;

  // Radio memory addresses of the identity and the access stamps: the
  // radio's memory is the configuration image.
  static constexpr uint16_t kProductIdAddress = image::kRadioTypeCodeAddr;
  static constexpr uint16_t kPcbRevisionAddress = image::kCalibrationFormatAddr;
  static constexpr uint16_t kProductConfigAddress = image::kRadioTypeByteAddr;
  static constexpr uint16_t kProductOptionsAddress = image::kRadioOptionsByteAddr;
  static constexpr uint16_t kSerialNumberAddress = image::kRadioSerialNumberAddr;
  static constexpr int kSerialNumberBytes = image::kRadioSerialNumberSize;
  static constexpr uint16_t kLastWriteStampAddress = image::kLastWriteStampAddr;
  static constexpr uint16_t kLastReadStampAddress = image::kLastReadStampAddr;

  // `image` receives the single-byte and word writes (its working bank);
  // null when no write is to be mirrored. The port outlives the radio.
  TRadio(image::EEbuffer* image, SerialPort& port);
  ~TRadio();
  TRadio(const TRadio&) = delete;
  TRadio& operator=(const TRadio&) = delete;

  // ---- Plumbing ----
  void SetMainWindow(platform::MessageTarget* window);
  // Set after each application packet was handed on; null unlinks it.
  void SetAppPacketEvent(platform::Event* event);
  // Receives each application packet (command 0x12, without that byte) on
  // the ZYL-II receive thread. An empty handler unlinks it; once this
  // returns the old handler is no longer called.
  void SetAppPacketHandler(AppPacketHandler handler);
  // Hands a packet to the handler; called on the ZYL-II receive thread.
  void DeliverAppPacket(const TPacket& packet);

  // False when the port is not open; otherwise send-and-wait's result.
  // `accept` may refuse a reply whose command matched (the wait goes on).
  bool Transact(const ZYL_PACKET_STRUCT& request, ZYL_PACKET_STRUCT& reply, int timeoutMs,
                const zylII_Protocol::ReplyFilter& accept = {});

  void SetTimeouts(const TRadioTimeouts& timeouts);
  TRadioTimeouts Timeouts() const;

  zylII_Protocol& ZylII() { return *zylII_; }

  // ---- Identity and version ----
  bool ProbeVersion();
  // Major reads -1 until a read succeeds.
  bool ReadVersion(int timeoutMs);
  bool ReadVersion();  // with Timeouts().readVersion
  bool GetVersionText(std::string& text) const;
  void GetVersionNumbers(int& major, int& minor, int& letter, int& patch) const;
  bool ReadRadioTypeText(std::string& text);
  std::string GetRadioTypeText() const;
  bool ReadMacAddress(std::array<uint8_t, kMacAddressBytes>& mac);
  bool ReadHardwareInfo(TRadioHardwareInfo& info);
  bool ReadEeInfo(uint16_t& sizeKb, uint8_t& formatVersion, uint8_t& supportedFormatVersion);
  // Size, format version, then reply bytes 6 (the modulation-calibration
  // method), 5 and 4.
  bool ReadEeInfoEx(uint16_t& sizeKb, uint8_t& formatVersion, uint8_t& byte6, uint8_t& byte5, uint8_t& byte4);
  // These three also store the value in the image's working bank.
  bool ReadProductId(uint16_t& productId);
  bool ReadProductConfig(uint8_t& typeByte);
  bool ReadProductOptions(uint8_t& options);
  // False when the read fails or all 20 bytes are 0xFF.
  bool ReadSerialNumber(std::array<uint8_t, kSerialNumberBytes>& serial);
  bool ReadPcbRevision(uint16_t& revision);
  // lastWrite: the stamp at 2200, else the one at 2212.
  bool ReadAccessStamp(TRadioAccessStamp& stamp, bool lastWrite);

  // ---- Memory ----
  bool ReadByte(uint16_t address, uint8_t& value);
  bool ReadWord(uint16_t address, uint16_t& value);
  bool ReadBlock16(uint16_t address, std::span<uint8_t, kBlock16Bytes> data);
  // Asks for `count` (1..128) bytes; answers the count the radio sent and
  // copies that many into `data` (which holds `count`), 0 on failure.
  int ReadBytes(int count, uint16_t address, uint8_t* data);
  int ReadBytesWide(int count, uint32_t address, uint8_t* data);
  // Composite reads: the low 16-bit half first.
  bool ReadDword(uint16_t address, uint32_t& value);
  bool ReadQword(uint16_t address, uint32_t& first, uint32_t& second);

  // A successful single-byte or word write is also made in the image.
  bool WriteByte(uint16_t address, uint8_t value);
  bool WriteWord(uint16_t address, uint16_t value);
  bool WriteBlock16(uint16_t address, std::span<const uint8_t, kBlock16Bytes> data);
  // A count of 0 succeeds without sending anything; at most 128.
  bool WriteBytes(int count, uint16_t address, const uint8_t* data);
  bool WriteBytesWide(int count, uint32_t address, const uint8_t* data);
  // Stop at the first failed word.
  bool WriteDword(uint16_t address, uint32_t value);
  bool WriteQword(uint16_t address, uint32_t first, uint32_t second);

  // ---- Programming mode and link speed ----
  bool SendPrepareWrite(uint8_t value);
  bool EnterProgMode();
  // Without waitForAcknowledge the result is true whatever the radio did.
  bool ExitProgMode(bool waitForAcknowledge);
  // The radio answers at the old rate, then changes.
  bool SetBaudRate(uint32_t rate);
  // Moves a control head on the radio's back port to `rate` (24 bits): the
  // radio passes command 0x35 through to the head, which echoes the rate.
  bool SendVokBaudRate(uint32_t rate);

  // ---- MSM channel and application packets ----
  bool SendMsmChannelCommand(uint8_t subCommand, uint8_t& status);
  // Sends command 0x12 with the bytes; no reply is awaited. False when the
  // port is closed or more than kMaxAppPacketBytes are given.
  bool SendAppPacket(const uint8_t* bytes, size_t count);

  // ---- Channel, test and alignment ----
  // The channel, or -1 on failure.
  int ReadCurrentChannel();
  bool ReadStatusFlags(uint8_t& flags);
  bool KeepAlive();
  bool SelectChannel(int channel);
  bool SetTestMode(uint8_t b1, uint8_t b2);
  bool SetTransmit(bool on);
  bool SetSquelchLevel(uint8_t level);
  // direction >= 0 steps up (0x29), negative steps down (0x2A).
  bool StepChannel(int direction, int& channel);
  bool SetVolume(uint8_t level);
  bool ReadAdcChannel(int channel, int& value);
  bool SetTestTone(uint8_t tone);
  bool SetMonitor(uint8_t on);
  bool SetFrequencyCoarse(uint16_t steps);  // 12.5 kHz steps
  bool ReadFrequencyError(int& value);
  bool SetBandwidthOption(uint8_t option);
  bool SetTestToneFrequency(uint16_t value);
  bool SetFrequencyFine(uint32_t units);  // 50 Hz units, 24 bits
  // The level the radio reports; 0 on failure or when it reports none.
  int SetPowerLevel(uint8_t level);
  bool StopModulationTest();
  bool SetModulationLevel(uint16_t level, bool& accepted, uint16_t& value);
  bool ReadModulationStep(uint8_t index, uint8_t& value);

  // Values kept from replies. The alignment window sets the current channel
  // itself while offline.
  int CurrentChannel() const;
  void SetCurrentChannel(int channel);
  int AdcValue(int channel) const;  // 0 for a channel outside 0..7
  int FrequencyError() const;

 private:
  using Decoder = std::function<bool(const ZYL_PACKET_STRUCT& reply)>;

  // Builds the request block from `request`, exchanges it under the exchange
  // lock and, on a reply, runs `decode` on it (still under the lock). The
  // result is false when the exchange fails or `decode` refuses the reply.
  bool Exchange(std::span<const uint8_t> request, int timeoutMs, const zylII_Protocol::ReplyFilter& accept,
                const Decoder& decode);
  bool TransactLocked(const ZYL_PACKET_STRUCT& request, ZYL_PACKET_STRUCT& reply, int timeoutMs,
                      const zylII_Protocol::ReplyFilter& accept);
  // A command whose reply only has to match.
  bool Simple(std::span<const uint8_t> request, int timeoutMs);
  // The channel reply rule of 0x04, 0x24, 0x29 and 0x2A.
  static int ChannelFromReply(const ZYL_PACKET_STRUCT& reply);
  int ReadBlockCommand(std::span<const uint8_t> request, size_t countAt, int count, uint8_t* data);
  bool WriteBlockCommand(std::span<const uint8_t> header, int count, const uint8_t* data);
  void MirrorByte(uint16_t address, uint8_t value);
  void MirrorWord(uint16_t address, uint16_t value);
  int TimeoutOf(int TRadioTimeouts::*which) const;

  SerialPort& port_;
  image::EEbuffer* const image_;

  std::unique_ptr<zylI_Protocol> zylI_;
  std::unique_ptr<zylII_Protocol> zylII_;

  // The one request and reply block, used under exchangeLock_.
  std::mutex exchangeLock_;
  ZYL_PACKET_STRUCT request_;
  ZYL_PACKET_STRUCT reply_;

  // Values kept from replies, and the time-outs.
  mutable std::mutex stateLock_;
  TRadioTimeouts timeouts_;
  int currentChannel_ = 0;
  std::array<int, kAdcChannels> adc_{};
  int frequencyError_ = 0;
  int versionMajor_ = -1;
  int versionMinor_ = 0;
  int versionPatch_ = 0;
  int versionLetter_ = 0;
  std::array<char, kVersionTextBytes> versionText_{};
  std::string typeText_;

  std::mutex appLock_;
  AppPacketHandler appHandler_;
};
