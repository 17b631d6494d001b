#include "morflash/CommandLine.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <ctime>
#include <sstream>
#include <vector>

#include "morflash/SRecord.h"
#include "platform/InputFile.h"

namespace morflash {
namespace {

// The largest device flash is 1 MB; as S-records, with addresses and
// checksums spelled out in hexadecimal, that is under 3 MB of text.
constexpr uint64_t kMaxSRecordFileBytes = 16u * 1024 * 1024;

long LeadingNumber(const std::string& text) {
  long value = 0;
  const char* begin = text.data();
  while (begin < text.data() + text.size() && (*begin == ' ' || *begin == '\t')) ++begin;
  if (begin < text.data() + text.size() && *begin == '+') ++begin;
  std::from_chars(begin, text.data() + text.size(), value);
  return value;
}

void PrintLastModified(const std::string& path, Console& console) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    switch (errno) {
      case EINVAL:
        console.Printf("Invalid function number\n");
        break;
      case EACCES:
        console.Printf("Permission denied\n");
        break;
      case EBADF:
        console.Printf("Bad file number\n");
        break;
      default:
        console.Printf("??\n");
        break;
    }
    return;
  }
  std::tm local{};
  localtime_r(&info.st_mtime, &local);
  // File times are shown at the two-second steps of the file-system date stamp.
  console.Printf("Last modified: %2d:%02d:%02d, %02d-%02d-%02d\n", local.tm_hour, local.tm_min, local.tm_sec / 2 * 2,
                 local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

// Returns 0, or -1 when the file cannot be opened.
int ReadInputFile(const std::string& path, RunSettings& settings, FlashImage& image, Console& console) {
  // The file is read whole before it is parsed, so a pipe, a device or a
  // file no flash could hold is refused at once instead of read for ever.
  std::vector<uint8_t> bytes;
  platform::InputFileError error = platform::InputFileError::None;
  std::string whyNot;
  if (!platform::ReadInputFile(path, kMaxSRecordFileBytes, bytes, error, &whyNot)) {
    console.Printf("error: can not open '%s' for input.\n", path.c_str());
    if (error != platform::InputFileError::NotFound) console.Printf("%s\n", whyNot.c_str());
    return -1;
  }
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  if (settings.verbose) {
    console.Printf("Opened '%s' for input\n", path.c_str());
    PrintLastModified(path, console);
  }
  settings.fileGiven = true;
  settings.imageParsed = ReadSRecordFile(in, DeviceAt(settings.device), settings.verbose, image, console) == 0;
  return 0;
}

void ReadIdBytes(const std::string& digits, RunSettings& settings) {
  // Missing digits count as 0.
  for (size_t i = 0; i < settings.idBytes.size(); ++i) {
    const size_t pos = 2 * i;
    settings.idBytes[i] =
        static_cast<uint8_t>(HexValue(pos < digits.size() ? std::string_view(digits).substr(pos) : "", 2));
  }
}

int PrintUsage(Console& console, int result) {
  console.Printf("%s", kUsageText);
  return result;
}

// Returns 0, -1 when the option stops the run, or kUsageAsked.
int ApplyOption(const std::string& arg, RunSettings& settings, Console& console) {
  const char letter = arg.size() > 1 ? arg[1] : '\0';
  const std::string rest = arg.size() > 2 ? arg.substr(2) : std::string();
  switch (letter) {
    case '?':
    case 'h':
      return PrintUsage(console, kUsageAsked);
    case 'd':
    case 'D':
      settings.device = rest.compare(0, 3, "R8C") == 0 ? kDeviceR8C : kDeviceM16C;
      break;
    case 'c':
      settings.portName = "COM" + std::to_string(LeadingNumber(rest));
      break;
    case 'b':
      settings.wantedBaudCode = BaudCodeFromOption(LeadingNumber(rest));
      break;
    case 'i':
    case 'I':
      if (!rest.empty() && (rest[0] == 'd' || rest[0] == 'D')) ReadIdBytes(rest.substr(1), settings);
      break;
    case 'q':
    case 'Q':
      settings.noVerify = true;
      break;
    case 'v':
    case 'V':
      settings.verifyOnly = true;
      break;
    case 'r':
    case 'R':
      settings.readMode = true;
      settings.outputName = rest.substr(0, kMaxOutputNameChars);
      if (settings.outputName.empty()) {
        console.Printf("Invalid output filename, setting to %s\n", kDefaultOutputName);
        settings.outputName = kDefaultOutputName;
      }
      break;
    case 's':
    case 'S':
      settings.skipVersion = true;
      break;
    case 't':
      settings.verbose = false;
      break;
    case 'x':
    case 'X':
      settings.resetAtEnd = true;
      break;
    case 'z':
    case 'Z':
      settings.slipFraming = true;
      settings.vokMode = true;
      break;
    case '_':
      if (rest == "DEBUG") settings.debugPauses = true;
      break;
    default:
      break;  // unknown options are passed over
  }
  return 0;
}

bool NamesAFile(const std::string& arg) {
  struct stat info {};
  return stat(arg.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Someone used to other programs' options ("-h", "--version") is shown the
// ones this program has, rather than told that no such file opens.
bool IsWrongOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-' && !NamesAFile(arg); }

// Options begin with '/', and so do absolute paths here. An argument is a
// file when it names an existing file, or when it holds a further '/' as a
// path does; "/r" followed by an absolute output path stays the read option.
bool IsFileArgument(const std::string& arg) {
  if (arg.empty() || arg[0] != '/') return true;
  if (NamesAFile(arg)) return true;
  if (arg.size() > 2 && (arg[1] == 'r' || arg[1] == 'R') && arg[2] == '/') return false;
  return arg.find('/', 1) != std::string::npos;
}

}  // namespace

const char* const kUsageText =
    "usage: Morflash [options] <file.mot>\n"
    "  /c<n>           serial port COM<n>\n"
    "  /b<baud>        highest line rate: 9600, 19200, 38400, 57600 or 115200 (or 0 to 4)\n"
    "  /d<device>      target R8C, else M16C; applies to the files after it\n"
    "  /id<digits>     security ID, seven bytes as 14 hexadecimal digits\n"
    "  /q              no verify\n"
    "  /v              verify only\n"
    "  /r<file.mot>    read the device into this file (myTarget.mot when empty)\n"
    "  /s              skip the bootloader version\n"
    "  /t              terse output\n"
    "  /x              reset the target at the end\n"
    "  /z              update a VOK control head (SLIP framing with CRC-8)\n"
    "  /h, /?, --help  this text\n";

int BaudCodeFromOption(long value) {
  if (value < 0) return 0;
  if (value <= 4) return static_cast<int>(value);
  if (value >= 115200) return 4;
  if (value >= 57600) return 3;
  if (value >= 38400) return 2;
  if (value >= 19200) return 1;
  return 0;
}

int ParseCommandLine(const std::vector<std::string>& args, RunSettings& settings, FlashImage& image, Console& console) {
  settings.verbose = true;
  settings.noVerify = settings.verifyOnly = settings.readMode = settings.skipVersion = false;
  settings.slipFraming = settings.vokMode = false;

  for (const std::string& arg : args) {
    if (arg == "--help") return PrintUsage(console, kUsageAsked);
    if (IsWrongOption(arg)) return PrintUsage(console, -1);
    const int result =
        IsFileArgument(arg) ? ReadInputFile(arg, settings, image, console) : ApplyOption(arg, settings, console);
    if (result != 0) return result == kUsageAsked ? kUsageAsked : -1;
  }

  if (!settings.imageParsed && settings.verifyOnly) {
    console.Printf("No image specified, but verify requested - invalid!\n");
    return -1;
  }
  if (!settings.imageParsed && settings.fileGiven) {
    console.Printf("MOT file specified but failed to parse!\n");
    return -1;
  }
  // A file without a single data byte would only erase the chip.
  if (settings.imageParsed && !image.HasData()) {
    console.Printf("MOT file holds no data - nothing to program!\n");
    return -1;
  }

  console.Printf("Target is %s\n", DeviceAt(settings.device).name);
  console.Printf("SLIP encap plus CRC-8: %c\n", settings.slipFraming ? 'Y' : 'N');
  console.Printf("Verify: %c\n", settings.noVerify ? 'N' : 'Y');
  console.Printf("Reset at end: %c\n", settings.resetAtEnd ? 'Y' : 'N');
  if (settings.debugPauses) console.Printf("Debug pauses enabled\n");
  return 0;
}

}  // namespace morflash
