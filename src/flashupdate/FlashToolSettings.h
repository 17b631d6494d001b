#pragma once
// KT70Flash's settings: the command line ("/c<port>", "/b<max rate>",
// "/f<file>", "/d") and the ini file KT70Flash.ini under the user's
// configuration folder, ZYL/KT7719/, section SerialPort with PortNumber and
// MaxBaudRate. A value given on the command line wins over the file's and is
// written back at close.

#include <cstdint>
#include <string>
#include <vector>

namespace flashupdate {

struct FlashCommandLine {
  int port = 0;      // 0: not given
  int maxBaud = 0;   // 0: not given
  std::string file;  // empty: not given; always inside the program's folder
  bool debugMode = false;
};

// `arguments` without the program's own name; `programFolder` with its
// trailing separator.
FlashCommandLine ParseFlashCommandLine(const std::vector<std::string>& arguments, const std::string& programFolder);

struct FlashPortSettings {
  int portNumber = 1;
  int maxBaudRate = 115200;
};
inline constexpr const char* kFlashIniFileName = "KT70Flash.ini";

// <config>/ZYL/KT7719/KT70Flash.ini
std::string FlashIniPath(const std::string& configFolder);

// The file's values where the command line gives none; defaults for a
// missing file, key or unreadable value, and for a rate of 0 or below.
FlashPortSettings LoadFlashPortSettings(const std::string& iniPath, const FlashCommandLine& commandLine);

enum class FlashIniSaveResult { Ok, ZylFolderFailed, KT7719FolderFailed, WriteFailed };
// Creates the two folders, and any missing above them; other sections and keys of an existing
// file are kept.
FlashIniSaveResult SaveFlashPortSettings(const std::string& configFolder, const FlashPortSettings& settings);
inline constexpr const char* kZylFolderFailedText = "unable to create ZYL appdata folder";
inline constexpr const char* kKT7719FolderFailedText = "unable to create KT7719FU appdata folder for ini file";

}  // namespace flashupdate
