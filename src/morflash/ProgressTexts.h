#pragma once
// The words with which a run begins to change the device's flash. The
// programming application, which runs this program for a control-head
// update, reads them in the output to know from when on a stop would leave
// the head without working firmware.

namespace morflash {

// Printed before the whole flash is erased; the result follows on the line.
inline constexpr const char* kErasingText = "-> Erasing ...";
// The line before the pages are programmed; a dot per page follows.
inline constexpr const char* kProgrammingText = "-> Programming";

}  // namespace morflash
