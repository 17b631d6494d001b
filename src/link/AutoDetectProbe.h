#pragma once
// The probing behind "AutoDetect": opens a COM port at 9600 baud, asks for
// the radio's version, type text and serial number, closes the port again,
// and words what was found for the log and the question to the user.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class SerialPort;
class TRadio;

namespace radiolink {

inline constexpr int kProbeRadioFound = 0;
inline constexpr int kProbePortNotOpened = -1;
inline constexpr int kProbeNoRadio = -2;

// The pauses around the wake-up request.
struct AutoDetectTimings {
  std::chrono::milliseconds beforeWakeUp{20};
  std::chrono::milliseconds afterWakeUp{30};
};

// What the last probe read.
struct ProbeFindings {
  bool typeRead = false;
  std::string typeText;
  std::array<uint8_t, 20> serial{};
  bool versionRead = false;
  std::string versionText;
};

// Probes COM<port>: kProbeRadioFound when the radio's type text was read,
// kProbePortNotOpened, or kProbeNoRadio. The findings are emptied first, so
// nothing read from an earlier port is ever reported for this one.
int ProbePort(SerialPort& port, TRadio& radio, unsigned portNumber, ProbeFindings& findings,
              const AutoDetectTimings& timings = {});

// The serial number as text: the bytes up to the first 0 or 0xFF (at most 20).
std::string SerialText(const std::array<uint8_t, 20>& serial);
// True when the serial text starts with a digit (a programmed serial number).
bool HasSerialNumber(const ProbeFindings& findings);

// The log lines of a found radio.
std::vector<std::string> RadioFoundLogLines(const ProbeFindings& findings);
// "Found radio[ with serial number N] on COMn.\nConnect to this radio?"
std::string ConnectQuestion(const ProbeFindings& findings, unsigned portNumber);

inline constexpr const char* kAutoDetectCaption = "Autodetect COM port";
inline constexpr const char* kLogRule = "-------------------------";
inline constexpr const char* kNoPortsLogLine = "No serial ports found - check your Windows configuration";
inline constexpr const char* kNoRadioAnswerLogLine = " - opened port, no KT70 series radio found";
inline constexpr const char* kPortNotOpenedLogLine = " - couldn't open port";
// The closing lines when every port was probed without a radio.
std::vector<std::string> RadioNotFoundLogLines();

}  // namespace radiolink
