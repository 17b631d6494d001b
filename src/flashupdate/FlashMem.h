#pragma once
// The in-memory image of the radio's dsPIC: program flash, data EEPROM and
// configuration words. Each 24-bit instruction word sits in a 32-bit cell,
// least significant byte first, with a filler byte on top; one word spans two
// program addresses. So a cell has three names: program address / 2 is its
// word index, and program address x 2 is the byte address of its byte 0.
//
// The image only stores bytes: the firmware arrives enciphered and the
// radio's bootloader deciphers it, so nothing here interprets the contents.
// There is no lock; the image must not be loaded while a write reads it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace flashupdate {

// The nine values a memory map is built from (program addresses).
struct DspicMemoryMap {
  uint32_t programStart = 0, programEnd = 0;
  uint32_t operationStart = 0, operationEnd = 0;
  uint32_t eepromStart = 0, eepromEnd = 0;
  uint32_t configStart = 0, configEnd = 0;
  uint32_t pageSize = 0;
};

// The KT70 radio's dsPIC: 0x55800 program addresses of flash in pages of
// 0x800, 16 KB of data EEPROM at 0x7FC000, nine configuration words.
inline constexpr DspicMemoryMap kKt70DspicMemoryMap = {
    0x000000, 0x055800, 0x000000, 0x055800, 0x7FC000, 0x800000, 0xF80000, 0xF80012, 0x800,
};

}  // namespace flashupdate

class FlashMem {
 public:
  // Cells in each buffer; the buffers are this big whatever map is set.
  static constexpr uint32_t kProgramCells = 0x2AC00;
  static constexpr uint32_t kEepromCells = 0x2000;
  static constexpr uint32_t kConfigCells = 9;
  // The erased state of a flash word.
  static constexpr uint32_t kErasedCell = 0x00FFFFFF;

  // Every cell erased; the memory map stays unset (nothing is mapped) until
  // SetMemoryMap.
  FlashMem();
  FlashMem(const FlashMem&) = delete;
  FlashMem& operator=(const FlashMem&) = delete;

  void SetMemoryMap(uint32_t programStart, uint32_t programEnd, uint32_t operationStart, uint32_t operationEnd,
                    uint32_t eepromStart, uint32_t eepromEnd, uint32_t configStart, uint32_t configEnd,
                    uint32_t pageSize);
  void SetMemoryMap(const flashupdate::DspicMemoryMap& map);

  // Erases every cell, then stores the section's bytes at byte addresses 0,
  // 1, 2 ... of the program region. False when a byte does not fit: the
  // cells keep what was stored so far and the image range is unchanged. On
  // success the image range is 0..length and the program region, as byte
  // access sees it, ends where the image ends.
  bool LoadImage(const uint8_t* bytes, size_t length);

  void Fill(uint32_t value);  // every cell of all three buffers
  void Erase();               // Fill(kErasedCell)

  // False, and `value` untouched, for an address that lies in no region.
  bool ReadByte(uint32_t byteAddress, uint8_t& value) const;
  bool WriteByte(uint32_t byteAddress, uint8_t value);
  bool ReadWord(uint32_t wordIndex, uint32_t& cell) const;

  // The memory map. Program addresses unless the name says otherwise.
  uint32_t ProgramStart() const { return programStart_; }
  uint32_t ProgramEnd() const { return programEnd_; }
  uint32_t OperationStart() const { return operationStart_; }
  uint32_t OperationEnd() const { return operationEnd_; }
  uint32_t ProgramLength() const { return programLength_; }
  uint32_t OperationLength() const { return operationLength_; }
  uint32_t ProgramStartWord() const { return programStartWord_; }
  uint32_t ProgramEndWord() const { return programEndWord_; }
  uint32_t ProgramStartByte() const { return programStartByte_; }
  uint32_t ProgramEndByte() const { return programEndByte_; }
  uint32_t OperationStartByte() const { return operationStartByte_; }
  uint32_t ProgramLengthBytes() const { return programLengthBytes_; }
  uint32_t ProgramLengthWords() const { return programLengthWords_; }
  uint32_t PageSize() const { return pageSize_; }
  uint32_t PageSizeWords() const { return pageSizeWords_; }
  uint32_t PageCount() const { return pageCount_; }
  uint32_t EepromStart() const { return eeprom_.start; }
  uint32_t EepromEnd() const { return eeprom_.end; }
  uint32_t EepromLength() const { return eeprom_.length; }
  uint32_t EepromStartWord() const { return eeprom_.startWord; }
  uint32_t EepromEndWord() const { return eeprom_.endWord; }
  uint32_t EepromStartByte() const { return eeprom_.startByte; }
  uint32_t EepromEndByte() const { return eeprom_.endByte; }
  uint32_t EepromLengthBytes() const { return eeprom_.lengthBytes; }
  uint32_t EepromLengthWords() const { return eeprom_.lengthWords; }
  uint32_t ConfigStart() const { return config_.start; }
  uint32_t ConfigEnd() const { return config_.end; }
  uint32_t ConfigLength() const { return config_.length; }
  uint32_t ConfigStartWord() const { return config_.startWord; }
  uint32_t ConfigEndWord() const { return config_.endWord; }
  uint32_t ConfigStartByte() const { return config_.startByte; }
  uint32_t ConfigEndByte() const { return config_.endByte; }
  uint32_t ConfigLengthBytes() const { return config_.lengthBytes; }
  uint32_t ConfigLengthWords() const { return config_.lengthWords; }
  // Byte addresses of the last loaded image: 0 and its length.
  uint32_t ImageStart() const { return imageStart_; }
  uint32_t ImageEnd() const { return imageEnd_; }

 private:
  // A region's items in all three address forms.
  struct Region {
    uint32_t start = 0, end = 0, length = 0;
    uint32_t startWord = 0, endWord = 0;
    uint32_t startByte = 0, endByte = 0;
    uint32_t lengthBytes = 0, lengthWords = 0;
    void Set(uint32_t from, uint32_t to);
  };
  // The cell that holds a byte or word address, or null when unmapped.
  const uint32_t* CellForByte(uint32_t byteAddress) const;
  const uint32_t* CellForWord(uint32_t wordIndex) const;

  uint32_t programStart_ = 0, programEnd_ = 0;
  uint32_t operationStart_ = 0, operationEnd_ = 0;
  uint32_t programLength_ = 0, operationLength_ = 0;
  uint32_t programStartWord_ = 0, programEndWord_ = 0;
  uint32_t programStartByte_ = 0, programEndByte_ = 0;
  uint32_t operationStartByte_ = 0;
  uint32_t programLengthBytes_ = 0, programLengthWords_ = 0;
  uint32_t pageSize_ = 0, pageSizeWords_ = 0, pageCount_ = 0;
  Region eeprom_;
  Region config_;
  uint32_t imageStart_ = 0, imageEnd_ = 0;
  // Byte access sees the program region as programByteLow_..programByteHigh_;
  // a load narrows it to the image.
  uint32_t programByteLow_ = 0, programByteHigh_ = 0;

  std::vector<uint32_t> program_;
  std::vector<uint32_t> eeprom_cells_;
  std::vector<uint32_t> config_cells_;
};
