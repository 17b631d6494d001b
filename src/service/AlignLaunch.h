#pragma once
// The Align command up to the alignment window: the radio is polled and
// identified, its calibration bytes are copied into the image (or the user
// agrees to go on offline), a radio with a P25 module is refused, and the
// alignment form is prepared. Every way that does not open the window closes
// the port; the window closes it itself when it closes.

#include <functional>
#include <string>

#include "image/ImageFwd.h"

class TradioInfo;
namespace radiolink {
class RadioSession;
}

namespace service {

class TformAlign;

inline constexpr const char* kAlignWarningText =
    "Alignment is intended only for service calibration of radios!\n\nAdjustment of any parameter requires calibration "
    "of all related parameters, including P25 calibration.\nMis-adjustment may result in operation outside the "
    "radio's rated limits in some or all modes.\n\nTo adjust analog voice deviation use the Field Service "
    "settings.\nSubtone "
    "deviation can be adjusted from Radio Settings>CTCSS/DCS.\n\nOpen the Field Service dialog instead?";

// The warning of the Align command; true when the user asks for Field
// Service instead (Yes).
bool AskFieldServiceInstead();

// What the launch needs of the program around it. The calibration read, the
// probe and the wait run through radiolink::WaitForRadio, off the GUI thread
// while the windows keep painting: detectMsm and wait show no prompts and
// touch no window.
struct AlignLaunchSteps {
  std::function<bool()> openPort;                    // opens it when closed; false after its own message
  std::function<bool()> pollRadio;                   // the poll dialog; true when it ended with OK
  std::function<bool(std::string& error)> identify;  // the connected radio's identity
  std::function<bool()> readEeInfo;                  // its EEPROM information
  std::function<bool()> detectMsm;                   // the P25 module probe; shows nothing
  std::function<void()> releasePort;                 // closes the port and refreshes its caption
  std::function<void(int ms)> wait;
};

// True when the alignment window is to be shown with `form` prepared. The
// calibration is read from the radio of `session`.
bool LaunchAlignment(const AlignLaunchSteps& steps, radiolink::RadioSession& session, image::EEbuffer& image,
                     const TradioInfo& connectedRadio, const TradioInfo& configRadio, TformAlign& form);

}  // namespace service
