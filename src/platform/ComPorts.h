#pragma once
// COM port numbers. The programs name serial ports COM1..COM256; each number
// maps to a device through a folder of symbolic links named COM1, COM2, ...
// The folder is $KT_COMPORT_DIR when set, else <config>/Zyl/ComPorts where
// <config> is $XDG_CONFIG_HOME or ~/.config.

#include <optional>
#include <string>
#include <vector>

namespace platform {

constexpr unsigned kMaxComPort = 256;

std::string ComPortFolder();
// Creates the folder when it is missing and fills it with the serial devices
// present (/dev/serial/by-id/*, then ttyUSB*, ttyACM*, and ttyS* with real
// hardware behind them), lowest numbers first. An existing folder is left alone.
void EnsureComPortFolder();
// The serial devices under `devFolder`, most stable names first: the links
// in serial/by-id by name, then ttyUSB*, ttyACM* and the ttyS* ports that
// `sysClassTty` shows real hardware behind, each in number order. A device
// reached under two names is listed once, under its first.
std::vector<std::string> SerialDevicesPresent(const std::string& devFolder = "/dev",
                                              const std::string& sysClassTty = "/sys/class/tty");
// The device behind COM<n>, when its link exists and points at a character device.
std::optional<std::string> ComPortDevice(unsigned n);
bool ComPortExists(unsigned n);
// Every n in 1..256 for which ComPortExists(n), ascending.
std::vector<unsigned> ListComPorts();
// Points COM<n> at `device` (replacing an existing link). False on failure.
bool LinkComPort(unsigned n, const std::string& device);
// Removes COM<n> while it still leads to `device`; someone may have pointed
// the number elsewhere meanwhile.
void UnlinkComPort(unsigned n, const std::string& device);
// The first number in 1..256 with no link, or 0.
unsigned FirstFreeComPort();

}  // namespace platform
