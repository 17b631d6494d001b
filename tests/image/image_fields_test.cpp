/*
 * Checks the table of named settings fields against the image layout, and the accessors built on
 * it. Each ImageFieldRow gives an address, a byte width, a bit range, an alias target and an
 * erased value. BitsOf turns a row into the absolute image bits it covers, so rows can be compared
 * for overlap, for containment in the row they alias and for distance from areas that a whole-area
 * store owns. The accessor tests then use ReadField and WriteField on an EEbuffer, and FieldIn and
 * WithField on a value held outside the image, to fix byte order, inverted bits, masking and bank
 * choice.
 */
#include "image/ImageFields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "image/EEbuffer.h"
#include "image/ImageLayout.h"
#include "image/UserInterfaceLayout.h"

namespace {

using image::FieldRow;
using image::ImageField;
using image::ImageFieldRow;
using image::kImageFieldTable;

constexpr bool kWorking = false;
constexpr bool kTransfer = true;

// Every image bit a row covers, as absolute bit numbers.
std::set<int64_t> BitsOf(const ImageFieldRow& row) {
  std::set<int64_t> bits;
  const uint32_t mask = image::FieldMask(row);
  // Bit b of the field's mask maps to image bit 8 * address + b, computed in 64 bits; a 2-byte row
  // at 10 with mask bit 4 gives bit 84.
  for (int b = 0; b < 8 * row.width; ++b) {
    if ((mask >> b) & 1u) bits.insert(int64_t{8} * row.address + b);
  }
  return bits;
}

// Two rows may share bits when one names the other in aliasOf or both alias the same row. Two rows
// that both hold None are excluded, so unaliased rows never count as aliases of each other.
bool DeclaredAlias(const ImageFieldRow& a, const ImageFieldRow& b) {
  return a.aliasOf == b.id || b.aliasOf == a.id || (a.aliasOf != ImageField::None && a.aliasOf == b.aliasOf);
}

std::vector<ImageFieldRow> NamedRows() {
  return {kImageFieldTable.begin() + 1, kImageFieldTable.end()};  // without None
}

// Width is 1 to 4 bytes, the whole field lies within ImageSize, and the bit range fits within 8 *
// width bits. A row has a nonzero bit count exactly when it aliases another row.
TEST(ImageFields, EveryRowLiesInsideTheImageWithinItsWidth) {
  for (const ImageFieldRow& row : NamedRows()) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_FALSE(row.name.empty());
    EXPECT_GE(row.width, 1);
    EXPECT_LE(row.width, 4);
    EXPECT_GE(row.address, 0);
    EXPECT_LE(row.address + row.width, image::ImageSize);
    EXPECT_GE(row.firstBit, 0);
    EXPECT_GE(row.bitCount, 0);
    EXPECT_LE(row.firstBit + row.bitCount, 8 * row.width);
    EXPECT_EQ(row.bitCount == 0, row.aliasOf == ImageField::None) << "only bit rows are aliases here";
  }
}

// Each pair is compared once (j > i) by bit sets; any shared bit must come from a declared alias,
// which lets two bit rows of the same parent overlap.
TEST(ImageFields, RowsShareBitsOnlyWithTheirDeclaredAliases) {
  const std::vector<ImageFieldRow> rows = NamedRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::set<int64_t> bitsI = BitsOf(rows[i]);
    for (size_t j = i + 1; j < rows.size(); ++j) {
      bool shared = false;
      for (int64_t bit : BitsOf(rows[j])) shared = shared || bitsI.count(bit) != 0;
      if (shared) {
        EXPECT_TRUE(DeclaredAlias(rows[i], rows[j])) << rows[i].name << " overlaps " << rows[j].name;
      }
    }
  }
}

// The row an alias points at must not itself be an alias, and every bit of the alias must be among
// that row's bits.
TEST(ImageFields, AnAliasLiesWhollyInsideTheRowItAliases) {
  for (const ImageFieldRow& row : NamedRows()) {
    if (row.aliasOf == ImageField::None) continue;
    SCOPED_TRACE(std::string(row.name));
    const ImageFieldRow& parent = FieldRow(row.aliasOf);
    EXPECT_EQ(parent.aliasOf, ImageField::None) << "aliases are one level deep";
    const std::set<int64_t> parentBits = BitsOf(parent);
    for (int64_t bit : BitsOf(row)) EXPECT_EQ(parentBits.count(bit), 1u) << "bit " << bit;
  }
}

// A settings field inside an area that a model writes whole would be
// overwritten by that model's store.
TEST(ImageFields, NoFieldLiesInsideAnAreaAModelOwns) {
  struct Area {
    const char* name;
    int32_t start;
    int32_t size;
  };
  // Each area is a start and a byte size; the channel table runs to the end of the image, and one
  // area per key-function block is added below, sized by its slot count.
  std::vector<Area> areas = {
      {"fleet start-up string", image::kFleetStartupStringAddr, image::kFleetStartupStringSize},
      {"menu-enable bitmap", image::kMenuEnableBitmapAddr, image::kMenuEnableBitmapSize},
      {"selcall idents", image::kSelcallIdentTableAddr, image::kSelcallIdentEntrySize * image::kSelcallIdentEntryCount},
      {"serial number", image::kRadioSerialNumberAddr, image::kRadioSerialNumberSize},
      {"table directory", image::kTableDirectoryAddr, image::kTableDirectorySize},
      {"user storage", image::kUserStorageAddr, image::kUserStorageSize},
      {"access stamps", image::kLastWriteStampAddr, 2 * image::kAccessStampSize},
      {"logo", image::kCustomLogoAddr, image::kCustomLogoSize},
      {"lists", image::ListsArea, image::kListsAreaSize},
      {"zones", image::ZoneTableAddr, image::kZoneCount * image::kZoneRecordSize},
      {"channels", image::ChannelTableAddr, image::ImageSize - image::ChannelTableAddr},
  };
  for (const image::KeyFunctionBlock& block : image::KeyFunctionTable) {
    areas.push_back({"key functions", block.address, image::kKeyFunctionEntrySize * block.slotCount});
  }
  for (const ImageFieldRow& row : NamedRows()) {
    for (const Area& area : areas) {
      // The ranges are half-open, so a field that ends exactly where an area starts, or starts
      // where it ends, counts as apart.
      const bool apart = row.address + row.width <= area.start || area.start + area.size <= row.address;
      EXPECT_TRUE(apart) << row.name << " lies in " << area.name;
    }
  }
}

// A blank buffer is all 0xFF, so erasedValue must be what each field decodes from 0xFF bytes.
// ZonesEnabled, an inverted bit, reads 0, while GlobalBusyLockout, a plain bit, reads 1.
TEST(ImageFields, ErasedValueIsWhatABlankImageReads) {
  image::EEbuffer image(image::ImageSize);
  for (const ImageFieldRow& row : NamedRows()) {
    EXPECT_EQ(image::ReadField(image, row.id, kWorking), static_cast<int64_t>(row.erasedValue)) << row.name;
  }
  EXPECT_EQ(FieldRow(ImageField::ZonesEnabled).erasedValue, 0u);
  EXPECT_EQ(FieldRow(ImageField::GlobalBusyLockout).erasedValue, 1u);
  EXPECT_EQ(FieldRow(ImageField::VotingOptions).erasedValue, 0xFFFFu);
}

// One row of the accessor test; before and after are as long as the field and start at its
// address.
struct AccessCase {
  ImageField field;
  std::vector<uint8_t> before;  // bytes at the field's address
  uint32_t value;               // what the field reads in `before`, and then writes
  std::vector<uint8_t> after;   // the bytes once `value` is written over `after`'s complement
};

// Each case: `before` reads as `value`; writing `value` into bytes that hold
// the complement of `before` changes only the field's bits, giving `after`.
TEST(ImageFields, AccessorsReadAndWriteBitsInvertedAndLittleEndianFields) {
  const AccessCase cases[] = {
      // Whole fields, least significant byte first.
      {ImageField::SelcallIdentFormat, {0x55}, 0x55, {0x55}},
      {ImageField::VotingOptions, {0x34, 0x12}, 0x1234, {0x34, 0x12}},
      {ImageField::P25OptionWord, {0xEF, 0xCD, 0xAB, 0x89}, 0x89ABCDEF, {0xEF, 0xCD, 0xAB, 0x89}},
      // A plain bit: only bit 5 is written.
      {ImageField::GlobalBusyLockout, {0x20}, 1, {0xFF}},
      {ImageField::GlobalBusyLockout, {0xDF}, 0, {0x00}},
      // Inverted bits: a clear bit in the image reads as 1.
      {ImageField::ZonesEnabled, {0xF7}, 1, {0x00}},
      {ImageField::ZonesEnabled, {0x08}, 0, {0xFF}},
      {ImageField::ExtendedNamesEnabled, {0x7F}, 1, {0x00}},
      {ImageField::LoneWorkerEnabled, {0xFE}, 1, {0x00}},
      // Bits of a word: bit 4 of the low byte, bit 0 of the word.
      {ImageField::ScanRepeaterInput, {0x10, 0x00}, 1, {0xFF, 0xFF}},
      {ImageField::VotingKeptLocally, {0xFE, 0xFF}, 0, {0x00, 0x00}},
  };
  for (const AccessCase& c : cases) {
    const ImageFieldRow& row = FieldRow(c.field);
    SCOPED_TRACE(std::string(row.name));
    image::EEbuffer image(image::ImageSize);
    // The working bank holds `before` for the read check and the transfer bank holds its
    // complement for the write check, so one buffer serves both without interference.
    image.WriteBlock(row.address, c.before.data(), kWorking, static_cast<int32_t>(c.before.size()));
    EXPECT_EQ(image::ReadField(image, c.field, kWorking), static_cast<int64_t>(c.value));

    std::vector<uint8_t> complement;
    // Writing over the complement shows which bits WriteField touches. GlobalBusyLockout over
    // ~0x20 = 0xDF becomes 0xFF, so only bit 5 changed.
    for (uint8_t b : c.before) complement.push_back(static_cast<uint8_t>(~b));
    image.WriteBlock(row.address, complement.data(), kTransfer, static_cast<int32_t>(complement.size()));
    ASSERT_EQ(image::WriteField(image, c.field, c.value, kTransfer), 0);
    std::vector<uint8_t> written(c.after.size());
    image.ReadBlock(row.address, written.data(), kTransfer, static_cast<int32_t>(written.size()));
    EXPECT_EQ(written, c.after);
    EXPECT_EQ(image::ReadField(image, c.field, kTransfer), static_cast<int64_t>(c.value));
    // The bytes on either side stay at the blank 0xFF, so the write did not spill past the field's
    // width.
    EXPECT_EQ(image.ReadByte(row.address - 1, kTransfer), 0xFF) << "the byte before the field";
    EXPECT_EQ(image.ReadByte(row.address + row.width, kTransfer), 0xFF) << "the byte after the field";
  }
}

TEST(ImageFields, WritesOnlyTheNamedBankAndDropsBitsBeyondTheField) {
  image::EEbuffer image(image::ImageSize);
  // Only the working bank changes: its byte takes 0x05 and the next byte stays 0xFF, while the
  // transfer bank's byte stays 0xFF.
  ASSERT_EQ(image::WriteField(image, ImageField::PriorityCheckRate, 0x1FF05, kWorking), 0);
  EXPECT_EQ(image.ReadByte(image::FieldAddress(ImageField::PriorityCheckRate), kWorking), 0x05);
  EXPECT_EQ(image.ReadByte(image::FieldAddress(ImageField::PriorityCheckRate) + 1, kWorking), 0xFF);
  EXPECT_EQ(image.ReadByte(image::FieldAddress(ImageField::PriorityCheckRate), kTransfer), 0xFF);

  // GlobalBusyLockout is bit 5 of the SubtoneOptions byte, so writing 3 over 0x00 sets only that
  // bit and gives 0x20; the value is masked to the field's one bit.
  image.WriteByte(image::FieldAddress(ImageField::SubtoneOptions), 0x00, kWorking);
  ASSERT_EQ(image::WriteField(image, ImageField::GlobalBusyLockout, 3, kWorking), 0);
  EXPECT_EQ(image.ReadByte(image::FieldAddress(ImageField::SubtoneOptions), kWorking), 0x20);
}

TEST(ImageFields, AFieldPastTheEndOfASmallImageIsRefused) {
  // The voting word's second byte lies beyond a 1015-byte image.
  image::EEbuffer image(image::FieldAddress(ImageField::VotingOptions) + 1);
  EXPECT_EQ(image::ReadField(image, ImageField::VotingOptions, kWorking), -1);
  // ScanRepeaterInput is refused as well, since its field also reaches past the image; neither
  // refused write changes the byte that does fit.
  EXPECT_EQ(image::ReadField(image, ImageField::ScanRepeaterInput, kWorking), -1);
  EXPECT_EQ(image::WriteField(image, ImageField::VotingOptions, 0, kWorking), -1);
  EXPECT_EQ(image::WriteField(image, ImageField::ScanRepeaterInput, 0, kWorking), -1);
  EXPECT_EQ(image.ReadByte(image::FieldAddress(ImageField::VotingOptions), kWorking), 0xFF);

  // A 4-byte field reads -1 rather than an erased-looking 0xFFFFFFFF.
  image::EEbuffer shortOfLogoCheck(image::kCustomLogoCheckAddr + 3);
  // An image of kCustomLogoCheckAddr + 3 bytes leaves the field's fourth byte outside.
  EXPECT_EQ(image::ReadField(shortOfLogoCheck, ImageField::CustomLogoCheck, kWorking), -1);
}

TEST(ImageFields, FieldsInAKeptValueChangeOnlyTheirBits) {
  const uint8_t loaded = 0x5A;                                      // 0101 1010
  // ZonesEnabled is an inverted bit 3. Setting it to 1 clears that bit, 0x5A & ~0x08 = 0x52.
  // ExitOnPriorityChannel set to 1 adds bit 7, 0x5A | 0x80 = 0xDA.
  EXPECT_EQ(image::FieldIn(ImageField::ZonesEnabled, loaded), 0u);  // bit 3 set: disabled
  EXPECT_EQ(image::FieldIn(ImageField::PriorityCheckIntervalP25C, loaded), 1u);
  EXPECT_EQ(image::FieldIn(ImageField::ExitOnPriorityChannel, loaded), 0u);
  EXPECT_EQ(image::WithField(ImageField::ZonesEnabled, loaded, 1), 0x52);
  EXPECT_EQ(image::WithField(ImageField::ExitOnPriorityChannel, loaded, 1), 0xDA);
  EXPECT_EQ(image::WithField(ImageField::PriorityScanEnabled, loaded, 0), 0x5A);
  const uint16_t word = 0x8000;
  // PttOnHomeChannel sets bit 3 of the 16-bit value and keeps its top bit.
  EXPECT_EQ(image::WithField(ImageField::PttOnHomeChannel, word, 1), 0x8008);
}

}  // namespace
