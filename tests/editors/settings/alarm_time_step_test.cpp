/*
 * Checks the alarm-time spinner's click rule: a stored value counted in tenths of a second moves
 * by a step, and the value before the click sets both the step size and the unit of the label.
 * Each case runs StepAlarmTime once and compares the value and label it returns.
 */
#include "editors/settings/AlarmTimeStep.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using editors::AlarmStep;

TEST(AlarmTimeStep, StepAndUnitFollowTheValueBeforeTheClick) {
  struct Case {
    int32_t before;
    AlarmStep step;
    int32_t after;
    const char* label;
  };
  // Traced: below 100 a click moves 1 (0 Up gives 1, "0.1 sec"); from 100 it moves 10 (100 Up
  // gives 110, "11 sec"); 600 Up moves 600 to 1200, "2 min". None snaps down to the grid, 105 to
  // 100 and 65534 to 65400, and Down stops at 0.
  for (const Case& c : std::vector<Case>{{99, AlarmStep::Up, 100, "10.0 sec"},
                                         {0, AlarmStep::Up, 1, "0.1 sec"},
                                         {590, AlarmStep::Up, 600, "60 sec"},
                                         {100, AlarmStep::Up, 110, "11 sec"},
                                         {600, AlarmStep::Up, 1200, "2 min"},
                                         {65000, AlarmStep::Up, 65400, "109 min"},
                                         {600, AlarmStep::Down, 590, "59 sec"},
                                         {100, AlarmStep::Down, 99, "9.9 sec"},
                                         {0, AlarmStep::Down, 0, "0.0 sec"},
                                         {1200, AlarmStep::Down, 600, "1 min"},
                                         {601, AlarmStep::None, 600, "1 min"},
                                         {600, AlarmStep::None, 600, "60 sec"},
                                         {100, AlarmStep::None, 100, "10.0 sec"},
                                         {105, AlarmStep::None, 100, "10 sec"},
                                         {65534, AlarmStep::None, 65400, "109 min"}}) {
    const editors::AlarmTimeShown shown = editors::StepAlarmTime(c.before, c.step);
    EXPECT_EQ(shown.value, c.after) << c.before;
    EXPECT_EQ(shown.label, c.label) << c.before;
  }
}

}  // namespace
