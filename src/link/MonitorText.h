#pragma once
// The lines the traffic monitors write: a time stamp of the local clock,
// then what was seen on the link, bytes in upper-case hexadecimal each
// followed by a space.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace radiolink {

struct MonitorTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// The local clock now.
MonitorTime LocalMonitorTime();
// The local time of day of `when`.
MonitorTime LocalMonitorTime(std::chrono::system_clock::time_point when);

inline constexpr const char* kMonitorRunningLine = "------ running ------";
inline constexpr const char* kMonitorPausedLine = "------ paused ------";

// "[hh:mm:ss.zzz] "
std::string MonitorStamp(const MonitorTime& time);

// Stamp + "Rx[" or "Tx[" + bytes taken + ":" + count posted + "] " + the bytes, each followed by a space.
std::string ByteMonitorTrafficLine(const MonitorTime& time, bool sent, const uint8_t* bytes, size_t taken,
                                   intptr_t postedCount);
// The flash tool's style: stamp + "Rx[" or "Tx[" + bytes taken + "] ", then
// each byte's two hex digits, with `decodeAscii` followed by "[" + the
// character ("." below 32 and from 127 on) + "]", and a space.
std::string ByteMonitorChunkLine(const MonitorTime& time, bool sent, const uint8_t* bytes, size_t taken,
                                 bool decodeAscii);
// "---Port closed---", "---Port opened---", "---Changed baudrate---"; empty for another state.
std::string ByteMonitorPortStateLine(intptr_t state);
// Stamp + "Baud-rate changed to " + rate.
std::string ByteMonitorRateLine(const MonitorTime& time, intptr_t rate);
// Stamp + "Rx[" or "Tx[" + frame length + "] " + the bytes kept of the frame.
std::string PacketMonitorFrameLine(const MonitorTime& time, bool sent, size_t frameLength, const uint8_t* bytes,
                                   size_t kept);
// Stamp + text.
std::string PacketMonitorEventLine(const MonitorTime& time, const std::string& text);

// The event texts of the two packet monitors.
std::string ZylIIMonitorEventText(uintptr_t event);
std::string ZylIMonitorEventText(uintptr_t event);

}  // namespace radiolink
