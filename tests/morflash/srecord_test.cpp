// The S-record reader and writer, also against files and output of srec_cat
// and objcopy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "CrossChecks.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "morflash/SRecord.h"

namespace morflash {
namespace {

using Bytes = std::vector<uint8_t>;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

// Keeps the reader's return code, everything it printed and the image it filled, so a test can
// check all three after one call.
struct ReadResult {
  int result;
  std::string output;
  std::unique_ptr<FlashImage> image;
};

// Feeds `text` to ReadSRecordFile through a string stream into a fresh FlashImage and keeps the
// console text so tests can compare messages exactly; `verbose` is passed straight through.
ReadResult Read(const std::string& text, int device, bool verbose = false) {
  std::istringstream in(text);
  std::ostringstream out;
  Console console(out, {[] {}, [] {}});
  ReadResult r{0, "", std::make_unique<FlashImage>()};
  r.result = ReadSRecordFile(in, DeviceAt(device), verbose, *r.image, console);
  r.output = out.str();
  return r;
}

// A well-formed record with its checksum.
std::string Record(char type, uint32_t address, const Bytes& data) {
  const int addressBytes = type == '1' ? 2 : 3;
  Bytes bytes = {static_cast<uint8_t>(data.size() + addressBytes + 1)};
  // Writes the address most significant byte first, so 0x0C0100 becomes 0C 01 00.
  for (int i = addressBytes - 1; i >= 0; --i) bytes.push_back(static_cast<uint8_t>(address >> (8 * i)));
  bytes.insert(bytes.end(), data.begin(), data.end());
  // The checksum is taken over the count, address and data bytes gathered so far and is appended
  // as the record's last byte.
  bytes.push_back(SRecordChecksum(bytes.data(), bytes.size()));
  std::string line = std::string("S") + type;
  char hex[3];
  for (uint8_t b : bytes) {
    // Three chars hold two upper-case hex digits and the terminating NUL.
    std::snprintf(hex, sizeof hex, "%02X", b);
    line += hex;
  }
  return line;
}

TEST(MorflashSRecord, ReadsS1AndS2IntoTheImage) {
  const std::string file =
      "S0030000FC\n" + Record('2', 0x0C0100, {1, 2, 3}) + "\r\n" + Record('1', 0xFFF0, {0xAA}) + "\n" + "s9030000FC\n";
  ReadResult m16 = Read(file, kDeviceM16C);
  // The S1 address 0xFFF0 lies below the M16C's flash.
  EXPECT_EQ(m16.result, -1);

  // The M16C image starts at 0x0C0000, so 0x0C0100 lands at offset 0x100 and 0x0C2345 at offset
  // 0x2345.
  ReadResult r =
      Read("S0030000FC\n" + Record('2', 0x0C0100, {1, 2, 3}) + "\r\n" + Record('2', 0x0C0000 + 0x2345, {0xAA}) + "\n",
           kDeviceM16C, true);
  ASSERT_EQ(r.result, 0) << r.output;
  EXPECT_EQ(r.image->flash[0x100], 1);
  EXPECT_EQ(r.image->flash[0x102], 3);
  // A byte no record wrote keeps the erased value 0xFF.
  EXPECT_EQ(r.image->flash[0x103], 0xFF);
  EXPECT_EQ(r.image->flash[0x2345], 0xAA);
  EXPECT_EQ(r.image->lowestOffset, 0x100);
  EXPECT_EQ(r.image->highestOffset, 0x2345);
  // Only with verbose set does the reader print the range, given as device addresses (offset plus
  // 0x0C0000) in lower-case hex.
  EXPECT_EQ(r.output, "Flash range: 0xc0100...0xc2345\n");
  // Only the page holding offset 0x100 received data; the page at 0x200 stays blank.
  EXPECT_TRUE(r.image->IsPageNonBlank(0x100));
  EXPECT_FALSE(r.image->IsPageNonBlank(0x200));

  // On the R8C, address 0x4000 maps to image offset 0, and an S1 record is accepted there.
  ReadResult r8 = Read(Record('1', 0x4000, {0x5A}) + "\n", kDeviceR8C);
  ASSERT_EQ(r8.result, 0);
  EXPECT_EQ(r8.image->flash[0], 0x5A);
}

TEST(MorflashSRecord, ErrorsNameTheLine) {
  const std::string good = Record('2', 0x0C0000, {0x10});
  std::string badSum = good;
  // Swapping the last checksum digit between '0' and another digit always changes the checksum, so
  // the record must fail its check.
  badSum.back() = badSum.back() == '0' ? '1' : '0';
  struct Case {
    std::string line;
    int device;
    const char* message;
  };
  // Count 3 cannot hold an S2 record's three address bytes plus checksum, and 81 exceeds the
  // longest count of 80. 0x0BFFFF is one byte below the M16C image, 0x024000 one byte past the
  // R8C's top, and S1 address 0 lies below both devices.
  const Case cases[] = {
      {"X0030000FC", kDeviceM16C, "error: line is not an S-record."},
      {"", kDeviceM16C, "error: line is not an S-record."},
      {"S2030C0000F0", kDeviceM16C, "error: incorrect S-record size field."},                               // count 3
      {"S2510C0000" + std::string(160, '0') + "00", kDeviceM16C, "error: incorrect S-record size field."},  // 81
      {Record('1', 0x0000, {1}), kDeviceM16C, "error: incorrect S-record address field."},
      {Record('1', 0x0000, {1}), kDeviceR8C, "error: incorrect S-record address field."},
      {Record('2', 0x024000, {1}), kDeviceR8C, "error: incorrect S-record address field."},
      {Record('2', 0x0BFFFF, {1}), kDeviceM16C, "error: incorrect S-record address field."},
      {badSum, kDeviceM16C, "error: invalid checksum in S-record."},
  };
  for (const Case& c : cases) {
    // A good record follows each bad line, and the empty image shows it never reaches the image
    // once the bad line has failed.
    ReadResult r = Read("S0030000FC\n" + c.line + "\n" + good + "\n", c.device);
    EXPECT_EQ(r.result, -1) << c.line;
    // The reader echoes the offending line before the message, so a user can find it in the file.
    EXPECT_EQ(r.output, c.line + "\n" + c.message + "\n") << c.line;
    EXPECT_FALSE(r.image->HasData()) << c.line;
  }
}

// A flasher must never program a byte the file did not hold: a record whose
// digits are missing or not hexadecimal, or whose bytes pass the top of the
// device's flash, is refused whole, and nothing of it reaches the image.
TEST(MorflashSRecord, DamagedRecordsAreRefusedWhole) {
  const char* const kShort = "error: S-record is shorter than its size field.";
  const char* const kNotHex = "error: S-record holds a digit that is not hexadecimal.";
  const char* const kAddress = "error: incorrect S-record address field.";
  const char* const kLong = "error: S-record is longer than its size field.";
  const std::string good = Record('1', 0x4000, {0xBB});
  // Pinning the good record's text lets the damaged variants below be written as literal edits of
  // known digits.
  ASSERT_EQ(good, "S1044000BB00");
  struct Case {
    const char* what;
    std::string line;
    int device;
    const char* message;  // nullptr: the record is good
  };
  // The M16C's last byte is 0x0FFFFF: four bytes from 0x0FFFFC end exactly there, while four from
  // 0x0FFFFE would reach 0x100001. The R8C's last byte is 0x023FFF, so a second byte at 0x024000
  // is refused even though, as the case's name says, it would still fall inside the image.
  const Case cases[] = {
      {"whole", good, kDeviceR8C, nullptr},
      // Read as zero, the missing checksum would add up.
      {"checksum missing", "S1044000BB", kDeviceR8C, kShort},
      {"one digit missing", "S1044000BB0", kDeviceR8C, kShort},
      {"data and checksum missing", "S1044000", kDeviceR8C, kShort},
      {"only the type", "S1", kDeviceR8C, kShort},
      {"half a count", "S10", kDeviceR8C, kShort},
      {"count not hexadecimal", "S1G44000BB00", kDeviceR8C, kNotHex},
      {"address not hexadecimal", "S104400xBB00", kDeviceR8C, kNotHex},
      {"a space among the data", "S1044000 B00", kDeviceR8C, kNotHex},
      {"checksum not hexadecimal", "S1044000BB0g", kDeviceR8C, kNotHex},
      // What follows the checksum may be a record joined on by a line end
      // that was not seen.
      {"a digit after the checksum", "S1044000BB000", kDeviceR8C, kLong},
      {"a space after the checksum", "S1044000BB00 ", kDeviceR8C, kLong},
      {"a record after the checksum", good + good, kDeviceR8C, kLong},
      {"lower-case digits", "s1044000bb00", kDeviceR8C, nullptr},
      {"last byte on the M16C's top", Record('2', 0x0FFFFC, {1, 2, 3, 4}), kDeviceM16C, nullptr},
      {"past the M16C's top", Record('2', 0x0FFFFE, {1, 2, 3, 4}), kDeviceM16C, kAddress},
      {"last byte on the R8C's top", Record('2', 0x023FFF, {1}), kDeviceR8C, nullptr},
      {"past the R8C's top, inside the image", Record('2', 0x023FFF, {1, 2}), kDeviceR8C, kAddress},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReadResult r = Read(c.line + "\n", c.device);
    if (c.message == nullptr) {
      EXPECT_EQ(r.result, 0) << r.output;
      EXPECT_EQ(r.output, "");
      EXPECT_TRUE(r.image->HasData());
    } else {
      EXPECT_EQ(r.result, -1);
      EXPECT_EQ(r.output, c.line + "\n" + c.message + "\n");
      EXPECT_FALSE(r.image->HasData());
      // Checking every byte, not only HasData, shows that no partial piece of a refused record was
      // written before the error was found.
      EXPECT_TRUE(std::all_of(r.image->flash.begin(), r.image->flash.end(), [](uint8_t b) { return b == 0xFF; }));
    }
  }
}

// Gives `text`, then fails as a disk or a share that went away does.
class FailingBuffer : public std::streambuf {
 public:
  // The whole text is the get area from the start, so underflow is reached only after every byte
  // has been consumed.
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  // Throwing instead of returning eof stands for an I/O failure. std::istream catches the
  // exception and sets badbit, which the reader must tell apart from a normal end of file.
  int_type underflow() override { throw std::ios_base::failure("read error"); }

 private:
  std::string text_;
};

TEST(MorflashSRecord, AReadErrorIsNoEndOfFile) {
  // Cut in the middle of a line, and between lines.
  for (const std::string& text : {Record('2', 0x0C0000, {1, 2}) + "\nS2", Record('2', 0x0C0000, {1, 2}) + "\n"}) {
    FailingBuffer buffer(text);
    std::istream in(&buffer);
    std::ostringstream out;
    Console console(out, {[] {}, [] {}});
    auto image = std::make_unique<FlashImage>();
    EXPECT_EQ(ReadSRecordFile(in, DeviceAt(kDeviceM16C), true, *image, console), -1);
    // Although the first record is whole and verbose is on, no flash range is printed: the error
    // is the only output.
    EXPECT_EQ(out.str(), "error: can not read the S-record file.\n");
  }
}

TEST(MorflashSRecord, LinesAreBounded) {
  // Of a long line only the first kMaxLineChars characters are taken, and
  // its rest is not taken for the next line.
  const std::string longLine = "X" + std::string(100000, 'A');
  ReadResult refused = Read(longLine + "\n", kDeviceM16C);
  EXPECT_EQ(refused.result, -1);
  // The echoed line is cut to its first kMaxLineChars characters, and the output shows no second
  // error, so the rest of the line was discarded rather than read as another line.
  EXPECT_EQ(refused.output, longLine.substr(0, kMaxLineChars) + "\nerror: line is not an S-record.\n");

  const std::string longHeader = "S0" + std::string(100000, '5');
  // The over-long S0 line is not refused, and its discarded tail does not swallow the CR LF or the
  // S2 record that follows.
  ReadResult r = Read(longHeader + "\r\n" + Record('2', 0x0C0010, {7}) + "\n", kDeviceM16C);
  EXPECT_EQ(r.result, 0) << r.output.substr(0, 300);
  EXPECT_EQ(r.image->flash[0x10], 7);

  // A last line without its line end is read like any other.
  ReadResult unended = Read(Record('2', 0x0C0020, {9}), kDeviceM16C);
  EXPECT_EQ(unended.result, 0);
  EXPECT_EQ(unended.image->flash[0x20], 9);
}

// Files come from tools of every system: a line may end in LF, CR LF or a
// lone CR, and every record of the file is read whichever it is.
TEST(MorflashSRecord, EveryLineEndEndsARecord) {
  const std::vector<std::string> records = {"S0030000FC", Record('2', 0x0C0000, Bytes(16, 0x11)),
                                            Record('2', 0x0C0010, Bytes(16, 0x22)),
                                            Record('2', 0x0C0020, Bytes(16, 0x33)), "S804000000FB"};
  // Line ends are reused cyclically; with {"\r", "\n", "\r\n"} the five records end in CR, LF, CR
  // LF, CR, LF.
  auto joined = [&records](const std::vector<std::string>& ends) {
    std::string file;
    for (size_t i = 0; i < records.size(); ++i) file += records[i] + ends[i % ends.size()];
    return file;
  };
  for (const std::vector<std::string>& ends :
       std::vector<std::vector<std::string>>{{"\n"}, {"\r\n"}, {"\r"}, {"\r", "\n", "\r\n"}}) {
    const std::string file = joined(ends);
    SCOPED_TRACE(::testing::PrintToString(file));
    ReadResult r = Read(file, kDeviceM16C);
    ASSERT_EQ(r.result, 0) << r.output;
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(r.image->lowestOffset, 0);
    // Three 16-byte records from offset 0 end at 3 × 16 − 1 = 47; offsets 0x1F and 0x2F are the
    // last bytes of the second and third records.
    EXPECT_EQ(r.image->highestOffset, 47);
    EXPECT_EQ(r.image->flash[0x00], 0x11);
    EXPECT_EQ(r.image->flash[0x1F], 0x22);
    EXPECT_EQ(r.image->flash[0x2F], 0x33);
  }
  // A blank line between CR LF ends is still no record.
  EXPECT_EQ(Read(records[1] + "\r\n\r\n" + records[2] + "\r\n", kDeviceM16C).output,
            "\nerror: line is not an S-record.\n");
}

TEST(MorflashSRecord, LimitsOfTheCountAndOtherTypes) {
  // A count of 80 is the longest record taken.
  const Bytes data76(76, 0x42);
  // 76 data bytes plus 3 address bytes plus 1 checksum give a count of 80, filling offsets 0 to
  // 75.
  ReadResult longest = Read(Record('2', 0x0C0000, data76) + "\n", kDeviceM16C);
  EXPECT_EQ(longest.result, 0) << longest.output;
  EXPECT_EQ(longest.image->highestOffset, 75);

  // Unknown types warn and the reading goes on; S0/S9 alone give no data.
  ReadResult other = Read("S0030000FC\nS5030001FB\n" + Record('2', 0x0C0010, {7}) + "\nS804000000FB\n", kDeviceM16C);
  EXPECT_EQ(other.result, 0);
  EXPECT_EQ(other.output, "S5030001FB\nwarning: unknown S-record type.\n");
  EXPECT_EQ(other.image->flash[0x10], 7);

  ReadResult none = Read("S0030000FC\nS9030000FC\n", kDeviceM16C);
  EXPECT_EQ(none.result, 0);
  EXPECT_FALSE(none.image->HasData());
}

TEST(MorflashSRecord, WriterRecordsOf32Bytes) {
  // 65 bytes valued 0 to 64 fill 0x0C0000 to 0x0C0040 inclusive. They come out as two 32-byte S2
  // records (count 0x24 = 32 + 3 + 1) and a one-byte record, framed by an S0 header and an S8
  // record with address 0.
  Bytes data(65);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
  std::ostringstream out;
  EXPECT_EQ(WriteSRecordFile(out, data.data(), 0x0C0000, 0x0C0040), 1);
  EXPECT_EQ(out.str(),
            "S0030000FC\n"
            "S2240C0000000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1FDF\n"
            "S2240C0020202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3FBF\n"
            "S2050C0040406E\n"
            "S804000000FB\n");
}

// --- Cross-checks with srec_cat and objcopy -------------------------------

std::string WithoutCarriageReturns(std::string text) {
  // A reference file written with CR LF line ends can then be compared with the writer's LF-only
  // text.
  std::erase(text, '\r');
  return text;
}

Bytes Pattern(size_t n, unsigned seed) {
  Bytes b(n);
  // The seed shifts the pattern per case and the i >> 3 term breaks the simple step of 131, so a
  // misplaced record shows up as wrong bytes.
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i * 131 + seed * 17 + (i >> 3)) & 0xFF);
  return b;
}

// The tool's output is discarded; the raw std::system status is returned, and callers treat 0 as
// success.
int Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

TEST(MorflashSRecordCrossCheck, WriterMatchesSrecCat) {
  CROSS_CHECK_NEEDS(testing_support::HasProgram("srec_cat"), "srec_cat (srecord) is not installed");
  testing_support::TempDir dir;
  struct Case {
    uint32_t address;
    size_t length;
  };
  // 65 and 31 bytes end in a short record, 0x004000 forces three-byte addresses even where two
  // would do, and 0x0FFF00 + 256 ends exactly at 0x0FFFFF.
  for (const Case& c : {Case{0x0C0000, 65}, Case{0x004000, 1000}, Case{0x0C1234, 31}, Case{0x0FFF00, 256}}) {
    const Bytes data = Pattern(c.length, c.address);
    WriteBytes(dir.File("in.bin"), data);
    char offset[16];
    std::snprintf(offset, sizeof offset, "0x%X", c.address);
    // These options request what the writer produces in WriterRecordsOf32Bytes: S2 addresses, 32
    // data bytes per record, an empty header, no count record, and an S8 start address of 0.
    ASSERT_EQ(Shell("srec_cat " + dir.File("in.bin") + " -binary -offset " + offset + " -o " + dir.File("ref.mot") +
                    " -motorola -address-length=3 -obs=32 -header '' -disable=data-count"
                    " -execution-start-address=0"),
              0);
    std::ostringstream ours;
    // The writer's end address is inclusive, hence address + length − 1.
    WriteSRecordFile(ours, data.data(), c.address, c.address + static_cast<uint32_t>(c.length) - 1);
    EXPECT_EQ(ours.str(), WithoutCarriageReturns(ReadBytes(dir.File("ref.mot")))) << std::hex << c.address;
  }
}

TEST(MorflashSRecordCrossCheck, ReadsFilesOfSrecCatAndObjcopy) {
  CROSS_CHECK_NEEDS(testing_support::HasProgram("srec_cat") && testing_support::HasProgram("objcopy"),
                    "srec_cat (srecord) or objcopy (binutils) is not installed");
  testing_support::TempDir dir;
  struct Case {
    const char* tool;
    int device;
    uint32_t address;
    size_t length;
  };
  // The tools pick their own record length and type, so the reader meets layouts the writer never
  // makes. The last case's 1024 bytes from 0x01FF00 cross 0x020000.
  const Case cases[] = {
      {"srec_cat", kDeviceM16C, 0x0C0000, 4096}, {"srec_cat", kDeviceR8C, 0x004010, 777},
      {"objcopy", kDeviceM16C, 0x0C8000, 3000},  {"objcopy", kDeviceR8C, 0x004000, 2048},  // S1 records
      {"objcopy", kDeviceR8C, 0x01FF00, 1024},                                             // S2 records across 64 KB
  };
  for (const Case& c : cases) {
    const Bytes data = Pattern(c.length, c.address);
    WriteBytes(dir.File("in.bin"), data);
    char offset[16];
    std::snprintf(offset, sizeof offset, "0x%X", c.address);
    const std::string out = dir.File("tool.mot");
    const std::string command =
        std::string(c.tool) == "srec_cat"
            ? "srec_cat " + dir.File("in.bin") + " -binary -offset " + offset + " -o " + out + " -motorola"
            : "objcopy -I binary -O srec --change-addresses " + std::string(offset) + " " + dir.File("in.bin") + " " +
                  out;
    ASSERT_EQ(Shell(command), 0) << command;
    ReadResult r = Read(ReadBytes(out), c.device);
    ASSERT_EQ(r.result, 0) << c.tool << " " << r.output;
    // For example, objcopy's M16C file at 0x0C8000 is expected at offset 0x8000, and the R8C file
    // at 0x01FF00 at 0x1BF00.
    const uint32_t offsetInImage = c.address - DeviceAt(c.device).flashBase;
    EXPECT_EQ(r.image->lowestOffset, static_cast<int32_t>(offsetInImage)) << c.tool;
    EXPECT_EQ(r.image->highestOffset, static_cast<int32_t>(offsetInImage + c.length - 1)) << c.tool;
    // Every byte written by the tool must match the pattern at its offset, not just the range
    // ends.
    EXPECT_TRUE(std::equal(data.begin(), data.end(), r.image->flash.begin() + offsetInImage)) << c.tool;
  }
}

TEST(MorflashSRecordCrossCheck, SrecCatReadsOurFilesBack) {
  CROSS_CHECK_NEEDS(testing_support::HasProgram("srec_cat"), "srec_cat (srecord) is not installed");
  testing_support::TempDir dir;
  const Bytes data = Pattern(1000, 3);
  {
    std::ofstream out(dir.File("ours.mot"));
    WriteSRecordFile(out, data.data(), 0x0C0400, 0x0C0400 + 999);
  }
  // The negative offset moves the data back to address 0, so the binary starts with the first data
  // byte and compares directly with `data`.
  ASSERT_EQ(Shell("srec_cat " + dir.File("ours.mot") + " -motorola -offset -0x0C0400 -o " + dir.File("back.bin") +
                  " -binary"),
            0);
  const std::string back = ReadBytes(dir.File("back.bin"));
  EXPECT_EQ(back, std::string(data.begin(), data.end()));
}

}  // namespace
}  // namespace morflash
