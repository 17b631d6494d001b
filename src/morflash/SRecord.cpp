#include "morflash/SRecord.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Hex.h"

namespace morflash {
namespace {

constexpr int kMinCount = 4;
constexpr int kMaxCount = 80;

int Fail(Console& console, const std::string& line, const char* reason) {
  console.Printf("%s\n", line.c_str());
  console.Line(reason);
  return -1;
}

// One S1 or S2 record. Returns 0 or -1.
int ReadDataRecord(const std::string& line, int addressBytes, const Device& device, FlashImage& image,
                   Console& console) {
  std::string_view text(line);
  auto byteAt = [&text](size_t index) {  // index 0 is the count byte
    const size_t pos = 2 + 2 * index;
    return static_cast<uint8_t>(HexValue(pos < text.size() ? text.substr(pos) : std::string_view(), 2));
  };
  const int count = byteAt(0);
  if (count < kMinCount || count > kMaxCount) return Fail(console, line, "error: incorrect S-record size field.");
  uint32_t address = 0;
  for (int i = 0; i < addressBytes; ++i) address = (address << 8) | byteAt(1 + i);
  if (address < device.flashBase || address > device.flashTop)
    return Fail(console, line, "error: incorrect S-record address field.");

  unsigned sum = static_cast<unsigned>(count);
  for (int i = 0; i < addressBytes; ++i) sum += byteAt(1 + i);
  const int dataBytes = count - addressBytes - 1;
  uint32_t offset = address - device.flashBase;
  for (int i = 0; i < dataBytes; ++i) {
    const uint8_t b = byteAt(1 + addressBytes + i);
    sum += b;
    image.Store(offset++, b);
  }
  sum += byteAt(static_cast<size_t>(count));  // the checksum byte
  if ((sum & 0xFF) != 0xFF) return Fail(console, line, "error: invalid checksum in S-record.");
  return 0;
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
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxLineChars) line.resize(kMaxLineChars);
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
