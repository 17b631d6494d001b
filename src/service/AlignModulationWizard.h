#pragma once
// The modulation alignment wizard of radios with the older calibration
// layout, without Qt. The radio transmits a 3 kHz tone in its modulation
// alignment mode; the technician types the deviation measured at each CODEC
// step, and the wizard steps until the reading crosses the nominal deviation,
// interpolates between the last two readings and, on Apply, writes the
// result to the frequency's modulation byte in radio and image.
//
// Every way out of the wizard takes the radio out of the mode and unkeys it
// (FormClose), so it is never left transmitting.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "image/ImageFwd.h"

class TRadio;

namespace service {

struct WizardMeasurement {
  int32_t step = 0;
  int32_t deviation = 0;  // Hz
};

// The result of the interpolation, kept apart from the radio so it can be
// checked against an independent computation.
struct WizardComputation {
  double q = 0;        // the compensation before scaling
  int8_t value = 0;    // what the radio receives
  int saturation = 0;  // -1 negative, +1 positive, 0 none
};
WizardComputation ComputeModulation(int16_t fineOffset, int32_t nominal, int32_t direction,
                                    const WizardMeasurement& prev, const WizardMeasurement& last);

class TfrmModulationAlignment {
 public:
  static constexpr int kMaxMeasurements = 10;
  static constexpr uint16_t kTestToneHz = 3000;
  static constexpr int kStepRefused = 127;

  enum class Page { Intro, Step, Apply };
  enum class Outcome { Running, Ok, Cancel };

  struct View {
    std::string caption;
    std::string frequencyText;
    std::string prompt;
    bool promptVisible = true;
    std::string nextCaption = "Next";
    std::string cancelCaption = "Cancel";
    Page page = Page::Intro;
    int nominalItem = 0;
    std::string setAnalyser;
    std::string codecStep;
    std::string measured = "1500";
    std::string computed;
  };

  // `wait` sleeps the given milliseconds (tests shorten it).
  TfrmModulationAlignment(TRadio& radio, image::EEbuffer& image, std::function<void(int ms)> wait = {});

  void SetSettleMs(int ms) { settleMs_ = ms; }

  void PrepareRun(int bandIndex, int frequencyIndex);
  void SelectNominal(int item) { view_.nominalItem = item; }
  // The Next (or Apply) button, with the text of the measured-deviation edit.
  void NextClick(const std::string& measuredText);
  void CancelClick() { outcome_ = Outcome::Cancel; }
  // Leaves the modulation mode whatever the page; the window calls it on
  // every close.
  void FormClose();

  // Stores a reading taken at `step`; answers 1 when done (ComputedValue
  // set), 0 for another reading (CodecStep moved), negative for an error.
  int AddMeasurement(int32_t step, int32_t measured);
  static std::string ErrorText(int code);

  const View& GetView() const { return view_; }
  Outcome GetOutcome() const { return outcome_; }
  // False when Apply's radio writes failed (the image holds the value).
  bool ApplyWritten() const { return applyWritten_; }
  int32_t CodecStep() const { return codecStep_; }
  int32_t NominalDeviation() const { return nominal_; }
  int32_t MeasurementCount() const { return count_; }
  int32_t StepDirection() const { return direction_; }
  int16_t FineOffset() const { return fineOffset_; }
  int8_t ComputedValue() const { return computed_; }
  int32_t ResultAddress() const;
  uint32_t FrequencyMHz() const;

 private:
  void IntroNext();
  void StepNext(const std::string& measuredText);
  void ApplyNext();
  void LeaveMode();
  void Compute();
  void Wait(int ms) const;

  TRadio& radio_;
  image::EEbuffer& image_;
  std::function<void(int ms)> wait_;
  int settleMs_ = 200;

  int32_t band_ = 1;
  int32_t frequency_ = 0;
  int32_t codecStep_ = 0;
  int32_t nominal_ = 1500;
  int32_t count_ = 0;
  int32_t direction_ = 0;
  std::array<WizardMeasurement, kMaxMeasurements> measurements_{};
  int16_t fineOffset_ = 0;
  int8_t computed_ = 0;

  View view_;
  Outcome outcome_ = Outcome::Running;
  bool applyWritten_ = false;
};

}  // namespace service
