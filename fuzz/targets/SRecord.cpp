// Morflash's S-record reader, checked against a strict reading of the same
// text: a flasher must never program a byte the file did not hold.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "morflash/Console.h"
#include "morflash/DeviceTable.h"
#include "morflash/FlashImage.h"
#include "morflash/SRecord.h"

namespace {
constexpr const char* kTarget = "srecord";
using namespace morflash;

std::optional<uint8_t> HexByteAt(const std::string& line, size_t at) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (at + 2 > line.size()) return std::nullopt;
  const int high = digit(line[at]);
  const int low = digit(line[at + 1]);
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<uint8_t>(high << 4 | low);
}

// The file's lines: LF, CR LF and a lone CR each end one; a last line
// without its end is a line too.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The bytes every data record of the text holds, by flash offset; nullopt
// when a line is no record or a data record's count is not 4 to 80, its
// hexadecimal digits are not exactly as many as its count says, its
// checksum fails or a byte of it lies outside the device's flash.
std::optional<std::map<uint32_t, uint8_t>> StrictRead(const std::string& text, const Device& device) {
  std::map<uint32_t, uint8_t> bytes;
  for (const std::string& line : Lines(text)) {
    if (line.empty() || (line[0] != 'S' && line[0] != 's')) return std::nullopt;
    if (line.size() < 2 || (line[1] != '1' && line[1] != '2')) continue;  // no data: nothing to program
    const size_t addressBytes = line[1] == '1' ? 2 : 3;
    const auto count = HexByteAt(line, 2);
    // Counts of 4 to 80, as the bootloader's records hold.
    if (!count || *count < 4 || *count > 80 || line.size() != 4 + 2 * size_t{*count}) return std::nullopt;
    std::vector<uint8_t> record = {*count};
    for (size_t i = 0; i < *count; ++i) {
      const auto b = HexByteAt(line, 4 + 2 * i);
      if (!b) return std::nullopt;
      record.push_back(*b);
    }
    unsigned sum = 0;
    for (uint8_t b : record) sum += b;
    if ((sum & 0xFF) != 0xFF) return std::nullopt;
    uint32_t address = 0;
    for (size_t i = 0; i < addressBytes; ++i) address = address << 8 | record[1 + i];
    const size_t dataBytes = *count - addressBytes - 1;
    const uint64_t last = uint64_t{address} + (dataBytes > 0 ? dataBytes - 1 : 0);
    if (address < device.flashBase || last > device.flashTop) return std::nullopt;
    for (size_t i = 0; i < dataBytes; ++i)
      bytes[address - device.flashBase + static_cast<uint32_t>(i)] = record[1 + addressBytes + i];
  }
  return bytes;
}

bool ImageHolds(const FlashImage& image, const std::map<uint32_t, uint8_t>& bytes, std::string& why) {
  static std::array<uint8_t, kImageBytes> expected;
  expected.fill(0xFF);
  for (const auto& [offset, value] : bytes) expected[offset] = value;
  if (expected == image.flash) return true;
  const auto at = std::mismatch(expected.begin(), expected.end(), image.flash.begin());
  why = "offset " + std::to_string(at.first - expected.begin()) + " holds " + std::to_string(*at.second) +
        ", the file " + std::to_string(*at.first);
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FlashImage image;
  static FlashImage reread;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Device& device = DeviceAt(size % 2 == 0 ? kDeviceM16C : kDeviceR8C);

  std::ostringstream out;
  Console console(out, Console::Keys{[] {}, [] {}});
  std::istringstream in(text);
  const auto expected = StrictRead(text, device);
  if (ReadSRecordFile(in, device, false, image, console) != 0) {
    // A file of whole, good records is programmed whole, whatever its line ends.
    fuzz::Require(!expected.has_value(), kTarget, "a file of good records was refused");
    return 0;
  }
  fuzz::Require(expected.has_value(), kTarget,
                "a file that does not hold whole, good records inside the flash was taken");
  std::string why;
  fuzz::Require(ImageHolds(image, *expected, why), kTarget, "the image is not the file's data: " + why);
  if (!image.HasData()) return 0;

  // A read-back written out and read again gives the same image.
  std::ostringstream written;
  const uint32_t first = device.flashBase + static_cast<uint32_t>(image.lowestOffset);
  const uint32_t last = device.flashBase + static_cast<uint32_t>(image.highestOffset);
  fuzz::Require(WriteSRecordFile(written, image.flash.data() + image.lowestOffset, first, last) == 1, kTarget,
                "the image could not be written");
  std::istringstream back(written.str());
  fuzz::Require(ReadSRecordFile(back, device, false, reread, console) == 0, kTarget, "the written file is refused");
  fuzz::Require(reread.flash == image.flash && reread.lowestOffset == image.lowestOffset &&
                    reread.highestOffset == image.highestOffset,
                kTarget, "the written file reads back as another image");
  return 0;
}
