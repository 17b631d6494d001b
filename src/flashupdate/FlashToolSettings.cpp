#include "flashupdate/FlashToolSettings.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>
#include <sstream>

#include "image/SafeFileWrite.h"
#include "platform/InputFile.h"

namespace fs = std::filesystem;

namespace flashupdate {
namespace {

constexpr const char* kSection = "SerialPort";
constexpr const char* kPortKey = "PortNumber";
constexpr const char* kRateKey = "MaxBaudRate";

// A whole decimal number, else 0 (a value that is not a number counts as
// not given).
int DecimalOrZero(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// A settings file is a few lines; anything larger is no settings file.
constexpr uint64_t kMaxIniFileBytes = 1024 * 1024;

// The file's lines; none for a file that does not exist. Nothing for one
// that exists but may not be taken: a pipe, a device, a folder, a huge file.
std::optional<std::vector<std::string>> ReadLines(const std::string& path) {
  std::vector<uint8_t> bytes;
  platform::InputFileError error = platform::InputFileError::None;
  if (!platform::ReadInputFile(path, kMaxIniFileBytes, bytes, error)) {
    if (error == platform::InputFileError::NotFound) return std::vector<std::string>{};
    return std::nullopt;
  }
  std::vector<std::string> lines;
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::optional<std::string> IniValue(const std::vector<std::string>& lines, const std::string& key) {
  bool inSection = false;
  for (const std::string& raw : lines) {
    const std::string line = Trim(raw);
    if (!line.empty() && line.front() == '[') {
      inSection = line.back() == ']' && EqualsNoCase(line.substr(1, line.size() - 2), kSection);
      continue;
    }
    const size_t eq = line.find('=');
    if (inSection && eq != std::string::npos && EqualsNoCase(Trim(line.substr(0, eq)), key)) {
      return Trim(line.substr(eq + 1));
    }
  }
  return std::nullopt;
}

// The lines with the section's two keys set; other sections and keys kept.
std::vector<std::string> WithValues(std::vector<std::string> lines, const FlashPortSettings& s) {
  const std::vector<std::pair<std::string, std::string>> values = {{kPortKey, std::to_string(s.portNumber)},
                                                                   {kRateKey, std::to_string(s.maxBaudRate)}};
  for (const auto& [key, value] : values) {
    bool inSection = false, done = false;
    size_t sectionEnd = std::string::npos;
    for (size_t i = 0; i < lines.size() && !done; ++i) {
      const std::string line = Trim(lines[i]);
      if (!line.empty() && line.front() == '[') {
        if (inSection) break;
        inSection = line.back() == ']' && EqualsNoCase(line.substr(1, line.size() - 2), kSection);
        if (inSection) sectionEnd = i + 1;
        continue;
      }
      if (!inSection) continue;
      if (!line.empty()) sectionEnd = i + 1;
      const size_t eq = line.find('=');
      if (eq != std::string::npos && EqualsNoCase(Trim(line.substr(0, eq)), key)) {
        lines[i] = key + "=" + value;
        done = true;
      }
    }
    if (done) continue;
    if (sectionEnd == std::string::npos) {
      if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back("");
      lines.push_back(std::string("[") + kSection + "]");
      lines.push_back(key + "=" + value);
    } else {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd), key + "=" + value);
    }
  }
  return lines;
}

// The folders above may be missing too (a fresh account has no
// configuration folder yet): the whole path is made.
bool EnsureFolder(const std::string& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

}  // namespace

FlashCommandLine ParseFlashCommandLine(const std::vector<std::string>& arguments, const std::string& programFolder) {
  FlashCommandLine result;
  for (const std::string& argument : arguments) {
    if (argument.size() < 2) continue;
    std::string kind = argument.substr(0, 2);
    kind[1] = static_cast<char>(std::tolower(static_cast<unsigned char>(kind[1])));
    const std::string value = argument.substr(2);
    if (kind == "/c") {
      result.port = DecimalOrZero(value);
    } else if (kind == "/b") {
      result.maxBaud = DecimalOrZero(value);
    } else if (kind == "/f") {
      result.file = programFolder + value;
    } else if (kind == "/d") {
      result.debugMode = true;
    }
  }
  return result;
}

std::string FlashIniPath(const std::string& configFolder) { return configFolder + "/ZYL/KT7719/" + kFlashIniFileName; }

FlashPortSettings LoadFlashPortSettings(const std::string& iniPath, const FlashCommandLine& commandLine) {
  FlashPortSettings settings;
  if (const auto read = ReadLines(iniPath)) {
    const std::vector<std::string>& lines = *read;
    if (const auto port = IniValue(lines, kPortKey)) {
      const int value = DecimalOrZero(*port);
      if (value > 0) settings.portNumber = value;
    }
    if (const auto rate = IniValue(lines, kRateKey)) {
      // A rate of 0 or below would leave the update no rate to run at.
      const int value = DecimalOrZero(*rate);
      if (value > 0) settings.maxBaudRate = value;
    }
  }
  if (commandLine.port > 0) settings.portNumber = commandLine.port;
  if (commandLine.maxBaud > 0) settings.maxBaudRate = commandLine.maxBaud;
  return settings;
}

FlashIniSaveResult SaveFlashPortSettings(const std::string& configFolder, const FlashPortSettings& settings) {
  const std::string zyl = configFolder + "/ZYL";
  if (!EnsureFolder(zyl)) return FlashIniSaveResult::ZylFolderFailed;
  const std::string kt7719 = zyl + "/KT7719";
  if (!EnsureFolder(kt7719)) return FlashIniSaveResult::KT7719FolderFailed;
  const std::string path = FlashIniPath(configFolder);
  // The other sections and keys are kept, so a file that cannot be read
  // is not replaced either.
  const auto lines = ReadLines(path);
  if (!lines) return FlashIniSaveResult::WriteFailed;
  std::ostringstream text;
  for (const std::string& line : WithValues(*lines, settings)) text << line << "\n";
  const std::string bytes = text.str();
  const auto result = image::WriteFileSafely(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return result == image::SafeWriteResult::Ok ? FlashIniSaveResult::Ok : FlashIniSaveResult::WriteFailed;
}

}  // namespace flashupdate
