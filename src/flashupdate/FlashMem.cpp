/*
 * Holds the controller's memory as three fixed-size buffers of 32-bit cells (program, EEPROM,
 * configuration) and turns program, word and byte addresses into cells through the map given to
 * SetMemoryMap. CellForByte and CellForWord search the regions in order and return a cell or null,
 * and ReadByte, WriteByte and ReadWord are built on them. LoadImage erases every buffer, writes an
 * image from byte address 0 upward, then narrows byte access to the image. Until SetMemoryMap runs
 * every range is empty, so each lookup fails.
 */
#include "flashupdate/FlashMem.h"

#include <algorithm>

// The buffers are sized by the constants, not by any map, so setting a map never resizes them.
FlashMem::FlashMem()
    : program_(kProgramCells, kErasedCell),
      eeprom_cells_(kEepromCells, kErasedCell),
      config_cells_(kConfigCells, kErasedCell) {}

// The end is exclusive. For the KT70 EEPROM, 0x7FC000..0x800000 gives length 0x4000, words
// 0x3FE000..0x400000, bytes 0xFF8000..0x1000000, 0x8000 bytes and 0x2000 words, exactly
// kEepromCells.
void FlashMem::Region::Set(uint32_t from, uint32_t to) {
  start = from;
  end = to;
  length = to - from;
  startWord = from / 2;
  endWord = to / 2;
  startByte = from * 2;
  endByte = to * 2;
  lengthBytes = length * 2;
  lengthWords = length / 2;
}

// With the KT70 map the program region 0..0x55800 has 0x2AC00 words, exactly kProgramCells, byte
// addresses 0..0xAB000, and 0x55800 / 0x800 = 171 pages.
void FlashMem::SetMemoryMap(uint32_t programStart, uint32_t programEnd, uint32_t operationStart, uint32_t operationEnd,
                            uint32_t eepromStart, uint32_t eepromEnd, uint32_t configStart, uint32_t configEnd,
                            uint32_t pageSize) {
  programStart_ = programStart;
  programEnd_ = programEnd;
  operationStart_ = operationStart;
  operationEnd_ = operationEnd;
  programLength_ = programEnd - programStart;
  operationLength_ = operationEnd - operationStart;
  programStartWord_ = programStart / 2;
  programEndWord_ = programEnd / 2;
  programStartByte_ = programStart * 2;
  programEndByte_ = programEnd * 2;
  operationStartByte_ = operationStart * 2;
  programLengthBytes_ = programLength_ * 2;
  programLengthWords_ = programLength_ / 2;
  pageSize_ = pageSize;
  pageSizeWords_ = pageSize / 2;
  // A page size of 0 would divide by zero; such a map simply has no pages.
  pageCount_ = pageSize == 0 ? 0 : operationLength_ / pageSize;
  eeprom_.Set(eepromStart, eepromEnd);
  config_.Set(configStart, configEnd);
  // A new map restores byte access to the whole program region, undoing the narrowing done by an
  // earlier LoadImage.
  programByteLow_ = programStartByte_;
  programByteHigh_ = programEndByte_;
}

void FlashMem::SetMemoryMap(const flashupdate::DspicMemoryMap& m) {
  SetMemoryMap(m.programStart, m.programEnd, m.operationStart, m.operationEnd, m.eepromStart, m.eepromEnd,
               m.configStart, m.configEnd, m.pageSize);
}

// A map wider than a buffer must not reach past it: cells beyond the buffer
// count as unmapped.
const uint32_t* FlashMem::CellForByte(uint32_t b) const {
  // Each cell covers four byte addresses, so the offset is divided by 4: EEPROM byte 0xFF8005 is
  // offset 5, cell 1.
  auto cell = [](const std::vector<uint32_t>& cells, uint32_t offset) -> const uint32_t* {
    const uint32_t index = offset / 4;
    return index < cells.size() ? &cells[index] : nullptr;
  };
  if (b >= programByteLow_ && b < programByteHigh_) return cell(program_, b - programByteLow_);
  if (b >= eeprom_.startByte && b < eeprom_.endByte) return cell(eeprom_cells_, b - eeprom_.startByte);
  if (b >= config_.startByte && b < config_.endByte) return cell(config_cells_, b - config_.startByte);
  return nullptr;
}

const uint32_t* FlashMem::CellForWord(uint32_t w) const {
  auto cell = [](const std::vector<uint32_t>& cells, uint32_t index) -> const uint32_t* {
    return index < cells.size() ? &cells[index] : nullptr;
  };
  auto inside = [w](uint32_t startWord, uint32_t lengthWords) { return w >= startWord && w - startWord < lengthWords; };
  // Word access uses the full program length from the map and, unlike byte access, is not narrowed
  // by LoadImage.
  if (inside(programStartWord_, programLengthWords_)) return cell(program_, w - programStartWord_);
  if (inside(eeprom_.startWord, eeprom_.lengthWords)) return cell(eeprom_cells_, w - eeprom_.startWord);
  if (inside(config_.startWord, config_.lengthWords)) return cell(config_cells_, w - config_.startWord);
  return nullptr;
}

bool FlashMem::ReadByte(uint32_t byteAddress, uint8_t& value) const {
  const uint32_t* cell = CellForByte(byteAddress);
  if (cell == nullptr) return false;
  // Bytes are little-endian within the cell: byte address 6 takes bits 16..23, and a remainder of
  // 3 reads the filler byte.
  value = static_cast<uint8_t>(*cell >> (8 * (byteAddress % 4)));
  return true;
}

bool FlashMem::WriteByte(uint32_t byteAddress, uint8_t value) {
  uint32_t* cell = const_cast<uint32_t*>(CellForByte(byteAddress));
  if (cell == nullptr) return false;
  const unsigned shift = 8 * (byteAddress % 4);
  *cell = (*cell & ~(0xFFu << shift)) | (static_cast<uint32_t>(value) << shift);
  return true;
}

bool FlashMem::ReadWord(uint32_t wordIndex, uint32_t& value) const {
  const uint32_t* cell = CellForWord(wordIndex);
  if (cell == nullptr) return false;
  value = *cell;
  return true;
}

void FlashMem::Fill(uint32_t value) {
  std::fill(program_.begin(), program_.end(), value);
  std::fill(eeprom_cells_.begin(), eeprom_cells_.end(), value);
  std::fill(config_cells_.begin(), config_cells_.end(), value);
}

void FlashMem::Erase() { Fill(kErasedCell); }

bool FlashMem::LoadImage(const uint8_t* bytes, size_t length) {
  // Erasing first leaves every cell past the image, and the EEPROM and configuration buffers, in
  // the erased state.
  Erase();
  // A load sees the whole program region again; otherwise a shorter image
  // loaded earlier would make a good, longer one fail to fit.
  programByteLow_ = programStartByte_;
  programByteHigh_ = programEndByte_;
  for (size_t i = 0; i < length; ++i) {
    if (i > UINT32_MAX || !WriteByte(static_cast<uint32_t>(i), bytes[i])) return false;
  }
  imageStart_ = 0;
  imageEnd_ = static_cast<uint32_t>(length);
  // From here byte access sees the program region as 0..length, so bytes past the image read as
  // unmapped.
  programByteLow_ = 0;
  programByteHigh_ = imageEnd_;
  return true;
}
