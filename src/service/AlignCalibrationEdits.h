#pragma once
// The calibration values of the alignment pages: each edit and its up-down
// are named by the calibration address they change, and every write goes
// to the image and, online, to the radio, with a log line and the edit's
// colour saying whether the radio took it.

#include <cstdint>
#include <string>
#include <utility>

#include "service/AlignContext.h"

namespace service {

class AlignCalibrationEdits {
 public:
  explicit AlignCalibrationEdits(AlignContext& context) : context_(context) {}

  // `reportTag` names the edit whose colour shows the result (its address),
  // or -1 for none. Both answer whether the value reached the radio (or, in
  // offline mode, the image).
  bool WriteByte(int32_t reportTag, int32_t address, int value);
  bool WriteWord(int32_t reportTag, int32_t address, int value);

  // The up-down's range and the position loaded from the image.
  std::pair<int, int> UpDownRange(int32_t address) const;
  int UpDownPosition(int32_t address) const;
  // The edit's text as loaded ("--" for a default noise-volts scale).
  std::string EditText(int32_t address) const;
  void UpDownClick(int32_t address, int position);
  // Answers the text the edit shows afterwards.
  std::string EditEnter(int32_t address, const std::string& text);
  bool EditAcceptsKey(int32_t address, char key) const;
  void ResetDefaultScales();
  // A value written by someone else (the modulation wizard), reported as
  // if it had been written here.
  void ReportWrite(int32_t address, bool ok);

 private:
  bool Write(int32_t reportTag, int32_t address, int value, int width);

  AlignContext& context_;
};

}  // namespace service
