/*
 * Carries out the session's port handling, handshake, link-rate changes, MSM probe and status
 * texts over the objects handed to the constructor. Each radio conversation runs inside a
 * WaitForRadio lambda that only fills members and locals; panels and message boxes follow once the
 * wait has ended. LinkSpeed is the shared rate: OpenComPort opens at it, IncreaseBaudRate raises
 * it on success, and RestoreBaudRate puts it back to 9600. ReadRadioIdentity is the only place
 * here that stores a new identity in connectedRadio_, and IdentifyRadio reads the serial, MAC and
 * version texts only after that identity is stored.
 */
#include "link/RadioSession.h"

#include "link/AppLayer.h"
#include "link/LinkRateStep.h"
#include "link/Radio.h"
#include "link/RadioInfo.h"
#include "link/SerialPort.h"
#include "platform/Dialogs.h"
#include "platform/Hex.h"
#include "platform/LongWait.h"

namespace radiolink {

using platform::DialogIcon;
using platform::DialogResult;
using platform::HexByte;
using platform::HexNumber;

void WaitForRadio(const std::function<void()>& work) { platform::WaitFor(kWaitingForRadioText, work); }

std::string PortPanelText(int comPort) { return "COM" + std::to_string(comPort); }

std::string MacAddressText(const std::array<uint8_t, 6>& mac) {
  std::string text = "MAC: ";
  // Walks the indices 5 down to 0, since the test decrements after comparing; bytes 01 02 03 04 05
  // 06 give "MAC: 06:05:04:03:02:01".
  for (size_t i = mac.size(); i-- > 0;) {
    text += HexByte(mac[i]);
    if (i != 0) text += ":";
  }
  return text;
}

std::string SerialNumberText(const uint8_t* bytes, size_t count) {
  std::string text;
  // A first byte of 0 or 0xFF gives an empty string; otherwise the text stops at count bytes.
  for (size_t i = 0; i < count && bytes[i] != 0 && bytes[i] != 0xFF; ++i) text.push_back(static_cast<char>(bytes[i]));
  return text;
}

RadioSession::RadioSession(SerialPort& port, TRadio& radio, TradioInfo& connectedRadio, TES_AppLayer& appLayer,
                           SessionHost& host)
    : port_(port), radio_(radio), connectedRadio_(connectedRadio), appLayer_(appLayer), host_(host) {}

bool RadioSession::SetPortRate(int rate) { return port_.SetBaudRate(static_cast<uint32_t>(rate)); }

// ---------------------------------------------------------------------------
// Port

bool RadioSession::OpenComPort() {
  const int comPort = host_.ComPort();
  // LinkSpeed is 9600 unless an earlier raise left it higher without a restore.
  if (port_.Open(static_cast<unsigned>(comPort), static_cast<uint32_t>(LinkSpeed))) return true;
  platform::ShowMessage("Unable to open COM" + std::to_string(comPort), "Error", DialogIcon::Warning);
  return false;
}

void RadioSession::UpdatePortCaption() {
  host_.SetPanelText(SessionPanel::Port, PortPanelText(host_.ComPort()));
  host_.LinkStateChanged();
}

void RadioSession::ClearPortCaption() { host_.SetPanelText(SessionPanel::Port, ""); }

void RadioSession::ReleaseComPort() {
  port_.Close();
  UpdatePortCaption();
}

// ---------------------------------------------------------------------------
// Handshake

bool RadioSession::IdentifyRadio(std::string& error) {
  error.clear();
  bool identified = false;
  // If the identity fails, the three text reads are skipped; their own results are ignored, so
  // whatever fallback text each one keeps is what gets shown.
  WaitForRadio([&] {
    identified = ReadRadioIdentity(error);
    if (!identified) return;
    ReadSerialText();
    FetchMacText();
    ReadRadioText();
  });
  if (!identified) return false;
  ShowSerialMacText();
  ShowRadioText();
  host_.RadioIdentified();
  return true;
}

bool RadioSession::ReadRadioIdentity(std::string& error) {
  uint16_t productId = 0;
  uint8_t config = 0, options = 0, format = 0, supported = 0;
  uint16_t sizeKb = 0;
  // The reads stop at the first one that gets no answer, so connectedRadio_ keeps its old identity
  // on any failure.
  if (!radio_.ReadProductId(productId)) {
    error = "Radio Response Timeout Reading Product ID";
    return false;
  }
  if (!radio_.ReadProductConfig(config)) {
    error = "Radio Response Timeout Reading Product Config";
    return false;
  }
  if (!radio_.ReadEeInfo(sizeKb, format, supported)) {
    error = "Radio Response Timeout Reading Configuration Version";
    return false;
  }
  if (!radio_.ReadProductOptions(options)) {
    error = "Radio Response Timeout Reading Product Options";
    return false;
  }
  // The supported format decides here: for 0xFF or a format below 5, options count as 0xFF, so
  // only P25 entries match; product 0x3900 with supported format 4 finds index 1, and an unlisted
  // product id finds 0 and fails.
  if (FindRadioModelForFormat(productId, options, supported) == 0) {
    error = "Unexpected radio type or options.\n(Type = " + HexNumber(productId, 4) +
            ", Options = " + HexNumber(options, 2) + ")";
    return false;
  }
  // This also empties the stored serial text, which ReadSerialText then refills.
  connectedRadio_.SetWithFormat(productId, config, options, supported);
  return true;
}

bool RadioSession::ReadRadioEeInfo() {
  TRadioHardwareInfo info;
  bool answered = false;
  WaitForRadio([&] { answered = radio_.ReadHardwareInfo(info); });
  // A radio that does not answer still counts as success: these defaults are stored and the
  // support check below is skipped.
  if (!answered) info = TRadioHardwareInfo{};  // 64 kB, every format 1
  EeSizeKb = info.sizeKb;
  EeFormatVersion = info.formatVersion;
  EeSupportedFormatVersion = info.supportedFormatVersion;
  EeListsTargetVersion = info.byte5;
  host_.LinkStateChanged();
  if (!answered) return true;
  if (!IsEeInfoSupported(EeSizeKb, EeFormatVersion, EeSupportedFormatVersion)) {
    platform::ShowMessage("Unsupported radio EE info (" + std::to_string(EeSizeKb) + "kB, current format version " +
                          std::to_string(EeFormatVersion) + ", supported format version " +
                          std::to_string(EeSupportedFormatVersion) +
                          ")\nUnable to read/write radio EEPROM.\nPlease upgrade your programmer");
    return false;
  }
  return true;
}

bool RadioSession::IsEeInfoSupported(int sizeKb, int format, int supportedFormat) {
  // For example, 128 kB with format 7 and supported format 6 passes, while any size other than 64
  // or 128 fails whatever the formats.
  return (sizeKb == 64 || sizeKb == 128) && (format <= kMaxSupportedFormat || supportedFormat <= kMaxSupportedFormat);
}

// ---------------------------------------------------------------------------
// Link rate

bool RadioSession::IncreaseBaudRate() {
  const int maxRate = host_.MaxLinkRate();
  // A configured maximum of 9600 leaves nothing to raise, so no conversation takes place.
  if (maxRate == kDefaultRate) return true;
  const LinkRateStep step(port_, radio_, timings_.rateSwitch);
  // The PC-side check runs before the wait, so a refused rate fails without waiting on the radio.
  if (!step.PortTakes(static_cast<uint32_t>(maxRate), kStartLinkRate)) {
    platform::ShowMessage("Unable to set PC serial port baud-rate.\nPlease try configuring a lower max baud-rate.",
                          "Set baudrate", DialogIcon::Warning);
    return false;
  }
  bool confirmed = false;
  WaitForRadio([&] { confirmed = step.Raise(static_cast<uint32_t>(maxRate)).radioConfirmed; });
  // LinkSpeed keeps its old value here; OK continues at that rate and Cancel answers false.
  if (!confirmed) {
    const DialogResult answer =
        platform::ShowMessage("Unable to increase radio baudrate.\nContinue at default baud-rate?", "Set baudrate",
                              DialogIcon::Warning, platform::kButtonOk | platform::kButtonCancel);
    UpdatePortCaption();
    return answer == DialogResult::Ok;
  }
  LinkSpeed = maxRate;
  UpdatePortCaption();
  return true;
}

bool RadioSession::RestoreBaudRate(const std::function<void(const std::string&)>& log) {
  auto addLine = [&log](const std::string& line) {
    if (log) log(line);
  };
  // At 9600 only the PC port is set again, without talking to the radio, and the result of that
  // call is ignored.
  if (LinkSpeed == kDefaultRate) {
    SetPortRate(kDefaultRate);
    UpdatePortCaption();
    return true;
  }
  bool headStepped = false;
  bool restored = false;
  WaitForRadio([&] {
    headStepped = StepLinkRateForHead();
    restored = LinkRateStep(port_, radio_, timings_.rateSwitch).ReturnToStartRate().radioConfirmed;
    // LinkSpeed becomes 9600 even when the radio did not confirm, so later opens and restores
    // assume the default rate.
    LinkSpeed = kDefaultRate;
  });
  if (!headStepped) {
    addLine("If a VOK is connected it may not reset correctly");
    addLine("Please reset the VOK manually");
  }
  if (!restored) addLine("Unable to reset radio baudrate");
  UpdatePortCaption();
  return restored;
}

bool RadioSession::StepLinkRateForHead() {
  const HeadStepResult head =
      LinkRateStep(port_, radio_, timings_.rateSwitch).StepForHead(static_cast<uint32_t>(LinkSpeed));
  // LinkSpeed tracks the rate the head step reports, so it holds the rate actually in use between
  // the head step and the return to the start rate.
  LinkSpeed = static_cast<int>(head.rate);
  return head.HeadFollows();
}

// ---------------------------------------------------------------------------
// MSM

bool RadioSession::DetectMsmModule(std::array<uint8_t, 3>& msmBytes) {
  bool found = false;
  // Each channel command and the link may wait seconds for a radio that
  // keeps quiet.
  WaitForRadio([&] {
    uint8_t status = 0;
    // The close command below is sent whether or not opening the channel and the RCI link
    // succeeded; only the first three software-version bytes are copied.
    if (radio_.SendMsmChannelCommand(TRadio::kMsmOpenChannel, status) && appLayer_.EstablishRciLink() == kAppOk) {
      for (size_t i = 0; i < msmBytes.size(); ++i) msmBytes[i] = appLayer_.SoftwareVersion[i];
      found = true;
    }
    radio_.SendMsmChannelCommand(TRadio::kMsmCloseChannel, status);
  });
  return found;
}

// ---------------------------------------------------------------------------
// Status texts

void RadioSession::ClearRadioText() {
  RadioText = kNoRadioText;
  ShowRadioText();
}

void RadioSession::ClearSerialText() {
  SerialText = kNoSerialText;
  host_.SetPanelText(SessionPanel::Serial, SerialText);
}

void RadioSession::ClearMacText() {
  MacText = kNoMacText;
  host_.SetPanelText(SessionPanel::Mac, MacText);
}

bool RadioSession::ReadRadioText() {
  // A failed version read or type read leaves RadioText as it was. A version that yields no text
  // sets "Radio: -" and still counts as success.
  if (!radio_.ReadVersion(timings_.readVersion)) return false;
  std::string version;
  if (!radio_.GetVersionText(version)) {
    RadioText = kNoRadioText;
    return true;
  }
  std::string type;
  if (!radio_.ReadRadioTypeText(type)) return false;
  RadioText = "Radio: " + type + " " + version;
  return true;
}

bool RadioSession::ReadSerialText() {
  std::array<uint8_t, TRadio::kSerialNumberBytes> serial{};
  if (radio_.ReadSerialNumber(serial)) {
    const std::string text = SerialNumberText(serial.data(), serial.size());
    connectedRadio_.SetSerialText(text);
    SerialText = "S/N: " + text;
    return true;
  }
  // The serial text stored in connectedRadio_ is left as it was, which is empty right after an
  // identity read.
  SerialText = kSerialOnLabelText;
  return false;
}

bool RadioSession::ReadMacText() {
  // On success only MacText changes; its panel shows the new text at the next ShowSerialMacText.
  if (FetchMacText()) return true;
  ClearMacText();
  return false;
}

bool RadioSession::FetchMacText() {
  std::array<uint8_t, TRadio::kMacAddressBytes> mac{};
  const bool answered = radio_.ReadMacAddress(mac);
  MacText = answered ? MacAddressText(mac) : kNoMacText;
  return answered;
}

void RadioSession::ShowRadioText() { host_.SetPanelText(SessionPanel::Radio, RadioText); }

void RadioSession::ShowSerialMacText() {
  host_.SetPanelText(SessionPanel::Serial, SerialText);
  host_.SetPanelText(SessionPanel::Mac, MacText);
}

}  // namespace radiolink
