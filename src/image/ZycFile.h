#pragma once
// The sectioned container of configuration files (*.zyc) and firmware
// packages (*.zeb). On disk, all little-endian:
//   0  magic 0xCEBEEDFE (FE ED BE CE)
//   4  Crc32Update(bytes 8..end, 0xFFFFFFFF)
//   8  sections back to back: id (u32), length n (u64), n data bytes
// No count and no terminator: the file ends after the last section's data.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace image {

// Result codes of the container operations; index of ZycErrorTexts.
enum TZYCError : int32_t {
  kZycSuccess = 0,
  kZycCouldNotOpenFile = 1,
  kZycCouldNotWriteToFile = 2,
  kZycCouldNotCreateNewFile = 3,
  kZycErrorWritingToFile = 4,
  kZycSectionNotFound = 5,
  kZycParseError = 6,
  kZycBadMagicNumber = 7,
  kZycUnexpectedEndOfFile = 8,
  kZycDuplicateSection = 9,
  kZycBadCrc = 10,  // too short to hold the CRC field
  kZycCrcFail = 11,
};

inline constexpr std::array<std::string_view, 12> ZycErrorTexts = {
    "SUCCESS",
    "Could not open file",
    "Could not write to file",
    "Could not create new file",
    "Error writing to file",
    "Section not found",
    "Parse error",
    "Bad magic number",
    "Unexpected end of file",
    "Duplicate section",
    "Bad CRC",
    "CRC fail",
};

// Section names by id. Configuration files use 0..2, firmware packages 0, 3,
// 4, 7 and 8; the container itself takes any 32-bit id.
inline constexpr std::array<std::string_view, 17> ZycSectionNames = {
    "File Header",
    "EEPROM",
    "MSM database",
    "dsPIC encrypted hex",
    "MSM encrypted flash",
    "dsPIC Flash Image Digital Signature",
    "MSM Flash Image Digital Signature",
    "dsPIC Image Information",
    "MSM Image Image Information",
    "VOK encrypted hex",
    "VOK Image Information",
    "Radio Description",
    "Generic encrypted binary",
    "Generic encrypted binary digital signature",
    "Generic encrypted binary version info",
    "QEN dsPIC firmware",
    "QEN firmware version",
};

inline constexpr uint32_t kZycMagic = 0xCEBEEDFEu;
inline constexpr uint32_t kZycSectionFileHeader = 0;
inline constexpr uint32_t kZycSectionEeprom = 1;
inline constexpr uint32_t kZycSectionMsmDatabase = 2;

// Files above this size are refused unread: real containers are a few
// hundred kilobytes, and reading is done in one buffer.
inline constexpr uint64_t kZycMaxFileSize = 256ull * 1024 * 1024;

// The text shown for a result code: its ZycErrorTexts entry, or
// "unknown error (<code>)" for a code outside the table.
std::string ZycErrorMessage(int32_t code);

struct TZYCSectStruct {
  uint32_t id = 0;
  uint64_t length = 0;
  std::vector<uint8_t> data;  // exactly `length` bytes
};

class TZYCFile {
 public:
  TZYCFile() = default;
  ~TZYCFile() = default;

  // Reads the whole file. On kZycSuccess the sections become the file's, in
  // file order; on any other code they stay as they were and errorOffset
  // says where in the file the fault lies. fileLength is the number of
  // bytes read; fileDate the modification stamp packed as a DOS date
  // (high word) and time (low word), local time. Anything but a regular
  // file, and a file above kZycMaxFileSize, is refused unread with code 1;
  // whyNotRead, when given, then says why for the user (left empty for a
  // file that does not exist, which the code's text says already).
  TZYCError ReadFile(const std::string& path, uint64_t& fileLength, uint64_t& errorOffset, uint32_t& fileDate,
                     std::string* whyNotRead = nullptr);

  // Replaces the file with the sections in list order. Codes: 0, 3 (the file
  // cannot be created), 4 (writing it failed); on 3 and 4 an existing file
  // is unchanged and bytesWritten is 0.
  TZYCError WriteFile(const std::string& path, uint64_t& bytesWritten) const;

  // The first section with the id gets the new data and keeps its place;
  // without one a new section is appended. Cannot fail.
  TZYCError SetSection(uint32_t id, uint64_t length, const uint8_t* source);
  // Sets length to 0, then to that of the first section with the id.
  TZYCError GetSectionLength(uint32_t id, uint64_t& length) const;
  // Copies the first section with the id into `destination`, which holds
  // GetSectionLength's bytes. On kZycSectionNotFound nothing is written.
  TZYCError GetSection(uint32_t id, uint64_t& length, uint8_t* destination) const;
  TZYCError RemoveSection(uint32_t id);
  size_t SectionCount() const { return sections_.size(); }
  const std::vector<TZYCSectStruct>& Sections() const { return sections_; }

  // Little-endian building blocks of the file image.
  static void AppendByte(std::vector<uint8_t>& bytes, uint8_t value);
  static void AppendU32(std::vector<uint8_t>& bytes, uint32_t value);
  static void AppendU64(std::vector<uint8_t>& bytes, uint64_t value);
  static void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);

  // The complete file image of the current sections, CRC filled in.
  std::vector<uint8_t> BuildFileImage() const;
  // Parses a file image; the sections are replaced only on kZycSuccess.
  TZYCError ParseFileImage(const std::vector<uint8_t>& bytes, uint64_t& errorOffset);

 private:
  const TZYCSectStruct* Find(uint32_t id) const;
  std::vector<TZYCSectStruct> sections_;
};

}  // namespace image
