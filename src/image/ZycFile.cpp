/*
 * Reads, writes and edits the sectioned container, keeping its sections in memory as a list in
 * file order. ReadFile loads the whole file into one buffer and hands it to ParseFileImage, which
 * builds a new list and swaps it in only when both the structure and the CRC check out; WriteFile
 * serializes the list with BuildFileImage and passes the bytes to WriteFileSafely. The section
 * calls search the list by id and act on the first match, so duplicate ids read from a file are
 * kept but only the first is reachable.
 */
#include "image/ZycFile.h"

#include <algorithm>
#include <ctime>

#include "image/Crc32.h"
#include "image/SafeFileWrite.h"
#include "platform/InputFile.h"

namespace image {

namespace {

// Little-endian read of four bytes; the caller must already have checked that at+4 bytes exist,
// since the indexing is unchecked.
uint32_t GetU32(const std::vector<uint8_t>& bytes, uint64_t at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
  return value;
}

uint64_t GetU64(const std::vector<uint8_t>& bytes, uint64_t at) {
  uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= static_cast<uint64_t>(bytes[at + i]) << (8 * i);
  return value;
}

// DOS packed date and time: the stamp form callers compare and show.
uint32_t PackDosDateTime(time_t stamp) {
  struct tm local {};
  // If the local time cannot be worked out, the stamp is 0.
  if (::localtime_r(&stamp, &local) == nullptr) return 0;
  // The DOS year field holds 0..127 counted from 1980, so earlier years pin to 1980 and later ones
  // to 2107.
  int year = std::clamp(local.tm_year + 1900, 1980, 2107);
  uint32_t date = static_cast<uint32_t>((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  // The seconds field counts two-second steps: 59 seconds are stored as 29.
  uint32_t time = static_cast<uint32_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
  return date << 16 | time;
}

}  // namespace

std::string ZycErrorMessage(int32_t code) {
  // The cast comes only after the sign check, so -1 becomes "unknown error (-1)" rather than a
  // huge index.
  if (code >= 0 && static_cast<size_t>(code) < ZycErrorTexts.size()) {
    return std::string(ZycErrorTexts[static_cast<size_t>(code)]);
  }
  return "unknown error (" + std::to_string(code) + ")";
}

void TZYCFile::AppendByte(std::vector<uint8_t>& bytes, uint8_t value) { bytes.push_back(value); }

void TZYCFile::AppendU32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void TZYCFile::AppendU64(std::vector<uint8_t>& bytes, uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void TZYCFile::PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> TZYCFile::BuildFileImage() const {
  std::vector<uint8_t> bytes;
  AppendU32(bytes, kZycMagic);
  AppendU32(bytes, 0);  // CRC, filled in once the body is complete
  for (const auto& section : sections_) {
    AppendU32(bytes, section.id);
    AppendU64(bytes, section.length);
    bytes.insert(bytes.end(), section.data.begin(), section.data.end());
  }
  // The CRC covers only offset 8 onwards, so neither the magic nor the CRC field itself is in it;
  // an empty list gives an 8-byte file.
  PutU32(bytes, 4, Crc32Update(bytes.data() + 8, bytes.size() - 8, 0xFFFFFFFFu));
  return bytes;
}

TZYCError TZYCFile::ParseFileImage(const std::vector<uint8_t>& bytes, uint64_t& errorOffset) {
  errorOffset = 0;
  const uint64_t length = bytes.size();
  if (length < 4 || GetU32(bytes, 0) != kZycMagic) return kZycBadMagicNumber;
  // A file of 4 to 7 bytes with the right magic cannot hold the CRC, so it gets kZycBadCrc at
  // offset 4.
  if (length < 8) {
    errorOffset = 4;
    return kZycBadCrc;
  }
  const uint32_t storedCrc = GetU32(bytes, 4);

  // Every comparison is against the bytes left, so no sum can overflow.
  std::vector<TZYCSectStruct> parsed;
  uint64_t p = 8;
  while (p < length) {
    if (length - p < 4) {
      errorOffset = p;
      return kZycUnexpectedEndOfFile;
    }
    TZYCSectStruct section;
    section.id = GetU32(bytes, p);
    p += 4;
    if (length - p < 8) {
      errorOffset = p;
      return kZycUnexpectedEndOfFile;
    }
    section.length = GetU64(bytes, p);
    p += 8;
    // Example: a section header ending at byte 20 of a 20-byte file with length 5 leaves 0 bytes,
    // so the parse stops with offset 20.
    if (section.length > length - p) {
      errorOffset = p;
      return kZycUnexpectedEndOfFile;
    }
    section.data.assign(bytes.begin() + static_cast<ptrdiff_t>(p),
                        bytes.begin() + static_cast<ptrdiff_t>(p + section.length));
    p += section.length;
    parsed.push_back(std::move(section));
  }

  // The CRC is checked only after the structure parsed, so a file damaged in
  // its structure reports the end of file rather than the CRC.
  if (Crc32Update(bytes.data() + 8, length - 8, 0xFFFFFFFFu) != storedCrc) {
    // p equals the file length here, so a CRC failure points at the end of the file.
    errorOffset = p;
    return kZycCrcFail;
  }
  sections_ = std::move(parsed);
  return kZycSuccess;
}

TZYCError TZYCFile::ReadFile(const std::string& path, uint64_t& fileLength, uint64_t& errorOffset, uint32_t& fileDate,
                             std::string* whyNotRead) {
  errorOffset = 0;
  fileLength = 0;
  if (whyNotRead) whyNotRead->clear();
  std::vector<uint8_t> bytes;
  platform::InputFile file;
  if (!file.Open(path) || !file.ReadAll(kZycMaxFileSize, bytes)) {
    // A missing file is what the code's own text already says.
    if (whyNotRead && file.Error() != platform::InputFileError::NotFound) *whyNotRead = file.ErrorText();
    return kZycCouldNotOpenFile;
  }
  // fileLength and fileDate are set once the bytes are read, even if parsing then fails; on an
  // open or read failure fileDate is left untouched.
  fileLength = bytes.size();
  fileDate = PackDosDateTime(file.ModificationTime());
  return ParseFileImage(bytes, errorOffset);
}

TZYCError TZYCFile::WriteFile(const std::string& path, uint64_t& bytesWritten) const {
  bytesWritten = 0;
  std::vector<uint8_t> bytes = BuildFileImage();
  // Any result other than Ok or CreateFailed ends in kZycErrorWritingToFile.
  switch (WriteFileSafely(path, bytes.data(), bytes.size())) {
    case SafeWriteResult::Ok:
      bytesWritten = bytes.size();
      return kZycSuccess;
    case SafeWriteResult::CreateFailed:
      return kZycCouldNotCreateNewFile;
    case SafeWriteResult::WriteFailed:
      break;
  }
  return kZycErrorWritingToFile;
}

const TZYCSectStruct* TZYCFile::Find(uint32_t id) const {
  auto it = std::find_if(sections_.begin(), sections_.end(), [id](const TZYCSectStruct& s) { return s.id == id; });
  return it == sections_.end() ? nullptr : &*it;
}

TZYCError TZYCFile::SetSection(uint32_t id, uint64_t length, const uint8_t* source) {
  auto it = std::find_if(sections_.begin(), sections_.end(), [id](const TZYCSectStruct& s) { return s.id == id; });
  TZYCSectStruct* section = it == sections_.end() ? nullptr : &*it;
  if (section == nullptr) {
    sections_.emplace_back();
    section = &sections_.back();
    section->id = id;
  }
  section->length = length;
  // source must hold length bytes, all of which are copied.
  section->data.assign(source, source + length);
  return kZycSuccess;
}

TZYCError TZYCFile::GetSectionLength(uint32_t id, uint64_t& length) const {
  length = 0;
  const TZYCSectStruct* section = Find(id);
  if (section == nullptr) return kZycSectionNotFound;
  length = section->length;
  return kZycSuccess;
}

TZYCError TZYCFile::GetSection(uint32_t id, uint64_t& length, uint8_t* destination) const {
  const TZYCSectStruct* section = Find(id);
  if (section == nullptr) return kZycSectionNotFound;
  // Unlike GetSectionLength, length is written only when the id is found.
  length = section->length;
  std::copy(section->data.begin(), section->data.end(), destination);
  return kZycSuccess;
}

TZYCError TZYCFile::RemoveSection(uint32_t id) {
  auto it = std::find_if(sections_.begin(), sections_.end(), [id](const TZYCSectStruct& s) { return s.id == id; });
  // Only the first section with the id is removed; any duplicate stays behind.
  if (it == sections_.end()) return kZycSectionNotFound;
  sections_.erase(it);
  return kZycSuccess;
}

}  // namespace image
