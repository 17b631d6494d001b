/*
 * Moves an alarm time one step and formats it, choosing the step size and shown unit from the old
 * value. Up switches units at 100 and 600 tenths; Down and None switch just above them. So Down
 * from 100 gives 99, "9.9 sec", not 90.
 */
#include "editors/settings/AlarmTimeStep.h"

#include <algorithm>
#include <cstdio>

namespace editors {

AlarmTimeShown StepAlarmTime(int32_t tenths, AlarmStep step) {
  enum class Unit { Tenths, Seconds, Minutes };
  Unit unit = Unit::Tenths;
  int32_t value = tenths;
  if (step == AlarmStep::Up) {
    if (tenths < 100) {
      value += 1;
    } else if (tenths < 600) {
      value += 10;
      unit = Unit::Seconds;
    } else {
      value += 600;
      unit = Unit::Minutes;
    }
  } else {
    const int32_t sign = step == AlarmStep::Down ? -1 : 0;
    if (tenths <= 100) {
      value += sign;
    } else if (tenths <= 600) {
      value += 10 * sign;
      unit = Unit::Seconds;
    } else {
      value += 600 * sign;
      unit = Unit::Minutes;
    }
  }
  value = std::clamp(value, 0, 65534);
  char text[32];
  switch (unit) {
    case Unit::Tenths:
      std::snprintf(text, sizeof text, "%d.%d sec", value / 10, value % 10);
      break;
    case Unit::Seconds:
      value -= value % 10;
      std::snprintf(text, sizeof text, "%d sec", value / 10);
      break;
    case Unit::Minutes:
      // Up from 640 gives 1240, cut to 1200, "2 min"; the clamp's 65534 would show as 65400, "109
      // min".
      value -= value % 600;
      std::snprintf(text, sizeof text, "%d min", value / 600);
      break;
  }
  return {value, text};
}

}  // namespace editors
