#pragma once
// One working session with the radio on the cable: the serial port and its
// status caption, the handshake that identifies the connected radio and its
// EEPROM, raising the link to the configured highest rate and returning it
// to 9600 baud, and the probe for a P25 MSM. Every KT20_KT30 tool that talks
// to the radio (reading and writing it, alignment, radio information) shares
// this one, so the port is opened and named the same way everywhere. It is
// called on the GUI thread; the handshake, the EEPROM information and the MSM
// probe hold their conversations through WaitForRadio, so a window keeps
// painting while they wait out a silent radio's time-outs, and show their
// texts and prompts only afterwards.
//
// Every failure is answered as false; the message boxes named with each
// operation are the only prompts it shows itself. The caller decides whether
// the radio leaves programming mode and whether the port is closed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "link/RadioLinkFwd.h"

// Not "link": that name is taken by the POSIX function in <unistd.h>.
namespace radiolink {

// The status panels a session writes to.
enum class SessionPanel : int { Port = 0, Serial = 1, Mac = 2, Radio = 3 };

inline constexpr const char* kNoRadioText = "Radio: -";
inline constexpr const char* kNoSerialText = "S/N: -";
inline constexpr const char* kNoMacText = "MAC: --:--:--:--:--:--";
// The serial panel of a radio that did not give its serial number.
inline constexpr const char* kSerialOnLabelText = "S/N: see radio label";
inline constexpr const char* kWaitingForRadioText = "Waiting for the radio...";

// Holds a conversation with the radio through platform::WaitFor, saying that
// the program waits for the radio; returns once it has ended. The work shows
// no prompts and touches no window.
void WaitForRadio(const std::function<void()>& work);

// The port panel's caption: "COM" and the number.
std::string PortPanelText(int comPort);
// "MAC: " and the six bytes, last first, as upper-case hex pairs joined by ":".
std::string MacAddressText(const std::array<uint8_t, 6>& mac);
// The serial number's characters up to the first 0 or 0xFF byte.
std::string SerialNumberText(const uint8_t* bytes, size_t count);

// What a session needs of the program it runs in.
class SessionHost {
 public:
  virtual ~SessionHost() = default;

  // The configured port number and highest link rate.
  virtual int ComPort() const = 0;
  virtual int MaxLinkRate() const = 0;
  // Shows `text` in a SessionPanel.
  virtual void SetPanelText(SessionPanel panel, const std::string& text) = 0;
  // The connected radio is known, so are the features it offers.
  virtual void RadioIdentified() {}
  // The link rate or the radio's EEPROM information changed.
  virtual void LinkStateChanged() {}
};

// Fixed waits of the session, in milliseconds.
struct SessionTimings {
  int settleAfterProgMode = 100;  // before the version read after programming mode
  int rateSwitch = 200;           // between the radio's and the PC's rate change
  int readVersion = 400;
};

class RadioSession {
 public:
  static constexpr int kDefaultRate = 9600;
  static constexpr int kMaxSupportedFormat = 6;

  // The objects belong to the caller and outlive this one.
  RadioSession(SerialPort& port, TRadio& radio, TradioInfo& connectedRadio, TES_AppLayer& appLayer, SessionHost& host);

  void SetTimings(const SessionTimings& timings) { timings_ = timings; }
  const SessionTimings& Timings() const { return timings_; }
  // The radio the session talks to, for the tools that hold their own
  // conversation with it over the session's link.
  TRadio& Radio() const { return radio_; }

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

  // --- MSM ---
  bool DetectMsmModule(std::array<uint8_t, 3>& msmBytes);

  // --- Status texts ---
  void ClearRadioText();
  void ClearSerialText();
  void ClearMacText();
  // The reads keep their text for the Show calls; a MAC address that cannot
  // be read empties its panel at once.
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
  std::string RadioText = kNoRadioText;
  std::string SerialText = kNoSerialText;
  std::string MacText = kNoMacText;

 private:
  bool SetPortRate(int rate);
  // Reads the MAC address into MacText ("no address" when it cannot) without
  // touching the panel, so that it may run off the GUI thread.
  bool FetchMacText();
  // The control head's step down before the radio's return to 9600 baud;
  // RestoreBaudRate refreshes the port caption afterwards.
  bool StepLinkRateForHead();

  SerialPort& port_;
  TRadio& radio_;
  TradioInfo& connectedRadio_;
  TES_AppLayer& appLayer_;
  SessionHost& host_;
  SessionTimings timings_;
};

}  // namespace radiolink
