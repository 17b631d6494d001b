#pragma once
// The emulated radio: the command set a KT20/KT30/KT70 radio answers over
// ZYL-II, on top of the link emulator's framing and fault switches. It holds
// an EEPROM image and the radio's identity and live state, and answers every
// memory, identity, programming-mode, link-speed, MSM-channel, test and
// alignment command from them.
//
// Identity kept in the image, as on the radio: the product id is the word at
// 0 (stored low byte first, sent high byte first), the type byte is at 950,
// the options byte at 952, the serial number the 20 bytes at 960.
//
// Faults: the link emulator's switches (SetFault: silence, NACK, late, ...)
// apply to every command; the data faults below spoil what a reply carries.
// A test can also replace the reply of one command with fixed bytes.
//
// The radio starts at 9600 baud, so bytes the program sends at another rate
// are dropped. Command 0x3B answers at the old rate, and the radio listens at
// the new one by the time its answer arrives.

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "emulators/RadioLinkEmulator.h"
#include "image/ImageLayout.h"

namespace emulators {

// What a reply carries, spoilt.
enum class DataFault {
  None,
  ShortReply,    // the reply's last byte is left off
  WrongCount,    // a block read reports one byte more than asked, and sends it
  WrongAddress,  // the echoed address (or first echoed argument) is off by one
};

class EmulatedRadio : public RadioLinkEmulator {
 public:
  static constexpr size_t k64K = image::kSmallImageSize;
  static constexpr size_t k128K = image::ImageSize;
  static constexpr uint32_t kPowerOnBaudRate = 9600;
  static constexpr size_t kMaxBlock = 128;

  // The radio's memory is the configuration image.
  static constexpr uint16_t kProductIdAddress = image::kRadioTypeCodeAddr;
  static constexpr uint16_t kTypeByteAddress = image::kRadioTypeByteAddr;
  static constexpr uint16_t kOptionsAddress = image::kRadioOptionsByteAddr;
  static constexpr uint16_t kSerialNumberAddress = image::kRadioSerialNumberAddr;
  static constexpr size_t kSerialNumberBytes = image::kRadioSerialNumberSize;

  // MSM channel statuses of command 0x11.
  static constexpr uint8_t kMsmOk = 0;
  static constexpr uint8_t kMsmOpCodeError = 1;
  static constexpr uint8_t kMsmNotDetected = 2;

  struct Version {
    uint8_t major = 2;
    uint8_t minor = 5;
    uint8_t letter = 0;
    uint8_t patch = 3;
    std::string text;  // sent with a terminator when not empty; at most 15 characters
  };

  // `eepromBytes` is k64K or k128K; the image starts filled with 0xFF and
  // the default identity (KT30, 25 W UHF, no options). A class derived from
  // this one (the MSM emulator) passes kStartLater and, like this class,
  // calls Start() at the end of its constructor and Stop() at the start of
  // its destructor.
  explicit EmulatedRadio(size_t eepromBytes = k128K, StartMode mode = kStartNow);
  ~EmulatedRadio() override;

  // ---- Memory ----
  size_t EepromSize() const;
  std::vector<uint8_t> Memory() const;
  std::vector<uint8_t> Peek(uint32_t address, size_t count) const;
  void Poke(uint32_t address, const std::vector<uint8_t>& bytes);

  // ---- Identity ----
  void SetProductId(uint16_t id);
  void SetTypeByte(uint8_t type);
  void SetOptions(uint8_t options);
  void SetSerialNumber(const std::string& serial);  // padded with 0xFF to 20 bytes
  void SetVersion(const Version& version);
  void SetTypeText(const std::string& text);
  void SetMacAddress(const std::array<uint8_t, 6>& mac);
  // Command 0x07's bytes after the size: format version, supported format
  // version, then optionally bytes 5 and 6, and 7 and 8.
  void SetHardwareInfo(const std::vector<uint8_t>& bytes);

  // ---- Live state ----
  void SetChannel(int channel);
  int Channel() const;
  void SetChannelCount(int count);  // stepping wraps within it
  void SetStatusFlags(uint8_t flags);
  void SetAdcValue(int channel, uint8_t value);
  void SetFrequencyError(int16_t hz);
  void SetModulationStep(uint8_t index, uint8_t value);  // 127 when never set
  // Readings of an ADC channel handed out one per request, before the
  // channel's fixed value comes back.
  void QueueAdcValues(int channel, const std::vector<uint8_t>& values);
  // The modulation alignment mode (0x34 0xA0 0x01): whether the radio
  // accepts it and the fine offset it answers (sent high byte first).
  void SetModulationMode(bool accept, int16_t fineOffset);
  // With steps applied, 0x34 0xA1 takes the step and echoes it (127 while
  // refusing) instead of answering the fixed values above.
  void SetModulationStepsApplied(bool applied);
  void SetRefuseModulationSteps(bool refuse);
  int AppliedModulationStep() const;  // -1 before any
  // Alignment sub-commands of 0x34 with a fault of their own: no reply at
  // all, or a negative acknowledgement.
  enum class SubFault { None, Silent, Refused };
  void SetAlignmentFault(uint8_t subCommand, SubFault fault);

  bool InProgMode() const;
  bool Transmitting() const;
  uint8_t Volume() const;
  uint8_t SquelchLevel() const;
  std::pair<uint8_t, uint8_t> TestMode() const;
  uint8_t TestTone() const;
  uint8_t Monitor() const;
  uint16_t FrequencyCoarse() const;
  uint32_t FrequencyFine() const;
  uint8_t BandwidthOption() const;
  uint16_t TestToneFrequency() const;
  uint8_t PowerLevel() const;
  bool ModulationTestRunning() const;
  uint16_t ModulationLevel() const;
  int PrepareWriteCount() const;
  int KeepAliveCount() const;

  // ---- MSM channel and application packets ----
  void SetMsmPresent(bool present);
  bool MsmChannelOpen() const;
  // Application packets the program sent (the message after the length).
  std::vector<Bytes> AppPackets() const;
  // Sends an application packet to the program: 0x12, length, message.
  void SendAppPacket(const Bytes& message);

  // ---- Faults ----
  void SetDataFault(uint8_t command, DataFault fault);
  // The reply of `command` becomes exactly these bytes after the command byte.
  void OverrideReply(uint8_t command, const Bytes& data);
  void ClearOverrides();

 protected:
  std::optional<RadioReply> HandleRequest(uint8_t command, const Bytes& args) override;
  // An application packet from the program (the message after the length),
  // on the receive thread. The MSM emulator overrides it; this one only
  // keeps it for AppPackets().
  virtual void OnAppPacket(const Bytes& message);

 private:
  std::optional<RadioReply> Answer(uint8_t command, const Bytes& args);
  std::optional<RadioReply> AnswerMemory(uint8_t command, const Bytes& args);
  std::optional<RadioReply> AnswerAlignment(const Bytes& args);
  std::optional<RadioReply> AnswerWide(const Bytes& args);
  std::optional<RadioReply> AnswerMsmChannel(const Bytes& args);
  RadioReply ChannelReply() const;
  bool Inside(uint32_t address, size_t count) const;
  void ApplyDataFault(uint8_t command, const Bytes& args, RadioReply& reply) const;

  mutable std::mutex stateMutex_;
  std::vector<uint8_t> memory_;
  Version version_;
  std::string typeText_ = "KT30";
  std::array<uint8_t, 6> mac_ = {0x00, 0x1B, 0x7A, 0x10, 0x20, 0x30};
  std::vector<uint8_t> hardwareInfo_ = {2, 6, 1, 2};
  int channel_ = 0;
  int channelCount_ = 16;
  uint8_t statusFlags_ = 0;
  std::array<uint8_t, 8> adc_{};
  int16_t frequencyError_ = 0;
  std::map<uint8_t, uint8_t> modulationSteps_;
  std::map<int, std::vector<uint8_t>> adcQueues_;
  std::optional<std::pair<bool, int16_t>> modulationMode_;
  bool stepsApplied_ = false;
  bool refuseSteps_ = false;
  int appliedStep_ = -1;
  std::map<uint8_t, SubFault> subFaults_;
  bool progMode_ = false;
  bool transmitting_ = false;
  uint8_t volume_ = 0;
  uint8_t squelch_ = 0;
  std::pair<uint8_t, uint8_t> testMode_{0, 0};
  uint8_t testTone_ = 15;
  uint8_t monitor_ = 0;
  uint16_t freqCoarse_ = 0;
  uint32_t freqFine_ = 0;
  uint8_t bandwidth_ = 0;
  uint16_t toneFrequency_ = 0;
  uint8_t powerLevel_ = 0;
  bool modulationTest_ = false;
  uint16_t modulationLevel_ = 0;
  int prepareWrites_ = 0;
  int keepAlives_ = 0;
  bool msmPresent_ = false;
  bool msmOpen_ = false;
  std::vector<Bytes> appPackets_;
  std::map<uint8_t, DataFault> dataFaults_;
  std::map<uint8_t, Bytes> overrides_;
};

}  // namespace emulators
