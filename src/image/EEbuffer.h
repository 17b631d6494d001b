#pragma once
// The radio's EEPROM image, held twice: bank 0 is the working image that the
// editors and models change and files are saved from; bank 1 is the transfer
// image that a radio read or a file load fills before it is accepted, and that
// a radio write sends. Every accessor names its bank with a boolean: true the
// transfer image, false the working image. Addresses are absolute image
// offsets, values little-endian, and a cleared bank holds 0xFF.
//
// The accessors keep no shared scratch position: the transfer worker uses the
// transfer bank while the GUI thread reads the working bank.

#include <cstdint>
#include <memory>
#include <string>

namespace image {

// The sizes of a raw image file: a 64 KB or a 128 KB radio's memory.
inline constexpr uint32_t kRawImageSmallBytes = 0x10000;
inline constexpr uint32_t kRawImageLargeBytes = 0x20000;

class EEbuffer {
 public:
  // Both banks allocated (working first) and filled with 0xFF. A negative
  // size counts as 0.
  explicit EEbuffer(int32_t size);
  ~EEbuffer();
  EEbuffer(const EEbuffer&) = delete;
  EEbuffer& operator=(const EEbuffer&) = delete;

  int32_t Size() const { return size_; }

  // 0 when the size is not 0 and 0 <= address < size, else -1.
  int CheckAddress(int32_t address) const;

  // Sets every byte of the bank; answers the size.
  int32_t Fill(uint8_t value, bool bank);
  // true: transfer image := working image; false: transfer image cleared to 0xFF.
  void ResetTransferImage(bool copyWorking);
  // Working image := transfer image.
  void AcceptTransferImage();
  // Copies min(length, size) bytes to the start of the bank; the rest of the
  // bank is unchanged. Answers the number copied.
  int32_t SetImage(const uint8_t* source, int32_t length, bool bank);
  // Copies the whole bank to `destination` (which holds size bytes); sets
  // `length` to the size and answers it.
  int32_t GetImage(uint8_t* destination, int32_t& length, bool bank) const;

  // Replaces the file with the whole bank. Answers the bytes written, or -1
  // when the file could not be written; on -1 an existing file is unchanged.
  int32_t SaveToFile(const std::string& path, bool bank) const;
  // A raw image file holds a radio's whole memory, 64 KB or 128 KB. Clears
  // the bank to 0xFF, then reads min(file length, size) bytes into it from
  // address 0. Answers the bytes read, or -1 when the file cannot be opened
  // or read, is no regular file or has any other size; on -1 the bank is as
  // it was.
  int32_t LoadFromFile(const std::string& path, bool bank);

  // Typed fields. A field that does not lie wholly inside the image is
  // refused: reads answer -1 (ReadDword 0xFFFFFFFF), writes answer -1 and
  // change nothing. Writes answer 0 on success.
  int ReadByte(int32_t address, bool bank) const;
  int ReadWord(int32_t address, bool bank) const;
  int ReadTriple(int32_t address, bool bank) const;
  uint32_t ReadDword(int32_t address, bool bank) const;
  int WriteByte(int32_t address, uint32_t value, bool bank);  // low 8 bits
  int WriteWord(int32_t address, uint16_t value, bool bank);
  int WriteTriple(int32_t address, uint32_t value, bool bank);  // low 24 bits
  int WriteDword(int32_t address, uint32_t value, bool bank);

  // Block copies stop at the end of the image and answer the bytes copied; a
  // negative address or a length of 0 or less copies nothing.
  int32_t ReadBlock(int32_t address, uint8_t* destination, bool bank, int32_t length) const;
  int32_t WriteBlock(int32_t address, const uint8_t* source, bool bank, int32_t length);

 private:
  bool FieldInside(int32_t address, int32_t width) const;
  uint8_t* Bank(bool bank) { return bank ? transfer_.get() : working_.get(); }
  const uint8_t* Bank(bool bank) const { return bank ? transfer_.get() : working_.get(); }
  uint32_t ReadLe(int32_t address, int width, bool bank) const;
  void WriteLe(int32_t address, uint32_t value, int width, bool bank);

  std::unique_ptr<uint8_t[]> transfer_;
  std::unique_ptr<uint8_t[]> working_;
  int32_t size_;
};

}  // namespace image
