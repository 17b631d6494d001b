/*
 * Keeps two byte arrays of the same size, the working bank and the transfer bank. Every typed
 * accessor first asks FieldInside, which builds on CheckAddress, and only then calls ReadLe or
 * WriteLe, which check nothing themselves. Block copies and whole-image calls clamp their counts
 * to the image size instead of refusing. Whole-image moves between the banks go only through
 * ResetTransferImage and AcceptTransferImage.
 */
#include "image/EEbuffer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "image/SafeFileWrite.h"
#include "platform/InputFile.h"

namespace image {

// A negative size becomes 0; both arrays are then empty and every address check fails.
EEbuffer::EEbuffer(int32_t size) : size_(std::max<int32_t>(size, 0)) {
  working_ = std::make_unique<uint8_t[]>(static_cast<size_t>(size_));
  transfer_ = std::make_unique<uint8_t[]>(static_cast<size_t>(size_));
  // Both banks start as 0xFF, so a new image reads like an erased one.
  Fill(0xFF, false);
  Fill(0xFF, true);
}

EEbuffer::~EEbuffer() {
  working_.reset();
  transfer_.reset();
}

// With size 0, no address passes.
int EEbuffer::CheckAddress(int32_t address) const { return (size_ != 0 && address >= 0 && address < size_) ? 0 : -1; }

// Example: with size 0x10000, a width-4 field at 0xFFFE ends at 0x10001 and is refused.
bool EEbuffer::FieldInside(int32_t address, int32_t width) const {
  // 64-bit so that a field starting near INT32_MAX cannot wrap around.
  return CheckAddress(address) == 0 && static_cast<int64_t>(address) + width - 1 < static_cast<int64_t>(size_);
}

int32_t EEbuffer::Fill(uint8_t value, bool bank) {
  std::memset(Bank(bank), value, static_cast<size_t>(size_));
  return size_;
}

void EEbuffer::ResetTransferImage(bool copyWorking) {
  if (copyWorking) {
    std::memcpy(transfer_.get(), working_.get(), static_cast<size_t>(size_));
  } else {
    Fill(0xFF, true);
  }
}

void EEbuffer::AcceptTransferImage() {
  if (working_ && transfer_) {
    std::memcpy(working_.get(), transfer_.get(), static_cast<size_t>(size_));
  }
}

int32_t EEbuffer::SetImage(const uint8_t* source, int32_t length, bool bank) {
  // A negative length copies nothing. A source longer than the image gives only its first size
  // bytes.
  int32_t count = std::clamp<int32_t>(length, 0, size_);
  if (count > 0) std::memcpy(Bank(bank), source, static_cast<size_t>(count));
  return count;
}

int32_t EEbuffer::GetImage(uint8_t* destination, int32_t& length, bool bank) const {
  // The caller's buffer must hold size bytes; nothing here checks that.
  if (size_ > 0) std::memcpy(destination, Bank(bank), static_cast<size_t>(size_));
  length = size_;
  return size_;
}

int32_t EEbuffer::SaveToFile(const std::string& path, bool bank) const {
  auto result = WriteFileSafely(path, Bank(bank), static_cast<size_t>(size_));
  return result == SafeWriteResult::Ok ? size_ : -1;
}

int32_t EEbuffer::LoadFromFile(const std::string& path, bool bank) {
  std::vector<uint8_t> bytes;
  platform::InputFileError error;
  // Reading is capped at the large image size, so a bigger file is refused here or by the size
  // check below.
  if (!platform::ReadInputFile(path, kRawImageLargeBytes, bytes, error)) return -1;
  // Any other size is not a radio's memory: taking it would fill the rest
  // with blank bytes or cut the file, and report success either way.
  if (bytes.size() != kRawImageSmallBytes && bytes.size() != kRawImageLargeBytes) return -1;
  // Clearing happens only after both checks pass, so a refused file leaves the bank as it was. A
  // 64 KB file in a 128 KB image leaves the upper half at 0xFF.
  Fill(0xFF, bank);
  // A 128 KB file loaded into a 64 KB image copies only its first 64 KB.
  const int32_t count = std::min<int32_t>(static_cast<int32_t>(bytes.size()), size_);
  if (count > 0) std::memcpy(Bank(bank), bytes.data(), static_cast<size_t>(count));
  return count;
}

uint32_t EEbuffer::ReadLe(int32_t address, int width, bool bank) const {
  // Does no bounds check of its own; every caller checks with FieldInside first.
  const uint8_t* p = Bank(bank) + address;
  uint32_t value = 0;
  // Little-endian: the bytes 0x34 0x12 give 0x1234.
  for (int i = 0; i < width; ++i) value |= static_cast<uint32_t>(p[i]) << (8 * i);
  return value;
}

void EEbuffer::WriteLe(int32_t address, uint32_t value, int width, bool bank) {
  uint8_t* p = Bank(bank) + address;
  // Each byte takes the next 8 bits of value. Width 3 drops the top byte, so 0x12345678 stores
  // 0x78 0x56 0x34.
  for (int i = 0; i < width; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

int EEbuffer::ReadByte(int32_t address, bool bank) const {
  // A byte answers 0..255, so -1 cannot be mistaken for a value. The same holds for words and
  // triples.
  return FieldInside(address, 1) ? static_cast<int>(ReadLe(address, 1, bank)) : -1;
}

int EEbuffer::ReadWord(int32_t address, bool bank) const {
  return FieldInside(address, 2) ? static_cast<int>(ReadLe(address, 2, bank)) : -1;
}

int EEbuffer::ReadTriple(int32_t address, bool bank) const {
  return FieldInside(address, 3) ? static_cast<int>(ReadLe(address, 3, bank)) : -1;
}

uint32_t EEbuffer::ReadDword(int32_t address, bool bank) const {
  // The failure answer 0xFFFFFFFF is also what an erased dword reads, so callers that must tell
  // the two apart have to probe separately.
  return FieldInside(address, 4) ? ReadLe(address, 4, bank) : 0xFFFFFFFFu;
}

int EEbuffer::WriteByte(int32_t address, uint32_t value, bool bank) {
  if (!FieldInside(address, 1)) return -1;
  WriteLe(address, value, 1, bank);
  return 0;
}

int EEbuffer::WriteWord(int32_t address, uint16_t value, bool bank) {
  if (!FieldInside(address, 2)) return -1;
  WriteLe(address, value, 2, bank);
  return 0;
}

int EEbuffer::WriteTriple(int32_t address, uint32_t value, bool bank) {
  if (!FieldInside(address, 3)) return -1;
  WriteLe(address, value, 3, bank);
  return 0;
}

int EEbuffer::WriteDword(int32_t address, uint32_t value, bool bank) {
  if (!FieldInside(address, 4)) return -1;
  WriteLe(address, value, 4, bank);
  return 0;
}

int32_t EEbuffer::ReadBlock(int32_t address, uint8_t* destination, bool bank, int32_t length) const {
  if (address < 0 || length <= 0 || address >= size_) return 0;
  // Example: with size 0x10000, address 0xFFF0 and length 0x40, count is 0x10.
  int32_t count = std::min(length, size_ - address);
  std::memcpy(destination, Bank(bank) + address, static_cast<size_t>(count));
  return count;
}

int32_t EEbuffer::WriteBlock(int32_t address, const uint8_t* source, bool bank, int32_t length) {
  if (address < 0 || length <= 0 || address >= size_) return 0;
  int32_t count = std::min(length, size_ - address);
  std::memcpy(Bank(bank) + address, source, static_cast<size_t>(count));
  return count;
}

}  // namespace image
