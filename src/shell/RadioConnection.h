#pragma once
// Connecting to a radio before a transfer and letting it go afterwards: the
// serial port and its status-bar caption, the handshake that identifies the
// connected radio and its EEPROM, raising the link to the configured highest
// rate and returning it to 9600 baud, and the probe for a P25 MSM. All of it
// runs on the GUI thread and blocks it for the radio's reply time-outs.
//
// Every failure is answered as false; the message boxes named with each
// operation are the only prompts it shows itself. The caller decides whether
// the radio leaves programming mode and whether the port is closed.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class EEbuffer;
class SerialPort;
class TES_AppLayer;
class TRadio;
class TradioInfo;

namespace shell {

class TransferHost;

// Fixed waits of the connection, in milliseconds.
struct ConnectionTimings {
  int settleAfterProgMode = 100;  // before the version read after programming mode
  int rateSwitch = 200;           // between the radio's and the PC's rate change
  int readVersion = 400;
};

class RadioConnection {
 public:
  static constexpr int kDefaultRate = 9600;
  static constexpr int kMaxSupportedFormat = 6;

  // The objects belong to the caller and outlive this one.
  RadioConnection(SerialPort& port, TRadio& radio, TradioInfo& connectedRadio, TES_AppLayer& appLayer,
                  TransferHost& host);

  void SetTimings(const ConnectionTimings& timings) { timings_ = timings; }
  const ConnectionTimings& Timings() const { return timings_; }

  // --- Port ---
  // Opens the port at LinkSpeed; "Unable to open COM<n>" when it cannot.
  bool OpenComPort();
  void UpdatePortCaption();
  void ClearPortCaption();
  // Closes the port and refreshes its caption.
  void ReleaseComPort();

  // --- Handshake ---
  bool IdentifyRadio(std::string& error);
  bool ReadRadioIdentity(std::string& error);
  bool ReadRadioEeInfo();
  static bool IsEeInfoSupported(int sizeKb, int format, int supportedFormat);

  // --- Link rate ---
  bool IncreaseBaudRate();
  // Lines for the progress log go to `log` (may be empty).
  bool RestoreBaudRate(const std::function<void(const std::string&)>& log);
  bool StepLinkRateForHead();

  // --- MSM ---
  bool DetectMsmModule(std::array<uint8_t, 3>& msmBytes);

  // --- Status texts ---
  void ClearRadioText();
  void ClearSerialText();
  void ClearMacText();
  bool ReadRadioText();
  bool ReadSerialText();
  bool ReadMacText();
  void ShowRadioText();
  void ShowSerialMacText();

  // The link rate in use: 9600 at start-up and after every restore.
  int LinkSpeed = kDefaultRate;
  uint16_t EeSizeKb = 64;
  uint8_t EeFormatVersion = 1;
  uint8_t EeSupportedFormatVersion = 1;
  uint8_t EeListsTargetVersion = 1;
  std::string RadioText = "Radio: -";
  std::string SerialText = "S/N: -";
  std::string MacText = "MAC: --:--:--:--:--:--";

 private:
  void Wait(int ms) const;
  bool SetPortRate(int rate);

  SerialPort& port_;
  TRadio& radio_;
  TradioInfo& connectedRadio_;
  TES_AppLayer& appLayer_;
  TransferHost& host_;
  ConnectionTimings timings_;
};

// "MAC: " and the six bytes, last first, as upper-case hex pairs joined by ":".
std::string MacAddressText(const std::array<uint8_t, 6>& mac);
// The serial number's characters up to the first 0 or 0xFF byte.
std::string SerialNumberText(const uint8_t* bytes, size_t count);

}  // namespace shell
