#pragma once
// What the connected radio says about itself, gathered for the radio
// information window: the whole conversation the window holds when it is
// shown, from programming mode to leaving it again, on the radio session the
// other radio tools share. The window only shows the texts and closes itself
// when told; prompts go through the dialog layer.

#include <cstdint>
#include <functional>
#include <string>

#include "link/RadioLinkFwd.h"

namespace radiolink {
class RadioSession;
}

namespace service {

// The texts of the window's fields; each starts as the window's starting
// text, so what a failure leaves unread keeps it.
struct RadioInformationTexts {
  std::string radioType = "-";
  std::string serialNumber = "-";
  std::string macAddress = "--:--:--:--:--:--";
  std::string firmware = "-";
  std::string eeInfo = "-";
  std::string lastRead = "-";
  std::string lastWrite = "-";
  std::string productId = "-";    // kept hidden
  std::string pcbRevision = "-";  // kept hidden
};

// Fixed waits and tries, in one place so that tests can shorten them.
struct RadioInformationTimings {
  int progModeAttempts = 5;
  int settleAfterProgMode = 100;
  int firmwareVersionTimeout = 400;
};

// An access stamp's time (seconds since 1970 UTC) in the computer's local
// time as "dd-mmm-yyyy hh:mm" with the locale's short month name; "-" for
// the value that means no time was recorded, and for a time the system
// cannot convert.
std::string AccessStampText(uint32_t secondsSince1970);

class RadioInformation {
 public:
  RadioInformation(TRadio& radio, radiolink::RadioSession& session, const TradioInfo& connectedRadio);

  void SetTimings(const RadioInformationTimings& timings) { timings_ = timings; }

  // Asks the radio for everything the window shows and fills `texts` with
  // the answers. False when the window must close: a failure was announced
  // (or the radio has an MSM module). Programming mode is left on every path.
  bool Gather(RadioInformationTexts& texts);

 private:
  enum class Ending { Complete, NoTypeText, MsmFitted };
  // What the radio said after its handshake, and how the conversation ended.
  struct Answers {
    RadioInformationTexts texts;
    Ending ending = Ending::Complete;
  };

  // The conversation after the handshake, up to leaving programming mode
  // when nothing failed; it shows nothing, so it runs while the window
  // keeps painting.
  Answers AskRadio();
  // Leaves programming mode without waiting for the radio's agreement, then
  // tells the user why the window closes.
  bool Fail(const std::string& text, const std::string& caption);
  void Wait(int ms) const;

  TRadio& radio_;
  radiolink::RadioSession& session_;
  const TradioInfo& connectedRadio_;
  RadioInformationTimings timings_;
};

// The Radio Info command around the window: opens the port when it is not
// open (and stops there when it cannot be opened), runs the poll dialog and,
// when that ends with OK, shows the window; the port is closed afterwards on
// every path past opening it.
void RunRadioInfoCommand(SerialPort& port, radiolink::RadioSession& session, const std::function<bool()>& poll,
                         const std::function<void()>& showWindow);

}  // namespace service
