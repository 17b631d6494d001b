#pragma once
// Moving the line between the PC and the radio from one rate to another.
// The radio is told first and answers at the old rate; the PC follows after
// a pause long enough for the radio to have switched. Every tool that
// changes the radio's rate goes through here, so the order on the line and
// the pause are the same everywhere.
//
// The calls hold a conversation with the radio: they belong on a worker
// thread or inside WaitForRadio.

#include <cstdint>
#include <functional>

class SerialPort;
class TRadio;

namespace radiolink {

// Every conversation starts at this rate and returns to it.
inline constexpr uint32_t kStartLinkRate = 9600;

// How the control head's step before the return to the start rate went.
enum class HeadStep {
  NotNeeded,             // the line is not at a PC rate paired with a radio link rate
  PortLacksCustomRates,  // the PC's port cannot run the radio's link rate
  PortRefused,           // the port did not take the radio's link rate
  RadioRefused,          // the radio did not; the line went back to the start rate
  Stepped,               // the line runs at the radio's link rate
};

struct HeadStepResult {
  HeadStep step = HeadStep::NotNeeded;
  uint32_t rate = 0;  // the line's rate afterwards
  // A control head in between will follow the radio back to the start rate.
  bool HeadFollows() const { return step == HeadStep::NotNeeded || step == HeadStep::Stepped; }
};

struct RateChange {
  bool radioConfirmed = false;
  bool portFollowed = false;
};

class LinkRateStep {
 public:
  // Gets the radio's answer before the pause, so that a log shows it while
  // the line settles.
  using RadioAnswer = std::function<void(bool confirmed)>;

  // The port and the radio belong to the caller and outlive this one.
  LinkRateStep(SerialPort& port, TRadio& radio, int switchWaitMs);

  // Whether the PC's port takes `rate`; either way it is left at `current`.
  bool PortTakes(uint32_t rate, uint32_t current) const;
  // The radio is asked to move to `rate`; the PC follows only when it confirmed.
  RateChange Raise(uint32_t rate, const RadioAnswer& answered = {}) const;
  // The radio is asked back to the start rate and the PC follows whatever it
  // answered: a radio that kept quiet may have switched all the same.
  RateChange ReturnToStartRate(const RadioAnswer& answered = {}) const;
  // Before the return to the start rate: a line at one of the PC rates paired
  // with the radio's own link rates moves to that link rate first, so that
  // a control head between PC and radio steps down with the radio.
  HeadStepResult StepForHead(uint32_t current) const;

 private:
  RateChange Move(uint32_t rate, bool followRefusal, const RadioAnswer& answered) const;
  bool SetPortRate(uint32_t rate) const;
  void Wait() const;

  SerialPort& port_;
  TRadio& radio_;
  int switchWaitMs_;
};

}  // namespace radiolink
