/*
 * Compile-time data for the auxiliary IO table: three column headings and seven rows of signal
 * name, description and voltage level, in display order. The strings are literals, so the table
 * needs no setup.
 */
#pragma once
// The auxiliary connector's signals and their levels, as the "Auxiliary IO
// Info" window lists them.

#include <array>

namespace shell {

// Each field matches a heading by position: name, description, level.
struct IoLevelRow {
  const char* name;
  const char* description;
  const char* level;
};

// Three headings, one for each IoLevelRow field in the same order.
inline constexpr std::array<const char*, 3> kIoLevelHeadings{"Name", "Description", "Level"};

// The element count 7 must match the rows listed, or the remaining rows are left null.
inline constexpr std::array<IoLevelRow, 7> kIoLevels{{
    {"PTT", "PTT indicator to radio.", "0 to supply voltage (+13.8V). Active low."},
    {"BUSY", "Busy out indicator from radio.", "0 to +3.3V. Programmable polarity and function."},
    {"TX_AUDIO", "AC coupled audio input signal to radio (AUX_AUDIO_IN).",
     "0 to 3.3V. 1Vpp nominal. Programmable gain."},
    {"RX_AUDIO", "Audio output signal from radio (AUX_AUDIO_OUT).", "0 to 3.3V. 1Vpp nominal. Programmable gain."},
    {"TX_AUDIO_DC", "DC coupled audio input signal to radio (AUX_AUDIO_IN_DC).",
     "0 to 3.3V. 1Vpp nominal. Programmable gain."},
    {"GPIO0", "General purpose IO.Programmable function.", "0 to +3.3V. Programmable polarity and function."},
    {"GPIO1", "General purpose IO / ignition sense input.Programmable function.",
     "0 to supply voltage (+13.8V). Programmable polarity and function"},
}};

}  // namespace shell
