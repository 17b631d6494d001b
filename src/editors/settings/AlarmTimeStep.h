#pragma once
// The alarm out on and off times (tenths of a second, 0..65534) step by a
// tenth, ten tenths or a minute depending on the value, and are shown in the
// unit of their step; the value is cut down to a whole number of that unit.

#include <cstdint>
#include <string>

namespace editors {

enum class AlarmStep { Up, Down, None };

struct AlarmTimeShown {
  int32_t value;      // tenths of a second, as the editor keeps it
  std::string label;  // "9.9 sec", "60 sec", "2 min"
};

AlarmTimeShown StepAlarmTime(int32_t tenths, AlarmStep step);

}  // namespace editors
