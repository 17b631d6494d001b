#pragma once
// Texts of the main window's File, Info and close handling that do not need
// the radio: the elapsed-time panel, the file firmware check and the close
// question.

#include <string>

namespace flashupdate {

// "Elapsed time: m:ss" for the status bar while an update runs.
std::string ElapsedTimeText(int seconds);

// Info/Check file firmware: the versions of the loaded release, "-" for
// one not loaded.
std::string FileFirmwareText(const std::string& dsPicVersion, const std::string& msmVersion);

inline constexpr const char* kCloseQuestionText =
    "Closing the programmer while flashing a radio is not recommended and may result in a radio that cannot be "
    "recovered.\nDo you really want to close the program?";
inline constexpr const char* kCloseQuestionCaption = "Cancel";

}  // namespace flashupdate
