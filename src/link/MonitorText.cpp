/*
 * Formats the monitors' lines. Every timed line starts with an [hh:mm:ss.mmm] stamp from
 * MonitorStamp. After it comes a Tx[ or Rx[ tag with counts and hex bytes, or a state or event
 * text. LocalMonitorTime splits a time point into local clock fields.
 */
#include "link/MonitorText.h"

#include <chrono>
#include <ctime>

#include "platform/Hex.h"

namespace radiolink {

namespace {

using platform::SpacedHexBytes;

void AppendPadded(std::string& out, int value, int width) {
  // Negative values print as 0, and a width only pads, never cuts: 7 at width 3 gives 007, and
  // 1234 stays 1234.
  std::string digits = std::to_string(value < 0 ? 0 : value);
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
  out += digits;
}

std::string Direction(bool sent) { return sent ? "Tx[" : "Rx["; }

}  // namespace

MonitorTime LocalMonitorTime() { return LocalMonitorTime(std::chrono::system_clock::now()); }

MonitorTime LocalMonitorTime(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The epoch milliseconds modulo 1000 give the fraction within the second: a count ending in
  // 123456 gives 456.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return MonitorTime{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms)};
}

std::string MonitorStamp(const MonitorTime& time) {
  std::string out = "[";
  AppendPadded(out, time.hour, 2);
  out += ':';
  AppendPadded(out, time.minute, 2);
  out += ':';
  AppendPadded(out, time.second, 2);
  out += '.';
  AppendPadded(out, time.millisecond, 3);
  out += "] ";
  return out;
}

std::string ByteMonitorTrafficLine(const MonitorTime& time, bool sent, const uint8_t* bytes, size_t taken,
                                   intptr_t postedCount) {
  // Shows the count taken against the count posted: Tx[3:5] means three bytes were taken for a
  // message posted with 5.
  return MonitorStamp(time) + Direction(sent) + std::to_string(taken) + ":" + std::to_string(postedCount) + "] " +
         SpacedHexBytes(bytes, taken);
}

std::string ByteMonitorChunkLine(const MonitorTime& time, bool sent, const uint8_t* bytes, size_t taken,
                                 bool decodeAscii) {
  std::string line = MonitorStamp(time) + Direction(sent) + std::to_string(taken) + "] ";
  for (size_t i = 0; i < taken; ++i) {
    const uint8_t b = bytes[i];
    platform::AppendHexByte(line, b);
    if (decodeAscii) {
      line += '[';
      // Bytes outside printable ASCII 32..126 show as a dot.
      line += b < 32 || b >= 127 ? '.' : static_cast<char>(b);
      line += ']';
    }
    line += ' ';
  }
  return line;
}

std::string ByteMonitorPortStateLine(intptr_t state) {
  switch (state) {
    case 0:
      return "---Port closed---";
    case 1:
      return "---Port opened---";
    case 2:
      return "---Changed baudrate---";
    // Any other state gives an empty string, which the byte monitor skips.
    default:
      return {};
  }
}

std::string ByteMonitorRateLine(const MonitorTime& time, intptr_t rate) {
  return MonitorStamp(time) + "Baud-rate changed to " + std::to_string(rate);
}

std::string PacketMonitorFrameLine(const MonitorTime& time, bool sent, size_t frameLength, const uint8_t* bytes,
                                   size_t kept) {
  // The header shows the full frame length, but only the kept bytes are printed.
  return MonitorStamp(time) + Direction(sent) + std::to_string(frameLength) + "] " + SpacedHexBytes(bytes, kept);
}

std::string PacketMonitorEventLine(const MonitorTime& time, const std::string& text) {
  return MonitorStamp(time) + text;
}

std::string ZylIIMonitorEventText(uintptr_t event) {
  switch (event) {
    case 1:
      return "* timeout *";
    case 2:
      return "* NACK *";
    case 3:
      return "* Other protocol reset *";
    // Event codes not listed, including 0, read as unknown.
    default:
      return "unknown";
  }
}

std::string ZylIMonitorEventText(uintptr_t event) {
  switch (event) {
    case 1:
      return "* timeout *";
    case 2:
      return "* NACK *";
    default:
      return "unknown";
  }
}

}  // namespace radiolink
