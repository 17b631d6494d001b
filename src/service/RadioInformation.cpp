/*
 * Reads the connected radio's identity for the Radio Information window. Gather puts the radio in
 * programming mode, identifies it, reads its EE information, then calls AskRadio inside
 * WaitForRadio to collect the text fields. The Ending of AskRadio decides success. Every failure
 * goes through Fail, which leaves programming mode before it warns. RunRadioInfoCommand opens the
 * port if needed, runs the caller's poll, shows the window only on success, and releases the port.
 */
#include "service/RadioInformation.h"

#include <array>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

#include "link/Radio.h"
#include "link/RadioInfo.h"
#include "link/RadioSession.h"
#include "link/SerialPort.h"
#include "platform/Dialogs.h"
#include "platform/Gcc12StringWarnings.h"
#include "platform/Hex.h"
#include "platform/LongCursor.h"

namespace service {

namespace {

constexpr uint32_t kNoStampTime = 0xFFFFFFFFu;
constexpr const char* kMsmText =
    "Radio has an MSM P25 Module installed.\n\rPlease use the ZYL KT70 Series P25 Programmer.";

}  // namespace

std::string AccessStampText(uint32_t secondsSince1970) {
  // The all-ones stamp means no access was recorded, and shows as "-".
  if (secondsSince1970 == kNoStampTime) return "-";
  const std::time_t time = static_cast<std::time_t>(secondsSince1970);
  std::tm local{};
  // A time that cannot be converted to local time also shows as "-".
  if (localtime_r(&time, &local) == nullptr) return "-";
  char text[64];
  if (std::strftime(text, sizeof text, "%d-%b-%Y %H:%M", &local) == 0) return "-";
  return text;
}

RadioInformation::RadioInformation(TRadio& radio, radiolink::RadioSession& session, const TradioInfo& connectedRadio)
    : radio_(radio), session_(session), connectedRadio_(connectedRadio) {}

void RadioInformation::Wait(int ms) const {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool RadioInformation::Fail(const std::string& text, const std::string& caption) {
  // A silent radio lets the request wait out its time-out.
  radiolink::WaitForRadio([this] { radio_.ExitProgMode(false); });
  platform::ShowMessage(text, caption, platform::DialogIcon::Warning);
  return false;
}

bool RadioInformation::Gather(RadioInformationTexts& texts) {
  platform::LongCursor hourglass;
  // Texts start empty, so a failure before AskRadio leaves only defaults for the window.
  texts = RadioInformationTexts{};

  bool inProgMode = false;
  radiolink::WaitForRadio([&] {
    // Retries up to progModeAttempts times and stops at the first success; the settle wait runs
    // only after a success.
    for (int attempt = 0; attempt < timings_.progModeAttempts && !inProgMode; ++attempt) {
      inProgMode = radio_.EnterProgMode();
    }
    if (inProgMode) Wait(timings_.settleAfterProgMode);
  });
  if (!inProgMode) return Fail("Unable to communicate with radio (Prog Mode).", "Read radio");

  std::string error;
  if (!session_.IdentifyRadio(error)) return Fail(error, "Radio Info");
  // An unsupported answer is announced by the session itself; the window
  // still shows what the radio said.
  session_.ReadRadioEeInfo();

  Answers answers;
  radiolink::WaitForRadio([&] { answers = AskRadio(); });
  // Texts are copied before the ending is checked, so after an MSM ending the caller still holds
  // every field gathered. After NoTypeText it holds empty fields.
  texts = answers.texts;
  switch (answers.ending) {
    case Ending::NoTypeText:
      return Fail("Unable to read from radio", "Read Error");
    case Ending::MsmFitted:
      return Fail(kMsmText, "Radio Info");
    case Ending::Complete:
      break;
  }
  return true;
}

RadioInformation::Answers RadioInformation::AskRadio() {
  Answers answers;
  RadioInformationTexts& texts = answers.texts;
  std::string type;
  // Without the type text nothing else is asked, and the radio is left in programming mode for
  // Fail to close.
  if (!radio_.ReadRadioTypeText(type)) {
    answers.ending = Ending::NoTypeText;
    return answers;
  }
  texts.radioType = type;

  texts.productId = platform::HexNumber(connectedRadio_.GetProductId(), 2);
  uint16_t pcbRevision = 0;
  // The result is ignored: an unread revision is formatted from its initial 0.
  radio_.ReadPcbRevision(pcbRevision);
  texts.pcbRevision = platform::HexNumber(pcbRevision, 2);

  std::array<uint8_t, TRadio::kSerialNumberBytes> serial{};
  texts.serialNumber =
      radio_.ReadSerialNumber(serial) ? radiolink::SerialNumberText(serial.data(), serial.size()) : "see radio label";

  std::array<uint8_t, TRadio::kMacAddressBytes> mac{};
  // Drops as many leading characters as "MAC: " has from the address text, keeping only the hex
  // pairs.
  static const size_t kMacPrefix = std::strlen("MAC: ");
  texts.macAddress =
      radio_.ReadMacAddress(mac) ? radiolink::MacAddressText(mac).substr(kMacPrefix) : "??:??:??:??:??:??";

  radio_.ReadVersion(timings_.firmwareVersionTimeout);
  std::string version;
  radio_.GetVersionText(version);
  texts.firmware = version;

  texts.eeInfo = std::to_string(session_.EeSizeKb) + "kB, format v" + std::to_string(session_.EeFormatVersion) +
                 " (supports v" + std::to_string(session_.EeSupportedFormatVersion) + ")";

  // The read stamp is done first, then the write stamp; a stamp that cannot be read keeps "-".
  for (const bool lastWrite : {false, true}) {
    std::string& field = lastWrite ? texts.lastWrite : texts.lastRead;
    KT_GCC12_STRING_RESTRICT_BEGIN
    field = "-";
    KT_GCC12_STRING_RESTRICT_END
    TRadioAccessStamp stamp;
    if (radio_.ReadAccessStamp(stamp, lastWrite)) field = AccessStampText(stamp.unixTime);
  }

  // The check opens the MSM channel only on a radio that reports the module,
  // and closes it again whatever it found.
  std::array<uint8_t, 3> msmVersion{};
  // This path returns without leaving programming mode; Gather's Fail does that. Only the complete
  // path exits here.
  if (connectedRadio_.HasMsm() && session_.DetectMsmModule(msmVersion)) {
    answers.ending = Ending::MsmFitted;
    return answers;
  }
  radio_.ExitProgMode(false);
  return answers;
}

void RunRadioInfoCommand(SerialPort& port, radiolink::RadioSession& session, const std::function<bool()>& poll,
                         const std::function<void()>& showWindow) {
  port.CheckStillPresent();
  // An already open port is reused. A port that cannot be opened ends the command with nothing
  // shown and nothing to release.
  if (!port.IsOpen()) {
    if (!session.OpenComPort()) return;
    session.UpdatePortCaption();
  }
  if (poll()) showWindow();
  // The port is released after every poll, whether or not the window was shown.
  session.ReleaseComPort();
}

}  // namespace service
