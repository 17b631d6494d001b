#include "link/AutoDetectProbe.h"

#include <thread>

#include "link/Radio.h"
#include "link/SerialPort.h"

namespace radiolink {

int ProbePort(SerialPort& port, TRadio& radio, unsigned portNumber, ProbeFindings& findings,
              const AutoDetectTimings& timings) {
  // A radio that does not answer the serial read must not be offered with
  // the serial number of the radio on an earlier port.
  findings = ProbeFindings{};
  if (!port.Open(portNumber, 9600)) return kProbePortNotOpened;

  std::this_thread::sleep_for(timings.beforeWakeUp);
  radio.ProbeVersion();  // wakes the radio; its answer does not matter
  std::this_thread::sleep_for(timings.afterWakeUp);
  radio.ReadVersion();
  findings.versionRead = radio.GetVersionText(findings.versionText);
  findings.typeRead = radio.ReadRadioTypeText(findings.typeText);
  if (!radio.ReadSerialNumber(findings.serial)) findings.serial.fill(0);

  port.Close();
  return findings.typeRead ? kProbeRadioFound : kProbeNoRadio;
}

std::string SerialText(const std::array<uint8_t, 20>& serial) {
  std::string text;
  for (uint8_t byte : serial) {
    if (byte == 0 || byte == 0xFF) break;  // a shorter number is padded either way
    text.push_back(static_cast<char>(byte));
  }
  return text;
}

bool HasSerialNumber(const ProbeFindings& findings) { return findings.serial[0] >= '0' && findings.serial[0] <= '9'; }

std::vector<std::string> RadioFoundLogLines(const ProbeFindings& findings) {
  std::vector<std::string> lines{"Radio found:"};
  lines.push_back("    Model: " + (findings.typeRead ? findings.typeText : std::string("-")));
  if (HasSerialNumber(findings)) lines.push_back("    Serial number: " + SerialText(findings.serial));
  lines.push_back("    Firmware: " + (findings.versionRead ? findings.versionText : std::string("-")));
  return lines;
}

std::string ConnectQuestion(const ProbeFindings& findings, unsigned portNumber) {
  std::string text = "Found radio";
  if (HasSerialNumber(findings)) text += " with serial number " + SerialText(findings.serial);
  return text + " on COM" + std::to_string(portNumber) + ".\nConnect to this radio?";
}

std::vector<std::string> RadioNotFoundLogLines() {
  return {"Radio not found.", "Ensure radio is switched on.", "Check programming leads.", kLogRule};
}

}  // namespace radiolink
