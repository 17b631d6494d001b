#include "morflash/SRecord.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/Hex.h"

namespace morflash {
namespace {

constexpr int kMinCount = 4;
constexpr int kMaxCount = 80;
constexpr char kShortRecordText[] = "error: S-record is shorter than its size field.";
constexpr char kNotHexText[] = "error: S-record holds a digit that is not hexadecimal.";
constexpr char kLongRecordText[] = "error: S-record is longer than its size field.";

int Fail(Console& console, const std::string& line, const char* reason) {
  console.Printf("%s\n", line.c_str());
  console.Line(reason);
  return -1;
}

// The byte whose two digits start at `pos`, or -1 when a digit is missing or
// is not hexadecimal.
int ByteAt(std::string_view text, size_t pos) {
  if (pos + 2 > text.size()) return -1;
  const int high = platform::HexDigitValue(text[pos]);
  const int low = platform::HexDigitValue(text[pos + 1]);
  return (high < 0 || low < 0) ? -1 : high * 16 + low;
}

// One S1 or S2 record. Returns 0 or -1. Nothing reaches the image unless the
// whole record is good: a flasher must never program a byte the file did not
// hold.
int ReadDataRecord(const std::string& line, int addressBytes, const Device& device, FlashImage& image,
                   Console& console) {
  const std::string_view text(line);
  constexpr size_t kCountPos = 2;  // after the type
  if (kCountPos + 2 > text.size()) return Fail(console, line, kShortRecordText);
  const int count = ByteAt(text, kCountPos);
  if (count < 0) return Fail(console, line, kNotHexText);
  if (count < kMinCount || count > kMaxCount) return Fail(console, line, "error: incorrect S-record size field.");
  // The count byte, then `count` bytes: address, data, checksum.
  std::array<uint8_t, kMaxCount + 1> bytes{};
  const size_t total = static_cast<size_t>(count) + 1;
  if (kCountPos + 2 * total > text.size()) return Fail(console, line, kShortRecordText);
  // Whatever follows the checksum may be the next record, joined to this one
  // by a line end this reader did not see.
  if (kCountPos + 2 * total < text.size()) return Fail(console, line, kLongRecordText);
  for (size_t i = 0; i < total; ++i) {
    const int b = ByteAt(text, kCountPos + 2 * i);
    if (b < 0) return Fail(console, line, kNotHexText);
    bytes[i] = static_cast<uint8_t>(b);
  }

  uint32_t address = 0;
  for (int i = 0; i < addressBytes; ++i) address = (address << 8) | bytes[1 + static_cast<size_t>(i)];
  const uint32_t dataBytes = static_cast<uint32_t>(count - addressBytes - 1);
  // Every data byte, not only the first, must lie in the device's flash.
  const uint32_t last = dataBytes == 0 ? address : address + dataBytes - 1;
  if (address < device.flashBase || last > device.flashTop)
    return Fail(console, line, "error: incorrect S-record address field.");

  unsigned sum = 0;
  for (size_t i = 0; i < total; ++i) sum += bytes[i];
  if ((sum & 0xFF) != 0xFF) return Fail(console, line, "error: invalid checksum in S-record.");

  const uint8_t* data = bytes.data() + 1 + addressBytes;
  const uint32_t offset = address - device.flashBase;
  for (uint32_t i = 0; i < dataBytes; ++i) image.Store(offset + i, data[i]);
  return 0;
}

// Reads one line without its line end into `line`, keeping at most
// kMaxLineChars characters of it and passing over the rest, so that a file
// without line ends cannot fill the memory. A line ends in LF, CR LF or CR
// alone, as the tools of each system write them. False at the end of the
// input or on a read error (the stream then tells which).
bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  char c = 0;
  bool any = false;
  while (in.get(c)) {
    any = true;
    if (c == '\n') return true;
    if (c == '\r') {
      if (in.peek() == '\n') in.get(c);
      return !in.bad();
    }
    if (line.size() < kMaxLineChars) line.push_back(c);
  }
  return any && !in.bad();
}

}  // namespace

uint32_t HexValue(std::string_view text, size_t n) {
  uint32_t value = 0;
  for (size_t i = 0; i < n; ++i)
    value = value * 16 + static_cast<uint32_t>(std::max(0, platform::HexDigitValue(i < text.size() ? text[i] : '0')));
  return value;
}

uint8_t SRecordChecksum(const uint8_t* bytes, size_t n) {
  unsigned sum = 0;
  for (size_t i = 0; i < n; ++i) sum += bytes[i];
  return static_cast<uint8_t>(0xFF - (sum & 0xFF));
}

int ReadSRecordFile(std::istream& in, const Device& device, bool verbose, FlashImage& image, Console& console) {
  image.Clear();
  std::string line;
  line.reserve(kMaxLineChars + 1);
  while (ReadLine(in, line)) {
    if (line.empty() || (line[0] != 'S' && line[0] != 's'))
      return Fail(console, line, "error: line is not an S-record.");
    const char type = line.size() > 1 ? line[1] : '\0';
    switch (type) {
      case '0':
      case '8':
      case '9':
        break;
      case '1':
      case '2':
        if (ReadDataRecord(line, type == '1' ? 2 : 3, device, image, console) != 0) return -1;
        break;
      default:
        console.Printf("%s\n", line.c_str());
        console.Line("warning: unknown S-record type.");
        break;
    }
  }
  // A file cut off by a failing disk or a dropped share is no image.
  if (in.bad()) {
    console.Line("error: can not read the S-record file.");
    return -1;
  }
  if (verbose) {
    console.Printf("Flash range: 0x%05x...0x%05x\n", device.flashBase + static_cast<uint32_t>(image.lowestOffset),
                   device.flashBase + static_cast<uint32_t>(image.highestOffset));
  }
  return 0;
}

int WriteSRecordFile(std::ostream& out, const uint8_t* data, uint32_t first, uint32_t last) {
  constexpr uint32_t kRecordBytes = 32;
  out << "S0030000FC\n";
  for (uint32_t address = first; address <= last; address += kRecordBytes) {
    const uint32_t n = (last - address + 1 < kRecordBytes) ? last - address + 1 : kRecordBytes;
    std::vector<uint8_t> record;
    record.push_back(static_cast<uint8_t>(n + 4));
    record.push_back(static_cast<uint8_t>(address >> 16));
    record.push_back(static_cast<uint8_t>(address >> 8));
    record.push_back(static_cast<uint8_t>(address));
    record.insert(record.end(), data + (address - first), data + (address - first) + n);
    record.push_back(SRecordChecksum(record.data(), record.size()));
    out << "S2" << platform::HexBytes(record.data(), record.size()) << '\n';
    if (last - address < kRecordBytes) break;  // no wrap past the top address
  }
  out << "S804000000FB\n";
  out.flush();
  return out ? 1 : 0;
}

}  // namespace morflash
