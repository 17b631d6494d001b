/*
 * Maps port numbers 1 to kMaxComPort onto serial device nodes through symlinks named COMn in one
 * folder. The first call that needs the folder creates it and links the detected devices in order:
 * by-id links, then ttyUSB, ttyACM, and finally ttyS ports that have real hardware, each listed
 * once by its resolved path. Lookups follow a link to its device. LinkComPort replaces a link with
 * a rename, and FirstFreeComPort counts dangling links as taken. Filesystem errors go to
 * std::error_code and show up as empty or false results instead of exceptions.
 */
#include "platform/ComPorts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include "platform/ConfigFolder.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// An unset variable and an empty one both give "", and ComPortFolder treats both as "use the
// default".
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// For example, n = 3 gives "<folder>/COM3". The folder is worked out again on every call.
std::string LinkPath(unsigned n) { return ComPortFolder() + "/COM" + std::to_string(n); }

// stat follows symlinks, so a COMn link passes only if its target exists and is a character
// device; a dangling link fails.
bool IsCharacterDevice(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// "ttyUSB12" -> 12; names without a number sort last.
unsigned long DeviceNumber(const std::string& name, size_t prefixLength) {
  const std::string digits = name.substr(prefixLength);
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // More than nine digits is rejected, so stoul cannot overflow: 999999999 fits in 32 bits. ~0ul
  // marks a name to skip; for example, "ttyS" and "ttySAC0" both give ~0ul.
  if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), isDigit)) return ~0ul;
  return std::stoul(digits);
}

// <devFolder>/<prefix>N, in the order of N.
std::vector<std::string> NumberedDevices(const std::string& devFolder, const std::string& prefix) {
  std::vector<std::pair<unsigned long, std::string>> found;
  std::error_code ec;
  // Passing an error_code turns a missing folder into an empty loop instead of an exception.
  for (const auto& entry : fs::directory_iterator(devFolder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const unsigned long number = DeviceNumber(name, prefix.size());
    if (number == ~0ul) continue;
    found.emplace_back(number, entry.path().string());
  }
  // Pairs sort by number first, so ttyUSB2 comes before ttyUSB10, which a plain string sort would
  // reverse.
  std::sort(found.begin(), found.end());
  std::vector<std::string> paths;
  for (auto& [number, path] : found) paths.push_back(path);
  return paths;
}

// Every PC has ttyS0..ttyS31 whether or not a UART is fitted. A real port
// has a driver bound to it, and the 8250 driver's placeholders report port
// type 0 (unknown). Only sysfs is read: opening a missing UART can hang.
bool HasSerialHardware(const std::string& sysClassTty, const std::string& devicePath) {
  const std::string sys = sysClassTty + "/" + fs::path(devicePath).filename().string();
  std::error_code ec;
  // A tty with no bound driver is never a port.
  if (!fs::exists(sys + "/device/driver", ec)) return false;
  std::ifstream typeFile(sys + "/type");
  int type = -1;
  if (typeFile >> type) return type != 0;
  // When there is no readable type file, any driver other than serial8250 counts as real hardware.
  return fs::read_symlink(sys + "/device/driver", ec).filename() != "serial8250";
}

}  // namespace

// The order of the sources below sets the COM numbers EnsureComPortFolder hands out.
std::vector<std::string> SerialDevicesPresent(const std::string& devFolder, const std::string& sysClassTty) {
  std::vector<std::string> devices;
  std::set<std::string> seen;  // resolved paths, so a port is listed once
  auto add = [&](const std::string& path) {
    if (!IsCharacterDevice(path)) return;
    std::error_code ec;
    const std::string real = fs::canonical(path, ec).string();
    // A device reached both by a by-id link and as ttyUSB0 is kept only once, under the by-id
    // path, because that path is added first.
    if (ec || !seen.insert(real).second) return;
    devices.push_back(path);
  };

  std::vector<std::string> byId;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(devFolder + "/serial/by-id", ec)) {
    byId.push_back(entry.path().string());
  }
  // Directory order is unspecified, so the paths are sorted to give a repeatable numbering.
  std::sort(byId.begin(), byId.end());
  for (const auto& path : byId) add(path);
  for (const auto& path : NumberedDevices(devFolder, "ttyUSB")) add(path);
  for (const auto& path : NumberedDevices(devFolder, "ttyACM")) add(path);
  for (const auto& path : NumberedDevices(devFolder, "ttyS")) {
    if (HasSerialHardware(sysClassTty, path)) add(path);
  }
  return devices;
}

std::string ComPortFolder() {
  std::string folder = Env("KT_COMPORT_DIR");
  if (folder.empty()) folder = ConfigFolder() + "/Zyl/ComPorts";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

void EnsureComPortFolder() {
  const std::string folder = ComPortFolder();
  std::error_code ec;
  // An existing folder is left alone, even if it is empty; ports are filled in only when the
  // folder is created.
  if (fs::is_directory(folder, ec)) return;
  // create_directories returns false if another process made the folder first; the function goes
  // on only if a directory is there.
  if (!fs::create_directories(folder, ec) && !fs::is_directory(folder, ec)) return;
  unsigned n = 1;
  for (const auto& device : SerialDevicesPresent()) {
    if (n > kMaxComPort) break;
    fs::create_symlink(device, LinkPath(n), ec);
    // n advances only after a link succeeds, so the numbers stay contiguous.
    if (!ec) ++n;
  }
}

std::optional<std::string> ComPortDevice(unsigned n) {
  if (n < 1 || n > kMaxComPort) return std::nullopt;
  const std::string link = LinkPath(n);
  if (!IsCharacterDevice(link)) return std::nullopt;
  std::error_code ec;
  if (!fs::is_symlink(link, ec)) return link;  // a device node placed there directly
  fs::path target = fs::read_symlink(link, ec);
  if (ec) return std::nullopt;
  // A relative target counts from the link's own folder.
  if (target.is_relative()) target = fs::path(ComPortFolder()) / target;
  return target.lexically_normal().string();
}

bool ComPortExists(unsigned n) { return ComPortDevice(n).has_value(); }

std::vector<unsigned> ListComPorts() {
  std::vector<unsigned> ports;
  for (unsigned n = 1; n <= kMaxComPort; ++n) {
    if (ComPortExists(n)) ports.push_back(n);
  }
  return ports;
}

bool LinkComPort(unsigned n, const std::string& device) {
  if (n < 1 || n > kMaxComPort || device.empty()) return false;
  EnsureComPortFolder();
  std::error_code ec;
  // Stored as an absolute path, so the link does not depend on the folder it sits in.
  const fs::path target = fs::absolute(device, ec);
  if (ec) return false;
  // Made under another name and renamed over the old link, so a reader never
  // sees the number missing.
  const std::string link = LinkPath(n);
  // The process id keeps two processes from sharing a temporary name. The name never has the COMn
  // form, so lookups never see it.
  const std::string temporary = ComPortFolder() + "/.COM" + std::to_string(n) + "." + std::to_string(getpid());
  fs::remove(temporary, ec);
  fs::create_symlink(target, temporary, ec);
  if (ec) return false;
  // On POSIX, a rename over an existing COMn replaces it in one step.
  fs::rename(temporary, link, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

void UnlinkComPort(unsigned n, const std::string& device) {
  // Removes the link only if it resolves to exactly this path string, so the device must be given
  // in the form ComPortDevice returns.
  if (ComPortDevice(n) == device) unlink(LinkPath(n).c_str());
}

unsigned FirstFreeComPort() {
  EnsureComPortFolder();
  for (unsigned n = 1; n <= kMaxComPort; ++n) {
    struct stat st {};
    // A link whose device is unplugged still holds its number.
    if (lstat(LinkPath(n).c_str(), &st) != 0) return n;
  }
  // 0 means every number is taken; it is never a port, because numbering starts at 1.
  return 0;
}

}  // namespace platform
