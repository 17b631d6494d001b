#include "emulators/StandaloneRadio.h"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "emulators/ComPortService.h"
#include "image/DefaultConfig.h"
#include "image/EEbuffer.h"
#include "image/ZycFile.h"
#include "platform/ComPorts.h"
#include "platform/InputFile.h"

namespace emulators {

namespace {

// "5" or "COM5"; 0 when it is neither.
unsigned ParsePortNumber(std::string text) {
  if (text.size() > 3 && strncasecmp(text.c_str(), "COM", 3) == 0) text = text.substr(3);
  unsigned n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > platform::kMaxComPort) return 0;
  return n;
}

bool IsRadioSize(size_t bytes) { return bytes == EmulatedRadio::k64K || bytes == EmulatedRadio::k128K; }

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& whyNot) {
  platform::InputFileError error;
  return platform::ReadInputFile(path, image::kRawImageLargeBytes, bytes, error, &whyNot);
}

bool HasZycExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  return strcasecmp(extension.c_str(), ".zyc") == 0;
}

// The EEPROM section of a configuration file, or a raw dump as it is.
bool ReadImageFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  if (HasZycExtension(path)) {
    image::TZYCFile file;
    uint64_t fileLength = 0, errorOffset = 0;
    uint32_t fileDate = 0;
    image::TZYCError code = file.ReadFile(path, fileLength, errorOffset, fileDate);
    uint64_t length = 0;
    if (code == image::kZycSuccess) code = file.GetSectionLength(image::kZycSectionEeprom, length);
    if (code == image::kZycSuccess) {
      bytes.assign(length, 0xFF);
      code = file.GetSection(image::kZycSectionEeprom, length, bytes.data());
    }
    if (code != image::kZycSuccess) {
      error = "Unable to read the radio image from " + path + ": " + image::ZycErrorMessage(code);
      return false;
    }
  } else if (std::string whyNot; !ReadWholeFile(path, bytes, whyNot)) {
    error = "Unable to read the radio image: " + whyNot;
    return false;
  }
  if (!IsRadioSize(bytes.size())) {
    error = path + " holds " + std::to_string(bytes.size()) + " bytes; a radio image holds 65536 or 131072.";
    return false;
  }
  return true;
}

bool SerialNumberBlank(const std::vector<uint8_t>& memory) {
  const auto begin = memory.begin() + EmulatedRadio::kSerialNumberAddress;
  return std::all_of(begin, begin + EmulatedRadio::kSerialNumberBytes, [](uint8_t b) { return b == 0xFF; });
}

// Where COM<n> leads, when the number is taken (its link exists, whether or
// not a device is behind it).
std::optional<std::string> LinkTarget(unsigned n) {
  if (auto device = platform::ComPortDevice(n)) return device;
  const std::string link = platform::ComPortFolder() + "/COM" + std::to_string(n);
  std::error_code ec;
  if (std::filesystem::symlink_status(link, ec).type() == std::filesystem::file_type::not_found) return std::nullopt;
  const auto target = std::filesystem::read_symlink(link, ec);
  return ec ? link : target.string();
}

// A calibration a bench radio might hold, so the alignment window shows and
// changes values that look real: the newer layout, the band's alignment
// frequencies, mid-range trims and the radio's default squelch scales.
void FillPlausibleCalibration(std::vector<uint8_t>& memory) {
  const auto put = [&memory](size_t address, std::initializer_list<uint8_t> bytes) {
    for (const uint8_t b : bytes) memory[address++] = b;
  };
  put(2, {120, 118, 121, 40, 122, 119, 123, 42, 124, 120, 125, 44});  // receiver tuning, frequencies 1..3
  put(16, {3, 128});                                                  // balance, AFC range
  put(20, {131, 128, 34, 182, 128});                                  // frequency, temperature, S1, S9+, temperature
  put(26, {127, 1});                                                  // DC offset, receive offset 0
  put(28, {4, 0});                                                    // calibration layout
  put(31, {3});
  put(900, {0xA0, 0x8C, 0x10, 0x95, 0x80, 0x9D, 0x80, 0xA2});  // 450, 477, 504, 520 MHz (UHF high)
  put(908, {126, 122, 127, 46});                               // receiver tuning, frequency 4
  put(936, {63});                                              // fine-tune balance 0
  put(942, {0xFF, 0xFF, 0xFF, 0xFF});                          // squelch scales: the radio's defaults
  put(980, {2, 0, 0xFE, 0xFD});                                // modulation per frequency
  put(988, {150, 148, 152, 155, 60, 95, 125});                 // power: 25 W per frequency, 1 W, 5 W, 10 W
}

}  // namespace

std::optional<StandaloneRadioOptions> ParseStandaloneRadioArgs(const std::vector<std::string>& args,
                                                               std::string& error) {
  StandaloneRadioOptions options;
  bool portGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takesValue = arg == "--com" || arg == "--image" || arg == "--size";
    if (takesValue && i + 1 >= args.size()) {
      error = arg + " needs a value.";
      return std::nullopt;
    }
    if (arg == "--com" || (!takesValue && arg.rfind("--", 0) != 0)) {
      const std::string& value = takesValue ? args[++i] : arg;
      options.comPort = ParsePortNumber(value);
      if (options.comPort == 0 || portGiven) {
        error = portGiven
                    ? "The COM number is given twice."
                    : "\"" + value + "\" is no COM number from 1 to " + std::to_string(platform::kMaxComPort) + ".";
        return std::nullopt;
      }
      portGiven = true;
    } else if (arg == "--no-pacing") {
      options.paced = false;
    } else if (arg == "--image") {
      options.imagePath = args[++i];
    } else if (arg == "--size") {
      const std::string& value = args[++i];
      if (value == "64") {
        options.eepromBytes = EmulatedRadio::k64K;
      } else if (value == "128") {
        options.eepromBytes = EmulatedRadio::k128K;
      } else {
        error = "The memory size is 64 or 128 (KB), not \"" + value + "\".";
        return std::nullopt;
      }
    } else {
      error = "Unknown option " + arg + ".";
      return std::nullopt;
    }
  }
  return options;
}

bool LoadStandaloneImage(const StandaloneRadioOptions& options, std::vector<uint8_t>& memory, std::string& error) {
  if (options.imagePath.empty()) {
    const size_t size = options.eepromBytes ? options.eepromBytes : EmulatedRadio::k128K;
    image::EEbuffer image(static_cast<int32_t>(size));
    image::BuildDefaultImage(image, kStandaloneProductId, kStandaloneTypeByte, kStandaloneOptions);
    memory.assign(size, 0xFF);
    int32_t length = 0;
    image.GetImage(memory.data(), length, false);
    memory.resize(size);
    FillPlausibleCalibration(memory);
    return true;
  }

  if (!ReadImageFile(options.imagePath, memory, error)) return false;
  if (options.eepromBytes == 0) return true;
  // A 64 KB image fits a 128 KB radio (the rest stays blank); a larger image
  // would lose its upper half, so it is refused.
  if (memory.size() > options.eepromBytes) {
    error = options.imagePath + " holds " + std::to_string(memory.size()) + " bytes, more than the radio's " +
            std::to_string(options.eepromBytes / 1024) + " KB.";
    return false;
  }
  memory.resize(options.eepromBytes, 0xFF);
  return true;
}

std::unique_ptr<StandaloneRadio> StandaloneRadio::Start(const StandaloneRadioOptions& options, std::string& error) {
  std::vector<uint8_t> memory;
  if (!LoadStandaloneImage(options, memory, error)) return nullptr;

  unsigned port = options.comPort;
  if (port == 0) {
    port = platform::FirstFreeComPort();
    if (port == 0) {
      error = "Every COM number from 1 to " + std::to_string(platform::kMaxComPort) + " is taken in " +
              platform::ComPortFolder() + ".";
      return nullptr;
    }
  } else if (const auto taken = LinkTarget(port)) {
    // Also a link to an unplugged adapter: replacing it, and removing it at
    // the end, would lose the user's number for that adapter.
    error = "COM" + std::to_string(port) + " is already in use by " + *taken + ".";
    return nullptr;
  }

  auto radio = std::make_unique<EmulatedRadio>(memory.size());
  const bool blankSerial = SerialNumberBlank(memory);
  radio->Poke(0, memory);
  radio->SetMsmPresent(false);
  if (blankSerial) radio->SetSerialNumber(kStandaloneSerialNumber);
  PaceLikeACable(*radio, options.paced);

  if (!platform::LinkComPort(port, radio->SlavePath())) {
    error = "Unable to create COM" + std::to_string(port) + " in " + platform::ComPortFolder() + ".";
    return nullptr;
  }
  return std::unique_ptr<StandaloneRadio>(new StandaloneRadio(std::move(radio), port));
}

StandaloneRadio::StandaloneRadio(std::unique_ptr<EmulatedRadio> radio, unsigned port)
    : radio_(std::move(radio)), port_(port) {}

StandaloneRadio::~StandaloneRadio() {
  // While the radio lives its pseudo-terminal exists, so the link can still
  // be told to be ours.
  platform::UnlinkComPort(port_, radio_->SlavePath());
  radio_.reset();
}

}  // namespace emulators
